#include "meta/MarkerOnBox.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "fixtures/SceneFixture.h"

namespace {

// A raft whose box the growth has moved off its first cell, and its marker.
struct MarkedRaft : fixtures::SceneFixture {
    MarkedRaft()
        : SceneFixture([](engine::Scene& scene) {
              engine::GameObject& raft = scene.CreateObject("Raft");
              raft.transform().SetPosition({10.0f, 0.0f, -4.0f});
              raft.AddComponent<engine::BoxCollider>(glm::vec3(2.0f, 1.0f, 1.0f));
              engine::GameObject& marker = scene.CreateObject("Marker", &raft);
              marker.AddComponent<MarkerOnBox>().box = raft.GetComponent<engine::BoxCollider>();
          }) {}
    engine::BoxCollider& box() { return *scene().Find("Raft")->GetComponent<engine::BoxCollider>(); }
    engine::Transform& marker() { return scene().Find("Raft/Marker")->transform(); }
};

TEST(MarkerOnBox, StaysOverTheMiddleOfTheRaftsBoxAtItsHeight) {
    MarkedRaft f;
    f.Frames(1);
    EXPECT_EQ(f.marker().localPosition(), glm::vec3(0.0f, 0.4f, 0.0f));

    // The raft grew two cells towards +x and one towards -z: its box moved with them.
    f.box().SetCenter({0.7f, 0.1f, -0.35f});
    f.Frames(1);
    EXPECT_EQ(f.marker().localPosition(), glm::vec3(0.7f, 0.4f, -0.35f));
    EXPECT_EQ(f.marker().position(), glm::vec3(10.7f, 0.4f, -4.35f));
}

TEST(MarkerOnBox, WithoutABoxTheMarkerStaysWhereItWasPut) {
    MarkedRaft f;
    f.scene().Find("Raft/Marker")->GetComponent<MarkerOnBox>()->box = nullptr;
    f.marker().SetLocalPosition({0.0f, 1.5f, 0.0f});
    f.Frames(2);
    EXPECT_EQ(f.marker().localPosition(), glm::vec3(0.0f, 1.5f, 0.0f));
}

}  // namespace
