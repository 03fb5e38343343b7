/*
 * Keeps a promo panel hidden until a creative can be taken from the cross-promotion library, then
 * fills it and reveals it. Enabling the panel or an accepted tap starts a routine that retries at
 * each end of frame and stops after one creative. The link stored while filling is the one a later
 * tap reports.
 */
#include "game/services/crosspromo/SetNativeAd.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/services/analytics/AnalyticsEvents.h"

namespace services {

void SetNativeAd::OnEnable() {
    FindLibrary();
    // Hidden before the routine starts, so that a creative shown by the routine is not hidden
    // again.
    adHolder->SetActive(false);
    // Also before the library is ready: on a first launch that is only once the downloads are done,
    // which may be after this panel was shown; the panel then fills when the first creative arrives.
    StartRoutine(IsAdAvailable());
}

void SetNativeAd::FindLibrary() {
    if (orv_Ads) return;
    orv_Ads = ORV_Ads::ready;
}

engine::Routine SetNativeAd::IsAdAvailable() {
    // The wait ends once the object is no longer active in the hierarchy; the next enable starts a
    // new one.
    while (object().activeInHierarchy()) {
        FindLibrary();
        if (ShowNextCreative()) co_return;
        co_await engine::EndOfFrame{};
    }
}

bool SetNativeAd::ShowNextCreative() {
    if (!orv_Ads) return false;
    auto* library = orv_Ads->ORV_Settings_instance.get();
    if (!library) return false;
    auto creative = library->GetIconGameAd();
    if (!creative) return false;
    const auto& picture = creative->texture;
    productIcon->SetSprite(engine::Sprite::Create(
        picture, engine::Rect{0, 0, float(picture->width()), float(picture->height())}, {0.5f, 0.5f}, 100));
    productName->text = creative->label;
    productLink = creative->appURL;
    adHolder->SetActive(true);
    AnalyticsEvents::NativeShown(productName->text, productLink, screenName);
    return true;
}

void SetNativeAd::OpenLink() {
    // A click that is not accepted leaves the current creative in place.
    if (!AnalyticsEvents::NativeClicked(productLink, screenName, &object())) return;
    StartRoutine(IsAdAvailable());
    AnalyticsEvents::NativeClickLogged(productName->text);
}

void SetNativeAd::onOpenStoreLinkGenerated(std::string link) {
    engine::OpenStoreURL(link);
}

void SetNativeAd::Register(engine::TypeBuilder<SetNativeAd>& t) {
    t.field("adHolder", &SetNativeAd::adHolder)
        .field("productIcon", &SetNativeAd::productIcon)
        .field("productName", &SetNativeAd::productName)
        .field("screenName", &SetNativeAd::screenName)
        .field("productLink", &SetNativeAd::productLink)
        .op("OpenLink", &SetNativeAd::OpenLink)
        .op("onOpenStoreLinkGenerated", &SetNativeAd::onOpenStoreLinkGenerated);
}

} // namespace services
