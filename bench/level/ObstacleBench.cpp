// Obstacles: (1) the obstacle levels driven headless by the autopilot with their hazards running
// (game seconds per real second, and how many bodies move in them); (2) the physics step of a yard
// of 200 moving hazards (hammers, fans, sliding walls and spinners from the shipped prefabs) among
// 200 loose crates: once through our components, once as the same motion on Bullet directly, where
// the kinematic parts replay the poses our run recorded. Only the physics step is timed.
#include "bench/level/AutoplayLevel.h"
#include "bench/support/CareerGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "game/track/FanRotation.h"
#include "game/track/HammerRotation.h"
#include "game/track/SlidingWall.h"
#include "game/track/Spinner.h"
#include "setup/AppSetup.h"
#include "setup/TypeRegistration.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;

struct ObstacleGame : CareerGame {
    ObstacleGame() : CareerGame("stunt-rings-bench-obstacles") {}
};

int MovingBodies() {
    int n = 0;
    for (auto* body : engine::FindObjectsOfType<engine::Rigidbody>())
        n += body->isActiveAndEnabled() ? 1 : 0;
    return n;
}

// ---- (1) obstacle levels autoplayed ----

void BM_ObstacleLevelAutoplay(benchmark::State& state) {
    const int level = int(state.range(0));
    ObstacleGame game;
    double gameSeconds = 0;
    int bodies = 0, hazards = 0;
    for (auto _ : state) {
        AutoplayRun run =
            AutoplayLevel(game.engine, level, [&] { bodies = std::max(bodies, MovingBodies()); });
        if (!run.won) state.SkipWithError("the autopilot did not win");
        gameSeconds += run.gameSeconds;
        game::HazardForecast forecast;
        forecast.Find();
        hazards = forecast.count();
    }
    state.counters["game_s_per_real_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["moving_bodies"] = bodies; // kinematic hazards, bricks, crates and the car
    state.counters["timed_hazards"] = hazards;
}
// The counting walks the scene every frame; it is the same in every level, so the comparison holds.
BENCHMARK(BM_ObstacleLevelAutoplay)
    ->Arg(8)
    ->Arg(10)
    ->Arg(12)
    ->Arg(15)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The same, without counting: the speed a `levels check` run sees.
void BM_ObstacleLevelAutoplayPlain(benchmark::State& state) {
    const int level = int(state.range(0));
    ObstacleGame game;
    double gameSeconds = 0;
    for (auto _ : state) {
        AutoplayRun run = AutoplayLevel(game.engine, level);
        if (!run.won) state.SkipWithError("the autopilot did not win");
        gameSeconds += run.gameSeconds;
    }
    state.counters["game_s_per_real_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObstacleLevelAutoplayPlain)
    ->Arg(12)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// ---- (2) 200 moving hazards: our components against Bullet directly ----

constexpr int kWarmup = 50;
constexpr int kMeasured = 500;
constexpr float kStep = 0.02f;
const char* const kKinds[] = {"Hammer", "Fan", "Sliding Wall", "Spinner"};

// The yard: a 20 x 10 grid of hazards 30 m apart, a crate beside each.
void BuildYard() {
    auto* ground = engine::CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({800, 1, 400});
    for (int i = 0; i < 200; ++i) {
        Vec3 at{-285.0f + 30 * float(i % 20), 0, -135.0f + 30 * float(i / 20)};
        Object* hazard = engine::Resources::InstantiatePrefab(kKinds[i % 4]);
        hazard->transform().SetPosition(at);
        Object* crate = engine::CreateObject("Crate");
        crate->transform().SetPosition(at + Vec3{2.5f, 0.6f, 3});
        crate->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1.2f, 1.2f});
        crate->AddComponent<engine::Rigidbody>()->SetMass(40);
    }
}

// Runs the per-frame motion of every hazard for one step (what Update does in a frame).
void MoveHazards(engine::Engine& engine) {
    engine.time().deltaTime = kStep;
    for (auto* c : engine::FindObjectsOfType<game::HammerRotation>())
        c->Update();
    for (auto* c : engine::FindObjectsOfType<game::FanRotation>())
        c->Update();
    for (auto* c : engine::FindObjectsOfType<game::Spinner>())
        c->Update();
    for (auto* c : engine::FindObjectsOfType<game::SlidingWall>())
        c->Update();
}

struct Yard {
    Yard() {
        engine::Log::SetConsole(false);
        engine::Resources::SetAssetsRoot(STUNT_ASSETS);
        app::RegisterAllTypes();
        engine::InstallPhysics(engine);
        engine.ActivateScene(std::make_unique<engine::Scene>("Yard", 0));
        BuildYard();
        engine.Frame(0); // set-up and start, no step
        physics = engine.System<engine::PhysicsSystem>();
    }
    void Step() {
        MoveHazards(engine);
        physics->PhysicsStep(kStep);
    }
    engine::Engine engine;
    engine::PhysicsSystem* physics = nullptr;
};

void BM_HazardStepThroughComponents(benchmark::State& state) {
    Yard yard;
    for (int i = 0; i < kWarmup; ++i)
        yard.Step();
    for (auto _ : state) {
        MoveHazards(yard.engine);
        auto start = std::chrono::steady_clock::now();
        yard.physics->PhysicsStep(kStep);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["kinematic_bodies"] = 0;
    int kinematic = 0;
    for (auto* b : engine::FindObjectsOfType<engine::Rigidbody>())
        kinematic += b->isKinematic() ? 1 : 0;
    state.counters["kinematic_bodies"] = kinematic;
    int awake = 0;
    for (auto* b : engine::FindObjectsOfType<engine::Rigidbody>())
        awake += !b->isKinematic() && !b->IsSleeping() ? 1 : 0;
    state.counters["awake_crates"] = awake;
}
BENCHMARK(BM_HazardStepThroughComponents)
    ->Iterations(kMeasured)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

btTransform ToBullet(const Vec3& p, const Quat& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// The yard rebuilt on Bullet: a compound of boxes per kinematic body, every static collider, the
// crates; the kinematic bodies follow the poses recorded from our run, step by step.
struct RawYard {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> kinematic;
    std::vector<std::vector<btTransform>> poses; // per step, per kinematic body
    size_t step = 0;

    btCollisionShape* Box(const Vec3& half) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
        return shapes.back().get();
    }
    btRigidBody* Add(btCollisionShape* shape, const btTransform& at, float mass, bool isKinematic) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(at));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), shape, inertia);
        // As our bodies are made: sleeping, friction, and the default angular drag of 0.05 a second.
        info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = 0.2f;
        info.m_friction = 0.6f;
        if (mass > 0) info.m_angularDamping = 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies.back().get();
        if (isKinematic) {
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(b);
        return b;
    }
    static Vec3 Half(const engine::BoxCollider& box) {
        Vec3 s = box.transform().lossyScale(), size = box.size();
        return {std::fabs(s.x * size.x) * 0.5f, std::fabs(s.y * size.y) * 0.5f,
                std::fabs(s.z * size.z) * 0.5f};
    }

    explicit RawYard(Yard& ours) {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false); // static boxes never move here

        std::vector<engine::Rigidbody*> movers;
        for (auto* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
            engine::Transform& t = body->transform();
            if (!body->isKinematic()) {
                auto* box = body->GetComponent<engine::BoxCollider>();
                Add(Box(Half(*box)), ToBullet(t.position(), t.rotation()), body->mass(), false);
                continue;
            }
            auto* compound = new btCompoundShape();
            shapes.emplace_back(compound);
            for (auto* box : body->object().GetComponentsInChildren<engine::BoxCollider>()) {
                if (box->isTrigger() || box->attachedRigidbody() != body) continue;
                Vec3 centre = t.InverseTransformDirection(box->transform().TransformPoint(box->center()) -
                                                          t.position());
                Quat rel = t.rotation().Inverse() * box->transform().rotation();
                compound->addChildShape(ToBullet(centre, rel), Box(Half(*box)));
            }
            // A lone box centred on its body goes in as it is, as one would write it by hand.
            btCollisionShape* shape = compound;
            const btTransform& only = compound->getChildTransform(0);
            if (compound->getNumChildShapes() == 1 && only.getOrigin().length2() < 1e-12f &&
                std::fabs(std::fabs(only.getRotation().getW()) - 1) < 1e-6f)
                shape = compound->getChildShape(0);
            kinematic.push_back(Add(shape, ToBullet(t.position(), t.rotation()), 0, true));
            movers.push_back(body);
        }
        for (auto* box : engine::FindObjectsOfType<engine::BoxCollider>())
            if (!box->attachedRigidbody() && !box->isTrigger())
                Add(Box(Half(*box)),
                    ToBullet(box->transform().TransformPoint(box->center()), box->transform().rotation()), 0,
                    false);
        for (auto* capsule : engine::FindObjectsOfType<engine::CapsuleCollider>())
            if (!capsule->attachedRigidbody() && !capsule->isTrigger()) {
                // The spinners' posts: upright capsules scaled like their objects.
                Vec3 s = capsule->transform().lossyScale();
                float radius = capsule->radius() * std::max(std::fabs(s.x), std::fabs(s.z));
                float middle = std::max(0.0f, capsule->height() * std::fabs(s.y) - 2 * radius);
                shapes.push_back(std::make_unique<btCapsuleShape>(radius, middle));
                Add(shapes.back().get(),
                    ToBullet(capsule->transform().TransformPoint(capsule->center()),
                             capsule->transform().rotation()),
                    0, false);
            }
        // Record where our run moves every kinematic body in each step.
        for (int i = 0; i < kWarmup + kMeasured; ++i) {
            MoveHazards(ours.engine);
            std::vector<btTransform> now;
            for (auto* m : movers)
                now.push_back(ToBullet(m->transform().position(), m->transform().rotation()));
            poses.push_back(std::move(now));
        }
    }
    void Move() {
        const auto& now = poses[std::min(step++, poses.size() - 1)];
        for (size_t i = 0; i < kinematic.size(); ++i)
            kinematic[i]->getMotionState()->setWorldTransform(now[i]);
    }
    void Step() { world.stepSimulation(kStep, 0, kStep); }
};

void BM_HazardStepBulletDirectly(benchmark::State& state) {
    Yard ours; // only to build the same yard and record its motion
    auto raw = std::make_unique<RawYard>(ours);
    for (int i = 0; i < kWarmup; ++i) {
        raw->Move();
        raw->Step();
    }
    for (auto _ : state) {
        raw->Move();
        auto start = std::chrono::steady_clock::now();
        raw->Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["kinematic_bodies"] = double(raw->kinematic.size());
    int awake = 0;
    for (auto& b : raw->bodies)
        awake += b->getInvMass() > 0 && b->isActive() ? 1 : 0;
    state.counters["awake_crates"] = awake;
}
BENCHMARK(BM_HazardStepBulletDirectly)->Iterations(kMeasured)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
