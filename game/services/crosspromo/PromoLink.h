#pragma once
// The game's side of the cross-promotion library, on the cross-promotion manager object. Once per
// launch it waits for the library's first complete download (first launch only; later launches use
// the saved settings at once), copies the ad unit ids and the rate link into the progress store and
// then activates the ads manager object, whose mediation controller reads those ids as it starts.
// From then on it is `ready`: the promo panels and the new-game button reach the library through it.
// (The class keeps the name that scene files register it by.)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/crosspromo/orv/ORV_Settings.h"

#include <optional>
#include <string>

namespace services {

class ORV_Ads : public engine::Component {
public:
    engine::Ref<ORV_Sorel::ORV_Settings> ORV_Settings_instance;
    std::optional<ORV_Sorel::RemoteSettings_ORV> remote_set_;
    engine::Ref<engine::Object> adsManager;

    // The first one whose settings were copied and whose ads were started; none before that.
    static inline engine::Ref<ORV_Ads> ready;

    void Start() override;
    engine::Routine WaitForFirstDownload();

    void GetRemoteSettings() { CopyRemoteSettings(); }
    std::string NewGameLink();
    void ShowNewGameAd();

    static void Register(engine::TypeBuilder<ORV_Ads>& t);

private:
    // The copy of GetRemoteSettings; false when a step failed (nothing more is stored then).
    bool CopyRemoteSettings();
    void ActivateAds();
};

} // namespace services
