/*
 * Runs a spring box, a brick wall and a push box in a simulated scene and checks what they do to
 * bodies that touch them, then checks that five moving obstacles stand still at a time scale of
 * zero. Each test builds its obstacle from plain objects, sets its tuning fields, steps the world
 * with Frames or Seconds, and reads heights, velocities and components back. The spring box
 * fixture has nothing to read until Make has run, whereas the wall is built in SetUp. Expected
 * numbers follow from the 0.02 s step, so changing the step or a speed means deriving them again.
 */
#include "ObstacleFixture.h"

#include "game/track/BrickBreak.h"
#include "game/track/FanRotation.h"
#include "game/track/HammerRotation.h"
#include "game/track/PushBox.h"
#include "game/track/SlidingWall.h"
#include "game/track/Spinner.h"
#include "game/track/SpringBox.h"

using namespace obstacletest;

namespace {

// ---- spring box ----

class SpringBoxTest : public ObstacleTest {
protected:
    game::SpringBox* spring = nullptr;
    Object* box = nullptr;

    // A box at local height `start` under a frame at the origin.
    void Make(float start, float launch, float compress, float rest) {
        Object* frame = engine::CreateObject("Spring Box");
        box = Static("Box", {0, start, 0}, {2, 1, 2}, true, frame);
        spring = box->AddComponent<game::SpringBox>();
        spring->launchSpeed = launch;
        spring->compressSpeed = compress;
        // `frequency` is the rest at the bottom in seconds, not a rate: 0.5 gives about 25 still
        // frames.
        spring->frequency = rest;
    }
    float Height() const { return box->transform().localPosition().y; }
    bool ColliderOn() const { return box->GetComponent<engine::BoxCollider>()->enabled(); }
};

TEST_F(SpringBoxTest, RisesToOneSinksToTheBottomRestsAndRisesAgainWithTheColliderOnOnlyOnTheWayUp) {
    Make(0, 2, 1, 0.5f); // up in 0.5 s, down in about 0.94 s, 0.5 s of rest
    float top = 0, bottom = 1;
    std::string phases; // r(ising) s(inking) w(aiting), one letter per change
    float last = Height();
    int restFrames = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        float h = Height();
        // Exact comparison works because a resting box keeps the very same height from frame to
        // frame.
        char phase = h > last ? 'r' : h < last ? 's' : 'w';
        if (phases.empty() || phases.back() != phase) phases += phase;
        if (phase == 'r') {
            EXPECT_TRUE(ColliderOn()) << "frame " << frame;
        } else if (h < 1) {
            EXPECT_FALSE(ColliderOn()) << "frame " << frame;
        }
        // The size test skips any wait before the first rise and sink. Only one rest fits in the
        // 150 frames (3 s): a cycle takes about 0.5 + 0.94 + 0.5 = 1.94 s, and the second sink
        // would end near 3.4 s.
        if (phase == 'w' && phases.size() > 2) ++restFrames;
        top = std::max(top, h);
        if (phases.size() <= 3) bottom = std::min(bottom, h);
        last = h;
    }
    EXPECT_EQ(phases.substr(0, 5), "rswrs");
    EXPECT_FLOAT_EQ(top, 1.0f);
    EXPECT_LE(bottom, game::SpringBox::kBottom);
    // The last sinking step may pass kBottom by less than its own length, compressSpeed 1 x 0.02 s
    // = 0.02 m; the 1e-5 absorbs float rounding.
    EXPECT_GT(bottom, game::SpringBox::kBottom - 1 * 0.02f - 1e-5f);
    EXPECT_NEAR(restFrames * 0.02f, 0.5f, 0.03f);
}

TEST_F(SpringBoxTest, WithNoRestItRisesInTheFrameAfterItReachesTheBottom) {
    Make(0.5f, 2, 4, 0);
    float last = Height();
    bool sank = false;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        float h = Height();
        // The box starts at 0.5 and rises first, so a height this low can only be the end of a
        // sink.
        if (h <= game::SpringBox::kBottom) {
            sank = true;
            Frames(1);
            EXPECT_GT(Height(), h) << "rises straight away";
            EXPECT_TRUE(ColliderOn());
            break;
        }
        last = h;
    }
    (void)last;
    EXPECT_TRUE(sank);
}

TEST_F(SpringBoxTest, ABodyInsideIsThrownOncePerEntryAndNotWhileTheBoxSinks) {
    Make(0, 0.5f, 0.5f, 0.2f); // rises for about 2 s
    // The ball starts outside the 2 m wide box, so that moving it in later counts as a fresh
    // entry.
    Object* ball = Body("Ball", {5, 0.5f, 0}, 1);
    Frames(2);
    ball->transform().SetPosition({0, 0.5f, 0}); // into the rising box
    Frames(3);
    EXPECT_NEAR(RB(ball).velocity().y, 140 * 0.02f, 0.01f) << "(0, 140, 0) as a force for one step, mass 1";
    Frames(20);
    EXPECT_NEAR(RB(ball).velocity().y, 2.8f, 0.01f) << "staying inside does not throw it again";

    // Out, and back in while the box sinks: nothing.
    RB(ball).SetVelocity({});
    ball->transform().SetPosition({5, 0.5f, 0});
    // Waits out the rest of the rise. Only 25 frames (0.5 s) of its 2 s have passed here, so the
    // loop ends at the first top.
    while (Height() < 1)
        Frames(1);
    // Five frames at 0.5 m/s put the box 0.05 m below its top. The sink lasts nearly 1.9 s, so the
    // ten frames with the ball inside all fall within it.
    Frames(5);
    ball->transform().SetPosition({0, 0.5f, 0});
    Frames(10);
    EXPECT_NEAR(RB(ball).velocity().y, 0, 1e-4f);
}

TEST_F(SpringBoxTest, ABodilessColliderEnteringIsIgnored) {
    Make(0, 0.5f, 0.5f, 0.2f);
    Object* post = Static("Post", {0, 0.5f, 0}, {0.3f, 3, 0.3f}); // static, inside from the start
    Frames(10);
    EXPECT_EQ(post->GetComponent<engine::Rigidbody>(), nullptr);
}

// ---- brick wall ----

class BrickWallTest : public ObstacleTest {
protected:
    Object* wall = nullptr;
    std::vector<Object*> bricks;

    void SetUp() override {
        Static("Ground", {0, -0.5f, 0}, {50, 1, 50});
        wall = engine::CreateObject("Wall");
        // The wall and every brick carry a BrickBreak, but only the wall's holds the list of
        // bodies to let loose. That is how bricks that nothing touched come down too.
        auto* parent = wall->AddComponent<game::BrickBreak>();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                // Twelve bricks edge to edge: columns centred at -1.5, -0.5, 0.5 and 1.5, rows
                // resting on the ground's top at height 0.
                Object* brick =
                    Static("Brick", {col * 1.0f - 1.5f, 0.25f + row * 0.5f, 0}, {1, 0.5f, 0.5f}, true, wall);
                auto* rb = brick->AddComponent<engine::Rigidbody>();
                rb->SetKinematic(true);
                brick->AddComponent<game::BrickBreak>();
                parent->breakableRB.emplace_back(rb);
                bricks.push_back(brick);
            }
    }
    // A 1200 kg car whose box collider sits on a child of its root, as on the real cars.
    static engine::Rigidbody* Car(const Vec3& at, const Vec3& size) {
        Object* car = engine::CreateObject("Car");
        car->tag = "Car";
        car->transform().SetPosition(at);
        auto* rb = car->AddComponent<engine::Rigidbody>();
        rb->SetMass(1200);
        engine::CreateObject("Chassis", car)->AddComponent<engine::BoxCollider>()->SetSize(size);
        return rb;
    }
    // A brick stands only while it is both kinematic and a trigger; losing either one takes it out
    // of the count.
    int Standing() const {
        int n = 0;
        for (Object* b : bricks)
            n += RB(b).isKinematic() && b->GetComponent<engine::BoxCollider>()->isTrigger() ? 1 : 0;
        return n;
    }
};

TEST_F(BrickWallTest, AnythingButTheCarLeavesItStanding) {
    // Tagged "Player" and fast enough to reach the wall in under 0.4 s, so it does pass through
    // the bricks and only its tag spares them.
    Object* ball = Body("Ball", {0, 0.75f, -3}, 50, "Player", true);
    RB(ball).SetVelocity({0, 0, 8});
    Seconds(1.5f);
    EXPECT_EQ(Standing(), 12);
    EXPECT_NEAR(bricks[0]->transform().position().y, 0.25f, 1e-4f);
}

TEST_F(BrickWallTest, TheCarBringsItDownAndEachBrickFiresOnce) {
    engine::Rigidbody* rb = Car({0, 0.8f, -4}, {1.8f, 1.2f, 4});
    rb->SetVelocity({0, 0, 10});
    std::vector<Vec3> start;
    for (Object* b : bricks)
        start.push_back(b->transform().position());
    Seconds(1.5f);
    EXPECT_EQ(Standing(), 0);
    int fired = 0, moved = 0;
    for (size_t i = 0; i < bricks.size(); ++i) {
        // A missing BrickBreak marks a touched brick. The car spans x from -0.9 to 0.9 and the
        // outer columns begin 1 m from the middle, so a straight run meets only the two inner
        // columns.
        fired += bricks[i]->GetComponent<game::BrickBreak>() ? 0 : 1;
        moved += engine::Distance(bricks[i]->transform().position(), start[i]) > 0.3f ? 1 : 0;
    }
    EXPECT_GE(fired, 1) << "the touched bricks lose their BrickBreak";
    EXPECT_LT(fired, 12) << "only the touched ones";
    EXPECT_NE(wall->GetComponent<game::BrickBreak>(), nullptr) << "the wall keeps its own";
    EXPECT_GE(moved, 4) << "the car pushes the loose bricks over";
}

// A car held at driving speed straight through the wall, its body low enough that the top rows
// fall onto it, then stopped past it, a brick laid on its roof on the way: it stays upright, no
// brick rides on it once the wall is down, and the bricks are gone a few seconds after the break.
TEST_F(BrickWallTest, ACarDrivenThroughItStaysUprightCarriesNoBrickAndTheDebrisGoes) {
    engine::Rigidbody* rb = Car({0, 0.6f, -4}, {2.4f, 1.0f, 4.5f});
    Object* car = &rb->object();
    float lowestUp = 1, longestRide = 0, brokeAt = -1;
    std::vector<float> riding(bricks.size(), 0.0f);
    // These references turn null once a brick is destroyed, whereas the raw pointers in `bricks`
    // would dangle.
    std::vector<engine::Ref<Object>> loose(bricks.begin(), bricks.end());
    for (int frame = 0; frame < int(6 / kDt); ++frame) {
        const Vec3 v = rb->velocity();
        // The vertical speed is passed through, so gravity and any lift from the bricks still act
        // on the car.
        rb->SetVelocity({0, v.y, Now() < 3 ? 6.0f : 0.0f}); // driven on, then held on the brakes
        if (frame == int(0.5 / kDt))
            if (Object* top = loose.back().get()) { // one brick laid on the roof, moving with it
                // 0.75 is half the car's height (0.5) plus half a brick's (0.25), which sets the
                // brick exactly on the roof.
                top->transform().SetPosition(car->transform().position() + Vec3{0, 0.75f, 0});
                RB(top).SetVelocity(rb->velocity());
            }
        Frames(1);
        lowestUp = std::min(lowestUp, car->transform().up().y);
        // The order of the test matters: Standing follows the raw brick pointers, so it must not
        // run once the wall has broken and bricks start to disappear.
        if (brokeAt < 0 && Standing() < 12) brokeAt = Now();
        const Vec3 at = car->transform().position();
        for (size_t i = 0; i < loose.size(); ++i) {
            Object* brick = loose[i].get();
            if (!brick) continue;
            const Vec3 b = brick->transform().position();
            // A brick rides when its centre is over the car's footprint, above the car's centre,
            // and moving with it to within 1 m/s; one merely tumbling across is not counted.
            const bool onTop = std::abs(b.x - at.x) < 1.2f && std::abs(b.z - at.z) < 2.25f && b.y > at.y &&
                               engine::Distance(RB(brick).velocity(), rb->velocity()) < 1.0f;
            // Leaving the roof resets the time, so the longest unbroken ride is measured, not a
            // sum.
            riding[i] = onTop ? riding[i] + float(kDt) : 0.0f;
            if (brokeAt >= 0) longestRide = std::max(longestRide, riding[i]);
        }
    }
    ASSERT_GE(brokeAt, 0) << "the car brings the wall down";
    EXPECT_GT(lowestUp, 0.9f) << "the car is never tipped";
    EXPECT_LT(longestRide, 0.5f) << "a brick rides on the car (s)";
    int left = 0;
    for (auto& b : loose)
        left += b.get() ? 1 : 0;
    EXPECT_EQ(left, 0) << "bricks left " << 6 - brokeAt << " s after the break";
}

// ---- push box ----

TEST_F(ObstacleTest, APushBoxShovesTheCarAndALoosePropAlikeOutOfItsBack) {
    struct Case {
        const char* tag;
        float mass;
    };
    const float thrust = 30000;
    float x = 0;
    for (Case c : {Case{"Car", 1500}, Case{"Untagged", 200}}) {
        Object* push = Static("Push Box", {x, 0, 0}, {3, 2, 3}, true);
        push->transform().SetRotation(engine::Quat::Euler(0, 90, 0)); // forward +x, pushes toward -x
        push->AddComponent<game::PushBox>()->thrust = thrust;
        // Starts 4 m off, outside the trigger, so the move below makes one clean entry.
        Object* body = Body(c.tag, {x, 0, -4}, c.mass, c.tag);
        Frames(1);
        body->transform().SetPosition({x, 0, 0});
        Frames(3);
        // The thrust acts for a single step although three frames pass: 30000 x 0.02 / 1500 = 0.4
        // m/s for the car, 3 m/s for the 200 kg prop.
        EXPECT_NEAR(RB(body).velocity().x, -thrust * 0.02f / c.mass, 1e-3f) << c.tag;
        EXPECT_NEAR(RB(body).velocity().z, 0, 1e-3f) << c.tag;
        x += 20;
    }
}

// ---- time scale ----

TEST_F(ObstacleTest, TimeScaleZeroStopsEveryHazard) {
    Object* fan = engine::CreateObject("Fan");
    fan->AddComponent<game::FanRotation>()->speed = 90;
    Object* hammer = engine::CreateObject("Hammer");
    hammer->AddComponent<game::HammerRotation>()->speed = 90;
    Object* spinner = engine::CreateObject("Spinner");
    auto* s = spinner->AddComponent<game::Spinner>();
    s->rotation_ = {0, 1, 0};
    s->speed = 90;
    Object* wall = engine::CreateObject("Wall");
    auto* w = wall->AddComponent<game::SlidingWall>();
    w->maxlimit = 3;
    w->speed = 2;
    Object* frame = engine::CreateObject("Spring");
    Object* box = Static("Box", {0, 0, 0}, {1, 1, 1}, true, frame);
    // At 0.5 m/s the box is only about a quarter of the way up after half a second, so the freeze
    // catches it in motion.
    box->AddComponent<game::SpringBox>()->launchSpeed = 0.5f;
    Seconds(0.5f);
    engine::Time::SetTimeScale(0);
    Frames(1); // the scale takes effect from the next frame
    auto pose = [&] {
        std::vector<float> p;
        for (Object* o : {fan, hammer, spinner, wall, box}) {
            engine::Quat q = o->transform().rotation();
            for (float v : {q.x, q.y, q.z, q.w})
                p.push_back(v);
            Vec3 at = o->transform().position();
            for (float v : {at.x, at.y, at.z})
                p.push_back(v);
        }
        return p;
    };
    auto before = pose();
    Frames(50);
    // Compared without a tolerance, since a stopped clock must not move anything even by rounding.
    EXPECT_EQ(pose(), before);
}

} // namespace
