/*
 * Runs a board of daily reward cells. Build creates the cells, Start gives each its day, item and
 * amount by position, and OnEnable has them re-read the player's record. That record, made of
 * lastAttendance and attendanceCheck, is the shared state: Check draws from it and
 * GetAttendanceItem marks it, then hands the gem to RewardManager and reports the claim to
 * missions and the tutorial.
 */
#include "community/AttendanceManager.h"

#include "community/DayCell.h"

#include "core/EnumManager.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/UiKit.h"
#include "data/DataController.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"
#include "startup/ShowPanel.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/Text.h"

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Only the value 1 counts as claimed. A day outside the stored list reads as unclaimed instead of
// going out of bounds.
bool Claimed(int day) {
    const std::vector<int>& boxes = DataController::playerData().attendanceCheck;
    return day >= 0 && static_cast<std::size_t>(day) < boxes.size() && boxes[static_cast<std::size_t>(day)] == 1;
}

}  // namespace

void AttendanceItem::UpdateUI(int day, const std::string& code, int amount) {
    index = day;
    itemCode = code;
    count = amount;
    if (DayText) DayText->SetText(std::to_string(day + 1) + "일차");
    // Days count from 0, so indices 4, 9, 14 and so on, shown as days 5, 10 and 15, get the
    // special background. Exactly one of the two backgrounds is on.
    const bool fifth = (day + 1) % 5 == 0;
    Show(AdvencedPanel, fifth);
    Show(NomalPanel, !fifth);
    if (ItemImage) ItemImage->SetSprite("Gems/Gem/" + code);
    if (CountText) CountText->SetText(GemsViewer::FormatN0(amount));
    // Must follow the assignment of index, which Check compares with the current day.
    Check();
}

void AttendanceItem::Check() {
    // A record with no current day yet (−1) shows every cell as still to come.
    const int today = DataController::playerData().lastAttendance;
    // With lastAttendance at 3, a claimed cell 1 shows as complete, an unclaimed cell 1 shows
    // neither panel, and cell 3 has the focus until it is claimed. Marks on later days are not
    // shown.
    const bool done = index <= today && Claimed(index);
    Show(CompletePanel, done);
    Show(FocusPanel, index == today && !done);
}

void AttendanceItem::GetAttendanceItem() {
    // A locked menu leaves the window open; past this point the window closes whether or not the
    // cell could be claimed.
    if (ShowPanel::IsMenuLocked("attendance")) return;
    PlayerData& p = DataController::playerData();
    // A negative index turns into a huge unsigned number in the cast and so fails the size test as
    // well.
    const bool valid = !itemCode.empty() && static_cast<std::size_t>(index) < p.attendanceCheck.size();
    if (valid && index == p.lastAttendance && !Claimed(index)) {
        // Marked before the popup saves, so the save holds the claim.
        p.attendanceCheck[static_cast<std::size_t>(index)] = 1;
        ++claims;
        Check();
        if (auto* rewards = RewardManager::Instance()) {
            // The list is shared, so it is emptied first to keep entries from an earlier reward
            // out of this one.
            rewards->RewardItemDatas.clear();
            RewardItemData entry;
            entry.itemType = EnumManager::RewardItem::Gem;
            entry.gemType = itemCode;
            entry.count = count;
            rewards->RewardItemDatas.push_back(entry);
            rewards->SetRewardItem("attendance", true);
        }
        // Reached only by a successful claim, so pressing a claimed cell again adds no mission
        // progress.
        EventManager& events = EventManager::Instance();
        events.RefreshGemAll();
        events.DailyMission(0, 1);
        events.WeeklyMission(0, 1);
        if (auto* guide = TutorialManager::Instance()) guide->CheckCount("attendance", 1);
    }
    if (auto* ui = UIManager::Instance(); ui && ui->AttendancePanel) ui->AttendancePanel->SetActive(false);
}

void AttendanceManager::Start() {
    const auto& rows = GameData::attendanceInfo();
    // Cells and sheet rows are paired by index. Rows beyond the last cell are ignored.
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (!Items[i]) continue;
        if (i < rows.size())
            Items[i]->UpdateUI(static_cast<int>(i), rows[i].itemCode, rows[i].count);
        else
            Items[i]->UpdateUI(static_cast<int>(i), "", 0);   // a short sheet leaves the cell empty, never claimable
    }
}

void AttendanceManager::OnEnable() {
    // Only the state is refreshed, since the day and the claims can change while the board is
    // hidden but the cell contents stay as Start set them.
    for (AttendanceItem* item : Items)
        if (item) item->Check();
}

AttendanceManager& AttendanceManager::Build(engine::GameObject& panel, engine::GameObject& body) {
    using engine::UI;
    AttendanceManager& board = panel.AddComponent<AttendanceManager>();
    const engine::Color kAdvanced{0.42f, 0.3f, 0.62f, 1};
    for (int i = 0; i < 30; ++i) {
        // Five columns 120 apart and six rows 105 apart, filled row by row. Cell 7 is column 2 of
        // row 1, at x = 0 and y = 135.
        const engine::Vector2 pos{-240 + 120 * static_cast<float>(i % 5), 240 - 105 * static_cast<float>(i / 5)};
        // Adds the two backgrounds that UpdateUI switches between. It holds kAdvanced by
        // reference, so it must not be kept after Build returns.
        auto looks = [&kAdvanced](AttendanceItem& item, engine::GameObject& o) {
            item.NomalPanel = &UI::NewImage("NomalPanel", o, {}, {110, 100}, {}, uikit::kCell).gameObject();
            item.AdvencedPanel = &UI::NewImage("AdvencedPanel", o, {}, {110, 100}, {}, kAdvanced).gameObject();
        };
        // The order of insertion matters: a cell's place in Items becomes its day index in Start.
        board.Items.push_back(&daycell::Build<AttendanceItem>("AttendanceItem" + std::to_string(i), body, pos, {110, 100}, looks));
    }
    return board;
}
