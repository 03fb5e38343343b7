#pragma once
// The first-launch consent popup. Until the player accepts, the splash and the ad and
// cross-promotion start-up wait; on every later launch it steps aside the moment it is enabled.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/screens/startup/Splash.h"

namespace game {

class ConscentPopup : public engine::Component {
public:
    engine::Ref<Splash> camera_;
    engine::Ref<engine::Object> orvManager;

    void OnEnable() override;
    void InitPopup();
    void ConscentAccept();
    void PrivacyPolicy();
    static void Register(engine::TypeBuilder<ConscentPopup>& t);
};

} // namespace game
