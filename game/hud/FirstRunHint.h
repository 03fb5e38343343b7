#pragma once
// How to drive, shown once: the first career level a player starts shows a banner with the controls
// of the scheme in use (the keys, the gamepad, or the touch pedals with the steering buttons or
// tilt), following the device the player used last. It fades after `showSeconds` of play, or as
// soon as the car takes throttle, over `fadeSeconds`; the store then holds "FirstRunHintShown" 1
// so no later level shows it. Sits on the banner's object (its CanvasGroup fades it).
//
// Scene fields: hintText (the banner's Text).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class FirstRunHint : public engine::Component {
public:
    engine::Ref<engine::Text> hintText;
    float showSeconds = 6;
    float fadeSeconds = 0.5f;
    // What the banner shows: "keys", "gamepad", "buttons" or "tilt" (for scripts and tests).
    std::string scheme;

    void Start() override;
    void Update() override;

    // The scheme for the device used last; with none yet, the touch controls on a phone and the
    // keys elsewhere. `touchScheme` is the stored control scheme ("Tilt" or the buttons).
    static std::string SchemeFor(engine::InputDevice device, bool phone, const std::string& touchScheme);
    // The banner's text for a scheme, the keys and buttons as bound now.
    static std::string HintText(const std::string& scheme);

    static void Register(engine::TypeBuilder<FirstRunHint>& t);

private:
    bool CarThrottled();
    void SetAlpha(float alpha);
    float shownFor_ = 0;
    float alpha_ = 1;
    bool fading_ = false;
    engine::Ref<engine::Object> car_;
};

} // namespace game
