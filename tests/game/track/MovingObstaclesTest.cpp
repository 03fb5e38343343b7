/*
 * Steps moving obstacles through game time and checks where they are at chosen moments: rotators,
 * a barrier, a sliding wall, delayed falling boxes, a vanishing ball, a pushed body, a spawner and
 * a box field. Each test sets up one obstacle, places any body that should trigger it, lets Frames
 * or Seconds pass, then compares angles, positions or components with values worked out from the
 * speeds. Tolerances are mostly a step or two of travel, because a limit can fall between two
 * steps.
 */
#include "ObstacleFixture.h"

#include "game/track/Ballz.h"
#include "game/track/BarrierOpeningScript.h"
#include "game/track/CreateRandomObj.h"
#include "game/track/DelayedMoveBox.h"
#include "game/track/FanRotation.h"
#include "game/track/HammerRotation.h"
#include "game/track/RandomLevel.h"
#include "game/track/SlidingWall.h"
#include "game/track/SphereBall.h"
#include "game/track/Spinner.h"

using namespace obstacletest;
using engine::Quat;

namespace {

void ExpectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// ---- rotators ----

struct RotatorCase {
    // Selects the component in Make and also becomes the test's name suffix, so it must stay a
    // valid googletest name without spaces.
    const char* name;
    Vec3 axisProbe; // a local axis that the turn moves
    Vec3 after;     // where it points after 1 s
};

class RotatorTest : public ObstacleTest, public ::testing::WithParamInterface<RotatorCase> {
protected:
    Object* Make(const std::string& kind) {
        Object* o = engine::CreateObject(kind);
        o->transform().SetRotation(Quat::Euler(0, 90, 0)); // the turn is about its own axes
        if (kind == "Fan") o->AddComponent<game::FanRotation>()->speed = 90;
        if (kind == "Hammer") o->AddComponent<game::HammerRotation>()->speed = 90;
        if (kind == "Spinner") {
            auto* s = o->AddComponent<game::Spinner>();
            s->rotation_ = {0, 1, 0};
            s->speed = 180;
        }
        return o;
    }
};

TEST_P(RotatorTest, TurnsItsRateAboutItsOwnAxesInOneSecond) {
    Object* o = Make(GetParam().name);
    // Undoing this pose afterwards gives the turn in the object's own frame. A hammer turned about
    // world x would fail: its forward points along +x after the 90 degree yaw, would not move, and
    // would read back as (0, 0, 1) instead of (0, -1, 0).
    const Quat start = o->transform().rotation();
    Seconds(1);
    // Compare in the object's starting frame, so a turn about world axes would show.
    Vec3 probe = start.Inverse() * (o->transform().rotation() * GetParam().axisProbe);
    ExpectNear(probe, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RotatorTest,
                         ::testing::Values(
                             // speed 90: -90 about z takes right (1,0,0) to down (0,-1,0)
                             RotatorCase{"Fan", {1, 0, 0}, {0, -1, 0}},
                             // speed 90: +90 about x takes forward to (0,-1,0), nose down
                             RotatorCase{"Hammer", {0, 0, 1}, {0, -1, 0}},
                             // rotation_ (0,1,0) x 180: half a turn about y
                             RotatorCase{"Spinner", {0, 0, 1}, {0, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- barrier ----

class BarrierTest : public ObstacleTest {
protected:
    game::BarrierOpeningScript* barrier = nullptr;
    Object* pivot = nullptr;

    // Builds a trigger zone with the pivot as its child. A second call in the same test points the
    // fixture at a new barrier and leaves the earlier one in the scene.
    void Make(float start, float speed, float minAngle, float maxAngle, bool reverse = false) {
        Object* zone = Static("Zone", {0, 0, 0}, {6, 4, 6}, true);
        pivot = engine::CreateObject("Pivot", zone);
        pivot->transform().SetLocalEulerAngles({0, start, 0});
        barrier = zone->AddComponent<game::BarrierOpeningScript>();
        barrier->barrierPivot = pivot;
        barrier->yAxis = true;
        barrier->rotationSpeed = speed;
        barrier->minAngel = minAngle;
        barrier->maxAngel = maxAngle;
        barrier->isReverse = reverse;
    }
    // An angle clearly below zero reads back from the top of the circle, -0.6 as about 359.4, so
    // tests near 0 have to allow for the seam.
    float Angle() const { return pivot->transform().localEulerAngles().y; }
};

TEST_F(BarrierTest, WithDefaultsItOpensAndClosesATenthOfADegreeASecondForAPlayerOnly) {
    // Built by hand rather than through Make, which would overwrite the defaults checked below.
    Object* zone = Static("Zone", {0, 0, 0}, {6, 4, 6}, true);
    pivot = engine::CreateObject("Pivot", zone);
    barrier = zone->AddComponent<game::BarrierOpeningScript>();
    barrier->barrierPivot = pivot;
    barrier->yAxis = true;
    EXPECT_FLOAT_EQ(barrier->rotationSpeed, 0.1f);
    EXPECT_FLOAT_EQ(barrier->maxAngel, 90);
    EXPECT_FLOAT_EQ(barrier->minAngel, 0);

    Object* crate = Body("Crate", {0, 0, 0});
    Seconds(1);
    // `direction` is 0 while idle, 1 while opening and -1 while closing.
    EXPECT_EQ(barrier->direction, 0) << "an untagged body is ignored";
    engine::Destroy(crate);
    Object* player = Body("Player", {0, 0, 0}, 1, "Player");
    Seconds(2);
    EXPECT_EQ(barrier->direction, 1);
    EXPECT_NEAR(Angle(), 0.2f - 0.002f, 1e-3f); // opening from the step after the entry
    const Vec3 others = pivot->transform().localEulerAngles();
    EXPECT_NEAR(others.x, 0, 1e-4f);
    EXPECT_NEAR(others.z, 0, 1e-4f);
    player->transform().SetPosition({20, 0, 0});
    // Closing the 0.2 degrees takes 2 s at 0.1 a second, so 4 s also shows that the barrier stops.
    Seconds(4);
    EXPECT_EQ(barrier->direction, -1);
    // Closed: the last step may go just below 0, which at this speed still reads back below 0.
    EXPECT_NEAR(Angle(), 0, 0.003f);
}

TEST_F(BarrierTest, ThePlayersCarOpensItToo) {
    Make(10, 45, 10, 100);
    Body("Car", {0, 0, 0}, 1, "Car");
    Seconds(1);
    EXPECT_EQ(barrier->direction, 1);
    // One of the 50 steps goes by before the turn starts, which leaves 0.98 s: 10 + 44.1 = 54.1
    // degrees.
    EXPECT_NEAR(Angle(), 10 + 45 * 0.98f, 0.05f);
    Seconds(2);
    EXPECT_NEAR(Angle(), 100, 45 * 0.02f + 1e-3f) << "stops at the open angle, overshooting at most a step";
}

TEST_F(BarrierTest, ReverseOpensTowardSmallerAngles) {
    // In reverse the open limit, 270, is below the closed one, 350. The 80 degrees take 8 s at 10
    // a second, well inside the 11 s simulated.
    Make(350, 10, 350, 270, true);
    Body("Player", {0, 0, 0}, 1, "Player");
    Seconds(1);
    EXPECT_NEAR(Angle(), 350 - 10 * 0.98f, 0.01f);
    Seconds(10);
    EXPECT_NEAR(Angle(), 270, 0.2f);
    EXPECT_FALSE(barrier->LimitsOnSeam());
}

TEST_F(BarrierTest, AFastBarrierClosingOntoTheSeamKeepsTurningAndIsFlagged) {
    Make(30.6f, 60, 0, 90); // steps of 1.2 degrees: the last one ends at -0.6
    // Set by hand to start the closing without a body entering and leaving the zone.
    barrier->direction = -1;
    EXPECT_TRUE(barrier->LimitsOnSeam());
    // 27 steps in all: 25 bring 30.6 down to 0.6, the 26th to -0.6 and the 27th to -1.8, which
    // reads back as 358.2.
    Seconds(0.52f + 0.02f); // down to 0 and one step past it
    float wrapped = Angle();
    EXPECT_GT(wrapped, 358);
    Seconds(1);
    // Fifty more steps of 1.2 degrees take it another 60 down, to about 298.
    EXPECT_LT(Angle(), wrapped - 50) << "it reads back above minAngel, so it keeps closing";
    // The same barrier with its closed angle clear of the seam stops there.
    Make(30, 60, 5, 90);
    barrier->direction = -1;
    EXPECT_FALSE(barrier->LimitsOnSeam());
    Seconds(2);
    // 21 steps take 30 to 4.8, just past the limit and far from the seam, so the barrier holds
    // there.
    EXPECT_NEAR(Angle(), 5, 1.2f + 1e-3f);
}

TEST_F(BarrierTest, WithoutAPivotItDoesNothing) {
    Make(10, 45, 10, 100);
    // Only the component loses its pivot; the fixture keeps its own pointer, so Angle can still be
    // read.
    barrier->barrierPivot = nullptr;
    Body("Car", {0, 0, 0}, 1, "Car");
    Seconds(1);
    EXPECT_NEAR(Angle(), 10, 1e-3f);
}

// ---- sliding wall ----

TEST_F(ObstacleTest, ASlidingWallRestsThenTravelsFourMetresEachWay) {
    Object* wall = engine::CreateObject("Wall");
    wall->transform().SetRotation(Quat::Euler(0, 90, 0)); // forward is +x
    auto* w = wall->AddComponent<game::SlidingWall>();
    // The wall rests for minlimit seconds, then moves until maxlimit: (3 - 1) s x 2 m/s = 4 m. The
    // way back repeats the pattern, so it is out again 3 s after it returns.
    w->minlimit = 1;
    w->maxlimit = 3;
    w->speed = 2;
    auto x = [&] { return wall->transform().position().x; };
    const float tol = 0.09f; // two frames of travel: the cycle's ends fall between frames
    Seconds(1);
    EXPECT_NEAR(x(), 0, tol) << "rests the first second";
    Seconds(1);
    EXPECT_NEAR(x(), 2, tol);
    Seconds(1);
    EXPECT_NEAR(x(), 4, tol);
    Seconds(1);
    EXPECT_FALSE(w->dooropen);
    EXPECT_NEAR(x(), 4, tol) << "rests at the far end";
    Seconds(2);
    EXPECT_NEAR(x(), 0, tol) << "and comes back the same distance";
    Seconds(3);
    EXPECT_NEAR(x(), 4, tol);
    EXPECT_NEAR(wall->transform().position().z, 0, 1e-4f);
}

// ---- delayed falling box ----

// When the object it sits on was first hit, in game time.
class FirstHit : public engine::Component {
public:
    // Negative means not hit yet, as game time does not go below zero.
    float at = -1;
    void OnCollisionEnter(engine::Collision&) override {
        if (at < 0) at = engine::Time::time();
    }
};

TEST_F(ObstacleTest, ThreeHitsGiveOneBodyThreeSecondsAfterTheFirst) {
    Object* box = Static("Box", {0, 3, 0}, {2, 2, 2});
    box->AddComponent<game::DelayedMoveBox>();
    auto* hit = box->AddComponent<FirstHit>();
    for (int i = 0; i < 3; ++i) {
        Object* ball = Body("Ball " + std::to_string(i), {0, 4.6f, 0}, 1, "Untagged", true);
        RB(ball).SetVelocity({0, -3, 0});
        Seconds(0.3f);
        // Each ball gets its own far-off place, so it neither touches the box again nor blocks the
        // next one.
        ball->transform().SetPosition({50.0f + 5 * i, 0, 0}); // out of the way
    }
    const float firstHit = hit->at;
    // Must stop the test here: with -1 the waits below would end at once and measure nothing.
    ASSERT_GE(firstHit, 0);
    while (Now() < firstHit + 2.9f)
        Frames(1);
    EXPECT_EQ(box->GetComponent<engine::Rigidbody>(), nullptr);
    while (Now() < firstHit + 3.05f)
        Frames(1);
    ASSERT_NE(box->GetComponent<engine::Rigidbody>(), nullptr);
    Seconds(2);
    // The later hits came about 0.3 s apart, so bodies of their own would have appeared by now.
    EXPECT_EQ(box->GetComponents<engine::Rigidbody>().size(), 1u);
    EXPECT_LT(box->transform().position().y, 2.5f) << "it falls";
}

// ---- disappearing ball ----

TEST_F(ObstacleTest, ABallGoesOnceTheCarIsHigherThanItsHeightLessTheDistance) {
    // The reference turns null when the ball is destroyed, so the test can ask about it
    // afterwards.
    engine::Ref<Object> ball = engine::CreateObject("Ball");
    ball->transform().SetPosition({0, 20, 0});
    ball->AddComponent<game::SphereBall>()->destoryDistance = 5;
    Object* car = Body("Car", {0, 15, 0}, 1, "Car");
    // Kinematic, so the car stays exactly at the limit, 20 - 5 = 15, where the ball must still be
    // there.
    RB(car).SetKinematic(true);
    Seconds(0.5f);
    EXPECT_TRUE(ball) << "15 is not higher than 15";
    car->transform().SetPosition({0, 15.05f, 0});
    Frames(2);
    EXPECT_FALSE(ball) << "gone";
}

TEST_F(ObstacleTest, ABallWithoutACarStays) {
    Object* ball = engine::CreateObject("Ball");
    ball->transform().SetPosition({0, 20, 0});
    // With 50 the limit is 20 - 50 = -30, which a car at ordinary height would exceed, so only the
    // missing car keeps the ball.
    ball->AddComponent<game::SphereBall>()->destoryDistance = 50;
    Seconds(1);
    EXPECT_FALSE(ball->destroyed());
}

// ---- pushed body ----

TEST_F(ObstacleTest, APushedBodyGainsThrustOverMassAlongItsUpAxisEachSecond) {
    Object* ball = Body("Ball", {0, 0, 0}, 2);
    ball->transform().SetRotation(Quat::Euler(0, 0, -90)); // up is +x
    ball->AddComponent<game::Ballz>()->thrust = 10;
    Seconds(1);
    // The thrust acts as a steady force: 10 / 2 = 5 m/s gained in the second, along +x because the
    // ball's up axis was turned there.
    ExpectNear(RB(ball).velocity(), {5, 0, 0}, 0.05f);
}

// ---- spawner ----

TEST_F(ObstacleTest, TheSpawnerDropsCopiesAtOneThreeAndFiveSecondsInsideItsBox) {
    Object* original = engine::CreateObject("Crate");
    // The original is inactive, so the copies have to be switched on; the search below relies on
    // that and on their being root objects.
    original->SetActive(false);
    Object* spawner = engine::CreateObject("Spawner");
    spawner->transform().SetRotation(Quat::Euler(0, 30, 0));
    auto* s = spawner->AddComponent<game::CreateRandomObj>();
    s->pos_ = {{-5, 10, 2}, {5, 12, 8}};
    s->Obj_ = original;
    s->delay_ = 2;
    auto copies = [&] {
        std::vector<Object*> found;
        for (auto& root : engine.activeScene().roots())
            if (root->name == "Crate" && root.get() != original && root->activeSelf())
                found.push_back(root.get());
        return found;
    };
    std::vector<size_t> counts;
    // Samples 0.1 s before and after each expected drop, so one that comes early or late changes a
    // count.
    for (float t : {0.9f, 1.1f, 2.9f, 3.1f, 4.9f, 5.1f}) {
        while (Now() < t)
            Frames(1);
        counts.push_back(copies().size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 1, 2, 2, 3}));
    for (Object* c : copies()) {
        Vec3 p = c->transform().position();
        EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= 10 && p.y <= 12 && p.z >= 2 && p.z <= 8);
        EXPECT_NEAR(c->transform().eulerAngles().y, 30, 1e-3f);
    }
}

TEST_F(ObstacleTest, ASpawnerWithOneCornerMakesNothing) {
    Object* original = engine::CreateObject("Crate");
    original->SetActive(false);
    auto* s = engine::CreateObject("Spawner")->AddComponent<game::CreateRandomObj>();
    s->pos_ = {{0, 0, 0}};
    s->Obj_ = original;
    s->delay_ = 0.5f;
    Seconds(3);
    // Just the crate and the spawner: one corner spans no box, and 3 s would have been time for
    // several drops at this delay.
    EXPECT_EQ(engine.activeScene().roots().size(), 2u);
}

// ---- box field ----

TEST_F(ObstacleTest, EveryBoxOfAFieldIsRemovedOrFallsThreeSecondsAfterItIsHit) {
    Static("Ground", {0, -0.5f, 0}, {100, 1, 100});
    Object* field = engine::CreateObject("Field");
    std::vector<engine::Ref<Object>> boxes;
    // Ten columns by nine rows, 3 m apart, so a ball dropped on one box does not touch its
    // neighbours.
    for (int i = 0; i < 90; ++i)
        boxes.emplace_back(Static("Box " + std::to_string(i), {float(i % 10) * 3, 0.5f, float(i / 10) * 3},
                                  {1, 1, 1}, false, field));
    field->AddComponent<game::RandomLevel>();
    Frames(1);
    int removed = 0;
    for (auto& b : boxes) {
        removed += b ? 0 : 1;
        if (b) {
            EXPECT_NE(b->GetComponent<game::DelayedMoveBox>(), nullptr) << b->name;
        }
    }
    EXPECT_GT(removed, 2);
    // The removal is random, so the bounds are wide around the average to keep chance from failing
    // the test.
    EXPECT_LT(removed, 25); // one in nine on average: 10 of 90
    Frames(1);
    Object* standing = nullptr;
    for (auto& child : field->children())
        if (!child->destroyed()) standing = child.get();
    ASSERT_NE(standing, nullptr);
    Vec3 at = standing->transform().position();
    Object* ball = Body("Ball", at + Vec3{0, 1.2f, 0}, 1, "Untagged", true);
    RB(ball).SetVelocity({0, -2, 0});
    // The ball has less than 0.7 m to fall at 2 m/s or more, so it hits within 0.35 s. The body is
    // then due between 3 and 3.35 s, after this check and before the one at 3.5 s.
    Seconds(2.5f);
    EXPECT_EQ(standing->GetComponent<engine::Rigidbody>(), nullptr);
    Seconds(1);
    EXPECT_NE(standing->GetComponent<engine::Rigidbody>(), nullptr);
}

} // namespace
