#pragma once
// A vertical list of many items that only keeps rows for the items in view. It sits on a
// ScrollRect's object and lays rows out top-down in the scroll view's content. The row
// builder returns the row for an item, normally taken with NewRow (which reuses a hidden row
// of that template before making one); rows scrolled out of view are hidden for reuse.
//
//   list.Init(messages.size(), [this](engine::RecyclingList& l, int i) {
//       engine::GameObject* row = l.NewRow("NomalChatItem");
//       auto* mark = row->GetComponent<engine::RecycledRow>();
//       if (!mark->initialised) { row->GetComponent<ChatItem>()->Init(); mark->initialised = true; }
//       row->GetComponent<ChatItem>()->Set(messages[i]);
//       return row;
//   });
// A row's height is read from its rectangle when it is built; items not yet built count as
// defaultItemHeight.

#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class ScrollRect;
class RectTransform;

class RecyclingList : public Component {
public:
    using RowBuilder = std::function<GameObject*(RecyclingList&, int index)>;

    float defaultItemHeight = 100;
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    void Init(int itemCount, RowBuilder builder);
    // A row of the template, made under the content or reused; null for an unknown template.
    GameObject* NewRow(const std::string& templateName);
    // New count; rows in view are rebuilt. resetPosition moves the view back to the top.
    void SetItemCount(int itemCount, bool resetPosition = false);
    // Asks the builder again for every row in view.
    void RefreshAllShownItems();
    // Puts item `index` at the top of the view, `offset` units further down.
    void MovePanelToItemIndex(int index, float offset = 0);

    int itemCount() const { return count_; }
    GameObject* ShownRow(int index) const;
    std::vector<std::pair<int, GameObject*>> ShownRows() const;   // by item index
    int rowObjectCount() const;                                  // shown and hidden
    float ItemTop(int index) const;                              // content units from the top

    // Re-lays out the rows for the current scroll position (also runs every frame).
    void Layout();
    void LateUpdate() override { Layout(); }

private:
    ScrollRect* scroll() const;
    RectTransform* contentRect() const;
    void Release(int index);
    void Place(GameObject& row, int index);
    float ContentHeight() const;

    int count_ = 0;
    RowBuilder builder_;
    std::vector<float> heights_;
    std::unordered_map<int, Ref<GameObject>> shown_;
    std::unordered_map<std::string, std::vector<Ref<GameObject>>> free_;
    std::vector<Ref<GameObject>> all_;
    bool laying_ = false;
};

}  // namespace engine
