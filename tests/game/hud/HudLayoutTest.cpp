// The gameplay HUD as a thumb meets it: every touch control at least 48 dp and 8 dp from the next,
// 24 dp clear of the screen's edges, nothing drawn over a control, at the phone and tablet aspects
// and in a small desktop window; the ring counter and the minimap following the run; and the
// touch controls stepping aside for the keyboard.
//
// A dp here is 1/360 of the screen's short side: the smallest common phone is 360 dp across in
// landscape, so a control that passes there is at least as big on every larger device. The canvas
// matches the screen's height (720 units), which makes 1 dp two canvas units at every aspect.
#include "tests/support/LevelTestScene.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControlsFade.h"
#include "game/car/controls/MobileInput.h"
#include "game/hud/Minimap.h"
#include "game/hud/RingCounter.h"

#include <string>
#include <vector>

using namespace engine;
using namespace leveltest;

namespace {

json Line(int points) {
    json p = json::array();
    for (int i = 0; i < points; ++i)
        p.push_back({0.0f, 0.3f, i * 40.0f});
    return p;
}

struct Box {
    std::string name;
    Rect r;
};

bool Overlap(const Rect& a, const Rect& b, float gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

// Something the thumb works: a button, toggle or slider that takes input, or a pedal. The engine
// gauge is a slider too, but only shows a value.
bool IsControl(const Object& o) {
    auto* s = o.GetComponent<Selectable>();
    return (s && s->interactable) || o.GetComponent<EventTrigger>();
}

// A picture drawn now: not switched off and not faded out by a group around it.
bool Drawn(const Image& img) {
    if (!img.enabled() || img.color.a <= 0) return false;
    for (const Object* p = &img.object(); p; p = p->parent())
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->alpha <= 0) return false;
    return true;
}

bool InsideAControl(const Object& o) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (IsControl(*p)) return true;
    return false;
}

struct Size {
    int w, h;
};
// The phone's and the tablet's aspects, a 16:9 screen and a small desktop window.
constexpr Size kSizes[] = {{1920, 1080}, {2340, 1080}, {1600, 1200}, {900, 700}};

class HudLayoutTest : public LevelScene {
protected:
    void TearDown() override {
        Screen::SetSize(1280, 720);
        Input::Reset();
        LevelScene::TearDown();
    }
    Object& Hud() { return Part("HUD"); }
    Object& Part(const std::string& name) {
        return *Require(engine.activeScene().FindPath("Gameplay Canvas/" + name), name.c_str());
    }
    // The shown touch controls, and the shown pictures that are not part of one, in screen pixels.
    void Collect(std::vector<Box>& controls, std::vector<Box>& pictures, Object& root) {
        for (RectTransform* rt : root.GetComponentsInChildren<RectTransform>()) {
            Object& o = rt->object();
            if (!o.activeInHierarchy() || &o == &root) continue;
            if (IsControl(o))
                controls.push_back({o.name, rt->screenRect()});
            else if (auto* img = o.GetComponent<Image>(); img && Drawn(*img) && !InsideAControl(o))
                pictures.push_back({o.parent()->name + "/" + o.name, rt->screenRect()});
        }
    }
    void CheckLayout(const char* what, const std::string& part = "HUD", bool carInView = true) {
        for (Size s : kSizes) {
            Screen::SetSize(s.w, s.h);
            Frames(1);
            float dp = float(std::min(s.w, s.h)) / 360.0f, eps = 0.01f;
            std::vector<Box> controls, pictures;
            Collect(controls, pictures, Part(part));
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            ASSERT_GE(controls.size(), carInView ? 10u : 2u);
            for (size_t i = 0; i < controls.size(); ++i) {
                const Box& c = controls[i];
                EXPECT_GE(c.r.width, 48 * dp - eps) << c.name;
                EXPECT_GE(c.r.height, 48 * dp - eps) << c.name;
                EXPECT_GE(c.r.x, 24 * dp - eps) << c.name << " by the left edge";
                EXPECT_GE(c.r.y, 24 * dp - eps) << c.name << " by the bottom edge";
                EXPECT_LE(c.r.x + c.r.width, float(s.w) - 24 * dp + eps) << c.name << " by the right edge";
                EXPECT_LE(c.r.y + c.r.height, float(s.h) - 24 * dp + eps) << c.name << " by the top edge";
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(c.r, controls[j].r, 8 * dp - eps))
                        << c.name << " and " << controls[j].name << " closer than 8 dp";
                if (!carInView) continue; // a popup's buttons sit on its panel
                for (const Box& p : pictures)
                    EXPECT_FALSE(Overlap(c.r, p.r, 0)) << p.name << " over " << c.name;
                // The follow camera shows the car in the middle third of the screen, from a fifth
                // to a little over half of its height: no control is drawn there.
                Rect car{float(s.w) / 3, 0.21f * float(s.h), float(s.w) / 3, 0.35f * float(s.h)};
                EXPECT_FALSE(Overlap(c.r, car, 0)) << c.name << " covers the car";
            }
            if (!carInView) continue;
            // The view ahead, from the car up to the sky where raised rings hang, is the middle
            // third above the car: nothing of the HUD is drawn there.
            Rect ahead{float(s.w) / 3, 0.56f * float(s.h), float(s.w) / 3, 0.36f * float(s.h)};
            for (const auto* list : {&controls, &pictures})
                for (const Box& b : *list)
                    EXPECT_FALSE(Overlap(b.r, ahead, 0)) << b.name << " covers the view ahead";
            // A gauge's caption ends before its bar starts.
            for (auto [caption, bar] :
                 {std::pair{"Boost Label", "Boost Meter"}, std::pair{"Rpm Label", "Rpm"}}) {
                Object& gauges = *engine.activeScene().FindPath("Gameplay Canvas/HUD/Gauges");
                auto* t = Require(gauges.FindChild(caption), caption)->GetComponent<Text>();
                Rect box = t->rectTransform()->canvasRect();
                Rect meter = Require(gauges.FindChild(bar), bar)->GetComponent<RectTransform>()->canvasRect();
                EXPECT_EQ(t->alignment, TextAnchor::MiddleRight);
                EXPECT_GE(box.width, t->PreferredSize().x) << caption << " fits its box";
                EXPECT_LE(box.x + box.width + 4, meter.x) << caption << " runs into " << bar;
            }
        }
    }
};

TEST_F(HudLayoutTest, ControlsAreThumbSizedApartAndOnScreenAtEveryAspect) {
    PlayerPrefs::SetString("Mode", "Career");
    Open({{"ringPosition", Line(6)}, {"timeMode", true}, {"leveltime", 60}});
    Seconds(0.3f);
    CheckLayout("a timed career level");
    PlayerPrefs::SetString("Mode", "Free");
    Open(json());
    Seconds(0.3f);
    CheckLayout("free drive");
    // The popups and panels: thumb-sized buttons apart from each other, all on screen.
    for (const char* popup : {"Pause Panel", "Level Complete", "Level Failed", "Skip Choice"}) {
        Part(popup).SetActive(true);
        CheckLayout(popup, popup, false);
        Part(popup).SetActive(false);
    }
}

// The mission's readings share one panel in the top-right corner: the rows that show something
// stack inside its backing without overlapping, the backing fits them, and with none it hides.
TEST_F(HudLayoutTest, MissionReadingsShareOnePanel) {
    struct Case {
        const char* what;
        json level;
        std::vector<std::string> rows;
    } cases[] = {
        {"a ring run", {{"ringPosition", Line(6)}}, {"Ring Counter"}},
        {"a timed ring run",
         {{"ringPosition", Line(6)}, {"timeMode", true}, {"leveltime", 60}},
         {"Ring Counter", "Timer"}},
        {"a timed speed trap",
         {{"ringPosition", Line(7)},
          {"speedTrapMode_", true},
          {"speedtrap_Target", 300},
          {"timeMode", true},
          {"leveltime", 60}},
         {"Ring Counter", "Timer", "speedTrap objects"}},
        {"a timed destruction",
         {{"ringPosition", Line(7)},
          {"destructionMode_", true},
          {"destructionAmout", 6},
          {"timeMode", true},
          {"leveltime", 60}},
         {"Timer", "destruction objects"}},
        {"free drive", json(), {}},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("Mode", c.level.is_null() ? "Free" : "Career");
        Open(c.level);
        Frames(6);
        for (Size s : kSizes) {
            Screen::SetSize(s.w, s.h);
            Frames(1);
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            Object& panel = Part("HUD/Mission Panel");
            auto* backing = panel.GetComponent<Image>();
            EXPECT_EQ(backing->enabled(), !c.rows.empty());
            if (c.rows.empty()) continue;
            Rect box = panel.GetComponent<RectTransform>()->screenRect();
            float dp = float(std::min(s.w, s.h)) / 360.0f;
            EXPECT_GT(box.x, 2.0f * float(s.w) / 3) << "in the right third";
            EXPECT_GT(box.y, 0.55f * float(s.h)) << "in the upper half";
            std::vector<Rect> shown;
            for (const std::string& name : c.rows) {
                Object& row = Part("HUD/" + name);
                ASSERT_TRUE(row.activeInHierarchy()) << name;
                Rect r = row.GetComponent<RectTransform>()->screenRect();
                EXPECT_TRUE(box.x <= r.x && r.x + r.width <= box.x + box.width && box.y <= r.y &&
                            r.y + r.height <= box.y + box.height)
                    << name << " inside the panel";
                for (const Rect& o : shown)
                    EXPECT_FALSE(Overlap(r, o, 0)) << name << " overlaps a row above it";
                shown.push_back(r);
            }
            float rows = 0;
            for (const Rect& r : shown)
                rows += r.height;
            EXPECT_LT(box.height, rows + 24 * dp) << "the backing fits its rows";
        }
    }
}

TEST_F(HudLayoutTest, RingCounterAndMinimapFollowTheRun) {
    EXPECT_EQ(game::RingCounter::CounterText(1, 6), "Ring 1 / 5");
    EXPECT_EQ(game::RingCounter::CounterText(6, 6), "Ring 5 / 5") << "the last ring stays shown once passed";
    EXPECT_EQ(game::RingCounter::CounterText(0, 6), "Ring 1 / 5");

    PlayerPrefs::SetString("Mode", "Career");
    Open({{"ringPosition", Line(6)}});
    Frames(3);
    auto counter = [&] {
        return engine.activeScene()
            .FindPath("Gameplay Canvas/HUD/Ring Counter/Value")
            ->GetComponent<Text>()
            ->text;
    };
    auto& map =
        *engine.activeScene().FindPath("Gameplay Canvas/HUD/Minimap/Map")->GetComponent<game::Minimap>();
    EXPECT_EQ(counter(), "Ring 1 / 5") << "the start ring counts at once";
    EXPECT_EQ(map.NextRing(), 1);
    Vec2 start = map.MapPoint(car()->transform().position());
    DriveInto(1);
    DriveInto(2);
    EXPECT_EQ(counter(), "Ring 3 / 5");
    EXPECT_EQ(map.NextRing(), 3);
    // The rings run north on the map, and the car's arrow moved up with it, inside the map.
    Vec2 now = map.MapPoint(car()->transform().position());
    EXPECT_GT(now.y, start.y + 10);
    Rect box = map.rectTransform()->rect();
    EXPECT_TRUE(box.Contains(now));
    EXPECT_LT(map.MapPoint(level().ringPosition[0]).y, map.MapPoint(level().ringPosition[5]).y);
    for (int i = 3; i < 6; ++i)
        DriveInto(i);
    EXPECT_EQ(counter(), "Ring 5 / 5");
    EXPECT_EQ(map.NextRing(), -1) << "no ring left to highlight";

    // A destruction mission counts targets instead; free drive has neither counter nor map.
    Open({{"ringPosition", Line(7)}, {"destructionMode_", true}, {"destructionAmout", 6}});
    Frames(3);
    EXPECT_FALSE(engine.activeScene().FindPath("Gameplay Canvas/HUD/Ring Counter")->activeSelf());
    EXPECT_TRUE(engine.activeScene().FindPath("Gameplay Canvas/HUD/Minimap")->activeSelf());
    PlayerPrefs::SetString("Mode", "Free");
    Open(json());
    Frames(3);
    EXPECT_FALSE(engine.activeScene().FindPath("Gameplay Canvas/HUD/Ring Counter")->activeSelf());
    EXPECT_FALSE(engine.activeScene().FindPath("Gameplay Canvas/HUD/Minimap")->activeSelf());
}

TEST_F(HudLayoutTest, TouchControlsFadeForTheKeyboardAndReturnOnATouch) {
    Open({{"ringPosition", Line(4)}});
    Frames(3);
    auto& fade = *Hud().GetComponent<TouchControlsFade>();
    auto alphaOf = [&](const char* name) {
        auto* g = engine.activeScene()
                      .FindPath(std::string("Gameplay Canvas/HUD/") + name)
                      ->GetComponent<CanvasGroup>();
        return g ? g->alpha : 1.0f;
    };
    EXPECT_EQ(alphaOf("Throttle"), 1.0f);
    Input::SimulateKey("w", true);
    Frames(2);
    EXPECT_LT(fade.alpha(), 1.0f) << "fading, not gone at once";
    EXPECT_GT(fade.alpha(), 0.0f);
    Frames(20);
    Input::SimulateKey("w", false);
    Frames(2);
    for (const char* c : {"Throttle", "Brake", "Left", "Right", "Boost", "Handbrake", "Slider"})
        EXPECT_EQ(alphaOf(c), 0.0f) << c;
    EXPECT_EQ(alphaOf("Pause"), 1.0f) << "the pause button stays";

    // A mouse press beside the controls leaves them faded; one on the gas pedal brings them back
    // and still works the pedal.
    Screen::SetSize(1280, 720);
    Frames(1);
    Input::SimulatePointer(kMousePointer, {640, 400}, true);
    Frames(1);
    Input::SimulatePointer(kMousePointer, {640, 400}, false);
    Frames(3);
    EXPECT_EQ(fade.alpha(), 0.0f);
    Rect gas = engine.activeScene()
                   .FindPath("Gameplay Canvas/HUD/Throttle")
                   ->GetComponent<RectTransform>()
                   ->screenRect();
    Input::SimulatePointer(kMousePointer, gas.center(), true);
    Frames(20);
    EXPECT_EQ(fade.alpha(), 1.0f);
    EXPECT_EQ(alphaOf("Throttle"), 1.0f);
    auto* controls = FindWithTag("Canves")->GetComponent<game::MobileInput>();
    EXPECT_GT(controls->accel, 0.0f) << "the press drove the pedal too";
    auto* pedal = engine.activeScene().FindPath("Gameplay Canvas/HUD/Throttle")->GetComponent<Image>();
    EXPECT_GT(pedal->DrawColor(1).a, pedal->color.a) << "a held pedal brightens";
    Input::SimulatePointer(kMousePointer, gas.center(), false);
    Frames(1);
    EXPECT_EQ(pedal->DrawColor(1).a, pedal->color.a) << "and lets go";

    // A touch anywhere brings them back too.
    Input::SimulateKey("w", true);
    Frames(20);
    Input::SimulateKey("w", false);
    EXPECT_EQ(fade.alpha(), 0.0f);
    Input::SimulatePointer(0, {640, 400}, true);
    Frames(20);
    EXPECT_EQ(fade.alpha(), 1.0f);
    Input::SimulatePointer(0, {640, 400}, false);
    Frames(1);

    // A gamepad's stick fades them as the keys do.
    Input::SetGamepadConnected(true);
    Input::SimulateGamepadAxis(GamepadAxis::LeftX, 0.8f);
    Frames(20);
    EXPECT_EQ(fade.alpha(), 0.0f);
    Input::SimulateGamepadAxis(GamepadAxis::LeftX, 0.0f);
    Frames(1);
}

} // namespace
