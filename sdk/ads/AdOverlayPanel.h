#pragma once
// Keeps the countdown of the ad overlay up to date (see WindowAdOverlay).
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
