/*
 * Pins down the order and the moment of component callbacks, from creation to destruction, and the
 * engine's behaviour when objects or systems change in the middle of a frame. Recorder components
 * append to the shared Calls() list, and a test compares the whole list after each action,
 * clearing it in between when only the new entries matter. Most frames last 0.001 s, too short for
 * a physics step of 0.02 s, which keeps FixedUpdate out of the expected lists.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace engine;
using test::Calls;
using test::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The list is a static that outlives a test, so entries left by an earlier one would otherwise
    // show up in the first comparison.
    void SetUp() override { Calls().clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossFrames) {
    Object* o = CreateObject("o");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Calls().clear();
    engine.Frame(0.02); // one physics step at 50 fps
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Calls().clear();
    Destroy(o);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_NE(Find("o"), o) << "a destroyed object is no longer found";
    engine.Frame(0.02);
    // The list was not cleared after Destroy, so OnDisable is the entry from that call and
    // OnDestroy is what the frame added.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentIsSetUpButNotStartedUntilEnabled) {
    Object* o = CreateObject("o");
    auto c = MakeComponent<Recorder>("a");
    // Disabled before it is attached, because AddComponent on an active object calls OnEnable
    // straight away for an enabled component.
    c->SetEnabled(false);
    Recorder* r = static_cast<Recorder*>(o->AddComponent(std::move(c)));
    engine.Frame(0.001);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake"}));
    Calls().clear();
    r->SetEnabled(true);
    engine.Frame(0.001);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersSetUpToFirstActivation) {
    Object* parent = CreateObject("parent");
    parent->SetActive(false);
    Object* child = CreateObject("child", parent);
    child->AddComponent<Recorder>("c");
    engine.Frame(0.001);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Calls().clear();
    // No frame has run since activation, so Start is still owed. It comes with the first frame
    // after the next activation, whereas Awake is not repeated.
    parent->SetActive(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    engine.Frame(0.001);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            // Awake and OnEnable run inside AddComponent. The newcomer gets no LateUpdate in this
            // frame, since its Start has not run yet.
            CreateObject("late")->AddComponent<Recorder>("late");
        }
    };
    CreateObject("s")->AddComponent<Spawner>();
    engine.Frame(0.001);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Calls().clear();
    engine.Frame(0.001);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndOthersRun) {
    struct Broken : Component {
        Ref<Object> missing;
        // Going through an unset Ref throws instead of crashing, and the engine catches the
        // exception around the callback.
        void Update() override { missing->name = "x"; }
    };
    test::QuietLog quiet;
    LogCapture log;
    CreateObject("b")->AddComponent<Broken>();
    CreateObject("r")->AddComponent<Recorder>("r");
    engine.Frame(0.001);
    EXPECT_TRUE(log.ContainsPart("reference is not set"));
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "r.Update"), Calls().end());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer : Component {
        Ref<Object> victim;
        bool seenAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.get());
            // Destroy only marks the object, so a reference read straight afterwards still leads
            // to it. The reference turns null once the frame is over.
            seenAfterDestroy = victim.get() != nullptr;
        }
    };
    Object* v = CreateObject("victim");
    Object* child = CreateObject("child", v);
    Ref<Object> childRef(child);
    auto* k = CreateObject("k")->AddComponent<Killer>();
    k->victim = v;
    engine.Frame(0.001);
    EXPECT_TRUE(k->seenAfterDestroy) << "still there within the frame";
    EXPECT_FALSE(k->victim) << "gone after the frame";
    EXPECT_FALSE(childRef) << "children go with it";
    // Just the object "k" is left: the victim was the other root, and its child never counted as
    // one.
    EXPECT_EQ(engine.activeScene().roots().size(), 1u);
}

} // namespace

// A system that adds others while the engine walks its systems, as the web client appears on first use
// from inside a click the UI delivers: the walk goes on safely and the new system runs the same frame.
TEST(EngineSystemsTest, SystemAddedDuringTheFrameRunsWithoutBreakingTheWalk) {
    struct Counting : EngineSystem {
        int begins = 0, ends = 0;
        void BeginFrame() override { ++begins; }
        void EndFrame() override { ++ends; }
    };
    struct Adding : EngineSystem {
        Engine* engine = nullptr;
        // Plain pointers for reading the counters, since ownership of the systems went to the
        // engine with the unique_ptr.
        std::vector<Counting*> added;
        void BeginFrame() override {
            // Adds on the first call only. Later frames would otherwise add sixteen more systems
            // each time.
            if (!added.empty()) return;
            for (int i = 0; i < 16; ++i) // enough to make the vector grow
                added.push_back(&static_cast<Counting&>(engine->AddSystem(std::make_unique<Counting>())));
        }
    };
    Engine engine;
    auto& adding = static_cast<Adding&>(engine.AddSystem(std::make_unique<Adding>()));
    // Must be set before the first frame, because BeginFrame goes through this pointer.
    adding.engine = &engine;
    engine.Frame(0.02);
    ASSERT_EQ(adding.added.size(), 16u);
    for (const Counting* c : adding.added) {
        EXPECT_EQ(c->begins, 1);
        EXPECT_EQ(c->ends, 1);
    }
}
