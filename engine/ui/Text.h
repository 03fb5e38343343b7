#pragma once
// A text in one of the UI's fonts (DejaVu Sans unless `font` names another): size, colour,
// alignment in its rectangle, line breaks ("\n" and word wrap at spaces) and best fit (the largest
// size up to resizeTextMaxSize at which it fits its rectangle: a word too wide for the rectangle
// shrinks the text rather than breaking, down to resizeTextMinSize). An outline (`outlineWidth`
// canvas units of `outlineColor` around every glyph) keeps a text readable over a bright or busy
// 3D view.
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A font by name, as scene files give it ("Bebas Neue"); an empty name is the default font.
struct FontRef {
    std::string name;
    std::shared_ptr<Font> font;
};

struct TextLine {
    std::u32string chars;
    float width = 0;
};

// Lines of a text at a size, broken at "\n" and, when wrapping, at spaces to fit `width`; a word
// is never broken, so one wider than `width` runs over its line.
std::vector<TextLine> LayoutLines(const Font& font, const std::u32string& text, float size, float width,
                                  bool wrap);

class Text : public Graphic {
public:
    Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    FontRef font; // no font: the default font
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;

    void SetFont(const std::string& name);

    // The size the text is drawn at in its current rectangle (best fit applied).
    int ResolvedFontSize() const;
    // Whether the text fits `box` at `size`.
    bool FitsAt(int size, const Rect& box) const;
    // Width and height the text needs at its font size without wrapping.
    Vec2 PreferredSize() const;
    std::vector<TextLine> Lines(int size) const;

    void Populate(UiBuilder& builder, float groupAlpha, float canvasScale) override;
    static void Register(TypeBuilder<Text>& t);

protected:
    bool StillShows(float groupAlpha, float canvasScale) override;

private:
    Font* UsedFont() const;
    struct Shown {
        Look look;
        std::string text;
        const Font* font = nullptr;
        int fontSize;
        TextAnchor alignment;
        bool resizeTextForBestFit;
        int resizeTextMinSize, resizeTextMaxSize;
        float lineSpacing;
        HorizontalWrapMode horizontalOverflow;
        VerticalWrapMode verticalOverflow;
        Color outlineColor;
        float outlineWidth;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

} // namespace engine
