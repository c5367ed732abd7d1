// The game's runs on one data folder, as real processes: one holder at a time, progress that
// cannot be kept said and reflected in the exit status, a store kept aside said at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/ChildProcess.h"
#include "fixtures/ProgramRun.h"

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
