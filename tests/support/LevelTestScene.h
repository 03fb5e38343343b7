#pragma once
// A small driving scene built in the test: flat ground, a main camera, the game's gameplay canvas
// (which spawns the real player car on the first frame), a mission manager with the given fields
// and the game's ring template. Headless and deterministic: every frame is one 0.02 s physics step.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/ProgressStore.h"
#include "game/hud/CanvasManager_.h"
#include "game/mission/LevelManager.h"
#include "setup/AppSetup.h"
#include "setup/TypeRegistration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace leveltest {

using nlohmann::json;

inline json Points(std::initializer_list<engine::Vec3> points) {
    json a = json::array();
    for (auto& p : points)
        a.push_back({p.x, p.y, p.z});
    return a;
}

class LevelScene : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Resources::SetAssetsRoot(STUNT_ASSETS);
        app::RegisterAllTypes();
        engine.SetService(std::make_unique<engine::ProgressStore>()); // in memory
        app::AppOptions options;
        app::InstallSystems(engine, options);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Log::SetConsole(true);
    }

    // Builds and starts the scene; `level` holds the LevelManager fields (none: a free-ride scene).
    void Open(const json& level, int buildIndex = 4, const std::string& name = "Level 1") {
        json objects = json::array();
        objects.push_back({{"name", "Ground"},
                           {"transform", {{"position", {0, -0.5, 0}}, {"scale", {400, 1, 400}}}},
                           {"components", {{{"type", "BoxCollider"}}}}});
        objects.push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}});
        objects.push_back({{"prefab", "Gameplay Canvas"}});
        if (!level.is_null()) {
            json fields = level;
            fields["ring"] = "Ring Template";
            objects.push_back({{"name", "Level Manager"},
                               {"tag", "LevelManager"},
                               {"components", {{{"type", "LevelManager"}, {"fields", fields}}}}});
            objects.push_back({{"prefab", "Ring"}, {"name", "Ring Template"}, {"active", false}});
        }
        json doc = {{"objects", objects}};
        auto scene = std::make_unique<engine::Scene>(name, buildIndex);
        engine::SceneFile::Build(doc, *scene, "test scene");
        engine.ActivateScene(std::move(scene));
    }

    void Frames(int n) { engine.RunFrames(n, kDt); }
    void Seconds(float s) { Frames(int(s / kDt + 0.5)); }

    game::LevelManager& level() { return *engine::FindObjectOfType<game::LevelManager>(); }
    game::CanvasManager_& hud() { return *game::CanvasManager_::instance; }
    engine::Object* car() { return engine::FindWithTag("Car"); }
    engine::Object* ring(int i) { return level().ringsobject[size_t(i)].get(); }

    // Puts the car, stopped, at ring point i; the ring's trigger counts it in the next step.
    void DriveInto(int i, int frames = 3) {
        engine::Object* c = car();
        c->transform().SetPosition(level().ringPosition[size_t(i)]);
        StopCar();
        Frames(frames);
    }
    void StopCar() {
        if (auto* body = car()->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
    }
    // Moves the car well away from every ring point.
    void ParkAway() {
        car()->transform().SetPosition({150, 0.3f, -150});
        StopCar();
        Frames(2);
    }

    engine::Engine engine;
    engine::LogCapture log;
};

} // namespace leveltest
