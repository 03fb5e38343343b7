/*
 * Hands the scene's stunt numbers to the detectors through one shared settings object, filled when
 * the component starts.
 */
#include "game/car/stunts/StuntManager.h"

namespace game {

// Created on first use and kept for the whole run; until a StuntManager starts, its rates are zero
// and its flip list is empty.
StuntSettings& StuntManager::current() {
    static StuntSettings settings;
    return settings;
}

void StuntManager::Start() {
    StuntSettings& s = current();
    s.driftScoreRate = driftScoreRate;
    s.driftConnectDelay = driftConnectDelay;
    s.driftBoostAdd = driftBoostAdd;
    s.jumpScoreRate = jumpScoreRate;
    s.jumpBoostAdd = jumpBoostAdd;
    // Replaces the whole list, so no flips of an earlier scene remain.
    s.stunts = stunts;
}

void StuntManager::Register(engine::TypeBuilder<StuntManager>& t) {
    t.field("driftScoreRate", &StuntManager::driftScoreRate)
        .field("driftConnectDelay", &StuntManager::driftConnectDelay)
        .field("driftBoostAdd", &StuntManager::driftBoostAdd)
        .field("jumpScoreRate", &StuntManager::jumpScoreRate)
        .field("jumpBoostAdd", &StuntManager::jumpBoostAdd)
        .field("stunts", &StuntManager::stunts);
}

} // namespace game
