#pragma once
// Watching the run just driven again, from the level-complete or level-failed popup: the popup hides
// (it stays open, unseen, so the game still knows a result is shown), the player's car is held still and
// hidden, and a copy of it drives the recorded run. The camera is one of three views: behind the car (chase),
// standing beside the track where the car passes (trackside) or circling it (orbit). Pause, slow motion and
// scrubbing work from the keys, a pad and the screen's buttons:
//   space / pad a: pause     s / pad x: slow motion     c / pad y: next view
//   left, right / pad d-pad left, right (held): scrub   back, escape / pad b: back to the popup
// The screenshot key ("k") works as in the run. The screen's fields `time`, `paused`, `slow` and
// `view` say what it shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/replay/CarLooks.h"
#include "game/replay/ReplayClock.h"
#include "game/replay/RunPlayback.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

class ReplayScreen : public engine::Component {
public:
    enum class View { Chase = 0, Trackside = 1, Orbit = 2 };

    engine::Ref<engine::Text> timeText;  // "12.40 / 41.20"
    engine::Ref<engine::Text> viewText;  // "CHASE"
    engine::Ref<engine::Text> speedText; // "PAUSED", "SLOW MOTION" or empty
    engine::Ref<engine::Text> ringsText; // "RINGS 3 / 9"
    float scrubRate = 5;                 // s of the run a second of holding scrubs
    float stepSeconds = 2;               // s a scrub button moves

    // What is shown (read by scripts and tests).
    float time = 0;
    bool paused = false;
    bool slow = false;
    std::string view = "chase";

    // Plays the player's car's recorded run; `popup` is hidden until Close. False without a run.
    bool Open(engine::Object* popup);
    bool isOpen() const { return open_; }
    void Close();
    void TogglePause();
    void ToggleSlowMotion();
    void NextView();
    void StepBack();
    void StepForward();

    void Update() override;
    void LateUpdate() override;

    const RunPlayback& playback() const { return playback_; }
    static const char* ViewName(View v);
    // Where a trackside camera stands for the car at `carPosition`: the nearest of the spots beside
    // the run's path, one every kSpotSeconds of it, to the right of the car's way there.
    static engine::Vec3 TracksideSpot(const RunPlayback& run, const engine::Vec3& carPosition);
    static constexpr float kSpotSeconds = 5;

    static void Register(engine::TypeBuilder<ReplayScreen>& t);

private:
    void ReadInput();
    void HoldCar(bool hold);
    void HoldCamera();
    void HidePopup(bool hide);
    void PlaceCamera(const RunSample& s, float dt, bool snap);
    void ShowState();

    RunPlayback playback_;
    ReplayClock clock_;
    View view_ = View::Chase;
    CarLooks looks_;
    engine::Ref<engine::Object> popup_;
    engine::Ref<engine::Object> car_;
    std::vector<engine::Ref<engine::Component>> heldParts_; // what the replay switched off, to switch back on
    std::vector<engine::Ref<engine::Object>> hiddenPopupParts_;
    bool open_ = false;
    bool closing_ = false;
    bool snap_ = true;
    bool wasKinematic_ = false;
    float orbitAngle_ = 0;
};

} // namespace game
