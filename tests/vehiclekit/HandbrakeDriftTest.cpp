// A held hand brake at speed throws every car into a drift it can hold, not a spin.
#include "CarFixture.h"

#include <cmath>

namespace {

using engine::Vec3;
using vehiclekit::Vehicle;
using namespace car_test;

struct HandbrakeCase {
    float steer, throttle;
};
// Steering comes first, then throttle: full lock to either side with different throttles, and one
// case straight ahead, which is not asked to slide.
const HandbrakeCase kCases[] = {{1, 0}, {1, 1}, {-1, 0.5f}, {0, 0}};

// The parameter is the car's prefab name; the cases of steering and throttle are looped over
// inside the test, all in one world.
class HandbrakeDriftTest : public CarTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Heading in degrees about the world's up axis.
    static float Heading(const Vehicle& car) {
        Vec3 f = car.transform().forward();
        // 0 is along +z and 90 along +x. The angle jumps between 180 and -180, which the caller
        // has to allow for.
        return std::atan2(f.x, f.z) * engine::kRad2Deg;
    }
};

TEST_P(HandbrakeDriftTest, AtThirtyMetresASecondItSlidesAndKeepsGoingWithoutSpinning) {
    Ground();
    float x = 0;
    for (const HandbrakeCase& c : kCases) {
        Vehicle* car = Spawn(GetParam(), {x, 0.2f, 0});
        ASSERT_NE(car, nullptr);
        x += 40;
        Steps(25);
        // The speed is set directly once the car has settled, so every car enters the slide at 30
        // m/s whatever its engine can do.
        car->body()->SetVelocity(car->transform().forward() * 30);
        car->SetThrottle(c.throttle);
        Steps(5);
        car->SetSteering(c.steer);
        car->SetHandbrake(1);
        float turned = 0, last = Heading(*car), slide = 0, lowest = 1;
        for (int i = 0; i < 75; ++i) {
            Steps(1);
            float now = Heading(*car);
            float step = now - last;
            // Takes out the jump at half a turn: from 179 to -179 the raw step is -358, which
            // becomes 2. Summing these steps shows a full spin as 360, where comparing headings
            // would show 0.
            if (step > 180) step -= 360;
            if (step < -180) step += 360;
            turned += step;
            last = now;
            slide = std::max(slide, std::fabs(car->localVelocity().x));
            lowest = std::min(lowest, Upright(*car));
        }
        std::string what = std::string(GetParam()) + " steer " + std::to_string(c.steer) + " throttle " +
                           std::to_string(c.throttle);
        EXPECT_GT(car->speed(), 10) << what << ": keeps going";
        EXPECT_LT(std::fabs(turned), 120) << what << ": turned, not spun";
        EXPECT_GT(car->localVelocity().z, 5) << what << ": still going forwards";
        // 0.8 allows a lean of about 37° at the worst moment.
        EXPECT_GT(lowest, 0.8f) << what;
        if (c.steer != 0) {
            EXPECT_GT(slide, 5) << what << ": a drift, not a grip turn";
        }
        // Takes the finished car out of play before the next one is spawned 40 m along.
        car->object().SetActive(false);
    }
}

// Held for six seconds with part lock, the hand brake under full throttle is a powered drift: the
// car keeps sliding and keeps its speed; without throttle the same slide brakes it down.
TEST_P(HandbrakeDriftTest, AHeldDriftUnderThrottleKeepsItsSpeedAndWithoutItSlowsDown) {
    Ground();
    float x = 0;
    for (float throttle : {1.0f, 0.0f}) {
        Vehicle* car = Spawn(GetParam(), {x, 0.2f, 0});
        ASSERT_NE(car, nullptr);
        x += 200;
        Steps(25);
        car->body()->SetVelocity(car->transform().forward() * 20);
        car->SetThrottle(throttle);
        Steps(5);
        car->SetSteering(0.6f);
        car->SetHandbrake(1);
        float slid = 0;
        for (int i = 0; i < 300; ++i) {
            Steps(1);
            // Adds up the seconds spent sliding sideways faster than 5 m/s. More than 5 of them
            // means over 250 of the 300 steps.
            slid += std::fabs(car->localVelocity().x) > 5 ? 0.02f : 0.0f;
        }
        std::string what = std::string(GetParam()) + " throttle " + std::to_string(throttle);
        if (throttle > 0) {
            EXPECT_GT(car->speed(), 12) << what << ": keeps its speed";
            EXPECT_GT(slid, 5) << what << ": slides all the while";
        } else {
            EXPECT_LT(car->speed(), 8) << what << ": braked down";
        }
        car->object().SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, HandbrakeDriftTest, ::testing::ValuesIn(kGarageCars), [](const auto& info) {
    std::string n = info.param;
    // Drops the leading "Car " that every name in the list has, since a test name may not hold
    // spaces: "Car Sprinter" becomes "Sprinter". A new car has to keep that form, with no second
    // space.
    return n.substr(4);
});

} // namespace
