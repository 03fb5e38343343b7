#include "ObstacleFixture.h"

#include "game/track/BrickBreak.h"
#include "game/track/FanRotation.h"
#include "game/track/HammerRotation.h"
#include "game/track/PushBox.h"
#include "game/track/SlidingWall.h"
#include "game/track/Spinner.h"
#include "game/track/SpringBox.h"
#include "vehiclekit/Vehicle.h"

#include "engine/data/Resources.h"
#include "engine/render/Camera.h"

#include <algorithm>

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
        char phase = h > last ? 'r' : h < last ? 's' : 'w';
        if (phases.empty() || phases.back() != phase) phases += phase;
        if (phase == 'r') {
            EXPECT_TRUE(ColliderOn()) << "frame " << frame;
        } else if (h < 1) {
            EXPECT_FALSE(ColliderOn()) << "frame " << frame;
        }
        if (phase == 'w' && phases.size() > 2) ++restFrames;
        top = std::max(top, h);
        if (phases.size() <= 3) bottom = std::min(bottom, h);
        last = h;
    }
    EXPECT_EQ(phases.substr(0, 5), "rswrs");
    EXPECT_FLOAT_EQ(top, 1.0f);
    EXPECT_LE(bottom, game::SpringBox::kBottom);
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
    while (Height() < 1)
        Frames(1);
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
        auto* parent = wall->AddComponent<game::BrickBreak>();
        parent->debrisKnockTime = 10; // the car pushes the loose bricks all through these tests
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                Object* brick =
                    Static("Brick", {col * 1.0f - 1.5f, 0.25f + row * 0.5f, 0}, {1, 0.5f, 0.5f}, true, wall);
                auto* rb = brick->AddComponent<engine::Rigidbody>();
                rb->SetKinematic(true);
                brick->AddComponent<game::BrickBreak>();
                parent->breakableRB.emplace_back(rb);
                bricks.push_back(brick);
            }
    }
    int Standing() const {
        int n = 0;
        for (Object* b : bricks)
            n += RB(b).isKinematic() && b->GetComponent<engine::BoxCollider>()->isTrigger() ? 1 : 0;
        return n;
    }
};

TEST_F(BrickWallTest, AnythingButTheCarLeavesItStanding) {
    Object* ball = Body("Ball", {0, 0.75f, -3}, 50, "Player", true);
    RB(ball).SetVelocity({0, 0, 8});
    Seconds(1.5f);
    EXPECT_EQ(Standing(), 12);
    EXPECT_NEAR(bricks[0]->transform().position().y, 0.25f, 1e-4f);
}

TEST_F(BrickWallTest, TheCarBringsItDownAndEachBrickFiresOnce) {
    // The car's collider sits on a child of its root, as on the real cars.
    Object* car = engine::CreateObject("Car");
    car->tag = "Car";
    car->transform().SetPosition({0, 0.8f, -4});
    auto* rb = car->AddComponent<engine::Rigidbody>();
    rb->SetMass(1200);
    auto* chassis = engine::CreateObject("Chassis", car)->AddComponent<engine::BoxCollider>();
    chassis->SetSize({1.8f, 1.2f, 4});
    rb->SetVelocity({0, 0, 10});
    std::vector<Vec3> start;
    for (Object* b : bricks)
        start.push_back(b->transform().position());
    Seconds(1.5f);
    EXPECT_EQ(Standing(), 0);
    int fired = 0, moved = 0;
    for (size_t i = 0; i < bricks.size(); ++i) {
        fired += bricks[i]->GetComponent<game::BrickBreak>() ? 0 : 1;
        moved += engine::Distance(bricks[i]->transform().position(), start[i]) > 0.3f ? 1 : 0;
    }
    EXPECT_GE(fired, 1) << "the touched bricks lose their BrickBreak";
    EXPECT_LT(fired, 12) << "only the touched ones";
    EXPECT_NE(wall->GetComponent<game::BrickBreak>(), nullptr) << "the wall keeps its own";
    EXPECT_GE(moved, 4) << "the car pushes the loose bricks over";
}

TEST_F(BrickWallTest, SettledBricksGoOnlyOnceTheCameraLooksAway) {
    Object* eye = engine::CreateObject("Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    eye->transform().SetPositionAndRotation({0, 2, -12}, engine::Quat::Identity()); // facing the wall
    std::vector<engine::Ref<Object>> loose(bricks.begin(), bricks.end());
    auto left = [&] { return std::count_if(loose.begin(), loose.end(), [](auto& b) { return bool(b); }); };
    wall->GetComponent<game::BrickBreak>()->BreakWall();
    Seconds(2.5f);
    EXPECT_EQ(left(), 12) << "settled, but in view";
    eye->transform().SetRotation(engine::Quat::Euler(0, 180, 0));
    Frames(2);
    EXPECT_EQ(left(), 0) << "settled and out of view, well before their time is up";
}

// A car driven through the shipped wall at speed, with a kicker 14 m beyond it where the debris
// lands: the bricks are light once loose, never ride on the car, and are gone within seconds.
struct DebrisCase {
    const char* car;
    float speed;
};
void PrintTo(const DebrisCase& c, std::ostream* out) {
    *out << c.car << " at " << c.speed << " m/s";
}

class WallDebrisTest : public ObstacleTest, public ::testing::WithParamInterface<DebrisCase> {
protected:
    WallDebrisTest() { engine::Resources::SetAssetsRoot(STUNT_ASSETS); }

    void SetUp() override {
        Static("Ground", {0, -0.5f, 0}, {400, 1, 400});
        const float angle = 12, length = 10, rad = angle * engine::kDeg2Rad;
        Object* kicker =
            Static("Kicker", {0, std::sin(rad) * length / 2 - 0.5f * std::cos(rad), 32}, {9, 1, length});
        kicker->transform().SetRotation(engine::Quat::Euler(-angle, 0, 0));
        wall = engine::Resources::InstantiatePrefab("Brick Wall");
        ASSERT_NE(wall, nullptr);
        wall->transform().SetPosition({0, 0, 18});
        for (auto* body : wall->GetComponentsInChildren<engine::Rigidbody>(true))
            bricks.emplace_back(&body->object());
    }
    vehiclekit::Vehicle* Drive(const std::string& prefab, float speed) {
        Object* car = engine::Resources::InstantiatePrefab(prefab);
        car->tag = "Car";
        car->transform().SetPosition({0, 0.2f, -30});
        Frames(25);
        auto* v = car->GetComponent<vehiclekit::Vehicle>();
        v->body()->SetVelocity({0, 0, speed});
        v->SetThrottle(1);
        return v;
    }
    // Whether a loose brick lies on the car's roof.
    bool BrickOnRoof(const Vec3& car) const {
        for (auto& b : bricks)
            if (b) {
                Vec3 p = b->transform().position() - car;
                if (std::fabs(p.x) < 1.2f && std::fabs(p.z) < 2.2f && p.y > 0.6f && p.y < 2.5f) return true;
            }
        return false;
    }
    int Left() const {
        int n = 0;
        for (auto& b : bricks)
            n += b ? 1 : 0;
        return n;
    }

    Object* wall = nullptr;
    std::vector<engine::Ref<Object>> bricks;
};

TEST_P(WallDebrisTest, ACarThroughTheWallAndOverItsDebrisStaysUprightAndTheDebrisIsGoneSoon) {
    vehiclekit::Vehicle* car = Drive(GetParam().car, GetParam().speed);
    ASSERT_NE(car, nullptr);
    float lowest = 1, rode = 0, heaviest = 0;
    for (int i = 0; i < 450; ++i) { // 9 s: the wall falls within 4 s at the slowest
        Frames(1);
        lowest = std::min(lowest, engine::Dot(car->transform().up(), Vec3::Up()));
        rode += BrickOnRoof(car->transform().position()) ? float(kDt) : 0;
        if (wall->GetComponent<game::BrickBreak>()->released())
            for (auto& b : bricks)
                if (b) heaviest = std::max(heaviest, b->GetComponent<engine::Rigidbody>()->mass());
    }
    EXPECT_TRUE(wall->GetComponent<game::BrickBreak>()->released());
    EXPECT_GT(lowest, 0.5f) << "never tipped past 60 degrees";
    EXPECT_LT(rode, 0.3f) << "seconds with a brick riding on the car";
    EXPECT_GT(car->transform().position().z, 60) << "drove on over the kicker";
    EXPECT_LE(heaviest, 10) << "light debris";
    EXPECT_EQ(Left(), 0) << "every brick gone 4 s after the break";
}

// Breaking the wall costs the car about what pushing the standing bricks in its path would (a
// few m/s, not most of its speed), and the loss is straight back along its way: it does not turn.
TEST_P(WallDebrisTest, BreakingTheWallCostsTheCarSomeSpeedWithoutTurningIt) {
    vehiclekit::Vehicle* car = Drive(GetParam().car, GetParam().speed);
    ASSERT_NE(car, nullptr);
    auto* wallBreak = wall->GetComponent<game::BrickBreak>();
    float before = 0, heading = 0;
    for (int i = 0; i < 250 && !wallBreak->released(); ++i) {
        before = car->body()->velocity().Magnitude();
        Vec3 f = car->transform().forward();
        heading = std::atan2(f.x, f.z);
        Frames(1);
    }
    ASSERT_TRUE(wallBreak->released());
    Frames(5); // 0.1 s through the falling bricks
    float after = car->body()->velocity().Magnitude();
    Vec3 f = car->transform().forward();
    EXPECT_LT(after, 0.92f * before) << "a brick wall is no paper screen";
    EXPECT_GT(after, 0.55f * before) << "nor a solid block";
    EXPECT_LT(std::fabs(std::atan2(f.x, f.z) - heading) * engine::kRad2Deg, 3) << "degrees turned";
}

INSTANTIATE_TEST_SUITE_P(Cars, WallDebrisTest,
                         ::testing::Values(DebrisCase{"Car Buggy", 20}, DebrisCase{"Car Buggy", 12},
                                           DebrisCase{"Car Sprinter", 26}, DebrisCase{"Car Pickup", 16}),
                         [](const auto& info) {
                             return std::string(info.param.car).substr(4) +
                                    std::to_string(int(info.param.speed));
                         });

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
        Object* body = Body(c.tag, {x, 0, -4}, c.mass, c.tag);
        Frames(1);
        body->transform().SetPosition({x, 0, 0});
        Frames(3);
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
    EXPECT_EQ(pose(), before);
}

} // namespace
