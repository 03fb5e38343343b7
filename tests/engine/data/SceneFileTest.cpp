/*
 * Loads scenes and prefabs from JSON files written by the tests themselves and checks both the
 * resulting objects and the wording of load errors. The fixture gives a test its own directory,
 * with a resources folder set as the root for prefabs. Write puts a file there, SceneFile::Load
 * turns it into a scene, and LoadError does both and returns the message as text. The last two
 * tests go through the engine instead, with a scene table and a JsonSceneSource, to check
 * progress, activation and failed loads over several frames.
 */
#include "engine/data/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Mode { Off = 0, Fast = 1 };

// A plain record without being a component, used to test lists of nested values and the paths that
// errors give for them.
struct Point {
    Vec3 at;
    std::string label;
    static void Register(RecordBuilder<Point>& r) { r.field("at", &Point::at).field("label", &Point::label); }
};

// One field for each kind of value a scene file can set. The starting values 7 and "keep" differ
// from zero and empty, so a test can tell a field left alone from one that was cleared.
struct Probe : Component {
    int count = 7;
    float speed = 0;
    std::string title = "keep";
    Mode mode = Mode::Off;
    std::vector<Point> points;
    Ref<Object> other;
    Ref<Probe> peer;
    CallList onClick;
    int clicked = 0;
    void Click(int n) { clicked += n; }
    static void Register(TypeBuilder<Probe>& t) {
        t.field("count", &Probe::count).field("speed", &Probe::speed).field("title", &Probe::title);
        t.field("mode", &Probe::mode).field("points", &Probe::points).field("other", &Probe::other);
        t.field("peer", &Probe::peer).field("onClick", &Probe::onClick).op("Click", &Probe::Click);
    }
};

class SceneFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterType<Probe>("Probe");
        // Gives the names that a scene file may use for the enum and the number behind each.
        RegisterEnum<Mode>({{"Off", 0}, {"Fast", 1}});
    }
    void SetUp() override {
        // The process id and the test name keep the directories of tests running side by side
        // apart.
        dir = fs::temp_directory_path() / ("scenefile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "resources");
        // The root and the console switch are global settings, not part of the fixture, so
        // TearDown has to set them back for the tests that follow.
        Resources::SetRoot((dir / "resources").string());
        Log::SetConsole(false);
    }
    void TearDown() override {
        Log::SetConsole(true);
        Resources::SetRoot(STUNT_ASSETS "/resources");
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. A name starting with "resources/" lands under the
        // resource root.
        std::ofstream(p) << text;
        return p.string();
    }
    // Returns the message of a failed load, or "no error" when the load succeeds. Exceptions of
    // other types are not caught and fail the test.
    std::string LoadError(const std::string& text) {
        try {
            SceneFile::Load(Write("bad.json", text), "bad", 0);
        } catch (const SceneLoadError& e) {
            return e.what();
        }
        return "no error";
    }
    Engine engine;
    fs::path dir;
};

TEST_F(SceneFileTest, FieldsReferencesAndBindingsLoad) {
    // Canvas refers to its child Button, which stands later in the text, so references can be
    // resolved only after the objects have been created. The path alone is enough for an object,
    // while a component reference also names the type.
    std::string file = Write("ok.json", R"({"objects": [
      {"name": "Canvas", "tag": "Canves", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
       "components": [{"type": "Probe", "fields": {
          "count": 3, "speed": 2.5, "mode": "Fast", "title": null,
          "points": [{"at": [0, 0, 5], "label": "a"}],
          "other": "Canvas/Button", "peer": {"path": "Canvas/Button", "component": "Probe"},
          "onClick": [{"target": "Canvas/Button", "component": "Probe", "op": "Click", "arg": 4}]}}],
       "children": [{"name": "Button", "active": false, "components": [{"type": "Probe", "enabled": false}]}]}
    ]})");
    auto scene = SceneFile::Load(file, "ok", 3);
    Object* canvas = scene->FindPath("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* p = canvas->GetComponent<Probe>();
    EXPECT_EQ(canvas->tag, "Canves");
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->mode, Mode::Fast);
    EXPECT_EQ(p->title, "") << "null text reads as empty";
    ASSERT_EQ(p->points.size(), 1u);
    EXPECT_EQ(p->points[0].at, (Vec3{0, 0, 5}));
    Object* button = scene->FindPath("Canvas/Button");
    EXPECT_EQ(p->other.get(), button);
    EXPECT_EQ(p->peer.get(), button->GetComponent<Probe>());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(button->GetComponent<Probe>()->enabled());
    EXPECT_EQ(button->GetComponent<Probe>()->count, 7) << "missing members keep constructed values";
    // Button is inactive and its Probe disabled, yet the binding still calls Click with the 4 from
    // the file.
    p->onClick.Invoke();
    EXPECT_EQ(button->GetComponent<Probe>()->clicked, 4);
    EXPECT_NEAR(canvas->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(SceneFileTest, MistakesNameTheFileObjectAndField) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object \"A\": field \"Nope\": unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"cont": 1}}]}]})",
         "object \"A\": field \"Probe.cont\": unknown field of Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": "3"}}]}]})",
         "field \"Probe.count\": expected an integer, got a text"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"other": "A/C"}}]}]}]})",
         "object \"A/B\": field \"Probe.other\": unresolved path \"A/C\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"points": [{"at": [1, 2]}]}}]}]})",
         "field \"Probe.points[0].at\": expected [x, y, z], got an array"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"mode": "Slow"}}]}]})",
         "field \"Probe.mode\": unknown value \"Slow\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onClick": [{"target": "A", "component": "Probe", "op": "Jump"}]}}]}]})",
         "component Probe has no operation \"Jump\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})",
         "object \"[0]\": field \"colour\": unknown object member"},
        {R"({"objects": [{"name": "A"},})", "malformed JSON"},
    };
    // Errors name an object by its path, such as A/B for a child. An unknown object member is
    // reported by index, [0], even though that object has a name. The bad component type is
    // reported in the place of the field.
    for (auto& c : cases) {
        std::string err = LoadError(c.text);
        EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.want), std::string::npos) << "got: " << err << "\nwant: " << c.want;
    }
}

TEST_F(SceneFileTest, NumbersOutOfRangeAreLoadErrorsNamingTheObjectAndField) {
    // Puts the given fields on object B inside A, so the expected messages can check the full path
    // A/B.
    auto probe = [](const std::string& fields) {
        return R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": )" +
               fields + "}]}]}]}";
    };
    struct Case {
        std::string text;
        const char* want;
    } cases[] = {
        {probe(R"({"speed": 1e999})"), "object \"A/B\": field \"Probe.speed\": number out of range: 1e999"},
        {probe(R"({"speed": 1e300})"), "object \"A/B\": field \"Probe.speed\": number out of range"},
        {probe(R"({"count": 3000000000})"), "field \"Probe.count\": number out of range: 3000000000"},
        {probe(R"({"count": -1e20})"), "field \"Probe.count\": number out of range"},
        {probe(R"({"count": 18446744073709551615})"), "field \"Probe.count\": number out of range"},
        {probe(R"({"mode": 4294967297})"), "field \"Probe.mode\": number out of range"},
        {probe(R"({"points": [{"at": [0, 1e39, 0]}]})"),
         "field \"Probe.points[0].at[1]\": number out of range"},
        {probe(R"({"onClick": [{"target": "A/B", "component": "Probe", "op": "Click", "arg": -1e40}]})"),
         "field \"Probe.onClick[0]\": number out of range"},
        {R"({"objects": [{"name": "A", "transform": {"position": [0, -1e999, 0]}}]})",
         "object \"A\": field \"transform.position[1]\": number out of range: -1e999"},
        {R"({"objects": [{"name": "A"}, {"layer": 1e400, "name": "B"}]})",
         "object \"[1]\": field \"layer\": number out of range"},
        {R"({"objects": [{"name": "A", "layer": 1e12}]})",
         "object \"A\": field \"layer\": number out of range"},
    };
    // The limit depends on the target. 1e999 is too big for a double, while 1e300 fits one but not
    // the float field. 3000000000 is above the int maximum of 2147483647. 4294967297 is 2^32 + 1,
    // which cut to 32 bits would be 1 and pass for Fast. The object with "layer" before "name" is
    // reported as [1], because the number fails before the name has been read.
    for (auto& c : cases) {
        std::string err = LoadError(c.text);
        EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.want), std::string::npos) << "got: " << err << "\nwant: " << c.want;
    }
}

TEST_F(SceneFileTest, NestingDeeperThanTheBoundIsALoadError) {
    // Far beyond the bound, so a parser that went down all the levels by recursion could exhaust
    // the stack before reporting anything.
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string err =
        LoadError(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"title": )" +
                  deep + "}}]}]}");
    // The closing quote is left out of the searched text, so that a longer path below title
    // matches too.
    EXPECT_NE(err.find("object \"A\": field \"Probe.title"), std::string::npos) << err;
    EXPECT_NE(err.find("nested deeper than 128 levels"), std::string::npos) << err;
}

TEST_F(SceneFileTest, APrefabThatPlacesItselfIsALoadErrorNamingTheChain) {
    // The shortest cycle. Outer and Inner form a longer one, in which one link is a placed child
    // and the other a resource reference in a field, so both ways of loading a prefab must be
    // followed.
    Write("resources/Self.json", R"({"objects": [{"prefab": "Self"}]})");
    Write("resources/Outer.json", R"({"objects": [{"name": "Outer", "children": [{"prefab": "Inner"}]}]})");
    Write(
        "resources/Inner.json",
        R"({"objects": [{"name": "Inner", "components": [{"type": "Probe", "fields": {"other": {"resource": "Outer"}}}]}]})");
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {R"({"objects": [{"prefab": "Self"}]})", "places itself: \"Self\" -> \"Self\""},
        {R"({"objects": [{"prefab": "Outer"}]})", "places itself: \"Outer\" -> \"Inner\" -> \"Outer\""},
    };
    for (auto& c : cases) {
        std::string err = LoadError(c.text);
        EXPECT_NE(err.find(c.want), std::string::npos) << "got: " << err << "\nwant: " << c.want;
    }
    // A prefab counts as a cycle only while it is still being loaded further up the chain, not
    // because it was loaded before.
    Write("resources/Fine.json", R"({"objects": [{"name": "Fine"}]})");
    EXPECT_EQ(LoadError(R"({"objects": [{"prefab": "Fine"}, {"prefab": "Fine"}]})"), "no error")
        << "a prefab placed twice side by side is no cycle";
}

TEST_F(SceneFileTest, ANameTooLongForTheFileSystemIsALoadError) {
    // Common file systems allow 255 bytes for one name, so asking for this file gives an error and
    // not a plain "not found".
    std::string name(300, 'x');
    struct Case {
        std::string text;
        const char* want;
    } cases[] = {
        {R"({"objects": [{"prefab": ")" + name + R"("}]})", "object \"[0]\": field \"prefab\": prefab \"xxx"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"other": {"resource": ")" +
             name + R"("}}}]}]})",
         "object \"A\": field \"Probe.other\": resource \"xxx"},
    };
    for (auto& c : cases) {
        // Created anew for each case, so a message logged by the first cannot satisfy the check of
        // the second.
        LogCapture log;
        std::string err = LoadError(c.text);
        EXPECT_NE(err.find(c.want), std::string::npos) << "got: " << err << "\nwant: " << c.want;
        EXPECT_TRUE(log.ContainsPart("File name too long"));
    }
    // With a loader for this type registered, the direct load gets as far as looking for the file.
    // It then has to return null and log the reason, since no scene load is there to report it.
    Resources::RegisterLoader<std::string>(
        ".txt", [](const std::string&) { return std::make_shared<std::string>(); });
    LogCapture log;
    EXPECT_EQ(Resources::Load<std::string>(name), nullptr);
    EXPECT_TRUE(log.ContainsPart("File name too long"));
}

TEST_F(SceneFileTest, PrefabsArePlacedAsCopiesWithTheirInnerReferences) {
    // The inner path starts at the prefab's own root, Ring, and must keep working when the placed
    // copy has another name.
    Write(
        "resources/Ring.json",
        R"({"objects": [{"name": "Ring", "components": [{"type": "Probe", "fields": {"other": "Ring/Trigger"}}],
        "children": [{"name": "Trigger"}]}]})");
    std::string file = Write("level.json", R"({"objects": [
        {"prefab": "Ring", "name": "Ring 1", "transform": {"position": [0, 0, 10]}},
        {"prefab": "Ring", "name": "Ring 2", "transform": {"position": [0, 0, 20]}},
        {"name": "Manager", "components": [{"type": "Probe", "fields": {"other": {"resource": "Ring"}}}]}]})");
    auto scene = SceneFile::Load(file, "level", 4);
    Object* r2 = scene->FindPath("Ring 2");
    ASSERT_NE(r2, nullptr);
    // Each copy points at its own Trigger, neither at the one in the prefab nor at the one in Ring
    // 1.
    EXPECT_EQ(r2->GetComponent<Probe>()->other.get(), r2->FindChild("Trigger"));
    EXPECT_EQ(r2->transform().position().z, 20);
    const Object* prefab = Resources::LoadPrefab("Ring");
    // A resource reference leads to the prefab itself and not to a placed copy. Equal pointers
    // also show that both loads share one instance.
    EXPECT_EQ(scene->FindPath("Manager")->GetComponent<Probe>()->other.get(), prefab);
    EXPECT_EQ(LoadError(R"({"objects": [{"prefab": "Missing"}]})").find("prefab \"Missing\" not found") !=
                  std::string::npos,
              true);
}

TEST_F(SceneFileTest, APrefabCopyCanSetFieldsOfItsOwnComponents) {
    Write(
        "resources/Panel.json",
        R"({"objects": [{"name": "Panel", "components": [{"type": "Probe", "fields": {"title": "menu", "count": 2}}]}]})");
    // With "existing" the entry changes the component that came with the prefab, where a plain
    // entry would add another.
    std::string file = Write("popup.json", R"({"objects": [
        {"prefab": "Panel", "name": "Popup Panel", "components": [{"type": "Probe", "existing": true, "fields": {"title": "popup"}}]}]})");
    auto scene = SceneFile::Load(file, "popup", 4);
    auto probes = scene->FindPath("Popup Panel")->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 1u) << "no second component";
    EXPECT_EQ(probes[0]->title, "popup");
    // Not mentioned in the override, so it keeps the prefab's 2 and does not fall back to the
    // constructed 7.
    EXPECT_EQ(probes[0]->count, 2);
    EXPECT_NE(
        LoadError(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "existing": true}]}]})")
            .find("no Probe on this object to set fields of"),
        std::string::npos);
}

TEST_F(SceneFileTest, LoadingScreenLoadsClimbToNinetyPercentThenActivate) {
    std::string big = R"({"objects": [)";
    // Writes fifty small objects, with a comma before each one but the first.
    for (int i = 0; i < 50; ++i)
        big += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) + R"("})";
    big += "]}";
    Write("small.json", R"({"objects": [{"name": "only"}]})");
    Write("big.json", big);
    // The position in the table is the build index: 0 is the small scene and 1 the big one. The
    // file names are looked up in the directory given to the scene source.
    engine.sceneTable().Set({{"small", "small.json"}, {"big", "big.json"}});
    engine.SetSceneSource(std::make_unique<JsonSceneSource>(dir.string()));
    // Fifty objects at ten a frame take about five frames, so the first reading is still below 0.9
    // and the eight frames below are enough to reach it.
    engine.asyncObjectsPerFrame = 10;

    auto op = engine.LoadSceneAsync(1);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        engine.Frame(0.02);
        seen.push_back(op->progress);
    }
    EXPECT_LT(seen.front(), 0.9f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f) << "held at 0.9 while activation is not allowed";
    EXPECT_FALSE(op->isDone);
    // Progress may stand still, as it does while held at 0.9, but it must not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    op->allowSceneActivation = true;
    engine.Frame(0.02);
    engine.Frame(0.02);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "big");

    auto quick = engine.LoadSceneAsync(0);
    // A single object fits into one frame's share, so the load is ready after this frame, but the
    // switch waits for the next.
    engine.Frame(0.02);
    EXPECT_FALSE(quick->isDone) << "activates at the start of the next frame";
    engine.Frame(0.02);
    EXPECT_TRUE(quick->isDone);
    EXPECT_EQ(engine.activeScene().name(), "small");
}

TEST_F(SceneFileTest, DirectLoadWithABadFileKeepsTheCurrentSceneAndCountsTheFailure) {
    // Valid JSON with a number where the name should be a text, so it is the scene loader that
    // refuses it.
    Write("broken.json", R"({"objects": [{"name": 3}]})");
    engine.sceneTable().Set({{"broken", "broken.json"}});
    engine.SetSceneSource(std::make_unique<JsonSceneSource>(dir.string()));
    CreateObject("still here");
    LogCapture log;
    engine.LoadScene("broken");
    engine.Frame(0.02);
    EXPECT_EQ(engine.loadFailures(), 1);
    // The old scene goes only after the new one has loaded, so a failed load leaves its objects in
    // place.
    EXPECT_NE(Find("still here"), nullptr);
    EXPECT_TRUE(log.ContainsPart("broken.json"));
    // An unknown name is logged during the call itself, with no frame needed.
    engine.LoadScene("Nowhere");
    EXPECT_TRUE(log.ContainsPart("\"Nowhere\" is not in the scene table"));
}

} // namespace
