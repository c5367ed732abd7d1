/*
 * Checks the raft generator: which kind a roll gives at each level, when waves come, how budget,
 * cap, spawn points and pools limit them, and how single drops differ from waves. RaftWorld builds
 * parked pieces and an inactive generator; StartFirstStage hands over points, budget and level
 * before activating it, and NextWave runs one spawn delay. A spawned piece moves from its pool to
 * the water parent, and ReturnToPool sends it back, so tests read the water's children, the pools
 * and the roll counter. Collecting between waves keeps pools filled and the water below its cap.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "spawning/FloatingRaft.h"
#include "spawning/FloatingWorld.h"
#include "spawning/RaftGenerator.h"

namespace {

using Kind = RaftGenerator::Kind;
using spawning_test::kTypeNames;

// Equals the spawn delay the generator has unless a test changes it, so a span of this length
// brings exactly one wave.
constexpr int kFrameOfWave = 300;  // 5 s of waves at 60 frames a second

/// Stands in for a raft cell: a trigger on a kinematic body that takes every floating piece it
/// touches off the water, as a cell does when it grows.
class Collector final : public engine::Behaviour<Collector> {
public:
    // Returning the piece from inside the callback takes it off the water within the same physics
    // step. Colliders without a FloatingRaft are ignored and not counted.
    void OnTriggerEnter(engine::Collider& other) override {
        if (auto* piece = other.gameObject().GetComponent<FloatingRaft>()) {
            piece->ReturnToPool();
            ++collected;
        }
    }
    int collected = 0;
};

// piecesPerKind is indexed by Kind. With five rolls a wave, ten points serve two waves, while the
// second map's seven serve one and leave two, too few for another.
struct RaftWorldSetup {
    std::array<int, 8> piecesPerKind{3, 3, 3, 3, 3, 3, 3, 3};
    int points = 10;
    int secondMapPoints = 7;
    float height = 0.25f;
};

// Kept in a base of its own that is constructed before SceneFixture, because Build fills these
// members while the fixture is being constructed.
struct RaftWorldHandles {
    engine::GameObject* generatorObject = nullptr;
    RaftGenerator* generator = nullptr;
    engine::Transform* water = nullptr;
    engine::Transform* park = nullptr;
    std::vector<engine::GameObject*> points, secondPoints;
    std::array<std::vector<engine::GameObject*>, 8> pieces;
    engine::GameObject* cell = nullptr;
    Collector* collector = nullptr;
};

/// A level's water: the string registry, a parent for pieces afloat and one for parked pieces,
/// two maps of raft spawn points and a pool of inactive pieces per kind, and the generator on an
/// inactive object, as the stage flow finds it before the first stage.
struct RaftWorld : RaftWorldHandles, fixtures::SceneFixture {
    explicit RaftWorld(RaftWorldSetup setup = {})
        : fixtures::SceneFixture([this, setup](engine::Scene& s) { Build(s, setup); }) {}

    // The generator is made before the pieces, since each piece stores a pointer to it for its
    // return.
    void Build(engine::Scene& s, const RaftWorldSetup& setup) {
        spawning_test::AddStringManager(s);
        water = &s.CreateObject("Floating Rafts").transform();
        park = &s.CreateObject("Raft Pool").transform();
        points = spawning_test::AddPoints(s, "Raft Point", setup.points, setup.height);
        secondPoints =
            spawning_test::AddPoints(s, "Second Map Point", setup.secondMapPoints, 0.75f, 0.0f, 40.0f);
        generatorObject = &s.CreateObject("Raft Generator");
        // Switched off before the component is added, so that the generator does not start until
        // StartFirstStage has given it points, budget and level.
        generatorObject->SetActive(false);
        generator = &generatorObject->AddComponent<RaftGenerator>();
        generator->raftActiveParent = water;
        for (int k = 0; k < RaftGenerator::kKindCount; ++k) {
            for (int j = 0; j < setup.piecesPerKind[static_cast<std::size_t>(k)]; ++j) {
                engine::GameObject& piece = s.CreateObject(
                    std::string(kTypeNames[static_cast<std::size_t>(k)]) + " " + std::to_string(j),
                    &park->gameObject());
                piece.SetTag(spawning_test::kPieceTags[static_cast<std::size_t>(k)]);
                piece.AddComponent<engine::CapsuleCollider>(0.3f, 0.3f);
                auto& floating = piece.AddComponent<FloatingRaft>();
                floating.poolParent = park;
                floating.raftGenerator = generator;
                floating.type = kTypeNames[static_cast<std::size_t>(k)];
                piece.SetActive(false);
                pieces[static_cast<std::size_t>(k)].push_back(&piece);
                // Pool order equals the order in pieces, so pieces[k][0] is the first of its kind
                // to be spawned. Tests of pool order depend on this.
                generator->PoolOf(static_cast<Kind>(k)).push_back(&piece);
            }
        }
        cell = &s.CreateObject("Raft 1");
        cell->AddComponent<engine::Rigidbody>().SetKinematic(true);
        cell->AddComponent<engine::BoxCollider>(glm::vec3(0.692f)).SetTrigger(true);
        collector = &cell->AddComponent<Collector>();
        cell->transform().SetPosition(kAway);
    }
    // Far from both rows of spawn points, which lie at z = 0 and z = 40, so a waiting cell
    // collects nothing by accident.
    static constexpr glm::vec3 kAway{0.0f, 0.0f, -100.0f};

    /// Drives the cell onto a piece and away again once a physics step has seen them touch.
    void Touch(const engine::GameObject& piece) {
        cell->transform().SetPosition(piece.transform().position());
        Frames(2);
        // Leaving again keeps the cell from collecting a later piece that is spawned on the same
        // point.
        cell->transform().SetPosition(kAway);
    }

    /// The first stage as the stage flow starts it: spawn points, budget and level, then the
    /// generator's object is activated; its first wave comes with the next frame.
    void StartFirstStage(int budget, int level) {
        // Must come before activation: the list in force when the generator starts becomes the one
        // that later refills are copied from.
        generator->SetSpawnPoints(points);
        generator->SetupMaxNumberOfRafts(budget, level);
        generatorObject->SetActive(true);
        Frames(1);
    }
    // Counts from the previous wave. After StartFirstStage or another NextWave, the next wave
    // falls in the last of these frames; extra frames run in between would shift it.
    void NextWave() { Frames(kFrameOfWave); }

    // A snapshot in child order, which is the order of spawning. Being a copy, it stays valid
    // while a caller returns pieces and so changes the water's children.
    std::vector<engine::GameObject*> Afloat() const {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < water->childCount(); ++i) out.push_back(&water->GetChild(i).gameObject());
        return out;
    }
    static Kind KindOf(const engine::GameObject& piece) {
        const std::string& type = piece.GetComponent<FloatingRaft>()->type;
        for (int k = 0; k < RaftGenerator::kKindCount; ++k)
            if (type == kTypeNames[static_cast<std::size_t>(k)]) return static_cast<Kind>(k);
        // An unknown type string fails the test but still yields a kind, so the caller's counting
        // can go on with a valid index.
        ADD_FAILURE() << "no such type " << type;
        return Kind::Regular;
    }
    /// Every piece afloat goes back, as a raft cell sends it; returns how many of each kind.
    std::array<int, 8> CollectAll() {
        std::array<int, 8> kinds{};
        for (engine::GameObject* piece : Afloat()) {
            ++kinds[static_cast<std::size_t>(KindOf(*piece))];
            piece->GetComponent<FloatingRaft>()->ReturnToPool();
        }
        return kinds;
    }
};

// Adds up pieces per kind, and also the widths of a level's bands, which gives that level's roll
// range.
int Sum(const std::array<int, 8>& a) {
    int n = 0;
    for (int v : a) n += v;
    return n;
}

// The rolls sit mostly at the edges of each band, where an off-by-one would show. Level 3, for
// instance, splits its ten rolls into 0 to 4 regular, 5 and 6 fan, 7 to 9 green turret.
TEST(RaftSpawnTable, EachLevelsRollsGiveItsKinds) {
    struct Case {
        int level, r;
        Kind kind;
    } cases[] = {
        {1, 0, Kind::Regular},     {2, 0, Kind::Regular},     {2, 6, Kind::Regular},
        {2, 7, Kind::GreenTurret}, {2, 9, Kind::GreenTurret}, {3, 4, Kind::Regular},
        {3, 5, Kind::Fan},         {3, 6, Kind::Fan},         {3, 7, Kind::GreenTurret},
        {3, 9, Kind::GreenTurret}, {4, 2, Kind::Regular},     {4, 3, Kind::GreenTurret},
        {4, 4, Kind::GreenTurret}, {4, 5, Kind::Fan},         {4, 6, Kind::Fan},
        {4, 7, Kind::Magnet},      {4, 9, Kind::Magnet},      {5, 5, Kind::Regular},
        {5, 6, Kind::GreenTurret}, {5, 7, Kind::BlueTurret},  {5, 8, Kind::Fan},
        {5, 9, Kind::Magnet},      {6, 4, Kind::Regular},     {6, 5, Kind::GreenTurret},
        {6, 6, Kind::GreenTurret}, {6, 7, Kind::BlueTurret},  {6, 8, Kind::BlueTurret},
        {6, 9, Kind::Tower},       {6, 10, Kind::Tower},      {6, 11, Kind::Fan},
        {6, 12, Kind::Fan},        {6, 13, Kind::Magnet},     {6, 14, Kind::Magnet},
        {7, 0, Kind::Regular},     {7, 4, Kind::Regular},     {7, 5, Kind::GreenTurret},
        {7, 6, Kind::GreenTurret}, {7, 7, Kind::BlueTurret},  {7, 8, Kind::BlueTurret},
        {7, 9, Kind::Tent},        {7, 10, Kind::Tent},       {7, 11, Kind::Tower},
        {7, 12, Kind::Tower},      {7, 13, Kind::Fan},        {7, 14, Kind::Fan},
        {7, 15, Kind::Magnet},     {7, 16, Kind::Magnet},     {8, 4, Kind::Regular},
        {8, 5, Kind::RedTurret},   {8, 6, Kind::RedTurret},   {8, 7, Kind::BlueTurret},
        {8, 8, Kind::BlueTurret},  {8, 9, Kind::GreenTurret}, {8, 10, Kind::GreenTurret},
        {8, 11, Kind::Tent},       {8, 12, Kind::Tent},       {8, 13, Kind::Tower},
        {8, 14, Kind::Tower},      {8, 15, Kind::Fan},        {8, 16, Kind::Fan},
        {8, 17, Kind::Magnet},     {8, 18, Kind::Magnet},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaftGenerator::KindOfRoll(c.level, c.r), c.kind) << "level " << c.level << ", roll " << c.r;

    // The range is an exclusive upper bound: level 6 has 15, so its last roll is 14. Level 1 gives
    // 0 because it makes no draw, and levels 0 and 9 because they have no table.
    const int ranges[] = {0, 0, 10, 10, 10, 10, 15, 17, 19, 0};  // levels 0 to 9
    for (int level = 0; level <= 9; ++level)
        EXPECT_EQ(RaftGenerator::RollRange(level), ranges[level]) << level;
}

// Compares the kinds placed over many waves with the band widths of each level. Level 2, with
// widths 7 and 3, should place about 70 percent regular pieces and 30 percent green turrets.
TEST(RaftGeneratorWaves, EachLevelPlacesOnlyItsKindsInTheirShares) {
    // Shares of the roll range per kind, in the order of Kind: regular, magnet, fan, tower, tent,
    // green, red, blue.
    const std::array<int, 8> widths[] = {
        {1, 0, 0, 0, 0, 0, 0, 0},  // level 1: no draw
        {7, 0, 0, 0, 0, 3, 0, 0}, {5, 0, 2, 0, 0, 3, 0, 0}, {3, 3, 2, 0, 0, 2, 0, 0},
        {6, 1, 1, 0, 0, 1, 0, 1}, {5, 2, 2, 2, 0, 2, 0, 2}, {5, 2, 2, 2, 2, 2, 0, 2},
        {5, 2, 2, 2, 2, 2, 2, 2},
    };
    constexpr int kWaves = 150, kRolls = 10;
    for (int level = 1; level <= 8; ++level) {
        RaftWorldSetup setup;
        // Ten pieces of each kind let a wave succeed even if all ten rolls give the same kind, and
        // ten points give each roll a place. No roll is then lost, so the shares are those of the
        // draw.
        setup.piecesPerKind.fill(kRolls);
        setup.points = kRolls;
        RaftWorld w(setup);
        w.generator->numberOfRaftsToSpawn = kRolls;
        // Cap and budget are set far out of reach, leaving the draw as the only influence on the
        // result.
        w.generator->maxNumberOfActiveRafts = 1000;
        w.StartFirstStage(1'000'000, level);
        std::array<int, 8> seen = w.CollectAll();
        const std::string wave = "SpawnRaftsLevel" + std::to_string(level);
        // Starts at 1 because the wave from StartFirstStage is already in seen. The others are
        // called by operation name, such as SpawnRaftsLevel4, which spares 300 frames for each.
        for (int i = 1; i < kWaves; ++i) {
            ASSERT_TRUE(w.generator->CallOperation(wave));
            std::vector<engine::GameObject*> afloat = w.Afloat();
            for (std::size_t a = 0; a < afloat.size(); ++a)
                for (std::size_t b = a + 1; b < afloat.size(); ++b)
                    ASSERT_NE(afloat[a]->transform().position(), afloat[b]->transform().position())
                        << "two pieces of one wave on one point";
            // Emptying the water here refills the pools, so the next wave again finds ten pieces
            // of each kind.
            const std::array<int, 8> kinds = w.CollectAll();
            for (int k = 0; k < 8; ++k)
                seen[static_cast<std::size_t>(k)] += kinds[static_cast<std::size_t>(k)];
        }
        ASSERT_EQ(Sum(seen), kWaves * kRolls) << "level " << level << ": every roll places a piece";
        EXPECT_EQ(w.generator->numberOfRaftsSpawned(), kWaves * kRolls);
        const std::array<int, 8>& width = widths[level - 1];
        for (int k = 0; k < 8; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            // Out of 1500 rolls. A true share near one half scatters by a standard deviation of
            // about 0.013, hence the tolerance of 0.035 for kinds that can occur; kinds of width 0
            // must be absent altogether.
            const double share = static_cast<double>(seen[i]) / (kWaves * kRolls);
            const double expected = static_cast<double>(width[i]) / Sum(width);
            if (width[i] == 0)
                EXPECT_EQ(seen[i], 0) << "level " << level << " places no " << kTypeNames[i];
            else
                EXPECT_NEAR(share, expected, 0.035) << "level " << level << ", " << kTypeNames[i];
        }
    }
}

TEST(RaftGeneratorWaves, FirstWaveAtStartThenOneEverySpawnDelayOfScaledTime) {
    RaftWorldSetup setup;
    setup.piecesPerKind[0] = 20;
    RaftWorld w(setup);
    w.StartFirstStage(1000, 1);
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 5) << "the first wave comes at once";
    // If the running routine read this again, waves would come after 60 frames and the count would
    // rise within the 299 frames below.
    w.generator->spawnDelay = 1.0f;  // read once, at start
    w.CollectAll();
    // One frame short of the delay, counted from the first wave; the single frame after it
    // completes the 300.
    w.Frames(kFrameOfWave - 1);
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 5);
    w.Frames(1);
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 10);
    w.CollectAll();
    // The pause begins right after a wave, so no part of the delay has passed and a full 300
    // frames are needed once time runs again.
    w.runtime().SetTimeScale(0.0f);
    w.Frames(3 * kFrameOfWave);
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 10) << "a paused game gets no waves";
    w.runtime().SetTimeScale(1.0f);
    w.NextWave();
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 15);
}

TEST(RaftGeneratorBudget, EveryRollCountsAndOnlyANewStageOrAResetRenewsIt) {
    enum class Renewal { Reset, Setup };
    for (Renewal renewal : {Renewal::Reset, Renewal::Setup}) {
        RaftWorldSetup setup;
        setup.piecesPerKind[0] = 20;
        RaftWorld w(setup);
        // Ten rolls are two waves of five. The routine keeps running after they are spent, which
        // is why a renewed budget takes effect without activating the generator again.
        w.StartFirstStage(10, 1);
        EXPECT_EQ(w.Afloat().size(), 5u);
        w.CollectAll();
        w.NextWave();
        EXPECT_EQ(w.Afloat().size(), 5u);
        EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 10);
        w.CollectAll();
        for (int i = 0; i < 3; ++i) w.NextWave();
        EXPECT_TRUE(w.Afloat().empty()) << "the budget of ten rolls is spent";
        // A reset only clears the counter and keeps limit and level, whereas a setup sets both
        // anew and clears the counter too. With the same limit and level the two must look alike.
        if (renewal == Renewal::Reset)
            w.generator->ResetNumberOfSpawnedRafts();
        else
            w.generator->SetupMaxNumberOfRafts(10, 1);
        EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 0);
        w.NextWave();
        EXPECT_EQ(w.Afloat().size(), 5u);
    }
}

TEST(RaftGeneratorBudget, ABudgetOfZeroPlacesNothing) {
    RaftWorld w;
    // The generator does start, but with no rolls allowed its passes neither place nor count
    // anything.
    w.StartFirstStage(0, 1);
    for (int i = 0; i < 4; ++i) w.NextWave();
    EXPECT_TRUE(w.Afloat().empty());
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 0);
}

TEST(RaftGeneratorBudget, ARollOnAnEmptyPoolPlacesNothingAndStillCounts) {
    {
        RaftWorldSetup setup;
        setup.piecesPerKind.fill(0);
        RaftWorld w(setup);
        w.StartFirstStage(10, 8);
        // The second wave of five. With all pools empty, ten rolls still bring the counter to the
        // full budget.
        w.NextWave();
        EXPECT_TRUE(w.Afloat().empty());
        EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 10);
    }
    {
        // Level 3 rolls regular, fan and green turret pieces; the fan pool is empty.
        RaftWorldSetup setup;
        // Five of a kind cover a whole wave of equal rolls, so only the emptied fan pool can make
        // a roll fail.
        setup.piecesPerKind.fill(5);
        setup.piecesPerKind[static_cast<std::size_t>(Kind::Fan)] = 0;
        RaftWorld w(setup);
        w.StartFirstStage(100, 3);
        // Twenty waves of five make 100 rolls. Fans hold 2 of the 10 rolls at level 3, so about 80
        // pieces are expected, and the bounds of 60 and 100 leave wide room for chance.
        int placed = Sum(w.CollectAll());
        for (int i = 1; i < 20; ++i) {
            w.NextWave();
            const std::array<int, 8> kinds = w.CollectAll();
            EXPECT_EQ(kinds[static_cast<std::size_t>(Kind::Fan)], 0);
            placed += Sum(kinds);
        }
        EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 100);
        EXPECT_LT(placed, 100) << "rolls of a fan placed nothing";
        EXPECT_GT(placed, 60);
    }
}

TEST(RaftGeneratorCaps, FullWaterPlacesNothingButCountsAndDropsStillFloat) {
    RaftWorldSetup setup;
    setup.piecesPerKind[0] = 30;
    RaftWorld w(setup);
    w.generator->SetSpawnPoints(w.points);
    // A zero budget starts the routine without a wave, so the water can be filled to exactly 20 by
    // drops, which need no budget.
    w.generator->SetupMaxNumberOfRafts(0, 1);
    w.generatorObject->SetActive(true);
    w.Frames(1);
    for (int i = 0; i < 20; ++i) w.generator->SpawnRegularRaft(1.0f * static_cast<float>(i), 0.0f, 10.0f);
    ASSERT_EQ(w.Afloat().size(), 20u);
    w.generator->SetupMaxNumberOfRafts(10, 1);
    w.NextWave();
    EXPECT_EQ(w.Afloat().size(), 20u) << "the water is full";
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 5) << "rolls on full water still count";
    EXPECT_EQ(w.generator->spawnPoints.size(), 10u) << "and use up no spawn point";
    w.generator->SpawnRegularRaft(0.0f, 0.0f, 20.0f);
    EXPECT_EQ(w.Afloat().size(), 21u) << "a drop ignores the cap";
    // Each collected piece leaves the count at once and frees one place.
    std::vector<engine::GameObject*> afloat = w.Afloat();
    // Two returns bring 21 pieces down to 19, one below the cap of 20. The next wave therefore
    // places one piece, and its other four rolls only count, taking the counter from 5 to 10.
    afloat[0]->GetComponent<FloatingRaft>()->ReturnToPool();
    afloat[1]->GetComponent<FloatingRaft>()->ReturnToPool();
    EXPECT_EQ(w.Afloat().size(), 19u);
    w.NextWave();
    EXPECT_EQ(w.Afloat().size(), 20u);
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 10);
}

TEST(RaftGeneratorLevels, ALevelWithoutATablePlacesNothingAndTheRoutineGoesOn) {
    // One level below the tables, one above and one negative; none may stop the routine or touch
    // the counter.
    for (int level : {0, 9, -1}) {
        RaftWorldSetup setup;
        setup.piecesPerKind[0] = 10;
        RaftWorld w(setup);
        w.StartFirstStage(10, level);
        for (int i = 0; i < 3; ++i) w.NextWave();
        EXPECT_TRUE(w.Afloat().empty()) << level;
        EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 0) << level;
        // Four passes have run by now, the one at the start and three more, so a message on each
        // pass would give 4.
        int said = 0;
        for (const std::string& line : w.runtime().services().log().lines())
            said += line.find("has no spawn table") != std::string::npos;
        EXPECT_EQ(said, 1) << "one log line for level " << level << ", not one a wave";
        w.generator->SetLevel(1);
        w.NextWave();
        EXPECT_EQ(w.Afloat().size(), 5u) << "the routine took up level 1 after " << level;
    }
}

TEST(RaftGeneratorLevels, ANewStageTakesEffectAtTheNextPass) {
    RaftWorldSetup setup;
    setup.piecesPerKind.fill(5);
    RaftWorld w(setup);
    w.StartFirstStage(5, 1);
    w.CollectAll();
    w.NextWave();
    EXPECT_TRUE(w.Afloat().empty());
    // Clears the counter as well, so the 12 rolls are all available although the first stage used
    // up its 5.
    w.generator->SetupMaxNumberOfRafts(12, 3);
    EXPECT_EQ(w.generator->Level(), 3);
    EXPECT_EQ(w.generator->maxNumberOfRafts, 12);
    int placed = 0;
    // The first three waves spend the budget and the fourth finds none left, so a total of 12 also
    // shows that nothing runs over.
    for (int i = 0; i < 4; ++i) {
        w.NextWave();
        const std::array<int, 8> kinds = w.CollectAll();
        for (Kind k : {Kind::Magnet, Kind::Tower, Kind::Tent, Kind::RedTurret, Kind::BlueTurret})
            EXPECT_EQ(kinds[static_cast<std::size_t>(k)], 0)
                << "level 3 rolls no " << kTypeNames[static_cast<int>(k)];
        placed += Sum(kinds);
    }
    EXPECT_EQ(placed, 12) << "waves of 5, 5 and 2 rolls";
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 12);
}

TEST(RaftGeneratorSpawnPoints, PiecesTakeFreePointsAndRefillsComeFromTheFirstList) {
    RaftWorldSetup setup;
    setup.piecesPerKind[0] = 30;
    RaftWorld w(setup);
    w.StartFirstStage(100, 1);
    // Waves take points out of the working list only; the list kept for refills stays whole.
    ASSERT_EQ(w.generator->originalSpawnPoints(), w.points);
    EXPECT_EQ(w.generator->spawnPoints.size(), 5u) << "each piece took its point out of the list";
    for (engine::GameObject* piece : w.Afloat()) {
        const int point = spawning_test::PointAt(w.points, piece->transform().position());
        ASSERT_GE(point, 0);
        EXPECT_EQ(
            std::find(w.generator->spawnPoints.begin(), w.generator->spawnPoints.end(), w.points[point]),
            w.generator->spawnPoints.end());
    }
    w.CollectAll();

    // A later stage's map: its seven points serve one wave, and the next wave, finding two,
    // refills from the first stage's list.
    w.generator->SetSpawnPoints(w.secondPoints);
    // The second map's points differ from the first's in height and z, so PointAt tells without
    // doubt which list a piece came from.
    w.NextWave();
    ASSERT_EQ(w.Afloat().size(), 5u);
    for (engine::GameObject* piece : w.Afloat())
        EXPECT_GE(spawning_test::PointAt(w.secondPoints, piece->transform().position()), 0);
    w.CollectAll();
    EXPECT_EQ(w.generator->spawnPoints.size(), 2u);
    w.NextWave();
    ASSERT_EQ(w.Afloat().size(), 5u);
    for (engine::GameObject* piece : w.Afloat())
        EXPECT_GE(spawning_test::PointAt(w.points, piece->transform().position()), 0)
            << "the refill copies the list in force when the generator started";
    EXPECT_EQ(w.generator->spawnPoints.size(), 5u);
}

TEST(RaftGeneratorSpawnPoints, AShortListIsRefilledBeforeTheWavesFirstRoll) {
    RaftWorldSetup setup;
    setup.piecesPerKind[0] = 30;
    RaftWorld w(setup);
    w.StartFirstStage(100, 1);
    w.CollectAll();
    // One point fewer than the five rolls of a wave. If the refill waited until the list ran out,
    // four pieces would lie on the second map; instead all five lie on the first.
    std::vector<engine::GameObject*> four(w.secondPoints.begin(), w.secondPoints.begin() + 4);
    w.generator->SetSpawnPoints(four);
    EXPECT_EQ(four.size(), 4u) << "the caller's list is copied, not taken";
    w.NextWave();
    ASSERT_EQ(w.Afloat().size(), 5u);
    for (engine::GameObject* piece : w.Afloat())
        EXPECT_GE(spawning_test::PointAt(w.points, piece->transform().position()), 0);
}

TEST(RaftGeneratorSpawnPoints, TooFewPointsToRefillFromEndTheWaveUncounted) {
    RaftWorldSetup setup;
    setup.piecesPerKind[0] = 30;
    // Fewer points than rolls even after a refill. Each wave places three pieces and stops at its
    // fourth roll, so the counter goes 3, then 6, not 5 and 10.
    setup.points = 3;
    RaftWorld w(setup);
    w.StartFirstStage(100, 1);
    EXPECT_EQ(w.Afloat().size(), 3u);
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 3) << "the fourth roll found no point and is not counted";
    w.CollectAll();
    w.NextWave();
    EXPECT_EQ(w.Afloat().size(), 3u) << "the next wave refills the list";
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 6);
}

TEST(RaftGeneratorPools, FirstInFirstOutAfterAReturn) {
    RaftWorldSetup setup;
    setup.piecesPerKind[0] = 2;
    RaftWorld w(setup);
    engine::GameObject* a = w.pieces[0][0];
    engine::GameObject* b = w.pieces[0][1];
    // A budget of one roll puts just one piece on the water, which makes the order of the pool
    // visible.
    w.StartFirstStage(1, 1);
    ASSERT_EQ(w.Afloat(), std::vector<engine::GameObject*>{a});
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), w.water);
    EXPECT_EQ(w.generator->raftPool, std::vector<engine::GameObject*>{b});

    // Returning appends to the back of the pool, deactivates the piece and moves it to the origin
    // of the parking parent. The next spawn takes from the front, so b goes before a.
    a->GetComponent<FloatingRaft>()->ReturnToPool();
    EXPECT_EQ(w.generator->raftPool, (std::vector<engine::GameObject*>{b, a}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), w.park);
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(0.0f));

    w.generator->ResetNumberOfSpawnedRafts();
    w.NextWave();
    EXPECT_EQ(w.Afloat(), std::vector<engine::GameObject*>{b})
        << "the next spawn takes the piece that waited longest";
    EXPECT_EQ(w.generator->raftPool, std::vector<engine::GameObject*>{a});
}

TEST(RaftGeneratorPools, PiecesCollectedByACellCirculateInOrder) {
    RaftWorldSetup setup;
    setup.piecesPerKind[0] = 3;
    RaftWorld w(setup);
    const std::vector<engine::GameObject*> abc = w.pieces[0];
    w.StartFirstStage(2, 1);
    ASSERT_EQ(w.Afloat(), (std::vector<engine::GameObject*>{abc[0], abc[1]}));
    // Spawn points are 3 units apart and the cell's box measures 0.692, so the cell touches this
    // piece and not its neighbour.
    w.Touch(*abc[1]);
    EXPECT_EQ(w.collector->collected, 1);
    EXPECT_EQ(w.Afloat(), std::vector<engine::GameObject*>{abc[0]}) << "off the water at once";
    EXPECT_EQ(w.generator->raftPool, (std::vector<engine::GameObject*>{abc[2], abc[1]}));
    w.Touch(*abc[0]);
    EXPECT_EQ(w.generator->raftPool, (std::vector<engine::GameObject*>{abc[2], abc[1], abc[0]}));
    // Renews the budget of two, which takes c and b from the front and leaves a, the last one
    // returned, in the pool.
    w.generator->ResetNumberOfSpawnedRafts();
    w.NextWave();
    EXPECT_EQ(w.Afloat(), (std::vector<engine::GameObject*>{abc[2], abc[1]})) << "first in, first out";
    EXPECT_EQ(w.collector->collected, 2);
}

TEST(RaftGeneratorPools, EachTypeGoesBackToItsOwnPoolAndOnlyOnce) {
    RaftWorldSetup setup;
    setup.piecesPerKind.fill(1);
    RaftWorld w(setup);
    // With a zero budget the waves leave the pools alone, so each pool holds its one piece until
    // SpawnAt takes it.
    w.StartFirstStage(0, 1);
    for (int k = 0; k < RaftGenerator::kKindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        engine::GameObject* piece = w.pieces[static_cast<std::size_t>(k)][0];
        w.generator->SpawnAt(kind, {2.0f, 0.0f, 2.0f});
        ASSERT_TRUE(piece->activeSelf()) << kTypeNames[static_cast<std::size_t>(k)];
        ASSERT_TRUE(w.generator->PoolOf(kind).empty());
        piece->GetComponent<FloatingRaft>()->ReturnToPool();
        // The second call must change nothing; a piece entered twice in a pool could later be
        // handed out while still afloat.
        piece->GetComponent<FloatingRaft>()->ReturnToPool();  // a second cell in the same step
        EXPECT_EQ(w.generator->PoolOf(kind), std::vector<engine::GameObject*>{piece})
            << kTypeNames[static_cast<std::size_t>(k)];
        for (int other = 0; other < RaftGenerator::kKindCount; ++other)
            if (other != k) {
                EXPECT_EQ(w.generator->PoolOf(static_cast<Kind>(other)).size(), 1u);
            }
    }
}

TEST(RaftGeneratorPools, APieceOfNoKnownTypeIsParkedButJoinsNoPool) {
    RaftWorldSetup setup;
    setup.piecesPerKind.fill(1);
    RaftWorld w(setup);
    w.StartFirstStage(0, 1);
    engine::GameObject* piece = w.pieces[0][0];
    w.generator->SpawnRegularRaft(0.0f, 0.0f, 0.0f);
    // Differs from the registered name only in its first letter. The piece still leaves the water,
    // yet its own pool stays at 0 while the other seven keep their one piece.
    piece->GetComponent<FloatingRaft>()->type = "regular";  // type strings match exactly
    piece->GetComponent<FloatingRaft>()->ReturnToPool();
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_EQ(piece->transform().parent(), w.park);
    for (int k = 0; k < RaftGenerator::kKindCount; ++k)
        EXPECT_EQ(w.generator->PoolOf(static_cast<Kind>(k)).size(), k == 0 ? 0u : 1u);
}

TEST(RaftGeneratorDrops, EachKindFloatsAtTheHeightOfTheFirstPointWithoutCapOrBudget) {
    using Drop = void (RaftGenerator::*)(float, float, float);
    // Pairs each drop method with the kind it should take, so a method wired to the wrong pool
    // fails under that kind's name.
    struct Case {
        Drop drop;
        Kind kind;
    } cases[] = {
        {&RaftGenerator::SpawnRegularRaft, Kind::Regular},
        {&RaftGenerator::SpawnMagnetRaft, Kind::Magnet},
        {&RaftGenerator::SpawnFanRaft, Kind::Fan},
        {&RaftGenerator::SpawnTowerRaft, Kind::Tower},
        {&RaftGenerator::SpawnTentRaft, Kind::Tent},
        {&RaftGenerator::SpawnGreenTurretRaft, Kind::GreenTurret},
        {&RaftGenerator::SpawnRedTurretRaft, Kind::RedTurret},
        {&RaftGenerator::SpawnBlueTurretRaft, Kind::BlueTurret},
    };
    RaftWorldSetup setup;
    setup.piecesPerKind.fill(2);
    setup.height = 0.4f;
    RaftWorld w(setup);
    w.StartFirstStage(0, 1);
    // With no room under the cap and no budget, a wave could place nothing, so whatever appears
    // came from a drop.
    w.generator->maxNumberOfActiveRafts = 0;
    // The working list now starts with the first stage's third point; its height is the water's.
    w.generator->SetSpawnPoints({w.points[2], w.secondPoints[0]});
    // The height argument of 99 is ignored: pieces land at 0.4, the height of the first point in
    // the working list, and not at 0.75, that of the second.
    for (const Case& c : cases) {
        const std::size_t k = static_cast<std::size_t>(c.kind);
        (w.generator->*c.drop)(5.0f, 99.0f, -3.0f);
        engine::GameObject* piece = w.pieces[k][0];
        EXPECT_TRUE(piece->activeSelf()) << kTypeNames[k];
        EXPECT_EQ(piece->transform().parent(), w.water) << kTypeNames[k];
        EXPECT_EQ(piece->transform().position(), glm::vec3(5.0f, 0.4f, -3.0f)) << kTypeNames[k];
        EXPECT_EQ(w.generator->PoolOf(c.kind), std::vector<engine::GameObject*>{w.pieces[k][1]});
    }
    EXPECT_EQ(w.generator->spawnPoints.size(), 2u) << "drops use up no spawn point";
    EXPECT_EQ(w.generator->numberOfRaftsSpawned(), 0) << "nor any budget";

    // With an empty working list, or an empty pool, nothing is dropped.
    w.generator->SetSpawnPoints({});
    w.generator->SpawnRegularRaft(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(w.pieces[0][1]->activeSelf());
    w.generator->SetSpawnPoints(w.points);
    w.generator->SpawnRegularRaft(0.0f, 0.0f, 0.0f);
    // The call before took the second and last regular piece, so this one meets an empty pool and
    // adds nothing.
    w.generator->SpawnRegularRaft(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(w.Afloat().size(), 9u) << "eight drops and one more regular piece; the pool is then empty";
}

TEST(RaftGeneratorPools, NothingIsCreatedOrDestroyedWhileWavesRun) {
    RaftWorldSetup setup;
    setup.piecesPerKind.fill(4);
    RaftWorld w(setup);
    // Taken once the world is built, so any piece created or destroyed by the waves would change
    // the number.
    const std::size_t objects = w.scene().objectCount();
    w.StartFirstStage(1000, 8);
    for (int i = 0; i < 10; ++i) {
        w.NextWave();
        // Collecting after only some waves lets pieces pile up in between, up to 15 afloat, so
        // pools of four can run dry. Even then a spawn must not create a new piece.
        if (i % 3 == 0) w.CollectAll();
    }
    EXPECT_EQ(w.scene().objectCount(), objects);
    int total = static_cast<int>(w.Afloat().size());
    for (int k = 0; k < RaftGenerator::kKindCount; ++k)
        total += static_cast<int>(w.generator->PoolOf(static_cast<Kind>(k)).size());
    // Eight kinds of four pieces each. A lost piece would lower the sum, and one entered twice in
    // a pool would raise it.
    EXPECT_EQ(total, 32) << "every piece is either afloat or in its pool";
}

}  // namespace
