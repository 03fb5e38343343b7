// One frame of 10,000 objects, each with one trivial per-frame component, against a plain loop
// that calls one virtual function on 10,000 objects.
// Fair to the engine: the peer's objects come from another translation unit (PlainSpinners.cpp),
// so its loop makes a real call through the vtable that the compiler cannot inline, and each is
// the size of the engine's component, so both sides walk the same memory.
#include "bench/core/PlainSpinners.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 10000;

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_EngineFrame10k(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i)
        engine::CreateObject("o")->AddComponent<Spinner>();
    engine.Frame(1.0 / 60); // starts
    for (auto _ : state)
        engine.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineFrame10k);

void BM_PlainVirtualLoop10k(benchmark::State& state) {
    auto objects = bench::MakePlainSpinners(kObjects, sizeof(Spinner));
    for (auto _ : state) {
        for (auto& o : objects)
            o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainVirtualLoop10k);

// The same component objects the engine runs, called by a bare loop: what the engine's own
// bookkeeping costs on top of the call.
void BM_PlainLoopOverComponents10k(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Component>> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(engine::MakeComponent<Spinner>());
    for (auto _ : state) {
        for (auto& o : objects)
            o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainLoopOverComponents10k);

} // namespace
