/*
 * Shows the daily, weekly and repeat missions and pays their rewards. A row combines a sheet row
 * from GameData with the counter and claimed flag in the player record; both sides are matched by
 * index. A claim marks the record first, queues the gems in RewardManager's shared list and then
 * opens the popup, so a batch has to clear the list, add to it and open it in that order. While
 * the panel is enabled, counting events redraw the affected row and its tab header. GatchaMission
 * is a row that listens for itself.
 */
#include "community/MissionManager.h"

#include "core/EnumManager.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "shop/PurchaseLog.h"
#include "startup/GemsViewer.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"
#include "startup/ShowPanel.h"
#include "startup/SleepManager.h"
#include "startup/Tab.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Returns the live record by reference, so writes made through it change the player's data
// directly.
PlayerData& Record() { return DataController::playerData(); }

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The three sheets have different row types with the same field names, so one template copies any
// of them into the common form. An index outside the sheet returns false and leaves `out`
// untouched.
template <class Obj>
bool Copy(const std::vector<Obj>& rows, int index, MissionSheetRow& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return false;
    const Obj& r = rows[static_cast<std::size_t>(index)];
    out = {r.index, r.title, r.subTitle, r.goal, r.goodsType, r.goodsCount, r.path};
    return true;
}

// Only queues the gem in the shared list; OpenRewards hands the collected entries on. Several
// calls before one OpenRewards therefore end up in a single popup.
void AddGem(const std::string& type, double count) {
    RewardItemData entry;
    entry.itemType = EnumManager::RewardItem::Gem;
    entry.gemType = type;
    entry.count = count;
    if (auto* rewards = RewardManager::Instance()) rewards->RewardItemDatas.push_back(entry);
}

void ClearRewards() {
    if (auto* rewards = RewardManager::Instance()) rewards->RewardItemDatas.clear();
}

void OpenRewards(const std::string& tag) {
    if (auto* rewards = RewardManager::Instance()) rewards->SetRewardItem(tag, true);
}

void Guide(const std::string& key) {
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount(key, 1);
}

// Every one of the first `rows` flags set; an empty sheet never completes.
bool AllClaimed(const std::vector<bool>& flags, int rows) {
    // Flags beyond the sheet's rows are ignored, while a record shorter than the sheet counts as
    // incomplete: 5 rows with 4 flags give false even if all 4 are set.
    if (rows <= 0 || static_cast<std::size_t>(rows) > flags.size()) return false;
    return std::all_of(flags.begin(), flags.begin() + rows, [](bool b) { return b; });
}

// Exactly one of the three objects is shown. With 5 rows, 3 claimed shows `disable` and 5 claimed
// shows `ready`; once the total is taken, `complete` wins whatever the count.
void Header(engine::Text* countText, engine::Slider* bar, int claimed, int rows, bool taken, engine::GameObject* disable,
            engine::GameObject* ready, engine::GameObject* complete) {
    if (countText) countText->SetText(std::to_string(claimed) + " / " + std::to_string(rows));
    if (bar) {
        bar->SetRange(0, static_cast<float>(rows));
        bar->SetValueWithoutNotify(static_cast<float>(claimed));
    }
    Show(complete, taken);
    Show(disable, !taken && claimed < rows);
    Show(ready, !taken && claimed >= rows);
}

// Types, counts, images and texts belong together by position. The amounts shown are those of the
// free total, before the multiplier of a bought one.
void RewardIcons(const std::array<std::string, 2>& types, const std::array<int, 2>& counts,
                 const std::array<engine::Image*, 2>& images, const std::array<engine::Text*, 2>& texts) {
    for (std::size_t i = 0; i < 2; ++i) {
        if (images[i]) images[i]->SetSprite("Gems/Gem/" + types[i]);
        if (texts[i]) texts[i]->SetText(GemsViewer::FormatN0(counts[i]));
    }
}

bool AnyClaimable(const std::vector<MissionRow*>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const MissionRow* r) { return r && r->Claimable(); });
}

}  // namespace

// ---- rows ------------------------------------------------------------------------------------------

bool MissionRow::SheetRow(Kind kind, int index, MissionSheetRow& out) {
    // Repeat and Gatcha both fall to the default and read the repeat sheet. SheetSize and Counter
    // make the same split, and the three must agree or a row would pair one mission's goal with
    // another's count.
    switch (kind) {
    case Kind::Daily: return Copy(GameData::dailyMission(), index, out);
    case Kind::Weekly: return Copy(GameData::weeklyMission(), index, out);
    default: return Copy(GameData::repeatMission(), index, out);
    }
}

int MissionRow::SheetSize(Kind kind) {
    switch (kind) {
    case Kind::Daily: return static_cast<int>(GameData::dailyMission().size());
    case Kind::Weekly: return static_cast<int>(GameData::weeklyMission().size());
    default: return static_cast<int>(GameData::repeatMission().size());
    }
}

// Points into the record's vector, so the result is for immediate use and must not be kept across
// a resize. It is null when the record has no entry for this row.
int* MissionRow::Counter() const {
    PlayerData& p = Record();
    std::vector<int>& counts = kind == Kind::Daily    ? p.dailyMissionCount
                               : kind == Kind::Weekly ? p.weeklyMissionCount
                                                      : p.repeatMissionCount;
    if (index < 0 || static_cast<std::size_t>(index) >= counts.size()) return nullptr;
    return &counts[static_cast<std::size_t>(index)];
}

bool MissionRow::Claimed() const {
    // Repeat and gatcha rows have no claimed state: claiming uses up their counter instead, so
    // they can be claimed again.
    if (kind != Kind::Daily && kind != Kind::Weekly) return false;
    const std::vector<bool>& flags = kind == Kind::Daily ? Record().isGetDailyMission : Record().isGetWeeklyMission;
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

bool MissionRow::Claimable() const {
    // Works on a fresh copy of the sheet row rather than on `data`, so the answer is right even
    // for a row that was never drawn. With a goal of 10, a count of 9 gives false and 10 gives
    // true.
    MissionSheetRow row;
    const int* counter = Counter();
    // A sheet row without a positive goal would pay endlessly (or divide by zero): never claimable.
    if (!SheetRow(kind, index, row) || !counter || row.goal <= 0) return false;
    return !Claimed() && *counter >= row.goal;
}

void MissionRow::UpdateUI() {
    // Fills `data`, which UpdateMissionInfo reads for the goal and the path; a row therefore needs
    // one UpdateUI before lighter refreshes show the right numbers.
    if (!SheetRow(kind, index, data)) {
        // A row the sheet lacks stays empty rather than showing another mission.
        if (TitleText) TitleText->SetText("");
        return;
    }
    if (TitleText) TitleText->SetText(data.title);
    if (InfoText) InfoText->SetText(data.subTitle);
    if (RewardImage) RewardImage->SetSprite("Gems/Gem/" + data.goodsType);
    if (RewardCountText) RewardCountText->SetText(std::to_string(data.goodsCount));
    UpdateMissionInfo();
}

// Redraws just what depends on the counter and the claimed state, which lets the counting events
// call it without reading the sheet again.
void MissionRow::UpdateMissionInfo() {
    const int* counter = Counter();
    // A record without an entry for this row is shown as zero progress.
    const int count = counter ? *counter : 0;
    if (CountText) CountText->SetText(std::to_string(count) + "/<color=#503A8A>" + std::to_string(data.goal) + "</color>");
    if (ProgressBar) {
        ProgressBar->SetRange(0, static_cast<float>(std::max(data.goal, 0)));
        ProgressBar->SetValueWithoutNotify(static_cast<float>(count));
    }
    if (NavButton) {
        const std::string path = data.path;
        // This runs on every refresh, so the old listener has to go first; otherwise they would
        // pile up and one click would navigate several times.
        NavButton->onClick.RemoveAllListeners();
        NavButton->onClick.AddListener([path] {
            // A path containing "none" skips the camera and mission panel calls, but is still
            // passed to the navigation.
            if (path.find("none") == std::string::npos) {
                if (auto* sleep = SleepManager::Instance()) sleep->EnableCamera();
                if (auto* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::MissionPanel, false);
            }
            if (auto* nav = NavManager::Instance()) nav->OpenPanel(path);
        });
    }
    // One of the three buttons is shown: complete once claimed, claim when the goal is reached,
    // navigation otherwise. Repeat rows never reach the first state.
    const bool claimed = Claimed();
    const bool done = data.goal > 0 && count >= data.goal;
    Show(CompleteButtonObject, claimed);
    Show(NavButtonObject, !claimed && !done);
    Show(GetButtonObject, !claimed && done);
}

// With `alone` set, the row clears the reward list and opens its own popup. Without it, the row
// only adds to a list that the caller has cleared and will open. The result tells whether anything
// was paid.
bool MissionRow::Claim(bool alone) {
    if (ShowPanel::IsMenuLocked(kind == Kind::Gatcha ? "gatcha_mission" : "mission")) return false;
    // Everything below relies on this check: the sheet row exists, the counter pointer is not null
    // and the goal is positive, so the dereference and the division need no tests of their own.
    if (!Claimable()) return false;
    MissionSheetRow row;
    SheetRow(kind, index, row);
    int& counter = *Counter();
    std::string tag;
    double amount = row.goodsCount;
    PlayerData& p = Record();
    // The claimed state is written before the popup saves, so the save already holds it.
    switch (kind) {
    case Kind::Daily:
        p.isGetDailyMission[static_cast<std::size_t>(index)] = true;
        // The tab header shows this total, so it has to rise together with the flag.
        ++p.dailyAllMissionCount;
        tag = "daliy_mission_";
        break;
    case Kind::Weekly:
        p.isGetWeeklyMission[static_cast<std::size_t>(index)] = true;
        ++p.weeklyAllMissionCount;
        tag = "weekly_mission_";
        break;
    default: {
        // A repeat claim pays all full goals at once and keeps the rest. With goal 10, count 37
        // and 50 goods per goal, it pays 3 x 50 = 150 and leaves 7. The amount is computed as a
        // double, so a large product cannot overflow an int.
        const int times = counter / row.goal;
        counter %= row.goal;
        amount = static_cast<double>(row.goodsCount) * times;
        tag = "repeat_mission_";
    }
    }
    ++claims;
    if (alone) ClearRewards();
    AddGem(row.goodsType, amount);
    if (alone) OpenRewards(tag + std::to_string(index));
    // Comes after the record has changed, so the buttons and the remaining count show the state
    // after the claim.
    UpdateUI();
    Guide(kind == Kind::Gatcha ? "gatcha_mission" : "mission");
    return true;
}

void MissionRow::GetRewawrd() {
    // The tab header is refreshed only after a successful claim and only for a row that has a
    // manager; a gatcha row matches none of the kinds below.
    if (!Claim(true) || !manager) return;
    if (kind == Kind::Daily) manager->UpdateDailyUI();
    if (kind == Kind::Weekly) manager->UpdateWeeklyUI();
    if (kind == Kind::Repeat) manager->UpdateRepeatUI();
}

// Opens no popup. RewardAll clears the list before the first row and opens it after the last.
bool MissionRow::GetRewardAll() { return Claim(false); }

void GatchaMission::OnEnable() {
    // Drawn before listening, so `data` is filled by the time Counted asks for a lighter refresh.
    // The flag keeps a repeated enable from registering twice.
    UpdateUI();
    if (!listening_) EventManager::RepeatMissionEvent.Add(this, &GatchaMission::Counted);
    listening_ = true;
}

void GatchaMission::OnDisable() {
    if (listening_) EventManager::RepeatMissionEvent.Remove(this, &GatchaMission::Counted);
    listening_ = false;
}

void GatchaMission::Counted(int missionIndex) {
    // The event is raised with the index of a repeat mission, so counts that belong to other rows
    // are ignored.
    if (missionIndex == index) UpdateMissionInfo();
}

// ---- the panel ---------------------------------------------------------------------------------------

MissionManager::MissionManager()
    : dailyRewardGemsType{"ruby", "dice"},
      weeklyRewardGemsType{"ruby", "dice"},
      dailyRewardGemsCount{20000, 20000},
      weeklyRewardGemsCount{50000, 50000} {}

void MissionManager::OnEnable() {
    // Reopens the tab that was last selected and draws only its rows. The headers of all three are
    // refreshed all the same, as they are computed from the record and the sheets rather than from
    // drawn rows.
    OnClickTab(index);
    UpdateDailyUI();
    UpdateWeeklyUI();
    UpdateRepeatUI();
    Listen(true);
}

void MissionManager::OnDisable() { Listen(false); }

void MissionManager::Listen(bool on) {
    // Makes repeated calls harmless: a handler is added once and removed once, even if enable or
    // disable comes twice.
    if (on == listening_) return;
    if (on) {
        EventManager::DailyMissionEvent.Add(this, &MissionManager::CountingDailyMission);
        EventManager::WeeklyMissionEvent.Add(this, &MissionManager::CountingWeeklyMission);
        EventManager::RepeatMissionEvent.Add(this, &MissionManager::CountingRepeatMission);
    } else {
        EventManager::DailyMissionEvent.Remove(this, &MissionManager::CountingDailyMission);
        EventManager::WeeklyMissionEvent.Remove(this, &MissionManager::CountingWeeklyMission);
        EventManager::RepeatMissionEvent.Remove(this, &MissionManager::CountingRepeatMission);
    }
    listening_ = on;
}

void MissionManager::OnClickTab(int tab) {
    // An invalid tab leaves the current selection alone. A valid one is remembered in `index` for
    // the next OnEnable.
    if (tab < 0 || tab > 2) return;
    index = tab;
    for (Tab* t : Tabs)
        if (t) t->SetTabInfo(tab);
    for (std::size_t i = 0; i < Panels.size(); ++i) Show(Panels[i], static_cast<int>(i) == tab);
    std::vector<MissionRow*>& rows = tab == 0 ? DailyMissions : tab == 1 ? WeeklyMissions : RepeatMissions;
    for (MissionRow* r : rows)
        if (r) r->UpdateUI();
}

void MissionManager::UpdateDailyUI() { UpdateTabHeader(false); }
void MissionManager::UpdateWeeklyUI() { UpdateTabHeader(true); }

void MissionManager::UpdateTabHeader(bool weekly) {
    const PlayerData& p = Record();
    if (weekly) {
        RewardIcons(weeklyRewardGemsType, weeklyRewardGemsCount, WeeklyMissionRewardImages, WeeklyMissionRewardCountTexts);
        Header(WeeklyCountText, WeeklyProgressBar, p.weeklyAllMissionCount, MissionRow::SheetSize(MissionRow::Kind::Weekly),
               p.isGetWeeklyAllMission, WeeklyDisable, WeeklyGetReward, WeeklyComplete);
    } else {
        RewardIcons(dailyRewardGemsType, dailyRewardGemsCount, DailyMissionRewardImages, DailyMissionRewardCountTexts);
        Header(DailyCountText, DailyProgressBar, p.dailyAllMissionCount, MissionRow::SheetSize(MissionRow::Kind::Daily),
               p.isGetDailyAllMission, DailyDisable, DailyGetReward, DailyComplete);
    }
    // The claim-all button and its inactive counterpart are always set to opposite states.
    const bool any = AnyClaimable(weekly ? WeeklyMissions : DailyMissions);
    Show(weekly ? WeeklyGetRewardAll : DailyGetRewardAll, any);
    Show(weekly ? WeeklyNotRewardAll : DailyNotRewardAll, !any);
}

void MissionManager::UpdateRepeatUI() {
    // Repeat missions have no total reward, so only the pair of claim-all buttons needs updating.
    const bool any = AnyClaimable(RepeatMissions);
    Show(RepeatGetRewardAll, any);
    Show(RepeatNotRewardAll, !any);
}

bool MissionManager::DailyTotalReady() {
    const PlayerData& p = Record();
    // Checks the individual flags and not the running count that the header displays. Once the
    // total is taken it stays false until the record's flag is cleared.
    return !p.isGetDailyAllMission && AllClaimed(p.isGetDailyMission, MissionRow::SheetSize(MissionRow::Kind::Daily));
}

bool MissionManager::WeeklyTotalReady() {
    const PlayerData& p = Record();
    return !p.isGetWeeklyAllMission &&
           AllClaimed(p.isGetWeeklyMission, MissionRow::SheetSize(MissionRow::Kind::Weekly));
}

// Describes one of the four ways to take a tab's total. The free and the bought variant of a tab
// set the same flag, so a player gets one or the other, never both.
struct MissionManager::Total {
    const char* lock;
    int price;          // premium currency; 0 for the free total
    int times;          // of the tab's reward amounts
    bool weekly;
    const char* tag;
    int logItem;        // purchase-log item number of a bought total
};

void MissionManager::TakeTotal(const Total& t) {
    if (ShowPanel::IsMenuLocked(t.lock)) return;
    // Only a tab whose missions are all claimed has a total, and only once a day (week).
    if (!(t.weekly ? WeeklyTotalReady() : DailyTotalReady())) return;
    PlayerData& p = Record();
    // The balance is checked before anything changes, so a refusal leaves the record and the
    // reward list as they were.
    if (p.gemData.dia < t.price) return NotificationManager::Toast("캐시가 부족합니다.");
    if (t.price > 0) {
        p.gemData.dia -= t.price;
        EventManager::Instance().RefreshGem(EnumManager::Gems::Dia);
    }
    const auto& types = t.weekly ? weeklyRewardGemsType : dailyRewardGemsType;
    const auto& counts = t.weekly ? weeklyRewardGemsCount : dailyRewardGemsCount;
    ClearRewards();
    std::string logged;
    for (std::size_t i = 0; i < 2; ++i) {
        // The bought daily total multiplies 20000 by 10 and so gives 200000 of each gem; the
        // weekly one gives 50000 x 20 = 1000000. The same amount goes into the popup and the log
        // text, which keeps them equal.
        const double amount = static_cast<double>(counts[i]) * t.times;
        AddGem(types[i], amount);
        logged += (i ? "," : "") + PurchaseLog::Number(amount);
    }
    (t.weekly ? p.isGetWeeklyAllMission : p.isGetDailyAllMission) = true;
    // The taken flag is set just before this call so that whatever the popup saves already
    // contains it.
    OpenRewards(t.tag);
    if (t.weekly)
        UpdateWeeklyUI();
    else
        UpdateDailyUI();
    // The log names what was credited.
    if (t.price > 0) SendLog(t.logItem, logged);
}

void MissionManager::GetTotalDailyReward() { TakeTotal({"mission", 0, 1, false, "daliy_mission_total", 0}); }
// Costs 300 and pays ten times the free amounts, under a menu lock separate from the free total's.
void MissionManager::BuyTotalDailyReward() {
    TakeTotal({"buy_mission", 300, 10, false, "buy_daliy_mission_total", 100000});
}
void MissionManager::GetTotalWeeklyReward() { TakeTotal({"mission", 0, 1, true, "weekly_mission_total", 0}); }
void MissionManager::BuyTotalWeeklyReward() {
    TakeTotal({"buy_mission", 3000, 20, true, "weekly_mission_total", 100001});
}

void MissionManager::SendLog(int itemIndex, const std::string& goods_count) {
    PurchaseLog::SendMissionTotal(itemIndex, goods_count);
}

void MissionManager::RewardAll(std::vector<MissionRow*>& rows, const char* tag) {
    if (ShowPanel::IsMenuLocked("mission")) return;
    ClearRewards();
    bool any = false;
    // The claim stands on the left of the `||` on purpose: the other way round, the first success
    // would short-circuit the rest and the remaining rows would not be claimed.
    for (MissionRow* r : rows)
        if (r) any = r->GetRewardAll() || any;
    // Refreshed once after the whole batch, so the claim-all buttons and the counts reflect its
    // final state.
    UpdateDailyUI();
    UpdateWeeklyUI();
    UpdateRepeatUI();
    // Nothing claimed: no empty popup and no save.
    if (any) OpenRewards(tag);
}

void MissionManager::GetDailyRewardAll() { RewardAll(DailyMissions, "daliy_mission_all"); }
void MissionManager::GetWeeklyRewardAll() { RewardAll(WeeklyMissions, "weekly_mission_all"); }
void MissionManager::GetRepeatRewardAll() { RewardAll(RepeatMissions, "repeat_mission_all"); }

namespace {
template <class Rows>
void Refresh(Rows& rows, int i) {
    // The event's number is used as a position in the row list. One that has no row, or whose slot
    // is null, is skipped.
    if (i >= 0 && static_cast<std::size_t>(i) < rows.size() && rows[static_cast<std::size_t>(i)])
        rows[static_cast<std::size_t>(i)]->UpdateMissionInfo();
}
}  // namespace

// The count itself lives in the record; the handler only redraws. The header follows because a
// reached goal can make the claim-all button available.
void MissionManager::CountingDailyMission(int i) {
    Refresh(DailyMissions, i);
    UpdateDailyUI();
}
void MissionManager::CountingWeeklyMission(int i) {
    Refresh(WeeklyMissions, i);
    UpdateWeeklyUI();
}
void MissionManager::CountingRepeatMission(int i) {
    Refresh(RepeatMissions, i);
    UpdateRepeatUI();
}
