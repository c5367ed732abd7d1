/*
 * Checks the triangle meshes that are drawn against the bounds the engine keeps for the same
 * names. The built-in shapes are tested for triangle count, box and normals, then Append for
 * placing one mesh inside another. The catalogue tests follow a game mesh from its registered
 * builder function through Find and Revision to ExportBounds, which hands its box to the engine's
 * mesh renderers.
 */
#include "app/desktop/MeshData.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/MeshCatalog.h"
#include "engine/AnimationSystem.h"
#include "engine/Mesh.h"
#include "engine/MeshLibrary.h"
#include "engine/MeshRenderer.h"
#include "fixtures/SceneFixture.h"

namespace {

// Compares each component on its own, so a failure shows which axis is off; `what` names the case.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

struct ShapeCase {
    const char* name;
    std::size_t triangles;
    bool closed;  // every face looks away from the centre
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

// Vertices are not shared: each three in a row make one triangle, which is why the loop steps by 3
// and each face can have its own normal.
TEST_P(Shapes, MatchTheEngineBoundsWithOutwardFlatFaces) {
    const ShapeCase& c = GetParam();
    const app::MeshCatalog catalog;
    const app::MeshData* mesh = catalog.Find(c.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size() % 3, 0u);
    EXPECT_EQ(mesh->triangleCount(), c.triangles);
    // The drawn shape has exactly the box the engine gives its renderers.
    const engine::Bounds engineBounds = engine::Mesh::Primitive(c.name)->bounds();
    ExpectNear(mesh->bounds().center, engineBounds.center, c.name);
    ExpectNear(mesh->bounds().extents, engineBounds.extents, c.name);
    for (std::size_t t = 0; t < mesh->vertices.size(); t += 3) {
        const auto& a = mesh->vertices[t];
        const auto& b = mesh->vertices[t + 1];
        const auto& d = mesh->vertices[t + 2];
        // Flat: one normal per triangle, of unit length.
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, d.normal);
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        if (c.closed) {
            // The closed shapes are convex and centred on the origin, so an outward normal points
            // the same way as the centroid. On a flat shape through the origin the dot product
            // would be 0, so open shapes skip this.
            const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(glm::dot(a.normal, centroid), 0.0f) << c.name << " triangle " << t / 3;
        }
    }
}

// The sums give 168 triangles for the sphere, 64 for the cylinder and 144 for the capsule. One
// capsule cap is a fan of 12 and two rings of 12 quads, 12 + 48 = 60. Changing how finely a shape
// is divided means changing its count here.
INSTANTIATE_TEST_SUITE_P(EngineShapes, Shapes,
                         testing::Values(ShapeCase{"Cube", 12, true},
                                         // 12 around, 8 rings: a fan at each pole, quads between.
                                         ShapeCase{"Sphere", 12 * 2 + 12 * 6 * 2, true},
                                         // 16 around: side quads and two caps.
                                         ShapeCase{"Cylinder", 16 * 2 + 16 * 2, true},
                                         // 12 around: the body, then 3 rings a cap.
                                         ShapeCase{"Capsule", 12 * 2 + 2 * (12 + 2 * 12 * 2), true},
                                         ShapeCase{"Plane", 2, false}, ShapeCase{"Quad", 2, false}));

TEST(MeshData, OpenShapesFaceTheirSides) {
    const app::MeshCatalog catalog;
    for (const auto& v : catalog.Find("Plane")->vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    // A quad faces a camera that looks along +z.
    for (const auto& v : catalog.Find("Quad")->vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(MeshData, AppendPlacesPartsTurnsTheirNormalsAndSetsTheirSlot) {
    app::MeshData raft;
    // The turn applies first and the move second, so the cube spins about its own centre and lands
    // at (2, 0, 0). In the other order the centre would end at (0, 2, 0).
    const glm::mat4 placement = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 0)),
                                            glm::radians(90.0f), glm::vec3(0, 0, 1));
    raft.Append(app::MeshData::Cube(), placement, 1.0f, 0.5f);
    ASSERT_EQ(raft.triangleCount(), 12u);
    ExpectNear(raft.bounds().center, {2, 0, 0}, "moved");
    // A quarter turn maps the cube onto itself, so its half size stays 0.5 on each axis.
    ExpectNear(raft.bounds().extents, {0.5f, 0.5f, 0.5f}, "size kept");
    for (const auto& v : raft.vertices) {
        EXPECT_EQ(v.slot, 1.0f);
        EXPECT_EQ(v.shade, 0.5f);
        // Normals must take the turn but not the move: with (2, 0, 0) added, (0, 0, 1) would no
        // longer have length 1.
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // Still outward after the turn.
        EXPECT_GT(glm::dot(v.normal, v.position - glm::vec3(2, 0, 0)), 0.0f);
    }
}

TEST(MeshCatalog, RegistersGameMeshesButKeepsTheEngineShapes) {
    app::MeshCatalog catalog;
    // The engine's names and the empty name are refused, and the caller learns it from the false
    // result.
    EXPECT_FALSE(catalog.Register("Cube", [] { return app::MeshData::Sphere(); }));
    EXPECT_FALSE(catalog.Register("", [] { return app::MeshData::Cube(); }));
    EXPECT_EQ(catalog.Find("Plank"), nullptr);
    // Revision 0 means that no mesh has this name, so the first registration must give a number
    // above it.
    EXPECT_EQ(catalog.Revision("Plank"), 0u);

    ASSERT_TRUE(catalog.Register("Plank", [] {
        app::MeshData m;
        m.Append(app::MeshData::Cube(), glm::scale(glm::mat4(1.0f), glm::vec3(0.69f, 0.1f, 0.69f)));
        return m;
    }));
    const std::uint32_t first = catalog.Revision("Plank");
    EXPECT_GT(first, 0u);
    // Registering a game mesh's name again is allowed and replaces its builder, unlike the
    // engine's names above.
    ASSERT_TRUE(catalog.Register("Plank", [] { return app::MeshData::Cube(); }));
    // A renderer learns that it has to upload it again.
    EXPECT_GT(catalog.Revision("Plank"), first);
    EXPECT_EQ(catalog.Find("Plank")->triangleCount(), 12u);
}

TEST(MeshCatalog, GivesTheEngineTheBoundsOfItsOwnMeshes) {
    app::MeshCatalog catalog;
    catalog.Register("Turret", [] {
        app::MeshData m;
        m.Append(app::MeshData::Cylinder(), glm::scale(glm::mat4(1.0f), glm::vec3(0.6f, 0.5f, 0.6f)));
        return m;
    });
    fixtures::SceneFixture f([](engine::Scene& scene) {
        scene.CreateObject("Turret").AddComponent<engine::MeshRenderer>("Turret");
        scene.CreateObject("Sea").AddComponent<engine::MeshRenderer>(app::MeshCatalog::kWater);
    });
    // The renderers already exist when the bounds are exported, so the new box has to reach them
    // too, not just those created later.
    catalog.ExportBounds(f.runtime().animation().meshes());
    auto* turret = f.scene().Find("Turret")->GetComponent<engine::MeshRenderer>();
    // The plain cylinder has half extents (0.5, 1, 0.5); scaled by (0.6, 0.5, 0.6) they become
    // (0.3, 0.5, 0.3).
    ExpectNear(turret->localBounds().extents, {0.3f, 0.5f, 0.3f}, "turret");
    // The sea is the size of the engine's plane.
    auto* sea = f.scene().Find("Sea")->GetComponent<engine::MeshRenderer>();
    ExpectNear(sea->localBounds().extents, engine::Mesh::Primitive("Plane")->bounds().extents, "water");
}

}  // namespace
