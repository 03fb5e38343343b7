#pragma once
// The native cross-promotion panel: shows one cached creative (picture and app name), reports the
// impression, and on a tap sends the player to that app's store page through the attribution client.
// Hidden on every enable until it holds a creative; after a tap it moves on to the next one cached.
// A panel shown before the library is ready (a first launch on a slow network: the settings are
// copied and the ads started only after the first complete download) waits for it and fills as soon
// as the first creative is cached.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/crosspromo/PromoLink.h"

#include <string>

namespace services {

class SetNativeAd : public engine::Component {
public:
    engine::Ref<ORV_Ads> orv_Ads;
    engine::Ref<engine::Object> adHolder;
    engine::Ref<engine::Image> productIcon;
    engine::Ref<engine::Text> productName;
    std::string screenName;
    std::string productLink;

    void OnEnable() override;
    engine::Routine IsAdAvailable();
    void OpenLink();
    // Where the attribution client hands back the store link instead of opening it: open it.
    void onOpenStoreLinkGenerated(std::string link);

    static void Register(engine::TypeBuilder<SetNativeAd>& t);

private:
    // Takes the game's cross-promotion component once it is ready.
    void FindLibrary();
    bool ShowNextCreative();
};

} // namespace services
