// The car's sounds on a real garage car in the driving scene, through the real mixer (moved on by
// the clock): the engine loop's pitch and volume follow rpm and load, the screech plays while the
// tyres slide, the boost sound while the engine boosts, the wheel thumps on a landing after a jump,
// and the sound switch keeps them all muted.
#include "../DriveFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Resources.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/sounds/CarSound.h"
#include "vehiclekit/VehicleEngine.h"

#include <algorithm>

using namespace engine;

namespace vehicle_test {
namespace {

// Adds the audio system to the driving fixture and gives the tests handles on one car's sounds.
// PlaceCar must run before Sound, because Sound goes through car_, which is null until then.
class CarSoundTest : public DriveTest {
protected:
    CarSoundTest() { engine.AddSystem(std::make_unique<AudioSystem>()); }
    // Opens the scene, swaps its car for a fresh Sprinter prefab at the given place, then runs
    // `settle` frames. One frame passes between destroying the old car and creating the new one. A
    // test that has to watch the car come down passes 0 for `settle`, so that none of the fall is
    // spent in here.
    Object& PlaceCar(Vec3 at = {-250, 0.6f, 0}, int settle = 25) {
        Open();
        Destroy(&Car());
        Frames(1);
        car_ = Resources::InstantiatePrefab("Player Car Sprinter");
        EXPECT_NE(car_, nullptr);
        car_->transform().SetPositionAndRotation(at, Quat::Euler(0, 90, 0));
        Frames(settle);
        return *car_;
    }
    // Finds the source by name under the car's "Sounds" child. Require is applied to the child and
    // then to its AudioSource, both with the sound's name, so either lookup failing is reported
    // under that name.
    AudioSource& Sound(const char* name) {
        Transform* t = car_->transform().Find(std::string("Sounds/") + name);
        return *Require(Require(t, name)->object().GetComponent<AudioSource>(), name);
    }
    vehiclekit::VehicleEngine& CarEngine() { return *Vehicle().engine(); }
    game::MobileInput& Pedals() { return *FindWithTag("Canves")->GetComponent<game::MobileInput>(); }
    // Full throttle for a while, then off; the car is at speed.
    void Accelerate(float seconds) {
        Pedals().SetAccel(1);
        // The cast drops a part frame, so the run is the whole number of frames that fit in
        // `seconds`.
        Frames(int(seconds / kFrame));
        Pedals().SetAccel(0);
    }
    Object* car_ = nullptr;
};

TEST_F(CarSoundTest, TheEngineLoopsPitchFollowsTheRpmAndItsVolumeTheLoad) {
    PlaceCar();
    AudioSource& engine = Sound("Engine");
    // With no load the loop plays at 0.55 of this, 0.35 * 0.55 = 0.1925, and at full load at the
    // whole 0.35.
    const float loudest = 0.35f; // the template's volume
    ASSERT_TRUE(engine.isPlaying());
    EXPECT_FLOAT_EQ(engine.pitch, 0.6f) << "idle";
    EXPECT_NEAR(engine.volume, loudest * 0.55f, 1e-4f) << "no load";
    // Both start outside the pitch range of 0.6 to 2.0, so the first frame replaces them.
    float lowest = 10, highest = 0;
    Pedals().SetAccel(1);
    for (int i = 0; i < int(6 / kFrame); ++i) {
        Frames(1);
        // Compared on every frame, so a pitch that lags the engine's target by even one frame
        // stops the test there. A check at the end alone would miss that.
        ASSERT_FLOAT_EQ(engine.pitch, CarEngine().targetPitch) << "frame " << i;
        lowest = std::min(lowest, engine.pitch);
        highest = std::max(highest, engine.pitch);
    }
    EXPECT_GE(lowest, 0.6f);
    EXPECT_LE(highest, 2.0f);
    EXPECT_GT(highest, 1.7f) << "near the top of the rev range before a shift";
    EXPECT_GT(Vehicle().speed(), 20);
    EXPECT_NEAR(engine.volume, loudest, 1e-4f) << "full load";
    Pedals().SetAccel(0);
    // Half a second lets the volume fall back to the no-load level. The pitch must not drop to
    // idle with it: volume follows load, pitch follows rpm.
    Frames(int(0.5 / kFrame));
    EXPECT_NEAR(engine.volume, loudest * 0.55f, 1e-4f) << "coasting: no load again";
    EXPECT_GT(engine.pitch, 0.6f) << "the wheels still turn the engine";
}

TEST_F(CarSoundTest, TheScreechRisesWithSlipFromItsThreshold) {
    // No car is needed: the level depends on the slip passed in and the component's own default
    // settings.
    game::CarSound sound;
    struct Case {
        float slip, level;
    } cases[] = {{0, 0}, {3.5f, 0}, {6.5f, 0.5f}, {9.5f, 1}, {30, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(sound.ScreechLevel(c.slip), c.level) << c.slip;
}

TEST_F(CarSoundTest, TheTyresScreechInAHandbrakeSlideAndNotWhenDrivingStraight) {
    PlaceCar();
    AudioSource& screech = Sound("Tyre Screech");
    Accelerate(4.5f);
    // Without real speed the silence checked next would prove nothing, and the handbrake would
    // have no slide to cause.
    ASSERT_GT(Vehicle().speed(), 18);
    EXPECT_FALSE(screech.isPlaying()) << "straight on at speed";
    Pedals().SetSteer(1);
    Pedals().SetEbrake(1);
    float loudest = 0;
    // The slide builds up and dies away within these frames, so the peak is kept instead of the
    // volume at one chosen moment.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (screech.isPlaying()) loudest = std::max(loudest, screech.volume);
    }
    EXPECT_GT(loudest, 0.4f) << "of 0.8 at most";
    EXPECT_LE(loudest, 0.8f);
    Pedals().SetSteer(0);
    Pedals().SetEbrake(0);
    Frames(int(3 / kFrame));
    // 3.5 is the slip at which the screech level leaves 0, so below it the source has to fade to
    // silence and stop.
    EXPECT_LT(game::CarSound::TyreSlip(Vehicle()), 3.5f) << "rolling again";
    EXPECT_FALSE(screech.isPlaying()) << "faded out";
    EXPECT_FLOAT_EQ(screech.volume, 0);
}

TEST_F(CarSoundTest, TheBoostSoundsWhileTheEngineBoostsOnly) {
    PlaceCar();
    AudioSource& boost = Sound("Boost");
    Frames(10);
    EXPECT_FALSE(boost.isPlaying());
    Pedals().SetAccel(1);
    Pedals().SetBoost(true);
    Frames(20);
    // Stops here if the engine is not boosting, since the sound checks below only mean something
    // while it is.
    ASSERT_TRUE(CarEngine().boosting);
    EXPECT_TRUE(boost.isPlaying());
    EXPECT_FLOAT_EQ(boost.volume, 0.8f) << "faded in";
    Pedals().SetBoost(false);
    Frames(20);
    EXPECT_FALSE(boost.isPlaying()) << "faded out in a quarter second";
    // An empty reserve gives no boost, and no sound.
    CarEngine().boostReserve = 0;
    Pedals().SetBoost(true);
    Frames(20);
    EXPECT_FALSE(CarEngine().boosting);
    EXPECT_FALSE(boost.isPlaying());
}

TEST_F(CarSoundTest, TheWheelsThumpOnALandingAfterAJumpOnly) {
    struct Case {
        float height;
        bool thump;
    } cases[] = {{0.6f, false}, {0.9f, false}, {2.2f, true}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        PlaceCar({-250, c.height, 0}, 0);
        AudioSource& wheel = Sound("Wheel");
        bool thumped = false;
        for (int i = 0; i < int(2.5 / kFrame); ++i) {
            Frames(1);
            // Latched, because a thump is short and may be over well before the 2.5 seconds end.
            thumped = thumped || wheel.isPlaying();
        }
        EXPECT_EQ(thumped, c.thump);
        if (c.height > 5) {
            // The bound is 0.9 * 0.8 = 0.72.
            EXPECT_GT(wheel.volume, 0.9f * 0.8f) << "a 6 m fall lands hard";
        }
    }
}

TEST_F(CarSoundTest, WithTheSoundSwitchOffTheDrivenSoundsStayMuted) {
    // Stored before the car is created, so its sounds start out with the switch already off.
    PlayerPrefs::SetInt("Sound", 0);
    PlaceCar();
    Pedals().SetAccel(1);
    Pedals().SetBoost(true);
    Frames(30);
    for (const char* name : {"Engine", "Boost", "Tyre Screech", "Wheel", "Crash"})
        EXPECT_TRUE(Sound(name).mute) << name;
    EXPECT_TRUE(Sound("Boost").isPlaying()) << "played, but muted";
}

} // namespace
} // namespace vehicle_test
