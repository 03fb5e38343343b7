// The ground a tyre stands on: soft ground slows a car and loosens it, asphalt is what the cars
// were tuned on.
#include "CarFixture.h"

using namespace engine;
using namespace car_test;
using namespace vehiclekit;

namespace {

// Each surface gets a strip of ground of its own, side by side, and a car of its own on it.
class SurfaceTest : public CarTest {
protected:
    static float X(Surface surface) { return (float(surface) - 4) * 120; }
    Vehicle* OnStrip(Surface surface) {
        Block("Strip", {X(surface), -0.5f, 0}, {100, 1, 2000})->GetComponent<BoxCollider>()->surface =
            surface;
        return Spawn("Car Sprinter", {X(surface), 0.2f, -950});
    }
    std::vector<Vehicle*> Cars(std::initializer_list<Surface> surfaces) {
        std::vector<Vehicle*> cars;
        for (Surface s : surfaces)
            cars.push_back(OnStrip(s));
        Steps(25);
        return cars;
    }
    static void Roll(const std::vector<Vehicle*>& cars, float speed) {
        for (Vehicle* car : cars)
            car->body()->SetVelocity(car->transform().forward() * speed);
    }
};

TEST_F(SurfaceTest, TheWheelsReadTheSurfaceTheyStandOn) {
    auto cars = Cars({Surface::Snow, Surface::Asphalt});
    for (const Wheel* w : cars[0]->wheels())
        EXPECT_EQ(w->surface, Surface::Snow);
    for (const Wheel* w : cars[1]->wheels())
        EXPECT_EQ(w->surface, Surface::Asphalt);
}

// The same car from 20 m/s, coasting for two seconds: asphalt loses little, soft ground brakes it,
// sand most.
TEST_F(SurfaceTest, SoftGroundSlowsACoastingCar) {
    auto cars = Cars({Surface::Asphalt, Surface::Grass, Surface::Sand});
    Roll(cars, 20);
    Steps(100);
    float asphalt = cars[0]->speed(), grass = cars[1]->speed(), sand = cars[2]->speed();
    EXPECT_GT(asphalt, 17.5f);
    EXPECT_LT(grass, asphalt - 2.5f);
    EXPECT_LT(sand, grass - 1.0f);
    EXPECT_GT(sand, 5.0f); // slowed, not stopped dead
}

// Full throttle for 20 s: a car that tops 85 mph on asphalt stays near 55 on grass.
TEST_F(SurfaceTest, GrassHoldsTheTopSpeedWellBelowAsphalt) {
    auto cars = Cars({Surface::Asphalt, Surface::Grass});
    float top[2] = {0, 0};
    for (Vehicle* car : cars)
        car->SetThrottle(1);
    for (int i = 0; i < 1000; ++i) {
        Steps(1);
        for (int c = 0; c < 2; ++c)
            top[c] = std::max(top[c], cars[c]->speed());
    }
    EXPECT_GT(top[0] * 2.23694f, 85);
    EXPECT_LT(top[1] * 2.23694f, 62);
    EXPECT_GT(top[1] * 2.23694f, 35);
}

// Full lock from 15 m/s with a little gas: the most sideways pull each surface gives.
TEST_F(SurfaceTest, SnowAndIceHoldLessInATurnThanAsphalt) {
    auto cars = Cars({Surface::Asphalt, Surface::Snow, Surface::Ice});
    Roll(cars, 15);
    std::vector<Vec3> last;
    for (Vehicle* car : cars) {
        car->SetThrottle(0.4f);
        car->SetSteering(1);
        last.push_back(car->velocity());
    }
    float most[3] = {0, 0, 0};
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        for (size_t c = 0; c < cars.size(); ++c) {
            Vec3 v = cars[c]->velocity();
            float side = std::fabs(Dot((v - last[c]) / 0.02f, cars[c]->transform().right()));
            if (i > 10) most[c] = std::max(most[c], side);
            last[c] = v;
        }
    }
    EXPECT_GT(most[0], 7.0f);
    EXPECT_LT(most[1], most[0] * 0.65f);
    EXPECT_LT(most[2], most[1] * 0.6f);
}

// Names as a terrain's layers give them ("grass", "rock"), whatever their case.
TEST_F(SurfaceTest, ALayerNameGivesItsSurface) {
    EXPECT_EQ(SurfaceNamed("grass", Surface::Asphalt), Surface::Grass);
    EXPECT_EQ(SurfaceNamed("SNOW", Surface::Asphalt), Surface::Snow);
    EXPECT_EQ(SurfaceNamed("rock", Surface::Asphalt), Surface::Rock);
    EXPECT_EQ(SurfaceNamed("moss", Surface::Wood), Surface::Wood);
    EXPECT_EQ(SurfaceNamed("", Surface::Concrete), Surface::Concrete);
}

} // namespace
