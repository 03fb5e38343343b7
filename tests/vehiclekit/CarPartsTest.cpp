// The car's inputs and reports, and its parts: air-flip, damage, follow-AI, keyboard, gearboxes, boost.
#include "CarFixture.h"

#include "engine/data/TypeBuilder.h"

#include "vehiclekit/CVTransmission.h"
#include "vehiclekit/ControlSource.h"
#include "vehiclekit/SteeringPresetSetter.h"

using namespace engine;
using namespace car_test;
using namespace vehiclekit;

namespace {

// The throttle column is also what the brake should read, and the steering column what the roll
// should read. The hand brake alone stops at 0 instead of -1, so an input of -3 is expected as -1,
// -1 and 0.
struct ClampCase {
    float in, throttle, steering, handbrake;
};

class InputClampTest : public CarTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(InputClampTest, InputsAreClampedOnWrite) {
    // No step runs between writing and reading, so the limits have to be applied by the time the
    // getters are called, not in the next update.
    Vehicle* car = Spawn();
    car->SetThrottle(GetParam().in);
    car->SetBrake(GetParam().in);
    car->SetSteering(GetParam().in);
    car->SetHandbrake(GetParam().in);
    car->SetRoll(GetParam().in);
    EXPECT_EQ(car->throttle(), GetParam().throttle);
    EXPECT_EQ(car->brake(), GetParam().throttle);
    EXPECT_EQ(car->steering(), GetParam().steering);
    EXPECT_EQ(car->roll(), GetParam().steering);
    EXPECT_EQ(car->handbrake(), GetParam().handbrake);
}

INSTANTIATE_TEST_SUITE_P(Values, InputClampTest,
                         ::testing::Values(ClampCase{1.4f, 1, 1, 1}, ClampCase{-3, -1, -1, 0},
                                           ClampCase{0.5f, 0.5f, 0.5f, 0.5f},
                                           ClampCase{-0.25f, -0.25f, -0.25f, 0}));

struct UpCase {
    Vec3 gravity, up;
};

class WorldUpTest : public CarTest, public ::testing::WithParamInterface<UpCase> {};

TEST_P(WorldUpTest, WorldUpIsOppositeToGravity) {
    Vehicle* car = Spawn();
    // Gravity changes after the car exists and no step follows, so the car may not rely on an up
    // direction remembered from its spawn.
    Physics::SetGravity(GetParam().gravity);
    EXPECT_EQ(car->worldUp(), GetParam().up);
    EXPECT_FLOAT_EQ(car->stepFactor(), 2.0f);
}

// Up is expected as a unit vector whatever the strength of gravity: {3, 0, 0} gives {-1, 0, 0}.
// Zero gravity has no direction to oppose, and the expected answer is then {0, 1, 0}.
INSTANTIATE_TEST_SUITE_P(Gravity, WorldUpTest,
                         ::testing::Values(UpCase{{0, -9.81f, 0}, {0, 1, 0}}, UpCase{{0, 0, 0}, {0, 1, 0}},
                                           UpCase{{0, 1, 0}, {0, -1, 0}}, UpCase{{3, 0, 0}, {-1, 0, 0}}));

TEST_F(CarTest, ReportsVelocityInTheCarsOwnAxes) {
    Ground();
    Vehicle* car = Spawn("Car Sprinter", {0, 0.2f, 0}, 90); // facing +x
    Steps(25);
    car->SetThrottle(1);
    Steps(100);
    // Makes sure that the car really moves; at a standstill the comparisons of the two sets of
    // axes below would pass with zeros.
    EXPECT_GT(car->velocity().x, 5);
    EXPECT_NEAR(car->localVelocity().z, car->velocity().x, 0.05f);
    EXPECT_NEAR(car->localVelocity().x, 0, 0.2f);
    EXPECT_NEAR(car->speed(), car->velocity().Magnitude(), 1e-4f);
    car->SetSteering(1);
    Steps(50);
    EXPECT_GT(car->localAngularVelocity().y, 0.2f); // steering right turns clockwise seen from above
    EXPECT_GT(car->angularVelocity().y, 0.2f);
}

TEST_F(CarTest, FlipPowerTurnsAnAirborneCarAboutItsAxes) {
    // This test lays no ground, so the car stays airborne through all its steps.
    Vehicle* car = Spawn("Car Sprinter", {0, 100, 0});
    Steps(2);
    car->SetRoll(1);
    Steps(25);
    EXPECT_NEAR(car->localAngularVelocity().z, 0, 1e-3f); // no flip power: roll input does nothing
    car->airFlip()->flipPower = {10, 10, -10};
    Steps(25);
    EXPECT_LT(car->localAngularVelocity().z, -2); // roll input 1 with power -10
    // Roll is let go while steering is held, so the checks below tell the axis that should come to
    // rest from the one that is still driven.
    car->SetRoll(0);
    car->SetSteering(1);
    car->airFlip()->stopFlip = true;
    Steps(25);
    EXPECT_NEAR(car->localAngularVelocity().z, 0, 0.2f); // stop-flip ends the released roll
    EXPECT_GT(car->localAngularVelocity().y, 2);         // steering yaws the car
}

TEST_F(CarTest, RotationCorrectionLevelsAnAirborneCar) {
    Vehicle* car = Spawn("Car Sprinter", {0, 200, 0});
    // A 40° roll starts the car at an uprightness of about 0.77; the 0.97 asked for after three
    // seconds allows a lean of about 14°.
    car->transform().SetRotation(Quat::Euler(0, 0, 40));
    car->airFlip()->rotationCorrection = {5, 1, 10};
    Steps(150);
    EXPECT_GT(Upright(*car), 0.97f);
}

TEST_F(CarTest, FlipPowerDoesNothingOnTheGround) {
    Ground();
    Vehicle* car = Spawn();
    car->airFlip()->flipPower = {10, 10, -10};
    // The wheels settle first: roll input given during the drop could still count as airborne and
    // tip the car. The power is the same one that rolls a car in the air.
    Steps(25);
    car->SetRoll(1);
    Steps(50);
    EXPECT_GT(Upright(*car), 0.99f);
}

TEST_F(CarTest, DamageAccumulatesFromImpactsAndRepairClearsIt) {
    auto* damage = Spawn()->damage();
    damage->Impact(3); // below the threshold
    EXPECT_EQ(damage->damage, 0);
    damage->Impact(10);
    float once = damage->damage;
    EXPECT_GT(once, 0);
    damage->Impact(10);
    // Equal impacts add equal damage. This holds only while two impacts of 10 stay under
    // maxDamage, where the impact of 1000 is cut off.
    EXPECT_FLOAT_EQ(damage->damage, 2 * once);
    damage->Impact(1000);
    EXPECT_EQ(damage->damage, damage->maxDamage);
    damage->Repair();
    EXPECT_EQ(damage->damage, 0);
    EXPECT_EQ(damage->repairs, 1);
}

TEST_F(CarTest, FollowAIReachesAPointTwoHundredMetresAwayRoundACorner) {
    Ground();
    Vehicle* car = Spawn();
    FollowAI* ai = car->followAI();
    // The goal is 200 m away in a straight line (160 and 120 are the sides of a right triangle),
    // but the way round the corner is 280 m. The limit of 3000 steps gives the car a minute for
    // it.
    ai->points = {{0, 0, 120}, {160, 0, 120}};
    ai->SetEnabled(true);
    Vec3 goal{160, 0, 120};
    EXPECT_NEAR(Distance(goal, car->transform().position()), 200, 0.5f);
    int steps = StepsUntil([&] { return ai->finished; }, 3000);
    EXPECT_LT(steps, 3000);
    // The car's height is dropped because the points lie at y = 0. The extra metre leaves room for
    // movement around the moment the point counts as reached.
    EXPECT_LT(Distance(Vec3(car->transform().position().x, 0, car->transform().position().z), goal),
              ai->reachDistance + 1);
    Steps(300);
    EXPECT_LT(car->speed(), 1); // stops after the last point
    EXPECT_GT(Upright(*car), 0.95f);
}

TEST_F(CarTest, AChasingCarFollowsItsTarget) {
    Ground();
    // The target gets no input; the chaser starts about 85 m from it and has twelve seconds to
    // come within 12 m.
    Vehicle* player = Spawn("Car Sprinter", {30, 0.2f, 80});
    Vehicle* chaser = Spawn("Car Brute", {0, 0.2f, 0});
    chaser->followAI()->SetTarget(&player->object());
    chaser->followAI()->SetEnabled(true);
    float start = Distance(player->transform().position(), chaser->transform().position());
    Steps(600);
    float now = Distance(player->transform().position(), chaser->transform().position());
    EXPECT_LT(now, 12);
    EXPECT_LT(now, start);
}

TEST_F(CarTest, KeyboardWritesInputsOnlyWhileItsKeysAreHeld) {
    Vehicle* car = Spawn();
    car->SetSteering(0.4f); // an on-screen control
    Input::SimulateKey("w", true);
    Input::SimulateKey("space", true);
    Steps(1);
    EXPECT_EQ(car->throttle(), 1);
    EXPECT_EQ(car->handbrake(), 1);
    EXPECT_FLOAT_EQ(car->steering(), 0.4f); // no steering key: untouched
    // A release has to bring the control back to neutral, while an idle keyboard has to leave it
    // alone. The test therefore expects 0 right after w is let go, but 0.7 to survive three steps
    // at the end.
    Input::SimulateKey("w", false);
    Input::SimulateKey("space", false);
    Input::SimulateKey("left", true);
    Input::SimulateKey("n", true);
    Steps(1);
    EXPECT_EQ(car->throttle(), 0);
    EXPECT_EQ(car->steering(), -1);
    EXPECT_TRUE(car->boost());
    Input::SimulateKey("left", false);
    Input::SimulateKey("n", false);
    Steps(1);
    EXPECT_EQ(car->steering(), 0);
    EXPECT_FALSE(car->boost());
    car->SetThrottle(0.7f); // with no key held, other controls keep their values
    Steps(3);
    EXPECT_FLOAT_EQ(car->throttle(), 0.7f);
}

// Stands for the on-screen pedals: every physics step it gives the car its (idle) throttle.
struct IdlePedals : ControlSource {
    ControlSample Sample(const Vehicle&, float) override {
        ControlSample idle{ControlRank::Touch};
        // A zero that is given differs from a control left unset: it holds the throttle shut
        // unless a source of higher rank, here the keys, gives another value. The controls not set
        // here are left to others.
        idle.throttle = 0;
        return idle;
    }
    static void Register(engine::TypeBuilder<IdlePedals>&) {}
};

TEST_F(CarTest, HeldKeysDriveInEveryPhysicsStepAtLowFrameRates) {
    engine::RegisterType<IdlePedals>("IdlePedals");
    Ground();
    auto speedAfterOneSecond = [&](double frameDt) {
        // Clears away the car of the run before, so both runs start from the same spot with one
        // car.
        for (auto& r : engine.activeScene().roots())
            if (r->GetComponent<Vehicle>()) engine::Destroy(r.get());
        Vehicle* car = Spawn();
        car->object().AddComponent<IdlePedals>();
        car->FindParts();
        Steps(25); // settle
        Input::SimulateKey("w", true);
        // Both runs last one second: 50 frames of 0.02 s or 20 frames of 0.05 s. Adding 0.5 before
        // the cut to int keeps a quotient just under 20 from losing a frame.
        engine.RunFrames(int(1.0 / frameDt + 0.5), frameDt);
        Input::SimulateKey("w", false);
        // One more frame lets the release be seen before the speed is read and the next run
        // begins.
        engine.Frame(0.02);
        return car->speed();
    };
    float at60 = speedAfterOneSecond(1.0 / 50); // one step a frame
    float at20 = speedAfterOneSecond(1.0 / 20); // two or three steps a frame
    EXPECT_GT(at60, 3.0f);
    // Keys that counted only in the first step of a frame would drive about 20 of the 50 steps at
    // the low rate, far outside the 15% allowed.
    EXPECT_NEAR(at20, at60, 0.15f * at60) << "the keys count in every step, not only the first of a frame";
}

TEST_F(CarTest, AnAutomaticGearboxShiftsUpWithSpeed) {
    Ground();
    Vehicle* car = Spawn();
    auto* box = car->GetComponent<Gearbox>();
    // Gear numbers count neutral as 1, so the 2 expected after pulling away is the first gear that
    // drives.
    EXPECT_EQ(box->currentGear, 1); // neutral at rest
    Steps(25);
    car->SetThrottle(1);
    Steps(10);
    EXPECT_EQ(box->currentGear, 2);
    StepsUntil([&] { return car->speed() > 36; }, 1000);
    EXPECT_GE(box->currentGear, 4);
    EXPECT_GT(car->engine()->rpm, car->engine()->idleRpm);
    EXPECT_GT(car->engine()->targetPitch, car->engine()->minPitch);
}

TEST_F(CarTest, AManualGearboxStaysInItsGear) {
    Ground();
    Vehicle* car = Spawn();
    auto* box = car->GetComponent<Gearbox>();
    // Set before any step runs, so the gearbox has no chance to shift by itself.
    box->automatic = false;
    box->SetGear(2);
    Steps(25);
    car->SetThrottle(1);
    Steps(400);
    EXPECT_EQ(box->currentGear, 2);
    // Eight seconds at full throttle in one low gear run the engine up to its top speed, where an
    // automatic would have shifted.
    EXPECT_NEAR(car->engine()->rpm, car->engine()->maxRpm, 100); // on the limiter
    box->ShiftUp();
    EXPECT_EQ(box->currentGear, 3);
}

TEST_F(CarTest, AContinuouslyVariableTransmissionSlidesItsRatio) {
    Ground();
    Vehicle* car = Spawn("Car Drifter");
    auto* cvt = car->GetComponent<CVTransmission>();
    ASSERT_NE(cvt, nullptr);
    Steps(25);
    car->SetThrottle(1);
    Steps(100);
    // Taken two seconds into the run, so the later reading, eight seconds on, can show the ratio
    // falling as the car gains speed, though not past minRatio.
    float early = cvt->currentRatio;
    Steps(400);
    EXPECT_LT(cvt->currentRatio, early);
    EXPECT_GE(cvt->currentRatio, cvt->minRatio);
}

TEST_F(CarTest, BoostPushesWhileHeldAndReserveLasts) {
    Ground();
    // Two cars of the same kind start side by side with the same throttle, so the boost is the
    // only input that differs.
    Vehicle* plain = Spawn("Car Rocket", {-5, 0.2f, 0});
    Vehicle* boosted = Spawn("Car Rocket", {5, 0.2f, 0});
    Steps(25);
    plain->SetThrottle(1);
    boosted->SetThrottle(1);
    boosted->SetBoost(true);
    Steps(100);
    EXPECT_TRUE(boosted->engine()->boosting);
    EXPECT_FALSE(plain->engine()->boosting);
    EXPECT_GT(boosted->speed(), plain->speed() + 3);
    EXPECT_LT(boosted->engine()->boostReserve, boosted->engine()->maxBoost);
    // The boost stays held with nothing in reserve, and the push has to end in the very next step.
    // Refilling with 1000 then stops at maxBoost.
    boosted->engine()->boostReserve = 0;
    Steps(1);
    EXPECT_FALSE(boosted->engine()->boosting);
    boosted->engine()->AddBoost(1000);
    EXPECT_EQ(boosted->engine()->boostReserve, boosted->engine()->maxBoost);
}

TEST_F(CarTest, SteeringPresetsChangeWhichWheelsTurn) {
    Vehicle* car = Spawn();
    auto* setter = car->steeringPreset();
    car->SetSteering(1);
    // The wheels are given 0.4 s to turn. No ground is needed, as only their steering angles are
    // read.
    Steps(20);
    EXPECT_GT(car->wheels()[0]->steerAngle, 10); // front left
    EXPECT_EQ(car->wheels()[2]->steerAngle, 0);  // rear left
    setter->SetPreset(SteeringPresetSetter::Crab);
    Steps(1);
    EXPECT_GT(car->wheels()[2]->steerAngle, 10);
    // Stepping on from Crab leads back to Normal, and a number that is no preset, such as 7 below,
    // ends there too.
    setter->NextPreset();
    EXPECT_EQ(setter->preset, SteeringPresetSetter::Normal);
    setter->SetPreset(SteeringPresetSetter::Skid);
    Steps(1);
    // Skid steering leaves the front wheels straight even with the steering input still at 1.
    EXPECT_EQ(car->wheels()[0]->steerAngle, 0);
    setter->SetPreset(7);
    EXPECT_EQ(setter->preset, SteeringPresetSetter::Normal);
}

TEST_F(CarTest, SkidSteeringTurnsTheCarOnTheSpot) {
    Ground();
    Vehicle* car = Spawn();
    car->steeringPreset()->SetPreset(SteeringPresetSetter::Skid);
    Steps(25);
    car->SetSteering(1);
    Steps(100);
    EXPECT_GT(car->angularVelocity().y, 0.3f);
    // The car's own height is used in the point compared with, so only its drift over the ground
    // counts.
    EXPECT_LT(Distance(car->transform().position(), {0, car->transform().position().y, 0}), 3);
}

TEST_F(CarTest, WheelsOnATriggerVolumeDriveThrough) {
    Ground();
    // The box reaches from y = -1 to 3 and from z = 29 to 31, right across the car's path, so its
    // wheels have to pass through it.
    Object* ring = Block("Ring", {0, 1, 30}, {6, 4, 2});
    ring->GetComponent<BoxCollider>()->SetTrigger(true);
    Vehicle* car = Spawn();
    Steps(25);
    car->SetThrottle(0.6f);
    float lowest = 10;
    StepsUntil(
        [&] {
            // The condition also takes the measurements: StepsUntil calls it before each step, so
            // the lowest point of the whole drive is kept.
            lowest = std::min(lowest, car->transform().position().y);
            return car->transform().position().z > 40;
        },
        1000);
    EXPECT_GT(lowest, 0.05f); // never sank into the ground
    EXPECT_EQ(car->groundedWheels(), 4);
}

} // namespace
