/*
 * Exercises the object model: messages sent by name, lookups by name, tag and type, copying of
 * object trees, scene replacement, transforms and update order. Small component types record what
 * reaches them, and the tests compare those records or the returned pointers with exact
 * expectations. Registration ties a type's operations, fields and execution order to names, and it
 * has to happen before a test relies on them. The update-order test keeps its own log, shared by
 * its three component types.
 */
#include "TestHelpers.h"

#include "engine/data/TypeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Records each operation it receives as text, in order of arrival. There is one operation for each
// argument kind, so a wrongly converted argument shows up in the recorded string.
struct Listener : Component {
    std::vector<std::string> got;
    void Ping() { got.push_back("ping"); }
    void Level(int n) { got.push_back("level " + std::to_string(n)); }
    void Named(std::string s) { got.push_back("named " + s); }
    void Ratio(float f) { got.push_back("ratio " + std::to_string(f)); }
    void Flag(bool b) { got.push_back(b ? "flag on" : "flag off"); }
    static void Register(TypeBuilder<Listener>& t) {
        t.op("Ping", &Listener::Ping).op("Level", &Listener::Level).op("Named", &Listener::Named);
        t.op("Ratio", &Listener::Ratio).op("Flag", &Listener::Flag);
    }
};

// Has an operation of its own but none that the tests send, so its counter must stay at 0.
struct Deaf : Component {
    int calls = 0;
    void Other() { ++calls; }
    static void Register(TypeBuilder<Deaf>& t) { t.op("Other", &Deaf::Other); }
};

// Holds references of both kinds, to an object and to a component, plus one meant to point outside
// the tree being copied.
struct Pointer : Component {
    Ref<Object> target;
    Ref<Listener> listener;
    Ref<Object> outside;
    static void Register(TypeBuilder<Pointer>& t) {
        t.field("target", &Pointer::target)
            .field("listener", &Pointer::listener)
            .field("outside", &Pointer::outside);
    }
};

// A leaf type (looked up by its exact type) and a type with a subtype (looked up by a cast).
struct Leaf final : Component {};
struct Base : Component {};
struct Derived : Base {};

class ObjectsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, since the registrations are not tied to one
    // engine. The engine member, by contrast, is new for each test.
    static void SetUpTestSuite() {
        RegisterType<Listener>("Listener");
        RegisterType<Deaf>("Deaf");
        RegisterType<Pointer>("Pointer");
    }
    Engine engine;
};

TEST_F(ObjectsTest, NamedMessageReachesEveryComponentWithTheOperationAndNoOther) {
    Object* o = CreateObject("target");
    auto* a = o->AddComponent<Listener>();
    auto* b = o->AddComponent<Listener>();
    auto* d = o->AddComponent<Deaf>();
    b->SetEnabled(false); // disabled components still receive messages
    EXPECT_TRUE(o->SendMessage("Ping"));
    o->SendMessage("Level", Value(3));
    o->SendMessage("Named", Value("x"));
    o->SendMessage("Flag", Value(true));
    EXPECT_EQ(a->got, (std::vector<std::string>{"ping", "level 3", "named x", "flag on"}));
    EXPECT_EQ(b->got, a->got);
    EXPECT_EQ(d->calls, 0);

    test::QuietLog quiet;
    LogCapture log;
    // A name nobody handles returns false and is logged, which is why the console is silenced
    // first.
    EXPECT_FALSE(o->SendMessage("Nobody"));
    EXPECT_TRUE(log.Contains("SendMessage Nobody has no receiver!"));
    o->SetActive(false);
    EXPECT_FALSE(o->SendMessage("Ping", {}, SendOptions::DontRequireReceiver))
        << "inactive objects get nothing";
    // Still the four entries from before, so the message to the inactive object was not delivered
    // late or in part.
    EXPECT_EQ(a->got.size(), 4u);
}

// Fractions are cut toward zero, so -2.9 gives -2. Converting an out-of-range float or NaN to int
// is undefined in C++, so those inputs need fixed results: the nearest limit, and 0 for NaN.
TEST(ValueTest, ANumberArgumentToAnIntegerOperationIsHeldAtTheIntegersLimits) {
    struct Case {
        float given;
        int read;
    };
    for (Case c : {Case{2.9f, 2}, Case{-2.9f, -2}, Case{1e30f, std::numeric_limits<int>::max()},
                   Case{-1e30f, std::numeric_limits<int>::min()}, Case{std::nanf(""), 0}})
        EXPECT_EQ(Value(c.given).AsInt(), c.read) << c.given;
}

TEST_F(ObjectsTest, FindSeesActiveObjectsOnly) {
    Object* a = CreateObject("car");
    a->tag = "Car";
    Object* b = CreateObject("wheel", a);
    Object* hidden = CreateObject("hidden");
    hidden->tag = "Car";
    hidden->SetActive(false);
    EXPECT_EQ(Find("wheel"), b);
    // A slash walks from parent to child, so this finds the same object as the bare name.
    EXPECT_EQ(Find("car/wheel"), b);
    EXPECT_EQ(FindWithTag("Car"), a);
    EXPECT_EQ(Find("hidden"), nullptr);
    a->SetActive(false);
    EXPECT_EQ(Find("wheel"), nullptr) << "inactive through its parent";
    EXPECT_EQ(FindWithTag("Car"), nullptr);
    EXPECT_EQ(a->FindChild("wheel"), b) << "child lookup sees inactive objects";
    b->AddComponent<Listener>();
    EXPECT_EQ(FindObjectOfType<Listener>(), nullptr);
    // The true argument includes inactive objects; the global type search above has no such option
    // here and finds nothing.
    EXPECT_NE(a->GetComponentInChildren<Listener>(true), nullptr);
    a->SetActive(true);
    EXPECT_EQ(FindObjectsOfType<Listener>().size(), 1u);
}

TEST_F(ObjectsTest, FindWithTagGivesTheFirstDepthFirstTheActiveSceneBeforeKeptObjects) {
    Object* kept = CreateObject("kept");
    kept->tag = "Car";
    DontDestroyOnLoad(kept);
    Object* first = CreateObject("first");
    // Places the tagged object two levels below "first". Depth-first order must reach it before
    // "later", which is nearer the root but comes after.
    Object* deep = CreateObject("deep", CreateObject("middle", first));
    deep->tag = "Car";
    Object* later = CreateObject("later");
    later->tag = "Car";
    EXPECT_EQ(FindWithTag("Car"), deep);
    // "kept" was created first yet comes last, because the active scene is searched before the
    // kept objects.
    EXPECT_EQ(engine.FindAllWithTag("Car"), (std::vector<Object*>{deep, later, kept}));
    deep->SetActive(false);
    EXPECT_EQ(FindWithTag("Car"), later);
    // No frame runs after this, so the object must drop out of searches as soon as Destroy is
    // called.
    Destroy(later);
    EXPECT_EQ(FindWithTag("Car"), kept) << "an object being destroyed is not found";
    // Tags match as a whole; a prefix finds nothing.
    EXPECT_EQ(FindWithTag("Ca"), nullptr);
}

TEST_F(ObjectsTest, ComponentLookupsTellLeafTypesAndSubtypesApart) {
    Object* o = CreateObject("o");
    auto* derived = o->AddComponent<Derived>();
    auto* leaf = o->AddComponent<Leaf>();
    auto* base = o->AddComponent<Base>();
    auto* leaf2 = o->AddComponent<Leaf>();
    EXPECT_EQ(o->GetComponent<Leaf>(), leaf);
    EXPECT_EQ(o->GetComponents<Leaf>(), (std::vector<Leaf*>{leaf, leaf2}));
    // A lookup by base type accepts subtypes and keeps the order of adding, so the Derived added
    // first is returned ahead of the exact Base.
    EXPECT_EQ(o->GetComponent<Base>(), derived);
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{derived, base}));
    EXPECT_EQ(o->GetComponent<Derived>(), derived);
    Destroy(leaf);
    EXPECT_EQ(o->GetComponent<Leaf>(), leaf2) << "a component being destroyed is skipped";
    EXPECT_EQ(CreateObject("empty")->GetComponent<Leaf>(), nullptr);
}

TEST_F(ObjectsTest, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    Object* root = CreateObject("ring");
    Object* child = CreateObject("trigger", root);
    auto* l = child->AddComponent<Listener>();
    Object* elsewhere = CreateObject("elsewhere");
    auto* p = root->AddComponent<Pointer>();
    p->target = child;
    p->listener = l;
    p->outside = elsewhere;
    root->transform().SetLocalPosition({1, 2, 3});

    // The position given here is a world position that replaces the root's own (1, 2, 3) instead
    // of being added to it.
    Object* copy = Instantiate(*root, Vec3{10, 0, 0}, Quat::Euler(0, 90, 0));
    auto* cp = copy->GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    // References into the tree must move to the matching object or component of the copy. Left
    // alone, a copied ring would act on the original's trigger.
    EXPECT_EQ(cp->target.get(), copy->GetChild(0));
    EXPECT_EQ(cp->listener.get(), copy->GetChild(0)->GetComponent<Listener>());
    EXPECT_EQ(cp->outside.get(), elsewhere) << "references outside the copied tree stay";
    EXPECT_EQ(copy->transform().position(), (Vec3{10, 0, 0}));
    EXPECT_NE(cp->target.get(), child);
}

TEST_F(ObjectsTest, KeptObjectsSurviveASceneReplacement) {
    test::Calls().clear();
    Object* kept = CreateObject("ads");
    kept->AddComponent<test::Recorder>("kept");
    DontDestroyOnLoad(kept);
    Object* gone = CreateObject("menu");
    gone->AddComponent<test::Recorder>("gone");
    Ref<Object> goneRef(gone);
    // Lets the start-up callbacks of both objects happen, so that clearing the record leaves only
    // what the scene change causes.
    engine.Frame(0.001);
    test::Calls().clear();
    auto next = std::make_unique<Scene>("next", 1);
    next->CreateObject("fresh")->AddComponent<test::Recorder>("fresh");
    engine.ActivateScene(std::move(next));
    // The old scene is fully disabled and destroyed before the new one wakes. The kept object
    // appears nowhere: it is neither torn down nor woken again.
    EXPECT_EQ(test::Calls(), (std::vector<std::string>{"gone.OnDisable", "gone.OnDestroy", "fresh.Awake",
                                                       "fresh.OnEnable"}));
    // A Ref to a destroyed object reads as empty rather than dangling.
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(Find("ads"), kept);
    EXPECT_EQ(engine.activeScene().name(), "next");
}

TEST_F(ObjectsTest, TransformsComposeWithTheParent) {
    Object* p = CreateObject("p");
    Object* c = CreateObject("c", p);
    p->transform().SetPosition({0, 0, 10});
    p->transform().SetRotation(Quat::Euler(0, 90, 0));
    c->transform().SetLocalPosition({0, 0, 1});
    // A quarter turn about Y carries the child's local +Z onto world +X, so (0, 0, 1) becomes (1,
    // 0, 0), and adding the parent's (0, 0, 10) gives (1, 0, 10).
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.z, 10, 1e-5);
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5) << "world pose kept when detached";
    EXPECT_NEAR(c->transform().eulerAngles().y, 90, 1e-3);
}

} // namespace

namespace {

// The static inside the function is created on first use and then shared by the three types below.
// It is not emptied between frames, so the test clears it itself.
std::vector<std::string>& StepLog() {
    static std::vector<std::string> log;
    return log;
}
struct Early : engine::Component {
    void FixedUpdate() override { StepLog().push_back("early"); }
    static void Register(engine::TypeBuilder<Early>& t) { t.order(-10); }
};
// Registers no order and therefore counts as order 0, between the other two.
struct Plain : engine::Component {
    void FixedUpdate() override { StepLog().push_back("plain"); }
};
struct Late : engine::Component {
    void FixedUpdate() override { StepLog().push_back("late"); }
    static void Register(engine::TypeBuilder<Late>& t) { t.order(10); }
};

TEST(ExecutionOrderTest, TypesWithAnOrderRunBeforeOrAfterTheRestWhateverTheirCreationOrder) {
    engine::RegisterType<Early>("Early");
    engine::RegisterType<Late>("Late");
    engine::Engine engine;
    engine::Object* o = engine::CreateObject("o");
    o->AddComponent<Late>();
    o->AddComponent<Plain>();
    o->AddComponent<Early>();
    engine.Frame(0.02);
    EXPECT_EQ(StepLog(), (std::vector<std::string>{"early", "plain", "late"}));
    StepLog().clear();
    engine::CreateObject("p")->AddComponent<Plain>(); // a newcomer of order 0 still runs before "late"
    auto* early = o->GetComponent<Early>();
    // Switching the component off and on could put it at the end of the update list; it still has
    // to run first.
    early->SetEnabled(false);
    early->SetEnabled(true);
    engine.Frame(0.02);
    engine.Frame(0.02);
    // Two frames of 0.02 s give one fixed step each, so the four-entry pattern appears twice, with
    // both Plain components between early and late.
    EXPECT_EQ(StepLog(), (std::vector<std::string>{"early", "plain", "plain", "late", "early", "plain",
                                                   "plain", "late"}));
}

} // namespace
