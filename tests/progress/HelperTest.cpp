/*
 * Checks how Helper turns a SaveState into XML text and back, first through its parsers and
 * formatters for single values and then through whole documents. A ManualClock runs through nearly
 * all of it: it gives a new record its dates and the reader its local zone, so each expected text
 * can be written out exactly. Reading has two outcomes: a null record with a reason in the error
 * string, or a record whose adjusted values are each reported in a notes vector. The parameterised
 * suites at the end also write the adjusted record and read it again, which must give an equal
 * record and no further notes.
 */
#include "progress/Helper.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "progress/SaveState.h"

namespace {

using engine::DateTime;

// The fraction counts ticks of 100 nanoseconds, so 2'500'000 is a quarter of a second and
// 9'999'999 is the last tick before the next second. The offset is in minutes east of UTC,
// negative to the west: -210 is -03:30.
DateTime At(int y, int mo, int d, int h, int mi, int s, std::int64_t fraction, int offsetMinutes) {
    return DateTime::FromCivil({y, mo, d, h, mi, s, fraction}, offsetMinutes);
}

// 3 June 2021, 14:10:00.25 in a zone one hour east of UTC.
const DateTime kJune3 = At(2021, 6, 3, 14, 10, 0, 2'500'000, 60);

// What a first start at kJune3 stores, byte for byte.
constexpr const char* kFreshDocument = R"(<?xml version="1.0" encoding="utf-16"?>
<SaveState xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <numOfCompLevels>0</numOfCompLevels>
  <numberOfFanCards>0</numberOfFanCards>
  <numberOfTowerCards>0</numberOfTowerCards>
  <numberOfTentCards>0</numberOfTentCards>
  <numberOfMagnetCards>0</numberOfMagnetCards>
  <numberOfGreenCards>0</numberOfGreenCards>
  <numberOfBlueCards>0</numberOfBlueCards>
  <numberOfRedCards>0</numberOfRedCards>
  <numberOfCardsRequired>
    <int>5</int>
    <int>10</int>
    <int>50</int>
    <int>100</int>
    <int>500</int>
    <int>1000</int>
  </numberOfCardsRequired>
  <numberOfCoinsRequired>
    <int>100</int>
    <int>200</int>
    <int>300</int>
    <int>500</int>
    <int>800</int>
    <int>1000</int>
    <int>2000</int>
  </numberOfCoinsRequired>
  <fanLevel>0</fanLevel>
  <towerLevel>0</towerLevel>
  <tentLevel>0</tentLevel>
  <magnetLevel>0</magnetLevel>
  <greenLevel>0</greenLevel>
  <blueLevel>0</blueLevel>
  <redLevel>0</redLevel>
  <numberOfCardsAvailable>0</numberOfCardsAvailable>
  <numberOfGems>0</numberOfGems>
  <numberOfCoins>0</numberOfCoins>
  <numberOfCardsUnlocked>0</numberOfCardsUnlocked>
  <didUnlockWeapons>false</didUnlockWeapons>
  <lastFreeChest>2021-06-03T13:40:00.25+01:00</lastFreeChest>
  <firstEnteredgame>2021-06-03T14:10:00.25+01:00</firstEnteredgame>
  <didBuyDiscount>false</didBuyDiscount>
  <didBuyStarter>false</didBuyStarter>
  <minutesSpent>0</minutesSpent>
  <didMakeFirstPurchase>false</didMakeFirstPurchase>
  <didFinishTraining>false</didFinishTraining>
  <didFinishShopTutorial>false</didFinishShopTutorial>
  <didFinishGreenWeaponTutorial>false</didFinishGreenWeaponTutorial>
  <didFinishBlueWeaponTutorial>false</didFinishBlueWeaponTutorial>
  <didFinishRedWeaponTutorial>false</didFinishRedWeaponTutorial>
</SaveState>)";

// A record far along, with every field away from its default, in a zone west of UTC.
SaveState PlayedRecord(const engine::Clock& clock) {
    // Fields not set below would keep the defaults the constructor takes from the clock. A new
    // field therefore needs its own line here, or the round trip test could pass without the
    // reader ever looking at it.
    SaveState s(clock);
    s.numOfCompLevels = 15;
    s.numberOfFanCards = 1;
    s.numberOfTowerCards = 2;
    s.numberOfTentCards = 3;
    s.numberOfMagnetCards = 4;
    s.numberOfGreenCards = 5;
    s.numberOfBlueCards = 6;
    s.numberOfRedCards = 7;
    // An empty array must come back empty and not as the six default entries.
    s.numberOfCardsRequired = {};
    // Zero and 1'000'000'000 sit among the entries and must survive reading unchanged, and the
    // order is deliberately not sorted.
    s.numberOfCoinsRequired = {1, 0, 1'000'000'000, 2};
    s.fanLevel = 1;
    s.towerLevel = 2;
    s.tentLevel = 3;
    s.magnetLevel = 4;
    s.greenLevel = 5;
    s.blueLevel = 6;
    s.redLevel = 7;
    // The lowest int is spelled as a subtraction because the literal 2147483648 does not fit in an
    // int.
    s.numberOfCardsAvailable = -2147483647 - 1;  // no range: nothing plays with it
    s.numberOfGems = 1000;
    s.numberOfCoins = 123456;
    // Seven is the highest value the reader leaves alone here; a 9 is brought down to it in the
    // out of range cases.
    s.numberOfCardsUnlocked = 7;
    s.didUnlockWeapons = true;
    // One tick before firstEnteredgame, across the end of a leap day, so a lost tick or a wrong
    // month length shows up in the text.
    s.lastFreeChest = At(2024, 2, 29, 23, 59, 59, 9'999'999, -210);
    s.firstEnteredgame = At(2024, 3, 1, 0, 0, 0, 0, -210);
    s.didBuyDiscount = true;
    s.didBuyStarter = true;
    s.minutesSpent = 61;
    s.didMakeFirstPurchase = true;
    s.didFinishTraining = true;
    s.didFinishShopTutorial = true;
    s.didFinishGreenWeaponTutorial = true;
    s.didFinishBlueWeaponTutorial = true;
    s.didFinishRedWeaponTutorial = true;
    return s;
}

TEST(HelperDocument, AFreshRecordIsWrittenExactlyInTheStoredForm) {
    engine::ManualClock clock(kJune3);
    // The whole string is compared, so element order, indentation, the declaration and the absence
    // of a final newline all count. The free chest date lies thirty minutes before the clock:
    // 14:10 gives 13:40.
    EXPECT_EQ(Helper::Serilaize(SaveState(clock)), kFreshDocument);
}

TEST(HelperDocument, NegativeNumbersEmptyArraysTrueFlagsAndWesternOffsets) {
    engine::ManualClock clock(At(2024, 3, 1, 0, 0, 0, 0, -210));
    // The writer writes every int as it stands, in range or not.
    SaveState record = PlayedRecord(clock);
    // These two fields leave the range the reader accepts, so this copy is only written and never
    // read back.
    record.numberOfRedCards = -7;
    record.numberOfCoinsRequired = {-1, 0, 2147483647, -2147483647 - 1};
    const std::string text = Helper::Serilaize(record);
    // Each fragment begins and ends with a newline, so it matches complete lines with their
    // indentation and not a piece of a longer line.
    for (const char* line : {
             "\n  <numberOfRedCards>-7</numberOfRedCards>\n",
             "\n  <numberOfCardsRequired />\n",
             "\n  <numberOfCoinsRequired>\n    <int>-1</int>\n    <int>0</int>\n    <int>2147483647</int>\n"
             "    <int>-2147483648</int>\n  </numberOfCoinsRequired>\n",
             "\n  <didUnlockWeapons>true</didUnlockWeapons>\n",
             "\n  <lastFreeChest>2024-02-29T23:59:59.9999999-03:30</lastFreeChest>\n",
             "\n  <firstEnteredgame>2024-03-01T00:00:00-03:30</firstEnteredgame>\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Trailing zeros of the fraction are dropped, and the point goes with them when the fraction is
// zero. For example, 120'000 ticks are 0.0120000 s and print as .012, while a single tick needs
// all seven digits. UTC is written as +00:00, not Z, and 345 minutes become +05:45.
TEST(HelperDocument, DateTimeTextForms) {
    struct Case {
        DateTime t;
        const char* text;
    } cases[] = {
        {kJune3, "2021-06-03T14:10:00.25+01:00"},
        {At(2021, 6, 3, 14, 10, 0, 0, 60), "2021-06-03T14:10:00+01:00"},
        {At(2021, 6, 3, 14, 10, 0, 1, 0), "2021-06-03T14:10:00.0000001+00:00"},
        {At(2021, 6, 3, 14, 10, 0, 1'000'000, 0), "2021-06-03T14:10:00.1+00:00"},
        {At(1999, 12, 31, 23, 59, 59, 9'999'999, 345), "1999-12-31T23:59:59.9999999+05:45"},
        {At(2030, 1, 9, 5, 6, 7, 120'000, -600), "2030-01-09T05:06:07.012-10:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Helper::FormatDateTime(c.t), c.text);
}

// The text is taken to UTC by its own offset and then moved to the zone of the clock. 23:30 at
// -02:00 is 01:30 UTC on the next day, which is 02:30 at +01:00. Digits after the seventh are cut,
// not rounded: .123456789 gives 1'234'567 ticks, where rounding would give 1'234'568.
TEST(HelperDocument, DateTimesAreReadIntoTheLocalZone) {
    engine::ManualClock clock(kJune3);  // the reader's zone: UTC+01:00
    struct Case {
        const char* text;
        DateTime local;
    } cases[] = {
        {"2021-06-03T14:10:00.25+01:00", kJune3},
        {"2021-06-03T13:10:00.25Z", kJune3},
        {"2021-06-03T08:40:00.25-04:30", kJune3},
        {"2021-06-03T14:10:00.25", kJune3},  // no zone: already local
        {"2021-06-03T23:30:00-02:00", At(2021, 6, 4, 2, 30, 0, 0, 60)},
        {"2021-01-01T00:30:00+05:00", At(2020, 12, 31, 20, 30, 0, 0, 60)},
        {" 2021-06-03T13:10:00Z\n", At(2021, 6, 3, 14, 10, 0, 0, 60)},
        {"2021-06-03T13:10:00.123456789Z", At(2021, 6, 3, 14, 10, 0, 1'234'567, 60)},
        {"2024-02-29T00:00:00+01:00", At(2024, 2, 29, 0, 0, 0, 0, 60)},
    };
    for (const Case& c : cases) {
        DateTime t;
        ASSERT_TRUE(Helper::ParseDateTime(c.text, clock, t)) << c.text;
        EXPECT_EQ(t, c.local) << c.text << " read as " << Helper::FormatDateTime(t);
    }
    // Fields need their full width, a T between date and time, and a colon in the offset. Values
    // must exist in the calendar, so 29 February fails in 2021 although it reads in 2024. A point
    // needs at least one digit after it, and nothing may follow the offset but white space.
    for (const char* bad :
         {"", "2021-06-03", "2021-06-03 14:10:00", "2021-13-03T00:00:00", "2021-02-29T00:00:00",
          "2021-06-03T24:00:00", "2021-06-03T14:60:00", "2021-06-03T14:10:00.", "2021-06-03T14:10:00+0100",
          "2021-06-03T14:10:00+01:00junk", "2021-6-3T14:10:00"}) {
        DateTime t;
        EXPECT_FALSE(Helper::ParseDateTime(bad, clock, t)) << bad;
    }
}

TEST(HelperDocument, IntAndBoolTexts) {
    struct IntCase {
        const char* text;
        int value;
    } ints[] = {{"0", 0},
                {"-5", -5},
                {"1000", 1000},
                {" 42\n", 42},
                {"+7", 7},
                {"007", 7},
                {"2147483647", 2147483647},
                {"-2147483648", -2147483647 - 1}};
    for (const IntCase& c : ints) {
        // No case expects -99, so a parser that reports success without storing a value is caught.
        int v = -99;
        ASSERT_TRUE(Helper::ParseInt(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // The first two large numbers are one past each end of int, and the twenty-digit one is beyond
    // 64 bits as well, so an overflow must be noticed and not wrapped. White space is allowed
    // around a number but not between the sign and its digits.
    for (const char* bad : {"", " ", "2147483648", "-2147483649", "99999999999999999999", "1.5", "1e3",
                            "0x10", "--1", "+-1", "- 1", "five", "1 2"}) {
        int v = 0;
        EXPECT_FALSE(Helper::ParseInt(bad, v)) << bad;
    }
    struct BoolCase {
        const char* text;
        bool value;
    } bools[] = {{"true", true}, {"false", false}, {"1", true}, {"0", false}, {" true\n", true}};
    for (const BoolCase& c : bools) {
        // Starts as the opposite of the expected value, so success without a store fails the
        // comparison.
        bool v = !c.value;
        ASSERT_TRUE(Helper::ParseBool(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // The words are accepted in lower case only, and the only digits accepted are 0 and 1.
    for (const char* bad : {"", "True", "FALSE", "yes", "2", "truee"}) {
        bool v = false;
        EXPECT_FALSE(Helper::ParseBool(bad, v)) << bad;
    }
}

// The fresh record alone would prove little, since a reader that skipped every element would
// return the same defaults from the same clock. The played record shows that the values really
// come from the text.
TEST(HelperReading, ARoundTripKeepsEveryFieldToTheTick) {
    engine::ManualClock clock(At(2024, 3, 1, 0, 0, 0, 0, -210));
    const SaveState played = PlayedRecord(clock);
    const SaveState fresh(clock);
    for (const SaveState* original : {&played, &fresh}) {
        std::string error;
        auto back = Helper::Deserialize<SaveState>(Helper::Serilaize(*original), clock, &error);
        ASSERT_NE(back, nullptr) << error;
        EXPECT_EQ(*back, *original);
        // Comparing the texts as well covers the exact written form, including the zone offset,
        // whatever the equality of records takes into account.
        EXPECT_EQ(Helper::Serilaize(*back), Helper::Serilaize(*original));
    }
}

TEST(HelperReading, AnotherZoneReadsTheSameMoments) {
    engine::ManualClock west(At(2024, 3, 1, 0, 0, 0, 0, -210));
    engine::ManualClock east(At(2024, 3, 1, 0, 0, 0, 0, 345));
    const SaveState played = PlayedRecord(west);
    auto back = Helper::Deserialize<SaveState>(Helper::Serilaize(played), east);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->lastFreeChest.utcTicks(), played.lastFreeChest.utcTicks());
    EXPECT_EQ(back->lastFreeChest.offsetMinutes, 345);
    // Midnight at -03:30 is 03:30 UTC, and adding 5:45 gives 09:15 on the same day.
    EXPECT_EQ(Helper::FormatDateTime(back->firstEnteredgame), "2024-03-01T09:15:00+05:45");
}

TEST(HelperReading, MissingElementsKeepTheDefaults) {
    engine::ManualClock clock(kJune3);
    auto back =
        Helper::Deserialize<SaveState>("<SaveState><numOfCompLevels>3</numOfCompLevels></SaveState>", clock);
    ASSERT_NE(back, nullptr);
    // The default dates come from the clock, so the expected record has to be built from the same
    // one as the record read.
    SaveState expected(clock);
    expected.numOfCompLevels = 3;
    EXPECT_EQ(*back, expected);
}

// Entries are never merged with the defaults: three entries leave three, eight replace the seven
// default ones, and an empty element leaves none. An array that is absent keeps its defaults,
// which is why each case checks both.
TEST(HelperReading, AnArrayElementReplacesTheWholeArray) {
    engine::ManualClock clock(kJune3);
    struct Case {
        const char* inner;
        std::vector<int> cards;
        std::vector<int> coins;
    } cases[] = {
        {"<numberOfCardsRequired><int>1</int><int>2</int><int>3</int></numberOfCardsRequired>",
         {1, 2, 3},
         {100, 200, 300, 500, 800, 1000, 2000}},
        {"<numberOfCoinsRequired />", {5, 10, 50, 100, 500, 1000}, {}},
        {"<numberOfCoinsRequired><int>1</int><int>2</int><int>3</int><int>4</int><int>5</int><int>6</"
         "int><int>7</int>"
         "<int>8</int></numberOfCoinsRequired>",
         {5, 10, 50, 100, 500, 1000},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        // Children of another name inside an array are skipped, like any unknown element.
        // An entry below its range is taken as the bound.
        {"<numberOfCardsRequired><int>9</int><long>4</long><int> -9 </int></numberOfCardsRequired>",
         {9, 0},
         {100, 200, 300, 500, 800, 1000, 2000}},
    };
    for (const Case& c : cases) {
        auto back =
            Helper::Deserialize<SaveState>(std::string("<SaveState>") + c.inner + "</SaveState>", clock);
        ASSERT_NE(back, nullptr) << c.inner;
        EXPECT_EQ(back->numberOfCardsRequired, c.cards) << c.inner;
        EXPECT_EQ(back->numberOfCoinsRequired, c.coins) << c.inner;
    }
}

TEST(HelperReading, ElementOrderUnknownElementsAndTheDeclarationDoNotMatter) {
    engine::ManualClock clock(At(2024, 3, 1, 0, 0, 0, 0, -210));
    const SaveState played = PlayedRecord(clock);

    // The same elements, last first, with strangers in between and on the root.
    pugi::xml_document written;
    const std::string text = Helper::Serilaize(played);
    // The declaration in the text names utf-16 while the string holds single bytes, so the
    // encoding is passed explicitly. The default parse options leave the declaration and the white
    // space between elements out of the tree, so the loop below meets only elements.
    ASSERT_TRUE(written.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8));
    pugi::xml_document shuffled;
    pugi::xml_node root = shuffled.append_child("SaveState");
    root.append_attribute("version") = "2";
    root.append_child("numberOfDiamonds").text().set("12");
    for (pugi::xml_node e = written.child("SaveState").last_child(); e; e = e.previous_sibling()) {
        root.append_copy(e);
        // A stranger follows every copied element. Its child has the name used for array entries
        // but holds text that is no number, so reading it by mistake would fail the whole
        // document.
        pugi::xml_node extra = root.append_child("futureField");
        extra.append_child("int").text().set("not a number, and nobody reads it");
    }
    std::ostringstream out;
    // Saved without a declaration so that the variants below can put their own in front, or none.
    shuffled.save(out, "\t", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);

    // The variant with leading blank lines has no declaration, because XML allows one only at the
    // very start of a document.
    for (const std::string& doc :
         {out.str(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + out.str(), "\n\n  " + out.str() + "\n"}) {
        std::string error;
        auto back = Helper::Deserialize<SaveState>(doc, clock, &error);
        ASSERT_NE(back, nullptr) << error << "\n" << doc;
        EXPECT_EQ(*back, played);
    }
}

// The reason is matched as a fragment, so the wording around it may change. An element that is
// present but empty is an error, although a missing one keeps its default. A number too large for
// int is an error too, whereas one that fits int but not the range of the game is adjusted. One
// bad array entry rejects the whole document.
TEST(HelperReading, AnUnreadableDocumentYieldsNoRecordAndSaysWhy) {
    engine::ManualClock clock(kJune3);
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "no root element"},
        {"just text", "not well-formed"},
        {"<SaveState><numOfCompLevels>3</numOfCompLevels>", "not well-formed"},
        {"<SaveState></SaveState><SaveState></SaveState>", "more than one root"},
        {"<SaveState></SaveState>trailing", "text outside"},
        {"<Progress><numOfCompLevels>3</numOfCompLevels></Progress>", "<Progress>"},
        {"<SaveState xmlns=\"urn:other\"></SaveState>", "is in the namespace \"urn:other\""},
        {"<x:SaveState xmlns:x=\"urn:other\"></x:SaveState>", "not <SaveState>"},
        {"<SaveState><numOfCompLevels>three</numOfCompLevels></SaveState>", "numOfCompLevels"},
        {"<SaveState><numOfCompLevels /></SaveState>", "numOfCompLevels"},
        {"<SaveState><numberOfGems>99999999999</numberOfGems></SaveState>", "numberOfGems"},
        {"<SaveState><didFinishTraining>yes</didFinishTraining></SaveState>", "didFinishTraining"},
        {"<SaveState><numberOfCardsRequired><int>5</int><int>x</int></numberOfCardsRequired></SaveState>",
         "numberOfCardsRequired"},
        {"<SaveState><lastFreeChest>yesterday</lastFreeChest></SaveState>", "lastFreeChest"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Helper::Deserialize<SaveState>(c.text, clock, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

// Values that read but that the game cannot play with: the record is kept, the value brought
// into range, and one note names the field.
struct OutOfRangeCase {
    const char* inner;
    // A pointer to member lets a single test body check whichever int field the case is about.
    int SaveState::*field;
    int expected;
    // The start of the expected note. The colon keeps a field from matching a longer name that
    // begins the same way.
    const char* named;
};

class HelperOutOfRange : public testing::TestWithParam<OutOfRangeCase> {};

TEST_P(HelperOutOfRange, IsTakenAsTheNearestBoundWithOneNoteNamingTheField) {
    const engine::ManualClock clock(kJune3);
    std::vector<std::string> notes;
    std::string error;
    // The tower card count is a bystander placed before the value under test; it must still be 3
    // after the neighbour has been adjusted.
    auto back = Helper::Deserialize<SaveState>(std::string("<SaveState><numberOfTowerCards>3</numberOfTowerCards>") +
                                                   GetParam().inner + "</SaveState>",
                                               clock, &error, &notes);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ((*back).*GetParam().field, GetParam().expected);
    EXPECT_EQ(back->numberOfTowerCards, 3);
    ASSERT_EQ(notes.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(notes[0].rfind(GetParam().named, 0), 0u) << notes[0];
    // What was brought into range writes a document that reads back without a note.
    notes.clear();
    auto again = Helper::Deserialize<SaveState>(Helper::Serilaize(*back), clock, &error, &notes);
    ASSERT_NE(again, nullptr) << error;
    // A field that was given twice is written once, so that case also reads back without a note.
    EXPECT_EQ(*again, *back);
    EXPECT_TRUE(notes.empty());
}

// Taken together the cases show levels held to 0 to 100, counts and minutes to 0 to 1'000'000'000,
// and unlocked cards to at most 7. Each snippet may give cause for one note only, since the test
// demands exactly one. In the repeated field both values are in range, and the note is about the
// repetition.
INSTANTIATE_TEST_SUITE_P(
    Fields, HelperOutOfRange,
    testing::Values(
        OutOfRangeCase{"<fanLevel>2147483647</fanLevel>", &SaveState::fanLevel, 100, "fanLevel:"},
        OutOfRangeCase{"<greenLevel>-2147483648</greenLevel>", &SaveState::greenLevel, 0, "greenLevel:"},
        OutOfRangeCase{"<redLevel>-1</redLevel>", &SaveState::redLevel, 0, "redLevel:"},
        OutOfRangeCase{"<numberOfCoins>-5</numberOfCoins>", &SaveState::numberOfCoins, 0, "numberOfCoins:"},
        OutOfRangeCase{"<numberOfGems>2147483647</numberOfGems>", &SaveState::numberOfGems, 1'000'000'000,
                       "numberOfGems:"},
        OutOfRangeCase{"<numberOfRedCards>-3</numberOfRedCards>", &SaveState::numberOfRedCards, 0,
                       "numberOfRedCards:"},
        OutOfRangeCase{"<numberOfCardsUnlocked>9</numberOfCardsUnlocked>", &SaveState::numberOfCardsUnlocked, 7,
                       "numberOfCardsUnlocked:"},
        OutOfRangeCase{"<minutesSpent>2147483647</minutesSpent>", &SaveState::minutesSpent, 1'000'000'000,
                       "minutesSpent:"},
        // A field given twice keeps its first value, whichever is larger.
        OutOfRangeCase{"<numberOfCoins>40</numberOfCoins><numberOfCoins>999</numberOfCoins>",
                       &SaveState::numberOfCoins, 40, "numberOfCoins: given again"}));

// Moments the loader reads but that the document's four-digit years in local time cannot hold.
struct EdgeDateCase {
    const char* text;
    int readerOffset;    // minutes east of UTC
    const char* stored;  // what the record then writes
};

class HelperEdgeDates : public testing::TestWithParam<EdgeDateCase> {};

TEST_P(HelperEdgeDates, AreKeptAtTheEdgeSaidAndWriteWhatReadsAgain) {
    // The offset is what matters in this clock, as it sets the zone the moment is moved into; the
    // chest date comes from the document.
    const engine::ManualClock clock(At(2026, 1, 1, 12, 0, 0, 0, GetParam().readerOffset));
    std::vector<std::string> notes;
    std::string error;
    auto back = Helper::Deserialize<SaveState>(
        std::string("<SaveState><lastFreeChest>") + GetParam().text + "</lastFreeChest></SaveState>", clock, &error,
        &notes);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(Helper::FormatDateTime(back->lastFreeChest), GetParam().stored);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("lastFreeChest:", 0), 0u) << notes[0];
    notes.clear();
    // The edge value must itself be readable in the same zone without being moved again, or the
    // date would draw a new note on every load.
    auto again = Helper::Deserialize<SaveState>(Helper::Serilaize(*back), clock, &error, &notes);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(*again, *back);
    EXPECT_TRUE(notes.empty());
}

// Both the UTC moment and the local time must stay within the years 1 to 9999. The first case is
// 13:59:59 UTC on the first day of year 10000, so it stops at the last tick of 9999. In the third,
// midnight at +01:00 would fit as local time but is 23:00 UTC the day before year 1, so it moves
// up to 01:00. The second and fourth fit in UTC and leave the range only once the offset is
// applied.
INSTANTIATE_TEST_SUITE_P(
    Moments, HelperEdgeDates,
    testing::Values(EdgeDateCase{"9999-12-31T23:59:59-14:00", 0, "9999-12-31T23:59:59.9999999+00:00"},
                    EdgeDateCase{"0001-01-01T00:00:00Z", -296, "0001-01-01T00:00:00-04:56"},
                    EdgeDateCase{"0001-01-01T00:00:00+01:00", 60, "0001-01-01T01:00:00+01:00"},
                    EdgeDateCase{"9999-12-31T23:00:00Z", 120, "9999-12-31T23:59:59.9999999+02:00"}));

}  // namespace
