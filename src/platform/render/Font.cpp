/*
 * Decodes UTF-8, measures text from a TrueType file's own metrics, and packs its glyphs as
 * distance fields into part of a shared atlas. Measuring works straight after construction, with
 * fixed ratios when the file did not load. Drawing needs the glyph table too, which is filled
 * either by a bake or by taking over a cached one. The bake and the fingerprint walk the same
 * glyph set, which is what ties a cached atlas to its contents.
 */
#include "render/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "log/Log.h"

namespace bb {

// Needs index below text.size() and moves it past what it read. The lead byte gives the count of
// following bytes and the top bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
char32_t nextCodepoint(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(index++);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
    else return 0xFFFD;
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks a sequence is not consumed, so decoding resumes at it and a
        // following ASCII letter or newline is not lost.
        if (index >= text.size() || (byte(index) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(index++) & 0x3F);
    }
    return cp;
}

struct Font::Impl {
    // The stb font info keeps a pointer into these bytes, so they must stay unchanged for as long
    // as it is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Advances cached for the characters text uses most, in font units.
    std::unordered_map<char32_t, int> advances;
};

namespace {
// The characters the game's text uses: ASCII, Latin-1 and a few symbols.
std::vector<char32_t> glyphSet() {
    std::vector<char32_t> set;
    for (char32_t c = 32; c < 127; ++c) set.push_back(c);
    for (char32_t c = 160; c < 256; ++c) set.push_back(c);
    for (char32_t c : {U'\u2022', U'\u2026', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605',
                       U'\u20AC', U'\uFFFD'})
        set.push_back(c);
    return set;
}
}  // namespace

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("font: cannot open ", path);
        return;
    }
    impl_->data.assign(std::istreambuf_iterator<char>(in), {});
    if (!stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0))) {
        log::error("font: not a TrueType font: ", path);
        return;
    }
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    loaded_ = true;
}

Font::~Font() = default;

float Font::lineSpacing(float size) const {
    if (!loaded_) return size * 1.15f;
    // The descent is negative below the baseline, so the difference is the full glyph height,
    // which maps to size. With ascent 800, descent -200 and gap 100, size 20 gives a spacing of
    // 22.
    const float units = float(impl_->ascent - impl_->descent);
    return size * (units + float(impl_->lineGap)) / units;
}

float Font::ascent(float size) const {
    if (!loaded_) return size * 0.8f;
    return size * float(impl_->ascent) / float(impl_->ascent - impl_->descent);
}

// Advances are cached in unscaled font units, so one entry serves every size. The cache is written
// from a const method, so calls on one font must not overlap between threads.
float Font::advance(char32_t a, char32_t next, float size) const {
    if (!loaded_) return size * 0.55f;
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, size);
    int adv = 0;
    if (auto it = impl_->advances.find(a); it != impl_->advances.end()) {
        adv = it->second;
    } else {
        int lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, int(a), &adv, &lsb);
        impl_->advances.emplace(a, adv);
    }
    int kern = next ? stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(next)) : 0;
    return float(adv + kern) * scale;
}

float Font::lineWidth(std::string_view line, float size) const {
    float width = 0.0f;
    eachCodepoint(line, [&](char32_t c, char32_t next) { width += advance(c, next, size); });
    return width;
}

glm::vec2 Font::measure(std::string_view text, float size) const {
    float width = 0.0f;
    int lines = 0;
    eachLine(text, [&](std::string_view line) {
        width = std::max(width, lineWidth(line, size));
        ++lines;
    });
    // The last line adds its height but no gap: three lines at size 20 with spacing 22 measure 64.
    return {width, size + float(lines - 1) * lineSpacing(size)};
}

bool Font::bake(std::uint8_t* atlas, int atlasWidth, int atlasHeight, int regionY, int regionHeight) {
    if (!loaded_) return false;
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, kBakeSize);
    // Glyphs fill rows from left to right with a spare pixel around each, so linear filtering does
    // not pick up a neighbour.
    int x = 1, y = regionY + 1, rowHeight = 0;
    bool allFit = true;
    for (char32_t c : glyphSet()) {
        // Characters the font lacks stay out of the table, so glyph() falls back for them. Spaces
        // are let through, or they could be drawn as the replacement sign.
        if (c != U' ' && c != 0xA0 && !stbtt_FindGlyphIndex(&impl_->info, int(c))) continue;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The outline sits at 128 and the value falls by 128 / 6, about 21.3, per pixel, reaching
        // 0 at the edge of the padding.
        unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, scale, int(c), kBakePadding, 128,
                                                   128.0f / kBakePadding, &w, &h, &xoff, &yoff);
        Glyph g;
        if (sdf) {
            if (x + w + 1 > atlasWidth) {
                x = 1;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            if (y + h + 1 > regionY + regionHeight || y + h > atlasHeight) {
                stbtt_FreeSDF(sdf, nullptr);
                allFit = false;
                continue;
            }
            for (int row = 0; row < h; ++row)
                std::copy_n(sdf + row * w, w, atlas + (y + row) * atlasWidth + x);
            stbtt_FreeSDF(sdf, nullptr);
            g.uv0 = {float(x) / atlasWidth, float(y) / atlasHeight};
            g.uv1 = {float(x + w) / atlasWidth, float(y + h) / atlasHeight};
            g.offset = {float(xoff), float(yoff)};
            g.size = {float(w), float(h)};
            x += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        // A character without a bitmap, such as a space, is stored with zero size, so it is found
        // and draws nothing.
        glyphs_[c] = g;
    }
    if (!allFit) log::error("font: glyph atlas too small for ", path_);
    return allFit;
}

std::uint64_t Font::bakeFingerprint() const {
    // FNV-1a over everything the bake reads.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(impl_->data.data(), impl_->data.size());
    const float size = kBakeSize;
    const int padding = kBakePadding;
    mix(&size, sizeof size);
    mix(&padding, sizeof padding);
    const std::vector<char32_t> set = glyphSet();
    mix(set.data(), set.size() * sizeof(char32_t));
    return h;
}

const Font::Glyph* Font::glyph(char32_t c) const {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
    if (auto it = glyphs_.find(U'\uFFFD'); it != glyphs_.end()) return &it->second;
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return &it->second;
    return nullptr;
}

}  // namespace bb
