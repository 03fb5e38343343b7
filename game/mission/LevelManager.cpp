/*
 * Takes a level from its ring points to its outcome, leaving the rules to the mission kinds. Awake
 * lets the kinds change the points and then builds one ring object for each; Start and Update pass
 * the set-up and each frame on to them. IsTaskComplete asks the goal for a verdict, which comes
 * back through Win or one of the Lose methods. The kinds share this object's fields, so a change
 * made by one is seen by the others.
 */
#include "game/mission/LevelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/car/spawn/VehicleMenu.h"
#include "game/common/Balance.h"
#include "game/common/HudLink.h"
#include "game/common/LevelIndex.h"
#include "game/mission/MissionKinds.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "vehiclekit/Vehicle.h"

namespace game {

using engine::Object;
using engine::Vec3;

// Names that differ only in case are separate fields: SpeedTrap_Score is the number,
// speedtrap_score the HUD text.
void LevelManager::Register(engine::TypeBuilder<LevelManager>& t) {
    t.field("ring", &LevelManager::ring)
        .field("ringPosition", &LevelManager::ringPosition)
        .field("ringsobject", &LevelManager::ringsobject)
        .field("collectedRings", &LevelManager::collectedRings)
        .field("lastRingPassed", &LevelManager::lastRingPassed)
        .field("timerobj", &LevelManager::timerobj)
        .field("Timertext", &LevelManager::Timertext)
        .field("destructionMode_", &LevelManager::destructionMode_)
        .field("destructionAmout", &LevelManager::destructionAmout)
        .field("destructionObj", &LevelManager::destructionObj)
        .field("destroyedObj", &LevelManager::destroyedObj)
        .field("TargetToDestroy", &LevelManager::TargetToDestroy)
        .field("speedTrapMode_", &LevelManager::speedTrapMode_)
        .field("SpeedTrap_Score", &LevelManager::SpeedTrap_Score)
        .field("speedtrap_Target", &LevelManager::speedtrap_Target)
        .field("speedTrap_Obj", &LevelManager::speedTrap_Obj)
        .field("speedtrap_score", &LevelManager::speedtrap_score)
        .field("speedtap_target", &LevelManager::speedtap_target)
        .field("timeMode", &LevelManager::timeMode)
        .field("leveltime", &LevelManager::leveltime)
        .field("ToCtrlUpdate", &LevelManager::ToCtrlUpdate)
        .field("gameover", &LevelManager::gameover)
        .field("mirrorpoints", &LevelManager::mirrorpoints)
        .field("missedText", &LevelManager::missedText)
        .field("vehicleMenu", &LevelManager::vehicleMenu)
        .op("IsTaskComplete", &LevelManager::IsTaskComplete)
        .op("NextRing", &LevelManager::NextRing)
        .op("IsMirrorPoints", &LevelManager::IsMirrorPoints);
}

int LevelManager::LevelNumber() {
    return LevelOfBuildIndex(engine::Engine::Current().activeScene().buildIndex());
}

// The order matters: the points must be final and vehicleMenu found before BuildRingChain, which
// places the rings and writes the spawn point into the menu.
void LevelManager::Awake() {
    IsMirrorPoints();
    gameover = false;
    if (Object* canvas = engine::FindWithTag(tags::HudCanvas))
        vehicleMenu = canvas->GetComponent<VehicleMenu>();
    BuildRingChain();
}

// Applies is asked again on each pass, so clearing a field such as timeMode takes a kind out from
// the next pass on.
template <class F> void LevelManager::ForEachKind(F step) {
    for (const MissionKind* kind : MissionKinds())
        if (kind->Applies(*this)) step(*kind);
}

// Runs the creation step of every kind that applies, not just the mirrored one. The reversal is
// done in place, so a second call would restore the authored order.
void LevelManager::IsMirrorPoints() {
    ForEachKind([this](const MissionKind& k) { k.OnCreate(*this); });
}

void LevelManager::BuildRingChain() {
    // Sized before the check below, so ringsobject matches ringPosition even when no ring is
    // built; its slots are then empty.
    ringsobject.assign(ringPosition.size(), nullptr);
    collectedRings = 0;
    if (ringPosition.size() < 2) {
        engine::Log::Errorf("LevelManager: a level needs at least 2 ring points, \"{}\" has {}",
                            object().Path(), ringPosition.size());
        return;
    }
    const Object& templ = *ring.Require();
    const int last = pointCount() - 1;
    for (int i = 0; i <= last; ++i) {
        Object* copy = engine::Instantiate(templ, ringPosition[i], engine::Quat::Identity());
        copy->SetActive(true);
        // The trigger's name is its ring's index, so the fourth ring's trigger is called "3".
        if (Object* trigger = copy->GetChild(0)) trigger->name = std::to_string(i);
        ringsobject[i] = copy;
        if (i > 0) {
            const Vec3& p = ringPosition[i];
            // The ring before this one can be turned only now that its successor's point is
            // reached. Using its own height keeps it upright: a ring at (0, 2, 0) with the next at
            // (0, 9, 10) looks at (0, 2, 10).
            ringsobject[i - 1]->transform().LookAt(Vec3{p.x, ringPosition[i - 1].y, p.z});
        }
        // The last ring has no successor, so it faces back to the one before; the check for two
        // points guarantees there is one.
        if (i == last) {
            const Vec3& prev = ringPosition[i - 1];
            copy->transform().LookAt(Vec3{prev.x, ringPosition[i].y, prev.z});
        }
    }
    ring->transform().LookAt(ringPosition[1]);
    if (vehicleMenu) {
        vehicleMenu->spawnPoint = ringPosition[0];
        // A direction vector from the first point to the second, not a rotation, and not
        // normalised.
        vehicleMenu->spawnRot = ringPosition[1] - ringPosition[0];
    }
}

void LevelManager::Start() {
    ForEachKind([this](const MissionKind& k) { k.OnSetUp(*this); });
    // vehicleParent_ is not filled in until this delay has passed, so code that runs each frame
    // must allow for it being empty.
    Invoke([this] { FindCar(); }, 0.05f, "FindCar");
}

void LevelManager::FindCar() {
    if (Object* car = engine::FindWithTag(tags::Car))
        vehicleParent_ = car->GetComponent<vehiclekit::Vehicle>();
}

void LevelManager::Update() {
    ForEachKind([this](const MissionKind& k) { k.OnFrame(*this); });
}

void LevelManager::IsTaskComplete() {
    // A lost level is over: no later ring or clock reports it again, and it cannot be won.
    if (gameover) return;
    MissionGoal(*this).Decide(*this);
}

void LevelManager::LoseOutOfTime(std::string missed) {
    engine::Log::Info("Level failed");
    HideTimer();
    Lose(std::move(missed));
}

void LevelManager::HideTimer() {
    if (Timertext) Timertext->object().SetActive(false);
    if (timerobj)
        if (Object* frame = timerobj->GetChild(0)) frame->SetActive(false);
}

// Does nothing on a level already won or lost, so the reward is started once. Clearing timeMode
// stops the countdown, which could otherwise run out during the reward delay. The unlock is stored
// here and does not depend on the delay finishing.
void LevelManager::Win() {
    if (gameover || won_) return;
    won_ = true;
    timeMode = false;
    StoreUnlock();
    if (Object* arrow = engine::FindWithTag(tags::RingArrow)) arrow->SetActive(false);
    StartRoutine(PayAfterDelay());
}

void LevelManager::StoreUnlock() {
    const int next = LevelNumber() + 1;
    // Progress is not lowered by replaying an early level: winning level 4 gives 5, which replaces
    // a stored 3 but leaves a stored 7.
    if (ReadPref(keys::LevelComplete) <= next) WritePref(keys::LevelComplete, next);
}

void LevelManager::PlayLevelCompleteClip() {
    if (!vehicleMenu) return;
    VehicleMenu& menu = *vehicleMenu;
    if (menu.audio_ && menu.levelComplete) menu.audio_->PlayOneShot(menu.levelComplete.asset);
}

engine::Routine LevelManager::PayAfterDelay() {
    PlayLevelCompleteClip();
    float remaining = kRewardDelay;
    while (remaining > 0) {
        co_await engine::EndOfFrame{};
        remaining -= engine::Time::deltaTime();
    }
    // Paid before "LevelComplete" is sent, so a HUD that reads the balance on that message finds
    // the reward included.
    ChangeBalance(keys::Coins, kLevelReward);
    const std::string& sceneName = engine::Engine::Current().activeScene().name();
    engine::Log::Info("scne name: " + sceneName);
    if (sceneName == "Level 1") WritePref(keys::Levels, 1);
    if (Object* canvas = engine::FindWithTag(tags::HudCanvas)) canvas->SendMessage("LevelComplete");
}

void LevelManager::Lose(std::string missed) {
    // Stored before "GameOver" is sent, so the popup can show it; gameover itself turns true only
    // at the end.
    missedText = std::move(missed);
    if (HudLink::Present()) HudLink::ShowInterstitial();
    if (Object* canvas = engine::FindWithTag(tags::HudCanvas)) canvas->SendMessage("GameOver");
    if (Object* arrow = engine::FindWithTag(tags::RingArrow)) arrow->SetActive(false);
    gameover = true;
}

void LevelManager::NextRing() {
    // The number of collected rings is the index of the next one; after the last ring it equals
    // the size and there is nothing to mark.
    if (collectedRings >= int(ringsobject.size())) return;
    Object* next = ringsobject[collectedRings].get();
    if (!next) return;
    bool mark = true;
    // A single kind that answers false is enough to leave the ring unmarked.
    ForEachKind([&mark](const MissionKind& k) { mark = mark && k.MarksNextRing(); });
    if (mark)
        if (Object* trigger = next->GetChild(0))
            if (auto* renderer = trigger->GetComponent<engine::MeshRenderer>())
                renderer->material().color = kNextRingColor;
    // Tagged even when it is not coloured, because the guidance arrow finds its target by this
    // tag.
    next->tag = tags::Ring;
}

} // namespace game
