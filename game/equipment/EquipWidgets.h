#pragma once
// What the item-ladder screens share (equipment, relics, auras, pets): small null-safe writes
// (a widget the layout left out is simply skipped), their palette, and the texts those screens
// word alike.

#include "core/NotificationManager.h"
#include "core/UiKit.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace EquipWidgets {

inline void Toast(const std::string& text) {
    if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(text);
}
inline void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
inline void SetText(engine::Text* t, std::string text) {
    if (t) t->SetText(std::move(text));
}
inline void SetSprite(engine::Image* i, std::string path) {
    if (i) i->SetSprite(std::move(path));
}

using uikit::kCard;
using uikit::kDim;
using uikit::kLight;
inline const engine::Color kGold{1.0f, 0.85f, 0.3f, 1};

inline engine::Image* ImageOf(engine::Button& b) { return b.gameObject().GetComponent<engine::Image>(); }

// The button of a direct child of that name; none without one.
inline engine::Button* ChildButton(engine::GameObject& parent, const std::string& name) {
    for (auto* child : parent.transform().children())
        if (child->gameObject().name() == name) return child->gameObject().GetComponent<engine::Button>();
    return nullptr;
}

// Scrolls a grid so the row holding `index` comes to the top (1 = top, 0 = bottom), clamped.
inline void ScrollToRow(engine::ScrollRect* scroll, int index, int itemsPerRow, float itemHeight, float itemSpacing,
                        float topPadding) {
    if (!scroll) return;
    const int row = std::max(0, index) / std::max(1, itemsPerRow);
    const float span = scroll->contentHeight() - scroll->viewportHeight();
    float position = 1;
    if (span > 0) position = 1 - (topPadding + (itemHeight + itemSpacing) * static_cast<float>(row)) / span;
    scroll->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

// A value below 10,000 rounded half to even to `decimals`, else in Korean units.
inline std::string Rounded(double v, int decimals, bool big) {
    return big ? DataController::FormatNumberTwo(v, true) : DataController::RoundedText(v, decimals);
}

// An effect now and, below the cap, after the next level; the value now decides the form of both.
inline std::string ValuePair(double now, double next, bool atMax, const std::string& unit, int decimals) {
    const bool big = now >= 10000;
    if (atMax) return Rounded(now, decimals, big) + unit;
    return Rounded(now, decimals, big) + unit + "<color=#FFC800>->" + Rounded(next, decimals, big) + unit;
}

// (sumLv, abilityValue) of a total-level bonus sheet, in its order.
template <class Table>
std::vector<std::pair<int, float>> Tiers(const Table& table) {
    std::vector<std::pair<int, float>> rows;
    for (const auto& r : table) rows.emplace_back(r.sumLv, r.abilityValue);
    return rows;
}

// The integrated level of a ladder from its (sumLv, abilityValue) rows, ascending: the bonus of
// the rows reached (past the last threshold the last row stands) and the next threshold.
inline void IntegratedLevel(const std::vector<std::pair<int, float>>& rows, int sum, const std::string& noun,
                            engine::Text* bonus, engine::Text* level) {
    if (rows.empty()) return;
    std::size_t reached = 0;
    for (const auto& r : rows)
        if (r.first <= sum) ++reached;
    const std::size_t row = std::min(reached, rows.size() - 1);
    SetText(bonus, "장착 " + noun + " 효과 + \n" +
                       DataController::AbilityFormat(BigValue(static_cast<double>(rows[row].second * 100.0f)), 0) + "%");
    if (reached + 1 >= rows.size())
        SetText(level, "<size=28>통합 " + noun + " Lv. Max</size>");
    else
        SetText(level, "<size=28>통합 " + noun + " Lv. " + std::to_string(reached) + "</size>\n( " + std::to_string(sum) +
                           " / " + std::to_string(rows[row].first) + " )");
}

}  // namespace EquipWidgets
