#pragma once
// A headless driving scene (tests/fixtures/vehicle/drive.json) with real physics, the real car
// templates, the progress store in a temporary SQLite file and scripted input.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/ProgressStore.h"
#include "game/car/CarTypes.h"
#include "game/car/spawn/VehicleMenu.h"
#include "game/common/HudLink.h"
#include "vehiclekit/Vehicle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace vehicle_test {

// Runs `after` after every physics step (before the next step's callbacks), for as long as it lives.
class StepHook : public engine::Component {
public:
    std::function<void()> after;
    void Start() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        while (true) {
            co_await engine::NextPhysicsStep{};
            if (after) after();
        }
    }
};

// Stands in for the gameplay HUD controller: counts interstitial requests.
class HudStandIn : public engine::Component {
public:
    int interstitials = 0;
    void Awake() override {
        game::HudLink::Set(this, [this] { ++interstitials; });
    }
};

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("stunt-vehicle-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class DriveTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    DriveTest() {
        engine::Log::SetConsole(false);
        game::RegisterVehicleTypes();
        engine::InstallPhysics(engine);
        engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine.SetService(std::make_unique<engine::ProgressStore>(temp.path() / "progress.db"));
        engine.sceneTable().Set({{"Drive", "drive.json"}});
        engine.SetSceneSource(std::make_unique<engine::JsonSceneSource>(STUNT_TEST_FIXTURES "/vehicle"));
        engine::Input::Reset();
        engine::Physics::SetGravity(engine::Physics::kDefaultGravity);
    }
    ~DriveTest() override {
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        engine::Physics::SetGravity(engine::Physics::kDefaultGravity);
        engine::Log::SetConsole(true);
    }

    // Loads the scene with a HUD stand-in; `frames` frames later the car has been spawned.
    void Open(int frames = 3) {
        engine.LoadScene(0);
        engine.Frame(kFrame);
        hud = engine::CreateObject("HUD Stand-in")->AddComponent<HudStandIn>();
        engine.RunFrames(frames - 1, kFrame);
    }
    void Frames(int n) { engine.RunFrames(n, kFrame); }

    game::VehicleMenu& Menu() { return *engine::FindWithTag("Canves")->GetComponent<game::VehicleMenu>(); }
    engine::Object& Car() { return *engine::Require(engine::FindWithTag("Car"), "the car"); }
    vehiclekit::Vehicle& Vehicle() { return *Car().GetComponent<vehiclekit::Vehicle>(); }
    engine::Rigidbody& Body() { return *Car().GetComponent<engine::Rigidbody>(); }
    template <class T> T& On(const char* path) {
        engine::Object* o = engine::Engine::Current().activeScene().FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *engine::Require(engine::Require(o, path)->GetComponent<T>(), path);
    }
    // A hook on a new object that runs after every physics step.
    StepHook& AfterEachStep(std::function<void()> f) {
        auto* h = engine::CreateObject("Step Hook")->AddComponent<StepHook>();
        h->after = std::move(f);
        return *h;
    }

    TempFolder temp;
    engine::Engine engine;
    HudStandIn* hud = nullptr;
};

} // namespace vehicle_test
