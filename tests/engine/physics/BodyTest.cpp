/*
 * Checks the physics engine by building small scenes, running them for a set number of steps and
 * comparing the outcome with figures worked out by hand. Objects come mostly from Box() and
 * Ground(), are changed through their Rigidbody, their transform or the Physics settings, and
 * Steps() then advances the world by 0.02 s a step. Forces and contacts show up only after
 * stepping, whereas bounds, mesh parsing and ray queries are also checked without it. Contacts are
 * read from the event log that each object keeps. The simulated world belongs to the active scene,
 * so replacing the scene replaces the world.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;
using namespace physics_test;

namespace {

class BodyTest : public PhysicsTest {};

struct ForceCase {
    ForceMode mode;
    float mass;
    // Speed gained along y, in m/s, by a push of 140 in the given mode over one step.
    float expectedDv;
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// (0, 140, 0) added once before a 0.02 s step.
TEST_P(ForceModeTest, OneCallChangesTheVelocityAsTheModeSays) {
    Object* o = Box("Crate", {0, 10, 0}, {1, 1, 1}, Kind::Dynamic);
    Rigidbody& rb = Body(o);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0);
    rb.SetMass(GetParam().mass);
    rb.AddForce({0, 140, 0}, GetParam().mode);
    EXPECT_EQ(rb.velocity().y, 0); // nothing happens before the step
    Steps(1);
    // The tolerance scales with the expected value, because the cases range from about 0.0019 to
    // 140 m/s.
    EXPECT_NEAR(rb.velocity().y, GetParam().expectedDv, GetParam().expectedDv * 1e-4f);
    Steps(1);
    EXPECT_NEAR(rb.velocity().y, GetParam().expectedDv, GetParam().expectedDv * 1e-4f); // once only
}

// Force gives 140 * 0.02 / mass: 2.8 for mass 1 and about 0.00187 for 1500. Acceleration leaves
// out the mass, 140 * 0.02 = 2.8. Impulse leaves out the time, 140 / 2 = 70. VelocityChange leaves
// out both and adds 140.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 1, 2.8f},
                                           ForceCase{ForceMode::Force, 1500, 140 * 0.02f / 1500},
                                           ForceCase{ForceMode::Acceleration, 1500, 2.8f},
                                           ForceCase{ForceMode::Impulse, 2, 70},
                                           ForceCase{ForceMode::VelocityChange, 1500, 140}));

TEST_F(BodyTest, ForceAtAPositionAlsoTurnsTheBody) {
    Object* o = Box("Crate", {0, 10, 0}, {1, 1, 1}, Kind::Dynamic);
    Rigidbody& rb = Body(o);
    rb.SetUseGravity(false);
    rb.AddForceAtPosition({0, 0, 100}, {1, 10, 0}, ForceMode::Impulse);
    Steps(1);
    // Pushing off centre does not weaken the linear part: an impulse of 100 on mass 1 still gives
    // 100 m/s.
    EXPECT_NEAR(rb.velocity().z, 100, 1e-3);
    // (1,0,0) x (0,0,100) = (0,-100,0): a turn about -y.
    EXPECT_LT(rb.angularVelocity().y, -1);
    EXPECT_NEAR(rb.angularVelocity().x, 0, 1e-4);
}

TEST_F(BodyTest, GravityChangeActsFromTheNextStep) {
    Object* o = Box("Crate", {0, 10, 0}, {1, 1, 1}, Kind::Dynamic);
    Rigidbody& rb = Body(o);
    rb.SetAngularDrag(0);
    Steps(1);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-4);
    Physics::SetGravity({0, 9.81f, 0});
    EXPECT_EQ(Physics::gravity(), Vec3(0, 9.81f, 0));
    // The first step gave -0.1962 m/s and the reversed gravity adds 0.1962, so the body is at rest
    // again.
    Steps(1);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-4);
    Physics::SetGravity({});
    Steps(5);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-4);
}

TEST_F(BodyTest, WithoutGravityABodyKeepsItsVelocity) {
    Object* o = Box("Crate", {0, 10, 0}, {1, 1, 1}, Kind::Dynamic);
    Body(o).SetUseGravity(false);
    Body(o).SetVelocity({1, 0, 0});
    // Fifty steps of 0.02 s are one second, which at 1 m/s is one metre.
    Steps(50);
    EXPECT_NEAR(o->transform().position().x, 1, 1e-3);
    EXPECT_NEAR(o->transform().position().y, 10, 1e-4);
}

TEST_F(BodyTest, DragSlowsByOneMinusDragTimesStepEachStep) {
    Object* o = Box("Crate", {0, 10, 0}, {1, 1, 1}, Kind::Dynamic);
    Body(o).SetUseGravity(false);
    Body(o).SetDrag(5);
    Body(o).SetVelocity({10, 0, 0});
    Steps(1);
    // 10 * (1 - 0.1) is 9. Exponential decay would give about 9.048, which the tolerance rules
    // out.
    EXPECT_NEAR(Body(o).velocity().x, 10 * (1 - 5 * 0.02f), 1e-3);
}

TEST_F(BodyTest, ABodyAddedAtRunTimeFallsAtOnceAndARemovedOneLeavesAStaticCollider) {
    Ground();
    // A static box has a collider but no Rigidbody, so the one added below turns it into a moving
    // body.
    Object* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, Kind::Static);
    Steps(5);
    EXPECT_EQ(crate->transform().position().y, 5); // static: stays
    auto* rb = crate->AddComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 1);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.05f);
    Steps(1);
    EXPECT_LT(crate->transform().position().y, 5);
    // Falling 4.5 m takes a little under one second, so two seconds leave time to settle.
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f); // resting on the ground
    // Only the body is destroyed. The collider has to stay in the world for the ball to land on.
    Destroy(rb);
    Steps(1);
    Object* ball = Box("Ball", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // The crate's top is at 1 and half the ball's height is 0.25, hence 1.25.
    EXPECT_NEAR(ball->transform().position().y, 1.25f, 0.05f); // on top of the now static crate
}

TEST_F(BodyTest, AKinematicWallMovedByItsTransformPushesABox) {
    Ground();
    Object* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic);
    Object* wall = Box("Wall", {-3, 1, 0}, {1, 2, 4}, Kind::Kinematic);
    Steps(10);
    for (int i = 0; i < 100; ++i) {
        wall->transform().Translate({0.05f, 0, 0}, Space::World);
        Steps(1);
    }
    // The wall's front face ended at x = 2.5; the crate is ahead of it.
    EXPECT_GT(crate->transform().position().x, 2.5f);
    // -3 + 100 * 0.05 = 2: the crate's weight does not hold a kinematic body back.
    EXPECT_NEAR(wall->transform().position().x, 2, 1e-3);
}

TEST_F(BodyTest, ARotatingKinematicFanPushesABox) {
    Ground();
    Object* crate = Box("Crate", {2, 0.5f, 0.8f}, {1, 1, 1}, Kind::Dynamic);
    // The arm's side lies at z = 0.15 and the crate's near face at 0.3, so they start apart and
    // the sweep makes the contact.
    Object* fan = Box("Fan", {0, 0.5f, 0}, {6, 1, 0.3f}, Kind::Kinematic);
    Steps(5);
    Vec3 start = crate->transform().position();
    for (int i = 0; i < 50; ++i) {
        fan->transform().Rotate({0, -90 * 0.02f, 0}); // the arm sweeps toward the crate
        Steps(1);
    }
    EXPECT_GT(Distance(crate->transform().position(), start), 0.5f);
}

TEST_F(BodyTest, ContactEnterReachesBothPartiesOnce) {
    Object* ground = Ground();
    Object* crate = Box("Crate", {0, 2, 0}, {1, 1, 1}, Kind::Dynamic);
    Steps(100);
    // The crate rests on the ground for part of these two seconds, and a lasting contact must not
    // add further events.
    EXPECT_EQ(Log(crate).events, std::vector<std::string>{"hit:Ground"});
    EXPECT_EQ(Log(ground).events, std::vector<std::string>{"hit:Crate"});
    // The ground has no Rigidbody, so the hit carries a null one and handlers must check for it.
    EXPECT_EQ(Log(crate).lastHit.rigidbody, nullptr);
    // The velocity is the other party's as seen from the crate, so a fall onto still ground reads
    // as positive y.
    EXPECT_GT(Log(crate).lastHit.relativeVelocity.y, 4); // the ground came up at about 5.6 m/s
    ASSERT_FALSE(Log(crate).lastHit.contacts.empty());
    EXPECT_GT(Log(crate).lastHit.contacts[0].normal.y, 0.9f);
}

TEST_F(BodyTest, KinematicAgainstStaticMakesNoContact) {
    Object* ground = Ground();
    // The slab's underside is at 0.2 - 0.5 = -0.3, so it is sunk into the ground from the start
    // and still reports nothing.
    Object* slab = Box("Slab", {0, 0.2f, 0}, {1, 1, 1}, Kind::Kinematic);
    Steps(5);
    EXPECT_TRUE(Log(ground).events.empty());
    EXPECT_TRUE(Log(slab).events.empty());
}

// Debris falls through a body in its way onto the ground, rests on other debris, and a ray down
// through it meets the body beneath; a body that stops being debris is solid again.
TEST_F(BodyTest, DebrisMeetsOnlyStaticCollidersAndOtherDebris) {
    Ground();
    Object* car = Box("Car", {0, 0.5f, 0}, {4, 1, 4}, Kind::Dynamic);
    Object* below = Box("Brick", {0, 2, 0}, {1, 0.5f, 1}, Kind::Dynamic);
    Object* above = Box("Brick 2", {0, 3, 0}, {1, 0.5f, 1}, Kind::Dynamic);
    Body(below).SetDebris(true);
    Body(above).SetDebris(true);
    // Both bricks end up inside the car, which fills y from 0 to 1: one spans 0 to 0.5 and the
    // other 0.5 to 1.
    Steps(100);
    EXPECT_NEAR(car->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(below->transform().position().y, 0.25f, 0.05f) << "through the car onto the ground";
    EXPECT_NEAR(above->transform().position().y, 0.75f, 0.05f) << "on the other brick";
    EXPECT_EQ(Log(car).Count("hit:Brick") + Log(car).Count("hit:Brick 2"), 0);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(&hit.collider->object(), car);
    Body(above).SetDebris(false);
    Steps(5);
    EXPECT_EQ(Log(car).Count("hit:Brick 2"), 1) << "solid again, it meets the car it lies in";
}

TEST_F(BodyTest, ScriptedMovesOfADynamicBodyTeleportIt) {
    Object* o = Box("Crate", {0, 10, 0}, {1, 1, 1}, Kind::Dynamic);
    Body(o).SetUseGravity(false);
    Steps(1);
    // Were the jump taken for motion, 5 m in one step would mean 250 m/s.
    o->transform().SetPosition({5, 1, 0});
    Steps(1);
    EXPECT_NEAR(o->transform().position().x, 5, 1e-4);
}

TEST_F(BodyTest, ClosestPointOnBoundsClampsToTheWorldBox) {
    Object* o = Box("Crate", {0, 0, 0}, {2, 2, 2}, Kind::Static);
    auto* c = o->GetComponent<BoxCollider>();
    // Each axis is clamped on its own to -1..1: 5 becomes 1, 0.5 stays and -3 becomes -1.
    EXPECT_EQ(c->ClosestPointOnBounds({5, 0.5f, -3}), Vec3(1, 0.5f, -1));
    EXPECT_EQ(c->ClosestPointOnBounds({0.2f, -0.3f, 0.9f}), Vec3(0.2f, -0.3f, 0.9f)); // inside: itself
    o->transform().SetRotation(Quat::Euler(0, 45, 0));
    // Bounds follow the transform at once, without a step. They stay aligned to the world axes, so
    // a box turned by 45 degrees needs cos 45 + sin 45 = 1.414 on x.
    Bounds b = c->bounds();
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4);
    EXPECT_NEAR(b.extents.y, 1, 1e-5);
    EXPECT_NEAR(c->ClosestPointOnBounds({5, 0, 0}).x, std::sqrt(2.0f), 1e-4);
}

TEST_F(BodyTest, BoundsOfSpheresCapsulesAndScaledBoxes) {
    Object* o = CreateObject("Ball");
    o->transform().SetPosition({1, 2, 3});
    o->transform().SetLocalScale({2, 1, 1});
    auto* s = o->AddComponent<SphereCollider>();
    s->SetCenter({0, 1, 0});
    EXPECT_EQ(s->bounds().center, Vec3(1, 3, 3));
    EXPECT_EQ(s->bounds().extents, Vec3(1, 1, 1)); // radius 0.5 scaled by the largest axis
    auto* box = o->AddComponent<BoxCollider>();
    // Unlike the sphere, a box scales per axis: half of the unit size times (2, 1, 1).
    EXPECT_EQ(box->bounds().extents, Vec3(1, 0.5f, 0.5f));
    Object* p = CreateObject("Pill");
    auto* cap = p->AddComponent<CapsuleCollider>();
    // Direction 2 lays the capsule along z, so its half height of 1 appears there and its radius
    // of 0.5 on x and y.
    cap->SetDirection(2);
    EXPECT_EQ(cap->bounds().extents, Vec3(0.5f, 0.5f, 1));
}

TEST_F(BodyTest, RaycastsFindTheNearestColliderAndCanSkipTriggers) {
    Ground();
    Box("Zone", {0, 2, 0}, {2, 2, 2}, Kind::Static, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider->object().name, "Zone");
    // The zone's top is at 2 + 1 = 3, seven below the ray's start, so the ray of length 5 further
    // down ends before it.
    EXPECT_NEAR(hit.distance, 7, 1e-3);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit, 100, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->object().name, "Ground");
    EXPECT_NEAR(hit.point.y, 0, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}, 100));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 5));
}

// Short rays down onto a 2 km slab, far from the origin and off its tilted twin: the kind a wheel casts
// every step. Every one of them meets the top face at the right distance.
TEST_F(BodyTest, ShortRaysAlwaysMeetALargeSlab) {
    Box("Slab", {0, -0.5f, 0}, {2000, 1, 2000}, Kind::Static);
    Object* tilted = Box("Tilted", {0, 0, 0}, {2000, 1, 2000}, Kind::Static);
    tilted->transform().SetPositionAndRotation({3000, -0.5f, 0}, Quat::Euler(0, 0, 10));
    int misses = 0, wrong = 0;
    for (int i = 0; i < 400; ++i) {
        // Heights run from 0.45 to 0.57, below the ray length of 0.64, so every ray reaches the
        // face at y = 0 and its distance equals y. The cycles of 37 and 11 line up again only
        // after 407 rays, so no two of the 400 share both offsets.
        float x = -900 + i * 4.5f, z = 300 + (i % 37) * 3.1f, y = 0.45f + (i % 11) * 0.012f;
        RaycastHit hit;
        if (!Physics::Raycast({x, y, z}, {0, -1, 0}, &hit, 0.64f))
            ++misses;
        else if (std::fabs(hit.distance - y) > 1e-3f || hit.normal.y < 0.9999f)
            ++wrong;
    }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(wrong, 0);
    RaycastHit hit;
    Vec3 up = tilted->transform().up();
    // The tilt is about z, so moving 500 along z stays in the slab's middle plane, and half its
    // thickness along `up` lands on the top face.
    Vec3 top = Vec3{3000, -0.5f, 500} + up * 0.5f;
    ASSERT_TRUE(Physics::Raycast(top + up * 2, -up, &hit, 3));
    EXPECT_EQ(hit.collider->object().name, "Tilted");
    EXPECT_NEAR(hit.distance, 2, 1e-3);
    EXPECT_NEAR(Dot(hit.normal, up), 1, 1e-4);
    EXPECT_FALSE(Physics::Raycast({0, -0.5f, 400}, {0, -1, 0}, 0.2f)) << "a ray from inside meets nothing";
}

TEST_F(BodyTest, MeshCollidersAreSolidGround) {
    // Face indices count from 1. The two triangles form a 20 by 20 square, wound so that their
    // right-hand normals point up.
    auto mesh = std::make_shared<CollisionMesh>(
        ParseObjMesh("v -10 0 -10\nv 10 0 -10\nv 10 0 10\nv -10 0 10\nf 1 3 2\nf 1 4 3\n", "floor.obj"));
    Object* floor = CreateObject("Floor");
    floor->AddComponent<MeshCollider>()->SetMesh(mesh);
    Object* crate = Box("Crate", {0, 3, 0}, {1, 1, 1}, Kind::Dynamic);
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(floor->GetComponent<MeshCollider>()->bounds().extents.x, 10, 1e-4);
}

TEST_F(BodyTest, BadMeshTextNamesTheSourceAndLine) {
    // Returning "no error" when nothing is thrown makes a missing exception show up as a plain
    // text mismatch.
    auto error = [](const std::string& text) {
        try {
            ParseObjMesh(text, "ramp.obj");
        } catch (const MeshFormatError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(error("v 0 0 0\nv 1 0 0\nf 1 2 3\n"),
              "ramp.obj: line 3: face corner 3 refers to a missing vertex");
    EXPECT_EQ(error("v 0 0\n"), "ramp.obj: line 1: a vertex needs three numbers");
    EXPECT_EQ(error("v 0 0 0\nf 1 x 1\n"), "ramp.obj: line 2: bad face corner \"x\"");
    EXPECT_EQ(error("# nothing\n"), "ramp.obj: line 1: no faces");
}

TEST_F(BodyTest, TheWorldGoesWithItsScene) {
    Ground();
    Object* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
    Steps(2);
    EXPECT_NE(engine.activeScene().FindExtension<PhysicsWorld>(), nullptr);
    (void)crate;
    engine.ActivateScene(std::make_unique<Scene>("next", 1));
    PhysicsWorld* fresh = engine.activeScene().FindExtension<PhysicsWorld>();
    // A new scene may have no world yet or an empty one; both are accepted.
    EXPECT_TRUE(fresh == nullptr || fresh->bodyCount() == 0);
    Object* ball = Box("Ball", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
    Steps(1);
    EXPECT_LT(ball->transform().position().y, 5);
    // Exactly one body shows that the old scene's crate was not carried over.
    EXPECT_EQ(engine.activeScene().FindExtension<PhysicsWorld>()->bodyCount(), 1);
}

TEST_F(BodyTest, InstantiatedBodiesSimulateOnTheirOwn) {
    Ground();
    Object* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
    // The mass is set before copying and differs from the default of 1, so the copy can have 3
    // only by taking it from the original.
    Body(crate).SetMass(3);
    Object* copy = Instantiate(*crate, {4, 5, 0}, Quat::Identity());
    Steps(100);
    EXPECT_EQ(Body(copy).mass(), 3);
    EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.05f);
    // The crates stand 4 m apart and do not touch, so any sideways drift would mean that the two
    // bodies share state.
    EXPECT_NEAR(copy->transform().position().x, 4, 0.05f);
    EXPECT_NEAR(crate->transform().position().x, 0, 0.05f);
}

} // namespace
