#pragma once
// The driving scene's stunt settings: scoring rates, the drift hold-over and the flip definitions.
// When it starts it copies them into the scene-wide settings that every car's StuntDetect reads.
// Scene fields: driftScoreRate, driftConnectDelay, driftBoostAdd, jumpScoreRate, jumpBoostAdd (numbers)
// and stunts (a list of Stunt records, see Stunt.h).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/car/stunts/Stunt.h"

#include <vector>

namespace game {

struct StuntSettings {
    float driftScoreRate = 0;
    float driftConnectDelay = 0;
    float driftBoostAdd = 0;
    float jumpScoreRate = 0;
    float jumpBoostAdd = 0;
    std::vector<Stunt> stunts;
};

class StuntManager : public engine::Component {
public:
    float driftScoreRate = 0;
    float driftConnectDelay = 0;
    float driftBoostAdd = 0;
    float jumpScoreRate = 0;
    float jumpBoostAdd = 0;
    std::vector<Stunt> stunts;

    void Start() override;
    // The values the detectors use: those of the last StuntManager that started.
    static StuntSettings& current();

    static void Register(engine::TypeBuilder<StuntManager>& t);
};

} // namespace game
