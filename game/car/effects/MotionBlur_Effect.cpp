/*
 * Drives three screen effects from the HUD's speed and the boost state: the speed-line opacity,
 * the camera blur and the boost ring's size. The blur switches on and off at once, while the ring
 * follows boostActiveTime, a timer that climbs during a boost and runs back down after it. Start
 * gathers the references that Update uses, except the engine, which FindMotor supplies later.
 */
#include "game/car/effects/MotionBlur_Effect.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RadialBlur.h"
#include "engine/ui/Image.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/spawn/VehicleMenu.h"
#include "game/common/Tags.h"
#include "vehiclekit/VehicleEngine.h"

namespace game {

using namespace engine;

namespace {
constexpr float kOpaqueAt = 200; // mph at which the speed lines are fully drawn
constexpr float kBlurPerMph = 1.0f / 2000;
constexpr float kMaxBlur = 0.12f;
constexpr float kRingScale = 2.5f;

RadialBlur* MainBlur() {
    if (Object* cam = FindWithTag(tags::MainCamera))
        if (auto* blur = cam->GetComponent<RadialBlur>()) return blur;
    return FindObjectOfType<RadialBlur>();
}
} // namespace

void MotionBlur_Effect::Start() {
    blur_ = MainBlur();
    Object* parent = object().parent();
    vp = parent ? parent->GetComponent<VehicleMenu>() : nullptr;
    mobileInput_ = parent ? parent->GetComponent<MobileInput>() : nullptr;
    Invoke([this] { FindMotor(); }, 0.2f, "FindMotor");
}

void MotionBlur_Effect::FindMotor() {
    motor_ = FindObjectOfType<vehiclekit::VehicleEngine>();
}

// Needs both the held control and the engine's own flag, so holding the button without the engine
// boosting shows nothing.
bool MotionBlur_Effect::Boosting() const {
    bool held = mobileInput_->boost || Input::GetKey("n");
    return held && motor_->boosting;
}

void MotionBlur_Effect::Update() {
    float speed = vp->carSpeed;
    // A slow device may drop the post effects; the speed lines go with them (nothing is drawn).
    bool lines = QualitySettings::effectOn(QualitySettings::Effect::PostEffects);
    // At 100 mph the lines are half opaque.
    images_MBlur.at(0)->color = Color{1, 1, 1, lines ? speed / kOpaqueAt : 0};
    if (Boosting()) {
        if (boostActiveTime < 1) boostActiveTime += Time::deltaTime();
        blurIntensity = speed * kBlurPerMph;
        // 200 mph gives 0.1; the cap takes hold from 240 mph. blurIntensity itself keeps the
        // uncapped value.
        blur_->intensity = mathf::Clamp(blurIntensity, 0.0f, kMaxBlur);
    } else if (boostActiveTime >= 0) {
        // The timer stops at the first value below zero, which also ends this branch until the
        // next boost.
        boostActiveTime -= Time::deltaTime();
        blur_->intensity = 0;
    }
    if (boostActiveTime > 0) {
        // A full timer of about 1 puts the ring at 1.5. Once the timer has run out, the ring keeps
        // its last scale.
        float s = kRingScale - boostActiveTime;
        images_MBlur.at(1)->transform().SetLocalScale({s, s, s});
    }
}

void MotionBlur_Effect::Register(TypeBuilder<MotionBlur_Effect>& t) {
    t.field("images_MBlur", &MotionBlur_Effect::images_MBlur)
        .field("vp", &MotionBlur_Effect::vp)
        .field("mobileInput_", &MotionBlur_Effect::mobileInput_)
        .field("motor_", &MotionBlur_Effect::motor_)
        .field("boostActiveTime", &MotionBlur_Effect::boostActiveTime)
        .field("blurIntensity", &MotionBlur_Effect::blurIntensity)
        .field("blur_", &MotionBlur_Effect::blur_);
    t.op("FindMotor", &MotionBlur_Effect::FindMotor);
}

} // namespace game
