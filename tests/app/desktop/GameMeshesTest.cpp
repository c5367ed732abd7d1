// The game's meshes as the front end draws them and as the engine measures them: every mesh and
// pose inside (and filling) its box, every mesh a scene names known to both sides, poses for
// every state of the crew's animation, and the draw-time motions.
#include "app/desktop/GameMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/GlRenderer.h"
#include "app/desktop/MeshCatalog.h"
#include "app/desktop/MeshShapes.h"
#include "engine/AnimationSystem.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Mesh.h"
#include "engine/MeshLibrary.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "fixtures/SceneFixture.h"
#include "scenes/GameScenes.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneCatalog.h"

namespace {

using scenes::MeshNames;

// Checks the mesh catalog from several sides: against the boxes in MeshNames, against the meshes
// that loaded scenes name, and against the matrices and names GlRenderer works out when it draws.
// The tests of the game's own meshes read one shared catalog, built on the first call of this
// function and handed out as const, so no test can change what another sees. Tests that register
// meshes of their own build a local catalog instead. Names tie the parts together: a base mesh,
// then "@" and a state for a pose, then "#" and a number for its later frames. The last tests
// leave the catalog aside and check the shape builders triangle by triangle.
const app::MeshCatalog& Catalog() {
    static const app::MeshCatalog catalog = [] {
        app::MeshCatalog c;
        app::GameMeshes::Register(c);
        return c;
    }();
    return catalog;
}

// The mesh a catalog name draws for: "Crew@Walk#2" is a pose of "Crew".
std::string BaseOf(std::string_view name) {
    // With no '@' in the name, find gives npos and substr then returns the whole name, so a plain
    // mesh is its own base.
    return std::string(name.substr(0, name.find('@')));
}

// Works in two passes. The first checks each mesh against its box and gathers, per base name, the
// bounds of the mesh and its poses; the second compares those gathered bounds with the boxes. The
// first pass alone would accept a box that is too large, and the second alone would not say which
// pose or corner sticks out.
TEST(GameMeshes, EveryMeshAndPoseLiesInItsBoxAndTheyFillIt) {
    const app::MeshCatalog& catalog = Catalog();
    std::map<std::string, engine::Bounds> drawn;  // base name -> box round it and its poses
    for (std::string_view name : catalog.Names()) {
        const std::string base = BaseOf(name);
        // Primitives and the water are left out because this test holds only the game's own meshes
        // to a box in MeshNames.
        if (engine::Mesh::IsPrimitive(base) || base == app::MeshCatalog::kWater) continue;
        const engine::Bounds* box = MeshNames::Find(base);
        // An ASSERT and not an EXPECT, because the box is dereferenced below.
        ASSERT_NE(box, nullptr) << name << " is drawn but has no box the engine can measure";
        const app::MeshData& mesh = *catalog.Find(name);
        ASSERT_GT(mesh.triangleCount(), 0u) << name;
        // Vertices are not shared through an index: each run of three is one triangle, so a
        // remainder would mean a broken one.
        ASSERT_EQ(mesh.vertices.size() % 3, 0u) << name;
        // The box is widened by 1e-5 on every side so that rounding in a pose's coordinates does
        // not count as sticking out.
        const glm::vec3 lo = box->min() - glm::vec3(1e-5f), hi = box->max() + glm::vec3(1e-5f);
        for (const app::MeshVertex& v : mesh.vertices) {
            ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, lo)) &&
                        glm::all(glm::lessThanEqual(v.position, hi)))
                << name << " has a corner at (" << v.position.x << ", " << v.position.y << ", "
                << v.position.z << ") outside its box";
            // Normals must have unit length, within a thousandth.
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
            ASSERT_GE(v.slot, 0.0f) << name;
            ASSERT_LE(v.slot, app::MeshVertex::kSkin) << name;
            ASSERT_GT(v.shade, 0.0f) << name;
        }
        // emplace leaves an existing entry alone and reports it through fresh. The first mesh seen
        // for a base sets the box, and each later one only widens it: "Crew@Walk" and
        // "Crew@Walk#1" both end up under "Crew".
        auto [it, fresh] = drawn.emplace(base, mesh.bounds());
        if (!fresh) it->second.Encapsulate(mesh.bounds());
    }
    // Every box is drawn, and drawn out to its edges: what the engine measures is what is seen.
    for (const MeshNames::Entry& e : MeshNames::All()) {
        // Looked up by the entry's plain name, which matches because the first pass stored its
        // bounds under base names.
        auto it = drawn.find(std::string(e.name));
        ASSERT_NE(it, drawn.end()) << e.name << " has a box but nothing to draw";
        for (int axis = 0; axis < 3; ++axis) {
            // A single pose need not reach every side; it is the union of the mesh and its poses
            // that must, on both ends of each axis.
            EXPECT_NEAR(it->second.min()[axis], e.bounds.min()[axis], 1e-4f) << e.name << " axis " << axis;
            EXPECT_NEAR(it->second.max()[axis], e.bounds.max()[axis], 1e-4f) << e.name << " axis " << axis;
        }
    }
}

TEST(GameMeshes, TheDeckFillsTheCellsUnitCubeAsThePlainCubeDid) {
    // The raft's hull is measured on its decks: swapping the cube for boards changes nothing.
    const engine::Bounds deck = *MeshNames::Find(MeshNames::kRaftPlank);
    const engine::Bounds cube = engine::Mesh::Primitive("Cube")->bounds();
    // Compared exactly, with no tolerance: even a rounding difference would alter what is measured
    // on the decks.
    EXPECT_EQ(deck.center, cube.center);
    EXPECT_EQ(deck.extents, cube.extents);
}

// A pose name without a frame number, and the count MeshCatalog::Frames must give for it; 0 stands
// for a pose that is not registered.
struct PoseCase {
    const char* pose;
    int frames;
};

class GameMeshPoses : public testing::TestWithParam<PoseCase> {};

TEST_P(GameMeshPoses, HaveTheirFrames) {
    EXPECT_EQ(Catalog().Frames(GetParam().pose), GetParam().frames) << GetParam().pose;
}

// A new or dropped animation frame has to be matched here. Counts include the unnumbered first
// frame, so 4 for "Crew@Walk" means the plain name and #1 to #3.
INSTANTIATE_TEST_SUITE_P(CrewGunnersAndGuns, GameMeshPoses,
                         testing::Values(PoseCase{"Crew@Idle", 1}, PoseCase{"Crew@Walk", 4},
                                         PoseCase{"Crew@Firing", 4}, PoseCase{"Crew@Dead", 4},
                                         PoseCase{"Gunner@Firing", 2}, PoseCase{"GreenTurretGun@Firing", 8},
                                         PoseCase{"BlueTurretGun@Firing", 8},
                                         PoseCase{"RedTurretGun@Firing", 8},
                                         // The turret's head does not change when it fires.
                                         PoseCase{"GreenTurretHead@Firing", 0}));

TEST(GameMeshes, TheFallenCrewLiesLowAndTheWalkMovesTheLegs) {
    const app::MeshCatalog& catalog = Catalog();
    const engine::Bounds standing = catalog.Find("Crew@Idle")->bounds();
    // Frames count from 0 and the first has no number, so #3 is the last of the four "Crew@Dead"
    // frames, where the figure has come to rest.
    const engine::Bounds lying = catalog.Find("Crew@Dead#3")->bounds();
    EXPECT_LT(lying.size().y, standing.size().y * 0.5f);
    // Lying down is told by proportion: the length along z must be more than twice the height, so
    // a figure that merely shrank would not pass.
    EXPECT_GT(lying.size().z, lying.size().y * 2.0f);
    // Two frames of the walk differ; the frames of the idle stand do not exist.
    EXPECT_NE(catalog.Find("Crew@Walk")->bounds().min().z, catalog.Find("Crew@Walk#1")->bounds().min().z);
    EXPECT_EQ(catalog.Find("Crew@Idle#1"), nullptr);
}

TEST(GameMeshes, TheThreeTurretsDifferInShape) {
    const app::MeshCatalog& catalog = Catalog();
    const char* heads[] = {MeshNames::kGreenTurretHead, MeshNames::kBlueTurretHead,
                           MeshNames::kRedTurretHead};
    const char* guns[] = {MeshNames::kGreenTurretGun, MeshNames::kBlueTurretGun, MeshNames::kRedTurretGun};
    // Starting b at a + 1 visits each pair once: 0-1, 0-2 and 1-2.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            // The triangle count stands in for shape, so two models that differ only in colour or
            // in where their corners lie would still fail here.
            EXPECT_NE(catalog.Find(heads[a])->triangleCount(), catalog.Find(heads[b])->triangleCount())
                << heads[a] << " and " << heads[b];
            EXPECT_NE(catalog.Find(guns[a])->triangleCount(), catalog.Find(guns[b])->triangleCount())
                << guns[a] << " and " << guns[b];
        }
}

TEST(GameMeshes, EveryMarkedPieceKindHasItsOwnMark) {
    std::set<std::string> marks;
    // PieceMark returns null for a kind without a mark, and such kinds are passed over. The set
    // folds equal names together, so if two of the kinds 1 to 7 shared a mark it would hold 6
    // names and the size check below would fail.
    for (int kind = 0; kind < 8; ++kind)
        if (const char* mark = MeshNames::PieceMark(kind)) {
            EXPECT_NE(Catalog().Find(mark), nullptr) << mark;
            marks.insert(mark);
        }
    EXPECT_EQ(MeshNames::PieceMark(0), nullptr);  // a plain piece is only logs
    EXPECT_EQ(marks.size(), 7u);
}

// ---------------------------------------------------------------------------------------------
// The game's scenes, built without a window.

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    // The catalog gives its scene names as one comma-separated text, which is cut up here.
    std::stringstream list(scenes::SceneNames());
    for (std::string name; std::getline(list, name, ',');) {
        // Only leading spaces are trimmed, and an entry that is empty or all spaces is dropped:
        // "A, B,," gives "A" and "B".
        const auto first = name.find_first_not_of(' ');
        if (first != std::string::npos) names.push_back(name.substr(first));
    }
    return names;
}

TEST(GameMeshesInScenes, EveryMeshASceneNamesIsDrawnAndMeasuredAsDrawn) {
    const std::vector<std::string> names = SceneNames();
    ASSERT_FALSE(names.empty());
    int gameMeshes = 0;
    for (const std::string& sceneName : names) {
        // A fresh game for each scene, so nothing left over from one can supply a mesh or a box to
        // the next.
        scenes_test::GameScenes game;
        ASSERT_TRUE(game.Load(sceneName)) << sceneName;
        std::vector<engine::MeshRenderer*> renderers;
        game.scene().FindObjectsOfType(renderers, true);
        // Objects in the persistent scene are drawn too, so their renderers are asked for as well
        // as those of the loaded scene.
        game.runtime().persistentScene().FindObjectsOfType(renderers, true);
        for (const engine::MeshRenderer* r : renderers) {
            const std::string& mesh = r->mesh();
            EXPECT_NE(Catalog().Find(mesh), nullptr)
                << sceneName << ": \"" << r->gameObject().name() << "\" names \"" << mesh
                << "\", which the front end cannot draw";
            if (engine::Mesh::IsPrimitive(mesh) || mesh == app::MeshCatalog::kWater) continue;
            const engine::Bounds* box = MeshNames::Find(mesh);
            ASSERT_NE(box, nullptr) << sceneName << ": \"" << mesh << "\" has no box";
            // Registered by the scene's own build, with no front end in sight.
            EXPECT_EQ(r->localBounds().center, box->center) << sceneName << ": " << mesh;
            // Exact equality again: the renderer must report the very numbers in the MeshNames
            // table, not bounds worked out anew from the triangles.
            EXPECT_EQ(r->localBounds().extents, box->extents) << sceneName << ": " << mesh;
            ++gameMeshes;
        }
    }
    // Keeps the test from passing without having compared anything, as it would if no scene named
    // a mesh of the game's own.
    EXPECT_GT(gameMeshes, 0);
}

TEST(GameMeshesInScenes, EveryStateOfTheCrewsAnimationHasAPose) {
    scenes_test::GameScenes game;
    ASSERT_TRUE(game.Load("Level"));
    std::vector<engine::MeshRenderer*> renderers;
    game.scene().FindObjectsOfType(renderers, true);
    int figures = 0;
    for (const engine::MeshRenderer* r : renderers) {
        // Compares the renderer's base mesh name; poses are chosen at draw time and do not change
        // it.
        if (r->mesh() != MeshNames::kCrew) continue;
        // The animator is searched for upwards from the renderer's object, since the figure may
        // hang below the object that is animated.
        const auto* animator = r->gameObject().GetComponentInParent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << r->gameObject().name();
        ASSERT_NE(animator->controller(), nullptr);
        // A state and its pose are linked only by spelling. Renaming a state in the controller
        // without renaming the pose in the catalog shows up here as a count of 0.
        for (const auto& state : animator->controller()->states())
            EXPECT_GT(Catalog().Frames(std::string(MeshNames::kCrew) + "@" + state.name), 0)
                << "the crew's state \"" << state.name << "\" has no pose";
        ++figures;
    }
    EXPECT_GT(figures, 0);
}

// ---------------------------------------------------------------------------------------------
// Poses over a clip, and motions.

TEST(GameMeshFrames, RunThroughALoopAndHoldTheLastOfAClipPlayedOnce) {
    app::MeshCatalog catalog;
    // Every name gets the same cube, because only the name chosen is checked and not the geometry.
    auto cube = [] { return app::MeshData::Cube(); };
    for (const char* name :
         {"Body", "Body@Walk", "Body@Walk#1", "Body@Walk#2", "Body@Walk#3", "Body@Fall", "Body@Fall#1"})
        catalog.Register(name, cube);
    engine::AnimatorControllerDesc d;
    d.name = "Body";
    d.defaultState = "Walk";
    // Both clips last one second; Walk loops and Fall does not. Walk has four frames of a quarter
    // second each, Fall two of half a second.
    d.states = {{"Walk", 1.0, true, 1.0f, {}}, {"Fall", 1.0, false, 1.0f, {}}};
    engine::Animator* animator = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        engine::GameObject& o = s.CreateObject("Body");
        o.AddComponent<engine::MeshRenderer>("Body");
        // The description is moved into the controller, so this builder can run only once. The
        // pointer kept here is what the test later uses to switch states.
        animator = &o.AddComponent<engine::Animator>(
            engine::AnimatorController::Create(std::move(d), s.runtime().services().log()));
    });
    const auto& renderer = *f.scene().Find("Body")->GetComponent<engine::MeshRenderer>();
    std::string scratch;
    // The result is copied into a string of its own, so it does not depend on scratch, which the
    // next call reuses.
    auto drawn = [&] { return std::string(app::GlRenderer::DrawnMesh(renderer, catalog, scratch)); };
    // A quarter of the loop per frame: 0.25 s at 60 frames a second is 15 frames.
    f.Frames(1);
    EXPECT_EQ(drawn(), "Body@Walk");
    // The single frame run first keeps the samples just past a quarter's edge and not on it.
    // Counted in sixtieths of a second, 16, 46 and 61 frames are about 0.27, 0.77 and 1.02 s,
    // which fall in frames 1, 3 and, after wrapping, 0.
    f.Frames(15);
    EXPECT_EQ(drawn(), "Body@Walk#1");
    f.Frames(30);
    EXPECT_EQ(drawn(), "Body@Walk#3");
    f.Frames(15);
    EXPECT_EQ(drawn(), "Body@Walk");  // the next loop
    animator->Play("Fall");
    // 45 frames are 0.75 s, inside the second half of the clip and so in the second of its two
    // poses.
    f.Frames(45);
    EXPECT_EQ(drawn(), "Body@Fall#1");
    f.Frames(120);
    EXPECT_EQ(drawn(), "Body@Fall#1");  // held on its last frame
}

TEST(GameMeshFrames, CountFromTheHighestFrameRegistered) {
    app::MeshCatalog catalog;
    auto cube = [] { return app::MeshData::Cube(); };
    catalog.Register("A@S", cube);
    // #1 is left out on purpose: the count is the highest number plus one, 2 + 1 = 3, whether or
    // not the frames between are there.
    catalog.Register("A@S#2", cube);
    catalog.Register("B@S#1", cube);  // a frame without its pose
    catalog.Register("C@S#x", cube);  // not a frame number
    EXPECT_EQ(catalog.Frames("A@S"), 3);
    EXPECT_EQ(catalog.Frames("B@S"), 0);
    EXPECT_EQ(catalog.Frames("C@S"), 0);
    EXPECT_EQ(catalog.Frames("A@Other"), 0);
}

glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) {
    // With w at 1 the matrix's translation takes effect. Dropping the resulting w is right because
    // the matrices used here only move, turn and scale.
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// Logs and model are separate meshes drawn with separate matrices, so they stay together only if
// the sea moves both in exactly the same way.
TEST(GameMeshMotion, APartAfloatMovesWithTheRestOfItsThing) {
    const app::MeshMotion afloat{1.0f, 7.0f, 0.0f, 0.0f};
    // A piece's logs and the model on them: one point of the sea, two heights.
    const glm::mat4 logs = glm::translate(glm::mat4(1.0f), {12.0f, 0.0f, -3.0f});
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), {12.0f, 0.12f, -3.0f});
    for (float t : {0.0f, 0.7f, 3.1f, 11.0f}) {
        // Multiplying by the inverse of the resting matrix leaves just the motion added in world
        // space. Comparing the moved matrices themselves would always show the 0.12 difference in
        // height.
        const glm::mat4 a = app::GlRenderer::Moved(logs, afloat, t) * glm::inverse(logs);
        const glm::mat4 b = app::GlRenderer::Moved(model, afloat, t) * glm::inverse(model);
        // If all sixteen entries agree, the two motions shift and tilt alike, so no point of the
        // model can slide against the logs.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << "t " << t;
        // It stays on the water where it floats: lifted a little, never carried away.
        const glm::vec3 at = Apply(app::GlRenderer::Moved(logs, afloat, t), glm::vec3(0.0f));
        EXPECT_NEAR(at.x, 12.0f, 1e-4f);
        EXPECT_NEAR(at.z, -3.0f, 1e-4f);
        EXPECT_LT(std::abs(at.y), 0.1f);
    }
}

TEST(GameMeshMotion, ASpinTurnsAboutTheMeshsOwnAxisAndStillIsStill) {
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), {1.0f, 2.0f, 3.0f});
    // A quarter turn after a quarter of a second at one turn a second.
    const glm::vec3 p =
        Apply(app::GlRenderer::Moved(model, {0.0f, 0.0f, 1.0f, 0.0f}, 0.25f), {1.0f, 0.0f, 0.0f});
    // The turn takes (1, 0, 0) to (0, 1, 0) about the mesh's z axis, and the model matrix then
    // adds (1, 2, 3), giving (1, 3, 3). Were the spin applied after the model matrix, the mesh
    // would swing round the world's origin instead.
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    // A motion with default values must hand the matrix back untouched at any time, hence the
    // exact comparison.
    const glm::mat4 still = app::GlRenderer::Moved(model, {}, 5.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(still[c][r], model[c][r]);
}

TEST(GameMeshMotion, PeopleGrowWithTheDistanceAboutTheirFeetAndOnlyPeople) {
    const app::MeshCatalog& catalog = Catalog();
    const engine::Bounds& box = *MeshNames::Find(MeshNames::kCrew);
    const app::MeshMotion* crew = catalog.MotionOf(MeshNames::kCrew);
    ASSERT_NE(crew, nullptr);
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), {4.0f, 0.5f, -2.0f});
    // Both points lie on the mesh's upright axis, so growing shows only as a change in height
    // between them.
    const glm::vec3 feet{0.0f, box.min().y, 0.0f}, head{0.0f, box.max().y, 0.0f};
    const float height = box.max().y - box.min().y;
    struct Case {
        float distance, grown;  // how much taller than drawn close by
    };
    // The cases at 5 and 200 expect the same growth as kNear and kFar themselves: the scale is
    // held at its end values and not carried on beyond them.
    for (const Case c : {Case{5.0f, 1.0f}, Case{app::MeshMotion::kNear, 1.0f},
                         Case{app::MeshMotion::kFar, crew->farScale}, Case{200.0f, crew->farScale}}) {
        // Time is 0, so distance is the one thing that varies between the cases.
        const glm::mat4 m = app::GlRenderer::Moved(model, *crew, 0.0f, c.distance);
        const glm::vec3 f = Apply(m, feet), h = Apply(m, head);
        EXPECT_NEAR(glm::distance(f, Apply(model, feet)), 0.0f, 1e-5f)
            << c.distance;  // the feet stay on the deck
        // Measured from the moved feet to the moved head, so the model's own height of 0.5 above
        // the origin drops out.
        EXPECT_NEAR(h.y - f.y, height * c.grown, 1e-4f) << c.distance;
    }
    EXPECT_GT(crew->farScale, 1.5f);
    // Halfway out, halfway grown.
    EXPECT_NEAR(crew->ScaleAt(0.5f * (app::MeshMotion::kNear + app::MeshMotion::kFar)),
                0.5f * (1.0f + crew->farScale), 1e-5f);
    // The swimmer grows and still floats; the raft's own pieces keep their size.
    ASSERT_NE(catalog.MotionOf(MeshNames::kSwimmer), nullptr);
    EXPECT_GT(catalog.MotionOf(MeshNames::kSwimmer)->farScale, 1.0f);
    EXPECT_GT(catalog.MotionOf(MeshNames::kSwimmer)->bob, 0.0f);
    for (const char* fixed : {MeshNames::kRaftPlank, MeshNames::kBarrel, MeshNames::kFanPropeller}) {
        // A mesh with no motion at all passes as well, since without one nothing makes it grow; if
        // it has one, its scale must be exactly 1.
        if (const app::MeshMotion* m = catalog.MotionOf(fixed)) {
            EXPECT_EQ(m->farScale, 1.0f) << fixed;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The pieces meshes are made of.

struct PieceCase {
    const char* name;
    // A plain function pointer, so the lambdas that fill it must not capture anything.
    void (*build)(app::MeshData&);
    glm::vec3 centre;  // every face looks away from it
};

class MeshPieces : public testing::TestWithParam<PieceCase> {};

// A triangle faces outward if its normal points the same way as the line from the centre to the
// triangle's centroid. For this to hold, the centre must lie strictly behind the plane of every
// face, which is why each case names its own.
TEST_P(MeshPieces, AreClosedShellsFacingOutward) {
    app::MeshData m;
    GetParam().build(m);
    ASSERT_GT(m.triangleCount(), 0u);
    for (std::size_t t = 0; t < m.vertices.size(); t += 3) {
        const glm::vec3 centroid =
            (m.vertices[t].position + m.vertices[t + 1].position + m.vertices[t + 2].position) / 3.0f;
        // For the box, a triangle on the side x = 1 lies 0.5 beyond the centre in x, so its normal
        // (1, 0, 0) gives 0.5; turned inside out it would give -0.5. Only the first corner's
        // normal is read for each triangle.
        EXPECT_GT(glm::dot(m.vertices[t].normal, centroid - GetParam().centre), 0.0f)
            << GetParam().name << " triangle " << t / 3;
    }
}

using S = app::MeshShapes;
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshPieces,
    testing::Values(PieceCase{"box",
                              [](app::MeshData& m) {
                                  S::Box(m, {0, 0, 0}, {1, 2, 3});
                              },
                              {0.5f, 1.0f, 1.5f}},
                    PieceCase{"bar",
                              [](app::MeshData& m) {
                                  S::Bar(m, {0, 0, 0}, {1, 1, 0}, 0.2f, 6);
                              },
                              {0.5f, 0.5f, 0.0f}},
                    PieceCase{"cone",
                              [](app::MeshData& m) {
                                  // The end radius of 0 closes the shape to a point. The centre
                                  // sits at a quarter of the height of 2, nearer the wide end.
                                  S::Taper(m, {0, 0, 0}, {0, 0, 2}, 0.5f, 0.0f, 5);
                              },
                              {0.0f, 0.0f, 0.5f}},
                    PieceCase{"ball",
                              [](app::MeshData& m) {
                                  S::Ball(m, {1, 1, 1}, {0.5f, 0.3f, 0.4f}, 8, 5);
                              },
                              {1.0f, 1.0f, 1.0f}},
                    PieceCase{"dome",
                              [](app::MeshData& m) {
                                  // The centre is raised above y = 0 because a face lying in that
                                  // plane would give a product of exactly 0 from a centre within
                                  // it, and so fail.
                                  S::Dome(m, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 8, 3);
                              },
                              {0.0f, 0.2f, 0.0f}},
                    PieceCase{"prism",
                              [](app::MeshData& m) {
                                  // The centre shows how the outline is laid out: its first
                                  // coordinate runs along z and its second along y, while the
                                  // extrusion goes along x from -0.5 to 0.5, with 0 midway.
                                  const glm::vec2 outline[] = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1.5f}, {0, 1}};
                                  S::Extrude(m, outline, -0.5f, 0.5f);
                              },
                              {0.0f, 0.7f, 0.5f}},
                    PieceCase{"arc",
                              [](app::MeshData& m) { S::Arc(m, 0.0f, 0.9f, 1.0f, 0.0f, 0.3f, 1, 0.1f); },
                              {0.95f * std::cos(0.15f), -0.05f, 0.95f * std::sin(0.15f)}}));

// A ring needs a test of its own because no single centre suits it: the faces round the hole look
// towards the middle and the outer ones away from it.
TEST(MeshPieces, ARingsTubeFacesAwayFromItsMiddle) {
    app::MeshData m;
    S::Ring(m, 0.0f, 1.0f, 0.1f, 12, 6);
    for (std::size_t t = 0; t < m.vertices.size(); t += 3) {
        const glm::vec3 c =
            (m.vertices[t].position + m.vertices[t + 1].position + m.vertices[t + 2].position) / 3.0f;
        // The nearest point on the circle that runs through the middle of the tube, found by
        // flattening the centroid to y = 0 and scaling it to length 1. That works only because the
        // ring's radius is 1. A centroid at x = 0.92 gives an offset of -0.08, so its face must
        // look into the hole; one at 1.08 must look outward.
        const glm::vec3 tube = glm::normalize(glm::vec3(c.x, 0.0f, c.z));
        EXPECT_GT(glm::dot(m.vertices[t].normal, c - tube), 0.0f) << "triangle " << t / 3;
    }
}

}  // namespace
