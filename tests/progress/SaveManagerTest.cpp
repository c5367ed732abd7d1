/*
 * Runs SaveManager inside a real engine runtime and checks what it loads, stores and logs. The
 * record travels as XML text under the key "save" in the preference store, which is kept in
 * preferences.xml in the data folder. Each GameStart stands for one launch of the game, so two of
 * them on the same folder show what survives from one launch to the next. Text that cannot be read
 * as a record is moved to the "save.corrupt" keys and a fresh record takes its place. A simulated
 * clock makes the records' time stamps exact enough to compare whole.
 */
#include "progress/SaveManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "progress/Helper.h"
#include "progress/SaveState.h"

namespace {

using engine::DateTime;

// Has a part below the second, so a record that lost it on the way through the text would no
// longer compare equal.
const DateTime kStart = DateTime::FromCivil({2021, 6, 3, 14, 10, 0, 2'500'000}, 60);

// The process id keeps test runs at the same time apart, and anything left under the same name is
// removed first. The caller removes the folder at the end.
std::filesystem::path TempDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("skiff-save-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// One start of the game: a runtime whose start-up scene holds the SaveManager.
class GameStart {
public:
    explicit GameStart(const std::filesystem::path& dataDir = {}, DateTime now = kStart)
        : runtime_(Options(dataDir, now)) {
        runtime_.services().log().SetSink({});
        // The function captures this object and writes to its manager_, so a GameStart must stay
        // at one address while its runtime lives.
        runtime_.RegisterScene("Start", [this](engine::Scene& s) {
            manager_ = &s.CreateObject("Save").AddComponent<SaveManager>();
        });
        runtime_.RegisterScene("Level", [](engine::Scene& s) { s.CreateObject("Sea"); });
        // The scene is loaded in the constructor's body, after manager_ has had its null
        // initialiser, so the pointer set by the scene function stays.
        runtime_.LoadSceneNow("Start");
    }
    engine::Runtime& runtime() { return runtime_; }
    engine::PreferenceStore& store() { return runtime_.services().preferences(); }
    engine::Log& log() { return runtime_.services().log(); }
    SaveManager& manager() { return *manager_; }
    // Needs a loaded record: the pointer is followed without a check.
    SaveState& state() { return *manager_->state; }

private:
    // Static because it runs in the initialiser list, before runtime_ exists.
    static engine::RuntimeOptions Options(const std::filesystem::path& dataDir, DateTime now) {
        engine::RuntimeOptions o;
        o.services.dataDir = dataDir;
        o.services.simulatedClock = true;
        o.services.simulatedStart = now;
        return o;
    }
    engine::Runtime runtime_;
    SaveManager* manager_ = nullptr;
};

// Counts lines, not hits: a line that holds the text twice still counts once.
std::size_t LinesContaining(const engine::Log& log, const std::string& text) {
    std::size_t n = 0;
    for (const std::string& l : log.lines()) n += l.find(text) != std::string::npos;
    return n;
}

TEST(SaveManager, AFirstStartStoresAFreshRecordWithEveryElement) {
    GameStart game;
    EXPECT_EQ(SaveManager::instance, &game.manager());
    ASSERT_NE(game.manager().state, nullptr);
    EXPECT_TRUE(game.log().Contains("Quillmarsh"));
    ASSERT_TRUE(game.store().HasKey("save"));

    const std::string text = game.store().GetString("save");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
    std::vector<std::string> names;
    for (pugi::xml_node e : doc.child("SaveState").children()) names.emplace_back(e.name());
    std::vector<std::string> expected;
    for (const auto& f : SaveState::Fields()) expected.emplace_back(f.name);
    ASSERT_EQ(names.size(), 33u);
    // Compares the order too, so the elements must stand in the file in the order of
    // SaveState::Fields().
    EXPECT_EQ(names, expected);
    const auto count = [&](const char* array) {
        auto children = doc.child("SaveState").child(array).children("int");
        return std::distance(children.begin(), children.end());
    };
    EXPECT_EQ(count("numberOfCardsRequired"), 6);
    EXPECT_EQ(count("numberOfCoinsRequired"), 7);

    const SaveState& s = game.state();
    EXPECT_EQ(s.firstEnteredgame, kStart);
    // A fresh record puts the last free chest 30 minutes before the first entry into the game.
    EXPECT_EQ(s.firstEnteredgame.TicksSince(s.lastFreeChest), 30 * DateTime::kTicksPerMinute);
    // Works because the simulated clock still stands at the start time, so a second fresh record
    // gets the same time stamps.
    EXPECT_EQ(text, Helper::Serilaize(SaveState(game.runtime().services().clock())));
}

TEST(SaveManager, TheManagerAndItsRecordSurviveSceneLoads) {
    GameStart game;
    SaveState* record = game.manager().state.get();
    record->numberOfCoins = 250;
    game.runtime().LoadScene("Level");
    // LoadScene is followed by one frame before anything is checked, unlike LoadSceneNow in
    // GameStart.
    game.runtime().Frame(1.0 / 60.0);
    EXPECT_EQ(game.runtime().activeSceneName(), "Level");
    ASSERT_EQ(SaveManager::instance, &game.manager());
    EXPECT_EQ(&game.manager().gameObject().scene(), &game.runtime().persistentScene());
    // Compares addresses, not contents: the record must not be read anew or copied during the
    // scene change.
    EXPECT_EQ(SaveManager::instance->state.get(), record);
    EXPECT_EQ(SaveManager::instance->state->numberOfCoins, 250);
}

TEST(SaveManager, LoadDropsUnsavedChangesAndKeepsTheSameRecord) {
    GameStart game;
    SaveState& s = game.state();
    s.numOfCompLevels = 4;
    s.numberOfGems = 9;
    game.manager().Save();
    s.numOfCompLevels = 5;
    s.didFinishTraining = true;
    // Makes the array seven long. Loading has to bring it back to six, so stored elements must
    // replace the present ones and not be added to them.
    s.numberOfCardsRequired.push_back(5000);
    game.manager().Load();
    // Load refills the existing record, so references such as s stay good for code that holds
    // them.
    EXPECT_EQ(game.manager().state.get(), &s);
    EXPECT_EQ(s.numOfCompLevels, 4);
    EXPECT_EQ(s.numberOfGems, 9);
    EXPECT_FALSE(s.didFinishTraining);
    EXPECT_EQ(s.numberOfCardsRequired.size(), 6u);
}

TEST(SaveManager, SavedProgressIsThereAtTheNextStart) {
    const auto dir = TempDir("next-start");
    // Only a starting value, since a SaveState needs a clock to be built; it is overwritten before
    // the first launch ends.
    SaveState saved(engine::ManualClock{kStart});
    {
        GameStart first(dir);
        first.state().numOfCompLevels = 12;
        // One tick is the smallest step of DateTime, so any rounding in the stored text would
        // show.
        first.state().lastFreeChest = first.state().lastFreeChest.AddTicks(1);
        // Two elements where a fresh record has seven: the loaded array must not be filled up with
        // defaults.
        first.state().numberOfCoinsRequired = {1, 2};
        first.manager().Save();
        saved = first.state();
    }
    // Starts 90 minutes later, so a record made afresh by mistake would carry other time stamps
    // and fail the comparison.
    GameStart second(dir, kStart.AddMinutes(90));
    EXPECT_EQ(second.state(), saved);
    std::filesystem::remove_all(dir);
}

TEST(SaveManager, AnUnreadableRecordIsKeptAsideAndAFreshOneTakesItsPlace) {
    // Among these are a missing end tag, a wrong root element, a word in place of a number, a word
    // in place of a truth value, a date without a time, and an entity without its semicolon.
    const std::vector<std::string> broken = {
        "",
        "<SaveState><numOfCompLevels>7</numOfCompLevels>",
        "<Progress><numOfCompLevels>7</numOfCompLevels></Progress>",
        "<SaveState><numOfCompLevels>seven</numOfCompLevels></SaveState>",
        "<SaveState><didFinishTraining>maybe</didFinishTraining></SaveState>",
        "<SaveState><lastFreeChest>2021-06-03</lastFreeChest></SaveState>",
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<SaveState>\n  "
        "<numberOfGems>1&amp</numberOfGems>\n</SaveState>",
    };
    for (const std::string& bad : broken) {
        SCOPED_TRACE(bad);
        const auto dir = TempDir("corrupt");
        {
            // The block ends this store before the game opens the same file.
            engine::PreferenceStore before(dir / "preferences.xml");
            before.SetString("save", bad);
        }
        SaveState fresh(engine::ManualClock{kStart});
        {
            GameStart first(dir);
            EXPECT_EQ(first.state(), fresh);
            // The text set aside must match byte for byte, so that nothing of the player's record
            // is lost.
            EXPECT_EQ(first.store().GetString("save.corrupt"), bad);
            EXPECT_EQ(first.store().GetString("save"), Helper::Serilaize(fresh));
            EXPECT_EQ(LinesContaining(first.log(), "save.corrupt"), 1u);
            EXPECT_TRUE(first.log().Contains("Quillmarsh"));
            // Progress made after the recovery is saved as usual.
            first.state().numberOfCoins = 40;
            first.manager().Save();
            fresh.numberOfCoins = 40;
        }
        GameStart later(dir, kStart.AddMinutes(5));
        EXPECT_EQ(later.state(), fresh);
        EXPECT_EQ(later.store().GetString("save.corrupt"), bad);
        // The second launch finds a readable record and must not report the earlier trouble again,
        // though the text set aside is still there.
        EXPECT_EQ(LinesContaining(later.log(), "save.corrupt"), 0u);
        std::filesystem::remove_all(dir);
    }
}

TEST(SaveManager, TheLastFewUnreadableRecordsAreKeptNewestFirstAndTheLogSaysWhere) {
    const auto dir = TempDir("corrupt-again");
    const std::vector<std::string> broken = {"<first", "<second", "<third", "<fourth"};
    for (std::size_t n = 0; n < broken.size(); ++n) {
        SCOPED_TRACE(broken[n]);
        // The temporary store is gone at the end of this statement, before GameStart reads the
        // file.
        engine::PreferenceStore(dir / "preferences.xml").SetString("save", broken[n]);
        GameStart game(dir);
        for (int age = 0; age < SaveManager::kCorruptKept; ++age) {
            const std::size_t a = static_cast<std::size_t>(age);
            // Age 0 is the newest. On the third launch, n = 2, age 0 holds "<third", age 1
            // "<second" and age 2 "<first". Testing a <= n first keeps the unsigned n - a from
            // wrapping round when fewer records were broken than there are keys.
            EXPECT_EQ(game.store().GetString(SaveManager::CorruptKey(age)), a <= n ? broken[n - a] : "")
                << SaveManager::CorruptKey(age);
        }
        EXPECT_FALSE(game.store().HasKey(SaveManager::CorruptKey(SaveManager::kCorruptKept)))
            << "the oldest gave way";
        EXPECT_EQ(LinesContaining(game.log(), "kept it under \"save.corrupt\""), 1u);
        // The log must name the older places as soon as they are filled: the second key from the
        // second launch on, the third from the third.
        EXPECT_EQ(LinesContaining(game.log(), "\"save.corrupt.1\""), n >= 1 ? 1u : 0u);
        EXPECT_EQ(LinesContaining(game.log(), "\"save.corrupt.2\""), n >= 2 ? 1u : 0u);
    }
    std::filesystem::remove_all(dir);
}

TEST(SaveManager, SavesThatCannotBeKeptAreSaidOnceOnScreenAndRetriedAtEachSavePoint) {
    const auto dir = TempDir("unkept");
    // The store's name taken by a folder: every write fails, for any user.
    std::filesystem::create_directories(dir / "preferences.xml" / "x");
    GameStart game(dir);
    // Taking the alerts also clears them, so the later check sees only what the two failed saves
    // add.
    std::vector<std::string> alerts = game.log().TakeAlerts();
    // One for the store that cannot be read, one for the first start's record that cannot be kept.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[1].find("your progress could not be kept"), std::string::npos) << alerts[1];
    EXPECT_NE(alerts[1].find(game.store().lastError()), std::string::npos) << alerts[1];
    // The change stays in memory through both failures and reaches the file with the first save
    // that works.
    game.state().numberOfCoins = 70;
    EXPECT_FALSE(game.manager().Save());
    EXPECT_FALSE(game.manager().Save());
    EXPECT_TRUE(game.log().TakeAlerts().empty());  // the same reason is not shown again

    // With the folder out of the way the store can write its file again, and the same manager
    // recovers without a new launch.
    std::filesystem::remove_all(dir / "preferences.xml");
    EXPECT_TRUE(game.manager().Save());
    EXPECT_TRUE(game.log().Contains("progress kept again"));
    GameStart later(dir);
    EXPECT_EQ(later.state().numberOfCoins, 70);
    std::filesystem::remove_all(dir);
}

TEST(SaveManager, ARecordWithValuesOutOfRangeIsKeptWithOneLogLineAField) {
    const auto dir = TempDir("out-of-range");
    // The largest int still parses as a number, so it tests the range check and not the parser.
    engine::PreferenceStore(dir / "preferences.xml")
        .SetString("save", "<SaveState><numberOfCoins>-5</numberOfCoins><fanLevel>2147483647</fanLevel>"
                           "<didFinishTraining>true</didFinishTraining></SaveState>");
    GameStart game(dir);
    EXPECT_TRUE(game.state().didFinishTraining);
    // Values are moved to the nearest end of their range, -5 to 0 and 2147483647 to 100, while the
    // valid field beside them is kept.
    EXPECT_EQ(game.state().numberOfCoins, 0);
    EXPECT_EQ(game.state().fanLevel, 100);
    EXPECT_EQ(LinesContaining(game.log(), "save: numberOfCoins: -5"), 1u);
    EXPECT_EQ(LinesContaining(game.log(), "save: fanLevel: 2147483647"), 1u);
    // Being out of range does not make a record unreadable, so nothing is set aside.
    EXPECT_EQ(game.store().GetString("save.corrupt"), "");
    std::filesystem::remove_all(dir);
}

TEST(SaveManager, TheInstanceEndsWithItsRuntime) {
    {
        GameStart game;
        ASSERT_EQ(SaveManager::instance, &game.manager());
    }
    // The static pointer must be cleared when its runtime goes, or the next test would find a dead
    // manager.
    EXPECT_EQ(SaveManager::instance, nullptr);
}

TEST(SaveManager, SaveBeforeAnyLoadWritesNothing) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    SaveManager* manager = nullptr;
    runtime.RegisterScene("S", [&](engine::Scene& s) {
        engine::GameObject& o = s.CreateObject("Save");
        o.SetActive(false);  // not awake: nothing loaded yet
        manager = &o.AddComponent<SaveManager>();
    });
    runtime.LoadSceneNow("S");
    ASSERT_EQ(manager->state, nullptr);
    // With no record loaded there is nothing to write, and the call must neither fail on the null
    // state nor create the key.
    manager->Save();
    EXPECT_FALSE(runtime.services().preferences().HasKey("save"));
}

}  // namespace
