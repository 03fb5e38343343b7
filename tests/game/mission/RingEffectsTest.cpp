// The rings' effects in a real ring run: the ring to pass next pulses its glow and the others hold
// still; a passed ring bursts into particles in its colour where it stood, with the ring sound, and
// the burst clears itself away; a ring touched out of turn does neither.
#include "tests/support/LevelTestScene.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/mission/RingEffects.h"

#include <cmath>

using namespace engine;
using namespace leveltest;

namespace {

class RingEffectsTest : public LevelScene {
protected:
    game::RingEffects& EffectsOf(int i) { return *ring(i)->GetChild(0)->GetComponent<game::RingEffects>(); }
    Object* Burst() { return engine.activeScene().FindPath("Ring Burst"); }
};

TEST_F(RingEffectsTest, TheNextRingPulsesAndAPassedRingBurstsWithItsSound) {
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}, {0, 0.3f, 80}})}});
    Frames(3);
    ASSERT_EQ(level().collectedRings, 1);
    EXPECT_EQ(Burst(), nullptr) << "the start ring, passed where the car is placed, does not burst";
    float low = 1e9f, high = 0;
    for (int i = 0; i < 50; ++i) { // one second: a whole pulse
        Frames(1);
        low = std::min(low, EffectsOf(1).glow());
        high = std::max(high, EffectsOf(1).glow());
    }
    EXPECT_GT(high, low * 1.5f) << "ring 1 is next: it pulses";
    float later = EffectsOf(2).glow();
    Frames(13);
    EXPECT_EQ(EffectsOf(2).glow(), later) << "ring 2 waits its turn";

    int voices = Audio::mixer().voiceCount();
    DriveInto(2);
    EXPECT_EQ(Burst(), nullptr) << "out of turn: no burst";
    EXPECT_EQ(Audio::mixer().voiceCount(), voices) << "... and no sound";

    Vec3 where = ring(1)->GetChild(0)->transform().position();
    DriveInto(1, 1);
    EXPECT_EQ(level().collectedRings, 2);
    EXPECT_EQ(Audio::mixer().voiceCount(), voices + 1) << "the ring sound";
    Frames(2);
    Object* burst = Burst();
    ASSERT_NE(burst, nullptr);
    EXPECT_LT(Distance(burst->transform().position(), where), 0.01f);
    auto* sparkle = burst->GetComponent<ParticleEmitter>();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_GT(sparkle->liveCount(), 50);
    EXPECT_EQ(sparkle->colorStart.b, game::LevelManager::kNextRingColor.b) << "in the ring's yellow";
    Seconds(2);
    EXPECT_EQ(Burst(), nullptr) << "gone once its particles died";
}

// The start ring shows as a gantry over the road just ahead of the car instead of a ring round it; its
// trigger still counts at once, and the gantry stays for the level once the ring copy has gone.
TEST_F(RingEffectsTest, TheStartRingStandsAsAGantryThatOutlivesThePass) {
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}, {0, 0.3f, 80}})}});
    Frames(3);
    EXPECT_EQ(level().collectedRings, 1) << "the start ring counted where the car was placed";
    EXPECT_FALSE(ring(0)->activeSelf());
    Object* gantry = engine.activeScene().FindPath("Start Gantry");
    ASSERT_NE(gantry, nullptr) << "a gantry of its own in the scene, not inside the passed ring";
    EXPECT_TRUE(gantry->activeInHierarchy());
    EXPECT_LT(Distance(gantry->transform().position(), Vec3{0, 0.3f, 6}), 0.01f) << "just ahead of the car";
    Vec3 along = gantry->transform().forward();
    EXPECT_GT(std::fabs(along.z), 0.99f) << "it spans the road, which runs along z";
    for (int i : {1, 2}) {
        EXPECT_TRUE(ring(i)->GetChild(0)->GetComponent<MeshRenderer>()->enabled()) << "ring " << i;
        Object* own = ring(i)->FindChild("Start Gantry");
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->activeSelf()) << "ring " << i << " is a ring, no gantry";
    }
    Frames(30);
    EXPECT_TRUE(engine.activeScene().FindPath("Start Gantry")->activeInHierarchy());
}

} // namespace
