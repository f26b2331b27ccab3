#pragma once
// Lays out the monster collection inside the full-screen "CollectionPanel": thirty cells
// "MonsterCollectItem0".."29" in three columns, one per monster kind (its figure a placeholder
// shape named after the sprite "Monster/<kind + 1>"), and the ruby window "RubyCollectPanel"
// with "RubyCollectConfirm" and "RubyCollectCancel". Each cell has "CollectButton",
// "RubyCollectButton" and, on a kind never met, "LockFastMoveButton".

namespace engine {
class GameObject;
}
class MonsterCollectManager;

class CollectionScreen {
public:
    static constexpr int kKinds = 30;
    static MonsterCollectManager& Build(engine::GameObject& panel);
};
