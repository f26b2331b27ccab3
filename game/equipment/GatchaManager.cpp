/*
 * Runs the summon screen for eight equipment kinds: tab choice, payment in tickets or rubies,
 * draws, summon levels and level rewards. A draw enters through Gatcha, which hands a batch to the
 * inherited flow; the overrides here supply that flow with the price check, payment, granting and
 * result cells. The batch carries its own kind, whereas the level and reward displays follow
 * typeIndex, the tab being shown. Experience, levels and claim counters live in the player data,
 * so they must be written there before a Set method redraws from them.
 */
#include "equipment/GatchaManager.h"
// Sections: tabs · price · draw · reveal · levels · rewards

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/EquipManager.h"
#include "equipment/EquipWidgets.h"
#include "equipment/EquipBand.h"
#include "equipment/GatchaItem.h"
#include "equipment/GatchaRewardItem.h"
#include "equipment/GatchaRewardItem2.h"
#include "startup/GatchaSubtab.h"
#include "startup/RewardItemData.h"
#include "startup/GatchaTab.h"
#include "startup/Tab.h"
#include "startup/TutorialManager.h"


#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <initializer_list>

using namespace EquipWidgets;

// ---- tabs ----------------------------------------------------------------------------------

void GatchaManager::OnClickTab(int index) {
    if (index < 0 || index > 7) return;
    // The lock is tested before anything is stored, so a refused tab leaves the shown kind and the
    // group memory as they were.
    if (auto refusal = EquipManager::CriLockMessage(index)) {
        Toast(*refusal);
        return;
    }
    // The nested conditional below names a variable, not a value, so the index is stored straight
    // into that group's memory, which the group buttons read back when clicked.
    const int group = EquipManager::GroupOf(index);
    (group == 0 ? lastShowTabIndex1 : group == 1 ? lastShowTabIndex2 : lastShowTabIndex3) = index;
    // Must be set before the four refreshes at the end, because they take no kind and read this
    // field instead.
    typeIndex = index;
    for (GatchaSubtab* sub : GatchaSubtabs)
        if (sub) sub->OnClickTab(group);
    for (GatchaTab* tab : GatchaTabs)
        if (tab) tab->OnClickTab(index);
    for (std::size_t i = 0; i < TypePages.size(); ++i) Tab::Show(TypePages[i], static_cast<int>(i) == index);
    SetGatchaLevel();
    SetRewarwdItem();
    SetRewarwdItem2();
    SetBubbleItem();
}

// ---- price ---------------------------------------------------------------------------------

int GatchaManager::TicketCount(int index) {
    const GemData& g = DataController::playerData().gemData;
    // The order is the kind numbering, the same as in equipTypeStrings: entry 2 is the hat ticket.
    // PaymentProccess repeats this order, and the two must match or one kind's tickets would be
    // checked and another's spent.
    const std::array<int, 8> tickets{g.staffGatchaTicket, g.bookGatchaTicket,     g.HatGatchaTicket,      g.GloveGatchaTicket,
                                     g.RobeGatchaTicket,  g.RingGatchaTicket,     g.NecklaceGatchaTicket, g.EarringGatchaTicket};
    // A kind outside 0 to 7 counts as holding 0 tickets, so a positive ticket price for it is
    // refused.
    return index >= 0 && index < 8 ? tickets[static_cast<std::size_t>(index)] : 0;
}

bool GatchaManager::CheckPrice(int index, int price, bool isTicket) const {
    if (isTicket) return TicketCount(index) >= price;
    // Rubies are shared by all kinds, so index plays no part here.
    return DataController::playerData().gemData.ruby >= price;
}

bool GatchaManager::PaymentProccess(int index, int price, bool isTicket) {
    // The balance is tested again at the moment of payment, and a refusal leaves tickets and
    // rubies untouched.
    if (!CheckPrice(index, price, isTicket)) return false;
    GemData& g = DataController::playerData().gemData;
    if (!isTicket) {
        g.ruby -= price;
        EventManager::Instance().RefreshGem(EnumManager::Gems::Ruby);
        return true;
    }
    // Pointers rather than copies, so the subtraction below lands in the player data itself.
    std::array<int*, 8> tickets{&g.staffGatchaTicket, &g.bookGatchaTicket,     &g.HatGatchaTicket,      &g.GloveGatchaTicket,
                                &g.RobeGatchaTicket,  &g.RingGatchaTicket,     &g.NecklaceGatchaTicket, &g.EarringGatchaTicket};
    *tickets[static_cast<std::size_t>(index)] -= price;
    EventManager::Instance().RefreshGem(EnumManager::Gems::All);
    return true;
}

// Adds the draws to the progress of the kind's own time package; a kind outside 0 to 7 changes
// nothing.
void GatchaManager::SetTimePackageCount(int index, int count) {
    PlayerData& pd = DataController::playerData();
    std::array<TimePackageInfo*, 8> tracks{&pd.staffTimePackData, &pd.bookTimePackData,     &pd.hatTimePackData,
                                           &pd.gloveTimePackData, &pd.robeTimePackData,     &pd.ringTimePackData,
                                           &pd.necklaceTimePackData, &pd.earringTimePackData};
    if (index >= 0 && index < 8) tracks[static_cast<std::size_t>(index)]->progress += count;
}

// ---- draw ----------------------------------------------------------------------------------

void GatchaManager::Gatcha(int index, int count, int price, bool isTicket) {
    if (index < 0 || index > 7) return;
    const Batch batch{index, count, price, isTicket};
    if (!MayStart(batch, "gatcha")) return;
    // The callback repeats the same request with the same kind, count, price and currency, and so
    // passes MayStart again. A request refused above never reaches the tutorial count below, where
    // 30 hat draws are reported as "gatcha_hat" with 30.
    Open(batch, [this, index, count, price, isTicket] { Gatcha(index, count, price, isTicket); });
    if (auto* guide = TutorialManager::Instance())
        guide->CheckCount("gatcha_" + equipTypeStrings[static_cast<std::size_t>(index)], count);
}

// Shares DrawRoutine with GetGatchaDataArray; the two differ in the final flag alone.
engine::Routine GatchaManager::GetGatchaData(int index, int count, int price, bool isTicket) {
    return DrawRoutine({index, count, price, isTicket}, false);
}

engine::Routine GatchaManager::GetGatchaDataArray(int index, int count, int price, bool isTicket) {
    return DrawRoutine({index, count, price, isTicket}, true);
}

std::string GatchaManager::TicketSprite(int kind) const {
    return "Gems/ticket/" + equipTypeStrings[static_cast<std::size_t>(kind)];
}

int GatchaManager::StoredExp(int kind) const { return DataController::playerData().gatchaExps[static_cast<std::size_t>(kind)]; }

// Kind and item are used as indexes without a check, so the caller must pass an existing entry.
// Copies add to the count already held, so repeated items pile up on one entry.
void GatchaManager::Grant(int kind, int item, int copies) {
    EquipData& e = (*EquipManager::DatasOf(kind))[static_cast<std::size_t>(item)];
    e.isOwn = true;
    e.itemCount += copies;
}

// Books a batch after its reply: missions and package progress first, then levels, redraw, save
// and event. The redraw shows the tab in view, which need not be the kind that was drawn.
void GatchaManager::Granted(const Batch& batch, const GatchaData& reply, bool) {
    PlayerData& pd = DataController::playerData();
    grantedDraws += batch.count;
    auto& bus = EventManager::Instance();
    bus.DailyMission(2, batch.count);
    bus.WeeklyMission(2, batch.count);
    bus.RepeatMission(1, batch.count);
    bus.GuildMission(4, batch.count);
    SetTimePackageCount(batch.kind, batch.count);
    // The reply's experience and level replace the stored values and are not added to them. Both
    // are written before SetGatchaLevel, which reads the experience back through ShownExp.
    pd.gatchaExps[static_cast<std::size_t>(batch.kind)] = reply.draw_exp;
    pd.gatchaLevels[static_cast<std::size_t>(batch.kind)] = reply.level;
    SetGatchaLevel();
    SetRewarwdItem();
    SetRewarwdItem2();
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    // Saving comes after package progress, experience and level have been written, so the record
    // includes them. The event follows last, and whatever it triggers finds the new values in
    // place.
    if (auto* clock = TimeManager::Instance()) clock->Save("gatcha", true);
    bus.Gatcha();
}

void GatchaManager::HideCells() {
    for (GatchaItem* cell : Items)
        if (cell) cell->gameObject().SetActive(false);
}

// The cell number must be below CellCount; a null entry in Items is skipped. An item beyond the
// info list still gets its cell, with an empty grade.
void GatchaManager::ShowCell(std::size_t i, int kind, int item, int count) {
    GatchaItem* cell = Items[i];
    if (!cell) return;
    cell->gameObject().SetActive(true);
    const auto* infos = EquipManager::InfosOf(kind);
    const std::string grade =
        infos && item < static_cast<int>(infos->size()) ? (*infos)[static_cast<std::size_t>(item)].equipGrade : std::string();
    cell->SetItemInfo(equipTypeStrings[static_cast<std::size_t>(kind)], grade, item, count);
}

// ---- levels --------------------------------------------------------------------------------

namespace {

// Both ends are included: Run(1, 25) gives 25 entries, and from above to gives an empty list.
std::vector<int> Run(int from, int to) {
    std::vector<int> t;
    for (int v = from; v <= to; ++v) t.push_back(v);
    return t;
}

// Takes the list by value, so extending levelExps for levelExps_2 leaves the original at its own
// length.
std::vector<int> Then(std::vector<int> t, std::initializer_list<std::pair<int, int>> repeats) {
    for (const auto& [times, value] : repeats) t.insert(t.end(), static_cast<std::size_t>(times), value);
    return t;
}

}  // namespace

// 11 listed entries, 6 of 25000 and 8 of 50000 make 25, one for each level of the shorter ladder.
const std::vector<int> GatchaManager::levelExps =
    Then({30, 200, 500, 1000, 2000, 2500, 5000, 8000, 10000, 15000, 20000}, {{6, 25000}, {8, 50000}});
// Starts as a copy of levelExps, so it must stay defined below it: objects in one source file are
// initialised from top to bottom. The 25 added entries bring it to 50.
const std::vector<int> GatchaManager::levelExps_2 = Then(levelExps, {{5, 50000}, {10, 120000}, {10, 240000}});
const std::vector<int> GatchaManager::rewardLevels = Run(1, 25);
const std::vector<int> GatchaManager::rewardLevels_2 = Run(1, 50);
const std::vector<int> GatchaManager::rewardEquipIndexs{16, 20, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                                        34, 34, 34, 34, 35, 35, 35, 36, 37, 38, 39, 39};
// Continues the 25 shorter entries to 50: claims 26 to 30 pay item 39, claims 31 to 40 item 40 and
// claims 41 to 50 item 41.
const std::vector<int> GatchaManager::rewardEquipIndexs_2 = Then(rewardEquipIndexs, {{5, 39}, {10, 40}, {10, 41}});
const std::vector<int> GatchaManager::rewardLevels2 = Run(1, 25);
// Needs as many entries as rewardLevels2, since one position reads both: 9 + 6 + 10 = 25. Claims
// 10 to 15 pay 1000 tickets and claims 16 to 25 pay 2000.
const std::vector<int> GatchaManager::rewardTicketCounts = Then({10, 25, 50, 100, 125, 250, 400, 500, 750}, {{6, 1000}, {10, 2000}});

int GatchaManager::ShownExp() const {
    const auto& exps = DataController::playerData().gatchaExps;
    return typeIndex >= 0 && typeIndex < static_cast<int>(exps.size()) ? exps[static_cast<std::size_t>(typeIndex)] : 0;
}

// The table is chosen by the shown tab, so pass that kind's experience, as ShownExp returns it.
int GatchaManager::GetDrawLevel(int exp) const { return DrawLevel(StaffOrBook() ? levelExps_2 : levelExps, exp); }

void GatchaManager::SetGatchaLevel() {
    ShowLevel(LevelTexts, ExpSliders, ExpTexts, StaffOrBook() ? levelExps_2 : levelExps,
              static_cast<int>((StaffOrBook() ? rewardLevels_2 : rewardLevels).size()), ShownExp());
}

// ---- rewards -------------------------------------------------------------------------------

void GatchaManager::Start() {
    SetGatchaLevel();
    SetRewarwdItem();
    SetRewarwdItem2();
    SetBubbleItem();
}

// Points into the player data, so a claim can step the counter in place; the pointer holds as long
// as that vector is not resized.
int* GatchaManager::Claimed(std::vector<int>& counters) const {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(counters.size())) return nullptr;
    return &counters[static_cast<std::size_t>(typeIndex)];
}

void GatchaManager::SetRewarwdItem() {
    const auto& levels = StaffOrBook() ? rewardLevels_2 : rewardLevels;
    const auto& items = StaffOrBook() ? rewardEquipIndexs_2 : rewardEquipIndexs;
    // One position reads both tables: at c = 3 the cell shows Lv.4 and item 24, locked while the
    // summon level is below 4. With no claim left the cell is hidden and its title stays unset.
    const auto c = NextClaim(Claimed(DataController::playerData().getGatchaRewardLevels), levels.size());
    if (RewardItem) Show(&RewardItem->gameObject(), c.has_value());
    if (!c) return;
    SetText(RewardTitle, "Lv." + std::to_string(levels[*c]) + "\n달성 보상");
    if (RewardItem) RewardItem->SetItemInfo(typeIndex, items[*c], GetDrawLevel(ShownExp()) < levels[*c]);
}

void GatchaManager::SetRewarwdItem2() {
    // This track uses the same 25 steps for all kinds, staff and book included; at c = 3 it offers
    // 100 tickets at level 4.
    const auto c = NextClaim(Claimed(DataController::playerData().getGatchaRewardLevels2), rewardLevels2.size());
    if (RewardItem2) Show(&RewardItem2->gameObject(), c.has_value());
    if (!c) return;
    SetText(RewardTitle2, "Lv." + std::to_string(rewardLevels2[*c]) + "\n달성 보너스");
    if (RewardItem2) RewardItem2->SetItemInfo(typeIndex, rewardTicketCounts[*c], GetDrawLevel(ShownExp()) < rewardLevels2[*c]);
}

void GatchaManager::SetBubbleItem() {
    const std::string type = EquipBand::TypeWord(typeIndex);
    // The four icons show pictures 14 to 17 of the kind.
    for (std::size_t j = 0; j < BubbleIcons.size(); ++j) SetSprite(BubbleIcons[j], "UI/Equip/" + type + "/" + std::to_string(14 + j));
}

// Pays the next item reward of the shown kind. The checks run before any change, so a refused
// click costs no claim; then counter, ownership and copy count change before the popup opens.
void GatchaManager::OnClickGetItem() {
    PlayerData& pd = DataController::playerData();
    const auto& levels = StaffOrBook() ? rewardLevels_2 : rewardLevels;
    int* claimed = Claimed(pd.getGatchaRewardLevels);
    const auto c = NextClaim(claimed, levels.size());
    std::vector<EquipData>* entries = EquipManager::DatasOf(typeIndex);
    if (!c || !entries) return;   // paid out: the cell is hidden
    if (GetDrawLevel(ShownExp()) < levels[*c]) {
        Toast("소환 레벨이 부족합니다.");
        return;
    }
    const int item = (StaffOrBook() ? rewardEquipIndexs_2 : rewardEquipIndexs)[*c];
    if (item >= static_cast<int>(entries->size())) return;   // a ladder shorter than the track
    *claimed = static_cast<int>(*c) + 1;
    const std::string type = EquipBand::TypeWord(typeIndex);
    // Kinds 0 to 4, staff to robe, report the claim to the tutorial; ring, necklace and earring do
    // not.
    if (typeIndex <= 4)
        if (auto* guide = TutorialManager::Instance()) guide->CheckCount("gatcha_" + type + "_reward", 1);
    EquipData& entry = (*entries)[static_cast<std::size_t>(item)];
    entry.isOwn = true;
    entry.itemCount += 1;
    RewardItemData reward;
    reward.itemType = EnumManager::RewardItem::EquipItem;
    reward.equipType = type;
    reward.equipIndex = item;
    reward.count = 1;
    ShowReward(reward, "getGatchaReward");
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    // Redrawn after the counter has moved, so the cell advances to the next claim or disappears.
    SetRewarwdItem();
}

void GatchaManager::OnClickGetItem2() {
    int* claimed = Claimed(DataController::playerData().getGatchaRewardLevels2);
    const auto c = NextClaim(claimed, rewardLevels2.size());
    if (!c) return;
    if (GetDrawLevel(ShownExp()) < rewardLevels2[*c]) {
        Toast("소환 레벨이 부족합니다.");
        return;
    }
    // The counter steps before the popup's forced save, so the saved record never holds the
    // tickets without the step and a reload cannot pay the same bonus twice.
    *claimed = static_cast<int>(*c) + 1;
    RewardItemData reward;
    reward.itemType = EnumManager::RewardItem::Gem;
    reward.gemType = EquipBand::TypeWord(typeIndex) + "Ticket";
    reward.count = rewardTicketCounts[*c];
    ShowReward(reward, "getGatchaReward2");
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    SetRewarwdItem2();
    EventManager::Instance().Gatcha();
}
