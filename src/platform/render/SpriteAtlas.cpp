#include "render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include "render/SpriteShape.h"
#include "render/SpriteSheet.h"

namespace bb {

namespace {
using glm::vec2;

// The engine's own sprites; cell space -1..1, y up, negative inside.
float builtInDistance(SpriteId sprite, vec2 p) {
    const float r = glm::length(p);
    switch (sprite) {
        case SpriteId::Circle: return circleDistance(p, vec2(0.0f), 0.96f);
        case SpriteId::Ring: return std::abs(r - 0.8f) - 0.14f;
        case SpriteId::RoundedRect: return roundedBoxDistance(p, vec2(0.0f), vec2(0.95f), 0.4f);
        default: return -1.0f;
    }
}

int atlasRows() { return std::max(1, int((SpriteSheet::count() + kSpriteAtlasColumns - 1) / kSpriteAtlasColumns)); }

// White needs no margin; everything else keeps 4 pixels clear so mip levels do not bleed.
constexpr float kMargin = 4.0f / kSpriteCell;
}  // namespace

SpriteUv spriteUv(SpriteId sprite) {
    const int i = int(sprite);
    const vec2 cell(float(i % kSpriteAtlasColumns), float(i / kSpriteAtlasColumns));
    // Half the clear margin inside the cell, so filtering at a quad's edge never reaches the
    // next cell (a 1-pixel line of the neighbour's colour at a button's left edge).
    const float inset = sprite == SpriteId::White ? 0.25f : kMargin * 0.5f;
    const vec2 size(1.0f / kSpriteAtlasColumns, 1.0f / float(atlasRows()));
    return {(cell + vec2(inset)) * size, (cell + vec2(1.0f - inset)) * size};
}

RgbaImage buildSpriteAtlas() {
    RgbaImage atlas;
    atlas.width = kSpriteAtlasWidth;
    atlas.height = atlasRows() * kSpriteCell;
    atlas.pixels.assign(std::size_t(atlas.width) * std::size_t(atlas.height) * 4, 0);
    const float pixel = 2.0f / kSpriteCell;
    for (std::size_t s = 0; s < SpriteSheet::count(); ++s) {
        const auto sprite = SpriteId(s);
        const SpriteDesign* design = SpriteSheet::design(sprite);
        const int cx = int(s) % kSpriteAtlasColumns * kSpriteCell, cy = int(s) / kSpriteAtlasColumns * kSpriteCell;
        for (int y = 0; y < kSpriteCell; ++y) {
            for (int x = 0; x < kSpriteCell; ++x) {
                // cell space with room for the margin, y up
                vec2 p((x + 0.5f) / kSpriteCell * 2.0f - 1.0f, 1.0f - (y + 0.5f) / kSpriteCell * 2.0f);
                if (sprite != SpriteId::White) p /= 1.0f - kMargin * 2.0f;
                float alpha = 1.0f, shade = 1.0f;
                if (sprite == SpriteId::SoftCircle) {
                    const float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
                    alpha = t * t * (3.0f - 2.0f * t);
                } else if (sprite != SpriteId::White) {
                    const SpriteDesign::Sample sample = design ? design->at(p) : SpriteDesign::Sample{builtInDistance(sprite, p)};
                    alpha = std::clamp(0.5f - sample.distance / pixel, 0.0f, 1.0f);
                    const float rim = std::clamp((sample.distance + 0.07f) / pixel, 0.0f, 1.0f);
                    shade = sample.shade * (1.0f - 0.22f * rim);
                }
                std::uint8_t* out = &atlas.pixels[(std::size_t(cy + y) * std::size_t(atlas.width) + std::size_t(cx + x)) * 4];
                const auto grey = std::uint8_t(std::lround(shade * 255.0f));
                out[0] = out[1] = out[2] = grey;
                out[3] = std::uint8_t(std::lround(alpha * 255.0f));
            }
        }
    }
    return atlas;
}

}  // namespace bb
