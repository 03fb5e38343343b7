#pragma once
// The records of a career run, on the driving canvas: the clock of the run (game time from the
// level's start to its win; a pause stops it), the result against the target (rings, targets or the
// speed-trap total) and, once the level is won, the best time and result stored for the level and
// the medal earned. The level-complete popup shows what it holds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace game {

class LevelManager;

class LevelRecords : public engine::Component {
public:
    float runTime = 0;        // s of game time since the level started, held at the win
    float result = 0;         // rings passed, targets hit or the speed-trap total in mph
    float target = 0;         // what the level asks of `result`
    float previousBest = 0;   // the best time before this run (0: none)
    float previousResult = 0; // the best result before this run (0: none)
    bool newBest = false;     // this run set the best time
    int medal = 0;            // the medal of this run: 0 none, 1 bronze, 2 silver, 3 gold
    bool recorded = false;

    void Start() override;
    void Update() override;
    // Stores the records of a won level, once; nothing before the win.
    void Record();

    // "RINGS 8 / 8", "TARGETS 05 / 05", "SPEED TRAPS 245 / 200 MPH".
    std::string ResultText() const;
    bool speedTrap() const { return speedTrap_; }

    static void Register(engine::TypeBuilder<LevelRecords>& t);

private:
    void ReadResult(const LevelManager& level);

    engine::Ref<LevelManager> level_;
    bool speedTrap_ = false, destruction_ = false;
};

} // namespace game
