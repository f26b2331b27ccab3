/*
 * Hands the sprite's fields to the renderer, or declines when its alpha leaves nothing visible.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool SpriteRenderer::Describe(Visual& out) const {
    if (color.a <= 0) return false;
    out.name = sprite;
    out.color = color;
    out.size = size;
    out.sortingOrder = sortingOrder;
    out.flipX = flipX;
    return true;
}

}  // namespace engine
