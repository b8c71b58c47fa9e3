#pragma once
// The sprite atlas, drawn procedurally from the sprite sheet (SpriteSheet.h): rows of four
// 128-pixel cells, white shapes with anti-aliased edges and a slightly darker rim so tinted
// icons keep their outline.
#include <glm/glm.hpp>

#include "render/Renderer.h"
#include "render/Sprite.h"

namespace bb {

inline constexpr int kSpriteCell = 128;
inline constexpr int kSpriteAtlasColumns = 4;
inline constexpr int kSpriteAtlasWidth = kSpriteCell * kSpriteAtlasColumns;

/// The atlas of the sprites of the sheet as it is now.
RgbaImage buildSpriteAtlas();

/// Texture coordinates of a sprite in the atlas (top-left, bottom-right).
struct SpriteUv {
    glm::vec2 uv0, uv1;
};
SpriteUv spriteUv(SpriteId sprite);

}  // namespace bb
