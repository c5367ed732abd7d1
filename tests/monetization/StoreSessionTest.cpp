// A session as a person plays it in the window: the shop's large gem pack bought on the store's
// sheet, the free chest's advert watched, the raft sunk and the continue advert watched. The
// events file of the data folder holds what the attribution services were told, in order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/ServiceScreens.h"
#include "engine/Button.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "fixtures/ProgramRun.h"
#include "meta/UIController.h"
#include "player/Player.h"
#include "progress/SaveManager.h"
#include "scenes/SceneCatalog.h"

namespace {

// A whole game run on a data folder of its own. The saved record is written before the level
// loads, so the level starts from it, and the scenes are registered before one is loaded by name.
struct Session {
    engine::Runtime runtime;
    explicit Session(const std::string& dir) : runtime(Options(dir)) {
        runtime.services().log().SetSink({});
        SaveState record(runtime.services().clock());
        record.didFinishTraining = true;
        // Comes back as "time":"2" in each of the expected event lines.
        record.minutesSpent = 2;
        SaveManager::SaveTo(runtime.services().preferences(), record);
        scenes::RegisterAllScenes(runtime);
        // In the window a person answers the store's sheet.
        runtime.services().store().AskPerson(true);
        runtime.LoadSceneNow("Level");
        Frames(1);
    }
    // Static because it is called while the runtime member is still being built. The fixed seed
    // and the simulated clock keep the run repeatable.
    static engine::RuntimeOptions Options(const std::string& dir) {
        engine::RuntimeOptions o;
        o.services.dataDir = dir;
        o.services.seed = 1;
        o.services.simulatedClock = true;
        return o;
    }
    // Each frame advances a fixed 1/60 second, so 30 frames are half a second however fast the
    // test runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
    }
    // False when the path finds nothing, when the object has no button, or when the click is not
    // accepted; the loop that closes the chest relies on this to keep trying.
    bool Tap(const std::string& path) {
        engine::GameObject* o = runtime.activeScene().Find(path);
        return o && o->GetComponent<engine::Button>() && o->GetComponent<engine::Button>()->Click();
    }
    /// The person's tap on the sheet's BUY, where the window draws it.
    void TapBuyOnSheet() {
        // The same size must go to the layout and to the tap, or the point would miss the button.
        // The tap lands on its centre: a button at (100, 600) of size (200, 80) is hit at (200,
        // 640).
        const glm::vec2 size{540.0f, 960.0f};
        const auto places = app::ServiceScreens::PlacesFor(size);
        app::ServiceScreens::Tap(runtime.services(), places.buy.min + places.buy.size * 0.5f, size);
    }
    void WatchAdvert() { Frames(static_cast<int>(runtime.services().adverts().advertSeconds() * 60.0) + 30); }
};

TEST(StoreSession, TheEventsFileHoldsThePurchaseAndBothAdvertsInOrder) {
    const std::string dir = fixtures::FreshDir("store-session");
    {
        // The session lives in a block of its own so that the runtime is destroyed before the
        // events file is opened below.
        Session s(dir);
        ASSERT_TRUE(s.Tap("Canvas/Main Menu/Shop Button"));
        ASSERT_TRUE(s.Tap("Canvas/Shop/Gem Packs/Large Pack"));
        // Half a second without an answer: the sheet must still be open afterwards, as nobody but
        // the person may close it.
        s.Frames(30);
        ASSERT_NE(s.runtime.services().store().sheet(), nullptr) << "the sheet waits for the person";
        s.TapBuyOnSheet();
        s.Frames(2);
        EXPECT_EQ(SaveManager::instance->state->numberOfGems, 1200);
        ASSERT_TRUE(s.Tap("Canvas/Shop/Standard/Free Chest Button"));
        s.WatchAdvert();
        EXPECT_TRUE(s.runtime.activeScene().Find("Canvas/Standard Chest")->activeSelf());
        // The chest covers the shop and the menu until it is opened and closed.
        ASSERT_TRUE(s.Tap("Canvas/Standard Chest/Holder/Open Button"));
        // Tries to close the chest first and otherwise turns to the next card, one frame at a
        // time. The limit of 600 frames, ten simulated seconds, keeps a chest that never reaches
        // its summary from hanging the test; the check after the loop then fails.
        for (int i = 0; i < 600 && !s.Tap("Canvas/Standard Chest/Summary Panel/Close Button"); ++i) {
            s.Tap("Canvas/Standard Chest/Holder/Card Holder/Next Button");
            s.Frames(1);
        }
        EXPECT_FALSE(s.runtime.activeScene().Find("Canvas/Standard Chest")->activeSelf());
        s.Frames(1);
        ASSERT_TRUE(s.Tap("Canvas/Shop/Back Button"));
        ASSERT_TRUE(s.Tap("Canvas/Main Menu/Play Button"));
        s.Frames(2);
        // The pointer is kept across the advert, since a revive turns the same object active
        // again.
        auto* player = s.runtime.activeScene().Find("Player Raft")->GetComponent<Player>();
        player->TakeDamage(player->Health() + 1);
        s.Frames(2);
        ASSERT_TRUE(s.Tap("Canvas/Fail Controls/Continue Button"));
        s.WatchAdvert();
        EXPECT_TRUE(player->gameObject().activeSelf());
    }
    std::ifstream file(dir + "/analytics.jsonl");
    ASSERT_TRUE(file) << "the events file";
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (line.find("\"m7tz3p\"") == std::string::npos) lines.push_back(line);  // play-time minutes
    // The transaction number is not known beforehand, so it is taken from the first line that
    // carries one and then expected in both purchase lines.
    std::string transaction;
    // The searched key is 18 characters long with its quotes and colon. Found at 100, the value
    // starts at 118; a closing quote at 154 gives 154 - 100 - 18 = 36 characters.
    for (const std::string& l : lines)
        if (auto at = l.find("\"transaction_id\":\""); at != std::string::npos && transaction.empty())
            transaction = l.substr(at + 18, l.find('"', at + 18) - at - 18);
    // Without a transaction the expected lines could not be built, so the test stops here.
    ASSERT_FALSE(transaction.empty());
    const std::string product =
        "\"sku\":\"kvol_skiffmelee_large_pack_gems\",\"product_id\":\"kvol.skiffmelee.gems.large\"";
    // Compared as text, so the order of the parameters matters: the first service gets the time
    // before the transaction number, the second after the level. The chest's event precedes the
    // continue's, as they were watched.
    const std::vector<std::string> expected = {
        "{\"service\":\"install-attribution\",\"name\":\"af_purchase\",\"parameters\":{\"currency\":\"USD\","
        "\"revenue\":\"11.99\"," + product + ",\"time\":\"2\",\"transaction_id\":\"" + transaction +
            "\",\"level\":\"0\"}}",
        "{\"service\":\"attribution\",\"token\":\"k2vq9d\",\"parameters\":{\"currency\":\"USD\","
        "\"revenue\":\"11.99\"," + product + ",\"transaction_id\":\"" + transaction +
            "\",\"level\":\"0\",\"time\":\"2\"}}",
        "{\"service\":\"attribution\",\"token\":\"f5ka0s\",\"parameters\":{\"time\":\"2\"}}",
        "{\"service\":\"attribution\",\"token\":\"j9bc2h\",\"parameters\":{\"placement\":"
        "\"Rewarded_Chest_Android\",\"time\":\"2\"}}",
        "{\"service\":\"attribution\",\"token\":\"j9bc2h\",\"parameters\":{\"placement\":"
        "\"Rewarded_Continue_Android\",\"time\":\"2\"}}",
    };
    // Lines for the social service are left out, so only the two attribution services are
    // compared; an extra, missing or swapped line among theirs fails the test.
    std::vector<std::string> reported;
    for (const std::string& l : lines)
        if (l.find("\"service\":\"social\"") == std::string::npos) reported.push_back(l);
    EXPECT_EQ(reported, expected);
}

}  // namespace
