#include "app/RunSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/ProgramRun.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;
using fixtures::FreshDir;
using fixtures::ProgramRun;
using fixtures::RunProgram;
using fixtures::Stderr;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the game's data whose first level has five stages instead of three, so a run shows
// which data it read in its first stage line.
void WriteFiveStageData(const fs::path& dir) {
    fs::create_directories(dir.parent_path());
    fs::copy(scenes::DataDirectory(), dir, fs::copy_options::recursive);
    std::string levels = Read(dir / "levels.xml");
    const std::size_t first = levels.find("<stage", levels.find("<level number=\"1\">"));
    const std::string stage = levels.substr(first, levels.find("<stage", first + 1) - first);
    levels.insert(first, stage + stage);
    std::ofstream(dir / "levels.xml") << levels;
}

void CopyProgram(const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(SKIFF_BINARY, to);
}

struct Layout {
    const char* name;
    const char* program;  // where the program is copied, or "" to run the built one
    const char* data;     // where the five-stage data goes, or "" for none
    bool pointAtData;     // hand the data over with --game-data
    const char* expect;   // in what the run prints
};

class ProgramData : public testing::TestWithParam<Layout> {};

TEST_P(ProgramData, IsReadFromBesideTheProgramOrWhereTheFlagSays) {
    const Layout& l = GetParam();
    const fs::path root = FreshDir(std::string("data-") + l.name);
    if (*l.data) WriteFiveStageData(root / l.data);
    std::string program = SKIFF_BINARY;
    if (*l.program) {
        CopyProgram(root / l.program);
        program = (root / l.program).string();
    }
    const std::string args = "--headless --autopilot --seconds 40 --seed 1 --data-dir '" +
                             (root / "save").string() + "'" +
                             (l.pointAtData ? " --game-data '" + (root / l.data).string() + "'" : "");
    const ProgramRun run = fixtures::RunProgramAt(program, args, Stderr::Capture);
    EXPECT_NE(run.out.find(l.expect), std::string::npos) << run.out;
    EXPECT_EQ(run.status, std::string(l.expect).find("skiffmelee:") == 0 ? 2 : 0) << run.out;
    // Each layout holds a copy of the program; left behind, every run would fill the temp disk.
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ProgramData,
    testing::Values(Layout{"Installed", "bin/skiffmelee", "share/skiffmelee", false,
                           "stage started: level 1, stage 1/5"},
                    Layout{"CopiedWithItsData", "game/skiffmelee", "game/data", false,
                           "stage started: level 1, stage 1/5"},
                    Layout{"PointedAt", "", "trial", true, "stage started: level 1, stage 1/5"},
                    Layout{"Missing", "alone/skiffmelee", "", false,
                           "skiffmelee: the game's data (levels.xml) is not beside"},
                    Layout{"PointedAtNothing", "", "", true, "skiffmelee: --game-data"}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(ProgramLog, GoesToTheDataFolderAndWithTheFlagToStandardErrorMarked) {
    const fs::path dir = FreshDir("log");
    const std::string args = "--headless --seconds 1 --seed 1 --data-dir '" + dir.string() + "'";
    const ProgramRun quiet = RunProgram(args, Stderr::Capture);
    ASSERT_EQ(quiet.status, 0) << quiet.out;
    // The save manager's first line and the services' lines are in the file, not on the screen.
    const std::string log = Read(app::LogFile(dir));
    EXPECT_NE(log.find("Quillmarsh\n"), std::string::npos) << log;
    EXPECT_NE(log.find("social: initialised\n"), std::string::npos) << log;
    EXPECT_EQ(quiet.out.find("Quillmarsh"), std::string::npos) << quiet.out;
    EXPECT_NE(quiet.out.find("scene loaded: Startup"), std::string::npos) << quiet.out;

    const ProgramRun echoed = RunProgram(args + " --log", Stderr::Capture);
    ASSERT_EQ(echoed.status, 0) << echoed.out;
    EXPECT_NE(echoed.out.find("log: Quillmarsh\n"), std::string::npos) << echoed.out;
    // Every line is an event (after its game time), a log line (marked) or the closing summary.
    std::istringstream lines(echoed.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("[", 0) == 0 || line.rfind("log: ", 0) == 0 ||
                    line.rfind("summary: ", 0) == 0 || line.rfind("speed: ", 0) == 0)
            << line;
    // The file holds this run alone.
    EXPECT_EQ(Read(app::LogFile(dir)), log);
}

}  // namespace
