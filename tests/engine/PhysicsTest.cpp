#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Broadphase.h"
#include "engine/CapsuleCollider.h"
#include "engine/Collision.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using Journal = std::vector<std::string>;

/// Notes every contact its object hears as "<object>.<Enter|Exit|Hit>:<other object>".
class ContactRecorder final : public engine::Behaviour<ContactRecorder> {
public:
    explicit ContactRecorder(Journal* journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("Hit", *c.collider);
        last = c;
    }
    std::function<void(Collider&)> onEnter;
    engine::Collision last;

private:
    void Note(const char* what, Collider& other) {
        journal_->push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
    }
    Journal* journal_;
};

Journal Drain(Journal& j) {
    Journal out;
    out.swap(j);
    return out;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}

/// A live, empty scene; objects made in it wake at once.
class World : public fixtures::SceneFixture {
public:
    World() : fixtures::SceneFixture([](engine::Scene&) {}) {}
    /// Two frames at 60 per second hold at least one physics step of 0.02 s.
    void Step() { Frames(2); }
    GameObject& Make(const std::string& name, const glm::vec3& at, GameObject* parent = nullptr) {
        GameObject& o = scene().CreateObject(name, parent);
        o.transform().SetLocalPosition(at);
        return o;
    }
    /// A kinematic body with a recorder, far from everything.
    GameObject& Mover(const std::string& name = "mover") {
        GameObject& o = Make(name, {100, 0, 0});
        o.AddComponent<Rigidbody>().SetKinematic(true);
        o.AddComponent<ContactRecorder>(&journal);
        return o;
    }
    GameObject& Listened(const std::string& name, const glm::vec3& at, GameObject* parent = nullptr) {
        GameObject& o = Make(name, at, parent);
        o.AddComponent<ContactRecorder>(&journal);
        return o;
    }
    void MoveTo(GameObject& o, const glm::vec3& p) {
        o.GetComponent<Rigidbody>()->MovePosition(p);
        Step();
    }
    engine::PhysicsWorld& physics() { return runtime().physics(); }
    Journal journal;
};

enum class Shape { Box, Capsule };

void AddShape(GameObject& o, Shape shape, bool trigger) {
    Collider* c = nullptr;
    if (shape == Shape::Box)
        c = &o.AddComponent<BoxCollider>(glm::vec3(1.0f));  // half extents 0.5
    else
        c = &o.AddComponent<CapsuleCollider>(0.5f, 2.0f);  // core from y -0.5 to 0.5
    c->SetTrigger(trigger);
}

struct OverlapCase {
    const char* name;
    Shape mover;
    Shape target;
    glm::vec3 at;  // where the mover goes; the target sits at the origin
    bool touches;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerShapes : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(TriggerShapes, EnterWhenTouchingAndExitWhenApart) {
    const OverlapCase& c = GetParam();
    World w;
    GameObject& mover = w.Mover();
    AddShape(mover, c.mover, true);
    GameObject& target = w.Listened("target", {0, 0, 0});
    AddShape(target, c.target, false);
    w.Step();
    ASSERT_TRUE(w.journal.empty());

    w.MoveTo(mover, c.at);
    if (c.touches)
        EXPECT_EQ(Drain(w.journal), (Journal{"mover.Enter:target", "target.Enter:mover"}));
    else
        EXPECT_TRUE(Drain(w.journal).empty());

    w.Step();  // staying in contact says nothing more
    EXPECT_TRUE(w.journal.empty());

    w.MoveTo(mover, {100, 0, 0});
    if (c.touches)
        EXPECT_EQ(Drain(w.journal), (Journal{"mover.Exit:target", "target.Exit:mover"}));
    else
        EXPECT_TRUE(w.journal.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerShapes,
    ::testing::Values(
        OverlapCase{"BoxBoxOverlap", Shape::Box, Shape::Box, {0.6f, 0.2f, -0.3f}, true},
        OverlapCase{"BoxBoxTouchingFaces", Shape::Box, Shape::Box, {1.0f, 0, 0}, true},
        OverlapCase{"BoxBoxTouchingCorners", Shape::Box, Shape::Box, {1.0f, 1.0f, 1.0f}, true},
        OverlapCase{"BoxBoxJustApart", Shape::Box, Shape::Box, {1.01f, 0, 0}, false},
        OverlapCase{"CapsuleBoxSide", Shape::Capsule, Shape::Box, {0.9f, 0, 0}, true},
        OverlapCase{"CapsuleBoxTouchingSide", Shape::Capsule, Shape::Box, {1.0f, 0, 0}, true},
        // The boxes around the two meet, but the round cap passes the box's vertical edge.
        OverlapCase{"CapsuleBoxPastTheEdge", Shape::Capsule, Shape::Box, {0.9f, 0, 0.9f}, false},
        OverlapCase{"BoxCapsuleOnTop", Shape::Box, Shape::Capsule, {0, 1.4f, 0}, true},
        OverlapCase{"BoxCapsuleAboveTheCap", Shape::Box, Shape::Capsule, {0.9f, 1.4f, 0}, false},
        OverlapCase{"CapsuleCapsuleSideBySide", Shape::Capsule, Shape::Capsule, {0.9f, 0.3f, 0}, true},
        OverlapCase{"CapsuleCapsuleTouching", Shape::Capsule, Shape::Capsule, {0, 0, 1.0f}, true},
        OverlapCase{"CapsuleCapsuleCapsOnTop", Shape::Capsule, Shape::Capsule, {0, 2.0f, 0}, true},
        OverlapCase{"CapsuleCapsuleDiagonalApart", Shape::Capsule, Shape::Capsule, {0.75f, 0, 0.75f}, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST(Physics, ShapesFollowWorldScaleAndCentre) {
    World w;
    GameObject& mover = w.Mover();
    mover.transform().SetLocalScale({2, 1, 1});
    mover.AddComponent<BoxCollider>(glm::vec3(1.0f), glm::vec3(1, 0, 0)).SetTrigger(true);
    GameObject& target = w.Listened("target", {0, 0, 0});
    target.AddComponent<CapsuleCollider>(0.5f, 1.0f);
    // Scaled by 2 along x: the box spans centre x + 2 +- 1.
    w.MoveTo(mover, {-3.5f, 0, 0});
    EXPECT_EQ(Drain(w.journal), (Journal{"mover.Enter:target", "target.Enter:mover"}));
    ExpectNear(mover.GetComponent<BoxCollider>()->bounds().center, {-1.5f, 0, 0}, "box centre");
    ExpectNear(mover.GetComponent<BoxCollider>()->bounds().extents, {1, 0.5f, 0.5f}, "box extents");
    // A capsule's radius grows with the wider horizontal scale.
    target.transform().SetLocalScale({1, 1, 3});
    ExpectNear(target.GetComponent<CapsuleCollider>()->bounds().extents, {1.5f, 1.5f, 1.5f},
               "capsule extents");
}

TEST(Physics, LayerMatrixDecidesWhichPairsTouch) {
    World w;
    auto& m = w.physics();
    m.SetLayerCollision(3, 5, false);
    EXPECT_FALSE(m.GetLayerCollision(3, 5));
    EXPECT_FALSE(m.GetLayerCollision(5, 3));
    EXPECT_TRUE(m.GetLayerCollision(3, 3));
    EXPECT_TRUE(m.GetLayerCollision(5, 6));
    EXPECT_FALSE(m.GetLayerCollision(3, 32));
    m.SetLayerCollision(0, 40, false);  // out of range: logged, nothing changes
    EXPECT_TRUE(m.GetLayerCollision(0, 31));
    EXPECT_TRUE(w.runtime().services().log().Contains("SetLayerCollision"));

    GameObject& mover = w.Mover();
    mover.SetLayer(3);
    mover.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& a = w.Listened("onFive", {0, 0, 0});
    a.SetLayer(5);
    a.AddComponent<BoxCollider>();
    GameObject& b = w.Listened("onSix", {0, 0, 0.5f});
    b.SetLayer(6);
    b.AddComponent<BoxCollider>();

    w.MoveTo(mover, {0, 0, 0.2f});
    EXPECT_EQ(Drain(w.journal), (Journal{"mover.Enter:onSix", "onSix.Enter:mover"}));
    // Letting the layers meet while inside starts the contact; parting them ends it.
    m.SetLayerCollision(5, 3, true);
    w.Step();
    EXPECT_EQ(Drain(w.journal), (Journal{"mover.Enter:onFive", "onFive.Enter:mover"}));
    m.SetLayerCollision(3, 5, false);
    w.Step();
    EXPECT_EQ(Drain(w.journal), (Journal{"mover.Exit:onFive", "onFive.Exit:mover"}));
    // A layer change on the object counts at the next step.
    a.SetLayer(6);
    w.Step();
    EXPECT_EQ(Drain(w.journal), (Journal{"mover.Enter:onFive", "onFive.Enter:mover"}));
}

TEST(Physics, ChildCollidersReachTheBodysObjectOnce) {
    World w;
    GameObject& raft = w.Listened("raft", {100, 0, 0});
    raft.AddComponent<Rigidbody>().SetKinematic(true);
    raft.AddComponent<BoxCollider>(glm::vec3(0.2f));  // the body's own collider, on the body's object
    GameObject& cell = w.Listened("cell", {0, 0, 2}, &raft);
    cell.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& deck = w.Make("deck", {0, 0, 0}, &cell);  // no listener of its own
    GameObject& sail = w.Listened("sail", {0, 0, 2}, &deck);
    sail.AddComponent<CapsuleCollider>(0.3f, 1.0f).SetTrigger(true);
    GameObject& piece = w.Listened("piece", {0, 0, 2});
    piece.AddComponent<BoxCollider>().SetTrigger(true);

    EXPECT_EQ(cell.GetComponent<Collider>()->attachedRigidbody(), raft.GetComponent<Rigidbody>());
    EXPECT_EQ(sail.GetComponent<Collider>()->attachedRigidbody(), raft.GetComponent<Rigidbody>());
    EXPECT_EQ(piece.GetComponent<Collider>()->attachedRigidbody(), nullptr);

    // Moving the raft carries the cell onto the piece: the cell and the raft hear it, the piece
    // hears the cell; the raft's own small box stays clear.
    w.MoveTo(raft, {0, 0, 0});
    ExpectNear(cell.GetComponent<Collider>()->bounds().center, {0, 0, 2}, "cell follows the raft");
    EXPECT_EQ(Drain(w.journal), (Journal{"cell.Enter:piece", "raft.Enter:piece", "piece.Enter:cell"}));

    // The sail, two levels below the cell, also reports to the raft and not to the cell.
    w.MoveTo(raft, {0, 0, -2});
    EXPECT_EQ(Drain(w.journal), (Journal{"cell.Exit:piece", "raft.Exit:piece", "piece.Exit:cell",
                                         "sail.Enter:piece", "raft.Enter:piece", "piece.Enter:sail"}));

    // The body's own collider: its object hears it once.
    w.MoveTo(raft, {0, 0, 2});
    Journal j = Drain(w.journal);
    EXPECT_EQ(std::count(j.begin(), j.end(), "raft.Enter:piece"), 1) << ::testing::PrintToString(j);
    EXPECT_EQ(std::count(j.begin(), j.end(), "piece.Enter:raft"), 1) << ::testing::PrintToString(j);
}

TEST(Physics, ReparentingUnderABodyStartsContacts) {
    World w;
    GameObject& raft = w.Listened("raft", {50, 0, 0});
    raft.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& unit = w.Listened("unit", {0, 0, 0});
    unit.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& barrel = w.Listened("barrel", {0, 0, 0});
    barrel.AddComponent<BoxCollider>();
    w.Step();
    EXPECT_TRUE(w.journal.empty()) << "two static colliders never report";

    unit.SetParent(&raft, true);
    w.Step();
    EXPECT_EQ(Drain(w.journal), (Journal{"unit.Enter:barrel", "raft.Enter:barrel", "barrel.Enter:unit"}));
    unit.SetParent(nullptr, true);
    w.Step();
    EXPECT_EQ(Drain(w.journal), (Journal{"unit.Exit:barrel", "barrel.Exit:unit"}));
}

TEST(Physics, NoBodyNoContact) {
    World w;
    GameObject& a = w.Listened("a", {0, 0, 0});
    a.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& b = w.Listened("b", {5, 0, 0});
    b.AddComponent<CapsuleCollider>();
    w.Step();
    b.transform().SetPosition({0.2f, 0, 0});  // moved by hand into the other one
    w.Frames(10);
    EXPECT_TRUE(w.journal.empty());

    // Two colliders of one body do not touch each other either.
    GameObject& raft = w.Listened("raft", {20, 0, 0});
    raft.AddComponent<Rigidbody>();
    w.Listened("left", {0, 0, 0}, &raft).AddComponent<BoxCollider>().SetTrigger(true);
    w.Listened("right", {0.5f, 0, 0}, &raft).AddComponent<BoxCollider>();
    w.Frames(10);
    EXPECT_TRUE(w.journal.empty());
    EXPECT_EQ(w.physics().contactCount(), 0u);

    // A body added later turns the resting pair into a contact.
    a.AddComponent<Rigidbody>();
    w.Step();
    EXPECT_EQ(Drain(w.journal), (Journal{"a.Enter:b", "b.Enter:a"}));
}

TEST(Physics, BodiesMoveByVelocityOrMovePosition) {
    World w;
    GameObject& raft = w.Make("raft", {0, 0, 0});
    auto& drifting = raft.AddComponent<Rigidbody>();
    drifting.SetVelocity({1, 0, -2});
    GameObject& unit = w.Make("unit", {0, 0, 0});
    auto& kinematic = unit.AddComponent<Rigidbody>();
    kinematic.SetKinematic(true);
    kinematic.SetVelocity({5, 0, 0});  // a kinematic body ignores its velocity

    w.Frames(60);  // one second: 50 steps of 0.02 s
    ExpectNear(raft.transform().position(), {1, 0, -2}, "drift");
    ExpectNear(unit.transform().position(), {0, 0, 0}, "kinematic stays");

    kinematic.MovePosition({3, 1, 4});
    ExpectNear(unit.transform().position(), {0, 0, 0}, "not before the step");
    EXPECT_TRUE(kinematic.hasPendingMove());
    w.Step();
    ExpectNear(unit.transform().position(), {3, 1, 4}, "at the step");
    EXPECT_FALSE(kinematic.hasPendingMove());
    w.Step();
    ExpectNear(unit.transform().position(), {3, 1, 4}, "once only");

    // A move given to a non-kinematic body wins over its drift for that step.
    drifting.SetVelocity({0, 0, 0});
    drifting.MovePosition({-5, 0, 0});
    w.Step();
    ExpectNear(raft.transform().position(), {-5, 0, 0}, "moved body");

    // A disabled body stands still; a move given before deactivation is dropped.
    drifting.SetVelocity({1, 0, 0});
    drifting.SetEnabled(false);
    w.Frames(10);
    ExpectNear(raft.transform().position(), {-5, 0, 0}, "disabled body");
    kinematic.MovePosition({9, 9, 9});
    unit.SetActive(false);
    unit.SetActive(true);
    w.Step();
    ExpectNear(unit.transform().position(), {3, 1, 4}, "stale move dropped");
}

TEST(Physics, ChildBodyFollowsAMovingParent) {
    World w;
    GameObject& raft = w.Make("raft", {0, 0, 0});
    raft.transform().SetLocalScale({2, 2, 2});
    raft.AddComponent<Rigidbody>().SetVelocity({1, 0, 0});
    GameObject& unit = w.Make("unit", {1, 0, 0}, &raft);
    unit.AddComponent<Rigidbody>().SetKinematic(true);
    unit.GetComponent<Rigidbody>()->MovePosition({4, 0, 0});  // world position
    w.Frames(60);
    ExpectNear(raft.transform().position(), {1, 0, 0}, "raft");
    // The move lands at the first step, when the raft had gone 0.02; the rest of the drift carries the unit.
    ExpectNear(unit.transform().position(), {4.98f, 0, 0}, "unit rides along after its move");
}

TEST(Physics, FrozenAxesKeepTheirCoordinate) {
    World w;
    GameObject& o = w.Make("unit", {0, 2, 0});
    auto& body = o.AddComponent<Rigidbody>();
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                        engine::RigidbodyConstraints::FreezeRotation);
    body.SetVelocity({1, 3, 1});
    w.Frames(60);
    ExpectNear(o.transform().position(), {1, 2, 1}, "drift without y");
    ExpectNear(body.velocity(), {1, 0, 1}, "no velocity along a frozen axis");

    body.SetKinematic(true);
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                        engine::RigidbodyConstraints::FreezePositionZ);
    body.MovePosition({7, 5, 7});
    w.Step();
    ExpectNear(o.transform().position(), {1, 5, 1}, "move only along y");

    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    body.MovePosition({0, 0, 0});
    w.Step();
    ExpectNear(o.transform().position(), {1, 5, 1}, "all frozen");
}

struct LeaveCase {
    const char* name;
    std::function<void(GameObject& piece)> leave;
    std::function<void(GameObject& piece)> back;
    Journal heardOnLeave;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingTheWorld : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheWorld, ExitAtTheNextStepThenEnterAgainOnReturn) {
    const LeaveCase& c = GetParam();
    World w;
    GameObject& raft = w.Listened("raft", {100, 0, 0});
    raft.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& cell = w.Listened("cell", {0, 0, 0}, &raft);
    cell.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& holder = w.Make("holder", {0, 0, 0});
    GameObject& piece = w.Listened("piece", {0, 0, 0}, &holder);
    piece.AddComponent<CapsuleCollider>(0.5f, 1.0f);
    w.MoveTo(raft, {0, 0, 0});
    ASSERT_EQ(Drain(w.journal).size(), 3u);

    c.leave(piece);
    EXPECT_TRUE(w.journal.empty()) << "nothing is heard inside the call";
    w.Step();
    EXPECT_EQ(Drain(w.journal), c.heardOnLeave);
    EXPECT_EQ(w.physics().contactCount(), 0u);
    w.Step();
    EXPECT_TRUE(w.journal.empty());

    c.back(piece);
    w.Step();
    EXPECT_EQ(Drain(w.journal), (Journal{"cell.Enter:piece", "raft.Enter:piece", "piece.Enter:cell"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingTheWorld,
    ::testing::Values(
        // Only the collider goes: the piece's other components still run and hear the exit.
        LeaveCase{"DisableCollider",
                  [](GameObject& p) { p.GetComponent<Collider>()->SetEnabled(false); },
                  [](GameObject& p) { p.GetComponent<Collider>()->SetEnabled(true); },
                  {"cell.Exit:piece", "raft.Exit:piece", "piece.Exit:cell"}},
        // The whole object goes: its components are not running, so only the cell side hears.
        LeaveCase{"DeactivateObject",
                  [](GameObject& p) { p.SetActive(false); },
                  [](GameObject& p) { p.SetActive(true); },
                  {"cell.Exit:piece", "raft.Exit:piece"}},
        LeaveCase{"DeactivateParent",
                  [](GameObject& p) { p.parent()->SetActive(false); },
                  [](GameObject& p) { p.parent()->SetActive(true); },
                  {"cell.Exit:piece", "raft.Exit:piece"}},
        // Gone and back before any step: the old stay ends and a new one begins.
        LeaveCase{"OffAndOnBetweenSteps",
                  [](GameObject& p) {
                      p.SetActive(false);
                      p.SetActive(true);
                      p.transform().SetPosition({30, 0, 0});
                  },
                  [](GameObject& p) {
                      p.transform().SetPosition({0, 0, 0});
                  },
                  {"cell.Exit:piece", "raft.Exit:piece", "piece.Exit:cell"}}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST(Physics, DisabledComponentsHearNothing) {
    World w;
    GameObject& mover = w.Mover();
    mover.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& target = w.Listened("target", {0, 0, 0});
    target.AddComponent<BoxCollider>();
    target.GetComponent<ContactRecorder>()->SetEnabled(false);
    w.MoveTo(mover, {0, 0, 0});
    EXPECT_EQ(Drain(w.journal), (Journal{"mover.Enter:target"}));
    target.GetComponent<ContactRecorder>()->SetEnabled(true);
    w.MoveTo(mover, {100, 0, 0});
    EXPECT_EQ(Drain(w.journal), (Journal{"mover.Exit:target", "target.Exit:mover"}));
}

TEST(Physics, TriggerSwitchedWhileTouchingEndsOneContactAndStartsTheOther) {
    World w;
    GameObject& mover = w.Mover();
    auto& box = mover.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    GameObject& target = w.Listened("target", {0, 0, 0});
    target.AddComponent<BoxCollider>();
    w.MoveTo(mover, {0.5f, 0, 0});
    EXPECT_EQ(Drain(w.journal), (Journal{"mover.Enter:target", "target.Enter:mover"}));
    box.SetTrigger(false);
    w.Step();
    EXPECT_EQ(Drain(w.journal),
              (Journal{"mover.Exit:target", "target.Exit:mover", "mover.Hit:target", "target.Hit:mover"}));
}

TEST(Physics, CollisionEnterCarriesTheOtherSideAndANormal) {
    World w;
    GameObject& raft = w.Mover("raft");
    raft.AddComponent<BoxCollider>(glm::vec3(2, 1, 2));
    GameObject& rock = w.Listened("rock", {0, 0, 0});
    auto& rockBox = rock.AddComponent<BoxCollider>(glm::vec3(2, 4, 2));

    w.MoveTo(raft, {-1.9f, 0.5f, 0.2f});
    EXPECT_EQ(Drain(w.journal), (Journal{"raft.Hit:rock", "rock.Hit:raft"}));
    const engine::Collision& onRaft = raft.GetComponent<ContactRecorder>()->last;
    EXPECT_EQ(onRaft.collider, &rockBox);
    EXPECT_EQ(onRaft.gameObject, &rock);
    EXPECT_EQ(onRaft.rigidbody, nullptr);
    ExpectNear(onRaft.normal, {-1, 0, 0}, "raft pushed back along -x");
    ExpectNear(onRaft.point, {-0.95f, 0.5f, 0.1f}, "middle of the overlap");
    const engine::Collision& onRock = rock.GetComponent<ContactRecorder>()->last;
    EXPECT_EQ(onRock.gameObject, &raft);
    EXPECT_EQ(onRock.rigidbody, raft.GetComponent<Rigidbody>());
    ExpectNear(onRock.normal, {1, 0, 0}, "rock pushed along +x");

    w.Frames(6);
    EXPECT_TRUE(w.journal.empty()) << "once per touch, and no exit call for solids";
    w.MoveTo(raft, {-10, 0, 0});
    EXPECT_TRUE(w.journal.empty());
    w.MoveTo(raft, {-1.9f, 0.5f, 0.2f});
    EXPECT_EQ(Drain(w.journal), (Journal{"raft.Hit:rock", "rock.Hit:raft"}));

    // A capsule meeting a box's edge is pushed along the line between the closest points.
    GameObject& ball = w.Mover("ball");
    ball.AddComponent<CapsuleCollider>(1.0f, 2.0f);
    w.MoveTo(ball, {10, 0, 10});
    Drain(w.journal);
    w.MoveTo(ball, {1.6f, 0, 1.6f});  // 0.6 off both vertical faces: the corner is 0.85 away
    Journal j = Drain(w.journal);
    EXPECT_NE(std::find(j.begin(), j.end(), "ball.Hit:rock"), j.end()) << ::testing::PrintToString(j);
    ExpectNear(ball.GetComponent<ContactRecorder>()->last.normal, {0.70710678f, 0, 0.70710678f},
               "off the corner");
}

TEST(Physics, AHandlerThatRemovesTheOtherSideCancelsItsLaterContacts) {
    World w;
    GameObject& raft = w.Listened("raft", {100, 0, 0});
    raft.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& first = w.Listened("first", {-0.4f, 0, 0}, &raft);
    first.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& second = w.Listened("second", {0.4f, 0, 0}, &raft);
    second.AddComponent<BoxCollider>().SetTrigger(true);
    GameObject& piece = w.Listened("piece", {0, 0, 0});
    piece.AddComponent<BoxCollider>(glm::vec3(0.2f));
    // Whichever cell hears the piece first collects it.
    auto collect = [&piece](Collider& other) {
        if (&other.gameObject() == &piece) piece.SetActive(false);
    };
    first.GetComponent<ContactRecorder>()->onEnter = collect;
    second.GetComponent<ContactRecorder>()->onEnter = collect;

    // Pairs go in the order the colliders joined: the first cell collects the piece, the raft
    // still hears that contact, the inactive piece hears nothing, and the second cell never touches it.
    w.MoveTo(raft, {0, 0, 0});
    EXPECT_EQ(Drain(w.journal), (Journal{"first.Enter:piece", "raft.Enter:piece"}));
    w.Step();
    EXPECT_EQ(Drain(w.journal), (Journal{"first.Exit:piece", "raft.Exit:piece"}));
    EXPECT_EQ(w.physics().contactCount(), 0u);
}

TEST(Physics, SceneUnloadLeavesNoPairsBehind) {
    World w;
    w.runtime().RegisterScene("Next", [](engine::Scene& s) {
        auto& rock = s.CreateObject("rock");
        rock.AddComponent<BoxCollider>();
    });
    GameObject& keeper = w.Mover("keeper");
    keeper.AddComponent<BoxCollider>().SetTrigger(true);
    w.runtime().DontDestroyOnLoad(keeper);
    for (int i = 0; i < 5; ++i)
        w.Listened("piece" + std::to_string(i), {0, 0, 0.1f * i}).AddComponent<BoxCollider>();
    w.MoveTo(keeper, {0, 0, 0});
    EXPECT_EQ(w.physics().contactCount(), 5u);
    Drain(w.journal);

    w.runtime().LoadScene("Next");
    w.Frames(1);  // the load happens at the end of the frame
    EXPECT_EQ(w.physics().colliderCount(), 2u);
    w.Step();
    // The pieces died with their scene: forgotten, not exited; the rock of the new scene touches.
    EXPECT_EQ(Drain(w.journal), (Journal{"keeper.Enter:rock"}));
    EXPECT_EQ(w.physics().contactCount(), 1u);
}

// The grid must find exactly what comparing every pair finds, also while boxes move, jump, appear
// and vanish from step to step, with a few boxes far too big for the grid, one far away, and one
// broken one (NaN), which touches nothing.
TEST(Physics, BroadphaseFindsTheSamePairsAsAllPairs) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), size(0.1f, 3.0f), drift(-0.3f, 0.3f);
    std::vector<glm::vec3> mins, maxs;
    auto add = [&](const glm::vec3& c, const glm::vec3& e) {
        mins.push_back(c - e);
        maxs.push_back(c + e);
    };
    add({0, 0, 0}, {1000, 1, 2});           // two booms across the whole sea, crossing:
    add({3, 0, 0}, {2, 1, 1000});           // too long for the grid
    add({5, 0, -5}, {40, 1, 40});           // a huge raft
    add({1.0e9f, 0, 0}, {1, 1, 1});         // far out, beyond the grid's numbers
    add({0, std::nanf(""), 0}, {1, 1, 1});  // a broken transform
    engine::Broadphase bp;
    for (int step = 0; step < 40; ++step) {
        const std::size_t n = step % 10 == 9 ? mins.size() - 7 : mins.size() + (step < 5 ? 60 : 0);
        while (mins.size() < n)
            add({pos(rng), pos(rng) * 0.05f, pos(rng)}, {size(rng), size(rng), size(rng)});
        mins.resize(n);
        maxs.resize(n);
        for (std::size_t i = 5; i < n; ++i) {
            glm::vec3 d(drift(rng), 0, drift(rng));
            if (i % 37 == static_cast<std::size_t>(step % 37)) d.x += 30.0f;  // a few jump far
            if (i % 11 == 0 && step == 20) d = mins[6] - mins[i];             // some land on the same spot
            mins[i] += d;
            maxs[i] += d;
        }
        bp.Resize(n);
        for (std::size_t i = 0; i < n; ++i) bp.SetBox(i, mins[i], maxs[i]);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> grid, all;
        bp.ForEachOverlap(
            [&](std::uint32_t a, std::uint32_t b) { grid.emplace_back(std::min(a, b), std::max(a, b)); });
        for (std::uint32_t a = 0; a < n; ++a)
            for (std::uint32_t b = a + 1; b < n; ++b)
                if (glm::all(glm::lessThanEqual(mins[a], maxs[b])) &&
                    glm::all(glm::lessThanEqual(mins[b], maxs[a])))
                    all.emplace_back(a, b);
        std::sort(grid.begin(), grid.end());
        ASSERT_EQ(grid, all) << "step " << step;
        ASSERT_GT(all.size(), n / 4);
    }
}

}  // namespace
