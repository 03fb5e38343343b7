#include "PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EnterOncePerEntryAndExitOncePerExit) {
    Object* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    Object* ball = Box("Ball", {-4, 0, 0}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity({10, 0, 0});
    Steps(50); // through the gate once (8 m in 0.8 s), then on
    EXPECT_EQ(Log(gate).Count("enter:Ball"), 1);
    EXPECT_EQ(Log(gate).Count("exit:Ball"), 1);
    EXPECT_EQ(Log(ball).Count("enter:Gate"), 1);
    Body(ball).SetVelocity({-10, 0, 0}); // and back through it
    Steps(100);
    EXPECT_EQ(Log(gate).Count("enter:Ball"), 2);
    EXPECT_EQ(Log(gate).Count("exit:Ball"), 2);
    EXPECT_EQ(Log(ball).Count("exit:Gate"), 2);
    EXPECT_EQ(Log(ball).events,
              (std::vector<std::string>{"enter:Gate", "exit:Gate", "enter:Gate", "exit:Gate"}));
}

TEST_F(TriggerTest, ABodyPlacedInsideReportsEnterAfterTheNextStep) {
    Object* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    Object* ball = Box("Ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    Body(ball).SetUseGravity(false);
    EXPECT_TRUE(Log(gate).events.empty());
    Steps(1);
    EXPECT_EQ(Log(gate).events, std::vector<std::string>{"enter:Ball"});
    Steps(10);
    EXPECT_EQ(Log(gate).events.size(), 1u); // staying inside reports nothing more
}

TEST_F(TriggerTest, AColliderOnAChildReportsToTheBodysObjectToo) {
    Object* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    Object* car = CreateObject("Car");
    car->transform().SetPosition({0, 0, 0});
    car->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* rootLog = car->AddComponent<EventLog>();
    Object* part = CreateObject("Chassis", car);
    part->AddComponent<BoxCollider>();
    auto* partLog = part->AddComponent<EventLog>();
    Steps(2);
    EXPECT_EQ(rootLog->events, std::vector<std::string>{"enter:Gate"});
    EXPECT_EQ(partLog->events, std::vector<std::string>{"enter:Gate"});
    EXPECT_EQ(Log(gate).events, std::vector<std::string>{"enter:Chassis"});
}

TEST_F(TriggerTest, DisabledComponentsStillHearTriggers) {
    Object* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    Log(gate).SetEnabled(false);
    Box("Ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Kind::Kinematic);
    Steps(1);
    EXPECT_EQ(Log(gate).events, std::vector<std::string>{"enter:Ball"});
}

struct PairCase {
    Kind trigger, other;
    bool reported;
};

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// The trigger overlaps the other collider; only pairs with a body in them report.
TEST_P(TriggerPairTest, AtLeastOneBodyMakesATriggerPair) {
    Object* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, GetParam().trigger, true);
    Object* other = Box("Other", {0.5f, 0, 0}, {1, 1, 1}, GetParam().other);
    if (auto* rb = other->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
    if (auto* rb = zone->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
    Steps(2);
    EXPECT_EQ(Log(zone).Count("enter:Other"), GetParam().reported ? 1 : 0);
    EXPECT_EQ(Log(other).Count("enter:Zone"), GetParam().reported ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerPairTest,
                         ::testing::Values(PairCase{Kind::Static, Kind::Dynamic, true},
                                           PairCase{Kind::Static, Kind::Kinematic, true},
                                           PairCase{Kind::Static, Kind::Static, false},
                                           PairCase{Kind::Kinematic, Kind::Static, true},
                                           PairCase{Kind::Kinematic, Kind::Dynamic, true},
                                           PairCase{Kind::Dynamic, Kind::Static, true}));

TEST_F(TriggerTest, AKinematicBodyMovedByItsTransformEntersAndLeaves) {
    Object* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    Object* door = Box("Door", {-5, 0, 0}, {1, 1, 1}, Kind::Kinematic);
    std::vector<size_t> seen;
    for (int i = 0; i < 100; ++i) {
        door->transform().Translate({0.1f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_EQ(Log(zone).events, (std::vector<std::string>{"enter:Door", "exit:Door"}));
}

TEST_F(TriggerTest, ADisabledTriggerReportsNothingAndNoExit) {
    Object* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    Box("Ball", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Kind::Kinematic);
    Steps(1);
    gate->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(Log(gate).events, std::vector<std::string>{"enter:Ball"});
    gate->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Log(gate).Count("enter:Ball"), 2);
}

// Two static colliders that overlap report nothing; once one of them gets a body the pair reports,
// though neither moved.
TEST_F(TriggerTest, AStillStaticPairReportsOnceOneSideGetsABody) {
    Object* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    Object* crate = Box("Crate", {0.5f, 0, 0}, {1, 1, 1}, Kind::Static);
    Steps(3);
    EXPECT_TRUE(Log(zone).events.empty());
    crate->AddComponent<Rigidbody>()->SetKinematic(true);
    Steps(2);
    EXPECT_EQ(Log(zone).events, std::vector<std::string>{"enter:Crate"});
}

TEST_F(TriggerTest, AStillStaticTriggerReportsOnceItGetsABody) {
    Object* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    Box("Crate", {0.5f, 0, 0}, {1, 1, 1}, Kind::Static);
    Steps(3);
    EXPECT_TRUE(Log(zone).events.empty());
    zone->AddComponent<Rigidbody>()->SetKinematic(true);
    Steps(2);
    EXPECT_EQ(Log(zone).events, std::vector<std::string>{"enter:Crate"});
}

// A trigger that has stood still for a long time among still things (a slab under it, a still
// neighbour) hears a mover that comes in and leaves exactly once, whatever carries the trigger and
// the mover, and keeps hearing the still things it touches as before.
TEST_F(TriggerTest, AStillTriggerAmongStillThingsHearsAMoverComeAndGoOnce) {
    struct Case {
        const char* name;
        Kind zone, mover;
        bool moverIsTrigger, moverByTransform;
    };
    const Case cases[] = {
        {"static trigger, rolling ball", Kind::Static, Kind::Dynamic, false, false},
        {"trigger on a kinematic body, rolling ball", Kind::Kinematic, Kind::Dynamic, false, false},
        {"static trigger, kinematic door moved by its transform", Kind::Static, Kind::Kinematic, false, true},
        {"trigger on a kinematic body, trigger on a moved body", Kind::Kinematic, Kind::Kinematic, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, c.zone, true);
        Object* slab = Box("Slab", {0, -1.5f, 0}, {6, 1.2f, 6}, Kind::Static);
        Object* neighbour = Box("Neighbour", {2.5f, 0, 3}, {1, 1, 1}, Kind::Kinematic, true);
        Object* mover = Box("Mover", {-8, 0, 0}, {0.5f, 0.5f, 0.5f}, c.mover, c.moverIsTrigger);
        if (c.mover == Kind::Dynamic) Body(mover).SetUseGravity(false);
        Steps(120); // long enough for the still things to settle in the broadphase
        const bool slabHeard = Log(zone).Count("enter:Slab") == 1;
        EXPECT_EQ(slabHeard, c.zone != Kind::Static);
        for (int i = 0; i < 100; ++i) {
            if (c.moverByTransform)
                mover->transform().Translate({0.16f, 0, 0}, Space::World);
            else if (i == 0)
                Body(mover).SetVelocity({8, 0, 0});
            Steps(1);
        }
        EXPECT_EQ(Log(zone).Count("enter:Mover"), 1);
        EXPECT_EQ(Log(zone).Count("exit:Mover"), 1);
        EXPECT_EQ(Log(mover).Count("enter:Zone"), 1);
        EXPECT_EQ(Log(mover).Count("exit:Zone"), 1);
        EXPECT_EQ(Log(zone).Count("exit:Slab"), 0);
        EXPECT_TRUE(Log(neighbour).events.empty());
        for (Object* o : {zone, slab, neighbour, mover})
            Destroy(o);
        Steps(1);
    }
}

} // namespace
