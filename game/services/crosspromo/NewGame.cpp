#include "game/services/crosspromo/NewGame.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/crosspromo/ORV_Ads.h"
#include "game/services/crosspromo/SetNativeAd.h"

namespace services {

void NewGame::NewGameButton() {
    auto* ads = AdsManager::instance.get();
    if (!ads) return;
    auto& orvAds = dynamic_cast<ORV_Ads&>(*ads->oRV_Ads);
    AnalyticsEvents::NewGameClicked(orvAds.ORV_Settings_instance->GetNewGameAdLink(), &object());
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
