#pragma once
// Keeps the countdown of the ad overlay up to date (see WindowAdOverlay). Once the countdown has
// run out, the back key (Escape, the device back key, a gamepad's B or Back) closes the ad as the
// close button does, so a player without a mouse is never stuck behind it; before that the key
// does nothing, so a stray press does not cost the reward.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace sdk::ads {

class AdOverlayPanel : public engine::Component {
public:
    engine::Ref<engine::Text> countdown;
    bool rewarded = false;

    void Update() override;
};

} // namespace sdk::ads
