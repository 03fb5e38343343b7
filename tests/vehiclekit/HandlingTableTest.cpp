// Whether a player holding full throttle can steer every garage car: at each entry speed, full lock
// for a short, a medium and a long time, then straight, with the throttle held throughout. The car
// must stop turning where the steering left it (no spin-out after the wheel is straightened) at 30
// and at 60 frames per second; the physics step stays 0.02 s.
#include "CarFixture.h"

#include <cstdio>

using namespace engine;
using namespace car_test;
using namespace vehiclekit;

namespace {

constexpr float kSpeeds[] = {8, 12, 20, 30};
constexpr float kSteerTimes[] = {0.3f, 1, 2};
constexpr float kSettledWithin = 15; // degrees from the heading at the release
constexpr float kNeverPast = 90;

float Heading(const Vehicle& car) {
    Vec3 f = car.transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

float Wrap(float degrees) {
    return mathf::Repeat(degrees + 180, 360) - 180;
}

struct TurnResult {
    bool reached = false; // the entry speed was reached
    float settled = 0;    // degrees from the release heading at the end
    float peak = 0;       // the most it turned away from the release heading after the release
};

class HandlingTable : public CarTest, public ::testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    // Drives the car for `seconds` of game time in frames of 1/fps, calling `each` before every frame.
    template <class F> void For(float seconds, int fps, F each) {
        double end = engine.time().time + seconds - 1e-6;
        while (engine.time().time < end) {
            each();
            engine.Frame(1.0 / fps);
        }
    }

    TurnResult Turn(const char* name, float speed, float steerTime, int fps) {
        Ground();
        Vehicle* car = Spawn(name);
        TurnResult r;
        if (!car) return r;
        For(0.5f, fps, [] {});
        car->SetThrottle(1);
        double limit = engine.time().time + 30;
        while (car->speed() < speed && engine.time().time < limit)
            engine.Frame(1.0 / fps);
        r.reached = car->speed() >= speed;
        car->SetSteering(1);
        For(steerTime, fps, [] {});
        car->SetSteering(0);
        const float release = Heading(*car);
        float turned = 0, last = release;
        For(4, fps, [&] {
            float h = Heading(*car);
            turned += Wrap(h - last); // unwrapped: a full spin counts as 360
            last = h;
            r.peak = std::max(r.peak, std::fabs(turned));
        });
        r.settled = std::fabs(turned + Wrap(Heading(*car) - last));
        std::vector<Object*> all;
        for (auto& o : engine.activeScene().roots())
            all.push_back(o.get());
        for (Object* o : all)
            Destroy(o);
        engine.Frame(1.0 / fps);
        return r;
    }
};

TEST_P(HandlingTable, FullThrottleTurnsStopWhereTheSteeringLeftThem) {
    auto [name, fps] = GetParam();
    float worstSettled = 0, worstPeak = 0;
    for (float speed : kSpeeds)
        for (float steer : kSteerTimes) {
            SCOPED_TRACE(::testing::Message()
                         << name << " at " << speed << " m/s, steer " << steer << " s, " << fps << " fps");
            TurnResult r = Turn(name, speed, steer, fps);
            ASSERT_TRUE(r.reached);
            EXPECT_LE(r.settled, kSettledWithin);
            EXPECT_LT(r.peak, kNeverPast);
            worstSettled = std::max(worstSettled, r.settled);
            worstPeak = std::max(worstPeak, r.peak);
        }
    std::printf("%-14s %d fps: settled within %.1f deg, peak %.1f deg\n", name, fps, worstSettled, worstPeak);
}

INSTANTIATE_TEST_SUITE_P(GarageCars, HandlingTable,
                         ::testing::Combine(::testing::ValuesIn(kGarageCars), ::testing::Values(30, 60)),
                         [](const auto& info) {
                             std::string n = std::get<0>(info.param);
                             return n.substr(n.find(' ') + 1) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "fps";
                         });

} // namespace
