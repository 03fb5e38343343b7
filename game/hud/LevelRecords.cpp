/*
 * Times a run while the level is neither won nor over, then on the win takes the result, stores it
 * and works out the medal. Update calls Record on the first frame that sees the win, and the
 * recorded flag stops both from doing anything more. The mode flags set by ReadResult later choose
 * the wording in ResultText.
 */
#include "game/hud/LevelRecords.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "game/common/LevelRecords.h"
#include "game/common/MedalTable.h"
#include "game/mission/LevelManager.h"

#include <fmt/format.h>

namespace game {

void LevelRecords::Register(engine::TypeBuilder<LevelRecords>& t) {
    t.field("runTime", &LevelRecords::runTime)
        .field("result", &LevelRecords::result)
        .field("target", &LevelRecords::target)
        .field("previousBest", &LevelRecords::previousBest)
        .field("previousResult", &LevelRecords::previousResult)
        .field("newBest", &LevelRecords::newBest)
        .field("medal", &LevelRecords::medal)
        .field("recorded", &LevelRecords::recorded)
        .op("Record", &LevelRecords::Record);
}

void LevelRecords::Start() {
    level_ = engine::FindObjectOfType<LevelManager>();
}

void LevelRecords::Update() {
    if (!level_ || recorded || level_->gameover) return;
    if (level_->won()) {
        Record();
        // Returns before the clock is advanced, so the frame that sees the win adds no time to the
        // run.
        return;
    }
    runTime += engine::Time::deltaTime();
}

void LevelRecords::ReadResult(const LevelManager& level) {
    speedTrap_ = level.speedTrapMode_;
    destruction_ = level.destructionMode_;
    if (speedTrap_) {
        result = level.SpeedTrap_Score;
        target = level.speedtrap_Target;
    } else if (destruction_) {
        // The start ring is no target.
        result = float(level.collectedRings - 1);
        target = float(level.destructionAmout - 1);
    } else {
        // The start ring is in both counts: with 9 positions and 9 rings collected, this gives 8
        // of 8.
        result = float(level.collectedRings - 1);
        target = float(level.ringPosition.size()) - 1;
    }
}

void LevelRecords::Record() {
    // Record is also registered as an operation, so it checks the win and the flag itself instead
    // of relying on Update.
    if (recorded || !level_ || !level_->won()) return;
    recorded = true;
    ReadResult(*level_);
    const int n = LevelManager::LevelNumber();
    // Must be read before the run is stored, or this run's own result could come back as the
    // previous best.
    previousResult = BestResult(n);
    const RunRecord record = StoreWonRun(n, runTime, result);
    previousBest = record.previousBest;
    newBest = record.beaten;
    const std::string& scene = engine::Engine::Current().activeScene().name();
    const MedalTimes* times = MedalTable::Shipped().Find(scene);
    // The medal depends on the run time alone; a scene with no entry in the table earns 0.
    medal = times ? int(MedalFor(*times, runTime)) : 0;
    const std::string medalWords = medal ? std::string(MedalName(Medal(medal))) + " medal" : "no medal";
    engine::Log::Info(fmt::format("records: {} won in {}, {}{}, {}", scene, TimeText(runTime), ResultText(),
                                  newBest ? ", new best time" : "", medalWords));
}

// Before Record has run, both mode flags are false and this gives the ring wording.
std::string LevelRecords::ResultText() const {
    if (speedTrap_)
        return "SPEED TRAPS " + engine::FormatFloat(result, "0") + " / " + engine::FloatToText(target) +
               " MPH";
    // As the HUD counts them: targets with two digits, rings plain.
    if (destruction_)
        return "TARGETS " + engine::FormatInt(int(result), "00") + " / " +
               engine::FormatInt(int(target), "00");
    return "RINGS " + std::to_string(int(result)) + " / " + std::to_string(int(target));
}

} // namespace game
