// Drifts, jumps and flips of a real car in a driving scene. The tests move the car by setting its
// body's velocity, spin or position after each physics step, so the next step's detector reads
// exactly the motion they ask for.
#include "DriveFixture.h"

#include "engine/core/TextFormat.h"
#include "engine/physics/BoxCollider.h"
#include "game/car/stunts/StuntDetect.h"
#include "vehiclekit/VehicleEngine.h"

#include <vector>

using namespace engine;

namespace vehicle_test {
namespace {

constexpr float kJumpScoreRate = 10; // the fixture's StuntManager
constexpr float kFlipScoreRate = 2;  // "Front Flip"

class StuntTest : public DriveTest {
protected:
    void SetUp() override {
        Open();
        Frames(50); // settle on the ground
        ground = Car().transform().position();
        PlayerPrefs::DeleteAll();
        detector = Car().GetComponent<game::StuntDetect>();
        detector->score = 0;
    }
    // Runs `step(i)` after every physics step i = 0, 1, ... until it returns false.
    void Script(std::function<bool(int)> step) {
        bool running = true;
        int i = 0;
        StepHook& hook = AfterEachStep([&, step] {
            if (running) running = step(i++);
        });
        for (int guard = 0; running && guard < 2000; ++guard)
            engine.Frame(kFrame);
        hook.after = nullptr;
    }
    void Slide(float sideways, float forward) {
        Transform& t = Car().transform();
        float vy = Body().velocity().y;
        Body().SetVelocity(t.right() * sideways + t.forward() * forward + Vec3{0, vy, 0});
    }
    void Place(const Vec3& p, const Quat& r) {
        Car().transform().SetPositionAndRotation(p, r);
        Body().SetVelocity({});
        Body().SetAngularVelocity({});
    }
    Quat Upright() const { return Quat::Euler(0, 90, 0); } // the fixture's start direction
    // The car at rest on its side, drifts off, an empty run and store.
    void LieOnItsSide() {
        Place(ground + Vec3{0, 1.2f, 0}, Upright() * Quat::Euler(0, 0, 90));
        Frames(40);
        detector->detectDrift = false;
        detector->score = 0;
        PlayerPrefs::DeleteAll();
    }
    float Stat(const char* key) { return PlayerPrefs::GetFloat(key); }

    Vec3 ground;
    game::StuntDetect* detector = nullptr;
};

TEST_F(StuntTest, SlidesWithShortPausesJoinIntoOneDriftStoredOnce) {
    // 0..4 slide at 6 m/s, 5..6 straight, 7..11 slide, then straight.
    std::vector<bool> drifting;
    std::vector<float> totals;
    Script([&](int i) {
        bool slide = i < 5 || (i >= 7 && i < 12);
        Slide(slide ? 6.0f : 0.0f, 2.0f);
        drifting.push_back(detector->drifting);
        totals.push_back(Stat("TotalDrift"));
        return i < 40;
    });
    auto first = std::find(drifting.begin(), drifting.end(), true);
    auto end = std::find(first, drifting.end(), false);
    ASSERT_NE(first, drifting.end());
    EXPECT_EQ(std::find(end, drifting.end(), true), drifting.end()) << "one drift, not two";
    size_t stored = size_t(end - drifting.begin());
    EXPECT_EQ(totals[stored - 1], 0.0f) << "nothing stored while the hold-over runs";
    EXPECT_GT(totals[stored], 0.0f) << "stored in the step the counter reaches 0";
    EXPECT_EQ(totals.back(), totals[stored]) << "and only then";
    // 10 sliding steps at 6 m/s: rate 1 x 6 x s 1 x F 2 each.
    EXPECT_NEAR(Stat("TotalDrift"), 120, 0.5f);
    EXPECT_EQ(Stat("SingleDrift"), Stat("TotalDrift"));
    EXPECT_GT(Stat("DriftDistance"), 0.0f);
    EXPECT_EQ(Stat("SingleDriftDistance"), Stat("DriftDistance"));
    EXPECT_NEAR(detector->score, 120, 0.5f) << "the drift's score joins the run";
}

TEST_F(StuntTest, ACrashDuringADriftDropsItWithoutStoringIt) {
    Object* wall = CreateObject("Wall");
    Transform& t = Car().transform();
    wall->transform().SetPositionAndRotation(ground + t.right() * 4.0f + Vec3{0, 1, 0}, t.rotation());
    wall->AddComponent<BoxCollider>()->SetSize({1, 3, 30});
    bool crashed = false, sawCrashText = false;
    float driftBefore = 0;
    Script([&](int i) {
        if (!crashed) {
            driftBefore = std::max(driftBefore, detector->driftScore);
            crashed = Vehicle().crashing();
            if (!crashed) Slide(12, 0);
        }
        if (Vehicle().crashing()) sawCrashText = sawCrashText || detector->stuntString == "Crashed";
        return i < 150;
    });
    ASSERT_TRUE(crashed) << "the car hit the wall";
    EXPECT_GT(driftBefore, 0.0f) << "it was drifting";
    EXPECT_TRUE(sawCrashText);
    // The hold-over left from before the crash may count a last crawl as a new drift afterwards;
    // nothing of the slide before the crash is scored or stored.
    EXPECT_LT(detector->score, 0.01f * driftBefore) << "the drift's score is gone";
    EXPECT_LT(Stat("TotalDrift"), 0.01f * driftBefore);
    EXPECT_LT(Stat("DriftDistance"), 0.1f);
}

TEST_F(StuntTest, LandingAfterFortyMetresInOneAndAHalfSecondsScoresAndStores) {
    PlayerPrefs::SetFloat("JumpDistance", 100);
    PlayerPrefs::SetFloat("SingleJumpDistance", 25);
    Physics::SetGravity({0, 0, 0});
    Vec3 start;
    const Vec3 ahead = Upright() * Vec3::Forward();
    const float along = std::sqrt(40.0f * 40.0f - 5.0f * 5.0f); // 5 m up, 40 m in a straight line
    float lastDist = 0, lastTime = 0, scoreBefore = 0;
    Script([&](int i) {
        if (i == 0) start = detector->jumpStart; // the last ground step's position
        if (i < 75) {                            // 75 steps of 0.02 s in the air
            Place(start + Vec3{0, 5, 0} + ahead * (along * float(i + 1) / 75), Upright());
            return true;
        }
        if (i == 75) {
            lastDist = detector->jumpDist;
            lastTime = detector->jumpTime;
            scoreBefore = detector->score;
            Physics::SetGravity(Physics::kDefaultGravity);
            Place(Vec3{ground.x, ground.y, ground.z} + ahead * along, Upright());
            return true;
        }
        return i < 77;
    });
    EXPECT_NEAR(lastDist, 40.0f, 1e-3f);
    EXPECT_NEAR(lastTime, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(detector->score - scoreBefore, (lastDist + lastTime) * kJumpScoreRate);
    EXPECT_FLOAT_EQ(Stat("JumpDistance"), 100 + lastDist);
    EXPECT_FLOAT_EQ(Stat("SingleJumpDistance"), lastDist) << "raised from 25";
    EXPECT_EQ(detector->jumpString, "");
}

// Spins the car in the air about its own x axis (a front flip) by `degrees`, then lands it.
struct FlipRun {
    float degrees = 0;   // the flip's progress at the last airborne step
    std::string airText; // the flip text then
    float scoreGain = 0; // on landing
    float boostGain = 0;
};

class FlipTest : public StuntTest {
protected:
    // Spins about the car-local axis `axis` (a front flip about x by default).
    FlipRun Flip(float degrees, Vec3 axis = {1, 0, 0}) {
        detector->detectJump = false; // flips alone
        auto* motor = Car().GetComponent<vehiclekit::VehicleEngine>();
        Physics::SetGravity({0, 0, 0});
        const float perStep = degrees / 50;
        const Vec3 air = ground + Vec3{0, 6, 0};
        Quat pose = Upright();
        FlipRun run;
        float score0 = 0, boost0 = 0;
        Script([&](int i) {
            if (i == 0) Place(air, pose);
            if (i < 50) { // 50 steps of spin
                Body().SetAngularVelocity(Car().transform().TransformDirection(axis) *
                                          (perStep / 0.02f * kDeg2Rad));
                return true;
            }
            if (i == 50) {
                Body().SetAngularVelocity({});
                return true;
            }
            if (i == 51) {
                if (!detector->stunts.empty()) run.degrees = detector->stunts[0]->degrees();
                run.airText = detector->flipString;
                score0 = detector->score;
                motor->boostReserve = 0;
                boost0 = motor->boostReserve;
                Physics::SetGravity(Physics::kDefaultGravity);
                Place(ground, Upright());
                return true;
            }
            run.scoreGain = detector->score - score0;
            run.boostGain = motor->boostReserve - boost0;
            return false;
        });
        return run;
    }
};

TEST_F(FlipTest, OneTurnShowsTheNameAndScoresOnce) {
    FlipRun run = Flip(370);
    EXPECT_NEAR(run.degrees, 370, 0.5f);
    EXPECT_EQ(run.airText, "Front Flip");
    EXPECT_NEAR(run.scoreGain, run.degrees * kFlipScoreRate * 1 * 1, 0.01f);
    EXPECT_TRUE(detector->stunts.empty() && detector->doneStunts.empty() && detector->flipString.empty());
}

TEST_F(FlipTest, TwoTurnsShowTheCountAndScoreTwice) {
    FlipRun run = Flip(740);
    EXPECT_NEAR(run.degrees, 740, 0.5f);
    EXPECT_EQ(run.airText, "Front Flip x2");
    EXPECT_NEAR(run.scoreGain, run.degrees * kFlipScoreRate * 2 * 1, 0.01f);
}

TEST_F(FlipTest, AnUnfinishedFlipScoresNothingButStillAddsBoost) {
    FlipRun run = Flip(180);
    EXPECT_EQ(run.airText, "") << "not completed: not shown";
    EXPECT_EQ(run.scoreGain, 0.0f);
    EXPECT_NEAR(run.boostGain, run.degrees * 0.05f * 1 * 0.01f, 1e-4f);
}

TEST_F(FlipTest, EveryCleanFlipScoresItsOwnRate) {
    struct Case {
        Vec3 axis;
        const char* name;
        float rate, multiplier;
    } cases[] = {{{1, 0, 0}, "Front Flip", 2, 1},
                 {{-1, 0, 0}, "Back Flip", 2, 1.5f},
                 {{0, 0, 1}, "Barrel Roll", 2, 1.2f},
                 {{0, 1, 0}, "Flat Spin", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlipRun run = Flip(370, c.axis);
        EXPECT_EQ(run.airText, c.name);
        EXPECT_NEAR(run.scoreGain, run.degrees * c.rate * c.multiplier, 0.01f);
    }
}

// The car lies on its roof and is pushed along and spun round: wheels off the ground, but the
// chassis on it, so it is not in the air and nothing scores.
TEST_F(StuntTest, ACarSpinningOnItsRoofScoresNothing) {
    Place(ground + Vec3{0, 1.6f, 0}, Upright() * Quat::Euler(0, 0, 180));
    Frames(60); // settles on the roof
    ASSERT_LT(Car().transform().up().y, -0.9f);
    detector->score = 0;
    PlayerPrefs::DeleteAll();
    bool text = false, crashed = false;
    Script([&](int i) {
        Body().SetVelocity(Car().transform().right() * -6 + Vec3{0, Body().velocity().y, 0});
        Body().SetAngularVelocity(Car().transform().up() * 7.0f); // a flat spin, seen from the car
        text = text || !detector->flipString.empty();
        crashed = crashed || Vehicle().crashing();
        EXPECT_EQ(Vehicle().groundedWheels(), 0);
        return i < 120;
    });
    EXPECT_FALSE(crashed) << "the detector ran all along";
    EXPECT_FALSE(text);
    EXPECT_EQ(detector->score, 0);
    EXPECT_EQ(Stat("JumpDistance"), 0);
}

// The car is thrown sideways along the ground, rolling over and over, its chassis hitting the
// ground every half turn: a crash, not a string of barrel rolls or jumps. (Once back on its
// wheels it may slide; drifts are left out here.)
TEST_F(StuntTest, ACartwheelAlongTheGroundScoresNoFlipOrJump) {
    LieOnItsSide();
    bool text = false;
    int crashedSteps = 0, wheelless = 0, steps = 0;
    Script([&](int i) {
        if (i == 0) {
            Vec3 across = Cross(Vec3::Up(), Car().transform().forward()) * 7.0f;
            Body().SetVelocity(across + Vec3{0, 2, 0});
            Body().SetAngularVelocity(Cross(Vec3::Up(), across) * (1 / 0.8f));
        }
        text = text || !detector->flipString.empty();
        crashedSteps += Vehicle().crashing() ? 1 : 0;
        wheelless += Vehicle().groundedWheels() == 0 ? 1 : 0;
        ++steps;
        return i < 150;
    });
    EXPECT_LT(crashedSteps, steps / 4) << "the detector ran most of the time";
    EXPECT_GT(wheelless, 40) << "long without a wheel on the ground: the old idea of airborne";
    EXPECT_FALSE(text);
    EXPECT_EQ(detector->score, 0);
    EXPECT_EQ(Stat("JumpDistance"), 0);
}

// A tumbling car bounces off its side into the air: part of the crash. Nothing is shown for that
// airtime, so nothing is owed: no jump, no score, no statistic.
TEST_F(StuntTest, AnAirtimeThatBeginsAsABounceIsNeitherShownNorScored) {
    LieOnItsSide();
    Physics::SetGravity({0, 0, 0});
    const Vec3 side = Car().transform().position();
    const Quat pose = Car().transform().rotation();
    const Vec3 ahead = Upright() * Vec3::Forward();
    bool shown = false;
    int airborne = 0;
    Script([&](int i) {
        if (i < 40) { // thrown 5 m up and 20 m along, clear of everything
            Place(side + Vec3{0, 5, 0} + ahead * (20.0f * float(i + 1) / 40),
                  pose * Quat::Euler(float(i) * 4, 0, 0));
            airborne += Vehicle().airborne() ? 1 : 0;
        } else if (i == 40) {
            Physics::SetGravity(Physics::kDefaultGravity);
            Place(Vec3{ground.x, ground.y, ground.z} + ahead * 20, Upright()); // down on its wheels
        }
        shown = shown || !detector->jumpString.empty() || !detector->flipString.empty();
        return i < 45;
    });
    EXPECT_GT(airborne, 35) << "in the air all that time";
    EXPECT_FALSE(shown);
    EXPECT_EQ(detector->score, 0);
    EXPECT_EQ(Stat("JumpDistance"), 0);
    EXPECT_EQ(Stat("SingleJumpDistance"), 0);
}

// A jump off the wheels that comes down on the roof: the banner showed it, so it is scored and
// stored like any other (a flip in it would not be).
TEST_F(StuntTest, AJumpFromTheWheelsThatLandsOnTheRoofScoresWhatItShowed) {
    Physics::SetGravity({0, 0, 0});
    const Vec3 ahead = Upright() * Vec3::Forward();
    Vec3 start;
    struct Shown {
        std::string text;
        float dist = 0, time = 0, score = 0;
    } shown;
    int landed = 0; // steps since the roof touched (the detector sees it in the next step)
    Script([&](int i) {
        if (i == 0) start = detector->jumpStart;
        if (!detector->jumpString.empty())
            shown = {detector->jumpString, detector->jumpDist, detector->jumpTime, detector->score};
        if (i < 30) { // up and along, the car rolling over on the way
            Place(start + Vec3{0, 3, 0} + ahead * (12.0f * float(i + 1) / 30),
                  Upright() * Quat::Euler(0, 0, 6.0f * float(i + 1)));
        } else if (i == 30) { // upside down, just above the ground: it drops onto its roof
            Physics::SetGravity(Physics::kDefaultGravity);
            Place(Vec3{ground.x, ground.y + 1.2f, ground.z} + ahead * 12, Upright() * Quat::Euler(0, 0, 180));
        } else if (landed > 0 || !Vehicle().airborne()) {
            ++landed;
        }
        return landed < 2 && i < 200;
    });
    ASSERT_EQ(landed, 2);
    EXPECT_LT(Car().transform().up().y, -0.5f) << "on its roof";
    EXPECT_GT(shown.dist, 11.0f);
    EXPECT_EQ(shown.text, "Jump: " + FormatFloat(shown.dist, "n0") + " m");
    EXPECT_FLOAT_EQ(Stat("JumpDistance"), shown.dist);
    EXPECT_FLOAT_EQ(Stat("SingleJumpDistance"), shown.dist);
    EXPECT_NEAR(detector->score - shown.score, (shown.dist + shown.time) * kJumpScoreRate, 1e-3f);
    EXPECT_EQ(detector->jumpString, "");
}

TEST_F(StuntTest, StuntTextReadsTheJumpThenTheFlip) {
    Physics::SetGravity({0, 0, 0});
    std::string text;
    Script([&](int i) {
        if (i == 0) Place(ground + Vec3{0, 12, 0}, Upright());
        Body().SetAngularVelocity(Car().transform().right() * (10 * kDeg2Rad / 0.02f));
        text = detector->stuntString;
        return detector->flipString.empty() && i < 200;
    });
    ASSERT_EQ(detector->flipString, "Front Flip");
    EXPECT_EQ(detector->stuntString, detector->jumpString + " \n Front Flip");
    EXPECT_EQ(detector->jumpString, "Jump: " + FormatFloat(detector->jumpDist, "n0") + " m");
    EXPECT_EQ(detector->jumpString, "Jump: 12 m");
}

} // namespace
} // namespace vehicle_test
