// A garage car on a terrain's height field: it stands on it, climbs a slope and never falls through.
#include "CarFixture.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainTypes.h"

#include <cmath>

using namespace engine;
using namespace car_test;
using namespace vehiclekit;

namespace {

// 3 m cells: flat for z < 30, a 12° climb with a gentle ripple across it up to z = 120, flat on top.
HeightGrid Slope() {
    HeightGrid g;
    g.columns = 41;
    g.rows = 81;
    g.cellX = g.cellZ = 3;
    const float rise = std::tan(12 * kDeg2Rad);
    for (int j = 0; j < g.rows; ++j)
        for (int i = 0; i < g.columns; ++i) {
            float x = float(i) * 3 - 60, z = float(j) * 3 - 120;
            float climb = std::clamp(z - 30, 0.0f, 90.0f);
            g.heights.push_back(climb * rise + (climb > 0 && climb < 90 ? 0.15f * std::sin(x * 0.5f) : 0));
        }
    return g;
}

} // namespace

TEST_F(CarTest, AGarageCarDrivesUpATerrainSlopeWithoutFallingThrough) {
    RegisterTerrainTypes();
    Object* ground = CreateObject("Terrain");
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->SetHeights(Slope());
    Vehicle* car = Spawn("Car Sprinter", {0, 0.3f, 0});
    ASSERT_NE(car, nullptr);
    Steps(25);
    EXPECT_EQ(car->groundedWheels(), 4);
    // Where the car's origin sits over the ground at rest (near its wheels' bottoms).
    float restClearance = car->transform().position().y;
    car->SetThrottle(1);
    float lowestClearance = 10;
    int steps = StepsUntil(
        [&] {
            Vec3 p = car->transform().position();
            float h = 0;
            if (terrain->HeightAt(p.x, p.z, h)) lowestClearance = std::min(lowestClearance, p.y - h);
            return p.z >= 110;
        },
        1500);
    Vec3 p = car->transform().position();
    EXPECT_LT(steps, 1500) << "stuck at z " << p.z;
    float h = 0;
    ASSERT_TRUE(terrain->HeightAt(p.x, p.z, h));
    EXPECT_GT(h, 15); // well up the climb
    // The car rode on the surface all the way: never sunk into it, never bounced off it.
    EXPECT_GT(lowestClearance, restClearance - 0.3f);
    EXPECT_LT(p.y - h, restClearance + 1.0f);
    EXPECT_GT(Upright(*car), 0.9f);
    EXPECT_GE(car->groundedWheels(), 3);
}
