// How every car template handles on flat asphalt and over a ramp.
#include "CarFixture.h"

using namespace engine;
using namespace car_test;
using namespace vehiclekit;

namespace {

class TemplateTest : public CarTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A 15 degree kicker, 16 m long, starting 100 m ahead of the spawn point.
    void Ramp() {
        // The centre is placed so that the lower edge of the top face meets the ground without a
        // step. Here the centre is about 1.59 m up; half the thickness adds 0.48 and half the
        // length takes away 2.07, giving 0. The far edge ends about 4.14 m high.
        const float angle = 15, length = 16, rad = angle * kDeg2Rad;
        Block("Ramp",
              {0, std::sin(rad) * length / 2 - 0.5f * std::cos(rad), 100 + std::cos(rad) * length / 2},
              {8, 1, length}, {-angle, 0, 0});
    }
};

TEST_P(TemplateTest, CoversHundredMetresFromRestWithinTheBand) {
    Ground();
    Vehicle* car = Spawn(GetParam());
    ASSERT_NE(car, nullptr);
    // Half a second for the car to drop from its spawn height and settle on its wheels before the
    // timing starts.
    Steps(25);
    EXPECT_EQ(car->groundedWheels(), 4);
    car->SetThrottle(1);
    // The limit is 20 s, beyond the 11 s bound below, so a car that never arrives fails that
    // check.
    int steps = StepsUntil([&] { return car->transform().position().z >= 100; }, 1000);
    EXPECT_GT(steps * 0.02f, 4.0f);
    EXPECT_LT(steps * 0.02f, 11.0f);
    EXPECT_NEAR(car->transform().position().x, 0, 1.0f); // straight ahead
    EXPECT_GT(Upright(*car), 0.99f);
}

TEST_P(TemplateTest, ReachesHundredKilometresPerHour) {
    Ground();
    Vehicle* car = Spawn(GetParam());
    Steps(25);
    car->SetThrottle(1);
    // Keeps the highest speed seen, in m/s; the target of 100 km/h is about 27.8 m/s.
    float top = 0;
    StepsUntil(
        [&] {
            top = std::max(top, car->speed());
            return top >= 100 / 3.6f;
        },
        1500);
    EXPECT_GE(top * 3.6f, 100);
    EXPECT_FALSE(car->crashing());
}

TEST_P(TemplateTest, AHandbrakeTurnAtSpeedSlidesSideways) {
    Ground();
    Vehicle* car = Spawn(GetParam());
    Steps(25);
    car->SetThrottle(1);
    StepsUntil([&] { return car->speed() > 22; }, 1500);
    car->SetThrottle(0);
    car->SetSteering(1);
    car->SetHandbrake(1);
    float slide = 0, lowest = 1;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // Local x is the car's sideways axis, so this records the strongest slide to either side
        // during the 3 s turn.
        slide = std::max(slide, std::fabs(car->localVelocity().x));
        lowest = std::min(lowest, Upright(*car));
    }
    EXPECT_GT(slide, 5);
    EXPECT_GT(lowest, 0.8f); // slides, does not roll
}

TEST_P(TemplateTest, ARampJumpFliesOverASecondAndLandsOnItsWheels) {
    Ground();
    Ramp();
    Vehicle* car = Spawn(GetParam());
    Steps(25);
    car->SetThrottle(1);
    int air = 0, longest = 0;
    for (int i = 0; i < 700; ++i) {
        Steps(1);
        // Counts consecutive steps with no wheel down; one touching wheel starts the count again.
        // More than a second in the air therefore needs over 50 steps in one flight, not several
        // hops added up.
        air = car->groundedWheels() == 0 ? air + 1 : 0;
        longest = std::max(longest, air);
        EXPECT_FALSE(car->crashing()) << "step " << i;
        // EXPECT_FALSE does not end the test, so leaving the loop keeps one crash from being
        // reported again on later steps.
        if (car->crashing()) break;
    }
    EXPECT_GT(longest * 0.02f, 1.0f);
    car->SetThrottle(0);
    Steps(150);
    EXPECT_GT(Upright(*car), 0.95f);
    EXPECT_GE(car->groundedWheels(), 3);
}

// Test names may not contain spaces, so "Car Sprinter" becomes "Sprinter".
INSTANTIATE_TEST_SUITE_P(Cars, TemplateTest, ::testing::ValuesIn(kTemplates), [](const auto& info) {
    std::string n = info.param;
    return n.substr(n.find(' ') + 1);
});

TEST_F(CarTest, TemplatesDifferInWeightGripAndTurbo) {
    struct Traits {
        float mass, grip, boost;
    };
    std::vector<Traits> seen;
    for (const char* name : kTemplates) {
        // No step is run in this test, so the cars can share one position without colliding.
        Vehicle* car = Spawn(name, {0, 50, 0});
        ASSERT_NE(car, nullptr) << name;
        EXPECT_EQ(car->object().tag, "Car");
        EXPECT_EQ(car->wheelCount(), 4);
        seen.push_back({car->body()->mass(), car->grip, car->engine()->maxBoost * car->engine()->boostForce});
    }
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            // One clear difference is enough for a pair. Boost is compared as reserve times force,
            // so a larger tank with a weaker push can count as equal.
            bool differs = std::fabs(seen[i].mass - seen[j].mass) > 50 ||
                           std::fabs(seen[i].grip - seen[j].grip) > 0.04f ||
                           std::fabs(seen[i].boost - seen[j].boost) > 1000;
            EXPECT_TRUE(differs) << kTemplates[i] << " vs " << kTemplates[j];
        }
}

TEST_F(CarTest, StopsUnderBrakeAndStaysStopped) {
    Ground();
    Vehicle* car = Spawn();
    // With this left on, a brake held at standstill would drive the car backward and the check for
    // staying stopped would fail.
    car->brakeIsReverse = false;
    Steps(25);
    car->SetThrottle(1);
    StepsUntil([&] { return car->speed() > 20; }, 1000);
    car->SetThrottle(0);
    car->SetBrake(1);
    float start = car->transform().position().z;
    int steps = StepsUntil([&] { return car->speed() < 0.05f; }, 500);
    EXPECT_LT(steps * 0.02f, 3.0f);
    EXPECT_LT(car->transform().position().z - start, 35); // about 1.2 g of braking from 20 m/s
    Steps(100);
    EXPECT_LT(car->speed(), 0.05f);
    EXPECT_FALSE(car->reversing());
}

TEST_F(CarTest, BrakeHeldAtAStandstillReversesWhenBrakeIsReverse) {
    Ground();
    Vehicle* car = Spawn();
    ASSERT_TRUE(car->brakeIsReverse);
    Steps(25);
    car->SetBrake(1);
    Steps(150);
    EXPECT_TRUE(car->reversing());
    EXPECT_LT(car->localVelocity().z, -2);
    // Gear 0 is reverse, 1 is neutral and 2 is the first forward gear, which is why driving on is
    // checked as at least 2.
    EXPECT_EQ(car->GetComponent<Gearbox>()->currentGear, 0);
    // Throttle first brakes the backward roll, then drives forward again.
    car->SetBrake(0);
    car->SetThrottle(1);
    Steps(200);
    EXPECT_FALSE(car->reversing());
    EXPECT_GT(car->localVelocity().z, 2);
    EXPECT_GE(car->GetComponent<Gearbox>()->currentGear, 2);
}

TEST_F(CarTest, GroundedWheelsCountNoneInTheAirAndAllOnTheGround) {
    Ground();
    Vehicle* car = Spawn("Car Sprinter", {0, 20, 0});
    // A tenth of a second of free fall covers only about 5 cm, so the car is still far above the
    // ground.
    Steps(5);
    EXPECT_EQ(car->groundedWheels(), 0);
    StepsUntil([&] { return car->transform().position().y < 1; }, 500);
    Steps(100);
    EXPECT_EQ(car->groundedWheels(), 4);
}

TEST_F(CarTest, AHardHitSetsCrashingAndDamagesButDrivingDoesNot) {
    Ground();
    Vehicle* car = Spawn();
    Steps(25);
    car->SetThrottle(1);
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        ASSERT_FALSE(car->crashing()) << "plain driving, step " << i;
    }
    EXPECT_EQ(car->damage()->damage, 0);
    float z = car->transform().position().z;
    // Placed from the car's position after the plain drive, so the wall stands 30 m ahead however
    // far the car got.
    Block("Wall", {0, 2, z + 30}, {20, 4, 1});
    int steps = StepsUntil([&] { return car->crashing(); }, 300);
    EXPECT_LT(steps, 300);
    EXPECT_GT(car->damage()->damage, 0);
    car->damage()->Repair();
    EXPECT_EQ(car->damage()->damage, 0);
    car->SetThrottle(0);
    Steps(100); // the flag falls back once the car rests against the wall
    EXPECT_FALSE(car->crashing());
}

// Same spawn, same scripted inputs, two separate engines: the same end position, bit for bit.
TEST(CarDeterminism, TwoHeadlessRunsWithTheSameInputsEndTogether) {
    auto run = [] {
        // A fixture used directly, outside the test registry. TestBody is pure virtual in the base
        // and needs an empty body before the struct can be created. Each call to `run` builds and
        // destroys its own fixture, so the second run starts from a new engine.
        struct Run : CarTest {
            void TestBody() override {}
            Vec3 Go() {
                Ground();
                Block("Ramp", {0, 1, 60}, {8, 1, 16}, {-12, 0, 0});
                Vehicle* car = Spawn();
                for (int i = 0; i < 600; ++i) {
                    car->SetThrottle(i < 400 ? 1.0f : 0.0f);
                    car->SetSteering(std::sin(i * 0.03f) * 0.6f);
                    car->SetHandbrake(i > 450 && i < 500 ? 1.0f : 0.0f);
                    Steps(1);
                }
                return car->transform().position();
            }
        } r;
        return r.Go();
    };
    Vec3 a = run(), b = run();
    EXPECT_EQ(a, b);
    // Two cars that never moved would also agree, so the distance check gives the equality its
    // meaning.
    EXPECT_GT(Vec2(a.x, a.z).Length(), 30); // it went somewhere
}

} // namespace
