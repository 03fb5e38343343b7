// The camera slider, the follow camera, the drag pad, speed lines with the boost blur, and the
// gravity override, in the driving scene.
#include "DriveFixture.h"

#include "devtools/Gravitytest.h"
#include "engine/render/RadialBlur.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/car/camera/BasicCameraInput.h"
#include "game/car/camera/CameraDragPad.h"
#include "game/car/camera/SmoothFollow.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/effects/MotionBlur_Effect.h"
#include "vehiclekit/OrbitCamera.h"
#include "vehiclekit/VehicleEngine.h"

using namespace engine;

namespace vehicle_test {
namespace {

// Checks the cameras, the speed effects and the gravity override by moving the on-screen controls
// or the car and reading the components back. Each test opens the scene through the fixture, and a
// stored preference goes in before that. Slider checks need no frames, because CamSlider acts at
// once, while following, blur and fading are read after a number of 0.02 s frames. Speeds in mph
// are divided by this factor for the physics body, so 100 mph is about 44.7 m/s.
constexpr float kMph = 2.23694f;

class CameraTest : public DriveTest {
protected:
    Object& Camera() { return *Find("Main Camera"); }
    vehiclekit::OrbitCamera& Orbit() { return *Camera().GetComponent<vehiclekit::OrbitCamera>(); }
    // Moves the slider as a player would and lets the controls pass its value on.
    void SlideTo(float v) {
        On<Slider>("Canvas/Slider").SetValue(v);
        FindWithTag("Canves")->GetComponent<game::MobileInput>()->CamSlider();
    }
    game::MotionBlur_Effect& Blur() { return On<game::MotionBlur_Effect>("Canvas/Motion Blur"); }
    // The velocity is written anew after every physics step, so throttle, drag and gravity can't
    // build up a change; the hook stays in the scene on its own object.
    void HoldSpeed(float mph) {
        AfterEachStep([this, mph] { Body().SetVelocity(Car().transform().forward() * (mph / kMph)); });
    }
};

TEST_F(CameraTest, OrbitSliderHasAnOffCentreDeadZone) {
    Open();
    struct Case {
        // The rows leave both look values at 0 from -0.09 to 0.29. Outside, x is opposite in sign
        // to v and y is 1 - |v|, so 0.3 gives -1 and 0.7. The edge -0.1 takes the form for
        // positive values: x is -1 and y is 1 + 0.1 = 1.1.
        float v, x, y;
    } cases[] = {
        {0.2f, 0, 0},     {0.05f, 0, 0},    {-0.09f, 0, 0},    {0.29f, 0, 0}, {0.5f, -1, 0.5f},
        {-0.5f, 1, 0.5f}, {0.3f, -1, 0.7f}, {-0.1f, -1, 1.1f}, {-1, 1, 0},    {1, -1, 0},
    };
    for (const Case& c : cases) {
        SlideTo(c.v);
        EXPECT_EQ(Orbit().lookX, c.x) << c.v;
        EXPECT_NEAR(Orbit().lookY, c.y, 1e-6f) << c.v;
    }
}

TEST_F(CameraTest, FollowSliderTurnsTheTargetOutsideACentredDeadZone) {
    PlayerPrefs::SetInt("cam_Option", 2);
    Open();
    auto& follow = *Camera().GetComponent<game::SmoothFollow>();
    SlideTo(0.5f);
    EXPECT_EQ(Orbit().lookX, 0.0f) << "the orbit camera is left alone";
    Object* pivot = CreateObject("Pivot");
    follow.target = pivot;
    struct Case {
        // Yaw is 50 degrees times v outside the dead zone: 0.2 gives 10, and -0.5 gives -25, which
        // reads back as 335.
        float v, yaw;
    } cases[] = {{0.2f, 10}, {-0.5f, 335}, {0.05f, 0}, {-0.09f, 0}, {1, 50}};
    for (const Case& c : cases) {
        // Pitch is put back to 20 for each row, so a pitch of 0 afterwards shows that the dead
        // zone writes a rotation too instead of skipping it.
        pivot->transform().SetEulerAngles({20, 0, 0});
        SlideTo(c.v);
        Vec3 e = pivot->transform().eulerAngles();
        EXPECT_NEAR(e.y, c.yaw, 1e-3f) << c.v;
        EXPECT_NEAR(e.x, 0, 1e-3f) << "the whole world rotation is replaced";
    }
}

TEST_F(CameraTest, FollowCameraWithoutATargetStaysPut) {
    Open();
    Object* cam = CreateObject("Follow Cam");
    cam->transform().SetPosition({3, 4, 5});
    cam->AddComponent<game::SmoothFollow>();
    Frames(20);
    EXPECT_EQ(cam->transform().position(), (Vec3{3, 4, 5}));
}

TEST_F(CameraTest, FollowCameraSettlesBehindAndAboveThePivotLookingAtIt) {
    Open();
    Object* pivot = CreateObject("Pivot");
    pivot->tag = "CameraPivot";
    pivot->transform().SetPositionAndRotation({10, 2, 10}, Quat::Euler(0, 90, 0));
    Object* cam = CreateObject("Follow Cam");
    cam->transform().SetPosition({0, 0, 0});
    auto* follow = cam->AddComponent<game::SmoothFollow>();
    // 400 frames are 8 s for the smoothing to settle. Facing +x from (10, 2, 10), ten back is x 0
    // and five up is y 7.
    Frames(400);
    EXPECT_EQ(follow->target.get(), pivot) << "found by its tag";
    Vec3 p = cam->transform().position();
    EXPECT_NEAR(Distance(p, {0, 7, 10}), 0, 0.05f) << "10 m behind a pivot facing +x, 5 m above";
    EXPECT_LT(Angle(cam->transform().forward(), (pivot->transform().position() - p).Normalized()), 0.1f);
    follow->AddCameraYOffset(45);
    // The pivot stood at yaw 90, so 45 means the offset replaces the local yaw; adding it would
    // give 135.
    EXPECT_NEAR(pivot->transform().localEulerAngles().y, 45, 1e-3f);
}

TEST_F(CameraTest, DragPadTurnsTheOrbitCameraOnceItHasFoundIt) {
    Open();
    auto& pad = On<game::CameraDragPad>("Canvas/Drag Pad");
    ASSERT_TRUE(pad.cam) << "found at the end of a frame";
    PointerEventData e;
    e.delta = {100, 0};
    pad.OnDrag(e);
    EXPECT_TRUE(pad.isPressing);
    EXPECT_NEAR(Orbit().dragYaw(), 100 * 0.3f, 1e-4f);
    pad.OnEndDrag(e);
    EXPECT_FALSE(pad.isPressing);
}

TEST_F(CameraTest, SpeedLinesFadeInWithSpeed) {
    Open();
    HoldSpeed(100);
    Frames(3);
    EXPECT_NEAR(On<Image>("Canvas/Motion Blur/Speed Lines").color.a, 0.5f, 1e-3f) << "half at 100 mph";
    EXPECT_EQ(Camera().GetComponent<RadialBlur>()->intensity, 0.0f) << "no blur without boost";
}

TEST_F(CameraTest, BoostBlurIsClampedAndTheRingShrinksWhileBoosting) {
    Open();
    Frames(15); // past the 0.2 s engine look-up
    ASSERT_TRUE(Blur().motor_);
    HoldSpeed(300);
    auto& controls = *FindWithTag("Canves")->GetComponent<game::MobileInput>();
    controls.SetBoost(true);
    Frames(20); // 0.4 s
    EXPECT_TRUE(Blur().motor_->boosting);
    EXPECT_NEAR(Blur().blurIntensity, 0.15f, 1e-3f) << "300 / 2000";
    // Only the value handed to the blur is capped, at 0.12; blurIntensity keeps the full 0.15.
    EXPECT_EQ(Camera().GetComponent<RadialBlur>()->intensity, 0.12f);
    float t = Blur().boostActiveTime;
    EXPECT_GT(t, 0.3f);
    EXPECT_LT(t, 1.0f) << "a short boost leaves the timer below 1";
    Transform& ring = engine.activeScene().FindPath("Canvas/Motion Blur/Boost Ring")->transform();
    EXPECT_NEAR(ring.localScale().x, 2.5f - t, 1e-5f);
    controls.SetBoost(false);
    Frames(40);
    EXPECT_EQ(Camera().GetComponent<RadialBlur>()->intensity, 0.0f);
    EXPECT_LT(Blur().boostActiveTime, 0.0f) << "runs just below 0 and stops";
    float kept = ring.localScale().x;
    Frames(10);
    EXPECT_EQ(ring.localScale().x, kept) << "the ring keeps its last scale";
}

TEST_F(CameraTest, GravityOverrideSetsUnitGravityEveryFrame) {
    Open();
    auto* g = CreateObject("Gravity")->AddComponent<game::Gravitytest>();
    Frames(1);
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -1, 0}));
    g->check = true;
    // Normal gravity is put back in between, so the next value must come from a write in that one
    // frame.
    Physics::SetGravity({0, -9.81f, 0});
    Frames(1);
    EXPECT_EQ(Physics::gravity(), (Vec3{0, 1, 0}));
}

} // namespace
} // namespace vehicle_test
