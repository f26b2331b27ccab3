#pragma once
// The monster collection book: one row per monster kind and the ruby confirmation window. It
// sits on the book's panel, so opening the book saves and the rows refresh as they are shown.

#include "core/Singleton.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class MonsterCollectItem;

class MonsterCollectManager : public Singleton<MonsterCollectManager> {
public:
    void OpenRubyCollectPanel(int kind, int kindLevel);
    void OnClickRubyCollect();
    void ClosePanel();

    engine::GameObject* CollectionPanel = nullptr;
    std::vector<MonsterCollectItem*> items;   // index = monster kind
    engine::GameObject* RubyCollectPanel = nullptr;
    engine::Text* PriceText = nullptr;
    int index = 0;   // the kind and level the ruby window was opened for
    int level = 0;

    void Awake() override;
    void OnEnable() override;
};
