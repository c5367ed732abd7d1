/*
 * Checks how positions, rotations and scales combine through a parent and child, and how changing
 * the parent affects them. The shared scene starts with both objects as roots, so each test does
 * its own parenting. Comparisons of vectors allow a small error, because the values pass through
 * rotations in floating point.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

// The tolerance is absolute and applies to each component separately; a failure is reported but
// does not end the test.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}

// The parent is moved, turned and scaled all at once, so a wrong order of these steps changes the
// child's world position.
struct TwoObjects : fixtures::SceneFixture {
    TwoObjects()
        : fixtures::SceneFixture([](engine::Scene& s) {
              auto& p = s.CreateObject("parent");
              p.transform().SetLocalPosition({10, 0, 0});
              p.transform().SetLocalEulerAngles({0, 90, 0});
              p.transform().SetLocalScale({2, 2, 2});
              auto& c = s.CreateObject("child");
              c.transform().SetLocalPosition({1, 1, 1});
          }) {}
    engine::GameObject& parent() { return *scene().Find("parent"); }
    // Find walks paths from the roots: once parented, the child is found under its parent.
    engine::GameObject& child() {
        if (engine::GameObject* c = scene().Find("child")) return *c;
        return *scene().Find("parent/child");
    }
};

TEST(Transform, WorldPoseThroughParents) {
    TwoObjects f;
    f.child().SetParent(&f.parent(), false);
    // Local (1,1,1) scaled by 2, turned 90 degrees about y (+z toward +x), moved by (10,0,0).
    ExpectNear(f.child().transform().position(), {12, 2, -2}, "position");
    // The child has no rotation of its own, so its forward axis shows the parent's turn alone: +z
    // becomes +x.
    ExpectNear(f.child().transform().forward(), {1, 0, 0}, "forward");
    ExpectNear(f.child().transform().lossyScale(), {2, 2, 2}, "scale");
    ExpectNear(f.child().transform().InverseTransformPoint({12, 2, -2}), {0, 0, 0}, "inverse at itself");
    EXPECT_EQ(f.child().GetSiblingIndex(), 0);
    EXPECT_EQ(&f.parent().transform().GetChild(0), &f.child().transform());
}

TEST(Transform, SetParentKeepingOrNotKeepingTheWorldPose) {
    TwoObjects f;
    // Keeping the world pose means solving for a new local one: the position becomes (-0.5, 0.5,
    // -4.5) and the scale 0.5, which the parent's pose turns back into (1,1,1).
    f.child().SetParent(&f.parent(), true);
    ExpectNear(f.child().transform().position(), {1, 1, 1}, "world kept");
    ExpectNear(f.child().transform().lossyScale(), {1, 1, 1}, "world scale kept");
    f.child().SetParent(nullptr, false);
    ExpectNear(f.child().transform().position(), f.child().transform().localPosition(),
               "root: local is world");
    // Needed because the first parenting changed the local position, and detaching without keeping
    // the world pose left it changed.
    f.child().transform().SetLocalPosition({1, 1, 1});
    f.child().SetParent(&f.parent(), false);
    ExpectNear(f.child().transform().localPosition(), {1, 1, 1}, "local kept");
    EXPECT_EQ(f.scene().roots().size(), 1u);
}

TEST(Transform, SetParentRefusesCycles) {
    TwoObjects f;
    f.child().SetParent(&f.parent());
    // The parent would end up below its own child. The call must leave both links as they were,
    // since a walk up or down such a loop would never end.
    f.parent().SetParent(&f.child());
    EXPECT_EQ(f.parent().parent(), nullptr);
    EXPECT_EQ(f.child().parent(), &f.parent());
}

TEST(Transform, LookAtWithWorldUp) {
    struct Case {
        glm::vec3 from, target, forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 1}},   {{0, 0, 0}, {-3, 0, 0}, {-1, 0, 0}},
        {{1, 0, 1}, {1, 0, -4}, {0, 0, -1}}, {{0, 0, 0}, {3, 0, 3}, {0.70710678f, 0, 0.70710678f}},
        {{0, 0, 0}, {0, 5, 0}, {0, 1, 0}},  // straight up: still a valid rotation
    };
    // The expected forward is the direction from the start to the target at length 1: from (1,0,1)
    // to (1,0,-4) is (0,0,-5), so (0,0,-1).
    for (const Case& c : cases) {
        TwoObjects f;
        auto& t = f.child().transform();
        t.SetPosition(c.from);
        t.LookAt(c.target);
        ExpectNear(t.forward(), c.forward, "forward");
        // Only a level view keeps up equal to world up. Looking straight up, the two cannot agree,
        // because up must stay at right angles to forward.
        if (c.forward.y == 0) ExpectNear(t.up(), {0, 1, 0}, "up stays world up");
    }
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Several angle triples can describe one rotation, so only triples in the form QuatToEuler
    // returns survive the trip. 270 and 350 must come back as such and not as -90 and -10.
    for (glm::vec3 e :
         {glm::vec3(0, 90, 0), glm::vec3(30, 45, 10), glm::vec3(0, 270, 0), glm::vec3(10, 0, 350)}) {
        glm::vec3 back = engine::Transform::QuatToEuler(engine::Transform::EulerToQuat(e));
        ExpectNear(back, e, "euler");
    }
}

}  // namespace
