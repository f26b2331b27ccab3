/*
 * Runs two attendance boards on the player record: cells show and claim their day, and each board
 * adds a reward of its own. A rule row per board names the lock, end event, message, save tag and
 * record fields, so one cell class serves both. A claim passes the lock, end and record checks,
 * sets its flag, then pays through the shared reward popup, which saves. The boards redraw when
 * enabled and, while enabled, on the events they subscribe to.
 */
#include "community/EventAttendance.h"
// Sections: the two boards' rules · cells · first board · second board

#include "companions/CostumeManager.h"
#include "core/EnumManager.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "startup/CheckManager.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"
#include "startup/ShowPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// ---- the two boards' rules ---------------------------------------------------------------------

struct BoardRule {
    const char* lockKey;
    int endEvent;             // the configured event_N that closes the board
    const char* endMessage;
    const char* tag;
    // Pointers to members let the shared cell code reach either board's fields:
    // Record().*Rule(2).day reads event_attendance2.
    int PlayerData::*day;
    std::vector<bool> PlayerData::*claimed;
};

const BoardRule kBoards[2] = {
    {"event_attendance", 3, "종료된 이벤트입니다. (이벤트 기간 : 09/11 ~ 10/10)", "event_attendance",
     &PlayerData::event_attendance, &PlayerData::event_attendanceCheck},
    {"event_attendance2", 2, "종료된 이벤트입니다. (이벤트 기간 : 08/31 ~ 09/25)", "event_attendance2",
     &PlayerData::event_attendance2, &PlayerData::event_attendanceCheck2},
};

// Only 2 picks the second row; every other number falls back to the first, so the index stays in
// range.
const BoardRule& Rule(int board) { return kBoards[board == 2 ? 1 : 0]; }

PlayerData& Record() { return DataController::playerData(); }

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// An index below zero or past the end reads as false, so a current day of -1 or a short record
// needs no check by the caller.
bool Flag(const std::vector<bool>& flags, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)];
}

// One reward popup of currency entries; it credits them and saves under `tag`.
void Grant(std::initializer_list<std::pair<std::string, double>> entries, const std::string& tag) {
    auto* rewards = RewardManager::Instance();
    if (!rewards) return;
    // The list belongs to the shared manager, so entries left from an earlier popup would
    // otherwise join this reward.
    rewards->RewardItemDatas.clear();
    for (const auto& [code, amount] : entries) {
        RewardItemData entry;
        // Every entry goes in as a Gem, the costume codes of the first board included; only the
        // code tells them apart.
        entry.itemType = EnumManager::RewardItem::Gem;
        entry.gemType = code;
        entry.count = amount;
        rewards->RewardItemDatas.push_back(entry);
    }
    rewards->SetRewardItem(tag, true);
}

template <class Cell, class Row>
void FillCells(const std::vector<Cell*>& cells, const std::vector<Row>& rows) {
    // Cells and rows pair up by position: cells[3] takes rows[3] and shows day 4. With 14 cells
    // and 10 rows, cells 10 to 13 get an empty code, which GetAttendanceItem refuses.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        if (i < rows.size())
            cells[i]->UpdateUI(static_cast<int>(i), rows[i].goods_type, rows[i].goods_count, rows[i].path);
        else
            cells[i]->UpdateUI(static_cast<int>(i), "", 0, "");   // a short sheet leaves the cell empty, never claimable
    }
}

// All twelve letters collected.
bool AllWords(const std::vector<bool>& words) {
    // The size test matters because all_of is true for an empty list, which would count a record
    // without letters as complete.
    return words.size() >= 12 && std::all_of(words.begin(), words.end(), [](bool b) { return b; });
}

// Only the sprite changes; the button still takes presses, so both GetEventReward methods repeat
// the conditions themselves.
void SetButton(engine::Image* image, bool on) {
    if (image) image->SetSprite(on ? "UI/Buttons/Btn_Red" : "UI/Buttons/Btn_Disable");
}

}  // namespace

// ---- cells -------------------------------------------------------------------------------------------

int EventAttendanceCell::Today(int board) { return Record().*Rule(board).day; }

bool EventAttendanceCell::Claimed(int board, int day) { return Flag(Record().*Rule(board).claimed, day); }

bool EventAttendanceCell::Ended(int board) { return !CheckManager::ServerTimeBefore(Rule(board).endEvent); }

// The code and amount kept here are what GetAttendanceItem later pays, so the cell pays what it
// shows. The day counts from 0, hence the + 1 in the label.
void EventAttendanceCell::UpdateUI(int day, const std::string& code, int amount, const std::string& path) {
    index = day;
    itemCode = code;
    count = amount;
    if (DayText) DayText->SetText(std::to_string(day + 1) + "일차");
    if (ItemImage) ItemImage->SetSprite(path.empty() ? std::string() : "UI/Shop/" + path);
    if (CountText) CountText->SetText(GemsViewer::FormatN0(amount));
    Check();
}

// With today at 4, claimed cells 0 to 4 get the completion cover and an unclaimed cell 4 gets the
// focus. An unclaimed cell 2 shows neither, yet can still be claimed.
void EventAttendanceCell::Check() {
    const int today = Today(board_);
    const bool done = index <= today && Claimed(board_, index);
    Show(CompletePanel, done);
    Show(FocusPanel, index == today && !done);
}

void EventAttendanceCell::GetAttendanceItem() {
    const BoardRule& rule = Rule(board_);
    if (ShowPanel::IsMenuLocked(rule.lockKey)) return;
    if (Ended(board_)) return NotificationManager::Toast(rule.endMessage);
    std::vector<bool>& claimed = Record().*rule.claimed;
    // Refuses a cell without a sheet row, a future day, a day the record has no flag for and a
    // second claim. Earlier missed days pass.
    if (itemCode.empty() || index > Today(board_) || static_cast<std::size_t>(index) >= claimed.size() ||
        claimed[static_cast<std::size_t>(index)])
        return;
    // Marked before the popup saves, so the save holds the claim.
    claimed[static_cast<std::size_t>(index)] = true;
    Grant({{itemCode, count}}, rule.tag);
    Check();
    EventManager::Instance().GetEventAttendace();
    EventManager::Instance().RefreshGemAll();
}

// ---- first board ------------------------------------------------------------------------------------

void EventAttendance::OnEnable() {
    // Drawn on every enable, since changes made while the board was disabled were not heard.
    UpdateUI();
    if (!listening_) EventManager::GetEventAttendaceEvent.Add(this, &EventAttendance::UpdateUI);
    listening_ = true;
}

void EventAttendance::OnDisable() {
    // Pairs with OnEnable; the flag keeps one subscription at most and removes only what was
    // added.
    if (listening_) EventManager::GetEventAttendaceEvent.Remove(this, &EventAttendance::UpdateUI);
    listening_ = false;
}

void EventAttendance::UpdateUI() {
    FillCells(Items, GameData::eventAttendanceInfo());
    const PlayerData& p = Record();
    // Only day 0 counts for this board's extra reward, which is why the count reads out of 1.
    const bool firstDay = Flag(p.event_attendanceCheck, 0);
    if (AttendanceCountText) AttendanceCountText->SetText(firstDay ? "출석 현황 : 1 / 1" : "출석 현황 : 0 / 1");
    SetButton(GetEventRewardButtonImage, firstDay && !p.isGetEventReward);
}

void EventAttendance::GetEventReward() {
    if (ShowPanel::IsMenuLocked("event_attendance")) return;
    if (EventAttendanceCell::Ended(1)) return NotificationManager::Toast("종료된 이벤트입니다. 코스튬 메뉴에서 구매 가능합니다.");
    PlayerData& p = Record();
    // The first day's cell must be claimed first; until then a press does nothing and shows no
    // message.
    if (!Flag(p.event_attendanceCheck, 0)) return;
    if (p.isGetEventReward) return NotificationManager::Toast("이미 수령한 상품입니다.");
    // Set before the popup saves, so the save holds it.
    p.isGetEventReward = true;
    Grant({{"event8", 1}, {"event8_profile", 1}}, "get_event_item");
    // Runs after the grant, and is skipped when no costume manager exists; the reward does not
    // depend on it.
    if (auto* costumes = CostumeManager::Instance()) {
        costumes->SetSkinInfo();
        costumes->SetCostumeAbility();
    }
    EventManager::Instance().GetEventAttendace();
}

// ---- second board -----------------------------------------------------------------------------------

void EventAttendance2::Awake() {
    // Emptied first so that a repeated call would not append a second set and the index keeps
    // matching WordImages.
    EnableSprites.clear();
    DisableSprites.clear();
    // The two letter sheets, one sprite per letter.
    for (std::size_t i = 0; i < WordImages.size(); ++i) {
        EnableSprites.push_back("Event/word_enable_" + std::to_string(i));
        DisableSprites.push_back("Event/word_disable_" + std::to_string(i));
    }
}

void EventAttendance2::OnEnable() {
    UpdateUI();
    if (!listening_) {
        EventManager::GetEventAttendaceEvent.Add(this, &EventAttendance2::UpdateUI);
        // The letters have their own event, so the board also redraws on that one.
        EventManager::GetWordEvent.Add(this, &EventAttendance2::UpdateUI);
    }
    listening_ = true;
}

void EventAttendance2::OnDisable() {
    if (listening_) {
        EventManager::GetEventAttendaceEvent.Remove(this, &EventAttendance2::UpdateUI);
        EventManager::GetWordEvent.Remove(this, &EventAttendance2::UpdateUI);
    }
    listening_ = false;
}

void EventAttendance2::UpdateUI() {
    FillCells(Items, GameData::eventAttendanceInfo2());
    const PlayerData& p = Record();
    const std::vector<bool>& words = p.get_event_words;
    const int today = EventAttendanceCell::Today(2);
    // The test for today >= 0 is needed because Flag gives false for -1, which would otherwise
    // read as "not yet taken" and light the button.
    SetButton(GetEventRewardButtonImage, today >= 0 && !Flag(p.event_attendanceCheck2_re, today) && AllWords(words));
    for (std::size_t i = 0; i < WordImages.size(); ++i) {
        if (!WordImages[i]) continue;
        const std::vector<std::string>& sprites = Flag(words, static_cast<int>(i)) ? EnableSprites : DisableSprites;
        // Before Awake has filled the lists, the letter gets an empty sprite name instead of a
        // read past the end.
        WordImages[i]->SetSprite(i < sprites.size() ? sprites[i] : std::string());
    }
}

void EventAttendance2::GetEventReward() {
    if (ShowPanel::IsMenuLocked("event_attendance2")) return;
    if (EventAttendanceCell::Ended(2)) return NotificationManager::Toast(Rule(2).endMessage);
    PlayerData& p = Record();
    const int today = EventAttendanceCell::Today(2);
    const auto& rows = GameData::eventAttendanceInfo2();
    // No current day, or a day the record or the sheet lacks: nothing to give again.
    if (today < 0 || static_cast<std::size_t>(today) >= p.event_attendanceCheck2_re.size() ||
        static_cast<std::size_t>(today) >= rows.size())
        return;
    // The flag is kept per day and the letters are not used up here, so a full set earns the extra
    // reward once on each current day.
    if (p.event_attendanceCheck2_re[static_cast<std::size_t>(today)]) return NotificationManager::Toast("이미 보상을 수령했습니다.");
    if (!AllWords(p.get_event_words)) return NotificationManager::Toast("글자가 부족합니다.");
    p.event_attendanceCheck2_re[static_cast<std::size_t>(today)] = true;
    const auto& row = rows[static_cast<std::size_t>(today)];
    // Pays the same sheet row as today's cell, whether or not that cell was claimed.
    Grant({{row.goods_type, row.goods_count}}, "get_event_re");
    UpdateUI();
    EventManager::Instance().RefreshGemAll();
}
