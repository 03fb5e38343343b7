/*
 * Turns a tap into a store visit in two steps: the button sends the promoted link to the
 * attribution call with this object as callback target, and the callback then opens the link it
 * receives.
 */
#include "game/services/crosspromo/NewGame.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/crosspromo/PromoLink.h"
#include "game/services/crosspromo/SetNativeAd.h"

namespace services {

void NewGame::NewGameButton() {
    ORV_Ads* promo = ORV_Ads::ready.get();
    // ORV_Ads fills ready only when it activates ads, so earlier taps do nothing.
    if (!promo) return;
    AnalyticsEvents::NewGameClicked(promo->ORV_Settings_instance->GetNewGameAdLink(), &object());
}

void NewGame::onOpenStoreLinkGenerated(std::string link) {
    engine::OpenStoreURL(link);
}

void NewGame::Register(engine::TypeBuilder<NewGame>& t) {
    t.op("NewGameButton", &NewGame::NewGameButton)
        .op("onOpenStoreLinkGenerated", &NewGame::onOpenStoreLinkGenerated);
}

void RegisterCrossPromoTypes() {
    ORV_Sorel::RegisterOrvTypes();
    engine::RegisterType<ORV_Ads>("ORV_Ads");
    engine::RegisterType<SetNativeAd>("SetNativeAd");
    engine::RegisterType<NewGame>("NewGame");
}

} // namespace services
