// What the player reads on the gameplay canvas: the mission counters, the failed popup's hint and
// the pause panel's steering-scheme buttons.
#include "tests/support/LevelTestScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/car/controls/MobileInput.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace leveltest;

namespace {

// A HUD group read as it is drawn: its visible texts (titles aside) from left to right, where a gap
// between two drawn texts reads as a space and texts that touch or overlap run together.
std::string Reading(Object& group) {
    // The edges are those of the drawn text in canvas coordinates, not those of its box.
    struct Piece {
        float left, right;
        std::string text;
    };
    std::vector<Piece> pieces;
    for (Text* t : group.GetComponentsInChildren<Text>()) {
        // An empty text draws nothing, but as a piece without width it would still take part in
        // the gap test and could split or join its neighbours wrongly.
        if (t->object().name == "Title" || t->text.empty()) continue;
        Rect box = Require(t->object().GetComponent<RectTransform>(), "a RectTransform")->canvasRect();
        float width = t->PreferredSize().x;
        float left = box.x;
        // The box is often wider than its text, so the alignment decides where the text starts. In
        // a box at x 100 with width 80, a text 30 wide starts at 150 when right-aligned, at 125
        // when centred and at 100 otherwise.
        switch (t->alignment) {
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            left = box.x + box.width - width;
            break;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            left = box.center().x - width / 2;
            break;
        default:
            break;
        }
        pieces.push_back({left, left + width, t->text});
    }
    // The components come in the order of the object tree, which need not be the order on screen.
    std::sort(pieces.begin(), pieces.end(), [](auto& a, auto& b) { return a.left < b.left; });
    std::string read;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Two canvas units are the smallest gap that reads as a space. After a piece ending at 40,
        // one starting at 41 is joined directly and one starting at 42 gets a space; an overlap
        // gives a negative gap and joins too.
        if (i > 0 && pieces[i].left - pieces[i - 1].right >= 2) read += " ";
        read += pieces[i].text;
    }
    return read;
}

// A straight run along z with 40 between points, so the car's speed along z in PassAt also points
// down the line. Seven points have the indices 0 to 6.
json RingLine(int points) {
    json p = json::array();
    for (int i = 0; i < points; ++i)
        p.push_back({0.0f, 0.3f, i * 40.0f});
    return p;
}

class HudTextTest : public LevelScene {
protected:
    Object& Group(const std::string& name) { return *Require(Find(name), name.c_str()); }
    Text& Hint() {
        return *engine.activeScene()
                    .FindPath("Gameplay Canvas/Level Failed/Panel/Hint")
                    ->GetComponent<Text>();
    }
    // Puts the car inside ring i at a chosen speed in m/s and steps one frame so that the ring can
    // notice it. The velocity is set before that frame, since a speed trap measures the car as it
    // passes.
    void PassAt(int i, float speed) {
        car()->transform().SetPosition(level().ringPosition[size_t(i)]);
        car()->GetComponent<Rigidbody>()->SetVelocity({0, 0, speed});
        Frames(1);
    }
};

TEST_F(HudTextTest, CountersReadAsCountSlashTarget) {
    // The target on show is one less than destructionAmout: 6 reads as 05, and the count starts at
    // 00. Both numbers are padded to two digits.
    Open({{"ringPosition", RingLine(7)},
          {"destructionMode_", true},
          {"destructionAmout", 6},
          {"leveltime", 60}});
    Frames(3);
    EXPECT_EQ(Reading(Group("destruction objects")), "00 / 05");
    // Target 4 is hit before 1 to 3, which shows that a destruction mission accepts its targets in
    // any order.
    DriveInto(4);
    EXPECT_EQ(Reading(Group("destruction objects")), "01 / 05");

    // Five points give three traps, because neither the start nor the last ring measures a speed.
    // The total of 120 is therefore shown as 40 for each trap.
    Open({{"ringPosition", RingLine(5)},
          {"speedTrapMode_", true},
          {"speedtrap_Target", 120},
          {"leveltime", 60}});
    Frames(6);
    EXPECT_EQ(Reading(Group("speedTrap objects")), "0 / 40") << "before the first trap: 120 over three traps";
    PassAt(1, 20);
    // 20 m/s is 44.7 mph, shown rounded as 45. The second number is still the share of one trap.
    EXPECT_EQ(Reading(Group("speedTrap objects")), "45 / 40");
}

TEST_F(HudTextTest, FailedPopupSaysWhatWasMissed) {
    // A timed ring run runs out of time.
    Open({{"ringPosition", RingLine(4)}, {"timeMode", true}, {"leveltime", 2}});
    Seconds(2.5f);
    ASSERT_TRUE(hud().losePopup->activeSelf());
    EXPECT_EQ(Hint().text, "Out of time: reach the last ring before the clock runs out.");

    // A speed trap reaches the last ring too slowly: 3 x 20 m/s is 134 mph.
    Open({{"ringPosition", RingLine(5)},
          {"speedTrapMode_", true},
          {"speedtrap_Target", 150},
          {"timeMode", true},
          {"leveltime", 60}});
    Frames(6);
    // Rings 1 to 3 add 44.7 mph each, and ring 4 only ends the run. If it were measured too, the
    // total would be about 179 and would pass the target of 150. The limit of 60 s is far off, so
    // slowness alone loses the level.
    for (int i = 1; i <= 4; ++i)
        PassAt(i, 20);
    ASSERT_TRUE(hud().losePopup->activeSelf());
    EXPECT_EQ(Hint().text, "Too slow: 134 / 150 mph at the speed traps.");

    // A destruction mission runs out of time two targets in.
    Open({{"ringPosition", RingLine(8)},
          {"destructionMode_", true},
          {"destructionAmout", 6},
          {"timeMode", true},
          {"leveltime", 2}});
    Frames(3);
    // Both hits have to come before the 2 s limit, so they follow the opening directly. The wait
    // after them then uses up the rest of the time.
    DriveInto(5);
    DriveInto(2);
    Seconds(2);
    ASSERT_TRUE(hud().losePopup->activeSelf());
    EXPECT_EQ(Hint().text, "Out of time: 02 / 05 targets hit.");
}

// Contrast of two colours as the accessibility guidelines define it (1 to 21).
float Luminance(const Color& c) {
    // Colour channels are stored gamma-encoded, so each is turned into linear light before the
    // weighted sum.
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
// The lighter colour is always the numerator, so the order of the arguments does not matter. The
// 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
float Contrast(const Color& a, const Color& b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Blends by the top colour's alpha: white at alpha 0.25 over black gives 0.25 in each channel. The
// result is marked opaque, which holds only if the colour underneath is opaque, so layers must be
// combined from the bottom up.
Color Over(const Color& top, const Color& under) {
    auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

TEST_F(HudTextTest, BothSchemeButtonsReadOnEitherTint) {
    Open({{"ringPosition", RingLine(3)}});
    Frames(3);
    Object& panel = *engine.activeScene().FindPath("Gameplay Canvas/Pause Panel");
    panel.SetActive(true);
    auto colorOf = [&](const std::string& path) {
        return engine.activeScene()
            .FindPath("Gameplay Canvas/Pause Panel/" + path)
            ->GetComponent<Image>()
            ->color;
    };
    // Drawn over a black track at the darkest.
    const Color backdrop = Over(colorOf("Panel"), Over(panel.GetComponent<Image>()->color, Color::Black()));
    auto* controls = FindWithTag("Canves")->GetComponent<game::MobileInput>();
    // The scheme is called "Button" but its object "Buttons", so the two lists cannot share their
    // strings. Both buttons are checked under both schemes, which covers the chosen and the
    // unchosen tint of each.
    for (const char* scheme : {"Tilt", "Button"}) {
        controls->PausePanelControl(scheme);
        for (const char* button : {"Panel/Tilt", "Panel/Buttons"}) {
            SCOPED_TRACE(std::string(scheme) + " chosen, " + button);
            // Read after PausePanelControl, because the choice of scheme changes the tints.
            Color face = Over(colorOf(button), backdrop);
            Color label = engine.activeScene()
                              .FindPath(std::string("Gameplay Canvas/Pause Panel/") + button + "/Label")
                              ->GetComponent<Text>()
                              ->color;
            // The label is blended over the face first, since a translucent label reads weaker
            // than its stored colour suggests.
            EXPECT_GE(Contrast(Over(label, face), face), 4.5f);
        }
    }
}

} // namespace
