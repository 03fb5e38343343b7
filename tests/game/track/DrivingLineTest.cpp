// A level's driving line: both drivers follow it round a wall that stands between two rings
// (straight at the next ring they would drive into it), at the speed the line asks for.
#include "tests/support/LevelTestScene.h"

#include "devtools/LevelAutopilot.h"
#include "engine/physics/BoxCollider.h"
#include "game/track/DrivingLine.h"

namespace leveltest {
namespace {

using engine::Vec3;

class DrivingLineTest : public LevelScene {};

TEST_F(DrivingLineTest, BothDriversGoRoundTheWallAtTheLinesSpeed) {
    engine::PlayerPrefs::SetString("GameMode", "Button");
    for (game::Driver driver : {game::Driver::Autopilot, game::Driver::Thumb}) {
        SCOPED_TRACE(game::DriverName(driver));
        Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 120}})}});
        engine::Object* wall = engine::CreateObject("Wall");
        wall->transform().SetPositionAndRotation({0, 1.5f, 50}, engine::Quat::Identity());
        wall->AddComponent<engine::BoxCollider>()->SetSize({36, 3, 2});
        auto* line = engine::CreateObject("Driving Line")->AddComponent<game::DrivingLine>();
        line->points = {{0, 0.3f, 0},   {0, 0.3f, 20},  {26, 0.3f, 40}, {26, 0.3f, 60},
                        {10, 0.3f, 80}, {0, 0.3f, 100}, {0, 0.3f, 120}, {0, 0.3f, 140}};
        line->speeds = {0, 0, 9, 9, 9, 0, 0, 0};
        Frames(2);
        game::LevelAutopilot pilot(game::AutopilotOptions{driver});
        float fastestBeside = 0;
        for (int i = 0; i < 3000 && pilot.outcome() == game::AutopilotOutcome::Running; ++i) {
            Frames(1);
            pilot.Step();
            if (engine::Object* c = car();
                c && c->transform().position().z > 42 && c->transform().position().z < 58)
                fastestBeside =
                    std::max(fastestBeside, c->GetComponent<engine::Rigidbody>()->velocity().Magnitude());
        }
        EXPECT_EQ(pilot.outcome(), game::AutopilotOutcome::Won);
        EXPECT_EQ(pilot.ringsPassed(), 2);
        EXPECT_LT(pilot.outcomeTime(), 30.0f); // no time lost against the wall
        EXPECT_GT(fastestBeside, 4.0f);
        EXPECT_LT(fastestBeside, 12.5f); // the line's 9 m/s beside the wall, give or take a thumb
    }
}

} // namespace
} // namespace leveltest
