#pragma once
// The 30-day attendance board: one cell per day, the current day's cell claimable once. The
// server clock's new-day reset moves the current day; the board only shows and claims.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class AttendanceItem : public engine::Component {
public:
    void UpdateUI(int index, const std::string& itemCode, int count);
    void Check();
    void GetAttendanceItem();

    int index = 0;
    std::string itemCode;
    int count = 0;
    engine::Text *DayText = nullptr, *CountText = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::GameObject *FocusPanel = nullptr, *CompletePanel = nullptr, *NomalPanel = nullptr, *AdvencedPanel = nullptr;

    static inline int claims = 0;   // cells claimed this run, for the status line
};

class AttendanceManager : public engine::Component {
public:
    void Start() override;       // fills the cells from the sheet
    void OnEnable() override;    // every cell re-checks
    // The 30 cells in the attendance window's `body`; the board sits on `panel`.
    static AttendanceManager& Build(engine::GameObject& panel, engine::GameObject& body);
    std::vector<AttendanceItem*> Items;
};
