#pragma once
// A headless engine with real Bullet physics and every component type registered; every frame is
// one 0.02 s physics step. Small builders for the bodies the hazards act on.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "setup/AppSetup.h"
#include "setup/TypeRegistration.h"

#include <gtest/gtest.h>

#include <string>

namespace obstacletest {

using engine::Object;
using engine::Vec3;

class ObstacleTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    ObstacleTest() {
        engine::Log::SetConsole(false);
        app::RegisterAllTypes();
        app::InstallSystems(engine, app::AppOptions{});
        engine::Random::InitState(7);
    }
    ~ObstacleTest() override {
        engine::Time::SetTimeScale(1);
        engine::Log::SetConsole(true);
    }

    void Frames(int n) { engine.RunFrames(n, kDt); }
    void Seconds(float s) { Frames(int(s / kDt + 0.5)); }
    float Now() const { return float(engine.time().time); }

    static Object* Static(const std::string& name, const Vec3& at, const Vec3& size, bool trigger = false,
                          Object* parent = nullptr) {
        Object* o = engine::CreateObject(name, parent);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return o;
    }
    // A dynamic box; tag "Car" makes it the player's car for the props.
    static Object* Body(const std::string& name, const Vec3& at, float mass = 1,
                        const std::string& tag = "Untagged", bool gravity = false) {
        Object* o = Static(name, at, {1, 1, 1});
        o->tag = tag;
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(gravity);
        return o;
    }
    static engine::Rigidbody& RB(Object* o) { return *o->GetComponent<engine::Rigidbody>(); }

    engine::Engine engine;
    engine::LogCapture log;
};

} // namespace obstacletest
