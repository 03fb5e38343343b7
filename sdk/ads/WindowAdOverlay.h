#pragma once
// The window's picture of a shown full-screen ad: a panel over the whole screen with the ad's
// name, a countdown to the end of the ad and a close button. Closing before the countdown ends
// closes a rewarded ad without its reward. Install it with AdScreen::SetOverlay in a window.
#include "engine/core/Ref.h"
#include "sdk/ads/AdScreen.h"

namespace engine {
class Object;
}

namespace sdk::ads {

class WindowAdOverlay : public AdOverlay {
public:
    void Open(const std::string& title, bool rewarded, double seconds) override;
    void Close() override;

private:
    engine::Ref<engine::Object> root_;
};

} // namespace sdk::ads
