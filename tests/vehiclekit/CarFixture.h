/*
 * Sets up the headless world that the car tests run in and gives them short calls to fill it, move
 * time on and measure the result. A test usually lays ground, spawns a car from a prefab, gives it
 * half a second to settle, writes its inputs, and reads its state after a number of 0.02 s frames.
 * Console logging, input and the asset root are set through static calls rather than on the
 * fixture's own engine, so the destructor clears the input and turns the console on again for the
 * next test.
 */
#pragma once
// A headless engine with physics and input, flat ground, and the car templates from the assets.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "vehiclekit/AirFlipControl.h"
#include "vehiclekit/DrivingAssist.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/Gearbox.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleDamage.h"
#include "vehiclekit/VehicleEngine.h"
#include "vehiclekit/VehicleKitTypes.h"
#include "vehiclekit/Wheel.h"

#include <gtest/gtest.h>

#include <string>

namespace car_test {

inline const char* const kTemplates[] = {"Car Sprinter", "Car Brute", "Car Drifter", "Car Rocket"};
// Every car the garage sells.
inline const char* const kGarageCars[] = {"Car Sprinter", "Car Drifter", "Car Brute",  "Car Rocket",
                                          "Car Buggy",    "Car Muscle",  "Car Pickup", "Car Prototype"};

class CarTest : public ::testing::Test {
protected:
    CarTest() {
        engine::Log::SetConsole(false);
        engine::Input::Reset();
        engine::Resources::SetRoot(STUNT_ASSETS "/resources");
        vehiclekit::RegisterVehicleKitTypes();
        engine::RegisterRenderTypes(); // the templates carry their wheel meshes
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine::InstallPhysics(engine);
    }
    ~CarTest() override {
        engine::Input::Reset();
        engine::Log::SetConsole(true);
    }

    // The position is the middle of the box: Ground() puts a 1 m thick block at y = -0.5 to get
    // its top to 0.
    engine::Object* Block(const std::string& name, const engine::Vec3& at, const engine::Vec3& size,
                          const engine::Vec3& euler = {}) {
        engine::Object* o = engine::CreateObject(name);
        o->transform().SetPositionAndRotation(at, engine::Quat::Euler(euler));
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }
    // Flat asphalt, 2 km square, top face at y = 0.
    void Ground() { Block("Ground", {0, -0.5f, 0}, {2000, 1, 2000}); }

    vehiclekit::Vehicle* Spawn(const std::string& name = "Car Sprinter",
                               const engine::Vec3& at = {0, 0.2f, 0}, float yaw = 0) {
        engine::Object* car = engine::Resources::InstantiatePrefab(name);
        // A missing prefab gives null, so a test can stop with ASSERT_NE before using the car.
        if (!car) return nullptr;
        car->transform().SetPositionAndRotation(at, engine::Quat::Euler(0, yaw, 0));
        return car->GetComponent<vehiclekit::Vehicle>();
    }
    // Fifty steps make one second.
    void Steps(int n) { engine.RunFrames(n, 0.02); }
    // Runs steps until `done` holds or `limit` steps passed; returns the steps taken.
    template <class F> int StepsUntil(F done, int limit) {
        // The condition is asked before each step, so the result is 0 when it already holds, and
        // it is not asked again after the last step.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Steps(1);
        }
        return limit;
    }
    // The cosine of the car's lean: 1 is level, 0 on its side, -1 on its roof.
    static float Upright(const vehiclekit::Vehicle& v) {
        return engine::Dot(v.transform().up(), engine::Vec3::Up());
    }

    engine::Engine engine;
};

} // namespace car_test
