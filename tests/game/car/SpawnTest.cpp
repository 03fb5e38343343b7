// Spawning the chosen car, its set-up for stunt or normal driving, the gauges, chasing cars,
// repairs and the platform switches, in a driving scene with the real car templates.
#include "DriveFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/controls/MobileInputGet.h"
#include "game/car/spawn/VehicleDebug.h"
#include "game/car/stunts/StuntDetect.h"
#include "vehiclekit/AirFlipControl.h"
#include "vehiclekit/CVTransmission.h"
#include "vehiclekit/DrivingAssist.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/Gearbox.h"
#include "vehiclekit/KeyboardInput.h"
#include "vehiclekit/SteeringPresetSetter.h"
#include "vehiclekit/VehicleDamage.h"
#include "vehiclekit/VehicleEngine.h"

using namespace engine;

namespace vehicle_test {
namespace {

class SpawnTest : public DriveTest {
protected:
    Text& Label(const char* name) { return On<Text>((std::string("Canvas/") + name).c_str()); }
    // Holds the car at a velocity after every physics step, so the frame's gauges read exactly it.
    void HoldVelocity(Vec3 v) {
        // The velocity is captured by value because the hook runs in later frames, after this call
        // has returned.
        AfterEachStep([this, v] { Body().SetVelocity(v); });
    }
    // Counts root objects with exactly this name, so "Chase Car" does not include "Chase Car
    // Damage". Destroyed objects that are still listed are left out.
    int Count(const char* name) {
        int n = 0;
        for (auto& r : engine.activeScene().roots())
            if (r->name == name && !r->destroyed()) ++n;
        return n;
    }
};

TEST_F(SpawnTest, FirstFrameSpawnsTheFirstTemplateAtTheStartPointFacingTheStartDirection) {
    // Loads the scene and runs a single frame by hand, so the checks see the state right after the
    // spawn.
    engine.LoadScene(0);
    engine.Frame(kFrame);
    Object* car = FindWithTag("Car");
    ASSERT_NE(car, nullptr) << "no \"CarSelected\" stored: the first template";
    EXPECT_EQ(car->name, "Car Sprinter");
    EXPECT_EQ(Menu().newVehicle.get(), car);
    EXPECT_FALSE(Menu().activateCar);
    EXPECT_NEAR(Distance(car->transform().position(), {0, 0.6f, 0}), 0, 0.05f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90, 0.01f) << "spawnRot (1, 0, 0)";
    // A spawn that repeated itself on later frames would show up here as a second vehicle.
    Frames(30);
    EXPECT_EQ(FindObjectsOfType<vehiclekit::Vehicle>().size(), 1u) << "one car, spawned once";
}

// A stored choice beyond the list (an older store, a hand edit) still gives the player a car: the
// owned one nearest to it, which takes the choice's place.
TEST_F(SpawnTest, AnIndexOutsideTheListSpawnsTheNearestOwnedCar) {
    struct Case {
        bool secondOwned;
        const char* car;
    };
    for (Case c : {Case{false, "Car Sprinter"}, Case{true, "Car Drifter"}}) {
        // The store outlives a scene load, so each case empties it first. With no ownership
        // stored, index 7 falls back to car 0; with "Car1" set, the nearest owned index is 1.
        PlayerPrefs::DeleteAll();
        if (c.secondOwned) PlayerPrefs::SetInt("Car1", 1);
        PlayerPrefs::SetInt("CarSelected", 7);
        Open();
        Object* car = FindWithTag("Car");
        ASSERT_NE(car, nullptr) << c.car;
        EXPECT_EQ(car->name, c.car);
        EXPECT_TRUE(Menu().vp) << c.car;
        // The corrected index is written back, so the stored 7 does not survive the spawn.
        EXPECT_EQ(PlayerPrefs::GetInt("CarSelected"), c.secondOwned ? 1 : 0);
    }
}

TEST_F(SpawnTest, TenMetresPerSecondReads22MphAndTurnsTheNeedle22Degrees) {
    Open();
    HoldVelocity({10, 0, 0});
    Frames(3);
    EXPECT_EQ(Label("Speed").text, "22 MPH");
    // 10 m/s x 2.23694 is 22.3694 mph. carSpeed keeps the fraction, while the label and the needle
    // both use the whole number 22.
    EXPECT_FLOAT_EQ(Menu().carSpeed, 10 * 2.23694f);
    EXPECT_EQ(Menu().needleRotation, 22.0f);
    Object* needle = engine.activeScene().FindPath("Canvas/Needle");
    EXPECT_NEAR(needle->transform().eulerAngles().z, 360 - 22, 1e-3f) << "-22 degrees reads back as 338";
}

TEST_F(SpawnTest, GearReadoutNamesReverseNeutralAndTheForwardGears) {
    Open();
    auto* box = dynamic_cast<vehiclekit::Gearbox*>(Menu().trans.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Menu().gearbox.get(), box);
    // With automatic shifting off, the box stays in the gear the test sets until the label is
    // read.
    box->automatic = false;
    // Gear indices start at reverse, so a forward gear reads one less than its index: index 5
    // shows as 4.
    struct Case {
        int gear;
        const char* text;
    } cases[] = {{0, "Gear: R"}, {1, "Gear: N"}, {2, "Gear: 1"}, {5, "Gear: 4"}};
    for (const Case& c : cases) {
        box->SetGear(c.gear);
        Frames(1);
        EXPECT_EQ(Label("Gear").text, c.text) << c.gear;
    }
}

TEST_F(SpawnTest, ContinuouslyVariableTransmissionShowsItsRatioWithTwoDecimals) {
    // The second car has to be owned as well as selected; otherwise the spawn would fall back to
    // the first one, which has a gearbox.
    PlayerPrefs::SetInt("Car1", 1);
    PlayerPrefs::SetInt("CarSelected", 1);
    Open();
    auto* cvt = Menu().varTrans.get();
    ASSERT_NE(cvt, nullptr);
    EXPECT_FALSE(Menu().gearbox);
    cvt->automatic = false;
    // Target and current ratio are set to the same value, so the ratio has nowhere to move during
    // the frame before it is read.
    cvt->manualRatio = 1.5f;
    cvt->currentRatio = 1.5f;
    Frames(1);
    EXPECT_EQ(Label("Gear").text, "Ratio: 1.50");
}

TEST_F(SpawnTest, EngineGaugesFollowPitchAndBoostReserve) {
    Open();
    auto* motor = Menu().engine.get();
    ASSERT_NE(motor, nullptr);
    Menu().stunter->SetEnabled(false); // no stunt boost on top
    // A quarter of the maximum reserve must fill a quarter of the gauge.
    motor->boostReserve = motor->maxBoost / 4;
    Frames(1);
    EXPECT_FLOAT_EQ(On<Image>("Canvas/Boost").fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(On<Slider>("Canvas/Rpm").value, motor->targetPitch);
    EXPECT_EQ(Label("Preset").text, "Normal Steering");
    Car().GetComponent<vehiclekit::SteeringPresetSetter>()->SetPreset(2);
    Frames(1);
    EXPECT_EQ(Label("Preset").text, "Crab Steering");
}

TEST_F(SpawnTest, OutsideStuntModeTheBannerAndScoreAreHiddenAndNeverWritten) {
    Open();
    EXPECT_FALSE(Menu().stuntMode);
    EXPECT_FALSE(engine.activeScene().FindPath("Canvas/Stunt")->activeSelf());
    EXPECT_FALSE(engine.activeScene().FindPath("Canvas/Score")->activeSelf());
    // A score is planted in the detector so that an empty label proves the readout is skipped, not
    // merely that there was nothing to show.
    Menu().stunter->score = 1234;
    Frames(5);
    EXPECT_EQ(Label("Score").text, "");
    auto* flip = Car().GetComponent<vehiclekit::AirFlipControl>();
    EXPECT_EQ(flip->flipPower, Vec3{});
    EXPECT_EQ(flip->rotationCorrection, Vec3{});
    EXPECT_FALSE(flip->stopFlip);
    EXPECT_FALSE(Car().GetComponent<vehiclekit::DrivingAssist>()->enabled()) << "no assist at spawn";
}

TEST_F(SpawnTest, StuntModeCarGetsFlipPowerAndTheBannerHoldsTwoSecondsAfterTheTextEmpties) {
    PlayerPrefs::SetInt("IsStuntMode", 1);
    engine.LoadScene(0);
    engine.Frame(kFrame); // the car is spawned at the end of this frame's per-frame step
    // Planted text makes the clearing on the next frame visible; an already empty label would
    // prove nothing.
    Label("Stunt").text = "left over";
    auto* flip = Car().GetComponent<vehiclekit::AirFlipControl>();
    EXPECT_EQ(flip->flipPower, (Vec3{10, 10, -10}));
    EXPECT_EQ(flip->rotationCorrection, Vec3{});
    EXPECT_TRUE(flip->stopFlip);
    EXPECT_TRUE(Car().GetComponent<vehiclekit::DrivingAssist>()->enabled());
    EXPECT_TRUE(engine.activeScene().FindPath("Canvas/Stunt")->activeSelf());

    game::StuntDetect& detector = *Menu().stunter;
    detector.SetEnabled(false); // the test writes its text
    Frames(1);
    EXPECT_EQ(Label("Stunt").text, "") << "the countdown starts at -1: cleared on the first frame";
    detector.stuntString = "Jump: 12 m";
    detector.score = 1234567;
    Frames(1);
    EXPECT_EQ(Label("Stunt").text, "Jump: 12 m");
    EXPECT_EQ(Label("Score").text, "Score: 1,234,567");
    // The label outlives the detector's text. 98 frames of 0.02 s stay just under the two seconds,
    // and the four after them reach 2.04 s, past the limit.
    detector.stuntString.clear();
    Frames(98); // 1.96 s
    EXPECT_EQ(Label("Stunt").text, "Jump: 12 m");
    Frames(4);
    EXPECT_EQ(Label("Stunt").text, "");
}

TEST_F(SpawnTest, TwoChaseRequestsWithinASecondMakeOneCar) {
    Open();
    // The one-second limit is shared by both kinds of chaser: the damage request 10 frames (0.2 s)
    // later is dropped, and the same request is accepted after 55 frames.
    Menu().SpawnChaseVehicle();
    Frames(10);
    Menu().SpawnChaseVehicleDamage();
    EXPECT_EQ(Count("Chase Car"), 1);
    EXPECT_EQ(Count("Chase Car Damage"), 0);
    Frames(45); // 1.1 s after the first
    Menu().SpawnChaseVehicleDamage();
    EXPECT_EQ(Count("Chase Car Damage"), 1);
    Object* chaser = engine.activeScene().FindPath("Chase Car");
    auto* ai = chaser->GetComponent<vehiclekit::FollowAI>();
    EXPECT_EQ(ai->target.get(), &Car());
    EXPECT_TRUE(ai->enabled());
    EXPECT_EQ(chaser->tag, "Untagged") << "the chaser is not mistaken for the player";
}

// A chasing car starts behind the player's car on clear ground: past a crate or a loose box right
// behind it, and not at all when a wall stands between them.
TEST_F(SpawnTest, AChasingCarStartsBehindThePlayerOnClearGroundAndFollows) {
    struct Case {
        const char* name;
        Vec3 at, size; // the obstacle behind the car (none when size is 0)
        bool loose;    // a body of its own
        bool sent;
    } cases[] = {{"open ground", {}, {}, false, true},
                 {"a crate right behind", {-10, 1, 0}, {3, 2, 3}, false, true},
                 {"a loose box right behind", {-10, 0.5f, 0}, {2, 1, 2}, true, true},
                 {"a wall in between", {-6, 3, 0}, {1, 6, 60}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps an earlier case's message from satisfying the check
        // for the wall.
        LogCapture log;
        Open(40); // the car settled at the start point, facing +x
        if (c.size.x > 0) {
            Object* prop = CreateObject("Prop");
            prop->transform().SetPosition(c.at);
            prop->AddComponent<BoxCollider>()->SetSize(c.size);
            if (c.loose) prop->AddComponent<Rigidbody>();
            Frames(2);
        }
        // Taken before the chaser exists, this fixed point serves both the check of the start
        // position and the check that the chaser comes closer.
        const Vec3 player = Car().transform().position();
        Menu().SpawnChaseVehicle();
        Object* chaser = engine.activeScene().FindPath("Chase Car");
        // Checks both directions: a chaser must appear where one is expected, and none may appear
        // behind the wall.
        ASSERT_EQ(chaser != nullptr, c.sent);
        if (!c.sent) {
            EXPECT_TRUE(log.Contains("Chase car: no clear ground behind the car"));
            continue;
        }
        Vec3 start = chaser->transform().position();
        EXPECT_LT(start.x - player.x, -8) << "behind the car";
        EXPECT_NEAR(start.y, 0.6f, 0.05f) << "just above the ground";
        if (c.size.x > 0) {
            // Being clear along one axis is enough. The margins of 2.6 m and 1.3 m are added to
            // half the prop's size: for the crate, 3 m wide at x = -10, the start must be more
            // than 1.5 + 2.6 = 4.1 m from its centre in x, or more than 1.5 + 1.3 = 2.8 m in z.
            bool clear = std::fabs(start.x - c.at.x) > c.size.x / 2 + 2.6f ||
                         std::fabs(start.z - c.at.z) > c.size.z / 2 + 1.3f;
            EXPECT_TRUE(clear) << "not in the prop: " << start.x << ", " << start.z;
        }
        EXPECT_NEAR(chaser->transform().eulerAngles().y, 90, 1) << "facing the way the car faces";
        // In 3 s the chaser has to close the gap by more than 3 m, which a car that merely rolls
        // or settles would not do.
        Frames(150);
        Vec3 now = chaser->transform().position();
        EXPECT_LT(Distance(now, player), Distance(start, player) - 3) << "it drives after the car";
        EXPECT_GT(now.y, 0) << "not through the ground";
        EXPECT_GT(chaser->transform().up().y, 0.9f) << "on its wheels";
    }
}

TEST_F(SpawnTest, EveryRepairAddsExactlyOneAndTheUprightAddsNothing) {
    Open();
    // A starting value other than zero shows that repairs add to the stored total and do not
    // overwrite it.
    PlayerPrefs::SetFloat("CarRepaired", 2.5f);
    auto& controls = *FindWithTag("Canves")->GetComponent<game::MobileInput>();
    controls.RepairCar();
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetFloat("CarRepaired"), 3.5f) << "the repair button";
    EXPECT_EQ(hud->interstitials, 1);
    Car().GetComponent<game::VehicleDebug>()->RepairCar();
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetFloat("CarRepaired"), 4.5f) << "the operation";
    // The key is down for one frame and then released, so this is a single press and must count as
    // a single repair.
    Input::SimulateKey("r", true);
    Frames(1);
    Input::SimulateKey("r", false);
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetFloat("CarRepaired"), 5.5f) << "the reset-rotation key";
    // These two only set the car upright, so the total has to stay at 5.5.
    controls.ResetCarPos();
    controls.Resetpos();
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetFloat("CarRepaired"), 5.5f);
    EXPECT_EQ(hud->interstitials, 3);
}

TEST_F(SpawnTest, RepairRightsTheCarOneMetreHigherAtRestAndClearsDamage) {
    Open();
    // The car settles first, so the height compared below is not taken during the drop from the
    // start point.
    Frames(40);
    Transform& t = Car().transform();
    t.SetRotation(Quat::Euler(0, 30, 170)); // on its roof
    Car().GetComponent<vehiclekit::VehicleDamage>()->damage = 50;
    // Position and yaw are read after this frame, because physics may already have moved the
    // overturned car a little.
    Frames(1);
    Vec3 before = t.position();
    float yaw = t.eulerAngles().y;
    Car().GetComponent<game::VehicleDebug>()->RepairCar();
    // Damage is checked before another frame runs, while the new pose and the zero velocity are
    // checked after one.
    EXPECT_EQ(Car().GetComponent<vehiclekit::VehicleDamage>()->damage, 0.0f) << "repaired at once";
    engine.Frame(kFrame);
    Vec3 e = t.eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(e.y, yaw, 0.5f);
    EXPECT_NEAR(t.position().y - before.y, 1.0f, 0.1f);
    EXPECT_EQ(Body().velocity(), Vec3{});
}

TEST_F(SpawnTest, HalfASecondInTheCarIsSetUpForThePlatform) {
    // The platform is replaced before the scene opens, so the car's set-up already finds Android.
    engine.SetService(std::make_unique<Platform>(temp.path(), PlatformIdentity::Android));
    Open();
    // Switched off by hand, so that finding it on later shows the set-up enabled it.
    Car().GetComponent<game::MobileInputGet>()->SetEnabled(false);
    ASSERT_FALSE(Car().GetComponent<vehiclekit::DrivingAssist>()->enabled());
    // The 0.46 s includes time spent in Open(), as 20 frames alone are 0.4 s. VehicleDebug still
    // being enabled shows the set-up has not run yet; five more frames pass the half second, and
    // it is then found disabled.
    Frames(20); // 0.46 s
    EXPECT_TRUE(Car().GetComponent<game::VehicleDebug>()->enabled());
    Frames(5);
    EXPECT_TRUE(Car().GetComponent<game::MobileInputGet>()->enabled());
    EXPECT_FALSE(Car().GetComponent<vehiclekit::KeyboardInput>()->enabled());
    EXPECT_TRUE(Car().GetComponent<vehiclekit::DrivingAssist>()->enabled()) << "assist on in every mode";
    EXPECT_FALSE(Car().GetComponent<game::VehicleDebug>()->enabled());
    EXPECT_FALSE(Label("Stunt").enabled()) << "not stunt mode: the texts draw nothing";
    EXPECT_FALSE(Label("Score").enabled());
}

} // namespace
} // namespace vehicle_test
