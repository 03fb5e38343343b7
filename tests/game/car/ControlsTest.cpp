// The on-screen controls and the car's input bridge in a driving scene with a real car.
#include "DriveFixture.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Image.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/controls/MobileInputGet.h"

using namespace engine;
using game::MobileInput;
using game::MobileInputGet;

namespace vehicle_test {
namespace {

// Follows input from the on-screen controls to the car: MobileInput, on the object tagged Canves,
// keeps the pedal, steering and scheme values, and MobileInputGet on the car passes them to
// Vehicle on a physics step. A test therefore sets a value, runs at least one frame and reads
// Vehicle, unless it checks a direct effect of the call. The scheme lives in the GameMode
// preference and is copied to the car when it starts, so a test that wants another one from the
// start stores it before the scene loads.
class ControlsTest : public DriveTest {
protected:
    MobileInput& Controls() { return *FindWithTag("Canves")->GetComponent<MobileInput>(); }
    MobileInputGet& Bridge() { return *Car().GetComponent<MobileInputGet>(); }
    Object& Panel() { return *engine.activeScene().FindPath("Canvas/Pause Panel"); }
    Object& LeftButton() { return *engine.activeScene().FindPath("Canvas/Left"); }
    float Alpha(const char* button) { return On<Image>(button).color.a; }
};

TEST_F(ControlsTest, PedalValuesAreClamped) {
    Open();
    MobileInput& in = Controls();
    struct Case {
        // Member pointers pair each setter with the field it stores, read back without a frame, so
        // the clamping is the setter's own: pedals to 0..1 and steering to -1..1.
        void (MobileInput::*set)(float);
        float MobileInput::*value;
        float given, stored;
    } cases[] = {
        {&MobileInput::SetAccel, &MobileInput::accel, 1.7f, 1.0f},
        {&MobileInput::SetAccel, &MobileInput::accel, -0.5f, 0.0f},
        {&MobileInput::SetBrake, &MobileInput::brake, 3.0f, 1.0f},
        {&MobileInput::SetEbrake, &MobileInput::ebrake, -2.0f, 0.0f},
        {&MobileInput::SetSteer, &MobileInput::steer, -3.0f, -1.0f},
        {&MobileInput::SetSteer, &MobileInput::steer, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        (in.*c.set)(c.given);
        EXPECT_EQ(in.*c.value, c.stored) << c.given;
    }
}

TEST_F(ControlsTest, BoostPressGivesFullThrottleAndReleaseDropsIt) {
    Open();
    MobileInput& in = Controls();
    in.SetAccel(0.4f);
    in.SetBoost(true);
    EXPECT_EQ(in.accel, 1.0f);
    EXPECT_TRUE(in.boost);
    in.SetAccel(1.0f); // the accelerator is still held
    in.SetBoost(false);
    EXPECT_EQ(in.accel, 0.0f);
    EXPECT_FALSE(in.boost);
    Frames(2);
    EXPECT_EQ(Vehicle().throttle(), 0.0f) << "the bridge passes the released throttle to the car";
}

// The pedal is a button: its throttle ramps in over the bridge's throttleRamp, and a part-pressed
// value is the ceiling. Letting go and the boost act at once.
TEST_F(ControlsTest, ThePedalRampsInWhileReleaseAndBoostActAtOnce) {
    Open();
    MobileInput& in = Controls();
    // Taken from the bridge so that the frame counts below follow its value. With a ramp of 0.25
    // s, for example, the first step gives 0.02 / 0.25 = 0.08, six more give 0.56, and twelve more
    // would pass 1, where it stops.
    const float ramp = Bridge().throttleRamp;
    // A much shorter ramp would leave too few 0.02 s steps for the half-way check to fall between
    // 0.3 and 0.7.
    ASSERT_GT(ramp, 0.1f);
    in.SetAccel(1);
    Frames(1);
    EXPECT_NEAR(Vehicle().throttle(), 0.02f / ramp, 1e-4f);
    Frames(int(ramp / 0.02f / 2));
    EXPECT_GT(Vehicle().throttle(), 0.3f);
    EXPECT_LT(Vehicle().throttle(), 0.7f);
    Frames(int(ramp / 0.02f));
    EXPECT_EQ(Vehicle().throttle(), 1.0f);
    in.SetAccel(0.5f);
    Frames(1);
    EXPECT_EQ(Vehicle().throttle(), 0.5f) << "a lower value at once";
    in.SetAccel(0);
    Frames(1);
    EXPECT_EQ(Vehicle().throttle(), 0.0f);
    in.SetBoost(true);
    Frames(1);
    EXPECT_EQ(Vehicle().throttle(), 1.0f) << "boost is full throttle at once";
}

// A gamepad's triggers are analog pedals and its stick steers; the keys still give full values.
TEST_F(ControlsTest, GamepadTriggersGiveAnalogThrottleAndBrake) {
    Open();
    Input::SetGamepadConnected(true);
    Input::SimulateGamepadAxis(GamepadAxis::RightTrigger, 0.4f);
    Input::SimulateGamepadAxis(GamepadAxis::LeftX, -0.5f);
    Frames(2);
    // The trigger isn't ramped: with a ramp above 0.1 s, two ramped steps would still be below
    // 0.04 / 0.1 = 0.4.
    EXPECT_FLOAT_EQ(Vehicle().throttle(), 0.4f);
    EXPECT_FLOAT_EQ(Vehicle().steering(), -0.5f);
    Input::SimulateGamepadAxis(GamepadAxis::RightTrigger, 0);
    Input::SimulateGamepadAxis(GamepadAxis::LeftTrigger, 0.7f);
    Input::SimulateGamepadAxis(GamepadAxis::LeftX, 0);
    Frames(2);
    EXPECT_EQ(Vehicle().throttle(), 0.0f) << "released: written once more as zero";
    EXPECT_FLOAT_EQ(Vehicle().brake(), 0.7f);
    EXPECT_EQ(Vehicle().steering(), 0.0f);
    // The pad is still connected with its left trigger held, and the key gives full throttle
    // within two frames, so it skips the ramp as well.
    Input::SimulateKey("up", true);
    Frames(2);
    EXPECT_EQ(Vehicle().throttle(), 1.0f);
}

TEST_F(ControlsTest, NoStoredSchemeStartsInButtonModeAndStoresIt) {
    Open();
    EXPECT_EQ(PlayerPrefs::GetString("GameMode"), "Button");
    EXPECT_TRUE(LeftButton().activeSelf());
    EXPECT_FALSE(Controls()._Accelerometer);
    EXPECT_FALSE(Bridge().useAccelerometer) << "the car reads the flag when it starts";
    EXPECT_EQ(Alpha("Canvas/Pause Panel/Button"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Pause Panel/Tilt"), 0.6f);
}

TEST_F(ControlsTest, UnknownSchemeKeepsTheSceneDefaultsAndIsStoredAgain) {
    PlayerPrefs::SetString("GameMode", "Joystick");
    engine.LoadScene(0);
    engine.Frame(kFrame);
    EXPECT_EQ(PlayerPrefs::GetString("GameMode"), "Joystick");
    EXPECT_TRUE(LeftButton().activeSelf()) << "the scene shows the buttons";
    EXPECT_FALSE(Controls()._Accelerometer);
    EXPECT_EQ(Alpha("Canvas/Pause Panel/Button"), 1.0f) << "any scheme but Tilt draws button mode opaque";
    EXPECT_FLOAT_EQ(Alpha("Canvas/Pause Panel/Tilt"), 0.6f);
}

TEST_F(ControlsTest, StoredTiltHidesTheButtonsAndTheSpawnedCarSteersByTilt) {
    PlayerPrefs::SetString("GameMode", "Tilt");
    Open();
    EXPECT_FALSE(LeftButton().activeSelf());
    EXPECT_TRUE(Controls()._Accelerometer);
    EXPECT_TRUE(Bridge().useAccelerometer);
    EXPECT_EQ(Alpha("Canvas/Pause Panel/Tilt"), 1.0f);
}

TEST_F(ControlsTest, TiltSteeringAddsTenTimesTheChangeAndTheCarClampsIt) {
    PlayerPrefs::SetString("GameMode", "Tilt");
    Open();
    Controls().SetSteer(-1); // written first, then replaced by the tilt value
    Input::SimulateAcceleration({0.3f, 0, -1});
    // The step that first sees 0.3 adds ten times the jump; the later ones see no change, which
    // leaves the plain 0.3.
    Frames(5);
    EXPECT_NEAR(Vehicle().steering(), 0.3f, 1e-5f) << "held still at 0.3";
    Input::SimulateAcceleration({0.4f, 0, -1});
    Frames(1); // one physics step at 0.02 s frames
    EXPECT_FLOAT_EQ(Bridge().accelerationDelta.x, 0.4f - 0.3f);
    EXPECT_EQ(Vehicle().steering(), 1.0f) << "0.4 + 10 x 0.1 = 1.4, clamped";
    Frames(1);
    EXPECT_NEAR(Vehicle().steering(), 0.4f, 1e-5f);
}

TEST_F(ControlsTest, BackKeyTogglesThePausePanelAndTheTimeScale) {
    Open();
    // The key goes down for one frame and up for the next, so a second call is a new press. Frames
    // still run at time scale 0, which lets the key end the pause.
    auto press = [&] {
        Input::SimulateKey("escape", true);
        Frames(1);
        Input::SimulateKey("escape", false);
        Frames(1);
    };
    press();
    EXPECT_TRUE(Panel().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    press();
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(0.5f);
    press();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "anything but exactly 1 becomes 1";
    EXPECT_EQ(hud->interstitials, 0) << "the back key asks for no advertisement";
}

TEST_F(ControlsTest, PauseButtonAsksForAnInterstitialAndFreezesTime) {
    Open();
    Controls().Pause();
    EXPECT_EQ(hud->interstitials, 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Panel().activeSelf());
}

TEST_F(ControlsTest, WithoutTheHudControllerPauseEndsBeforeFreezing) {
    Open();
    // The frame lets the destruction take effect before Pause needs the controller. From here on
    // hud points at a destroyed component and mustn't be used.
    Destroy(&hud->object());
    Frames(1);
    Find("Canvas")->SendMessage("Pause");
    // The request for an advertisement comes before the freeze, so when it can't be made neither
    // the time scale nor the panel changes.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(ControlsTest, SchemeSwitchReachesARunningCarOnlyThroughThePausePanel) {
    Open();
    ASSERT_FALSE(Bridge().useAccelerometer);
    Controls().SetControl("Tilt");
    EXPECT_FALSE(Bridge().useAccelerometer) << "the scene-start step leaves a running car alone";
    EXPECT_FLOAT_EQ(Alpha("Canvas/Pause Panel/Tilt"), 0.6f) << "and does not refresh the colours";
    // The panel's own call does what SetControl left out: it also sets the flag on the running car
    // and redraws the button colours.
    Controls().PausePanelControl("Tilt");
    EXPECT_TRUE(Bridge().useAccelerometer);
    EXPECT_FALSE(LeftButton().activeSelf());
    EXPECT_EQ(Alpha("Canvas/Pause Panel/Tilt"), 1.0f);
    Controls().PausePanelControl("Button");
    EXPECT_FALSE(Bridge().useAccelerometer);
    EXPECT_FALSE(Controls()._Accelerometer);
    EXPECT_TRUE(LeftButton().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("GameMode"), "Button");
}

TEST_F(ControlsTest, DirectSteeringLogsAndWritesTheCarUntilTheBridgeOverwritesIt) {
    Open();
    LogCapture log;
    // Read back without a frame in between: the call writes straight to the vehicle and leaves
    // MobileInput's steer at 0, which the bridge then writes over it.
    Controls().LR_Control(0.5f);
    EXPECT_TRUE(log.Contains("Value Of Steer : 0.5"));
    EXPECT_EQ(Vehicle().steering(), 0.5f);
    Controls().Air_LR_Control(-4);
    EXPECT_EQ(Vehicle().roll(), -1.0f);
    Frames(1);
    EXPECT_EQ(Vehicle().steering(), 0.0f) << "the bridge writes steer on the next physics step";
}

TEST_F(ControlsTest, AHeldKeyOutranksTheOnScreenSteeringUntilItIsLetGo) {
    Open();
    Controls().SetSteer(0.5f);
    Frames(1);
    EXPECT_EQ(Vehicle().steering(), 0.5f);
    Input::SimulateKey("left", true);
    Frames(1);
    EXPECT_EQ(Vehicle().steering(), -1.0f) << "the key over the steering button";
    Input::SimulateKey("left", false);
    Frames(2);
    EXPECT_EQ(Vehicle().steering(), 0.5f) << "the button again once the key is up";
}

} // namespace
} // namespace vehicle_test
