/*
 * Checks in what order the engine runs component passes, and when switching a component on or off
 * during a pass takes effect. Each Passes component writes its pass letter and id into one static
 * log, which Only filters by pass. The log outlives a single test, so the tests run a first frame
 * to start everything and clear the log before the frame they measure. Type orders are set before
 * the components are added.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
}

// Records "<pass> <id>"; `onUpdate` runs inside its Update.
struct Passes : Component {
    std::string id;
    std::function<void()> onUpdate;
    explicit Passes(std::string i) : id(std::move(i)) {}
    void FixedUpdate() override { Seen().push_back("F " + id); }
    void Update() override {
        Seen().push_back("U " + id);
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Seen().push_back("L " + id); }
};
struct EarlyPass : Passes {
    using Passes::Passes;
};
struct LatePass : Passes {
    using Passes::Passes;
};

// TypeInfoFor comes first because FindMutable's result is dereferenced unchecked, so the type's
// entry has to exist by then.
template <class T> void SetOrder(int order) {
    detail::TypeInfoFor(typeid(T), detail::CallbackMask<T>(), {});
    TypeRegistry::Instance().FindMutable(typeid(T))->order = order;
}

Passes* Add(char kind, std::string id) {
    Object* o = CreateObject(id);
    if (kind == 'e') return o->AddComponent<EarlyPass>(id);
    if (kind == 'l') return o->AddComponent<LatePass>(id);
    return o->AddComponent<Passes>(id);
}

std::vector<std::string> Only(char pass) {
    std::vector<std::string> out;
    // An entry "U a" has its pass at index 0 and its id from index 2, after the space.
    for (auto& s : Seen())
        if (s[0] == pass) out.push_back(s.substr(2));
    return out;
}

struct OrderCase {
    std::string created; // per component: 'e' early type, 'p' plain, 'l' late type; ids are a, b, c...
    std::vector<std::string> runs;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.created;
}

class UpdateOrderTest : public ::testing::TestWithParam<OrderCase> {};

// For "lelpe" the ids are a to e: the early types b and e run first, then the plain d, then the
// late a and c, each group in creation order.
TEST_P(UpdateOrderTest, EveryPassRunsLowerTypeOrdersFirstThenInStartOrder) {
    SetOrder<EarlyPass>(-10);
    SetOrder<LatePass>(10);
    Engine engine;
    for (size_t i = 0; i < GetParam().created.size(); ++i)
        Add(GetParam().created[i], std::string(1, char('a' + i)));
    engine.Frame(0.02); // starts everything
    Seen().clear();
    engine.Frame(0.02); // one physics step
    for (char pass : {'F', 'U', 'L'})
        EXPECT_EQ(Only(pass), GetParam().runs) << pass;
}

INSTANTIATE_TEST_SUITE_P(Orders, UpdateOrderTest,
                         ::testing::Values(OrderCase{"ppp", {"a", "b", "c"}},
                                           OrderCase{"lpe", {"c", "b", "a"}},
                                           OrderCase{"ppep", {"c", "a", "b", "d"}},
                                           OrderCase{"lelpe", {"b", "e", "d", "a", "c"}}));

TEST(UpdateListsTest, OneSwitchedOffInAPassIsSkippedAndOneSwitchedOnJoinsAfterThePass) {
    Engine engine;
    Passes* a = Add('p', "a");
    Add('p', "b");
    Passes* c = Add('p', "c");
    Passes* d = Add('p', "d");
    engine.Frame(0.02);
    d->SetEnabled(false);
    // Here a runs first, so c is switched off before its own turn in the same Update, and d is
    // switched on while that pass is still going.
    a->onUpdate = [c, d] {
        c->SetEnabled(false);
        d->SetEnabled(true);
    };
    Seen().clear();
    engine.Frame(0.02);
    EXPECT_EQ(Only('U'), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Only('L'), (std::vector<std::string>{"a", "b", "d"})) << "joins once the pass is over";
    a->onUpdate = nullptr;
    Seen().clear();
    engine.Frame(0.02);
    EXPECT_EQ(Only('U'), (std::vector<std::string>{"a", "b", "d"}));
}

} // namespace
