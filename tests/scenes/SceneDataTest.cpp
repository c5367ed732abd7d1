// The shipped scene data, read the way the scene builders read it, and the loaders' answers to
// broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "scenes/LevelData.h"
#include "scenes/MapData.h"
#include "scenes/SceneCatalog.h"
#include "scenes/TrainingData.h"
#include "scenes/TuningData.h"
#include "spawning/RaftGenerator.h"

namespace {

// What the shipped files hold once read. A file that fails to read leaves its member at the
// default: empty lists, or a default TuningData.
struct ShippedData {
    scenes::TuningData tuning;
    std::vector<scenes::MapData> maps;
    std::vector<GameController::Level> levels;
};

// Reads the files once, on the first call, and hands the same data to each later test. A read
// failure is therefore reported in whichever test calls this first. The order matters: the level
// limits need the map count and the tuning's grids.
const ShippedData& Shipped() {
    static const ShippedData data = [] {
        ShippedData d;
        const std::string dir = scenes::DataDirectory();
        std::string error;
        auto tuning = scenes::TuningData::Read(dir + "/" + scenes::TuningData::kFile, error);
        EXPECT_TRUE(tuning) << error;
        d.tuning = tuning.value_or(scenes::TuningData{});
        // The 2.0f is the same clearance the map test below passes to IsOpenWater for the player's
        // start.
        auto maps = scenes::MapData::ReadAll(dir, 2.0f, error);
        EXPECT_TRUE(maps) << error;
        if (maps) d.maps = *maps;
        scenes::LevelData::Limits limits;
        // The limits rest on what was read above, so a tuning or map failure can bring a level
        // failure with it. The first error reported is the one to look at.
        limits.mapCount = static_cast<int>(d.maps.size());
        limits.enemyCells = scenes::TuningData::GridCells(d.tuning.enemy.rows, d.tuning.enemy.columns);
        limits.bossCells = scenes::TuningData::GridCells(d.tuning.boss.rows, d.tuning.boss.columns);
        auto levels = scenes::LevelData::Read(dir + "/" + scenes::LevelData::kFile, limits, error);
        EXPECT_TRUE(levels) << error;
        if (levels) d.levels = *levels;
        return d;
    }();
    return data;
}

// Sums of a stage field over a level, for the growth checks.
int Total(const GameController::Level& level, int GameController::Stage::*field) {
    // The field is a pointer to member, so one loop sums whichever int of a stage the caller
    // picks.
    int n = 0;
    for (const GameController::Stage& s : level.stages) n += s.*field;
    return n;
}

}  // namespace

TEST(ShippedLevels, SixteenLevelsOfThreeOrFiveStagesUnlockTheKindsInOrder) {
    const auto& levels = Shipped().levels;
    ASSERT_EQ(levels.size(), 16u);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const auto& stages = levels[k].stages;
        // This has to stop the test, because stages[0] is read next. Level 6 must then open with
        // raftLevel 7, and levels 7 to 15 with 8.
        ASSERT_TRUE(stages.size() == 3 || stages.size() == 5) << "level " << k;
        // Stage 0 unlocks kind k + 1 for the first seven levels; the weapon tutorials follow
        // levels 1, 4 and 7, whose unlocks are the three turret colours' places in the kind order.
        EXPECT_EQ(stages[0].raftLevel, k <= 6 ? static_cast<int>(k) + 1 : 8) << "level " << k;
        for (const auto& s : stages) {
            EXPECT_GE(s.raftLevel, RaftGenerator::kFirstLevel);
            EXPECT_LE(s.raftLevel, RaftGenerator::kLastLevel);
            EXPECT_GE(s.numberOfEnemies, 1);
            // Map numbers are indexes from 0, so with three maps 2 is the highest that passes.
            EXPECT_LT(s.mapNumber, static_cast<int>(Shipped().maps.size()));
        }
    }
}

TEST(ShippedLevels, EnemiesBossesAndBudgetsGrowLevelByLevel) {
    const auto& levels = Shipped().levels;
    // The size is asserted because front() and back() below need a level to refer to.
    ASSERT_EQ(levels.size(), 16u);
    using S = GameController::Stage;
    // Per stage on average, so that five-stage levels compare with three-stage ones.
    auto mean = [](const GameController::Level& l, int S::*f) {
        // Both sides become double before the division, or the fraction would be lost: 12 enemies
        // over five stages are 2.4, not 2.
        return static_cast<double>(Total(l, f)) / static_cast<double>(l.stages.size());
    };
    for (int S::*field :
         {&S::numberOfEnemies, &S::maxNumberOfUnits, &S::maxNumberOfBossUnits, &S::maxNumberOfBossRafts,
          &S::maxNumberOfUnitsToSpawn, &S::maxNumberOfRaftsToSpawn}) {
        // Growth may falter a little: a level's mean may lie up to 0.75 under the one before, so
        // 3.25 after 4 passes and 3 after 4 does not.
        for (std::size_t k = 1; k < levels.size(); ++k)
            EXPECT_GE(mean(levels[k], field) + 0.75, mean(levels[k - 1], field)) << "level " << k;
        // The slack alone would let a field shrink slowly through all sixteen levels, so the last
        // level must also be strictly above the first.
        EXPECT_GT(mean(levels.back(), field), mean(levels.front(), field));
    }
    // Within a level the boss outweighs the stage's ordinary enemies.
    for (const auto& level : levels)
        for (const auto& s : level.stages) EXPECT_GT(s.minNumberOfBossUnits, s.minNumberOfUnits);
}

TEST(ShippedMaps, EachMapIsOpenWaterWithFourPatrolAreasAndItsSpawnPoints) {
    const auto& maps = Shipped().maps;
    // Without this count an empty map list would skip the loop and pass.
    ASSERT_GE(maps.size(), 3u);
    for (const scenes::MapData& m : maps) {
        SCOPED_TRACE(m.name);
        // The tolerance counts both ways: 140 to 160 across in x, and 135 to 155 in the second
        // axis.
        EXPECT_NEAR(m.waterMax.x - m.waterMin.x, 150.0f, 10.0f);
        EXPECT_NEAR(m.waterMax.y - m.waterMin.y, 145.0f, 10.0f);
        EXPECT_GE(m.islands.size(), 3u);
        for (const auto& area : m.areas) EXPECT_GE(area.points.size(), 3u) << area.name;
        EXPECT_GE(m.boss.points.size(), 3u);
        // A wave needs at least as many positions as it has pieces, and the next line asks the
        // same for units.
        EXPECT_GE(m.raftPositions.size(), static_cast<std::size_t>(Shipped().tuning.pieces.perWave));
        EXPECT_GE(m.unitPositions.size(), static_cast<std::size_t>(Shipped().tuning.units.perWave));
        EXPECT_FALSE(m.spawnPoints.empty());
        EXPECT_FALSE(m.barrelPositions.empty());
        EXPECT_TRUE(m.IsOpenWater(m.playerStart, 2.0f));
    }
}

TEST(ShippedTuning, PoolsHoldWhatTheirCapsLetFloat) {
    const scenes::TuningData& t = Shipped().tuning;
    // Equality is enough: at the cap every pooled object may be afloat, but none is wanted beyond
    // that.
    EXPECT_GE(t.pieces.pool, t.pieces.maxActive);
    EXPECT_GE(t.units.pool, t.units.maxActive);
    EXPECT_GE(t.barrels.pool, t.barrels.maxActive);
    EXPECT_GE(t.enemy.pool, 5);
    // An exact count, so a change to the player's rows or columns that alters their cells must be
    // made here too.
    EXPECT_EQ(scenes::TuningData::GridCells(t.player.rows, t.player.columns), 380);
}

// Broken files: each case writes one file with one mistake and expects the loader to refuse it
// with a line naming the file, the line and the element.
namespace {

// Gives each test a scratch directory named after the test, so that tests running side by side do
// not overwrite each other's files.
class BrokenData : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("skiff-scene-data-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was stopped before TearDown may have left files behind, and they must not
        // reach this one.
        std::filesystem::remove_all(dir_);
        // Makes the scratch directory and its maps folder in one call. Write relies on both, since
        // opening a file creates no directories.
        std::filesystem::create_directories(dir_ / "maps");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writes or replaces a file under the scratch directory and returns its path in the form the
    // tests look for in messages. The stream is a temporary, so the file is flushed and closed
    // before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    std::filesystem::path dir_;
};

// Builds a stage element whose default values are all acceptable, so that a test's override is the
// one mistake in it. Overrides are separated by single spaces, and each must name an attribute of
// the default text. The value "-" removes the attribute, as in "raftLevel=-".
std::string Stage(const std::string& overrides = "") {
    std::string s =
        R"(minNumberOfRafts="1" maxNumberOfRafts="2" minNumberOfUnits="1" maxNumberOfUnits="2" numberOfEnemies="2" )"
        R"(minNumberOfBossRafts="3" maxNumberOfBossRafts="4" minNumberOfBossUnits="3" maxNumberOfBossUnits="4" )"
        R"(maxNumberOfUnitsToSpawn="5" maxNumberOfRaftsToSpawn="8" raftLevel="1" mapNumber="0")";
    // Each override "name=value" replaces the attribute of that name.
    std::size_t start = 0;
    while (start < overrides.size()) {
        std::size_t end = overrides.find(' ', start);
        // The last override has no space after it and runs to the end of the string.
        if (end == std::string::npos) end = overrides.size();
        const std::string item = overrides.substr(start, end - start);
        const std::string name = item.substr(0, item.find('='));
        const std::string value = item.substr(item.find('=') + 1);
        const std::size_t at = s.find(name + "=\"");
        // The search starts after the name, the equals sign and the opening quote, so it finds the
        // closing quote. For mapNumber="0" that skips 11 characters and finds the quote at offset
        // 12.
        const std::size_t close = s.find('"', at + name.size() + 2);
        // Removal takes one character more than the value's closing quote, the space before the
        // next attribute. Replacement stops at the quote and leaves that space.
        if (value == "-")
            s.erase(at, close - at + 2);
        else
            s.replace(at, close - at + 1, name + "=\"" + value + "\"");
        start = end + 1;
    }
    return "<stage " + s + "/>";
}

// Builds a level table with lastStage as the final stage of the final level and default stages
// elsewhere. Each tag goes on a line of its own, which is what lets the test work out line
// numbers.
std::string Levels(int levels, int stages, const std::string& lastStage) {
    std::string text = "<?xml version=\"1.0\"?>\n<levels>\n";
    for (int l = 0; l < levels; ++l) {
        text += "  <level>\n";
        for (int s = 0; s < stages; ++s)
            text += "    " + ((l == levels - 1 && s == stages - 1) ? lastStage : Stage()) + "\n";
        text += "  </level>\n";
    }
    return text + "</levels>\n";
}

}  // namespace

TEST_F(BrokenData, LevelTableMistakesAreNamedWithFileLineAndElement) {
    struct Case {
        const char* what;
        int levels;
        int stages;
        std::string lastStage;
        std::string expected;  // part of the message
        int line;              // 0: the line is not checked
    };
    // Line 1 the declaration, 2 <levels>; each level takes a line, its five stages and its end.
    const int last = 3 + 15 * 7 + 1 + 4;  // the last <stage> of sixteen five-stage levels
    const Case cases[] = {
        {"map out of range", 16, 5, Stage("mapNumber=3"),
         "<stage>: mapNumber is 3, but the maps are numbered 0 to 2", last},
        {"missing value", 16, 5, Stage("raftLevel=-"), "<stage>: needs the attribute raftLevel", last},
        {"not a number", 16, 5, Stage("numberOfEnemies=two"),
         "numberOfEnemies is \"two\", which is not a whole number", last},
        {"no enemies", 16, 5, Stage("numberOfEnemies=0"), "numberOfEnemies must be 1 or more", last},
        {"raft level", 16, 5, Stage("raftLevel=9"), "raftLevel is 9; the spawn tables run from 1 to 8", last},
        {"range upside down", 16, 5, Stage("maxNumberOfUnits=0"),
         "maxNumberOfUnits (0) is below minNumberOfUnits (1)", last},
        {"boss too big", 16, 5, Stage("maxNumberOfBossRafts=90"),
         "maxNumberOfBossRafts is 90, more than the 72", last},
        {"four stages", 16, 4, Stage(), "<level>: level 1 has 4 stages; the result panels show three or five",
         3},
        {"too few levels", 15, 3, Stage(), "<levels>: holds 15 levels", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("levels.xml", Levels(c.levels, c.stages, c.lastStage));
        // Fixed limits rather than the shipped ones keep the expected messages steady: with 3
        // maps, map 3 is the first out of range, and 90 boss rafts pass the cap of 72.
        scenes::LevelData::Limits limits{3, 42, 72};
        std::string error;
        EXPECT_FALSE(scenes::LevelData::Read(path, limits, error));
        EXPECT_NE(error.find(path + ":"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        if (c.line) {
            EXPECT_NE(error.find(path + ":" + std::to_string(c.line) + ":"), std::string::npos) << error;
        }
    }
}

TEST_F(BrokenData, MissingAndMalformedFilesAreNamed) {
    std::string error;
    const std::string missing = (dir_ / "levels.xml").string();
    EXPECT_FALSE(scenes::LevelData::Read(missing, {}, error));
    // The whole message is compared, and it carries no line number because there was no text to
    // point into.
    EXPECT_EQ(error, missing + ": cannot be opened; the scene data belongs in the data directory");

    // The player tag is never closed. The message is matched in two parts, which leaves the
    // position and the parser's own detail free.
    const std::string broken =
        Write("tuning.xml", "<?xml version=\"1.0\"?>\n<tuning>\n  <player health=\"5\"\n</tuning>\n");
    EXPECT_FALSE(scenes::TuningData::Read(broken, error));
    EXPECT_NE(error.find(broken + ":"), std::string::npos) << error;
    EXPECT_NE(error.find("not well-formed XML"), std::string::npos) << error;

    // Well-formed XML with the wrong root, so the refusal comes from the loader's own check and
    // not from the parser. Default limits will do, as there is no stage to hold against them.
    const std::string wrongRoot = Write("other.xml", "<?xml version=\"1.0\"?>\n<level/>\n");
    EXPECT_FALSE(scenes::LevelData::Read(wrongRoot, {}, error));
    EXPECT_EQ(error, wrongRoot + ": the document element must be <levels>");
}

TEST_F(BrokenData, MapMistakesAreNamed) {
    // The shipped first map, with one line changed per case.
    std::ifstream in(scenes::DataDirectory() + "/maps/open-sound.xml");
    // Reads the file with its whitespace kept, which the cases need because some of their search
    // texts span a line break and its indent. The extra parentheses stop the line from being
    // parsed as a function declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::string from, to;
        std::string expected;
    };
    // Each search text must occur in the shipped map exactly as written here, spacing included, so
    // an edit to that map may need one here. An empty expected message marks the case that must
    // still load.
    const Case cases[] = {
        {
            "unknown element",
            "<player x=\"-25\" z=\"-17.5\"/>",
            "<player x=\"-25\" z=\"-17.5\"/>\n  <extra/>",
            "",
        },
        {"unknown island shape", "shape=\"circle\"", "shape=\"triangle\"",
         "<island>: shape is \"triangle\"; an island is a \"circle\" or a \"box\""},
        {"start on land", "<player x=\"-25\" z=\"-17.5\"/>", "<player x=\"-70\" z=\"30\"/>",
         "<player>: the player's raft must start on open water"},
        {"a fifth area", "  <boss>",
         "  <patrol name=\"Patrol Area 5\" minX=\"-100\" minZ=\"-90\" maxX=\"50\" maxZ=\"55\"><point "
         "x=\"-20\" z=\"-20\"/></patrol>\n  <boss>",
         "<patrol>: a map has exactly four patrol areas"},
        {"two areas of a name", "name=\"Patrol Area 2\"", "name=\"Patrol Area 1\"",
         "the name \"Patrol Area 1\" is taken"},
        {"point outside", "<boss>\n    <point", "<boss>\n    <point x=\"200\" z=\"0\"/>\n    <point",
         "<point>: the point (200, 0) is not open water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        const std::size_t at = text.find(c.from);
        // Stops if the shipped map no longer holds the text; replace would throw on a position of
        // npos.
        ASSERT_NE(at, std::string::npos);
        // Only the first match changes. Renaming area 2 to "Patrol Area 1" therefore leaves two
        // areas of one name.
        text.replace(at, c.from.size(), c.to);
        const std::string path = Write("maps/broken.xml", text);
        std::string error;
        const bool read = scenes::MapData::Read(path, 2.0f, error).has_value();
        if (c.expected.empty()) {
            EXPECT_TRUE(read) << error;  // unknown elements are left alone
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(path + ":"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(BrokenData, TheTrainingsIslandsAreCheckedAsAMapsAre) {
    std::ifstream in(scenes::DataDirectory() + "/training.xml");
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(good.empty());
    std::string error;
    // The unchanged copy must load first, or the refusals below could come from something other
    // than the changed value.
    ASSERT_TRUE(scenes::TrainingData::Read(Write("training.xml", good), 2.0f, error).has_value()) << error;
    const std::pair<std::string, std::string> cases[] = {
        {"radius=\"5\"", "radius must be above 0"},
        {"halfX=\"4\"", "halfX and halfZ must be above 0"},
    };
    for (const auto& [from, expected] : cases) {
        SCOPED_TRACE(from);
        std::string text = good;
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        // Keeps the attribute's name and sets its value to 0, so radius="5" becomes radius="0".
        text.replace(at, from.size(), from.substr(0, from.find('=')) + "=\"0\"");
        // Cleared so that a message from the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(scenes::TrainingData::Read(Write("training.xml", text), 2.0f, error).has_value());
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST_F(BrokenData, TuningMistakesAreNamed) {
    std::ifstream in(scenes::DataDirectory() + "/tuning.xml");
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string from, to, expected;
    };
    // Each case breaks a rule between values or a lower bound: a pool of 12 under a cap of 20, for
    // example. Renumbering view 3 as 2 leaves 3 missing, but the loader reports it as level 2
    // given twice.
    const Case cases[] = {
        {"pool below its cap", "<units spawnDelay=\"4\" perWave=\"4\" maxActive=\"20\" pool=\"60\"/>",
         "<units spawnDelay=\"4\" perWave=\"4\" maxActive=\"20\" pool=\"12\"/>",
         "<units>: pool is 12, fewer than maxActive (20)"},
        {"no rate of fire", "rateOfFire=\"1\" capacity", "rateOfFire=\"0\" capacity",
         "<player>: rateOfFire must be 0.05 or more"},
        {"a view missing", "<view level=\"3\"", "<view level=\"2\"", "<view>: level 2 is given twice"},
        {"shot outside its clip", "shotAt=\"0.3\"", "shotAt=\"2\"",
         "<crew>: shotAt must lie within the firing clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        // This search also covers a tuning file that could not be read: its text would be empty
        // and the assertion below would stop the test.
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const std::string path = Write("tuning.xml", text);
        std::string error;
        EXPECT_FALSE(scenes::TuningData::Read(path, error));
        EXPECT_NE(error.find(path + ":"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}
