// Roads laid along a curve: one continuous surface with kerbs, a collider that is the mesh, no
// gaps or spikes at a bend, banking that raises the outside edge.
#include "tests/support/LevelTestScene.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/Road.h"

namespace leveltest {
namespace {

using engine::Vec3;

class RoadTest : public LevelScene {
protected:
    // A scene of nothing but the road described by `fields`, as a scene file would give it.
    game::Road& Lay(const json& fields) {
        json objects = json::array();
        objects.push_back(
            {{"name", "Road"},
             {"components",
              {{{"type", "Road"}, {"fields", fields}},
               {{"type", "MeshRenderer"}, {"fields", {{"texture", {{"resource", "road-markings"}}}}}}}}});
        auto scene = std::make_unique<engine::Scene>("Road", 3);
        engine::SceneFile::Build(json{{"objects", objects}}, *scene, "road scene");
        engine.ActivateScene(std::move(scene));
        Frames(1);
        return *engine::FindObjectOfType<game::Road>();
    }
    static engine::Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }
    static float Dot2(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Distance on the ground from p to the sampled centre line.
    static float FromCentre(const std::vector<game::RoadSection>& sections, const Vec3& p) {
        float best = 1e9f;
        for (size_t i = 0; i + 1 < sections.size(); ++i) {
            engine::Vec2 a = Flat(sections[i].centre), b = Flat(sections[i + 1].centre), q = Flat(p);
            engine::Vec2 ab = b - a;
            float t = engine::mathf::Clamp01(Dot2(q - a, ab) / std::max(Dot2(ab, ab), 1e-6f));
            best = std::min(best, (q - (a + ab * t)).Length());
        }
        return best;
    }
};

// A right-angle bend of 30 m radius, 12 m wide with 0.9 m kerbs: rays from above over the whole
// bend find the road wherever it should be, at its height, and nothing beyond its edges.
TEST_F(RoadTest, ABendHasNoGapsAndNoSpikes) {
    game::Road& road =
        Lay({{"points",
              Points({{0, 0.05f, -40}, {0, 0.05f, 0}, {9, 0.05f, 21}, {30, 0.05f, 30}, {70, 0.05f, 30}})},
             {"width", 12}});
    auto sections = road.Sections();
    ASSERT_GT(sections.size(), 20u);
    int inside = 0, outside = 0;
    for (float x = -15; x <= 68; x += 0.7f)
        for (float z = -38; z <= 45; z += 0.7f) {
            Vec3 from{x, 5, z};
            float d = FromCentre(sections, from);
            engine::RaycastHit hit;
            bool found =
                engine::Physics::Raycast(from, Vec3::Down(), &hit, 10, engine::QueryTriggers::Ignore);
            if (d < 5.7f) {
                ++inside;
                ASSERT_TRUE(found) << "a gap at " << x << ", " << z;
                EXPECT_NEAR(hit.point.y, 0.05f, 0.02f) << x << ", " << z;
                EXPECT_GT(hit.normal.y, 0.99f);
            } else if (d > 7.0f) {
                ++outside;
                ASSERT_FALSE(found) << "a spike at " << x << ", " << z << " (" << d << " m from the centre)";
            }
        }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
    // Each edge moves on along the road from one section to the next: nothing folds back.
    for (size_t i = 0; i + 1 < sections.size(); ++i)
        for (float side : {-6.9f, 6.9f}) {
            Vec3 a = sections[i].centre + sections[i].right * side;
            Vec3 b = sections[i + 1].centre + sections[i + 1].right * side;
            EXPECT_GT(engine::Dot(b - a, sections[i].forward), 0.0f) << "section " << i;
        }
}

// The collider holds exactly the triangles drawn for the surface and the kerbs, made of the road's
// surface; the picture runs along the road, one repeat every textureLength metres.
TEST_F(RoadTest, TheColliderIsTheMeshAndTheTextureRunsAlongTheRoad) {
    game::Road& road = Lay({{"points", Points({{0, 0, 0}, {0, 2, 60}, {20, 4, 100}})},
                            {"textureLength", 10},
                            {"surface", "Concrete"}});
    engine::Object& o = road.object();
    auto* collider = o.GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->surface, engine::Surface::Concrete);
    const engine::Mesh* surface = o.GetComponent<engine::MeshRenderer>()->resolvedMesh();
    const engine::Mesh* kerbs = o.FindChild("Kerbs")->GetComponent<engine::MeshRenderer>()->resolvedMesh();
    ASSERT_TRUE(surface && kerbs && collider->sharedMesh());
    const auto& shape = *collider->sharedMesh();
    ASSERT_EQ(shape.indices.size(), surface->indices.size() + kerbs->indices.size());
    for (size_t i = 0; i < surface->indices.size(); ++i)
        EXPECT_EQ(shape.positions[shape.indices[i]], surface->vertices[surface->indices[i]].position);
    const size_t base = surface->vertices.size();
    for (size_t i = 0; i < kerbs->indices.size(); ++i)
        EXPECT_EQ(shape.positions[shape.indices[surface->indices.size() + i]],
                  kerbs->vertices[kerbs->indices[i]].position);
    EXPECT_EQ(shape.positions.size(), base + kerbs->vertices.size());
    // v along the road: the last section's v is the road's length over 10 m.
    const auto sections = road.Sections();
    float length = sections.back().distance;
    float most = 0;
    for (const auto& v : surface->vertices)
        most = std::max(most, v.uv.y);
    EXPECT_NEAR(most, length / 10, 0.01f);
    EXPECT_GT(length, 100);
    // A raised end is a wall, not an open slab: a ray along the road into its end hits it.
    engine::RaycastHit hit;
    const auto& end = sections.back();
    EXPECT_TRUE(engine::Physics::Raycast(end.centre + end.forward * 8 - end.up * 0.2f, -end.forward, &hit, 10,
                                         engine::QueryTriggers::Ignore));
}

// Banked 20 degrees through a left-hand curve: the right (outside) edge stands higher than the
// left; barriers stand along both edges and stop a car.
TEST_F(RoadTest, BankingRaisesTheOutsideEdgeAndBarriersLineTheRoad) {
    game::Road& road = Lay({{"points", Points({{0, 1, 0}, {0, 1, 40}, {-30, 1, 70}})},
                            {"banking", {0, 20, 20}},
                            {"barrierHeight", 1}});
    const auto sections = road.Sections();
    const auto& last = sections.back();
    Vec3 right = last.centre + last.right * 6, left = last.centre - last.right * 6;
    EXPECT_NEAR(right.y - left.y, 12 * std::sin(20 * engine::kDeg2Rad), 0.05f);
    EXPECT_NEAR(sections.front().right.y, 0, 1e-4f);
    engine::Object* barriers = road.object().FindChild("Barriers");
    ASSERT_NE(barriers, nullptr);
    EXPECT_EQ(barriers->GetComponent<engine::MeshCollider>()->surface, engine::Surface::Metal);
    // Sideways across the straight, where it is still flat, 0.5 m above the road: the barrier is there.
    engine::RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::Raycast({0, 1.5f, 4}, Vec3::Left(), &hit, 20, engine::QueryTriggers::Ignore));
    EXPECT_NEAR(hit.point.x, -6.9f, 0.2f);
    EXPECT_EQ(&hit.collider->object(), barriers);
}

// On an embankment 3 m up with 20 degree sides, the ground beside the kerb falls away as a slope a
// car can climb, and meets the ground where it should.
TEST_F(RoadTest, AnEmbankmentsSidesSlopeDownToTheGround) {
    Lay({{"points", Points({{0, 3, -40}, {0, 3, 40}})}, {"thickness", 3.6}, {"sideSlope", 20}});
    const float rise = std::tan(20 * engine::kDeg2Rad);
    for (float out : {2.0f, 5.0f, 8.0f}) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({6.9f + out, 10, 0}, Vec3::Down(), &hit, 20,
                                             engine::QueryTriggers::Ignore))
            << out;
        EXPECT_NEAR(hit.point.y, 3.08f - out * rise, 0.05f) << out;
        EXPECT_NEAR(hit.normal.y, std::cos(20 * engine::kDeg2Rad), 0.01f);
    }
}

// Kerbs at bends only: a straight, a right-angle bend of 40 m radius and a straight. The kerb
// picture covers the bend and a few metres either side and nothing else; the edge picture the
// rest; the strip under both is whole, so the collider is the one a road with kerbs all along has.
TEST_F(RoadTest, KerbsAtBendsOnlyKeepTheEdgeStripWhole) {
    const json points = Points({{0, 0, -60}, {0, 0, 0}, {11.7f, 0, 28.3f}, {40, 0, 40}, {100, 0, 40}});
    game::Road& road = Lay({{"points", points},
                            {"kerbBendRadius", 100},
                            {"kerbTexture", {{"resource", "kerb"}}},
                            {"edgeTexture", {{"resource", "asphalt"}}}});
    engine::Object& o = road.object();
    engine::Object *kerbs = o.FindChild("Kerbs"), *edges = o.FindChild("Edges");
    ASSERT_TRUE(kerbs && edges);
    const engine::Mesh* kerbMesh = kerbs->GetComponent<engine::MeshRenderer>()->resolvedMesh();
    const engine::Mesh* edgeMesh = edges->GetComponent<engine::MeshRenderer>()->resolvedMesh();
    ASSERT_TRUE(kerbMesh && edgeMesh);
    EXPECT_NE(kerbs->GetComponent<engine::MeshRenderer>()->material().texture,
              edges->GetComponent<engine::MeshRenderer>()->material().texture);
    // The bend runs from z = 0 to x = 40 (the curve eases into it): kerbs near it and nowhere else.
    auto inBend = [](const Vec3& p) { return p.z > -20 && p.x < 60; };
    auto drawn = [](const engine::Mesh& m, auto&& test) {
        int count = 0;
        for (uint32_t i : m.indices)
            count += test(m.vertices[i].position) ? 1 : 0;
        return count;
    };
    ASSERT_FALSE(kerbMesh->indices.empty());
    EXPECT_EQ(drawn(*kerbMesh, inBend), int(kerbMesh->indices.size()));
    EXPECT_GT(drawn(*kerbMesh, [](const Vec3& p) { return p.z > 10 && p.x < 30; }), 0); // the bend's middle
    EXPECT_GT(drawn(*edgeMesh, [](const Vec3& p) { return p.z < -30; }), 0);
    EXPECT_GT(drawn(*edgeMesh, [](const Vec3& p) { return p.x > 70; }), 0);
    EXPECT_EQ(drawn(*edgeMesh, [](const Vec3& p) { return p.z > 10 && p.x < 30; }), 0);
    const size_t surfaceIndices = o.GetComponent<engine::MeshRenderer>()->resolvedMesh()->indices.size();
    const size_t shape = o.GetComponent<engine::MeshCollider>()->sharedMesh()->indices.size();
    EXPECT_EQ(shape, surfaceIndices + kerbMesh->indices.size() + edgeMesh->indices.size());
    // Down onto the strip on both straights, 0.8 m out of the road: the raised edge is there, under
    // the edge picture.
    const auto sections = road.Sections();
    for (float along : {20.0f, sections.back().distance - 20})
        for (float side : {-6.8f, 6.8f}) {
            const auto& at = *std::find_if(sections.begin(), sections.end(),
                                           [&](const game::RoadSection& s) { return s.distance >= along; });
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(at.centre + at.right * side + Vec3{0, 5, 0}, Vec3::Down(),
                                                 &hit, 10, engine::QueryTriggers::Ignore))
                << along << ", " << side;
            EXPECT_NEAR(hit.point.y, 0.08f * 0.8f / 0.9f, 0.01f) << along << ", " << side;
        }
    // The same road with kerbs all along collides with exactly as many triangles, and has no edges.
    game::Road& plain = Lay({{"points", points}, {"kerbTexture", {{"resource", "kerb"}}}});
    EXPECT_EQ(plain.object().GetComponent<engine::MeshCollider>()->sharedMesh()->indices.size(), shape);
    EXPECT_EQ(plain.object().FindChild("Edges"), nullptr);
}

} // namespace
} // namespace leveltest
