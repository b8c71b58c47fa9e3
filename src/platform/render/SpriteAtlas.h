#pragma once
// The sprite atlas, drawn procedurally at start: a 4×4 grid of 128-pixel cells, white shapes
// with anti-aliased edges and a slightly darker rim so tinted icons keep their outline.
#include <glm/glm.hpp>

#include "render/Renderer.h"
#include "render/Sprite.h"

namespace bb {

inline constexpr int kSpriteCell = 128;
inline constexpr int kSpriteAtlasColumns = 4;
inline constexpr int kSpriteAtlasSize = kSpriteCell * kSpriteAtlasColumns;

RgbaImage buildSpriteAtlas();

/// Texture coordinates of a sprite in the atlas (top-left, bottom-right).
struct SpriteUv {
    glm::vec2 uv0, uv1;
};
SpriteUv spriteUv(SpriteId sprite);

}  // namespace bb
