#pragma once
// Where the router finds the screens that pay rewards. The gameplay HUD controller
// (CanvasManager_.instance) and the main menu (MainMenu.instance) register their payout when they
// are created; a newer screen replaces the older one, and a slot empties when its screen is gone.
#include "game/services/ads/AdRewardManager.h"

#include <functional>

namespace services {

class RewardScreens {
public:
    using CanvasPayout = std::function<void(AdRewardManager::RewardType)>;
    using MenuPayout = std::function<void()>;

    // `owner` is the screen's component: its destruction empties the slot.
    static void SetCanvasManager(const engine::Component& owner, CanvasPayout rewardPlayer);
    static void SetMainMenu(const engine::Component& owner, MenuPayout rewardPlayer);
    static bool HasCanvasManager();
    static bool HasMainMenu();

    // Pay through the screen; false when the screen is missing (nothing is paid).
    static bool PayCanvasManager(AdRewardManager::RewardType reward);
    static bool PayMainMenu();
};

} // namespace services
