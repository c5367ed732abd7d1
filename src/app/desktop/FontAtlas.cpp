/*
 * Bakes a TrueType font into one distance-field texture and lays out text with it. Loading renders
 * a fixed set of characters at one bake size, packs them and keeps their metrics in bake pixels;
 * measuring and layout scale these to the size asked for. Both go through ForEachLine, which
 * splits and wraps the text, and through NextCodepoint, which reads its UTF-8. A font must be
 * loaded before text gives any quads.
 */
#include "app/desktop/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace app {

// `info` points into the bytes of `ttf`, so the two are kept together and the bytes must not
// change while the font is in use.
struct FontAtlas::Font {
    std::vector<std::uint8_t> ttf;
    stbtt_fontinfo info{};
    float scale = 1.0f;  // font units to bake pixels
};

// Reads the character at `i`, which must be inside `s`, and moves `i` past it. The bytes E2 80 93
// give 0x2013: the lead adds 2, then each following byte adds six bits. A malformed sequence gives
// U+FFFD and moves on by one byte, so a caller's loop always ends.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence would run past the end of the text: a two-byte lead as the last byte stops
    // here.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = byte(i + static_cast<std::size_t>(k));
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + file.string();
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!LoadFromMemory(std::move(bytes), error)) {
        error += " (" + file.string() + ")";
        return false;
    }
    return true;
}

// The members change only after the font has been accepted, so a failed load leaves an earlier
// font usable.
bool FontAtlas::LoadFromMemory(std::vector<std::uint8_t> ttf, std::string& error) {
    auto font = std::make_unique<Font>();
    font->ttf = std::move(ttf);
    // Empty data has no first byte to look at, so it is turned into the same failure as a bad
    // font.
    const int offset = font->ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->ttf.data(), offset)) {
        error = "not a TrueType font";
        return false;
    }
    font->scale = stbtt_ScaleForPixelHeight(&font->info, kBakePixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);

    // What the game's texts use: ASCII, Latin-1 and a few signs of counters and buttons.
    std::vector<char32_t> wanted;
    for (char32_t c = 32; c < 127; ++c) wanted.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) wanted.push_back(c);
    for (char32_t c :
         {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2026', U'\u20AC',
          U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605', U'\u2665', U'\u2713', U'\u2717', U'\u221E'})
        wanted.push_back(c);

    struct Baked {
        Glyph glyph;
        unsigned char* bitmap = nullptr;
    };
    std::vector<Baked> baked;
    for (char32_t cp : wanted) {
        const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(cp));
        // Index 0 means the font lacks the character, which then falls back to '?' in the text.
        // The space is kept regardless, because its advance separates words.
        if (index == 0 && cp != U' ') continue;
        Baked b;
        b.glyph.codepoint = cp;
        b.glyph.index = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
        b.glyph.advance = static_cast<float>(advance) * font->scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // Each pixel holds a distance to the outline, with 128 on the edge itself, so the shape
        // stays sharp when scaled. A blank character such as the space yields no bitmap and keeps
        // only its advance.
        b.bitmap = stbtt_GetGlyphSDF(&font->info, font->scale, index, kPadding, 128, kDistanceScale, &w, &h,
                                     &xoff, &yoff);
        if (b.bitmap) {
            b.glyph.size = {static_cast<float>(w), static_cast<float>(h)};
            b.glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
        }
        baked.push_back(b);
    }

    // Shelf packing, in codepoint order, into a 512-wide atlas as tall as it needs.
    constexpr int kWidth = 512;
    int x = 0, y = 0, shelf = 0;
    std::vector<glm::ivec2> at(baked.size());
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const int w = static_cast<int>(baked[i].glyph.size.x), h = static_cast<int>(baked[i].glyph.size.y);
        // One empty pixel is left beside and below each glyph so that neighbours do not blend when
        // the texture is filtered. At x = 500 a glyph 20 wide would need 521, so it opens a new
        // shelf.
        if (x + w + 1 > kWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        at[i] = {x, y};
        x += w + 1;
        shelf = std::max(shelf, h);
    }
    // Rounded up to a power of two: 300 rows needed give a height of 512.
    int height = 1;
    while (height < y + shelf + 1) height *= 2;

    pixels_.assign(static_cast<std::size_t>(kWidth) * height, 0);
    glyphs_.clear();
    for (std::size_t i = 0; i < baked.size(); ++i) {
        Baked& b = baked[i];
        const int w = static_cast<int>(b.glyph.size.x), h = static_cast<int>(b.glyph.size.y);
        for (int row = 0; row < h; ++row)
            std::copy_n(b.bitmap + static_cast<std::ptrdiff_t>(row) * w, w,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(at[i].y + row) * kWidth + at[i].x);
        if (b.bitmap) stbtt_FreeSDF(b.bitmap, nullptr);
        // Atlas v runs down from the top row; quads go bottom-up, so uvMin is the bottom-left.
        b.glyph.uvMin = {static_cast<float>(at[i].x) / kWidth, static_cast<float>(at[i].y + h) / height};
        b.glyph.uvMax = {static_cast<float>(at[i].x + w) / kWidth, static_cast<float>(at[i].y) / height};
        glyphs_.push_back(b.glyph);
    }
    // Find searches by halves and needs this order. The list above does not provide it, as U+221E
    // comes last but is smaller than U+2605.
    std::sort(glyphs_.begin(), glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    width_ = kWidth;
    height_ = height;
    ascent_ = static_cast<float>(ascent) * font->scale;
    // The font gives the descent as a negative number; it is kept as a positive depth so that
    // LineHeight can add it.
    descent_ = static_cast<float>(-descent) * font->scale;
    lineGap_ = static_cast<float>(gap) * font->scale;
    font_ = std::move(font);
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t cp) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                               [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return it != glyphs_.end() && it->codepoint == cp ? &*it : nullptr;
}

// Null when the font lacks even '?'; callers then skip the character.
const FontAtlas::Glyph* FontAtlas::FindOrFallback(char32_t cp) const {
    if (const Glyph* g = Find(cp)) return g;
    return Find(U'?');
}

// The font's adjustment between two neighbours, in bake pixels; 0 at the start of a line, where
// there is no previous glyph.
float FontAtlas::Kern(const Glyph* a, const Glyph* b) const {
    if (!a || !b || !font_) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&font_->info, a->index, b->index)) * font_->scale;
}

float FontAtlas::LineHeight(float pixelSize) const {
    return (ascent_ + descent_ + lineGap_) * pixelSize / kBakePixels;
}

// Width in bake pixels of text on a single line; wrapping and line breaks are up to ForEachLine.
float FontAtlas::Advance(std::string_view s) const {
    float w = 0.0f;
    const Glyph* prev = nullptr;
    for (std::size_t i = 0; i < s.size();) {
        const Glyph* g = FindOrFallback(NextCodepoint(s, i));
        if (!g) continue;
        w += Kern(prev, g) + g->advance;
        prev = g;
    }
    return w;
}

// Calls `line` with the begin and end byte offsets in `s` and the width in bake pixels. A
// `maxWidth` of 0 turns wrapping off. Empty text gives one empty line, and a newline at the end
// adds one more.
template <class F>
void FontAtlas::ForEachLine(std::string_view s, float maxWidth, F&& line) const {
    std::size_t paragraph = 0;
    while (paragraph <= s.size()) {
        std::size_t end = s.find('\n', paragraph);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view p = s.substr(paragraph, end - paragraph);
        // Greedy wrapping at spaces.
        std::size_t start = 0;
        while (true) {
            std::size_t cut = p.size();
            float width = Advance(p.substr(start));
            if (maxWidth > 0.0f && width > maxWidth) {
                // Ends up at the last space before which the words still fit; the search stops at
                // the first that is too far.
                std::size_t best = std::string_view::npos;
                for (std::size_t k = p.find(' ', start); k != std::string_view::npos;
                     k = p.find(' ', k + 1)) {
                    if (k > start && Advance(p.substr(start, k - start)) <= maxWidth)
                        best = k;
                    else if (k > start)
                        break;
                }
                if (best == std::string_view::npos) {
                    // A word wider than the box stays whole: cut after it.
                    best = p.find(' ', start);
                    if (best == std::string_view::npos) best = p.size();
                }
                cut = best;
                width = Advance(p.substr(start, cut - start));
            }
            line(paragraph + start, paragraph + cut, width);
            if (cut >= p.size()) break;
            // Spaces at the break are dropped, so the next line starts with a word.
            start = cut;
            while (start < p.size() && p[start] == ' ') ++start;
            if (start >= p.size()) break;
        }
        // After the last paragraph this lies beyond the end of the text, which ends the loop.
        paragraph = end + 1;
    }
}

float FontAtlas::Measure(std::string_view s, float pixelSize) const {
    float widest = 0.0f;
    ForEachLine(s, 0.0f, [&](std::size_t, std::size_t, float w) { widest = std::max(widest, w); });
    return widest * pixelSize / kBakePixels;
}

// Centres the text in the rectangle both ways and appends its quads to `out` without clearing it.
// The lines are counted in a first pass, because the top of the block depends on their number: two
// lines of 20 in a box 100 high from 0 start at 70.
void FontAtlas::Layout(std::string_view s, float pixelSize, const glm::vec2& rectMin,
                       const glm::vec2& rectSize, std::vector<Quad>& out) const {
    if (!loaded() || s.empty() || pixelSize <= 0.0f) return;
    const float k = pixelSize / kBakePixels;
    // The box width is converted to bake pixels, the unit ForEachLine measures in; a box without
    // width does not wrap.
    const float maxWidth = rectSize.x > 0.0f ? rectSize.x / k : 0.0f;
    int lines = 0;
    ForEachLine(s, maxWidth, [&](std::size_t, std::size_t, float) { ++lines; });
    const float lineHeight = LineHeight(pixelSize);
    const float centreY = rectMin.y + rectSize.y * 0.5f;
    const float top = centreY + lineHeight * static_cast<float>(lines) * 0.5f;
    int row = 0;
    ForEachLine(s, maxWidth, [&](std::size_t begin, std::size_t end, float width) {
        const float baseline = top - (ascent_ + lineGap_ * 0.5f) * k - lineHeight * static_cast<float>(row++);
        float pen = rectMin.x + (rectSize.x - width * k) * 0.5f;
        const Glyph* prev = nullptr;
        const std::string_view text = s.substr(begin, end - begin);
        for (std::size_t i = 0; i < text.size();) {
            const Glyph* g = FindOrFallback(NextCodepoint(text, i));
            if (!g) continue;
            pen += Kern(prev, g) * k;
            if (g->size.x > 0.0f) {
                Quad q;
                // Glyph offsets grow downwards from the baseline while the quads grow upwards,
                // hence the subtraction. At k = 1, an offset of -30 and a height of 40 reach from
                // 10 below the baseline to 30 above it.
                q.min = {pen + g->offset.x * k, baseline - (g->offset.y + g->size.y) * k};
                q.max = {q.min.x + g->size.x * k, baseline - g->offset.y * k};
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                out.push_back(q);
            }
            pen += g->advance * k;
            prev = g;
        }
    });
}

}  // namespace app
