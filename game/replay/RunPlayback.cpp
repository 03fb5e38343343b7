/*
 * Looks up a recorded run by time: samples by an index worked out from the fixed sample rate,
 * events by binary search in a list the constructor sorts once.
 */
#include "game/replay/RunPlayback.h"

#include <algorithm>
#include <cmath>

namespace game {

RunPlayback::RunPlayback(RunRecording run) : run_(std::move(run)) {
    // Stable, so events with equal times keep their recorded order.
    std::stable_sort(run_.events.begin(), run_.events.end(),
                     [](const RunEvent& a, const RunEvent& b) { return a.time < b.time; });
}

RunSample RunPlayback::SampleAt(float t) const {
    const auto& s = run_.samples;
    if (s.empty()) return {};
    // At 60 samples a second, 1.51 s gives 90.6: samples 90 and 91 are blended with `f` 0.6.
    const float at = std::max(0.0f, t) * float(run_.header.sampleRate);
    const size_t k = size_t(std::floor(at));
    // Also covers a run of one sample, which has no pair to blend.
    if (k + 1 >= s.size()) return s.back();
    const float f = at - float(k);
    const RunSample &a = s[k], &b = s[k + 1];
    RunSample out;
    out.position = engine::Lerp(a.position, b.position, f);
    out.rotation = engine::Quat::Slerp(a.rotation, b.rotation, f);
    out.wheels.resize(std::min(a.wheels.size(), b.wheels.size()));
    for (size_t w = 0; w < out.wheels.size(); ++w) {
        out.wheels[w].spin = engine::mathf::Lerp(a.wheels[w].spin, b.wheels[w].spin, f);
        out.wheels[w].steer = engine::mathf::Lerp(a.wheels[w].steer, b.wheels[w].steer, f);
    }
    const RunSample& nearest = f < 0.5f ? a : b;
    out.boost = nearest.boost;
    out.brake = nearest.brake;
    return out;
}

std::span<const RunEvent> RunPlayback::EventsBetween(float from, float to) const {
    const auto& e = run_.events;
    // Both searches use upper_bound, so spans that share an end neither repeat nor miss an event
    // there.
    auto first =
        std::upper_bound(e.begin(), e.end(), from, [](float t, const RunEvent& x) { return t < x.time; });
    auto last = std::upper_bound(first, e.end(), to, [](float t, const RunEvent& x) { return t < x.time; });
    return {first, last};
}

float RunPlayback::RingTime(int ring) const {
    for (const auto& e : run_.events)
        if (e.kind == RunEventKind::Ring && e.value == ring) return e.time;
    return -1.0f;
}

} // namespace game
