// The car effects on a real garage car in the driving scene: which tyres smoke and which raise dust,
// the skid marks a hand-brake turn lays and how they fade, sparks and the crash sound on a hard hit
// only, the flame while boosting, and the camera's shake on a hard landing only.
#include "DriveFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/effects/BoostFlame.h"
#include "game/car/effects/CrashSparks.h"
#include "game/car/effects/SkidMarks.h"
#include "game/car/effects/TyreSmoke.h"
#include "vehiclekit/OrbitCamera.h"
#include "vehiclekit/VehicleEngine.h"
#include "vehiclekit/Wheel.h"

using namespace engine;

namespace vehicle_test {
namespace {

// Puts a garage car in the driving scene in place of the spawned one and reads the effects back
// from its emitters, skid marks, crash sound and the camera's shake. Rules with thresholds are
// checked by handing the components made-up wheels and collisions, without running frames; the
// rest is driven by physics and the on-screen pedals. PlaceCar has to come before the other
// helpers, since it loads the scene they look things up in. Where a burst may be over by the end,
// the highest count seen is kept.
class EffectsTest : public DriveTest {
protected:
    // Loads the scene, swaps the spawned car for the prefab and lets it settle for 25 frames, 0.5
    // s. The old car gets a frame to go, because Car() looks up by tag and could still find it.
    // Yaw 90 points the new one along +x. A further call loads the scene again, so don't keep
    // references from an earlier one.
    Object& PlaceCar(Vec3 at = {-250, 0.6f, 0}) {
        Open();
        Destroy(&Car());
        Frames(1);
        Object* car = Resources::InstantiatePrefab("Player Car Sprinter");
        EXPECT_NE(car, nullptr);
        car->transform().SetPositionAndRotation(at, Quat::Euler(0, 90, 0));
        Frames(25);
        return *car;
    }
    ParticleEmitter& Emitter(Object& car, const std::string& name) {
        Transform* t = car.transform().Find("Effects/" + name);
        return *Require(Require(t, name.c_str())->object().GetComponent<ParticleEmitter>(), name.c_str());
    }
    // Ground made of the named picture ("" for none).
    Collider& Ground(const std::string& picture) {
        Object* o = CreateObject("Ground " + picture);
        o->transform().SetPosition({0, -50, 0});
        auto* box = o->AddComponent<BoxCollider>();
        // The picture's name is what tells the grounds apart; with none there's no renderer at
        // all, and the effect takes that as hard ground.
        if (!picture.empty()) {
            auto texture = std::make_shared<Texture2D>(1, 1);
            texture->name = picture;
            o->AddComponent<MeshRenderer>()->material().texture = texture;
        }
        return *box;
    }
    game::MobileInput& Pedals() { return *FindWithTag("Canves")->GetComponent<game::MobileInput>(); }
    // Gives up after 1000 frames, 20 s, so a stuck car fails the test instead of hanging it.
    // ASSERT_GE returns only from this helper, which must be void for it, and the calling test
    // goes on.
    void SpeedUpTo(float speed) {
        Pedals().SetAccel(1);
        for (int i = 0; i < 1000 && Vehicle().speed() < speed; ++i)
            Frames(1);
        ASSERT_GE(Vehicle().speed(), speed);
        Pedals().SetAccel(0);
    }
};

TEST_F(EffectsTest, SlidingTyresSmokeOnHardGroundAndTyresRaiseDustOnLooseGround) {
    Object& car = PlaceCar();
    auto& effects = *car.GetComponent<game::TyreSmoke>();
    ParticleEmitter* smoke = &Emitter(car, "Tyre Smoke");
    ParticleEmitter* dust = &Emitter(car, "Tyre Dust");
    struct Case {
        const char* ground;
        bool grounded;
        // Speeds across and along the tyre. On hard ground 6 across smokes and 2 doesn't, while
        // the hand brake smokes at 8 along with none across. Grass needs the sideways slide; dirt
        // and snow raise dust from rolling alone, at 10 and 12, but dirt at 2 doesn't.
        float side, along;
        bool handbrake;
        ParticleEmitter* from;
    } cases[] = {
        {"asphalt", true, 6, 10, false, smoke},   {"asphalt", true, 2, 10, false, nullptr},
        {"asphalt", true, 0, 25, false, nullptr}, {"asphalt", false, 8, 10, false, nullptr},
        {"asphalt", true, 0, 8, true, smoke},     {"", true, 6, 10, false, smoke},
        {"concrete", true, 6, 0, false, smoke},   {"grass", true, 0, 25, false, nullptr},
        {"grass", true, 6, 10, false, dust},      {"dirt", true, 0, 10, false, dust},
        {"dirt", true, 0, 2, false, nullptr},     {"sand", true, 6, 3, false, dust},
        {"snow", true, 0, 12, false, dust},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + " side " + std::to_string(c.side) + " along " +
                     std::to_string(c.along));
        vehiclekit::Wheel w;
        // Each wheel counts as one the hand brake acts on, so only the vehicle's own hand-brake
        // value tells the rows apart.
        w.handbrake = true;
        w.grounded = c.grounded;
        w.sideSlip = c.side;
        w.forwardSlip = c.along;
        w.ground = &Ground(c.ground);
        Vehicle().SetHandbrake(c.handbrake ? 1.0f : 0.0f);
        ParticleEmitter* from = nullptr;
        float rate = effects.Rate(w, Vehicle(), from);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(rate > 0, c.from != nullptr);
    }
    // A road laid on the grass as a thin box without a collider: the tyre slides on asphalt there.
    vehiclekit::Wheel w;
    w.grounded = true;
    w.sideSlip = 6;
    w.ground = &Ground("grass");
    w.contactPoint = {5, 0, 5};
    Object* road = CreateObject("Road");
    road->transform().SetPosition({0, -0.01f, 0});
    // 13 wide about x 0 reaches to 6.5, so the contact at x 5 is on the road and the one at 9 is
    // beside it; the wheel's collider stays the grass in both.
    road->transform().SetLocalScale({13, 0.02f, 60});
    road->AddComponent<MeshRenderer>();
    ParticleEmitter* from = nullptr;
    effects.Rate(w, Vehicle(), from);
    EXPECT_EQ(from, smoke) << "on the road";
    w.contactPoint = {9, 0, 5};
    effects.Rate(w, Vehicle(), from);
    EXPECT_EQ(from, dust) << "beside it";
}

TEST_F(EffectsTest, AHandbrakeTurnSmokesAndLaysSkidMarksThatFadeAway) {
    Object& car = PlaceCar();
    auto& marks = *car.GetComponent<game::SkidMarks>();
    // Short enough to fade within the test, with a segment limit low enough that 1.2 s of sliding
    // runs past it and the oldest have to go.
    marks.fadeTime = 3;
    marks.maxSegments = 60;
    ParticleEmitter& smoke = Emitter(car, "Tyre Smoke");
    ParticleEmitter& dust = Emitter(car, "Tyre Dust");
    SpeedUpTo(20);
    EXPECT_EQ(marks.segmentCount(), 0) << "straight on: no marks";
    Pedals().SetSteer(1);
    Pedals().SetEbrake(1);
    int mostSmoke = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        mostSmoke = std::max(mostSmoke, smoke.liveCount());
    }
    Pedals().SetSteer(0);
    Pedals().SetEbrake(0);
    EXPECT_GT(mostSmoke, 20);
    EXPECT_EQ(dust.liveCount(), 0) << "the test ground has no picture: hard";
    EXPECT_LE(ParticleSystem::LiveCount(), ParticleSystem::budget());
    int laid = marks.segmentCount();
    EXPECT_EQ(laid, marks.maxSegments) << "four tyres lay more than that; the oldest went";
    ASSERT_NE(marks.renderer(), nullptr);
    EXPECT_EQ(marks.renderer()->resolvedMesh()->indices.size(), size_t(laid) * 6)
        << "one mesh for all wheels";
    EXPECT_LT(marks.renderer()->sharedMaterial().color.a, 1) << "drawn see-through, so it can fade";
    Frames(int(3.5 / kFrame));
    EXPECT_EQ(marks.segmentCount(), 0) << "faded out";
    EXPECT_EQ(smoke.liveCount(), 0) << "the smoke has cleared";
}

TEST_F(EffectsTest, AHardHitThrowsSparksAndSoundsTheCrashButASoftOneOrALandingDoesNot) {
    Object& car = PlaceCar();
    auto& crash = *car.GetComponent<game::CrashSparks>();
    ParticleEmitter& sparks = Emitter(car, "Sparks");
    auto& sound = *car.transform().Find("Sounds/Crash")->object().GetComponent<AudioSource>();
    struct Case {
        Vec3 normal;
        // Speed along the normal: 6.9 is too soft and 7.5 is enough, so the limit lies between.
        // Even 20 is ignored when the normal points up, since that's a landing.
        float closing;
        bool sparks;
    } cases[] = {{{-1, 0, 0}, 4, false},
                 {{-1, 0, 0}, 6.9f, false},
                 {{0, 1, 0}, 20, false},
                 {{-1, 0, 0}, 7.5f, true},
                 {{0, 0, 1}, 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closing);
        // No frames run between the rows, so sparks and sound from one would still be there in the
        // next.
        sparks.Clear();
        sound.Stop();
        Collision hit;
        hit.relativeVelocity = c.normal * c.closing;
        hit.contacts.push_back({car.transform().position(), c.normal, 0});
        crash.OnCollisionEnter(hit);
        EXPECT_EQ(sparks.liveCount(), c.sparks ? crash.SparksFor(c.closing) : 0);
        EXPECT_EQ(sound.isPlaying(), c.sparks);
    }
    EXPECT_EQ(crash.SparksFor(100), crash.mostSparks);
    // A real crash: into a wall at speed.
    sparks.Clear();
    // The made-up hits above may have been counted already, so the real crash is measured from
    // here.
    int before = crash.crashes();
    Object* wall = CreateObject("Wall");
    wall->transform().SetPosition(car.transform().position() + Vec3{30, 1, 0});
    wall->transform().SetLocalScale({1, 3, 20});
    wall->AddComponent<BoxCollider>();
    SpeedUpTo(16);
    // The wall stood 30 m ahead, which at 16 m/s takes about 2 s, inside the 150 frames, 3 s.
    // Stopping at the first crash keeps rebounds out of the count and catches the sparks while
    // they live.
    for (int i = 0; i < 150 && crash.crashes() == before; ++i)
        Frames(1);
    EXPECT_EQ(crash.crashes(), before + 1);
    EXPECT_GT(sparks.liveCount(), 0);
}

TEST_F(EffectsTest, TheFlameBurnsWhileTheCarBoostsOnly) {
    Object& car = PlaceCar();
    ParticleEmitter& flame = Emitter(car, "Boost Flame");
    Frames(10);
    EXPECT_EQ(flame.liveCount(), 0);
    Pedals().SetAccel(1);
    Pedals().SetBoost(true);
    Frames(20);
    ASSERT_TRUE(Vehicle().engine()->boosting);
    EXPECT_TRUE(car.GetComponent<game::BoostFlame>()->burning());
    EXPECT_GT(flame.liveCount(), 10);
    // The flame leaves the car backwards: its particles are behind the exhaust.
    Vec3 back = -car.transform().forward();
    for (const Particle& p : flame.particles())
        EXPECT_GT(Dot(p.position - car.transform().position(), back), 1.0f);
    Pedals().SetBoost(false);
    Frames(20);
    EXPECT_EQ(flame.liveCount(), 0);
}

TEST_F(EffectsTest, AHardLandingShakesTheCameraAndPuffsAndASmallHopDoesNot) {
    struct Case {
        float height;
        bool shakes;
    } cases[] = {{0.8f, false}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // A fresh scene for each height, so no shake or smoke carries over; the camera has to be
        // looked up after it.
        Object& car = PlaceCar();
        auto& camera = *FindWithTag("MainCamera")->GetComponent<vehiclekit::OrbitCamera>();
        float most = 0;
        int puff = 0;
        // At 9.81 m/s², falling 9 m takes about 1.35 s and lands at 13 m/s, against 4 m/s from 0.8
        // m. The 120 frames, 2.4 s, leave about a second for the shake to die down.
        car.transform().SetPosition(car.transform().position() + Vec3{0, c.height, 0});
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            most = std::max(most, camera.shakeAmount());
            puff = std::max(puff, Emitter(car, "Tyre Smoke").liveCount());
        }
        EXPECT_EQ(most > 0, c.shakes);
        EXPECT_EQ(puff > 0, c.shakes) << "the tyres puff smoke as they hit the ground";
        EXPECT_LE(most, camera.shakeMost);
        EXPECT_EQ(camera.shakeAmount(), 0) << "it has died down";
    }
}

} // namespace
} // namespace vehicle_test
