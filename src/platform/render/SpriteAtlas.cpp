#include "render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bb {

namespace {
using glm::vec2;

// Signed distances in cell space (-1..1, y up); negative inside.
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float roundedBox(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float ellipse(vec2 p, vec2 c, vec2 radii) {
    const vec2 q = (p - c) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// Any simple polygon (winding test for the sign).
float polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float unite(float a, float b) { return std::min(a, b); }
float intersect(float a, float b) { return std::max(a, b); }

std::vector<vec2> starPoints() {
    std::vector<vec2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = float(i) * 3.14159265f / 5.0f;
        const float r = i % 2 == 0 ? 0.97f : 0.42f;
        v.push_back({r * std::sin(a), r * std::cos(a) - 0.06f});
    }
    return v;
}

struct Shape {
    float distance;  ///< to the outline
    float shade = 1.0f;  ///< grey detail inside (1 white)
};

Shape shapeAt(SpriteId sprite, vec2 p) {
    static const std::vector<vec2> star = starPoints();
    static const std::vector<vec2> arrow = {{0.0f, 0.95f}, {-0.75f, 0.12f}, {-0.28f, 0.12f}, {-0.28f, -0.92f},
                                            {0.28f, -0.92f}, {0.28f, 0.12f}, {0.75f, 0.12f}};
    static const std::vector<vec2> play = {{-0.55f, 0.8f}, {-0.55f, -0.8f}, {0.82f, 0.0f}};
    static const std::vector<vec2> heartTip = {{-0.86f, 0.2f}, {0.0f, -0.86f}, {0.86f, 0.2f}};
    static const std::vector<vec2> bolt = {{0.25f, 0.97f}, {-0.6f, -0.08f}, {-0.05f, -0.08f},
                                           {-0.3f, -0.97f}, {0.6f, 0.12f}, {0.05f, 0.12f}};
    const float r = glm::length(p);
    switch (sprite) {
        case SpriteId::White: return {-1.0f};
        case SpriteId::Circle: return {r - 0.96f};
        case SpriteId::SoftCircle: return {-1.0f};
        case SpriteId::Ring: return {std::abs(r - 0.8f) - 0.14f};
        case SpriteId::RoundedRect: return {roundedBox(p, {0, 0}, {0.95f, 0.95f}, 0.4f)};
        case SpriteId::Fist: {
            float d = roundedBox(p, {0.0f, -0.2f}, {0.62f, 0.5f}, 0.22f);
            for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) d = unite(d, roundedBox(p, {x, 0.36f}, {0.16f, 0.3f}, 0.15f));
            const float thumb = segment(p, {-0.62f, -0.05f}, {0.12f, -0.12f}, 0.17f);
            d = unite(d, thumb);
            float shade = 1.0f;
            for (float x : {-0.3f, 0.0f, 0.3f})
                if (std::abs(p.x - x) < 0.025f && p.y > 0.12f) shade = 0.6f;
            if (std::abs(thumb) < 0.03f && p.y > -0.35f) shade = 0.6f;
            return {d, shade};
        }
        case SpriteId::Foot: {
            float d = ellipse(p, {0.0f, -0.22f}, {0.4f, 0.66f});
            d = unite(d, ellipse(p, {0.05f, 0.25f}, {0.44f, 0.32f}));
            const vec2 toes[] = {{-0.33f, 0.72f}, {-0.1f, 0.8f}, {0.12f, 0.78f}, {0.3f, 0.7f}, {0.45f, 0.56f}};
            const float radius[] = {0.16f, 0.13f, 0.12f, 0.11f, 0.1f};
            for (int i = 0; i < 5; ++i) d = unite(d, circle(p, toes[i], radius[i]));
            return {d};
        }
        case SpriteId::Shield: {
            float d = intersect(circle(p, {0.55f, 0.3f}, 1.25f), circle(p, {-0.55f, 0.3f}, 1.25f));
            d = intersect(d, p.y - 0.78f);
            const float inner = intersect(intersect(circle(p, {0.55f, 0.3f}, 1.05f), circle(p, {-0.55f, 0.3f}, 1.05f)), p.y - 0.6f);
            return {d, std::abs(inner) < 0.035f ? 0.62f : 1.0f};
        }
        case SpriteId::JumpArrow: return {polygon(p, arrow)};
        case SpriteId::Star: return {polygon(p, star)};
        case SpriteId::Coin: {
            const float shade = std::abs(r - 0.7f) < 0.05f ? 0.62f : (r < 0.65f ? 0.9f : 1.0f);
            return {r - 0.95f, shade};
        }
        case SpriteId::Heart: {
            float d = unite(circle(p, {-0.42f, 0.34f}, 0.46f), circle(p, {0.42f, 0.34f}, 0.46f));
            return {unite(d, polygon(p, heartTip))};
        }
        case SpriteId::Pause:
            return {unite(roundedBox(p, {-0.36f, 0}, {0.21f, 0.78f}, 0.08f), roundedBox(p, {0.36f, 0}, {0.21f, 0.78f}, 0.08f))};
        case SpriteId::Play: return {polygon(p, play) - 0.04f};
        case SpriteId::Cross:
            return {unite(segment(p, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.19f), segment(p, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.19f))};
        case SpriteId::Lightning: return {polygon(p, bolt)};
    }
    return {1.0f};
}

// White needs no margin; everything else keeps 4 pixels clear so mip levels do not bleed.
constexpr float kMargin = 4.0f / kSpriteCell;
}  // namespace

SpriteUv spriteUv(SpriteId sprite) {
    const int i = int(sprite);
    const vec2 cell(float(i % kSpriteAtlasColumns), float(i / kSpriteAtlasColumns));
    const float inset = sprite == SpriteId::White ? 0.25f : 0.0f;
    const float size = 1.0f / kSpriteAtlasColumns;
    return {(cell + vec2(inset)) * size, (cell + vec2(1.0f - inset)) * size};
}

RgbaImage buildSpriteAtlas() {
    RgbaImage atlas;
    atlas.width = atlas.height = kSpriteAtlasSize;
    atlas.pixels.assign(std::size_t(kSpriteAtlasSize) * kSpriteAtlasSize * 4, 0);
    const float pixel = 2.0f / kSpriteCell;
    for (std::size_t s = 0; s < kSpriteCount; ++s) {
        const auto sprite = SpriteId(s);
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
                    const Shape shape = shapeAt(sprite, p);
                    alpha = std::clamp(0.5f - shape.distance / pixel, 0.0f, 1.0f);
                    const float rim = std::clamp((shape.distance + 0.07f) / pixel, 0.0f, 1.0f);
                    shade = shape.shade * (1.0f - 0.22f * rim);
                }
                std::uint8_t* out = &atlas.pixels[(std::size_t(cy + y) * kSpriteAtlasSize + cx + x) * 4];
                const auto grey = std::uint8_t(std::lround(shade * 255.0f));
                out[0] = out[1] = out[2] = grey;
                out[3] = std::uint8_t(std::lround(alpha * 255.0f));
            }
        }
    }
    return atlas;
}

}  // namespace bb
