// Every garage car thrown into a hand-brake turn at 20 m/s through the on-screen controls slides
// far enough for the stunt detector to score a drift, and stays on its wheels.
#include "DriveFixture.h"

#include "engine/data/Resources.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/stunts/StuntDetect.h"

using namespace engine;

namespace vehicle_test {
namespace {

// The last word of each name becomes the suffix of its test, so a new entry needs a last word that
// no other entry has.
const char* const kPlayerCars[] = {"Player Car Sprinter", "Player Car Drifter",  "Player Car Brute",
                                   "Player Car Rocket",   "Player Car Buggy",    "Player Car Muscle",
                                   "Player Car Pickup",   "Player Car Prototype"};

class HandbrakeDriftTest : public DriveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HandbrakeDriftTest, AHandbrakeTurnAtTwentyMetresPerSecondScoresADrift) {
    Open();
    // The scene's own car goes first, with a frame run before the prefab arrives, because the
    // speed checks below read Vehicle() and must mean the garage car.
    Destroy(&Car());
    Frames(1);
    Object* car = Resources::InstantiatePrefab(GetParam());
    ASSERT_NE(car, nullptr);
    car->transform().SetPositionAndRotation({-250, 0.6f, 0}, Quat::Euler(0, 90, 0));
    Frames(25);
    PlayerPrefs::DeleteAll();
    auto& detector = *car->GetComponent<game::StuntDetect>();
    auto& pedals = *FindWithTag("Canves")->GetComponent<game::MobileInput>();
    pedals.SetAccel(1);
    // The cap of 1000 frames turns a car too weak to reach 20 m/s into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 1000 && Vehicle().speed() < 20; ++i)
        Frames(1);
    ASSERT_GE(Vehicle().speed(), 20);
    pedals.SetAccel(0);
    pedals.SetSteer(1);
    pedals.SetEbrake(1);
    // Both results gather over the whole turn: a drift may be over by the last frame, and a car
    // may tip and fall back. The dot product is 1 upright and 0 on the side, so the 0.8 limit
    // allows a tilt of about 37 degrees.
    bool drifted = false;
    float lowest = 1;
    for (int i = 0; i < 75; ++i) {
        Frames(1);
        drifted = drifted || detector.drifting;
        lowest = std::min(lowest, Dot(car->transform().up(), Vec3::Up()));
    }
    pedals.SetSteer(0);
    pedals.SetEbrake(0);
    // The distance is stored when a drift ends, so the car gets time with the controls released.
    Frames(150);
    EXPECT_TRUE(drifted);
    EXPECT_GT(detector.score, 0);
    EXPECT_GT(PlayerPrefs::GetFloat("DriftDistance"), 5) << "stored once the drift ended";
    EXPECT_GT(lowest, 0.8f) << "slides, does not roll";
}

INSTANTIATE_TEST_SUITE_P(GarageCars, HandbrakeDriftTest, ::testing::ValuesIn(kPlayerCars),
                         [](const auto& info) {
                             // "Player Car Sprinter" gives "Sprinter"; GoogleTest does not accept
                             // spaces in a test's suffix.
                             std::string n = info.param;
                             return n.substr(n.rfind(' ') + 1);
                         });

} // namespace
} // namespace vehicle_test
