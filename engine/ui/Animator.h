#pragma once
// A small animation controller for UI: integer parameters set by name, and slide states that move
// the object's RectTransform when a parameter takes a value. Entering a state slides the rectangle
// from `from` to `to` (its anchored position) over `duration` seconds of unscaled time, easing out.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiMath.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

struct AnimatorSlide {
    std::string parameter;
    int value = 0;
    Vec2 from, to;
    static void Register(RecordBuilder<AnimatorSlide>& r) {
        r.field("parameter", &AnimatorSlide::parameter)
            .field("value", &AnimatorSlide::value)
            .field("from", &AnimatorSlide::from)
            .field("to", &AnimatorSlide::to);
    }
};

class Animator : public Component {
public:
    std::vector<AnimatorSlide> slides;
    float duration = 0.2f;

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void Update() override;
    // Whether a slide is under way.
    bool sliding() const { return active_ >= 0 && elapsed_ < duration; }

    static void Register(TypeBuilder<Animator>& t) {
        t.field("slides", &Animator::slides).field("duration", &Animator::duration);
    }

private:
    void Apply(float t);
    std::map<std::string, int> parameters_;
    int active_ = -1;
    float elapsed_ = 0;
};

} // namespace engine
