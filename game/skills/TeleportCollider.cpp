/*
 * Sets isWall when a "Wall" object enters the trigger and clears it when one leaves; other tags
 * change nothing.
 */
#include "skills/TeleportCollider.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

void TeleportCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag == "Wall") isWall = true;
}

void TeleportCollider::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().tag == "Wall") isWall = false;
}
