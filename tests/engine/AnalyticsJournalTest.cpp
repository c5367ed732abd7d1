/*
 * Checks how analytics events turn into JSON text: a single string, then a whole line, then a file
 * of lines. Formatting is compared with literal output, so key order, escapes and omitted parts
 * are fixed exactly. The last test passes events through Record and reads them back from three
 * places: the journal's own records, the file on disk and the log that two journals share.
 */
#include "engine/AnalyticsJournal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"

namespace {

TEST(AnalyticsJournal, JsonStringsAreEscaped) {
    struct Case {
        std::string text;
        const char* json;
    } cases[] = {
        {"win", R"("win")"},
        {"", R"("")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\path", R"("C:\\path")"},
        {"a/b", R"("a/b")"},
        {"line\nbreak\ttab\rret", R"("line\nbreak\ttab\rret")"},
        {"\b\f", R"("\b\f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xa3", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xa3\""},
        {"bad \xff byte", R"("bad \ufffd byte")"},
        {"cut \xe2\x82", R"("cut \ufffd\ufffd")"},
        {"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
        {"surrogate \xed\xa0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::AnalyticsJournal::JsonString(c.text), c.json) << c.text;
}

TEST(AnalyticsJournal, OneLinePerEventWithParametersInTheOrderAdded) {
    using engine::AnalyticsJournal;
    EXPECT_EQ(
        AnalyticsJournal::JsonLine("attribution", "token", "p3ry6g",
                                   {{"level", "1"}, {"status", "win"}, {"time", "0"}}),
        R"({"service":"attribution","token":"p3ry6g","parameters":{"level":"1","status":"win","time":"0"}})");
    // Order is kept as given, not sorted.
    EXPECT_EQ(
        AnalyticsJournal::JsonLine("install-attribution", "name", "progress",
                                   {{"time", "3"}, {"level", "2"}, {"status", "lose"}}),
        R"({"service":"install-attribution","name":"progress","parameters":{"time":"3","level":"2","status":"lose"}})");
    EXPECT_EQ(AnalyticsJournal::JsonLine("install-attribution", "name", "unique_pu", {{"", ""}}),
              R"({"service":"install-attribution","name":"unique_pu","parameters":{"":""}})");
    // With no parameters the key is left out altogether, whereas the single pair of empty strings
    // above still produces an object.
    EXPECT_EQ(AnalyticsJournal::JsonLine("social", "name", "app_activation", {}),
              R"({"service":"social","name":"app_activation"})");
    EXPECT_EQ(AnalyticsJournal::JsonLine("attribution", "token", "w4ue8n", {{"step_\"name\"", "a\nb"}}),
              R"({"service":"attribution","token":"w4ue8n","parameters":{"step_\"name\"":"a\nb"}})");
}

TEST(AnalyticsJournal, EventsAreAppendedToTheFileAndWrittenToTheLog) {
    const auto dir = std::filesystem::temp_directory_path() / ("skiff-journal-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The test does not create the "data" directory, so the journal has to make the missing
    // parents itself.
    const auto file = dir / "data" / "analytics.jsonl";
    engine::Log log;
    {
        engine::AnalyticsJournal journal(file, &log);
        journal.Record("attribution", "token", "m7tz3p", {{"time", "1"}});
    }
    engine::AnalyticsJournal later(file, &log);  // a later run adds to the same file
    later.Record("install-attribution", "name", "tutorial", {{"status", "skipped"}, {"time", "0"}});
    // records() holds what this instance recorded, not what the file already contained: one entry,
    // although two events have been journaled.
    ASSERT_EQ(later.records().size(), 1u);
    EXPECT_EQ(
        later.records()[0],
        (engine::AnalyticsRecord{"install-attribution", "tutorial", {{"status", "skipped"}, {"time", "0"}}}));

    // The second journal is still alive here, so Record must get its line into the file without
    // waiting for destruction.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(
        text.str(),
        "{\"service\":\"attribution\",\"token\":\"m7tz3p\",\"parameters\":{\"time\":\"1\"}}\n"
        "{\"service\":\"install-attribution\",\"name\":\"tutorial\",\"parameters\":{\"status\":\"skipped\","
        "\"time\":\"0\"}}\n");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(
        log.lines()[0],
        "analytics: {\"service\":\"attribution\",\"token\":\"m7tz3p\",\"parameters\":{\"time\":\"1\"}}");
    std::filesystem::remove_all(dir);
}

}  // namespace
