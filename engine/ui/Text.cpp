/*
 * Breaks a string into measured lines, settles a font size and emits one textured quad per visible
 * glyph. LayoutLines does the breaking for drawing, for best fit and for the preferred size, so
 * these agree on where lines end. Populate runs the chain: resolved size, lines, position of the
 * block in the rectangle, then glyphs from an atlas made for the size on screen. Layout stays in
 * canvas units; atlas pixels matter only when quads are built.
 */
#include "engine/ui/Text.h"

#include "engine/data/LoadContext.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Measures characters from `from` up to but not including `to`. Kerning is added only between
// pairs inside that range, so a pair split by a line break adds nothing.
float WidthOf(const Font& f, const std::u32string& s, size_t from, size_t to, float size) {
    float w = 0;
    for (size_t i = from; i < to; ++i) {
        w += f.Advance(s[i], size);
        if (i + 1 < to) w += f.Kerning(s[i], s[i + 1], size);
    }
    return w;
}

void Push(std::vector<TextLine>& lines, const Font& f, const std::u32string& s, size_t from, size_t to,
          float size) {
    while (to > from && s[to - 1] == U' ')
        --to; // trailing spaces do not count toward the width
    lines.push_back({s.substr(from, to - from), WidthOf(f, s, from, to, size)});
}
} // namespace

// A line holds whole words: it breaks only at spaces, and a word wider than `width` keeps a line of
// its own and runs over (best fit shrinks the text until it does not).
std::vector<TextLine> LayoutLines(const Font& font, const std::u32string& text, float size, float width,
                                  bool wrap) {
    // An empty text still gives one empty line, and a newline at the end adds another, so both
    // count toward the height.
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        size_t lineStart = start;
        if (wrap) {
            size_t lineEnd = lineStart; // end of the last word on the line
            // Words are added greedily, and each candidate line is measured afresh from its start
            // so that spaces and kerning count. A search that finds nothing returns npos, which is
            // past `end` and stops the loop.
            for (size_t word = text.find_first_not_of(U' ', start); word < end;) {
                // The cap at `end` keeps a word from running past the newline into the next
                // paragraph.
                size_t wordEnd = std::min(text.find(U' ', word), end);
                // The first test is false until the line holds a word, which is what lets an
                // overlong word keep its line. The small tolerance stops rounding from breaking a
                // line that just fits.
                if (lineEnd > lineStart && WidthOf(font, text, lineStart, wordEnd, size) > width + 0.01f) {
                    Push(lines, font, text, lineStart, lineEnd, size);
                    // The next line starts at the word itself, so the spaces at the break belong
                    // to neither line's width.
                    lineStart = word;
                }
                lineEnd = wordEnd;
                word = text.find_first_not_of(U' ', wordEnd);
            }
        }
        Push(lines, font, text, lineStart, end, size);
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

template <> struct Codec<FontRef> {
    static void Read(FontRef& v, const json& j, LoadContext& ctx) {
        // Null stands for no font of its own, and Write gives null back for an empty name.
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) FailType(ctx, "a font name", j);
        v.name = j.get<std::string>();
        if (!Font::IsKnownName(v.name))
            ctx.Fail("unknown font \"" + v.name + "\" (Bebas Neue, Inter, Inter SemiBold or DejaVu Sans)");
        v.font = Font::Named(v.name);
    }
    static void Write(const FontRef& v, json& j, SaveContext&) {
        j = v.name.empty() ? json(nullptr) : json(v.name);
    }
    static void Remap(FontRef&, const RemapTable&) {}
};

void Text::SetFont(const std::string& name) {
    font = {name, name.empty() ? nullptr : Font::Named(name)};
}

// A text without its own font uses one default font, fetched on first need and then shared by such
// texts.
Font* Text::UsedFont() const {
    if (font.font) return font.font.get();
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

std::vector<TextLine> Text::Lines(int size) const {
    Font* f = UsedFont();
    RectTransform* rt = rectTransform();
    if (!f) return {};
    // Without a rectangle the width is practically unlimited, so only newlines break lines.
    float width = rt ? rt->rect().width : 1e9f;
    return LayoutLines(*f, DecodeUtf8(text), float(size), width,
                       horizontalOverflow == HorizontalWrapMode::Wrap);
}

bool Text::FitsAt(int size, const Rect& box) const {
    Font* f = UsedFont();
    if (!f) return true;
    auto lines = LayoutLines(*f, DecodeUtf8(text), float(size), box.width,
                             horizontalOverflow == HorizontalWrapMode::Wrap);
    float height = f->LineHeight(float(size)) * lineSpacing * float(lines.size());
    if (height > box.height + 0.01f) return false;
    // Wrapping does not guarantee the width: a single word may run over, or wrapping may be off.
    for (auto& l : lines)
        if (l.width > box.width + 0.01f) return false;
    return true;
}

int Text::ResolvedFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    // Keeps the range valid for odd settings: the minimum is at least 1 and the maximum never
    // below the minimum.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    if (FitsAt(hi, rt->rect())) return hi;
    // Largest size that fits; the minimum size when none does.
    while (lo < hi) {
        // Rounding up makes the loop end. With lo 10 and hi 11, rounding down would try 10 again
        // and again once it fits; this tries 11. The search relies on smaller sizes fitting
        // whenever a larger one does.
        int mid = (lo + hi + 1) / 2;
        if (FitsAt(mid, rt->rect()))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

Vec2 Text::PreferredSize() const {
    Font* f = UsedFont();
    if (!f) return {};
    // Measured unwrapped at fontSize, so neither the current rectangle nor best fit affects the
    // answer.
    auto lines = LayoutLines(*f, DecodeUtf8(text), float(fontSize), 1e9f, false);
    float w = 0;
    for (auto& l : lines)
        w = std::max(w, l.width);
    return {w, f->LineHeight(float(fontSize)) * lineSpacing * float(lines.size())};
}

bool Text::StillShows(float groupAlpha, float canvasScale) {
    // A snapshot of what the drawing depends on. A new field that Populate reads must be compared
    // here or in CurrentLook, or changing it may not refresh the text.
    Shown now{CurrentLook(groupAlpha, canvasScale),
              text,
              UsedFont(),
              fontSize,
              alignment,
              resizeTextForBestFit,
              resizeTextMinSize,
              resizeTextMaxSize,
              lineSpacing,
              horizontalOverflow,
              verticalOverflow,
              outlineColor,
              outlineWidth};
    return Unchanged(shown_, std::move(now));
}

void Text::Populate(UiBuilder& b, float groupAlpha, float canvasScale) {
    RectTransform* rt = rectTransform();
    Font* f = UsedFont();
    if (!rt || !f || text.empty()) return;
    int size = ResolvedFontSize();
    Rect r = rt->rect();
    auto lines = Lines(size);
    float lineH = f->LineHeight(float(size)) * lineSpacing;
    float blockH = lineH * float(lines.size());
    int a = int(alignment);
    // Alignment counts along rows of three from the upper left: 5 gives column 2, row 1, which is
    // right and middle.
    int col = a % 3, row = a / 3;
    // Top edge of the block, with y upward. For a box from -50, 100 high, and a block of 40, the
    // middle row gives 20 and the bottom row -10.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + blockH) * 0.5f : r.y + blockH;
    // The atlas is made at the size seen on screen to keep glyphs sharp. The clamp bounds its
    // size, and k makes up for it: size 200 at scale 1 uses 160 pixels, each drawn 1.25 units
    // wide.
    int px = std::clamp(int(std::lround(float(size) * canvasScale)), 4, 160);
    const GlyphAtlas& atlas = f->Atlas(px);
    float k = float(size) / float(px); // canvas units per atlas pixel
    Color c = DrawColor(groupAlpha);
    const Affine2& m = rt->localToScreen();
    // The outline is the glyphs drawn in the outline colour at eight offsets around each one.
    Color outline{outlineColor.r * tint_.r, outlineColor.g * tint_.g, outlineColor.b * tint_.b,
                  outlineColor.a * tint_.a * groupAlpha * fade_};
    std::vector<Vec2> offsets;
    if (outlineWidth > 0 && outline.a > 0)
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * kPi / 4;
            offsets.push_back({std::cos(a) * outlineWidth, std::sin(a) * outlineWidth});
        }
    auto drawLines = [&](Vec2 offset, const Color& colour) {
        float baseline = top - f->Ascent(float(size)) + offset.y;
        for (auto& line : lines) {
            // Drops lines whose descent falls below the box. Taking the offset back out makes the
            // outline passes stop at the same line as the fill. Lines rising above the box are
            // still drawn.
            if (verticalOverflow == VerticalWrapMode::Truncate &&
                baseline - offset.y + f->Descent(float(size)) < r.y - 0.5f)
                break;
            float x = offset.x + (col == 0   ? r.x
                                  : col == 1 ? r.x + (r.width - line.width) * 0.5f
                                             : r.x + r.width - line.width);
            for (size_t i = 0; i < line.chars.size(); ++i) {
                char32_t ch = line.chars[i];
                auto g = atlas.glyphs.find(ch);
                // A character missing from the atlas is drawn as a question mark, but the pen
                // moves by the advance of the original, matching the measured width.
                if (g == atlas.glyphs.end()) g = atlas.glyphs.find(U'?');
                if (g != atlas.glyphs.end() && ch != U' ') {
                    const Glyph& gl = g->second;
                    Vec2 p[4] = {m * Vec2{x + gl.left * k, baseline + gl.bottom * k},
                                 m * Vec2{x + gl.right * k, baseline + gl.bottom * k},
                                 m * Vec2{x + gl.right * k, baseline + gl.top * k},
                                 m * Vec2{x + gl.left * k, baseline + gl.top * k}};
                    // v0 belongs to the top of the glyph, so the bottom corners, which come first,
                    // take v1.
                    Vec2 uv[4] = {{gl.u0, gl.v1}, {gl.u1, gl.v1}, {gl.u1, gl.v0}, {gl.u0, gl.v0}};
                    b.Quad(atlas.texture.get(), p, uv, colour);
                }
                // Outside the glyph test, so that spaces move the pen too.
                x += f->Advance(ch, float(size));
                if (i + 1 < line.chars.size()) x += f->Kerning(ch, line.chars[i + 1], float(size));
            }
            baseline -= lineH;
        }
    };
    // The outline goes first so that the fill covers its inner part.
    for (Vec2 o : offsets)
        drawLines(o, outline);
    drawLines({0, 0}, c);
}

void Text::Register(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field<Color>("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .field("lineSpacing", &Text::lineSpacing)
        .field("horizontalOverflow", &Text::horizontalOverflow)
        .field("verticalOverflow", &Text::verticalOverflow)
        .field<bool>("raycastTarget", &Text::raycastTarget)
        .field("font", &Text::font)
        .field<Color>("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth);
}

} // namespace engine
