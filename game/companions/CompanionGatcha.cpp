/*
 * Charges for aura and pet summons, settles what the draws return and pays out the two
 * level-reward tracks, all against the shared player record. Member pointers in the spec choose
 * the record fields, so one body of code serves both kinds. Gatcha hands a batch to the shared
 * flow, which reaches back through the overrides: CanPay and Pay for the price, Grant for an item,
 * Granted to store the reply and refresh the screen, ShowCell for the reveal. The level that
 * unlocks rewards is computed from the stored experience, while the stored level field just keeps
 * the server's value.
 */
#include "companions/CompanionGatcha.h"
// Sections: price · draw · levels · rewards

#include "companions/CompanionGatchaCells.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/EquipWidgets.h"
#include "shop/TimePackageInfo.h"
#include "startup/RewardItemData.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"

#include <limits>

using namespace EquipWidgets;

// ---- price ---------------------------------------------------------------------------------

int CompanionGatcha::TicketCount() const { return DataController::playerData().gemData.*spec.tickets; }

bool CompanionGatcha::CheckPrice(int price, bool isTicket) const {
    if (isTicket) return TicketCount() >= price;
    return DataController::playerData().gemData.ruby >= price;
}

// Checks the price before taking anything, so a refused payment leaves the record untouched. A
// payment uses one currency in full: 29 tickets against a price of 30 fail rather than being
// topped up with rubies.
bool CompanionGatcha::PaymentProccess(int price, bool isTicket) {
    if (!CheckPrice(price, isTicket)) return false;
    GemData& g = DataController::playerData().gemData;
    if (isTicket) {
        g.*spec.tickets -= price;
        EventManager::Instance().RefreshGem(EnumManager::Gems::All);
    } else {
        g.ruby -= price;
        EventManager::Instance().RefreshGem(EnumManager::Gems::Ruby);
    }
    return true;
}

void CompanionGatcha::SetTimePackageCount(int count) { (DataController::playerData().*spec.timePack).progress += count; }

// ---- draw ----------------------------------------------------------------------------------

void CompanionGatcha::Gatcha(int count, int price, bool isTicket) {
    const Batch batch{0, count, price, isTicket};
    if (!MayStart(batch, spec.lockKey)) return;
    // A repeat keeps the count, price and payment kind of the first press.
    Open(batch, [this, count, price, isTicket] { Gatcha(count, price, isTicket); });
}

engine::Routine CompanionGatcha::GetGatchaData(int count, int price, bool isTicket) {
    return DrawRoutine({0, count, price, isTicket}, false);
}

engine::Routine CompanionGatcha::GetGatchaDataArray(int count, int price, bool isTicket) {
    return DrawRoutine({0, count, price, isTicket}, true);
}

int CompanionGatcha::StoredExp(int) const { return DataController::playerData().*spec.exp; }

// The largest int acts as no ceiling, since no int level can exceed it.
int CompanionGatcha::TopLevel() const { return std::numeric_limits<int>::max(); }

// The buttons and currency displays reprice before the new level is stored, so the 30,000
// button follows the new level only from the bar's next refresh.
void CompanionGatcha::Paid(const Batch&) { EventManager::Instance().Gatcha(); }

// Copies add up on an entry already owned, so a duplicate draw raises itemCount and leaves isOwn
// true. An index without an entry is skipped silently.
void CompanionGatcha::Grant(int, int item, int copies) {
    if (LadderEntry* e = spec.entry(DataController::playerData(), item)) {
        e->isOwn = true;
        e->itemCount += copies;
    }
}

void CompanionGatcha::Granted(const Batch& batch, const GatchaData& reply, bool first) {
    PlayerData& pd = DataController::playerData();
    SetTimePackageCount(batch.count);
    // The reply's experience replaces the stored total rather than adding to it. It has to be
    // stored before the three refreshes below, which compute the level from it.
    pd.*spec.exp = reply.draw_exp;
    pd.*spec.level = reply.level;
    grantedDraws += batch.count;
    SetGatchaLevel();
    SetRewarwdItem();
    SetRewarwdItem2();
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    // Saving follows the writes to the experience, level and package progress; an earlier call
    // would miss them.
    if (auto* clock = TimeManager::Instance()) clock->Save(spec.saveTag, true);
    // Counted once a summon has paid out, so refused and failed draws count nothing.
    if (first)
        if (auto* guide = TutorialManager::Instance()) guide->CheckCount(spec.guideKey, batch.count);
}

void CompanionGatcha::HideCells() {
    for (CompanionGatchaItem* cell : Items)
        if (cell) cell->gameObject().SetActive(false);
}

void CompanionGatcha::ShowCell(std::size_t i, int, int item, int count) {
    // The index is not range-checked here, so it must stay below CellCount(), which is the size of
    // Items.
    CompanionGatchaItem* cell = Items[i];
    if (!cell) return;
    cell->gameObject().SetActive(true);
    const DataController* dc = DataController::Instance();
    const GameData::Tables* sheets = dc ? dc->sheets() : nullptr;
    // Without sheets the cell still shows its item and count, with an empty grade.
    cell->SetItemInfo(sheets ? spec.grade(*sheets, item) : std::string(), item, count);
}

// ---- levels --------------------------------------------------------------------------------

int CompanionGatcha::StoredLevel() const { return GetDrawLevel(DataController::playerData().*spec.exp); }

void CompanionGatcha::SetGatchaLevel() {
    ShowLevel({LevelText, GatchaLevelText}, {ExpSlider, GatchaExpSlider}, {ExpText, GatchaExpText}, spec.levelExps,
              static_cast<int>(spec.rewardLevels.size()), DataController::playerData().*spec.exp);
}

// ---- rewards -------------------------------------------------------------------------------

void CompanionGatcha::Start() {
    SetGatchaLevel();
    SetRewarwdItem();
    SetRewarwdItem2();
}

void CompanionGatcha::SetRewarwdItem() {
    const auto k = NextClaim(&(DataController::playerData().*spec.rewardLevel), spec.rewardLevels.size());
    if (RewardItem) Show(&RewardItem->gameObject(), k.has_value());
    Show(FingerObject, k.has_value());
    if (!k) return;   // the track is paid out
    SetText(GatchaRewardText, "Lv." + std::to_string(spec.rewardLevels[*k]) + "\n달성 보상");
    // The flag is true while the reward is locked: at computed level 4 a reward for level 5 passes
    // true, and from level 5 on it passes false.
    if (RewardItem) RewardItem->SetItemInfo(spec.rewardEquipIndexs[*k], StoredLevel() < spec.rewardLevels[*k]);
}

void CompanionGatcha::SetRewarwdItem2() {
    const auto k = NextClaim(&(DataController::playerData().*spec.rewardLevel2), spec.rewardLevels2.size());
    if (RewardItem2) Show(&RewardItem2->gameObject(), k.has_value());
    Show(FingerObject2, k.has_value());
    if (!k) return;
    SetText(GatchaRewardText2, "Lv." + std::to_string(spec.rewardLevels2[*k]) + "\n달성 보너스");
    if (RewardItem2) RewardItem2->SetItemInfo(spec.rewardTicketCounts[*k], StoredLevel() < spec.rewardLevels2[*k]);
}

void CompanionGatcha::OnClickGetItem() {
    PlayerData& pd = DataController::playerData();
    // A reference into the record, so the assignment further down moves the stored counter itself.
    int& claimed = pd.*spec.rewardLevel;
    const auto k = NextClaim(&claimed, spec.rewardLevels.size());
    if (!k) return;   // paid out: the cell is hidden
    if (StoredLevel() < spec.rewardLevels[*k]) {
        Toast("소환 레벨이 부족합니다.");
        return;
    }
    const int item = spec.rewardEquipIndexs[*k];
    LadderEntry* entry = spec.entry(pd, item);
    // Leaving here keeps the counter where it was, so the reward is not used up without being
    // paid.
    if (!entry) return;
    entry->isOwn = true;
    entry->itemCount += 1;
    // The counter steps before the popup's forced save, so the saved record never holds the
    // reward without the step and a reload cannot pay it twice.
    claimed = static_cast<int>(*k) + 1;
    RewardItemData reward;
    reward.itemType = spec.rewardKind;
    reward.equipIndex = item;
    reward.count = 1;
    ShowReward(reward, "getGatchaReward");
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    SetRewarwdItem();
}

// Claims the next ticket reward with a counter of its own, so the two tracks advance
// independently. Unlike the item track, this method adds nothing to the balance itself: the reward
// passed to ShowReward carries the ticket code and count. Paying the reward at k = 2 leaves the
// counter at 3.
void CompanionGatcha::OnClickGetItem2() {
    int& claimed = DataController::playerData().*spec.rewardLevel2;
    const auto k = NextClaim(&claimed, spec.rewardLevels2.size());
    if (!k) return;
    if (StoredLevel() < spec.rewardLevels2[*k]) {
        Toast("소환 레벨이 부족합니다.");
        return;
    }
    claimed = static_cast<int>(*k) + 1;   // before the popup's save, as above
    RewardItemData reward;
    reward.itemType = EnumManager::RewardItem::Gem;
    reward.gemType = spec.ticketCode;
    reward.count = spec.rewardTicketCounts[*k];
    ShowReward(reward, "getGatchaReward2");
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    SetRewarwdItem2();
    EventManager::Instance().Gatcha();   // the buttons show the new ticket prices
}
