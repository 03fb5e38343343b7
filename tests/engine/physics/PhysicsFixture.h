#pragma once
// A headless engine with physics, and small builders for bodies and colliders.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

// Records the physics callbacks its object receives: "enter:<other>", "exit:<other>", "hit:<other>".
class EventLog : public engine::Component {
public:
    std::vector<std::string> events;
    engine::Collision lastHit;
    void OnTriggerEnter(engine::Collider& c) override { events.push_back("enter:" + c.object().name); }
    void OnTriggerExit(engine::Collider& c) override { events.push_back("exit:" + c.object().name); }
    void OnCollisionEnter(engine::Collision& c) override {
        events.push_back("hit:" + c.collider->object().name);
        lastHit = c;
    }
    int Count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

enum class Kind { Static, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        engine::Log::SetConsole(false);
        engine::RegisterPhysicsTypes();
        engine::InstallPhysics(engine);
    }
    ~PhysicsTest() override { engine::Log::SetConsole(true); }

    engine::Object* Box(const std::string& name, const engine::Vec3& at, const engine::Vec3& size, Kind kind,
                        bool trigger = false) {
        engine::Object* o = engine::CreateObject(name);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        if (kind != Kind::Static) {
            auto* rb = o->AddComponent<engine::Rigidbody>();
            rb->SetKinematic(kind == Kind::Kinematic);
        }
        o->AddComponent<EventLog>();
        return o;
    }
    engine::Object* Ground() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, Kind::Static); }
    static EventLog& Log(engine::Object* o) { return *o->GetComponent<EventLog>(); }
    static engine::Rigidbody& Body(engine::Object* o) { return *o->GetComponent<engine::Rigidbody>(); }
    void Steps(int n) { engine.RunFrames(n, 0.02); }

    engine::Engine engine;
};

} // namespace physics_test
