/*
 * Shows a long list with few row objects by building rows just for the items in view and pooling
 * the rest by template. Layout does the main work: it sizes the content, finds the visible items,
 * releases other rows, asks the builder for those not yet shown and places them all. heights_
 * holds one entry per item, the default until a built row is measured. Builders should take rows
 * from NewRow, since its RecycledRow mark is what lets Release return a row to its pool.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RecycledRow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

ScrollRect* RecyclingList::scroll() const { return gameObject().GetComponent<ScrollRect>(); }

RectTransform* RecyclingList::contentRect() const {
    ScrollRect* s = scroll();
    return s ? s->content.get() : nullptr;
}

void RecyclingList::Init(int itemCount, RowBuilder builder) {
    builder_ = std::move(builder);
    // Release erases from shown_, so the loop walks a copy.
    for (auto& [index, row] : std::unordered_map<int, Ref<GameObject>>(shown_)) Release(index);
    count_ = std::max(0, itemCount);
    heights_.assign(static_cast<std::size_t>(count_), defaultItemHeight);
    if (ScrollRect* s = scroll()) {
        // The content needs its new height before the scroll position is set; the Layout after it
        // then fills in the rows seen from the top.
        Layout();
        s->ScrollToTop();
    }
    Layout();
}

GameObject* RecyclingList::NewRow(const std::string& templateName) {
    auto& pool = free_[templateName];
    // Pooled references that no longer hold an object are dropped until a live row turns up. A
    // reused row still carries its previous item's contents, which the builder must overwrite.
    while (!pool.empty()) {
        Ref<GameObject> row = pool.back();
        pool.pop_back();
        if (row) {
            row->SetActive(true);
            return row.get();
        }
    }
    RectTransform* content = contentRect();
    GameObject* row = gameObject().world().Instantiate(templateName, content ? &content->gameObject() : nullptr);
    if (!row) {
        Debug::LogError("list row template not found: " + templateName);
        return nullptr;
    }
    auto* mark = row->GetComponent<RecycledRow>();
    if (!mark) mark = &row->AddComponent<RecycledRow>();
    mark->templateName = templateName;
    if (!row->GetComponent<RectTransform>()) row->AddComponent<RectTransform>();
    all_.push_back(row);
    return row;
}

void RecyclingList::SetItemCount(int itemCount, bool resetPosition) {
    count_ = std::max(0, itemCount);
    // Unlike Init, this keeps the measured heights of the items that remain; just the added ones
    // start at the default.
    heights_.resize(static_cast<std::size_t>(count_), defaultItemHeight);
    // Rows past the new end must go before Layout, because Place would index heights_ beyond its
    // size. Other rows stay as they are, without another builder call.
    for (auto& [index, row] : std::unordered_map<int, Ref<GameObject>>(shown_))
        if (index >= count_) Release(index);
    Layout();
    if (resetPosition)
        if (ScrollRect* s = scroll()) s->ScrollToTop();
    Layout();
}

void RecyclingList::RefreshAllShownItems() {
    // Layout calls the builder only for items that have no row, so releasing them all is what
    // forces fresh contents. Measured heights are kept.
    for (auto& [index, row] : std::unordered_map<int, Ref<GameObject>>(shown_)) Release(index);
    Layout();
}

void RecyclingList::MovePanelToItemIndex(int index, float offset) {
    ScrollRect* s = scroll();
    if (!s || count_ == 0) return;
    index = std::clamp(index, 0, count_ - 1);
    // The length that can scroll out of view. With content 1000 and viewport 400 it is 600, so an
    // item at 150 gives 1 - 150 / 600 = 0.75, where 1 is the top. Content that fits stays at 1.
    float hidden = ContentHeight() - s->viewportHeight();
    float top = std::clamp(ItemTop(index) + offset, 0.0f, std::max(0.0f, hidden));
    s->SetVerticalNormalizedPosition(hidden > 0 ? 1 - top / hidden : 1);
    Layout();
}

GameObject* RecyclingList::ShownRow(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.get();
}

std::vector<std::pair<int, GameObject*>> RecyclingList::ShownRows() const {
    std::vector<std::pair<int, GameObject*>> out;
    for (auto& [index, row] : shown_)
        if (row) out.emplace_back(index, row.get());
    // shown_ has no order of its own, so the rows are sorted by item index.
    std::sort(out.begin(), out.end());
    return out;
}

int RecyclingList::rowObjectCount() const {
    // Counts live rows both shown and pooled.
    return static_cast<int>(std::count_if(all_.begin(), all_.end(), [](const Ref<GameObject>& r) { return bool(r); }));
}

// Adds up every height before the item, since heights can differ. With top padding 10, heights of
// 50 and spacing 5, item 2 starts at 10 + 55 + 55 = 120.
float RecyclingList::ItemTop(int index) const {
    float top = paddingTop;
    for (int i = 0; i < index && i < count_; ++i) top += heights_[static_cast<std::size_t>(i)] + spacing;
    return top;
}

float RecyclingList::ContentHeight() const {
    float h = paddingTop + paddingBottom;
    for (float v : heights_) h += v;
    if (count_ > 1) h += spacing * static_cast<float>(count_ - 1);
    return h;
}

void RecyclingList::Release(int index) {
    auto it = shown_.find(index);
    if (it == shown_.end()) return;
    Ref<GameObject> row = it->second;
    // The entry goes even when its object is already gone, so Layout can build that item again.
    shown_.erase(it);
    if (!row) return;
    row->SetActive(false);
    if (auto* mark = row->GetComponent<RecycledRow>()) {
        mark->itemIndex = -1;
        free_[mark->templateName].push_back(row);
    }
}

void RecyclingList::Place(GameObject& row, int index) {
    auto* rt = row.GetComponent<RectTransform>();
    if (!rt) return;
    // Pins the row to the content's top edge, with y running up, so lower rows have negative
    // positions. Horizontal anchors and width stay as the row set them.
    rt->anchorMin.y = rt->anchorMax.y = 1;
    rt->pivot.y = 1;
    rt->sizeDelta.y = heights_[static_cast<std::size_t>(index)];
    rt->anchoredPosition.y = -ItemTop(index);
}

void RecyclingList::Layout() {
    RectTransform* content = contentRect();
    ScrollRect* s = scroll();
    // laying_ turns a nested call, such as one from inside the builder, into a no-op, so shown_
    // and heights_ are not reworked halfway through a pass.
    if (!content || !s || laying_) return;
    laying_ = true;
    content->SetSize({content->rect().width, ContentHeight()});

    // The view's span in content units, measured from the content's top.
    Rect c = content->CanvasRect();
    // Canvas units per content unit, which takes in every scale above. It falls back to 1 so the
    // divisions below never see zero.
    float unit = content->rect().height > 0 ? c.height / content->rect().height : 1;
    if (unit <= 0) unit = 1;
    RectTransform* view = s->ViewRect();
    Rect v = view ? view->CanvasRect() : Rect{};
    // Both tops are canvas heights with y up, so their difference is how far the view has moved
    // down. At unit 1, a content top of 1300 and a view top of 1000 give 300, and a view 400 high
    // ends at 700.
    float from = (c.yMax() - v.yMax()) / unit;
    float to = from + v.height / unit;

    std::vector<int> wanted;
    float top = paddingTop;
    for (int i = 0; i < count_; ++i) {
        float h = heights_[static_cast<std::size_t>(i)];
        // Items run downwards, so the first one starting below the view ends the search. The
        // indices collected are ascending, as the binary search below requires.
        if (top > to) break;
        if (top + h >= from) wanted.push_back(i);
        top += h + spacing;
    }
    for (auto& [index, row] : std::unordered_map<int, Ref<GameObject>>(shown_))
        if (!row || !std::binary_search(wanted.begin(), wanted.end(), index)) Release(index);

    bool grew = false;
    for (int i : wanted) {
        if (shown_.count(i) || !builder_) continue;
        GameObject* row = builder_(*this, i);
        // An item whose builder returns null stays without a row and is asked for again at the
        // next Layout.
        if (!row) continue;
        if (auto* mark = row->GetComponent<RecycledRow>()) mark->itemIndex = i;
        if (auto* rt = row->GetComponent<RectTransform>()) {
            float h = rt->rect().height;
            // The builder may have resized the row, so its real height replaces the estimate.
            if (h > 0 && h != heights_[static_cast<std::size_t>(i)]) {
                heights_[static_cast<std::size_t>(i)] = h;
                grew = true;
            }
        }
        shown_[i] = row;
    }
    if (grew) content->SetSize({content->rect().width, ContentHeight()});
    // Placing waits until all rows are built, because one new height shifts every row after it,
    // including those already shown.
    for (auto& [index, row] : shown_)
        if (row) Place(*row, index);
    laying_ = false;
}

}  // namespace engine
