#pragma once
// A car as it looks and nothing more: a copy of a car's tree that keeps only its renderers (no body,
// no colliders, no sounds, no scripts, no tag), posed from the samples of a run. The ghost car and
// the replay screen show runs with it.
//
// Use:
//   game::CarLooks looks = game::CarLooks::Copy(carOrTemplate, "Ghost Car", 0.35f);  // see-through
//   looks.Pose(playback.SampleAt(t));
//   looks.Destroy();
#include "engine/core/Ref.h"
#include "game/replay/RunRecording.h"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

struct CarLooks {
    engine::Ref<engine::Object> root;
    std::vector<engine::Ref<engine::Object>> wheels; // the wheel visuals, in the car's wheel order

    // A new root object in the active scene; `alpha` below 1 draws it see-through and shadowless.
    static CarLooks Copy(const engine::Object& car, std::string name, float alpha);
    void Pose(const RunSample& s) const;
    void Destroy();
    explicit operator bool() const { return root.get() != nullptr; }
};

} // namespace game
