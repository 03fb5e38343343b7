// One car alone on a level-sized track, headless: a 1 km square of bumpy triangle-mesh ground with
// 150 static blocks (ramps, walls, kerbs), the follow-AI driving a loop of points. Reports how many
// times faster than real time the game runs (each frame is one 0.02 s physics step).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleKitTypes.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

std::shared_ptr<CollisionMesh> Terrain(float size, int cells) {
    auto mesh = std::make_shared<CollisionMesh>();
    float step = size / cells;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float x = -size / 2 + i * step, z = -size / 2 + j * step;
            mesh->positions.push_back({x, 0.15f * std::sin(x * 0.11f) * std::cos(z * 0.07f), z});
        }
    auto at = [&](int i, int j) { return uint32_t(i * (cells + 1) + j); };
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                                       at(i + 1, j + 1), at(i + 1, j)});
    return mesh;
}

void BuildTrack() {
    Object* ground = CreateObject("Track");
    ground->AddComponent<MeshCollider>()->SetMesh(Terrain(1000, 120));
    for (int k = 0; k < 150; ++k) {
        float a = k * 0.41887903f; // spread round a ring of radius 330 m
        Object* block = CreateObject("Block");
        block->transform().SetPositionAndRotation(
            {std::cos(a) * (330.0f + (k % 3) * 40), 0.5f, std::sin(a) * 330.0f},
            Quat::Euler(k % 2 ? -8.0f : 0.0f, float(k * 37 % 360), 0));
        block->AddComponent<BoxCollider>()->SetSize({6, 1, 10});
    }
}

void BM_CarAloneOnTrack(benchmark::State& state) {
    Log::SetConsole(false);
    Resources::SetRoot(STUNT_ASSETS "/resources");
    vehiclekit::RegisterVehicleKitTypes();
    engine::RegisterRenderTypes(); // the templates carry their wheel meshes
    Engine engine;
    InstallPhysics(engine);
    BuildTrack();
    Object* car = Resources::InstantiatePrefab("Car Sprinter");
    car->transform().SetPosition({0, 1, 0});
    auto* ai = car->GetComponent<vehiclekit::FollowAI>();
    ai->points = {{0, 0, 200}, {200, 0, 200}, {200, 0, -200}, {-200, 0, -200}, {-200, 0, 200}};
    ai->loop = true;
    ai->SetEnabled(true);
    engine.RunFrames(50, 0.02);
    for (auto _ : state)
        engine.Frame(0.02);
    state.counters["x_real_time"] = benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CarAloneOnTrack)->Unit(benchmark::kMicrosecond);

} // namespace
