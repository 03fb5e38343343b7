#include "ObstacleFixture.h"

#include "engine/data/Resources.h"
#include "game/track/HazardForecast.h"

using namespace obstacletest;

namespace {

class ForecastTest : public ObstacleTest {
protected:
    ForecastTest() { engine::Resources::SetAssetsRoot(STUNT_ASSETS); }
    engine::Object* Place(const char* prefab, float yaw = 0) {
        const engine::Object* p = engine::Resources::LoadPrefab(prefab);
        EXPECT_NE(p, nullptr);
        return engine::Instantiate(*p, Vec3{0, 0, 0}, engine::Quat::Euler(0, yaw, 0));
    }
};

// The hammer turns 72 degrees a second from head-down: down at 0 s and 5 s, up at 2.5 s.
TEST_F(ForecastTest, AHammersHeadIsForeseenLowOncePerTurn) {
    Place("Hammer");
    Frames(1);
    game::HazardForecast forecast;
    forecast.Find();
    ASSERT_EQ(forecast.count(), 1);
    const Vec3 ahead{0, 0, 1};
    const float t0 = 0.02f; // one frame has turned it already
    EXPECT_TRUE(forecast.Hits({0, 0, 0}, ahead, 5 - t0));
    EXPECT_FALSE(forecast.Hits({0, 0, 0}, ahead, 2.5f - t0));
    EXPECT_FALSE(forecast.Hits({0, 0, 12}, ahead, 5 - t0)) << "well past it";
    // The forecast agrees with where the head really is, a second and a half on.
    bool foreseen = forecast.Hits({0, 0, 3}, ahead, 1.5f);
    Seconds(1.5f);
    forecast.Find();
    EXPECT_EQ(forecast.Hits({0, 0, 3}, ahead, 0), foreseen);
}

TEST_F(ForecastTest, ASlidingWallIsForeseenAcrossTheRoadWhileItIsOut) {
    Place("Sliding Wall");
    Frames(1);
    game::HazardForecast forecast;
    forecast.Find();
    ASSERT_EQ(forecast.count(), 1);
    const Vec3 ahead{0, 0, 1};
    EXPECT_FALSE(forecast.Hits({0, 0, 0}, ahead, 0)) << "resting beside the road";
    EXPECT_TRUE(forecast.Hits({0, 0, 0}, ahead, 4.5f)) << "slid across";
    EXPECT_FALSE(forecast.Hits({0, 0, 0}, ahead, 8.8f)) << "back beside the road";
}

} // namespace
