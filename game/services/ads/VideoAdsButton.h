#pragma once
// Keeps a rewarded-video button clickable only while a rewarded ad is loaded (checked when enabled
// and then every 0.1 s while enabled). Every rewarded-video button of the menus and popups has one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace services {

class VideoAdsButton : public engine::Component {
public:
    engine::Ref<engine::Button> adsButton;

    static constexpr float kPollInterval = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
    void HasVideoAds();

    static void Register(engine::TypeBuilder<VideoAdsButton>& t);
};

} // namespace services
