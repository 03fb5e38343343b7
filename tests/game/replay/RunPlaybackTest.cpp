// Playback between samples: positions and wheel angles linearly, rotations along the shorter arc,
// the ends held; events of a span (from, to].
#include "game/replay/RunPlayback.h"

#include <gtest/gtest.h>

namespace {

using engine::Quat;
using engine::Vec3;

game::RunRecording TwoSamples() {
    game::RunRecording run;
    run.header.sampleRate = 10;
    run.header.wheelCount = 1;
    run.samples.push_back({{0, 0, 0}, Quat::Euler(0, 170, 0), {{0, -10}}, false, false});
    run.samples.push_back({{1, 2, 4}, Quat::Euler(0, -170, 0), {{720, 10}}, true, true});
    run.events = {{0.05f, game::RunEventKind::Ring, 0},
                  {0.1f, game::RunEventKind::Won, 0},
                  {0.0f, game::RunEventKind::Drift, 0}};
    return run;
}

TEST(RunPlayback, SamplesBetweenKeysAreInterpolated) {
    const game::RunPlayback p(TwoSamples());
    struct Case {
        float t;
        Vec3 position;
        float heading; // degrees, as read back
        float spin, steer;
        bool lights;
    };
    const Case cases[] = {
        {-1.0f, {0, 0, 0}, 170, 0, -10, false},          // before the start: the first sample
        {0.0f, {0, 0, 0}, 170, 0, -10, false},           //
        {0.025f, {0.25f, 0.5f, 1}, 175, 180, -5, false}, // a quarter: 170 -> 190 the short way
        {0.05f, {0.5f, 1, 2}, 180, 360, 0, true},        // half way: the later sample's lights
        {0.1f, {1, 2, 4}, 190, 720, 10, true},           //
        {5.0f, {1, 2, 4}, 190, 720, 10, true},           // after the end: the last sample
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        game::RunSample s = p.SampleAt(c.t);
        EXPECT_LE((s.position - c.position).Magnitude(), 1e-4f);
        EXPECT_NEAR(s.rotation.EulerAngles().y, c.heading, 0.01f);
        ASSERT_EQ(s.wheels.size(), 1u);
        EXPECT_NEAR(s.wheels[0].spin, c.spin, 1e-3f);
        EXPECT_NEAR(s.wheels[0].steer, c.steer, 1e-3f);
        EXPECT_EQ(s.boost, c.lights);
        EXPECT_EQ(s.brake, c.lights);
    }
}

TEST(RunPlayback, EventsOfASpanInTimeOrder) {
    const game::RunPlayback p(TwoSamples());
    EXPECT_EQ(p.EventsBetween(-1, 0).size(), 1u); // the drift at 0
    EXPECT_EQ(p.EventsBetween(0, 0.05f).size(), 1u);
    EXPECT_EQ(p.EventsBetween(0.05f, 0.05f).size(), 0u);
    auto all = p.EventsBetween(-1, 1);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].kind, game::RunEventKind::Drift);
    EXPECT_EQ(all[2].kind, game::RunEventKind::Won);
    EXPECT_FLOAT_EQ(p.RingTime(0), 0.05f);
    EXPECT_LT(p.RingTime(1), 0);
}

TEST(RunPlayback, AnEmptyRunGivesTheRestingSample) {
    const game::RunPlayback p;
    EXPECT_TRUE(p.empty());
    EXPECT_EQ(p.SampleAt(3).position, Vec3{});
    EXPECT_EQ(p.duration(), 0);
}

} // namespace
