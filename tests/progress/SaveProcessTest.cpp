// Saving processes killed where they stand and two writers on one store, as real processes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "fixtures/ChildProcess.h"
#include "fixtures/ProgramRun.h"
#include "progress/Helper.h"
#include "progress/SaveState.h"

namespace {

namespace fs = std::filesystem;

// Starts the writer program on a folder. It stores records whose coins count up from first and
// prints "saved" and the number after each; with 1000 and 150 the last is 1149. The kill test
// passes a count of 0 and ends the process itself.
fixtures::ChildProcess Writer(const std::string& dir, int first, int count, bool pause = false) {
    std::vector<std::string> argv{SKIFF_SAVE_WRITER, dir, std::to_string(first), std::to_string(count)};
    if (pause) argv.push_back("--pause");
    return fixtures::ChildProcess(argv);
}

// The coins of the stored record, after checking that the store and the record both read.
int StoredCoins(const std::string& dir) {
    engine::PreferenceStore store(fs::path(dir) / "preferences.xml");
    EXPECT_EQ(store.loadProblem(), "");
    std::string error;
    const auto record = Helper::Deserialize<SaveState>(store.GetString("save"), engine::ManualClock(), &error);
    EXPECT_TRUE(record) << error;
    EXPECT_FALSE(fs::exists(fs::path(dir) / "preferences.xml.unreadable"));
    // Gives -1 if the record does not read, below any number the writers save, so the caller's
    // comparison fails as well.
    return record ? record->numberOfCoins : -1;
}

// The parameter is the number of the save after whose report the writer is killed.
class KilledWhileSaving : public testing::TestWithParam<int> {};

TEST_P(KilledWhileSaving, KeepsTheLastRecordItSaidItSavedOrALaterOne) {
    const std::string dir = fixtures::FreshDir("killed-" + std::to_string(GetParam()));
    fixtures::ChildProcess writer = Writer(dir, 1, 0);
    ASSERT_TRUE(writer.started());
    const std::string wanted = "saved " + std::to_string(GetParam());
    // Reads up to the wanted report. An empty line means the output has ended, which would
    // otherwise keep the loop going for ever.
    for (std::string line = writer.ReadLine(); line != wanted; line = writer.ReadLine()) {
        ASSERT_FALSE(line.empty()) << "the writer stopped before " << wanted;
        ASSERT_EQ(line.rfind("saved ", 0), 0u) << line;
    }
    // It is somewhere in its next save (or the one after) when the signal lands.
    writer.Kill();
    // At least, not exactly: a later save may have been completed before the kill without its
    // report being read.
    EXPECT_GE(StoredCoins(dir), GetParam());
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AfterSaves, KilledWhileSaving, testing::Values(1, 3, 20, 150));

TEST(TwoWriters, OneThatWritesWhileTheOtherIsAboutToRenameLeavesBothSavesWhole) {
    const std::string dir = fixtures::FreshDir("two-writers");
    fixtures::ChildProcess first = Writer(dir, 100, 1, /*pause=*/true);
    // Waiting for this line fixes the order: the first writer has its temporary file ready but has
    // not renamed it yet.
    ASSERT_EQ(first.ReadLine(), "paused");
    // The second saves whole while the first holds its written temporary file.
    fixtures::ChildProcess second = Writer(dir, 200, 1);
    EXPECT_EQ(second.ReadLine(), "saved 200");
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_EQ(StoredCoins(dir), 200);
    first.WriteLine("go on");
    EXPECT_EQ(first.ReadLine(), "saved 100");
    EXPECT_EQ(first.Wait(), 0);
    // The first writer renames last, so its record replaces the 200 as a whole.
    EXPECT_EQ(StoredCoins(dir), 100);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_FALSE(e.path().string().ends_with(".tmp")) << e.path() << " was left behind";
    fs::remove_all(dir);
}

TEST(TwoWriters, SavingAtOnceNeverFailsNorLeavesAStoreThatDoesNotRead) {
    const std::string dir = fixtures::FreshDir("racing-writers");
    fixtures::ChildProcess a = Writer(dir, 1000, 150);
    fixtures::ChildProcess b = Writer(dir, 2000, 150);
    int saved = 0;
    // Both writers are already running. The output of a is read to its end before that of b, and
    // the reports are only counted, so their order in time does not matter.
    for (fixtures::ChildProcess* w : {&a, &b})
        for (std::string line = w->ReadLine(); !line.empty(); line = w->ReadLine()) {
            EXPECT_EQ(line.rfind("saved ", 0), 0u) << line;
            ++saved;
        }
    EXPECT_EQ(saved, 300);
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);
    const int coins = StoredCoins(dir);
    // The last numbers are 1000 + 149 and 2000 + 149. Either writer may finish last, but its final
    // record must be the one that stands.
    EXPECT_TRUE(coins == 1149 || coins == 2149) << coins;
    fs::remove_all(dir);
}

}  // namespace
