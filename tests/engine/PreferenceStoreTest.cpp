#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class StoreFolder : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("skiff-store-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    static std::string Slurp(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

// Every file that does not read as a store is copied aside before the first write replaces it,
// and the line that says where it went is an alert the player sees.
struct UnreadableCase {
    const char* name;
    const char* text;
    const char* why;  // a part of the reason given; the parser's own words are its own
};

class UnreadableStore : public StoreFolder, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStore, IsKeptAsideAndSaidOnScreen) {
    Write(dir_ / "p.xml", GetParam().text);
    engine::Log log;
    engine::PreferenceStore store(dir_ / "p.xml", &log);
    EXPECT_FALSE(store.HasKey("save"));
    EXPECT_FALSE(store.loadProblem().empty());
    EXPECT_NE(store.loadProblem().find(GetParam().why), std::string::npos) << store.loadProblem();
    const std::vector<std::string> alerts = log.TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find((dir_ / "p.xml.unreadable").string()), std::string::npos) << alerts[0];
    ASSERT_TRUE(store.SetString("save", "fresh"));
    EXPECT_EQ(Slurp(dir_ / "p.xml.unreadable"), GetParam().text);
    EXPECT_EQ(engine::PreferenceStore(dir_ / "p.xml").GetString("save"), "fresh");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStore,
    testing::Values(UnreadableCase{"Truncated", "<preferences><entry key=", ""},
                    UnreadableCase{"AnotherRoot", "<settings><entry key=\"save\">mine</entry></settings>",
                                   "<settings>"},
                    UnreadableCase{"NoElement", "<!-- nothing -->", ""}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(StoreFolder, ALinkLeftAtATemporaryNameIsNeverWrittenThrough) {
    // A fixed temporary name opened with truncation would empty whatever a link there points at.
    Write(dir_ / "victim", "precious");
    fs::create_symlink(dir_ / "victim", dir_ / "p.xml.tmp");
    engine::PreferenceStore store(dir_ / "p.xml");
    ASSERT_TRUE(store.SetString("save", "new"));
    EXPECT_EQ(Slurp(dir_ / "victim"), "precious");
    EXPECT_EQ(engine::PreferenceStore(dir_ / "p.xml").GetString("save"), "new");
    // Only the link that was there is left: each write's own temporary file is gone.
    std::size_t others = 0;
    for (const auto& e : fs::directory_iterator(dir_)) others += e.path().filename().string().starts_with("p.xml.");
    EXPECT_EQ(others, 1u);
}

TEST_F(StoreFolder, AWriteThatFailsSaysWhyKeepsTheValueAndTheNextWriteKeepsIt) {
    // The store's own name taken by a folder: the rename fails, as on a full or read-only disk,
    // for any user, root included.
    fs::create_directories(dir_ / "p.xml" / "inside");
    engine::Log log;
    engine::PreferenceStore store(dir_ / "p.xml", &log);
    EXPECT_NE(store.loadProblem().find("folder"), std::string::npos) << store.loadProblem();
    EXPECT_FALSE(store.SetString("save", "progress"));
    EXPECT_TRUE(store.unwritten());
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_NE(log.lines().back().find(store.lastError()), std::string::npos) << log.lines().back();
    EXPECT_EQ(store.GetString("save"), "progress");

    fs::remove_all(dir_ / "p.xml");
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.unwritten());
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_EQ(engine::PreferenceStore(dir_ / "p.xml").GetString("save"), "progress");
}

TEST_F(StoreFolder, ATemporaryFileOfAWriterThatDiedIsClearedAndALiveOnesIsLeft) {
    // Process ids above the system's largest never run; our own id is alive.
    Write(dir_ / "p.xml.999999999.1.tmp", "half");
    const fs::path mine = dir_ / ("p.xml." + std::to_string(::getpid()) + ".7.tmp");
    Write(mine, "being written");
    engine::PreferenceStore store(dir_ / "p.xml");
    EXPECT_FALSE(fs::exists(dir_ / "p.xml.999999999.1.tmp"));
    EXPECT_TRUE(fs::exists(mine));
}

TEST_F(StoreFolder, OneHolderOfAFolderLockAtATime) {
    std::string error;
    auto first = engine::FolderLock::Acquire(dir_, std::chrono::milliseconds(0), error);
    ASSERT_TRUE(first && first->held()) << error;
    auto second = engine::FolderLock::Acquire(dir_, std::chrono::milliseconds(0), error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(::getpid())), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(engine::FolderLock::Acquire(dir_, std::chrono::milliseconds(0), error)) << error;
}

TEST_F(StoreFolder, AFolderThatIsAFileGivesAnUnheldLockAndTheReason) {
    Write(dir_ / "plain", "x");
    std::string error;
    auto lock = engine::FolderLock::Acquire(dir_ / "plain", std::chrono::milliseconds(0), error);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->held());
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

}  // namespace
