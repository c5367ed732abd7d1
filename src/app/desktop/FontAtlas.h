#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace app {

/// A TrueType font baked once into a signed-distance atlas (one byte a texel, 128 on the
/// outline, more inside), so one texture draws crisp text at every size: the shader turns the
/// distance into coverage. Holds the printable ASCII and Latin-1 letters and a few symbols the
/// game's texts use; any other character is drawn as '?'.
class FontAtlas {
public:
    /// The size the glyphs are baked at, and the margin of distance around each, in pixels.
    static constexpr float kBakePixels = 40.0f;
    static constexpr int kPadding = 6;
    /// Distance units per texel step: the shader's (texel - 0.5) * 255 / this is pixels at bake size.
    static constexpr float kDistanceScale = 128.0f / static_cast<float>(kPadding);

    /// A glyph quad in viewport pixels (y up), with its atlas corners.
    struct Quad {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};  // at `min`'s corner: left, bottom
        glm::vec2 uvMax{0.0f};
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Reads and bakes a .ttf file; false with `error` set when it cannot be read or is no font.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool LoadFromMemory(std::vector<std::uint8_t> ttf, std::string& error);
    bool loaded() const { return !pixels_.empty(); }

    int width() const { return width_; }
    int height() const { return height_; }
    /// Row 0 is the top of the atlas.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    bool HasGlyph(char32_t codepoint) const { return Find(codepoint) != nullptr; }

    float LineHeight(float pixelSize) const;
    /// Width of the widest line of `utf8` (lines split at '\n') at `pixelSize`.
    float Measure(std::string_view utf8, float pixelSize) const;
    /// Appends the quads of `utf8` at `pixelSize`, each line centred in the rectangle, the block
    /// centred vertically. Lines wrap at spaces to fit a rectangle wider than 0; a word wider
    /// than the rectangle stays whole. Allocates nothing once `out` has grown.
    void Layout(std::string_view utf8, float pixelSize, const glm::vec2& rectMin, const glm::vec2& rectSize,
                std::vector<Quad>& out) const;

private:
    struct Glyph {
        char32_t codepoint = 0;
        int index = 0;           // the font's glyph index, for kerning
        glm::vec2 offset{0.0f};  // bitmap's top-left from the pen on the baseline, y down, bake px
        glm::vec2 size{0.0f};    // bake px
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0.0f;  // bake px
    };
    struct Font;

    const Glyph* Find(char32_t codepoint) const;
    const Glyph* FindOrFallback(char32_t codepoint) const;
    float Kern(const Glyph* a, const Glyph* b) const;
    /// Calls `line(begin, end, width)` for each line after wrapping, width in bake px.
    template <class F>
    void ForEachLine(std::string_view utf8, float maxBakeWidth, F&& line) const;
    float Advance(std::string_view utf8) const;

    std::unique_ptr<Font> font_;
    std::vector<Glyph> glyphs_;  // sorted by codepoint
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    float ascent_ = 0.0f;   // bake px, above the baseline
    float descent_ = 0.0f;  // bake px, below (positive)
    float lineGap_ = 0.0f;
};

/// Decodes one character of UTF-8 at `i` and moves `i` past it; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view utf8, std::size_t& i);

}  // namespace app
