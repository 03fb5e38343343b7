// The autopilot of `levels check` on a straight level with a moving hazard across the road: it must
// wait for the hazard's gap and get through untouched, with the hazard running as placed.
#include "tests/support/LevelTestScene.h"

#include "devtools/LevelAutopilot.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collision.h"
#include "game/track/ColliderRoot.h"

namespace {

using engine::Vec3;

// Counts the contacts of the player's car with the object it sits on.
class CarHits : public engine::Component {
public:
    int hits = 0;
    void OnCollisionEnter(engine::Collision& c) override {
        if (c.collider && game::ColliderRoot(*c.collider).CompareTag("Car")) ++hits;
    }
};

struct HazardCase {
    const char* prefab;
    const char* hitPart; // the part that would strike the car
    const char* mover;   // turned at the start so that it blocks the road when a car
    Vec3 phase;          // driving straight on would arrive (about 4.5 s in)
};

class AutopilotHazardTest : public leveltest::LevelScene, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(AutopilotHazardTest, WaitsForTheGapAndPassesUntouched) {
    Open({{"ringPosition", leveltest::Points({{0, 0.3f, -45}, {0, 0.3f, 60}})}});
    const engine::Object* prefab = engine::Resources::LoadPrefab(GetParam().prefab);
    ASSERT_NE(prefab, nullptr);
    engine::Object* hazard = engine::Instantiate(*prefab, Vec3{0, 0, 0}, engine::Quat{});
    engine::Object* part = hazard->FindChild(GetParam().hitPart);
    ASSERT_NE(part, nullptr);
    auto* hits = part->AddComponent<CarHits>();
    hazard->FindChild(GetParam().mover)->transform().SetLocalEulerAngles(GetParam().phase);

    Frames(1);
    game::LevelAutopilot pilot;
    while (pilot.outcome() == game::AutopilotOutcome::Running && pilot.elapsed() < 40) {
        pilot.Step();
        Frames(1);
    }
    EXPECT_EQ(pilot.outcome(), game::AutopilotOutcome::Won);
    EXPECT_EQ(hits->hits, 0) << "the car was struck";
    EXPECT_GT(pilot.waited(), 0.2f)
        << "arriving at cruising speed would have met the hazard: it must hold back";
}

INSTANTIATE_TEST_SUITE_P(Hazards, AutopilotHazardTest,
                         ::testing::Values(HazardCase{"Hammer", "Arm/Head", "Arm", {36, 0, 0}},
                                           HazardCase{"Sliding Wall", "Wall/Block", "Wall", {0, -90, 0}},
                                           HazardCase{"Fan", "Blades/Blade", "Blades", {0, 0, 45}},
                                           HazardCase{
                                               "Swinging Barrier", "Pivot R/Arm", "Pivot R", {0, 8, 0}}),
                         [](const auto& info) {
                             std::string n = info.param.prefab;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

} // namespace
