// garage-stats [ASSETS]: drives every car of assets/resources/garage.json on a flat test ground with
// the real physics and writes the four bars of the garage from what it measured:
//   speed  - top speed after 45 s flat out on the automatic gearbox;
//   weight - the chassis mass;
//   grip   - the sideways acceleration held on full lock at 14 m/s;
//   turbo  - the speed a full boost reserve adds (boost force x burn time / mass).
// Each bar is the car's figure over the best car's, so the best car fills its bar. The measured
// figures are written beside the bars. The prices in the file are kept.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/data/WholeFile.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "setup/AppSetup.h"
#include "vehiclekit/DrivingAssist.h"
#include "vehiclekit/KeyboardInput.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleEngine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

using nlohmann::json;
constexpr double kStep = 0.02;

struct Figures {
    float topSpeed = 0, mass = 0, lateral = 0, boostGain = 0;
};

void OpenGround(engine::Engine& engine) {
    json ground = {{"name", "Ground"},
                   {"transform", {{"position", {0, -0.5, 0}}, {"scale", {4000, 1, 4000}}}},
                   {"components", {{{"type", "BoxCollider"}}}}};
    auto scene = std::make_unique<engine::Scene>("Test Ground", 0);
    engine::SceneFile::Build(json{{"objects", {ground}}}, *scene, "test ground");
    engine.ActivateScene(std::move(scene));
    engine.Frame(kStep);
}

vehiclekit::Vehicle& Spawn(const std::string& templ) {
    engine::Object* car = engine::Resources::InstantiatePrefab(templ);
    if (!car) throw std::runtime_error("no car template \"" + templ + "\"");
    car->transform().SetPosition({0, 0.6f, 0});
    if (auto* keys = car->GetComponentInChildren<vehiclekit::KeyboardInput>(true)) keys->SetEnabled(false);
    if (auto* assist = car->GetComponentInChildren<vehiclekit::DrivingAssist>(true))
        assist->SetEnabled(false);
    return *car->GetComponent<vehiclekit::Vehicle>();
}

Figures Measure(engine::Engine& engine, const std::string& templ) {
    Figures f;
    OpenGround(engine);
    vehiclekit::Vehicle& car = Spawn(templ);
    f.mass = car.GetComponent<engine::Rigidbody>()->mass();
    auto* eng = car.GetComponentInChildren<vehiclekit::VehicleEngine>(true);
    f.boostGain = eng->boostForce * (eng->maxBoost / eng->boostBurn) / f.mass;
    car.SetThrottle(1);
    for (int i = 0; i < int(45 / kStep); ++i) {
        engine.Frame(kStep);
        f.topSpeed = std::max(f.topSpeed, car.speed());
    }

    OpenGround(engine);
    vehiclekit::Vehicle& turner = Spawn(templ);
    const float target = 14;
    double sum = 0;
    int samples = 0;
    for (int i = 0; i < int(20 / kStep); ++i) {
        float v = turner.speed();
        turner.SetThrottle(std::clamp((target - v) * 0.5f, 0.0f, 1.0f));
        turner.SetSteering(v > target * 0.8f ? 1.0f : 0.0f);
        engine.Frame(kStep);
        if (i > int(12 / kStep)) {
            sum += std::abs(turner.angularVelocity().y) * turner.speed();
            ++samples;
        }
    }
    f.lateral = float(sum / std::max(1, samples));
    return f;
}

float Bar(float value, float best) {
    return best > 0 ? std::round(value / best * 100) / 100 : 0;
}

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    app::AppOptions options;
    options.assetsDir = argc > 1 ? argv[1] : STUNT_ASSETS_DEFAULT;
    options.headless = true;
    engine::Engine engine;
    app::SetupEngine(engine, options);

    std::string file = options.assetsDir + "/resources/garage.json";
    engine::FileRead read = engine::ReadWholeFile(file, engine::kMaxAssetFileBytes);
    if (!read) {
        std::cerr << "error: " << read.error << "\n";
        return 1;
    }
    json doc = json::parse(read.bytes);
    std::vector<Figures> figures;
    Figures best;
    for (auto& car : doc["cars"]) {
        std::string player = car["template"].get<std::string>();
        std::string base = player.substr(player.find("Car "));
        Figures f = Measure(engine, base);
        best.topSpeed = std::max(best.topSpeed, f.topSpeed);
        best.mass = std::max(best.mass, f.mass);
        best.lateral = std::max(best.lateral, f.lateral);
        best.boostGain = std::max(best.boostGain, f.boostGain);
        figures.push_back(f);
        std::cout << base << ": top speed " << f.topSpeed << " m/s, mass " << f.mass << " kg, grip "
                  << f.lateral << " m/s2, boost +" << f.boostGain << " m/s\n";
    }
    for (size_t i = 0; i < figures.size(); ++i) {
        json& car = doc["cars"][i];
        const Figures& f = figures[i];
        car["speed"] = Bar(f.topSpeed, best.topSpeed);
        car["weight"] = Bar(f.mass, best.mass);
        car["grip"] = Bar(f.lateral, best.lateral);
        car["turbo"] = Bar(f.boostGain, best.boostGain);
        car["measured"] = {{"topSpeed", std::round(f.topSpeed * 10) / 10},
                           {"mass", f.mass},
                           {"lateralAcceleration", std::round(f.lateral * 100) / 100},
                           {"boostGain", std::round(f.boostGain * 10) / 10}};
    }
    std::string error;
    if (!engine::WriteWholeFile(file, doc.dump(1) + "\n", &error)) {
        std::cerr << "error: " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << file << "\n";
    return 0;
}
