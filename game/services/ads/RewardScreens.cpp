/*
 * Keeps one payout callback for the gameplay screen and one for the main menu, each tied to the
 * lifetime of the component that registered it. The Pay methods check that the slot is ready, then
 * call it.
 */
#include "game/services/ads/RewardScreens.h"

#include <memory>

namespace services {
namespace {

// A callback with a weak watch on its owner. Once the owner is gone the callback stays stored, but
// ready() turns false and it is no longer called.
template <class F> struct Slot {
    F pay;
    std::weak_ptr<char> alive;
    bool ready() const { return pay && !alive.expired(); }
};

Slot<RewardScreens::CanvasPayout>& Canvas() {
    // Created on first use, so registering does not depend on the order in which statics are
    // initialised.
    static Slot<RewardScreens::CanvasPayout> slot;
    return slot;
}
Slot<RewardScreens::MenuPayout>& Menu() {
    static Slot<RewardScreens::MenuPayout> slot;
    return slot;
}

} // namespace

void RewardScreens::SetCanvasManager(const engine::Component& owner, CanvasPayout rewardPlayer) {
    Canvas() = {std::move(rewardPlayer), owner.lifetime().Watch()};
}

void RewardScreens::SetMainMenu(const engine::Component& owner, MenuPayout rewardPlayer) {
    Menu() = {std::move(rewardPlayer), owner.lifetime().Watch()};
}

bool RewardScreens::HasCanvasManager() {
    return Canvas().ready();
}
bool RewardScreens::HasMainMenu() {
    return Menu().ready();
}

bool RewardScreens::PayCanvasManager(AdRewardManager::RewardType reward) {
    if (!HasCanvasManager()) return false;
    auto pay = Canvas().pay; // the payout may replace the slot
    pay(reward);
    return true;
}

bool RewardScreens::PayMainMenu() {
    if (!HasMainMenu()) return false;
    // Copied for the same reason as above: replacing the slot during the call would otherwise
    // destroy the function that is running.
    auto pay = Menu().pay;
    pay();
    return true;
}

} // namespace services
