// The game's runs on one data folder, as real processes: one holder at a time, progress that
// cannot be kept said and reflected in the exit status, a store kept aside said at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/ChildProcess.h"
#include "fixtures/ProgramRun.h"
#include "scenes/SceneCatalog.h"

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DataFolder, ASecondGameOrASaveCommandOnAFolderInUseSaysSoAndChangesNothing) {
    const std::string dir = fixtures::FreshDir("in-use");
    fixtures::ChildProcess game(
        {SKIFF_BINARY, "--headless", "--frames", "4000000000", "--seed", "1", "--data-dir", dir});
    // Its first event line comes after it took the folder.
    ASSERT_FALSE(game.ReadLine().empty());
    const std::string stored = [&] {
        std::ifstream in(fs::path(dir) / "preferences.xml");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();

    const fixtures::ProgramRun second =
        fixtures::RunProgram("--headless --seconds 1 --seed 1 --data-dir '" + dir + "'", fixtures::Stderr::Capture);
    EXPECT_EQ(second.status, 1) << second.out;
    EXPECT_TRUE(Has(second.out, "in use by another copy of the game")) << second.out;
    EXPECT_FALSE(Has(second.out, "summary:")) << second.out;

    const fixtures::ProgramRun reset =
        fixtures::RunProgram("save reset --data-dir '" + dir + "'", fixtures::Stderr::Capture);
    EXPECT_EQ(reset.status, 1) << reset.out;
    EXPECT_TRUE(Has(reset.out, "in use") && Has(reset.out, "nothing changed")) << reset.out;
    std::ifstream in(fs::path(dir) / "preferences.xml");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), stored);

    game.Kill();
    // The lock goes with its process, however it ended.
    EXPECT_EQ(fixtures::RunProgram("save reset --data-dir '" + dir + "'").status, 0);
    fs::remove_all(dir);
}

// Folders where nothing can be kept, for any user (root passes permission checks, so a
// read-only folder would not show it): the run plays on, says why, and fails at its end.
struct UnkeptCase {
    const char* name;
    const char* reason;  // the system's own words
    void (*make)(const fs::path& dir);
};

class ProgressNotKept : public testing::TestWithParam<UnkeptCase> {};

TEST_P(ProgressNotKept, IsSaidWithItsReasonAndTheRunFails) {
    const fs::path dir = fixtures::FreshDir(std::string("unkept-") + GetParam().name);
    GetParam().make(dir);
    const fixtures::ProgramRun run = fixtures::RunProgram(
        "--headless --seconds 2 --seed 1 --data-dir '" + (dir / "data").string() + "'", fixtures::Stderr::Capture);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_TRUE(Has(run.out, "summary:")) << run.out;  // it played on
    EXPECT_TRUE(Has(run.out, "your progress could not be kept")) << run.out;
    EXPECT_TRUE(Has(run.out, GetParam().reason)) << run.out;
    EXPECT_TRUE(Has(run.out, "the progress of this run could not be kept")) << run.out;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProgressNotKept,
    testing::Values(UnkeptCase{"StoreIsAFolder", "Is a directory",
                               [](const fs::path& d) { fs::create_directories(d / "data" / "preferences.xml" / "x"); }},
                    UnkeptCase{"FolderIsAFile", "Not a directory",
                               [](const fs::path& d) { std::ofstream(d / "data") << "a file"; }}),
    [](const testing::TestParamInfo<UnkeptCase>& info) { return std::string(info.param.name); });

TEST(DataFolder, AStoreKeptAsideAtStartUpIsSaidInTheRunsOutput) {
    const fs::path dir = fixtures::FreshDir("kept-aside");
    std::ofstream(dir / "preferences.xml") << "<settings><entry key=\"save\">mine</entry></settings>";
    const fixtures::ProgramRun run = fixtures::RunProgram(
        "--headless --seconds 1 --seed 1 --data-dir '" + dir.string() + "'", fixtures::Stderr::Capture);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(Has(run.out, "its text is kept in " + (dir / "preferences.xml.unreadable").string())) << run.out;
    fs::remove_all(dir);
}

}  // namespace

namespace {

// Game data that no real scene needs: the run stops before it starts, with the reader's
// file:line message, instead of playing an empty scene.
struct HostileDataCase {
    const char* name;
    const char* file;
    std::string from, to;
    const char* said;  // besides the file's name and a line
};

class HostileData : public testing::TestWithParam<HostileDataCase> {};

TEST_P(HostileData, StopsTheRunWithTheFileAndLine) {
    const fs::path dir = fixtures::FreshDir(std::string("hostile-") + GetParam().name);
    fs::copy(scenes::DataDirectory(), dir / "data", fs::copy_options::recursive);
    const fs::path file = dir / "data" / GetParam().file;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, GetParam().from.size(), GetParam().to);
    std::ofstream(file, std::ios::trunc) << text;

    const fixtures::ProgramRun run =
        fixtures::RunProgram("--headless --seconds 1 --seed 1 --game-data '" + (dir / "data").string() +
                                 "' --data-dir '" + (dir / "progress").string() + "'",
                             fixtures::Stderr::Capture);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_TRUE(Has(run.out, file.string() + ":")) << run.out;
    EXPECT_TRUE(Has(run.out, GetParam().said)) << run.out;
    EXPECT_FALSE(Has(run.out, "summary:")) << run.out;
    fs::remove_all(dir);
}

std::string ManyIslands(int n) {
    std::string islands = "<islands>\n";
    for (int i = 0; i < n; ++i)
        islands += "    <island shape=\"circle\" x=\"" + std::to_string(-95 + i % 40) + "\" z=\"" + std::to_string(50 - i / 40) +
                   "\" radius=\"0.2\"/>\n";
    return islands;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileData,
    testing::Values(
        HostileDataCase{"HugeGrid", "tuning.xml", "rows=\"20\" columns=\"20\"", "rows=\"100000\" columns=\"20\"",
                        "rows is 100000"},
        HostileDataCase{"ClipNearZero", "tuning.xml", "<crew idle=\"1.2\"", "<crew idle=\"1e-30\"", "idle is 1e-30"},
        HostileDataCase{"ThousandsOfIslands", "maps/twin-isles.xml", "<islands>\n", ManyIslands(2000),
                        "at most 64 islands"},
        HostileDataCase{"WaterEdgeFarOut", "maps/twin-isles.xml", "minX=\"-100\"", "minX=\"-1e30\"",
                        "minX is -1e30"}),
    [](const testing::TestParamInfo<HostileDataCase>& info) { return std::string(info.param.name); });

}  // namespace
