#pragma once
// TrueType fonts (stb_truetype) for UI texts: metrics for layout at any size, and glyph atlases
// rasterised per pixel size for drawing. The default font is DejaVu Sans.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

struct Glyph {
    float u0, v0, u1, v1;           // atlas rectangle (v0 = top of the glyph)
    float left, top, right, bottom; // pixels from the pen on the baseline, y up
};

struct GlyphAtlas {
    int pixelSize = 0;
    std::shared_ptr<Texture2D> texture;
    std::map<char32_t, Glyph> glyphs;
};

class Font {
public:
    ~Font();
    // Loads a TrueType file; null and `error` set when it cannot be read.
    static std::shared_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);
    // DejaVu Sans: assets/fonts/DejaVuSans.ttf if present, else the system copy.
    static std::shared_ptr<Font> Default();
    // The UI's named faces, loaded once from the system's font packages: "Bebas Neue" (titles and
    // numbers, fonts-bebas-neue), "Inter" and "Inter SemiBold" (text, fonts-inter), "DejaVu Sans".
    // Null, with a log line saying which package to install, when the file is missing; null and
    // no log line for a name that is not one of these.
    static std::shared_ptr<Font> Named(const std::string& name);
    static bool IsKnownName(const std::string& name);

    // Metrics in the units of `size` (the em size).
    float Ascent(float size) const;
    float Descent(float size) const; // negative
    float LineHeight(float size) const;
    float Advance(char32_t c, float size) const;
    float Kerning(char32_t a, char32_t b, float size) const;

    // The atlas for drawing at `pixelSize` pixels per em (built on first use).
    const GlyphAtlas& Atlas(int pixelSize);
    std::string name;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::map<int, GlyphAtlas> atlases_;
};

// UTF-8 to code points; broken sequences read as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

} // namespace engine
