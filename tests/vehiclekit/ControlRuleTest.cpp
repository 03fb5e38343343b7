// Which input source drives the car: the rank rule, and that the update order of the sources plays
// no part.
#include "CarFixture.h"

#include "engine/data/TypeBuilder.h"
#include "vehiclekit/CarControls.h"
#include "vehiclekit/ControlSource.h"
#include "vehiclekit/KeyboardInput.h"

#include <algorithm>

using namespace engine;
using namespace car_test;
using namespace vehiclekit;

namespace {

ControlSample Touch() {
    ControlSample s(ControlRank::Touch);
    s.throttle = 0.3f, s.brake = 0, s.steer = 0.5f, s.handbrake = 0, s.boost = true;
    return s;
}
ControlSample Keys() { // W and left held
    ControlSample s(ControlRank::Keys);
    s.throttle = 1, s.steer = -1;
    return s;
}
ControlSample Autopilot() {
    ControlSample s(ControlRank::Autopilot);
    s.throttle = 0.6f, s.brake = 0, s.steer = 0.2f, s.handbrake = 0;
    return s;
}

struct RuleCase {
    const char* sources;
    std::vector<ControlSample> samples;
    CarControls expected;
};

TEST(ControlRule, TheHighestRankGivingAControlDrivesItWhateverTheOrder) {
    const CarControls held{0.1f, 0.2f, -0.3f, 1, false, 0.4f}; // what scene operations set
    const RuleCase cases[] = {
        {"none", {}, held},
        {"touch", {Touch()}, {0.3f, 0, 0.5f, 0, true, 0.4f}},
        {"touch + keys", {Touch(), Keys()}, {1, 0, -1, 0, true, 0.4f}},
        {"keys", {Keys()}, {1, 0.2f, -1, 1, false, 0.4f}},
        {"keys + autopilot", {Keys(), Autopilot()}, {0.6f, 0, 0.2f, 0, false, 0.4f}},
        {"touch + autopilot", {Touch(), Autopilot()}, {0.6f, 0, 0.2f, 0, true, 0.4f}},
        {"all three", {Touch(), Keys(), Autopilot()}, {0.6f, 0, 0.2f, 0, true, 0.4f}},
    };
    for (const RuleCase& c : cases) {
        std::vector<ControlSample> samples = c.samples;
        EXPECT_EQ(DecideControls(held, samples), c.expected) << c.sources;
        std::reverse(samples.begin(), samples.end());
        EXPECT_EQ(DecideControls(held, samples), c.expected) << c.sources << ", reversed";
    }
}

// On-screen pedals held half open and steering right; one kind is registered to update before the
// car, one after, which plays no part since the car asks its sources.
template <int Order> struct Pedals : ControlSource {
    ControlSample Sample(const Vehicle&, float) override { return Touch(); }
    static void Register(TypeBuilder<Pedals>& t) { t.order(Order); }
};
using EarlyPedals = Pedals<-100>;
using LatePedals = Pedals<100>;

class ControlOrderTest : public CarTest {
protected:
    ControlOrderTest() {
        RegisterType<EarlyPedals>("EarlyPedals");
        RegisterType<LatePedals>("LatePedals");
        Ground();
    }
    // Two seconds of keys over the pedals, then two of the autopilot over both.
    template <class P> std::vector<CarControls> Drive(bool pedalsFirst) {
        for (auto& r : engine.activeScene().roots())
            if (r->GetComponent<Vehicle>()) Destroy(r.get());
        Vehicle* car = Spawn();
        auto* keys = car->GetComponent<KeyboardInput>();
        if (pedalsFirst) {
            // The keys go after the pedals in the car's hierarchy.
            Destroy(keys);
            car->object().AddComponent<P>();
            car->object().AddComponent<KeyboardInput>();
        } else {
            car->object().AddComponent<P>();
        }
        Steps(1);
        car->FindParts();
        car->followAI()->points = {{0, 0, 60}, {40, 0, 120}};
        std::vector<CarControls> seen;
        Input::SimulateKey("w", true);
        Input::SimulateKey("left", true);
        for (int i = 0; i < 200; ++i) {
            if (i == 100) car->followAI()->SetEnabled(true);
            Steps(1);
            seen.push_back(car->controls());
        }
        Input::SimulateKey("w", false);
        Input::SimulateKey("left", false);
        return seen;
    }
};

TEST_F(ControlOrderTest, TheSameSourcesDriveTheSameWhicheverRunsFirst) {
    const std::vector<CarControls> reference = Drive<EarlyPedals>(true);
    EXPECT_EQ(reference[10], (CarControls{1, 0, -1, 0, true, 0})) << "the held keys over the pedals";
    EXPECT_FLOAT_EQ(reference.back().handbrake, 0.0f);
    EXPECT_NE(reference.back().steer, -1.0f) << "the autopilot steers, not the held key";
    EXPECT_TRUE(reference.back().boost) << "the autopilot leaves the boost to the pedals";
    EXPECT_EQ(Drive<EarlyPedals>(false), reference);
    EXPECT_EQ(Drive<LatePedals>(true), reference);
    EXPECT_EQ(Drive<LatePedals>(false), reference);
}

} // namespace
