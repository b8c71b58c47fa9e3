#pragma once
// A TrueType font for UI text: exact metrics at any size (the null renderer measures text
// too) and, for drawing, glyphs baked once as signed distance fields so text stays sharp at
// every size and can carry an outline.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bb {

/// Decodes UTF-8 one code point at a time; malformed bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& index);

/// Calls fn(c, next) for each code point of the text with the one after it (0 after the
/// last): the pairs an advance with kerning is read for.
template <class Fn>
void eachCodepoint(std::string_view text, Fn fn) {
    std::size_t i = 0;
    char32_t c = i < text.size() ? nextCodepoint(text, i) : 0;
    while (c) {
        const char32_t next = i < text.size() ? nextCodepoint(text, i) : 0;
        fn(c, next);
        c = next;
    }
}

/// Calls fn(line) for each line of the text, split at '\n' (an empty text is one empty line).
template <class Fn>
void eachLine(std::string_view text, Fn fn) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        fn(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

class Font {
public:
    static constexpr float kBakeSize = 32.0f;  ///< pixel height the distance fields are baked at
    static constexpr int kBakePadding = 6;     ///< pixels of distance around each glyph
    /// Distance field units (of 255) per baked pixel.
    static constexpr float kDistancePerPixel = 128.0f / kBakePadding / 255.0f;

    /// Loads the file; a font that fails to load logs the path and measures with a fixed
    /// advance so layout still works.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return loaded_; }
    const std::string& path() const { return path_; }

    /// Line height is `size`; lines are `lineSpacing(size)` apart.
    float lineSpacing(float size) const;
    /// Distance from the top of a line to its baseline.
    float ascent(float size) const;
    float advance(char32_t a, char32_t next, float size) const;
    float lineWidth(std::string_view line, float size) const;
    glm::vec2 measure(std::string_view text, float size) const;

    struct Glyph {
        glm::vec2 uv0{0.0f}, uv1{0.0f};
        glm::vec2 offset{0.0f};  ///< top-left of the bitmap from the pen on the baseline, baked px
        glm::vec2 size{0.0f};    ///< bitmap size in baked pixels
    };
    /// Bakes the glyph set into an R8 atlas region. Returns false if it did not all fit.
    bool bake(std::uint8_t* atlas, int atlasWidth, int atlasHeight, int regionY, int regionHeight);
    /// Baked glyph of a code point (the replacement glyph if missing; null before bake).
    const Glyph* glyph(char32_t c) const;

    /// What a bake depends on: the font file's bytes, the bake size and padding and the glyph
    /// set. Two fonts with the same fingerprint bake the same atlas region.
    std::uint64_t bakeFingerprint() const;
    /// The baked glyphs, to keep with a cached atlas; and taking them back from one.
    const std::unordered_map<char32_t, Glyph>& glyphs() const { return glyphs_; }
    void adoptGlyphs(std::unordered_map<char32_t, Glyph> glyphs) { glyphs_ = std::move(glyphs); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    bool loaded_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace bb
