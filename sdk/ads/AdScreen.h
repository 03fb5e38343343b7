#pragma once
// The screen of a shown full-screen ad. Headless, a shown ad ends by itself after ads.showSeconds
// (or early after ads.closeEarlyAfter); in a window an installed overlay covers the screen with a
// panel, a countdown and a close button, and the ad ends when the player closes it. A rewarded ad
// pays only when it ran to its end. While a full-screen ad is shown the application is paused
// (the engine's application-pause hook): game time stands still and the game's keys are ignored.
#include <memory>
#include <string>

namespace sdk::ads {

class AdBase;

// Drawn by the window layer; the stand-in tells it when an ad opens and closes.
class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    virtual void Open(const std::string& title, bool rewarded, double seconds) = 0;
    virtual void Close() = 0;
};

class AdScreen {
public:
    static bool IsShowing();
    // Seconds left until the shown ad has run to its end (0 when none or done).
    static double Remaining();
    // The player (or a test) closes the ad now: watched to its end only if no time is left.
    static void Close();
    // Runs the shown ad to its end now and closes it (tests, scripted runs).
    static void WatchToEnd();
    // The player taps the ad: it reports leaving the application.
    static void Click();
    // With an overlay installed, ads wait for the player instead of ending by themselves.
    static void SetOverlay(std::unique_ptr<AdOverlay> overlay);

    // Used by the ad objects.
    static void Present(std::shared_ptr<AdBase> ad);

private:
    static void End(bool watchedToEnd);
};

} // namespace sdk::ads
