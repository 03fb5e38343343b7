#pragma once
// The mission of a career level. It builds the ring chain from the authored points, gives the
// spawner the start point and direction, and runs the level's mission kinds (MissionKinds.cpp:
// mirrored, countdown, destruction, speed trap, ordered rings), chosen from its scene fields; the
// goal among them decides the outcome after each ring. A win stores the unlock and, 5 s of game
// time later, pays 2000 coins and sends "LevelComplete" to the HUD; a loss sends "GameOver" at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}
namespace vehiclekit {
class Vehicle;
}

namespace game {

class VehicleMenu;

class LevelManager : public engine::Component {
public:
    engine::Ref<engine::Object> ring;
    std::vector<engine::Vec3> ringPosition;
    std::vector<engine::Ref<engine::Object>> ringsobject;
    int collectedRings = 0;
    // Index of the ring passed most recently (-1 before the start ring); in a destruction mission
    // the count alone does not say which ring that was.
    int lastRingPassed = -1;
    engine::Ref<engine::Object> timerobj;
    engine::Ref<engine::Text> Timertext;
    bool destructionMode_ = false;
    int destructionAmout = 0;
    engine::Ref<engine::Object> destructionObj;
    engine::Ref<engine::Text> destroyedObj;
    engine::Ref<engine::Text> TargetToDestroy;
    bool speedTrapMode_ = false;
    float SpeedTrap_Score = 0;
    float speedtrap_Target = 0;
    engine::Ref<engine::Object> speedTrap_Obj;
    engine::Ref<engine::Text> speedtrap_score;
    engine::Ref<engine::Text> speedtap_target;
    bool timeMode = false;
    float leveltime = 0;
    bool ToCtrlUpdate = false;
    bool gameover = false;
    bool mirrorpoints = false;
    // What the player missed when the level was lost, for the level-failed popup; empty until then.
    std::string missedText;
    engine::Ref<VehicleMenu> vehicleMenu;
    engine::Ref<vehiclekit::Vehicle> vehicleParent_;

    static constexpr engine::Color kNextRingColor{1.0f, 0.92941177f, 0.003921569f, 1.0f};
    static constexpr float kMphPerMetrePerSecond = 2.23694f;
    static constexpr float kRewardDelay = 5.0f;
    static constexpr int kLevelReward = 2000;

    void Awake() override;
    void Start() override;
    void Update() override;

    void IsTaskComplete();
    void NextRing();
    // The level's creation rules: a mirrored level reverses its points.
    void IsMirrorPoints();

    // ---- outcomes, for the mission kinds ----
    void Win();
    void Lose(std::string missed);
    // Logs "Level failed", hides the timer and loses.
    void LoseOutOfTime(std::string missed);
    void HideTimer();

    // Set once the win steps have started (the reward follows after the delay).
    bool won() const { return won_; }
    // The career level number of the running scene: its build index minus 3.
    static int LevelNumber();

    static void Register(engine::TypeBuilder<LevelManager>& t);

private:
    void BuildRingChain();
    void FindCar();
    // Calls `step` on each kind that applies to the level, in the table's order.
    template <class F> void ForEachKind(F step);
    void StoreUnlock();
    void PlayLevelCompleteClip();
    engine::Routine PayAfterDelay();
    int pointCount() const { return int(ringPosition.size()); }

    bool won_ = false;
};

} // namespace game
