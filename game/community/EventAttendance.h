#pragma once
// The two 14-day event attendance boards. The server clock moves each board's current day; a
// board only shows it and claims cells. The first board ends with a costume for its first day,
// the second with a re-reward of the day once all twelve letters dropped by monsters are in.
// A current day of -1 means none: no cell is focused or claimable.

#include "engine/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// A day cell of either board; the boards differ in their record fields, lock, end and tag.
class EventAttendanceCell : public engine::Component {
public:
    explicit EventAttendanceCell(int board) : board_(board) {}

    void UpdateUI(int index, const std::string& itemCode, int count, const std::string& path);
    void Check();
    void GetAttendanceItem();

    int index = 0;
    std::string itemCode;
    int count = 0;
    engine::Text *DayText = nullptr, *CountText = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::GameObject *FocusPanel = nullptr, *CompletePanel = nullptr;

    // The board's current day, -1 for none.
    static int Today(int board);
    static bool Claimed(int board, int day);
    // Closed unless the server time is known and before the board's configured end.
    static bool Ended(int board);

private:
    int board_;   // 1 or 2
};

class EventAttendanceItem : public EventAttendanceCell {
public:
    EventAttendanceItem() : EventAttendanceCell(1) {}
};

class EventAttendanceItem2 : public EventAttendanceCell {
public:
    EventAttendanceItem2() : EventAttendanceCell(2) {}
};

class EventAttendance : public engine::Component {
public:
    void UpdateUI();
    void GetEventReward();   // the costume of the first day, once
    void OnEnable() override;
    void OnDisable() override;

    std::vector<EventAttendanceItem*> Items;
    engine::Image* GetEventRewardButtonImage = nullptr;
    engine::Text* AttendanceCountText = nullptr;

private:
    bool listening_ = false;
};

class EventAttendance2 : public engine::Component {
public:
    void Awake() override;   // the letter sprites
    void UpdateUI();
    void GetEventReward();   // today's reward once more, with all twelve letters
    void OnEnable() override;
    void OnDisable() override;

    std::vector<EventAttendanceItem2*> Items;
    engine::Image* GetEventRewardButtonImage = nullptr;
    std::array<engine::Image*, 12> WordImages{};
    std::vector<std::string> EnableSprites, DisableSprites;

private:
    bool listening_ = false;
};
