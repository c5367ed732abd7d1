/*
 * Checks the state that drawing and sound are made from: mesh bounds and materials, audio playback
 * and one-shots, particle timing, and trail points. Each test builds a small scene in the
 * fixture's callback and keeps raw pointers to the components made there, which are good only as
 * long as the fixture lives. It then steps frames or seconds and reads the state back. Components
 * are set up inside the callback, before the scene wakes, so that settings such as play on awake
 * already count when they are enabled.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationSystem.h"
#include "engine/AudioSource.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"
#include "fixtures/SceneFixture.h"

namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b) {
    // Compares each axis with a tolerance of 1e-4, since rotated results are not exact and
    // expected values such as 0.70711 are rounded.
    if (glm::all(glm::epsilonEqual(a, b, 1e-4f))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// The defaults are the identity, so {} in a case means no move, no turn and scale 1, and {{1, 0,
// 0}} only moves.
struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

// Sets local values only. What the parent's pose does to the child comes from the transform chain,
// which is the thing under test.
void Apply(engine::GameObject& o, const Pose& p) {
    o.transform().SetLocalPosition(p.position);
    o.transform().SetLocalEulerAngles(p.euler);
    o.transform().SetLocalScale(p.scale);
}

// The world box is axis-aligned and encloses the turned mesh box. Moved and scaled: the centre is
// 10 + 2 * 1 = 12 and the half extent 2 * 0.5 = 1. Cube at 45 degrees: each horizontal half extent
// is 0.5 * cos 45 + 0.5 * sin 45 = 0.70711, and the height stays 0.5.
TEST(MeshRenderer, WorldBoundsFollowTheParentChain) {
    // The renderer sits on a child of a parent; expected world centre and half extents.
    struct Case {
        const char* what;
        const char* mesh;
        Pose parent, child;
        // In world space. A yaw of 90 degrees takes +z to +x, so a child at z = 1 under a parent
        // scaled by 3 ends at x = 3, and a child stretched along x comes out stretched along z.
        // The tile's centre at height 0.1 doubles to 0.2.
        glm::vec3 center, extents;
    } cases[] = {
        {"cube at rest", "Cube", {}, {}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"moved and scaled by the parent",
         "Cube",
         {{10, 0, 0}, {}, {2, 2, 2}},
         {{1, 0, 0}},
         {12, 0, 0},
         {1, 1, 1}},
        {"cylinder laid down by the parent",
         "Cylinder",
         {{}, {0, 0, 90}, {1, 1, 1}},
         {},
         {0, 0, 0},
         {1, 0.5f, 0.5f}},
        {"cube turned 45 degrees",
         "Cube",
         {},
         {{}, {0, 45, 0}, {1, 1, 1}},
         {0, 0, 0},
         {0.70711f, 0.5f, 0.70711f}},
        {"stretched child under a turned parent",
         "Cube",
         {{}, {0, 90, 0}, {1, 1, 1}},
         {{}, {}, {2, 1, 1}},
         {0, 0, 0},
         {0.5f, 0.5f, 1}},
        {"turned parent moves the child's offset",
         "Sphere",
         {{0, 0, 0}, {0, 90, 0}, {3, 3, 3}},
         {{0, 0, 1}},
         {3, 0, 0},
         {1.5f, 1.5f, 1.5f}},
        {"small plane", "Plane", {}, {{0, 1, 0}, {}, {0.1f, 0.1f, 0.1f}}, {0, 1, 0}, {0.5f, 0, 0.5f}},
        {"quad stood on its side", "Quad", {}, {{}, {0, 90, 0}, {1, 1, 1}}, {0, 0, 0}, {0, 0.5f, 0.5f}},
        {"capsule", "Capsule", {}, {}, {0, 0, 0}, {0.5f, 1, 0.5f}},
        {"registered tile, offset centre",
         "RaftTile",
         {{5, 0, 0}, {0, 90, 0}, {2, 2, 2}},
         {},
         {5, 0.2f, 0},
         {0.692f, 0.2f, 0.692f}},
    };
    for (const Case& c : cases) {
        engine::MeshRenderer* r = nullptr;
        fixtures::SceneFixture f([&](engine::Scene& s) {
            // The library belongs to this fixture's runtime, so the tile is registered anew for
            // each case, and before the renderer that names it is added.
            s.runtime().animation().meshes().Register("RaftTile", {{0, 0.1f, 0}, {0.346f, 0.1f, 0.346f}});
            auto& parent = s.CreateObject("parent");
            auto& child = s.CreateObject("child", &parent);
            Apply(parent, c.parent);
            Apply(child, c.child);
            r = &child.AddComponent<engine::MeshRenderer>(c.mesh);
        });
        // Read without stepping a frame: the bounds already reflect the poses given while
        // building.
        const engine::Bounds b = r->bounds();
        EXPECT_TRUE(Near(b.center, c.center)) << c.what;
        EXPECT_TRUE(Near(b.extents, c.extents)) << c.what;
    }
}

TEST(MeshRenderer, UnknownMeshIsLoggedAndPickedUpOnceRegistered) {
    engine::MeshRenderer* r = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        auto& o = s.CreateObject("fence");
        o.transform().SetLocalPosition({1, 2, 3});
        r = &o.AddComponent<engine::MeshRenderer>();
    });
    // An unknown name is accepted and logged. Until it is registered, the bounds are a box of zero
    // size at the object's position, not at the world origin.
    r->SetMesh("Fence");
    EXPECT_TRUE(f.runtime().services().log().Contains("names the mesh \"Fence\""));
    EXPECT_TRUE(Near(r->bounds().center, {1, 2, 3}));
    EXPECT_TRUE(Near(r->bounds().extents, {0, 0, 0}));

    engine::MeshLibrary& meshes = f.runtime().animation().meshes();
    EXPECT_TRUE(meshes.Register("Fence", {{0, 0, 0}, {0.5f, 0.25f, 0.05f}}));
    // Nothing was set on the renderer in between; registering the name is enough to give it a
    // size. The same holds for the update that follows.
    EXPECT_TRUE(Near(r->bounds().extents, {0.5f, 0.25f, 0.05f}));
    EXPECT_TRUE(meshes.Register("Fence", {{0, 0, 0}, {1, 1, 1}})) << "a custom mesh can be updated";
    EXPECT_TRUE(Near(r->bounds().extents, {1, 1, 1}));
    EXPECT_FALSE(meshes.Register("Cube", {{0, 0, 0}, {9, 9, 9}})) << "procedural shapes stay as they are";
    // An empty name is refused as well.
    EXPECT_FALSE(meshes.Register("", {}));
    EXPECT_TRUE(Near(meshes.Find("Cube")->bounds().extents, {0.5f, 0.5f, 0.5f}));
}

TEST(MeshRenderer, MaterialsAreSharedAlsoByCopies) {
    auto wood = std::make_shared<engine::Material>("Wood", engine::Color(0.5f, 0.3f, 0.1f));
    auto rope = std::make_shared<engine::Material>("Rope");
    engine::MeshRenderer *a = nullptr, *b = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        auto& o = s.CreateObject("fence");
        a = &o.AddComponent<engine::MeshRenderer>("Cube",
                                                  std::vector<std::shared_ptr<engine::Material>>{wood, rope});
        // The copy is made while the scene is still being built, after the material list was given
        // to the source.
        b = s.Instantiate(o).GetComponent<engine::MeshRenderer>();
    });
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->sharedMaterials().size(), 2u);
    EXPECT_EQ(b->sharedMaterials()[0], wood) << "a copy lists the same materials, not copies of them";
    // The change is made on the one shared material, so it shows through the copy's renderer too.
    // sharedMaterial() reads the first entry, which is the wood.
    wood->SetColor(engine::Color::red());
    EXPECT_EQ(b->sharedMaterial()->color(), engine::Color::red());

    auto paint = std::make_shared<engine::Material>("Paint", engine::Color::blue());
    a->SetSharedMaterials({paint});
    EXPECT_EQ(a->sharedMaterials().size(), 1u) << "the list is replaced whole";
    EXPECT_EQ(b->sharedMaterials().size(), 2u) << "the copy keeps its own list";
    EXPECT_EQ(a->sharedMaterial()->name(), "Paint");
}

// These have to sit in a base. As members of AudioScene they would be initialised after the
// fixture base, and their null defaults would overwrite the pointers that the scene builder had
// just stored.
struct AudioHandles {
    engine::GameObject* obj = nullptr;
    engine::AudioSource* audio = nullptr;
};

// The handles base is initialised before the fixture builds the scene into it.
struct AudioScene : AudioHandles, fixtures::SceneFixture {
    // The arguments are captured by value, so the builder does not depend on the constructor's
    // parameters staying alive.
    explicit AudioScene(std::string clip = "", float length = 0.0f, bool playOnAwake = false,
                        bool loop = false)
        : fixtures::SceneFixture([this, clip, length, playOnAwake, loop](engine::Scene& s) {
              obj = &s.CreateObject("speaker");
              auto& a = obj->AddComponent<engine::AudioSource>(clip, length);
              a.SetPlayOnAwake(playOnAwake);
              a.SetLoop(loop);
              audio = &a;
          }) {}
};

TEST(AudioSource, OneShotsAreRecordedInABoundedQueue) {
    AudioScene f;
    f.audio->PlayOneShot("Shot", 0.5f);
    // One frame between the two shots, so their frame stamps must differ by exactly 1.
    f.Frames(1);
    f.audio->PlayOneShot("Hit");
    EXPECT_FALSE(f.audio->isPlaying()) << "one-shots leave the source's own clip alone";
    ASSERT_EQ(f.audio->pendingOneShots(), 2u);
    EXPECT_EQ(f.audio->pendingOneShot(0).clip, "Shot");
    EXPECT_FLOAT_EQ(f.audio->pendingOneShot(0).volumeScale, 0.5f);
    EXPECT_EQ(f.audio->pendingOneShot(1).clip, "Hit");
    EXPECT_EQ(f.audio->pendingOneShot(1).frame, f.audio->pendingOneShot(0).frame + 1);

    // Empties the queue but not the running count, which is why the total below is n + 2 and not
    // n.
    f.audio->ClearPendingOneShots();
    // Four more than the queue holds. Shot0 to Shot3 are pushed out, so index 0 is then Shot4,
    // while the count still includes the shots that were dropped.
    const std::size_t n = engine::AudioSource::kOneShotQueue + 4;
    for (std::size_t i = 0; i < n; ++i) f.audio->PlayOneShot("Shot" + std::to_string(i));
    EXPECT_EQ(f.audio->oneShotCount(), n + 2);
    ASSERT_EQ(f.audio->pendingOneShots(), engine::AudioSource::kOneShotQueue);
    EXPECT_EQ(f.audio->pendingOneShot(0).clip, "Shot4") << "the oldest gave way";
    EXPECT_EQ(f.audio->lastOneShot(), "Shot" + std::to_string(n - 1));

    // A shot refused because the object is inactive leaves the count as it was and is reported in
    // the log.
    f.obj->SetActive(false);
    f.audio->PlayOneShot("Ghost");
    EXPECT_EQ(f.audio->oneShotCount(), n + 2) << "an inactive source plays nothing";
    EXPECT_TRUE(f.runtime().services().log().Contains("cannot play a one-shot"));
}

TEST(AudioSource, PlaybackEndsLoopsOrRunsAsItsClipSays) {
    struct Case {
        const char* what;
        // In seconds. A length of 0 means unknown: the source cannot tell when the clip ends, so
        // it still plays after 30 seconds without looping.
        float length;
        bool loop;
        double seconds;
        bool playing;
    } cases[] = {
        {"clip still playing", 1.0f, false, 0.5, true},
        {"clip over", 1.0f, false, 1.2, false},
        {"looping clip", 1.0f, true, 3.5, true},
        {"clip of unknown length", 0.0f, false, 30.0, true},
    };
    for (const Case& c : cases) {
        AudioScene f("Engine", c.length, false, c.loop);
        f.audio->Play();
        f.Seconds(c.seconds);
        EXPECT_EQ(f.audio->isPlaying(), c.playing) << c.what;
        // A loop that starts over is not a new play: after 3.5 seconds of a one-second clip the
        // count is still 1.
        EXPECT_EQ(f.audio->playCount(), 1u) << c.what;
    }
    // Sound runs in real time: the time scale does not hold it.
    AudioScene f("Win", 1.0f);
    f.audio->Play();
    f.runtime().SetTimeScale(0.0f);
    // Long enough to outlast the one-second clip, although scaled time stands still throughout.
    f.Frames(90);
    EXPECT_FALSE(f.audio->isPlaying());
}

TEST(AudioSource, PlaysOnEnableAndStopsOnDisable) {
    AudioScene f("Motion", 2.0f, true, true);
    EXPECT_TRUE(f.audio->isPlaying()) << "play on awake";
    f.audio->SetMute(true);
    f.Frames(10);
    EXPECT_TRUE(f.audio->isPlaying()) << "muted, not stopped";
    f.obj->SetActive(false);
    EXPECT_FALSE(f.audio->isPlaying());
    f.obj->SetActive(true);
    EXPECT_TRUE(f.audio->isPlaying());
    // One play from waking and one from being activated again. Muting in between added none.
    EXPECT_EQ(f.audio->playCount(), 2u);
    EXPECT_TRUE(f.audio->mute()) << "settings stay";
    f.audio->Stop();
    EXPECT_FALSE(f.audio->isPlaying());
    // A volume above 1 is cut to 1.
    f.audio->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(f.audio->volume(), 1.0f);
}

// A base for the same reason as AudioHandles: the pointers must be initialised before the
// fixture's builder fills them.
struct ParticleHandles {
    engine::GameObject* obj = nullptr;
    engine::ParticleSystem* ps = nullptr;
    engine::ParticleSystem* child = nullptr;
};

struct ParticleScene : ParticleHandles, fixtures::SceneFixture {
    ParticleScene(float duration, bool loop, float lifetime, bool playOnAwake = true)
        : fixtures::SceneFixture([this, duration, loop, lifetime, playOnAwake](engine::Scene& s) {
              obj = &s.CreateObject("flash");
              auto& p = obj->AddComponent<engine::ParticleSystem>();
              p.SetDuration(duration);
              p.SetLoop(loop);
              p.SetStartLifetime(lifetime);
              p.SetPlayOnAwake(playOnAwake);
              ps = &p;
              auto& sparks = s.CreateObject("sparks", obj).AddComponent<engine::ParticleSystem>();
              // The child stays silent on waking, so a test can tell that it was started through
              // its parent.
              sparks.SetPlayOnAwake(false);
              child = &sparks;
          }) {}
};

TEST(ParticleSystem, DurationLoopAndLifetimeDecideWhenItStops) {
    struct Case {
        const char* what;
        float duration;
        bool loop;
        float lifetime;
        double seconds;
        // Emission ends with the duration, while playing lasts until the last particles have died.
        // With duration 0.5 and lifetime 0.5 the effect is over at 1.0: at 0.75 it plays without
        // emitting, at 1.1 it does neither. With lifetime 0 both end together.
        bool playing, emitting;
    } cases[] = {
        {"within its duration", 0.5f, false, 0.0f, 0.25, true, true},
        {"past its duration", 0.5f, false, 0.0f, 0.6, false, false},
        {"past its duration, particles still alive", 0.5f, false, 0.5f, 0.75, true, false},
        {"particles gone too", 0.5f, false, 0.5f, 1.1, false, false},
        {"looping", 0.5f, true, 0.0f, 10.0, true, true},
    };
    for (const Case& c : cases) {
        ParticleScene f(c.duration, c.loop, c.lifetime);
        f.Seconds(c.seconds);
        EXPECT_EQ(f.ps->isPlaying(), c.playing) << c.what;
        EXPECT_EQ(f.ps->isEmitting(), c.emitting) << c.what;
    }
}

TEST(ParticleSystem, StopClearAndPlayActOnChildrenToo) {
    ParticleScene f(5.0f, true, 1.0f);
    // Gives the child particles that outlive Stop, so that clearing only the parent can be seen to
    // leave them alone.
    f.child->SetStartLifetime(1.0f);
    EXPECT_TRUE(f.ps->isPlaying()) << "play on awake";
    EXPECT_FALSE(f.child->isPlaying());
    // The parent is already playing from waking, yet the call still starts the child.
    f.ps->Play();
    EXPECT_TRUE(f.child->isEmitting()) << "Play reaches the children";
    f.Frames(10);
    f.ps->Stop();
    EXPECT_FALSE(f.ps->isEmitting());
    EXPECT_FALSE(f.child->isEmitting());
    EXPECT_TRUE(f.ps->isPlaying()) << "its particles live on";
    // The argument false limits the call to this system. Without living particles and with
    // emission stopped, the parent counts as no longer playing.
    f.ps->Clear(false);
    EXPECT_FALSE(f.ps->isPlaying());
    EXPECT_TRUE(f.child->isPlaying()) << "not the child's";
    f.ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(f.child->isPlaying());

    // Time scale 0 holds the effect where it is.
    f.ps->Play(false);
    f.runtime().SetTimeScale(0.0f);
    // Particles run in scaled time, unlike audio: ten seconds pass and the playback position stays
    // at 0.
    f.Seconds(10.0);
    EXPECT_FLOAT_EQ(f.ps->playbackTime(), 0.0f);
    f.runtime().SetTimeScale(1.0f);
    f.Frames(1);
    EXPECT_GT(f.ps->playbackTime(), 0.0f);
}

TEST(ParticleSystem, APooledEffectStartsFreshWhenActivatedAgain) {
    ParticleScene f(0.5f, false, 0.0f);
    // Runs past the 0.5 second duration, so the effect has ended by itself before the object goes
    // back to the pool.
    f.Seconds(1.0);
    ASSERT_FALSE(f.ps->isPlaying());
    f.obj->SetActive(false);
    f.obj->SetActive(true);
    EXPECT_TRUE(f.ps->isPlaying());
    EXPECT_FLOAT_EQ(f.ps->playbackTime(), 0.0f);
    // The count runs on across reuse, while the playback position starts again from 0.
    EXPECT_EQ(f.ps->playCount(), 2u);
    f.Seconds(0.6);
    EXPECT_FALSE(f.ps->isPlaying());

    ParticleScene quiet(0.5f, false, 0.0f, false);
    EXPECT_FALSE(quiet.ps->isPlaying()) << "without play on awake it waits for Play";
}

TEST(TrailRenderer, LaysPointsAsItMovesAndForgetsOldOnes) {
    engine::GameObject* obj = nullptr;
    engine::TrailRenderer* trail = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        obj = &s.CreateObject("bullet");
        trail = &obj->AddComponent<engine::TrailRenderer>();
        // Points older than this many seconds are dropped; the checks below depend on it.
        trail->SetTime(0.5f);
    });
    EXPECT_EQ(trail->pointCount(), 1u) << "a point where it was enabled";
    // Twenty moves and the point from enabling make 21. The loop is short enough that none of them
    // expires meanwhile.
    for (int i = 1; i <= 20; ++i) {  // 0.5 m a frame
        obj->transform().SetPosition({0.5f * i, 0, 0});
        f.Frames(1);
    }
    EXPECT_EQ(trail->pointCount(), 21u);
    EXPECT_TRUE(Near(trail->point(trail->pointCount() - 1).position, {10, 0, 0}));
    f.Frames(1);  // standing still lays nothing
    EXPECT_EQ(trail->pointCount(), 21u);
    // The old points have now all expired. While emitting, a trail at rest still keeps one point
    // at its present position.
    f.Seconds(0.5);
    EXPECT_EQ(trail->pointCount(), 1u) << "only the newest point, laid again where it stands";

    // With emitting off no point is laid, not even for the jump to x = 20, and the remaining one
    // expires, so the trail runs empty.
    trail->SetEmitting(false);
    obj->transform().SetPosition({20, 0, 0});
    f.Frames(60);
    EXPECT_EQ(trail->pointCount(), 0u);
    // Switching on lays a point at once, without waiting for a frame.
    trail->SetEmitting(true);
    EXPECT_EQ(trail->pointCount(), 1u);
    obj->transform().SetPosition({21, 0, 0});
    f.Frames(1);
    // Clear removes the points laid so far although the trail is still emitting; the next ones
    // come with later frames.
    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0u);

    for (int i = 0; i < 100; ++i) {
        obj->transform().SetPosition({0, 0, static_cast<float>(i)});
        f.Frames(1);
    }
    // However fast points are laid, their number stays within the limit, and the newest is never
    // the one given up.
    EXPECT_LE(trail->pointCount(), engine::TrailRenderer::kMaxPoints);
    EXPECT_TRUE(Near(trail->point(trail->pointCount() - 1).position, {0, 0, 99}));
    obj->SetActive(false);
    EXPECT_EQ(trail->pointCount(), 0u) << "a pooled projectile draws no streak from its last flight";
}

}  // namespace
