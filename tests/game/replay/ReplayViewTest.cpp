// Showing runs: the replay clock (pause, slow motion, scrubbing, the ends), the gap to the ghost as
// it reads, the trackside camera's spot, and a car's looks copied without its body, colliders,
// sounds or scripts and posed from a sample.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/GhostGap.h"
#include "game/replay/CarLooks.h"
#include "game/replay/ReplayClock.h"
#include "game/replay/ReplayScreen.h"
#include "tests/support/LevelTestScene.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/Wheel.h"

#include <cmath>
#include <functional>

namespace {

using engine::Quat;
using engine::Vec3;

TEST(ReplayClock, PauseSlowMotionAndScrubbingStayWithinTheRun) {
    struct Case {
        const char* what;
        std::function<void(game::ReplayClock&)> act;
        float time;
    };
    // Every case gets a fresh clock over a run of 10 s, and time is where the clock should stand
    // afterwards.
    const Case cases[] = {
        {"full speed", [](auto& c) { c.Advance(1.5f); }, 1.5f},
        {"paused",
         [](auto& c) {
             c.paused = true;
             c.Advance(1.5f);
         },
         0},
        {"slow motion",
         [](auto& c) {
             // Slow motion runs at a quarter of the speed: 2 s of real time move the clock by 0.5
             // s.
             c.slow = true;
             c.Advance(2);
         },
         0.5f},
        {"paused in slow motion",
         [](auto& c) {
             // Pause wins over slow motion, so the clock does not creep on.
             c.slow = c.paused = true;
             c.Advance(2);
         },
         0},
        {"stops at the end", [](auto& c) { c.Advance(25); }, 10},
        {"scrubbed past the end", [](auto& c) { c.Scrub(11); }, 10},
        {"scrubbed before the start",
         [](auto& c) {
             // Scrub moves by an amount rather than to a time: 3 - 5 = -2, which is held at 0.
             c.Advance(3);
             c.Scrub(-5);
         },
         0},
        {"scrubbed while paused",
         [](auto& c) {
             // Pause stops Advance but not Scrub: 4 - 1.5 = 2.5.
             c.paused = true;
             c.Scrub(4);
             c.Scrub(-1.5f);
         },
         2.5f},
        {"a step back in time is no step",
         [](auto& c) {
             // A negative step is ignored, not subtracted; otherwise the clock would read 1 here.
             c.Advance(2);
             c.Advance(-1);
         },
         2},
    };
    for (const Case& k : cases) {
        game::ReplayClock clock(10);
        k.act(clock);
        EXPECT_FLOAT_EQ(clock.time, k.time) << k.what;
    }
    // A negative length counts as zero, so the clock is at its start and its end at once and
    // Advance cannot move it.
    game::ReplayClock empty(-3); // a run of one sample
    empty.Advance(1);
    EXPECT_EQ(empty.time, 0);
    EXPECT_TRUE(empty.atEnd());
}

TEST(GhostGap, ReadsAheadOrBehindInHundredths) {
    struct Case {
        float gap;
        const char* text;
    };
    // The sign follows the rounded value: -0.004 rounds to zero and gets a plus, -0.006 rounds to
    // -0.01 and keeps its minus. Gaps over a minute stay in seconds.
    const Case cases[] = {
        {-1.236f, "-1.24"}, {0.8f, "+0.80"},   {0, "+0.00"},          {-0.004f, "+0.00"}, // no "-0.00"
        {-0.006f, "-0.01"}, {65.5f, "+65.50"}, {-120.25f, "-120.25"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(game::GhostGap::GapText(k.gap), k.text) << k.gap;
}

TEST(ReplayScreen, TracksideSpotIsBesideThePathNearTheCar) {
    // Northwards at 10 m/s for 20 s, then eastwards (heading 90) for 20 s.
    game::RunRecording run;
    // One sample a second, so t is both the sample's index and its time.
    run.header.sampleRate = 1;
    for (int t = 0; t <= 40; ++t) {
        // The sample at t = 20 is the corner (0, 0, 200) and still faces north; the first one
        // heading east is t = 21, at x = 10.
        const bool east = t > 20;
        const Vec3 p = east ? Vec3{10.0f * float(t - 20), 0, 200} : Vec3{0, 0, 10.0f * float(t)};
        run.samples.push_back({p, Quat::Euler(0, east ? 90.0f : 0.0f, 0), {}, false, false});
    }
    const game::RunPlayback playback(std::move(run));
    struct Case {
        Vec3 car;
        Vec3 spot;
    };
    // The spots stand at every 50 m of the path, 9 m to its right and 2.5 m up. A car at z = 70 is
    // 20 m along from the spot at 50 and 30 m from the one at 100; at z = 80 it is the other way
    // round. The car at x = 150 has come 350 m, which is a spot of its own, and right of east is
    // 200 - 9 = 191.
    const Case cases[] = {
        {{0, 0, 0}, {9, 2.5f, 0}},         // the spot of the start, to the right of the way north
        {{0, 0, 70}, {9, 2.5f, 50}},       // the nearest of the spots at 50 and 100 m
        {{0, 0, 80}, {9, 2.5f, 100}},      //
        {{150, 0, 200}, {150, 2.5f, 191}}, // heading east: to the right is south
    };
    for (const Case& k : cases) {
        const Vec3 got = game::ReplayScreen::TracksideSpot(playback, k.car);
        EXPECT_LT((got - k.spot).Magnitude(), 1e-3f)
            << k.car.x << " " << k.car.z << ": " << got.x << " " << got.z;
    }
    // Without samples there is no path to stand beside, so the car's own position comes back.
    EXPECT_LT((game::ReplayScreen::TracksideSpot(game::RunPlayback(), {1, 2, 3}) - Vec3{1, 2, 3}).Magnitude(),
              1e-6f);
}

class CarLooksTest : public leveltest::LevelScene {};

TEST_F(CarLooksTest, TheCopyHasOnlyTheCarsRenderersAndFollowsASample) {
    Open({{"ringPosition", leveltest::Points({{0, 0.3f, 0}, {0, 0.3f, 30}})}});
    Frames(2);
    engine::Object* car = this->car();
    ASSERT_NE(car, nullptr);
    const size_t renderers = car->GetComponentsInChildren<engine::MeshRenderer>().size();
    // More renderers than four wheels would account for, so the comparison with the copy also
    // covers the body.
    ASSERT_GT(renderers, 4u);
    game::CarLooks looks = game::CarLooks::Copy(*car, "Looks Under Test", 0.35f);
    ASSERT_TRUE(looks);
    engine::Object& copy = *looks.root;
    EXPECT_EQ(copy.GetComponentsInChildren<engine::MeshRenderer>().size(), renderers);
    // Each renderer needs a material of its own: fading a shared one would make the real car
    // transparent too, which the loop over the car's renderers checks.
    for (auto* r : copy.GetComponentsInChildren<engine::MeshRenderer>()) {
        EXPECT_FLOAT_EQ(r->sharedMaterial().color.a, 0.35f); // what the renderer tints with
        EXPECT_TRUE(r->hasOwnMaterial());
        EXPECT_FALSE(r->castShadows);
    }
    // A copy with a body or colliders could push the car or set off triggers, and one with a
    // Vehicle would drive itself instead of following the samples.
    EXPECT_TRUE(copy.GetComponentsInChildren<engine::Rigidbody>().empty());
    EXPECT_TRUE(copy.GetComponentsInChildren<engine::Collider>().empty());
    EXPECT_TRUE(copy.GetComponentsInChildren<engine::AudioSource>().empty());
    EXPECT_TRUE(copy.GetComponentsInChildren<vehiclekit::Vehicle>().empty());
    EXPECT_TRUE(copy.GetComponentsInChildren<vehiclekit::Wheel>().empty());
    for (auto* r : car->GetComponentsInChildren<engine::MeshRenderer>())
        EXPECT_EQ(r->sharedMaterial().color.a, 1) << "the car itself stays opaque";
    // The copy must not take over the car's tag, or a lookup by tag could return it in place of
    // the real car.
    EXPECT_EQ(copy.tag, "Untagged");
    EXPECT_EQ(engine::FindWithTag("Car"), car);
    ASSERT_EQ(looks.wheels.size(), car->GetComponent<vehiclekit::Vehicle>()->wheels().size());
    for (auto& w : looks.wheels)
        EXPECT_NE(w.get(), nullptr);

    const Quat heading = Quat::Euler(0, 90, 0);
    game::RunSample s{{5, 1, -3}, heading, {}, false, false};
    // All wheels are spun by 90 degrees and the first two are also steered by 20; wheel i of the
    // sample poses looks.wheels[i].
    for (size_t i = 0; i < looks.wheels.size(); ++i)
        s.wheels.push_back({90, i < 2 ? 20.0f : 0.0f});
    // Measured before Pose, while the copy still faces along z like the car at the start. The
    // check below relies on that, as it turns this offset by the heading alone.
    const Vec3 wheelBefore = looks.wheels[0]->transform().position() - copy.transform().position();
    looks.Pose(s);
    EXPECT_LT((copy.transform().position() - Vec3{5, 1, -3}).Magnitude(), 1e-5f);
    // The wheel keeps its place on the car, turned with it, and is steered and spun as sampled.
    const Vec3 wheelAfter = looks.wheels[0]->transform().position() - copy.transform().position();
    EXPECT_LT((wheelAfter - heading * wheelBefore).Magnitude(), 1e-3f);
    // The product applies from right to left: spin about the axle, then steering about the upright
    // axis, then the car's heading. Spin leaves the axle's direction alone, so the axle shows
    // heading plus steering, 90 + 20 = 110 degrees, and the up vector shows the spin.
    const Quat want = heading * Quat::Euler(0, 20, 0) * Quat::Euler(90, 0, 0);
    const Vec3 axle = looks.wheels[0]->transform().rotation() * Vec3::Right();
    EXPECT_LT((axle - want * Vec3::Right()).Magnitude(), 1e-3f);
    const Vec3 up = looks.wheels[0]->transform().rotation() * Vec3::Up();
    EXPECT_LT((up - want * Vec3::Up()).Magnitude(), 1e-3f);
    looks.Destroy();
    // A frame passes before the lookup, so that a removal put off to the end of the frame has
    // taken place.
    Frames(1);
    EXPECT_EQ(engine::Find("Looks Under Test"), nullptr);
}

} // namespace
