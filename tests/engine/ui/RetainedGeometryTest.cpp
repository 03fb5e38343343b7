/*
 * Checks that graphics keep the geometry they built and build again only when a change shows,
 * while the result stays the same as a fresh build. The builds() counters tell which graphics were
 * built, and a comparison with a batch populated from scratch tells whether kept geometry is still
 * right. Two tests run whole engine frames through a render system, one with a device that draws
 * no pixels and one that keeps the UI it is given. The last test applies the same idea to the
 * font, comparing its kerning with that of a newly loaded one.
 */
#include "UiFixture.h"

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstring>
#include <functional>

using namespace engine;
using namespace uitest;

namespace {

// A panel (rounded, with a border) holding a speed readout, and a timer beside it.
const char* kRetainedHud =
    R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Panel", "components": [)"
    R"({"type": "RectTransform", "fields": {"anchoredPosition": [-100, 0], "sizeDelta": [300, 120]}},
       {"type": "Image", "fields": {"cornerRadius": 16, "borderWidth": 3, "borderColor": [1, 1, 1, 1],
                                    "color": [0.1, 0.1, 0.1, 0.8]}}],
     "children": [{"name": "Speed", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [-20, -20]}},
        {"type": "Text", "fields": {"text": "88 MPH", "fontSize": 40, "alignment": "MiddleCenter",
                                    "outlineWidth": 2, "outlineColor": [0, 0, 0, 1]}}]}]},
    {"name": "Timer", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [200, 0], "sizeDelta": [160, 60]}},
       {"type": "Text", "fields": {"text": "0:42.10", "fontSize": 30, "resizeTextForBestFit": true}}]}
  ]}]})";

// Order counts: the same quads drawn in another order make a different batch. The vertices are
// compared byte by byte, so even 0.0 and -0.0 differ and kept geometry must match a fresh build
// exactly.
bool SameBatch(const UiBatch& a, const UiBatch& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
        a.commands.size() != b.commands.size())
        return false;
    for (size_t i = 0; i < a.commands.size(); ++i)
        if (a.commands[i].texture != b.commands[i].texture || a.commands[i].first != b.commands[i].first ||
            a.commands[i].count != b.commands[i].count)
            return false;
    // Two empty batches are settled before memcmp, which must not be given the null pointer an
    // empty vector may return. The sizes were found equal above, so the comparison stays inside
    // both arrays.
    return a.vertices.empty() ||
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UiVertex)) == 0;
}

// A device that makes pictures: the UI it is given is kept for the test to look at.
struct PictureDevice : NullRenderDevice {
    // Says that the frames will be seen. With the plain NullRenderDevice the same scene builds no
    // geometry, as the headless test shows.
    bool drawsPixels() const override { return true; }
    void DrawUi(const UiBatch& batch, RenderTexture* target, int w, int h) override {
        // Copied, because the batch is the caller's; each call replaces the one before, so only
        // the latest picture is kept.
        last = batch;
        NullRenderDevice::DrawUi(batch, target, w, h);
    }
    UiBatch last;
};

} // namespace

// The changes in the test table reach the scene through a reference to this class, so Find, Get
// and the shortcuts below have to be public.
class RetainedGeometryTest : public UiFixture {
public:
    using UiFixture::Find;
    using UiFixture::Get;
    Image& panel() { return *Get<Image>("Canvas/Panel"); }
    Text& speed() { return *Get<Text>("Canvas/Panel/Speed"); }
    Text& timer() { return *Get<Text>("Canvas/Timer"); }

    // The UI drawn from scratch, every graphic populated afresh in drawing order.
    UiBatch FromScratch(int w, int h) {
        // Layout comes first because the rectangles and the canvas scale read below must belong to
        // this window size.
        ui->Layout(w, h);
        UiBatch batch;
        UiBuilder b(batch);
        float scale = Get<Canvas>("Canvas")->scaleFactor();
        float alpha = 1;
        // The group's alpha covers the panel and the speed inside it but not the timer, which is
        // drawn with 1. The order of panel, speed and timer is the scene's drawing order, and
        // SameBatch depends on it.
        if (auto* g = Find("Canvas/Panel")->GetComponent<CanvasGroup>()) alpha = g->alpha;
        if (Find("Canvas/Panel")->activeSelf()) {
            panel().Populate(b, alpha, scale);
            if (Find("Canvas/Panel/Speed")->activeSelf()) speed().Populate(b, alpha, scale);
        }
        timer().Populate(b, 1, scale);
        return batch;
    }
};

TEST_F(RetainedGeometryTest, RebuildsOnlyWhatAChangeShowsAndDrawsWhatAFreshBuildDraws) {
    struct Case {
        const char* what;
        // Changes the loaded scene in place. The change stays for the cases that follow.
        std::function<void(RetainedGeometryTest&)> change;
        int width = 800, height = 600;
        // A child that inherits place or alpha from the panel is expected to build along with it;
        // a new colour or border on the panel leaves the child alone.
        bool panel, speed, timer; // which graphics build again
    } cases[] = {
        {"nothing", [](auto&) {}, 800, 600, false, false, false},
        {"the speed's text", [](auto& t) { t.speed().text = "89 MPH"; }, 800, 600, false, true, false},
        {"the timer's text (best fit)", [](auto& t) { t.timer().text = "0:42.12"; }, 800, 600, false, false,
         true},
        {"the panel's colour",
         [](auto& t) {
             t.panel().color = Color{0.2f, 0.1f, 0.1f, 0.8f};
         },
         800, 600, true, false, false},
        {"a button's tint",
         [](auto& t) {
             t.panel().SetTint({0.5f, 0.5f, 0.5f, 1});
         },
         800, 600, true, false, false},
        {"the border", [](auto& t) { t.panel().borderWidth = 5; }, 800, 600, true, false, false},
        {"the text's outline", [](auto& t) { t.speed().outlineWidth = 3; }, 800, 600, false, true, false},
        {"the font size", [](auto& t) { t.speed().fontSize = 36; }, 800, 600, false, true, false},
        {"the panel's size (its child's layout follows)",
         [](auto& t) {
             t.template Get<RectTransform>("Canvas/Panel")->sizeDelta = {320, 120};
         },
         800, 600, true, true, false},
        {"the panel's place",
         [](auto& t) {
             t.Find("Canvas/Panel")->transform().SetLocalScale({1.1f, 1.1f, 1});
         },
         800, 600, true, true, false},
        {"the group's alpha",
         [](auto& t) { t.Find("Canvas/Panel")->template AddComponent<CanvasGroup>()->alpha = 0.5f; }, 800,
         600, true, true, false},
        {"the canvas size", [](auto&) {}, 1280, 720, true, true, true},
        {"hiding the speed", [](auto& t) { t.Find("Canvas/Panel/Speed")->SetActive(false); }, 1280, 720,
         false, false, false},
        {"showing it again as it was", [](auto& t) { t.Find("Canvas/Panel/Speed")->SetActive(true); }, 1280,
         720, false, false, false},
    };
    Load(kRetainedHud);
    // Builds everything once, so that the first case, which changes nothing, can expect no builds
    // at all.
    UiBatch before;
    ui->Build(before, 800, 600);
    // The cases build on one another, so their order matters. The last two keep the 1280 x 720
    // window of the case before them, because going back to 800 x 600 would rebuild everything.
    // Showing the speed again expects no build, so hiding a graphic must not drop its geometry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int panelBuilds = panel().builds(), speedBuilds = speed().builds(), timerBuilds = timer().builds();
        c.change(*this);
        UiBatch now;
        ui->Build(now, c.width, c.height);
        EXPECT_EQ(panel().builds() - panelBuilds, c.panel ? 1 : 0);
        EXPECT_EQ(speed().builds() - speedBuilds, c.speed ? 1 : 0);
        EXPECT_EQ(timer().builds() - timerBuilds, c.timer ? 1 : 0);
        // This comes after the counters are compared, and the next case reads them anew, so the
        // direct Populate calls in FromScratch cannot disturb the counts.
        EXPECT_TRUE(SameBatch(now, FromScratch(c.width, c.height)));
        // Each other case must alter the picture; otherwise its row would prove nothing about
        // stale geometry.
        if (std::string(c.what) != "nothing") {
            EXPECT_FALSE(SameBatch(now, before)) << "the change does not show";
        }
        before = now;
    }
}

TEST_F(RetainedGeometryTest, HeadlessFramesBuildNothingYetKeepTheLayout) {
    Load(kRetainedHud);
    RenderSystem renderer(std::make_unique<NullRenderDevice>());
    ui->AttachTo(renderer);
    for (int i = 0; i < 5; ++i) {
        // A new text in each frame would call for a build each time if anything were drawn.
        speed().text = std::to_string(80 + i) + " MPH";
        engine.Frame(kDt);
        renderer.Render();
    }
    EXPECT_EQ(panel().builds() + speed().builds() + timer().builds(), 0);
    EXPECT_EQ(renderer.device().stats.uiQuads, 0);
    Rect r = Get<RectTransform>("Canvas/Panel")->screenRect();
    // The panel's centre is 100 left of the middle of an 800 pixel window, and half its width is
    // 150, so its left edge is at 150. Layout has to run even though no geometry is built.
    EXPECT_NEAR(r.x, 400 - 100 - 150, 0.01f);
    EXPECT_NEAR(r.width, 300, 0.01f);
}

TEST_F(RetainedGeometryTest, FramesForPicturesRebuildOnlyTheTextThatChanges) {
    Load(kRetainedHud);
    auto device = std::make_unique<PictureDevice>();
    // Taken before the device moves into the renderer. Moving the unique_ptr leaves the object
    // where it is, so the reference holds as long as the renderer lives.
    PictureDevice& pictures = *device;
    RenderSystem renderer(std::move(device));
    ui->AttachTo(renderer);
    const int frames = 6;
    for (int i = 0; i < frames; ++i) {
        speed().text = std::to_string(80 + i) + " MPH";
        engine.Frame(kDt);
        renderer.Render();
    }
    // The text differs in each of the six frames, "80 MPH" to "85 MPH", so the speed builds six
    // times. The panel and the timer build in the first frame and are kept afterwards.
    EXPECT_EQ(speed().builds(), frames);
    EXPECT_EQ(panel().builds(), 1);
    EXPECT_EQ(timer().builds(), 1);
    EXPECT_TRUE(SameBatch(pictures.last, FromScratch(800, 600)));
}

TEST(FontKerning, KeptPairsMatchAFreshFontInAnyOrder) {
    auto font = Font::Default();
    ASSERT_TRUE(font);
    std::string error;
    auto fresh = Font::LoadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error);
    ASSERT_TRUE(fresh) << error;
    const std::u32string letters = U"AVTWYoaLP.,'";
    // Asks the default font for all 144 ordered pairs first, so that the loops below read pairs it
    // has already met, in the reverse order.
    for (char32_t a : letters)
        for (char32_t b : letters)
            font->Kerning(a, b, 20);
    int kerned = 0;
    for (auto a = letters.rbegin(); a != letters.rend(); ++a)
        for (auto b = letters.rbegin(); b != letters.rend(); ++b) {
            EXPECT_FLOAT_EQ(font->Kerning(*a, *b, 20), fresh->Kerning(*a, *b, 20));
            // The pairs were first asked for at size 20, so this shows that a kept value is not
            // handed out unchanged for another size.
            EXPECT_FLOAT_EQ(font->Kerning(*a, *b, 33), fresh->Kerning(*a, *b, 33));
            kerned += fresh->Kerning(*a, *b, 20) != 0;
        }
    // If the font kerned none of these pairs, the comparisons above would only match zeros with
    // zeros.
    EXPECT_GT(kerned, 4); // the pairs are ones the font kerns
    // "To" and "oT" kern differently, so a pair must be kept with its order.
    EXPECT_NE(fresh->Kerning(U'T', U'o', 20), fresh->Kerning(U'o', U'T', 20));
}
