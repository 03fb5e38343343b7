/*
 * Slides a RectTransform between two positions when an integer parameter takes a listed value.
 * SetInteger picks the slide and resets the clock, then Update advances it and Apply writes the
 * position.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Animator::SetInteger(const std::string& name, int value) {
    parameters_[name] = value;
    // The first matching slide wins, and setting the same value again restarts it. Without a match
    // the current slide carries on.
    for (size_t i = 0; i < slides.size(); ++i)
        if (slides[i].parameter == name && slides[i].value == value) {
            active_ = int(i);
            elapsed_ = 0;
            Apply(0);
            return;
        }
}

int Animator::GetInteger(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0 : it->second;
}

void Animator::Update() {
    if (active_ < 0 || elapsed_ >= duration) return;
    elapsed_ += Time::unscaledDeltaTime();
    Apply(duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f);
}

void Animator::Apply(float t) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || active_ < 0) return;
    const AnimatorSlide& s = slides[size_t(active_)];
    // Fast start, slow end: halfway through the time, 0.75 of the way is covered.
    float ease = 1 - (1 - t) * (1 - t);
    rect->anchoredPosition = {s.from.x + (s.to.x - s.from.x) * ease, s.from.y + (s.to.y - s.from.y) * ease};
}

} // namespace engine
