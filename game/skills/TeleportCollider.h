#pragma once
// The wall sensor on a teleport anchor beside the character: isWall follows the last "Wall"
// object that entered or left the anchor's trigger.

#include "engine/Component.h"

class TeleportCollider : public engine::Component {
public:
    bool isWall = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
