/*
 * Holds start-up back until the stored consent flag is at least 1. InitPopup does the check for
 * both paths: on enable it either leaves the popup showing or starts the splash and the promotion
 * object and hides the popup.
 */
#include "game/screens/startup/ConscentPopup.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "game/common/Constant.h"
#include "game/common/StoredKeys.h"

namespace game {

void ConscentPopup::Register(engine::TypeBuilder<ConscentPopup>& t) {
    t.field("camera_", &ConscentPopup::camera_)
        .field("orvManager", &ConscentPopup::orvManager)
        .op("InitPopup", &ConscentPopup::InitPopup)
        .op("ConscentAccept", &ConscentPopup::ConscentAccept)
        .op("PrivacyPolicy", &ConscentPopup::PrivacyPolicy);
}

void ConscentPopup::OnEnable() {
    InitPopup();
}

void ConscentPopup::InitPopup() {
    if (ReadPref(keys::ConsentPopUp) < 1) return;
    camera_->SetEnabled(true);
    orvManager->SetActive(true);
    object().SetActive(false);
}

void ConscentPopup::ConscentAccept() {
    // Written first because InitPopup reads the flag again; with the old value it would return
    // early and the popup would stay.
    WritePref(keys::ConsentPopUp, 1);
    InitPopup();
}

void ConscentPopup::PrivacyPolicy() {
    engine::OpenURL(Constant::m_PrivacyPolicy());
}

} // namespace game
