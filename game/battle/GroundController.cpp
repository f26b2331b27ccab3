/*
 * Switches the sprite between opaque white and zero alpha on the visibility callbacks, using the
 * renderer cached in Awake.
 */
#include "battle/GroundController.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void GroundController::Awake() { renderer_ = gameObject().GetComponent<engine::SpriteRenderer>(); }

void GroundController::OnBecameVisible() {
    if (renderer_) renderer_->color = {1, 1, 1, 1};
}

void GroundController::OnBecameInvisible() {
    if (renderer_) renderer_->color = {1, 1, 1, 0};
}
