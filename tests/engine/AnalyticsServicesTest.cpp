/*
 * Exercises the analytics services against an in-memory view of the journal and log, and the
 * settings reader against real files. A service call ends up as a record holding the service name,
 * the event's token or name, and its parameters in order, which the tests compare whole. Refused
 * or early calls are judged by the records that are absent and by the messages logged. The
 * attribution service validates its tokens, while the social service must be initialised before it
 * reports.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AnalyticsJournal.h"
#include "engine/AttributionService.h"
#include "engine/InstallAttributionService.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SocialService.h"

namespace {

using engine::AnalyticsRecord;
using engine::EventParameters;

// The log is declared before the journal because members are initialised in that order and the
// journal is given the log's address. Destruction runs in reverse, so the log also outlives the
// journal.
struct Journaled {
    engine::Log log;
    engine::AnalyticsJournal journal{{}, &log};
};

TEST(AttributionService, StartsOnceWithAWellFormedTokenAndNeverShowsItWhole) {
    Journaled j;
    engine::AttributionService service(j.journal, j.log);
    std::vector<std::string> said;
    // Each config carries a delegate that copies messages into said. The copy matters, since a
    // string_view need not stay valid after the call.
    const auto config = [&](std::string token) {
        engine::AttributionConfig c(std::move(token), engine::AttributionEnvironment::Production);
        c.SetLogLevel(engine::AttributionLogLevel::Verbose);
        c.SetLogDelegate([&said](std::string_view m) { said.emplace_back(m); });
        return c;
    };
    // A well-formed token here has twelve lowercase letters or digits. The bad ones are empty,
    // eleven long, thirteen long, upper case, and twelve long with a hyphen. A refused start
    // leaves the service able to start later.
    for (const char* bad : {"", "q8dm3zr1wpx", "q8dm3zr1wpxe0", "Q8DM3ZR1WPXE", "q8dm-zr1wpxe"}) {
        service.Start(config(bad));
        EXPECT_FALSE(service.started()) << bad;
    }
    service.Start(config("q8dm3zr1wpxe"));
    ASSERT_TRUE(service.started());
    EXPECT_EQ(service.environment(), engine::AttributionEnvironment::Production);
    // A second start with another valid token changes nothing but adds the "already started"
    // message, which is why that is expected last.
    service.Start(config("abcdabcdabcd"));
    EXPECT_TRUE(service.started());

    bool startedLine = false;
    for (const std::string& m : said) {
        EXPECT_EQ(m.find("q8dm3zr1wpxe"), std::string::npos) << m;
        // The masked form keeps the first four characters and replaces the other eight with
        // asterisks.
        startedLine |=
            m.find("started in the production environment with app token q8dm********") != std::string::npos;
    }
    EXPECT_TRUE(startedLine);
    EXPECT_NE(said.back().find("already started"), std::string::npos);
    EXPECT_TRUE(j.log.lines().empty());  // everything went to the delegate
}

TEST(AttributionService, TracksEventsByTokenWithParametersInOrder) {
    Journaled j;
    engine::AttributionService service(j.journal, j.log);
    engine::AttributionConfig config("q8dm3zr1wpxe", engine::AttributionEnvironment::Production);
    // No log delegate is set on this config, so the service's messages go to the log, where the
    // error is looked for at the end.
    service.Start(config);

    engine::AttributionEvent purchase("k2vq9d");
    const EventParameters parameters = {
        {"currency", "USD"},        {"revenue", "2.99"}, {"sku", "gems_small"}, {"product_id", "p1"},
        {"transaction_id", "t-42"}, {"level", "0"},      {"time", "7"}};
    for (const auto& [k, v] : parameters) purchase.AddCallbackParameter(k, v);
    service.TrackEvent(purchase);
    engine::AttributionEvent first("f5ka0s");
    first.AddCallbackParameter("time", "7");
    service.TrackEvent(first);
    // Event tokens are six characters long. Five, seven, upper case and empty are refused, so the
    // record count stays at two.
    for (const char* bad : {"k2vq9", "k2vq9dd", "K2VQ9D", ""})
        service.TrackEvent(engine::AttributionEvent(bad));

    ASSERT_EQ(j.journal.records().size(), 2u);
    EXPECT_EQ(j.journal.records()[0], (AnalyticsRecord{"attribution", "k2vq9d", parameters}));
    EXPECT_EQ(j.journal.records()[1], (AnalyticsRecord{"attribution", "f5ka0s", {{"time", "7"}}}));
    EXPECT_TRUE(
        j.log.Contains("analytics: {\"service\":\"attribution\",\"token\":\"k2vq9d\",\"parameters\":{"
                       "\"currency\":\"USD\",\"revenue\":\"2.99\",\"sku\":\"gems_small\",\"product_id\":"
                       "\"p1\",\"transaction_id\":\"t-42\",\"level\":\"0\",\"time\":\"7\"}}"));
    EXPECT_TRUE(j.log.Contains("[error] event token \"K2VQ9D\""));
}

TEST(AttributionService, AnEventBeforeTheStartIsRecordedWithAWarning) {
    Journaled j;
    engine::AttributionService service(j.journal, j.log);
    engine::AttributionEvent minute("m7tz3p");
    minute.AddCallbackParameter("time", "1");
    service.TrackEvent(minute);
    EXPECT_EQ(j.journal.Find("attribution", "m7tz3p").size(), 1u);
    EXPECT_TRUE(j.log.Contains("before the service started"));
}

TEST(InstallAttributionService, SendsNamedEventsWithTheirMapInOrder) {
    Journaled j;
    engine::InstallAttributionService service(j.journal);
    const EventParameters purchase = {{"currency", "USD"},  {"revenue", "0.99"}, {"sku", "discount"},
                                      {"product_id", "p9"}, {"time", "12"},      {"transaction_id", "t-7"},
                                      {"level", "3"}};
    service.SendEvent("af_purchase", purchase);
    service.SendEvent("unique_pu", {{"", ""}});
    // "status" appears twice, with "win" and then "lose", so four pairs go in and three come out.
    service.SendEvent("progress", {{"level", "4"}, {"status", "win"}, {"time", "5"}, {"status", "lose"}});
    ASSERT_EQ(j.journal.records().size(), 3u);
    EXPECT_EQ(j.journal.records()[0], (AnalyticsRecord{"install-attribution", "af_purchase", purchase}));
    EXPECT_EQ(j.journal.records()[1], (AnalyticsRecord{"install-attribution", "unique_pu", {{"", ""}}}));
    // A map: the repeated key keeps its first place and takes the later value.
    EXPECT_EQ(j.journal.records()[2],
              (AnalyticsRecord{
                  "install-attribution", "progress", {{"level", "4"}, {"status", "lose"}, {"time", "5"}}}));
}

TEST(SocialService, ReportsActivationsOnlyOnceInitialised) {
    Journaled j;
    engine::SocialService social(j.journal, j.log);
    // An activation before Init is dropped, not queued: it does not turn up after initialisation
    // either.
    social.ActivateApp();
    EXPECT_TRUE(j.journal.records().empty());
    int completions = 0;
    // The callback runs before Init returns, as the count is checked on the next line without
    // waiting.
    social.Init([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(social.IsInitialized());
    social.ActivateApp();
    social.Init([&] { ++completions; });  // again: completes at once, still initialised
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(j.journal.records(), (std::vector<AnalyticsRecord>{{"social", "app_activation", {}}}));

    Journaled k;
    engine::SocialService unavailable(k.journal, k.log);
    unavailable.SetAvailable(false);
    // Completion is reported even when the service is unavailable, so a caller has to ask
    // IsInitialized() for the outcome.
    unavailable.Init([&] { ++completions; });
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(unavailable.IsInitialized());
}

TEST(Settings, ReadFromTheFileWithDefaultsForTheRest) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("skiff-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Settings reads it. The blanks around the value are trimmed, and the nameless setting is
    // logged without spoiling the rest.
    std::ofstream(dir / "settings.xml")
        << "<settings>\n  <setting name=\"attribution.appToken\"> abcd12345678 "
           "</setting>\n  <setting>orphan</setting>\n</settings>\n";
    engine::Log log;
    engine::Settings settings(dir / "settings.xml", &log);
    EXPECT_TRUE(settings.Has("attribution.appToken"));
    EXPECT_EQ(settings.GetString("attribution.appToken", "q8dm3zr1wpxe"), "abcd12345678");
    EXPECT_EQ(settings.GetString("social.appId", "fallback"), "fallback");
    EXPECT_TRUE(log.Contains("without a name"));
    settings.SetString("social.appId", "x");
    EXPECT_EQ(settings.GetString("social.appId"), "x");

    // The document breaks off inside a tag. Like the missing file below, it leaves the settings
    // empty instead of failing construction.
    std::ofstream(dir / "broken.xml") << "<settings><setting name=";
    engine::Settings broken(dir / "broken.xml", &log);
    EXPECT_FALSE(broken.Has("attribution.appToken"));
    EXPECT_TRUE(log.Contains("does not read"));
    EXPECT_FALSE(engine::Settings(dir / "missing.xml", &log).Has("attribution.appToken"));
    std::filesystem::remove_all(dir);
}

}  // namespace
