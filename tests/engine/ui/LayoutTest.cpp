/*
 * Checks where rectangles land on the screen, which vertices images put into a batch, and which
 * font size and line breaks texts choose. Each test loads a small JSON scene through the fixture,
 * finds a component by its path, changes it and measures the result. Rectangles and fills are read
 * after a Layout or Build call for a given window size, in pixels with y pointing up from the
 * lower left corner. Text tests ask the Text itself for its size and lines, so no geometry is
 * built for them.
 */
#include "UiFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace uitest;

namespace {

// The canvas follows the width, so one unit is width / 800 pixels. The timer hangs 10 units in
// from the top right corner, and the frame leaves a margin of 10 on each side. At 800 x 600 the
// frame is 780 wide, so the bar, anchored to its lower left half, starts at (10, 10) and measures
// 390 x 30. The fill tests below rely on these numbers.
const char* kHud = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [800, 600], "matchWidthOrHeight": 0}},
                                    {"type": "RectTransform"}],
   "children": [
     {"name": "Timer", "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
        "pivot": [1, 1], "anchoredPosition": [-10, -10], "sizeDelta": [100, 50]}}]},
     {"name": "Frame", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [-20, -20]}}],
      "children": [{"name": "Bar", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 0],
        "pivot": [0, 0], "sizeDelta": [0, 30]}},
        {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}}]}]}
   ]}]})";

// Window size and the expected rectangles in pixels, each as x, y, width and height.
struct SizeCase {
    int width, height;
    Rect timer, frame;
};

} // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, SameCanvasAtTwoWindowSizesScalesWithTheWidth) {
    Load(kHud);
    const SizeCase cases[] = {
        {800, 600, {690, 540, 100, 50}, {10, 10, 780, 580}},
        {1600, 1200, {1380, 1080, 200, 100}, {20, 20, 1560, 1160}},
        // 16:9 at match 0: the canvas is 800 x 450 units at 1.6 pixels each.
        {1280, 720, {1104, 624, 160, 80}, {16, 16, 1248, 688}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // At 1280 x 720 a unit is 1.6 pixels, so the timer's left edge is 1280 - 16 - 160 = 1104
        // and its lower edge 720 - 16 - 80 = 624. The same loaded canvas is laid out for one size
        // after another, so nothing may stay behind from the size before.
        ui->Layout(c.width, c.height);
        Rect timer = Get<RectTransform>("Canvas/Timer")->screenRect();
        Rect frame = Get<RectTransform>("Canvas/Frame")->screenRect();
        EXPECT_NEAR(timer.x, c.timer.x, 0.01f);
        EXPECT_NEAR(timer.y, c.timer.y, 0.01f);
        EXPECT_NEAR(timer.width, c.timer.width, 0.01f);
        EXPECT_NEAR(timer.height, c.timer.height, 0.01f);
        EXPECT_NEAR(frame.x, c.frame.x, 0.01f);
        EXPECT_NEAR(frame.width, c.frame.width, 0.01f);
        EXPECT_NEAR(frame.height, c.frame.height, 0.01f);
    }
}

TEST_F(LayoutTest, LocalScaleAppliesAboutThePivot) {
    Load(kHud);
    Find("Canvas/Timer")->transform().SetLocalScale({2, 2, 1});
    ui->Layout(800, 600);
    Rect timer = Get<RectTransform>("Canvas/Timer")->screenRect();
    // The right edge stays at 800 - 10 = 790 and the doubled width grows to the left.
    EXPECT_NEAR(timer.x + timer.width, 790, 0.01f); // pivot (1, 1) stays put
    EXPECT_NEAR(timer.width, 200, 0.01f);
}

TEST_F(LayoutTest, FillAmountShowsThatPartOfTheImage) {
    Load(kHud);
    auto* bar = Get<Image>("Canvas/Frame/Bar");
    // The full bar is 390 x 30, so a quarter across is 97.5 wide and half upward is 15 high. An
    // amount above 1 draws the whole bar, as 1.0 does.
    struct Case {
        FillMethod method;
        float amount;
        float width, height; // drawn size; 0 when nothing is drawn
    } cases[] = {{FillMethod::Horizontal, 0.25f, 97.5f, 30},
                 {FillMethod::Horizontal, 1.0f, 390, 30},
                 {FillMethod::Vertical, 0.5f, 390, 15},
                 {FillMethod::Horizontal, 0.0f, 0, 0},
                 {FillMethod::Horizontal, 1.7f, 390, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        bar->fillMethod = c.method;
        bar->fillAmount = c.amount;
        UiBatch batch;
        ui->Build(batch, 800, 600);
        // An empty fill must add no vertices at all, not a quad without width. The bar is the only
        // thing in this scene that draws.
        if (c.width == 0) {
            EXPECT_TRUE(batch.vertices.empty());
            continue;
        }
        // A straight fill is a single quad, cut down to the filled part.
        ASSERT_EQ(batch.vertices.size(), 4u);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (auto& v : batch.vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        // The fill grows from the left edge, so that edge stays at 10 for each amount and method
        // here.
        EXPECT_NEAR(minX, 10, 0.01f);
        EXPECT_NEAR(maxX - minX, c.width, 0.01f);
        EXPECT_NEAR(maxY - minY, c.height, 0.01f);
    }
}

TEST_F(LayoutTest, RadialFillCoversTheRightShareOfTurns) {
    Load(kHud);
    auto* bar = Get<Image>("Canvas/Frame/Bar");
    bar->fillMethod = FillMethod::Radial360;
    bar->fillAmount = 0.5f;
    UiBatch batch;
    ui->Build(batch, 800, 600);
    ASSERT_FALSE(batch.vertices.empty());
    float maxX = -1e9f;
    for (auto& v : batch.vertices)
        maxX = std::max(maxX, v.position.x);
    // Clockwise from the top, half a turn covers the right half only.
    EXPECT_NEAR(maxX, 10 + 390, 0.01f);
    float minX = 1e9f;
    for (auto& v : batch.vertices)
        minX = std::min(minX, v.position.x);
    // The middle of the bar is at 10 + 390 / 2 = 205 less the 10 already counted in 195, and no
    // vertex may lie to the left of it.
    EXPECT_NEAR(minX, 10 + 195, 0.01f);
}

class TextFitTest : public UiFixture {
protected:
    // Loads a new scene holding one label of the given size, with best fit on between 8 and 60.
    // The text is set on the component after loading, so it needs no JSON escaping, even with line
    // breaks in it.
    Text& Label(float w, float h, const std::string& text) {
        Load(
            R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            {"name": "Label", "components": [)" +
            RectJson(0, 0, w, h) + R"(, {"type": "Text",
               "fields": {"fontSize": 14, "resizeTextForBestFit": true, "resizeTextMinSize": 8, "resizeTextMaxSize": 60}}]}]}]})");
        auto* t = Get<Text>("Canvas/Label");
        t->text = text;
        return *t;
    }
};

TEST_F(TextFitTest, BestFitPicksTheLargestSizeThatFits) {
    Text& t = Label(200, 40, "Level 12");
    Rect box = t.rectTransform()->rect();
    int size = t.ResolvedFontSize();
    // Fitting at this size but not at the next one up is what makes it the largest, so the test
    // needs no exact number that would depend on the font's metrics.
    EXPECT_TRUE(t.FitsAt(size, box));
    EXPECT_FALSE(t.FitsAt(size + 1, box));
    EXPECT_GT(size, 20); // limited by the height, far above the 14 set
    EXPECT_LT(size, 40);
}

TEST_F(TextFitTest, LongTextShrinksAndWraps) {
    Text& shortText = Label(200, 80, "Go");
    // The size is taken before the second Label call, which loads another scene; the first
    // reference is not used after that.
    int shortSize = shortText.ResolvedFontSize();
    Text& t = Label(200, 80, "Score 1000 by drifting in one go without a crash");
    int size = t.ResolvedFontSize();
    EXPECT_LT(size, shortSize);
    EXPECT_TRUE(t.FitsAt(size, t.rectTransform()->rect()));
    EXPECT_GT(t.Lines(size).size(), 1u);
}

TEST_F(TextFitTest, MaximumSizeCapsShortTexts) {
    Text& t = Label(600, 300, "1");
    // The box has room for a far larger digit, so the maximum decides the size here.
    EXPECT_EQ(t.ResolvedFontSize(), 60);
    t.resizeTextMaxSize = 30;
    // A changed limit counts from the next call, with no reload or layout in between. With best
    // fit off, the plain fontSize of 14 is used and the limits no longer matter.
    EXPECT_EQ(t.ResolvedFontSize(), 30);
    t.resizeTextForBestFit = false;
    EXPECT_EQ(t.ResolvedFontSize(), 14);
}

TEST_F(TextFitTest, TextThatNeverFitsGetsTheMinimumSize) {
    Text& t = Label(20, 10, "A sentence far too long for its box");
    // The result is the minimum even though the text still does not fit, so callers cannot take a
    // resolved size as proof that FitsAt holds.
    EXPECT_EQ(t.ResolvedFontSize(), 8);
}

TEST_F(TextFitTest, LineBreaksAndWrappingMakeLines) {
    Text& t = Label(1000, 300, "one\ntwo\n\nfour");
    // The empty line between two breaks counts as a line of its own.
    EXPECT_EQ(t.Lines(14).size(), 4u);
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    t.text = "a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o p q r s";
    // With Overflow the width breaks no lines, so all 45 letters stay on one.
    EXPECT_EQ(t.Lines(40).size(), 1u);
}

// Best fit breaks lines at spaces only: a word too wide for its box shrinks the text instead of
// being cut ("RIGHTSTIC" over "K"), down to the least size, where it runs over whole.
TEST_F(TextFitTest, WordsAreNeverBrokenAcrossLines) {
    struct Case {
        const char* what;
        float width, height;
        const char* text;
        std::vector<std::string> lines;
        // False where even the least size leaves the word wider than its box.
        bool fitsItsBox;
    };
    // The expected lines carry no spaces: "LEFT   STICK " must give "LEFT" and "STICK", with the
    // run of spaces at the break and the one at the end dropped.
    const Case cases[] = {
        {"one long word", 120, 200, "RIGHTSTICK", {"RIGHTSTICK"}, true},
        {"two words", 120, 200, "LEFT STICK", {"LEFT", "STICK"}, true},
        {"a word that fits", 400, 50, "A", {"A"}, true},
        {"a word too long at the least size", 20, 100, "RIGHTSTICK", {"RIGHTSTICK"}, false},
        {"spaces between and around words", 120, 200, "LEFT   STICK ", {"LEFT", "STICK"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text& t = Label(c.width, c.height, c.text);
        int size = t.ResolvedFontSize();
        std::vector<std::string> lines;
        for (const TextLine& line : t.Lines(size)) {
            std::string plain; // the cases are plain ASCII
            for (char32_t ch : line.chars)
                plain += char(ch);
            lines.push_back(plain);
        }
        EXPECT_EQ(lines, c.lines) << "at size " << size;
        EXPECT_EQ(t.FitsAt(size, t.rectTransform()->rect()), c.fitsItsBox) << "at size " << size;
        // At the maximum size the next size up might fit as well, since the limit and not the box
        // stopped the search, so the check is left out there.
        if (c.fitsItsBox && size < t.resizeTextMaxSize) {
            EXPECT_FALSE(t.FitsAt(size + 1, t.rectTransform()->rect())) << "the largest size that fits";
        }
    }
}

TEST_F(LayoutTest, RoundedCornersAndArcsStayInsideTheirShapes) {
    Load(kHud);
    auto* bar = Get<Image>("Canvas/Frame/Bar");
    bar->type = ImageType::Simple;
    bar->cornerRadius = 15;
    UiBatch batch;
    ui->Build(batch, 800, 600);
    // The bar fills x 10..400, y 10..40; with a radius of 15 nothing reaches the very corner, and the
    // soft edge reaches one pixel past the sides.
    float maxX = -1e9f, nearestCorner = 1e9f;
    for (auto& v : batch.vertices) {
        maxX = std::max(maxX, v.position.x);
        // Vertices with zero alpha belong to the faded outer edge and would bring the nearest
        // point closer to the corner than what is seen.
        if (v.color.a > 0) nearestCorner = std::min(nearestCorner, (v.position - Vec2{10, 10}).Length());
    }
    EXPECT_NEAR(maxX, 401, 0.01f);
    // The arc's centre lies 15 * sqrt(2) = 21.2 from the corner and the arc is 15 from its centre,
    // which leaves about 6.2. The arc is made of straight steps, hence the tolerance of a whole
    // pixel.
    EXPECT_NEAR(nearestCorner, 15 * (std::sqrt(2.0f) - 1), 1.0f)
        << "the drawn corner is the arc's (in steps)";

    // A 240-degree gauge filled halfway ends at the top of the circle it sits on.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Arc;
    bar->arcDegrees = 240;
    bar->arcWidth = 6;
    bar->fillAmount = 0.5f;
    // The batch is used again, so Build has to replace its contents: vertices left from the
    // rounded bar reach x 401 and would fail the check below.
    ui->Build(batch, 800, 600);
    float right = -1e9f;
    for (auto& v : batch.vertices)
        if (v.color.a > 0) right = std::max(right, v.position.x);
    // The bar's middle is at x 205. Half of 240 degrees ends at the top, so the drawn part lies on
    // the left side.
    EXPECT_NEAR(right, 205, 0.5f) << "no further right than the centre line";
}

TEST_F(LayoutTest, TextsNameTheirFontAndAnUnknownOneIsALoadError) {
    const std::string scene =
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "GEAR", "font": "FONT"}}]}]}]})";
    // Puts a font name in place of the scene's "FONT". The search respects case, so the lower-case
    // field name before it is not touched.
    auto with = [&](const std::string& font) {
        std::string s = scene;
        s.replace(s.find("FONT"), 4, font);
        return s;
    };
    Load(with("Bebas Neue"));
    Text& display = *Get<Text>("Canvas/Label");
    ASSERT_TRUE(display.font.font) << "fonts-bebas-neue is installed by scripts/setup-deps";
    // Measured before SetFont, because the same Text is then switched to the default face, which
    // an empty name selects.
    float condensed = display.PreferredSize().x;
    display.SetFont("");
    EXPECT_LT(condensed, display.PreferredSize().x * 0.8f)
        << "the display face is condensed beside DejaVu Sans";
    try {
        Load(with("Comic"));
        // FAIL returns from the test, so this line is reached only when loading did not throw.
        FAIL() << "an unknown font loaded";
    } catch (const std::exception& e) {
        // The message must name both the unknown font and the path of the object that asked for
        // it, so that a scene's author can find the place.
        EXPECT_NE(std::string(e.what()).find("unknown font \"Comic\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Canvas/Label"), std::string::npos) << e.what();
    }
}
