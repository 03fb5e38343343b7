/*
 * Reads TrueType files through stb_truetype and turns them into text metrics and glyph textures. A
 * font is usable only once loading has filled its private data; after that, metrics are font units
 * times a per-em scale times the requested size, with the raw numbers cached per code point or
 * pair. Drawing uses a separate atlas for each pixel size, packed on first request and kept with
 * the font. Shared fonts are cached by name, and failed loads are cached too. The UTF-8 decoder at
 * the end is independent of any font.
 */
#include "engine/ui/Font.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Texture.h"

#include <stb_truetype.h>

#include <filesystem>
#include <iterator>
#include <unordered_map>

namespace engine {

struct Font::Impl {
    // stb keeps a pointer into these bytes, so they must live as long as `info` and must not be
    // reallocated after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float emScale = 1; // font units per em -> 1
    // Advances and kerning in font units, looked up once per code point and pair.
    mutable std::unordered_map<char32_t, int> advances;
    // Keyed by the pair: left code point in the high 32 bits, right one in the low 32.
    mutable std::unordered_map<uint64_t, int> kerning;
};

// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    FileRead file = ReadAsset(path);
    if (!file) {
        if (error) *error = path + ": cannot read the font file: " + file.reason;
        return nullptr;
    }
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<Font> f(new Font());
    f->impl_ = std::make_unique<Impl>();
    f->impl_->data.assign(file.bytes.begin(), file.bytes.end());
    auto& d = f->impl_->data;
    // An empty file takes the -1 path before stb reads any byte; stb also returns -1 for data it
    // does not recognise.
    int offset = d.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, d.data(), offset)) {
        if (error) *error = path + ": not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->impl_->info, &f->impl_->ascent, &f->impl_->descent, &f->impl_->lineGap);
    // With 2048 units per em the scale is 1/2048, so an advance of 1024 at size 20 gives 10.
    f->impl_->emScale = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 1.0f);
    f->name = std::filesystem::path(path).stem().string();
    return f;
}

std::shared_ptr<Font> Font::Default() {
    // Runs once. A failure is logged once and the null is kept, so later calls do not try the file
    // again.
    static std::shared_ptr<Font> font = [] {
        std::string error;
        if (auto f = LoadFile(Resources::AssetsRoot() + "/fonts/DejaVuSans.ttf", &error)) return f;
        Log::Error("No UI font: " + error);
        return std::shared_ptr<Font>();
    }();
    return font;
}

namespace {
// The faces the build packs into the assets (from Debian's font packages, with their licences).
struct FaceFile {
    const char* name;
    const char* asset; // under the assets root
};
constexpr FaceFile kFaces[] = {
    {"Bebas Neue", "fonts/BebasNeue-Regular.otf"},
    {"Inter", "fonts/Inter-Regular.otf"},
    {"Inter SemiBold", "fonts/Inter-SemiBold.otf"},
};
} // namespace

bool Font::IsKnownName(const std::string& name) {
    if (name == "DejaVu Sans") return true;
    for (auto& f : kFaces)
        if (name == f.name) return true;
    return false;
}

std::shared_ptr<Font> Font::Named(const std::string& name) {
    if (name == "DejaVu Sans") return Default();
    // Holds nulls for faces that failed to load as well, which limits each to one attempt and one
    // log line.
    static std::map<std::string, std::shared_ptr<Font>> loaded;
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    for (auto& face : kFaces) {
        if (name != face.name) continue;
        std::string error;
        auto font = LoadFile(Resources::AssetsRoot() + "/" + face.asset, &error);
        if (font)
            font->name = face.name;
        else
            Log::Error("No UI font \"" + name + "\": " + error);
        return loaded[name] = font;
    }
    return nullptr;
}

float Font::Ascent(float size) const {
    return float(impl_->ascent) * impl_->emScale * size;
}
float Font::Descent(float size) const {
    return float(impl_->descent) * impl_->emScale * size;
}
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds its depth: 1900 - (-500) + 0 units at 2000 per
    // em and size 10 make 12.
    return float(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->emScale * size;
}

float Font::Advance(char32_t c, float size) const {
    auto it = impl_->advances.find(c);
    if (it == impl_->advances.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, int(c), &adv, &lsb);
        it = impl_->advances.emplace(c, adv).first;
    }
    return float(it->second) * impl_->emScale * size;
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    uint64_t pair = (uint64_t(a) << 32) | uint64_t(b);
    auto it = impl_->kerning.find(pair);
    if (it == impl_->kerning.end())
        it = impl_->kerning.emplace(pair, stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b))).first;
    return float(it->second) * impl_->emScale * size;
}

// The returned reference stays valid when other sizes are added, since std::map does not move its
// elements.
const GlyphAtlas& Font::Atlas(int pixelSize) {
    auto it = atlases_.find(pixelSize);
    if (it != atlases_.end()) return it->second;
    GlyphAtlas& atlas = atlases_[pixelSize];
    atlas.pixelSize = pixelSize;
    // Code points 32 to 126 and 160 to 255, 191 in all; others get no entry in `glyphs`.
    const int first[2] = {32, 160}, count[2] = {95, 96};
    std::vector<stbtt_packedchar> chars(191);
    // First guess: the smallest power of two from 128 up whose area holds 70% of 191 padded em
    // squares. At 32 pixels that is 154557, so 256 is too small and 512 is taken.
    int side = 128;
    while (side * side < 191 * (pixelSize + 2) * (pixelSize + 2) * 7 / 10)
        side *= 2;
    std::vector<unsigned char> bitmap;
    // Doubles the side and packs again from a cleared bitmap until both ranges fit or the side has
    // reached 4096.
    for (;; side *= 2) {
        bitmap.assign(size_t(side) * size_t(side), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, bitmap.data(), side, side, 0, 1, nullptr)) break;
        // STBTT_POINT_SIZE makes stb scale by the em, as `emScale` does; a plain size would scale
        // by ascent minus descent and the glyphs would not match the metrics.
        bool ok = stbtt_PackFontRange(&pc, impl_->data.data(), 0, STBTT_POINT_SIZE(float(pixelSize)),
                                      first[0], count[0], chars.data()) &&
                  stbtt_PackFontRange(&pc, impl_->data.data(), 0, STBTT_POINT_SIZE(float(pixelSize)),
                                      first[1], count[1], chars.data() + count[0]);
        stbtt_PackEnd(&pc);
        if (ok || side >= 4096) break;
    }
    // White everywhere with the glyph coverage in alpha, so the drawing colour alone decides the
    // text's colour.
    std::vector<uint8_t> rgba(bitmap.size() * 4, 255);
    for (size_t i = 0; i < bitmap.size(); ++i)
        rgba[i * 4 + 3] = bitmap[i];
    atlas.texture = std::make_shared<Texture2D>(side, side, std::move(rgba));
    atlas.texture->name = name + " " + std::to_string(pixelSize) + "px";
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < count[r]; ++i) {
            // The second range's glyphs follow the first's, from index 95.
            const stbtt_packedchar& p = chars[size_t((r ? count[0] : 0) + i)];
            float s = float(side);
            // stb measures offsets downwards from the baseline and Glyph upwards, hence the
            // negated y: a yoff of -12 becomes a top of 12.
            atlas.glyphs[char32_t(first[r] + i)] = {p.x0 / s, p.y0 / s, p.x1 / s, p.y1 / s,
                                                    p.xoff,   -p.yoff,  p.xoff2,  -p.yoff2};
        }
    return atlas;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // Continuation bytes the lead byte announces; -1 for a byte that cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text also becomes U+FFFD. With 3 bytes, a two-byte
        // lead at index 2 gives 3 >= 3 and is rejected before the loop below could read past the
        // end.
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9 gives 3,
        // then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) bad = true;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(bad ? char32_t(0xFFFD) : cp);
        // After a broken sequence only the lead byte is skipped, so a valid character right behind
        // it is still read.
        i += bad ? 1 : size_t(extra) + 1;
    }
    return out;
}

} // namespace engine
