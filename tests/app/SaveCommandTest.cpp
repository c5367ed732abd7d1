/*
 * Runs app::RunSaveCommand in process on a temporary folder and checks its exit code, its two
 * output streams and what the preference file holds afterwards. Run() hands over a fresh pair of
 * streams and the "data" folder; Stored() then opens that folder's store anew, so the checks see
 * what reached the disk. The cases tell three exit codes apart: 0 for done, 1 for refused with the
 * store left as it was, 2 for a mistake in the arguments. One test starts the built program
 * instead, to show that it reaches the same record.
 */
#include "app/SaveCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "fixtures/ProgramRun.h"
#include "progress/Helper.h"
#include "progress/SaveState.h"

namespace {

namespace fs = std::filesystem;

class SaveCommandTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, hence the removal before the folder is made. "data" is not created here, so
    // a command may meet a folder that does not exist yet.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("skiff-savecmd-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Clears both streams first, so after a call they hold the output of that command alone; a
    // test that needs earlier output must copy it before the next Run().
    int Run(const std::vector<std::string>& args) {
        out_.str({});
        err_.str({});
        return app::RunSaveCommand(args, dir_ / "data", out_, err_);
    }
    std::string Stored(const char* key = "save") const {
        return engine::PreferenceStore(dir_ / "data" / "preferences.xml").GetString(key);
    }
    // Creates no folders: a name such as "data/preferences.xml" needs "data" made first. The
    // temporary stream closes at the end of its statement, so the file is complete when its path
    // is returned.
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    // Gives an empty string for a file that cannot be opened, so comparing two reads means
    // something only once the file exists.
    static std::string Slurp(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(SaveCommandTest, ShowOnAnEmptyFolderPrintsAndStoresAFreshRecord) {
    ASSERT_EQ(Run({"show"}), 0) << err_.str();
    const std::string printed = out_.str();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), '\n');
    // rfind with position 0 can match at the very start and nowhere else, which makes this a
    // "begins with" check.
    EXPECT_EQ(printed.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SaveState ", 0), 0u);
    // What is printed is the stored text plus one newline, so the last character is cut off before
    // comparing.
    EXPECT_EQ(Stored(), printed.substr(0, printed.size() - 1));
    engine::ManualClock clock;
    auto record = Helper::Deserialize<SaveState>(Stored(), clock);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->numberOfCoinsRequired.size(), 7u);

    // A second show reads what the first one stored instead of making another fresh record.
    ASSERT_EQ(Run({"show"}), 0);
    EXPECT_EQ(out_.str(), printed);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(SaveCommandTest, ImportCompletesAPartialRecordAndKeepsThePreviousOne) {
    ASSERT_EQ(Run({"show"}), 0);
    const std::string first = Stored();
    // One field is given and the rest must be filled in: the six card requirements checked below
    // are not in this text, nor is the tutorial flag.
    const fs::path partial =
        Write("partial.xml", "<SaveState><numOfCompLevels>3</numOfCompLevels></SaveState>\n");
    ASSERT_EQ(Run({"import", partial.string()}), 0) << err_.str();
    EXPECT_NE(out_.str().find("save.backup"), std::string::npos);
    EXPECT_EQ(Stored("save.backup"), first);

    engine::ManualClock clock;
    auto record = Helper::Deserialize<SaveState>(Stored(), clock);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->numOfCompLevels, 3);
    EXPECT_EQ(record->numberOfCardsRequired.size(), 6u);
    // Looks at the stored text rather than the loaded record, since loading could supply the false
    // by itself and hide a field that was never written.
    EXPECT_NE(Stored().find("<didFinishRedWeaponTutorial>false</didFinishRedWeaponTutorial>"),
              std::string::npos);

    // Export writes the stored document; importing it again changes nothing.
    const fs::path exported = dir_ / "exported.xml";
    ASSERT_EQ(Run({"export", exported.string()}), 0) << err_.str();
    // Export ends the file with a newline that the store does not hold; the import that follows
    // must not let it into the record.
    EXPECT_EQ(Slurp(exported), Stored() + "\n");
    const std::string before = Stored();
    ASSERT_EQ(Run({"import", exported.string()}), 0);
    EXPECT_EQ(Stored(), before);
}

TEST_F(SaveCommandTest, AFileThatDoesNotLoadIsRefusedAndChangesNothing) {
    // Puts a real record in place first, so the refusals have something to damage and the
    // comparison is not between two absent files.
    ASSERT_EQ(
        Run({"import", Write("seed.xml", "<SaveState><numberOfGems>5</numberOfGems></SaveState>").string()}),
        0);
    const std::string preferences = Slurp(dir_ / "data" / "preferences.xml");
    fs::create_directories(dir_ / "folder.xml");
    // One way to fail per entry: no such file, a folder, no bytes, a missing end tag, another root
    // element, a word where a number belongs, and a well-formed document made too large by 2 << 20
    // = 2097152 spaces.
    const std::vector<fs::path> refused = {
        dir_ / "missing.xml",
        dir_ / "folder.xml",
        Write("empty.xml", ""),
        Write("cut.xml", "<SaveState><numberOfGems>5</numberOfGems>"),
        Write("root.xml", "<Settings><numberOfGems>5</numberOfGems></Settings>"),
        Write("int.xml", "<SaveState><numberOfGems>lots</numberOfGems></SaveState>"),
        Write("big.xml", "<SaveState>" + std::string(2 << 20, ' ') + "</SaveState>"),
    };
    for (const fs::path& file : refused) {
        EXPECT_EQ(Run({"import", file.string()}), 1) << file;
        const std::string e = err_.str();
        EXPECT_NE(e.find("nothing changed"), std::string::npos) << e;
        // One newline means the refusal is a single line of text, however the file failed.
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_EQ(out_.str(), "");
        // Compares the whole preference file, not just the "save" key, so a refused import may not
        // touch the backup either.
        EXPECT_EQ(Slurp(dir_ / "data" / "preferences.xml"), preferences) << file;
    }
}

TEST_F(SaveCommandTest, ResetStartsFreshAndKeepsTheOldRecord) {
    // Five gems make the old record differ from a fresh one, whose count is 0.
    ASSERT_EQ(
        Run({"import", Write("seed.xml", "<SaveState><numberOfGems>5</numberOfGems></SaveState>").string()}),
        0);
    const std::string old = Stored();
    ASSERT_EQ(Run({"reset"}), 0) << err_.str();
    EXPECT_EQ(Stored("save.backup"), old);
    EXPECT_NE(Stored().find("<numberOfGems>0</numberOfGems>"), std::string::npos);
}

TEST_F(SaveCommandTest, AnUnreadableStoredRecordIsKeptAsideByShow) {
    // The command is given a path, not this store, so the cut-off text has to be in the file by
    // the time Run() starts.
    engine::PreferenceStore(dir_ / "data" / "preferences.xml")
        .SetString("save", "<SaveState><numOfCompLevels>");
    ASSERT_EQ(Run({"show"}), 0);
    EXPECT_EQ(Stored("save.corrupt"), "<SaveState><numOfCompLevels>");
    EXPECT_NE(err_.str().find("save.corrupt"), std::string::npos);
    // The record printed is the fresh one that took the unreadable one's place under "save".
    EXPECT_EQ(Stored() + "\n", out_.str());
}

TEST_F(SaveCommandTest, AnUnreadablePreferenceFileIsLeftAlone) {
    fs::create_directories(dir_ / "data");
    const std::string broken = "<preferences><entry key=\"save\">half";
    Write("data/preferences.xml", broken);
    // Here the file as a whole is broken, not one value in it. Even reset, which has no use for
    // the old record, must refuse: writing would lose whatever else the file holds.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"show"}, {"reset"}}) {
        EXPECT_EQ(Run(args), 1);
        EXPECT_NE(err_.str().find("does not read"), std::string::npos) << err_.str();
        EXPECT_EQ(Slurp(dir_ / "data" / "preferences.xml"), broken);
    }
}

TEST_F(SaveCommandTest, AStoreThatIsAFolderIsRefusedWithTheRealReason) {
    // The inner folder "x" makes the obstacle non-empty; finding it afterwards shows that nothing
    // was cleared away to make room.
    fs::create_directories(dir_ / "data" / "preferences.xml" / "x");
    EXPECT_EQ(Run({"show"}), 1);
    EXPECT_NE(err_.str().find("it is a folder, not a file"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::is_directory(dir_ / "data" / "preferences.xml" / "x"));
}

TEST_F(SaveCommandTest, TheProgramShowsTheRecordOfItsDataFolder) {
    const fixtures::ProgramRun run = fixtures::RunProgram(
        "save show --data-dir '" + (dir_ / "data").string() + "'", fixtures::Stderr::Capture);
    const std::string& printed = run.out;
    ASSERT_EQ(run.status, 0) << printed;
    EXPECT_EQ(printed.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SaveState ", 0), 0u) << printed;
    // Captured error output would land in the same text, so equality also shows that the program
    // printed nothing besides the record.
    EXPECT_EQ(Stored() + "\n", printed);
}

TEST_F(SaveCommandTest, UsageMistakes) {
    // Covers no command, an unknown one, a missing file name and a surplus word.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"show", "extra"}, {"export"}, {"import"}, {"reset", "now"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err_.str().find("usage:"), std::string::npos);
    }
    // A valid show would have created this file, so its absence shows that the arguments are
    // judged before anything is stored.
    EXPECT_FALSE(fs::exists(dir_ / "data" / "preferences.xml"));
}

}  // namespace
