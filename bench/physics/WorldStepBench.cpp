// One physics step of a busy world: a car, 500 dynamic boxes and 50 kinematic rotating arms that
// keep sweeping through them. Once through our components (a frame of the engine: the car's step,
// the arms' per-frame turn, sync, simulation, pose write-back, trigger and contact tracking), once
// with the same world built and stepped on Bullet directly (a raycast vehicle for the car).
// Both run the same 500 steps after the same 50-step warm-up, so they cover the same motion.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleKitTypes.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

// Both benchmarks take their iteration count from kMeasured, so the library cannot pick its own; a
// different count would time a different stretch of the motion.
constexpr int kWarmup = 50;
constexpr int kMeasured = 500;
constexpr float kStep = 0.02f;
// At 0.02 s a step this is 1.8 degrees, so a full turn takes 200 steps and the measured 500 cover
// two and a half.
constexpr float kArmSpeed = 90; // degrees per second

// Where things go, shared by both worlds.
std::vector<Vec3> BoxSpots() {
    std::vector<Vec3> out;
    // 25 x 20 = 500 unit cubes with 1 m gaps, resting on y = 0, the top of the ground.
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 20; ++j)
            out.push_back({-24.0f + 2 * i, 0.5f, -19.0f + 2 * j});
    return out;
}
std::vector<Vec3> ArmSpots() {
    std::vector<Vec3> out;
    // 10 x 5 = 50 arms, 8 m apart. An arm is 6 m long and turns about its middle, so neighbours
    // cannot touch. Their z values are even and the boxes' odd, so the arms start in the gaps
    // between rows.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 5; ++j)
            out.push_back({-36.0f + 8 * i, 0.5f, -16.0f + 8 * j});
    return out;
}
// Full edge lengths, not half extents.
const Vec3 kBox{1, 1, 1}, kArm{6, 1, 0.3f}, kGround{400, 1, 400};

// ---- through our components ----

class Spin : public Component {
public:
    void Update() override { transform().Rotate({0, kArmSpeed * Time::deltaTime(), 0}); }
};

// Makes a collider without a body; the caller adds a Rigidbody to whatever should move, and the
// ground gets none.
Object* Block(const char* name, const Vec3& at, const Vec3& size) {
    Object* o = CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

void BM_StepThroughComponents(benchmark::State& state) {
    Log::SetConsole(false);
    Resources::SetRoot(STUNT_ASSETS "/resources");
    vehiclekit::RegisterVehicleKitTypes();
    engine::RegisterRenderTypes(); // the templates carry their wheel meshes
    Engine engine;
    InstallPhysics(engine);
    Block("Ground", {0, -0.5f, 0}, kGround);
    for (const Vec3& p : BoxSpots())
        Block("Box", p, kBox)->AddComponent<Rigidbody>();
    for (const Vec3& p : ArmSpots()) {
        Object* arm = Block("Arm", p, kArm);
        arm->AddComponent<Rigidbody>()->SetKinematic(true);
        arm->AddComponent<Spin>();
    }
    Object* car = Resources::InstantiatePrefab("Car Sprinter");
    car->transform().SetPosition({0, 0.2f, 60});
    auto* vehicle = car->GetComponent<vehiclekit::Vehicle>();
    vehicle->SetThrottle(0.5f);
    vehicle->SetSteering(0.5f);
    engine.RunFrames(kWarmup, kStep);
    for (auto _ : state)
        engine.Frame(kStep);
}
BENCHMARK(BM_StepThroughComponents)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);

// ---- Bullet directly ----

struct RawWorld {
    // Declaration order matters: the dispatcher reads the configuration while it is built, and the
    // world is handed pointers to all four objects above it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet keeps plain pointers to shapes and motion states, so these vectors own them. Growth
    // moves only the unique_ptrs, and the addresses stay valid.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> arms;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> car;

    // Mass 0 gives a body that forces cannot move: the ground, or an arm once flagged kinematic.
    btRigidBody* Add(btCollisionShape* shape, const Vec3& at, float mass, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z})));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), shape, inertia);
        info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = 0.2f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies.back().get();
        if (kinematic) {
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body must stay active, or Bullet stops reading its motion state and the
            // arm freezes. Set this before addRigidBody, which puts massless bodies to sleep
            // unless deactivation is disabled.
            b->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(b);
        return b;
    }
    btCollisionShape* Box(const Vec3& size) {
        // Bullet wants half extents: the 6 x 1 x 0.3 arm becomes 3 x 0.5 x 0.15.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    }

    RawWorld() {
        world.setGravity({0, -9.81f, 0});
        // Bounds are refreshed only for active bodies, which spares the ground and sleeping boxes;
        // the arms still count because Add keeps them awake.
        world.setForceUpdateAllAabbs(false);
        Add(Box(kGround), {0, -0.5f, 0}, 0, false);
        btCollisionShape* box = Box(kBox);
        for (const Vec3& p : BoxSpots())
            Add(box, p, 1, false);
        btCollisionShape* arm = Box(kArm);
        for (const Vec3& p : ArmSpots())
            arms.push_back(Add(arm, p, 0, true));
        AddCar();
    }
    void AddCar() {
        // A compound does not own its children, so Box stores them in shapes as well. The body's
        // origin is its centre of mass, and both boxes sit above it, which keeps the weight low.
        auto* compound = new btCompoundShape();
        shapes.emplace_back(compound);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.2f, 0}),
                                Box({1.8f, 0.5f, 4.2f}));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.65f, -0.3f}),
                                Box({1.5f, 0.45f, 2.0f}));
        btRigidBody* chassis = Add(compound, {0, 0.6f, 60}, 1050, false);
        // The raycast vehicle does not wake its chassis, so a sleeping car would ignore the
        // throttle.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning;
        car = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        // As an action, the vehicle is updated inside each stepSimulation call.
        world.addAction(car.get());
        // Wheels 0 and 1 are the front pair, 2 and 3 the rear; Step relies on this numbering. The
        // wheel rays reach 0.3 + 0.34 = 0.64 m down from a mount at 0.6 + 0.1 = 0.7 m, so the car
        // drops 6 cm before the springs engage.
        for (int i = 0; i < 4; ++i) {
            btVector3 at(i % 2 ? 0.82f : -0.82f, 0.1f, i < 2 ? 1.35f : -1.35f);
            btWheelInfo& w = car->addWheel(at, {0, -1, 0}, {-1, 0, 0}, 0.3f, 0.34f, tuning, i < 2);
            w.m_suspensionStiffness = 30;
            w.m_wheelsDampingRelaxation = 2.3f;
            w.m_wheelsDampingCompression = 4.4f;
            w.m_frictionSlip = 1.3f;
            w.m_rollInfluence = 0.35f;
        }
    }
    void Step() {
        btQuaternion turn(btVector3(0, 1, 0), kArmSpeed * kStep * kDeg2Rad);
        for (btRigidBody* a : arms) {
            btTransform t;
            a->getMotionState()->getWorldTransform(t);
            t.setRotation(t.getRotation() * turn);
            // The pose goes to the motion state, not the body, so Bullet derives a velocity from
            // the change and the arm pushes boxes instead of teleporting into them.
            a->getMotionState()->setWorldTransform(t);
        }
        // Rear drive: 2 x 1500 N on 1050 kg, at most about 2.9 m/s² while the tyres grip.
        for (int i = 2; i < 4; ++i)
            car->applyEngineForce(1500, i);
        car->setSteeringValue(0.3f, 0);
        car->setSteeringValue(0.3f, 1);
        // Zero substeps makes Bullet advance once by exactly kStep, with no accumulated time or
        // interpolation.
        world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_StepBulletDirectly(benchmark::State& state) {
    auto raw = std::make_unique<RawWorld>();
    // The same untimed warm-up that RunFrames gives the component version.
    for (int i = 0; i < kWarmup; ++i)
        raw->Step();
    for (auto _ : state)
        raw->Step();
}
BENCHMARK(BM_StepBulletDirectly)->Iterations(kMeasured)->Unit(benchmark::kMillisecond);

} // namespace
