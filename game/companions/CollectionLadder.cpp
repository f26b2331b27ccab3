/*
 * Runs a collection screen whose entries form a ladder: reinforcing with stones, awakening with a
 * spare copy, composing copies into the next entry and decomposing them into stones. Limits and
 * prices come from sheet rows, progress from the player record, and whatever differs between
 * collections from `spec`. The shared state is selectIndex with the two pending counts; SelectItem
 * sets all three and redraws the screen. An action checks its conditions first, changes the record
 * next, and only then redraws, recomputes stats and saves or hands over rewards.
 */
#include "companions/CollectionLadder.h"
// Sections: rows and entries · selection and scrolling · detail · integrated level ·
// reinforcement · reinforce-all · awakening · compose · compose-all · decompose ·
// decompose-all · cells and tabs · wearing

#include "battle/CharacterControllData.h"
#include "companions/CollectionItem.h"
#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/EquipOptionTab.h"
#include "equipment/EquipWidgets.h"
#include "shop/TimePackageInfo.h"
#include "startup/RewardManager.h"
#include "startup/ShowPanel.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

using namespace EquipWidgets;

namespace {

constexpr const char* kRed = "UI/Buttons/Btn_Red";
constexpr const char* kPurple = "UI/Buttons/Btn_Purple";
constexpr const char* kDisable = "UI/Buttons/Btn_Disable";
constexpr int kPerProduct = 4;   // copies per composed entry on the counter, its texts and compose-all

// This helper and the two after it do nothing while their singleton does not exist, so callers
// need no test of their own.
void Save(const char* tag, bool forced) {
    if (auto* clock = TimeManager::Instance()) clock->Save(tag, forced);
}
void Recompute() {
    if (auto* dc = DataController::Instance()) dc->SetAbility();
}
void Guide(const char* key) {
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount(key, 1);
}

// The steps a reinforce-all takes from the entry's level and the stones they cost: it stops at a
// gate (the awakening step does not change on the way), at the cap, when the stones run short,
// or after the most steps one press may take.
struct Run {
    int steps = 0;
    double spent = 0;
};
// `stones` is a copy that the loop counts down itself, and `pay` decides whether the real balance
// is charged too. The entry's level is not touched, so the caller must add run.steps afterwards
// and not from inside `pay`. With level 48, a gate at 50, cost 10 and 35 stones, it takes 2 steps,
// spends 20 and stops at the gate.
template <class Pay>
Run Steps(const LadderRow& row, const LadderEntry& data, int index, double stones, Pay pay) {
    Run run;
    const int k = data.AdvencedUpLevel;
    // The bounds on `k` guard the array read in the loop. Entries from kSoulFrom on have no gates
    // and run up to limitLv.
    const bool gated = index < CollectionLadder::kSoulFrom && k >= 0 && k <= 5 && k < static_cast<int>(row.advUpLevel.size());
    while (run.steps < CollectionLadder::kMaxReinforceSteps) {
        const int level = data.level + run.steps;
        if ((gated && level == row.advUpLevel[static_cast<std::size_t>(k)]) || level >= row.limitLv) break;
        if (stones < row.upgradeCost) break;
        stones -= row.upgradeCost;
        run.spent += row.upgradeCost;
        pay(row.upgradeCost);
        ++run.steps;
    }
    return run;
}

}  // namespace

// ---- rows and entries ------------------------------------------------------------------------

const std::vector<LadderRow>& CollectionLadder::Rows() const {
    // The rows are cached against the address of the sheet tables and rebuilt when that address
    // changes. A rebuild replaces the vector, so a reference or LadderRow pointer must not be kept
    // across a change of sheets. Without sheets the list is empty.
    const DataController* dc = DataController::Instance();
    const GameData::Tables* sheets = dc ? dc->sheets() : nullptr;
    if (sheets != rowsFrom_) {
        rows_ = sheets ? spec.rows(*sheets) : std::vector<LadderRow>{};
        rowsFrom_ = sheets;
    }
    return rows_;
}

// Returns null outside the sheet, which is also the answer for any index while no sheets are
// loaded.
const LadderRow* CollectionLadder::Row(int index) const {
    const auto& rows = Rows();
    return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(index)] : nullptr;
}

LadderEntry* CollectionLadder::Entry(int index) const { return spec.entry(DataController::playerData(), index); }

// A gate holds only at the exact level. With advUpLevel {50, 100} and one awakening done, the gate
// is level 100, and level 50 no longer blocks.
bool CollectionLadder::AtGate(int index) const {
    const LadderRow* row = Row(index);
    const LadderEntry* data = Entry(index);
    if (!row || !data || index >= kSoulFrom) return false;
    const int k = data->AdvencedUpLevel;
    return k >= 0 && k <= 5 && k < static_cast<int>(row->advUpLevel.size()) &&
           data->level == row->advUpLevel[static_cast<std::size_t>(k)];
}

// Stars cycle in fours: index 6 lights 6 % 4 + 1 = 3. A negative index, or a ladder without stars,
// turns them all off.
void CollectionLadder::LightStars(const std::vector<engine::GameObject*>& stars, int index) const {
    const int lit = spec.stars && index >= 0 ? index % 4 + 1 : 0;
    for (std::size_t s = 0; s < stars.size(); ++s) Show(stars[s], static_cast<int>(s) < lit);
}

// ---- selection and scrolling -----------------------------------------------------------------

void CollectionLadder::Start() { OnClickTab(0); }

void CollectionLadder::OnEnable() {
    // The clamp in SelectItem makes an out-of-range first selection harmless, so scrolling uses
    // selectIndex and not the raw value.
    SelectItem(spec.firstSelection(DataController::playerData()));
    ScrollToItem(selectIndex);
}

// Redraws everything that depends on the selection, so actions also call it with the current index
// as a refresh. The index is clamped first: -1 selects entry 0. selectIndex must be set before the
// helpers below, because they read it.
void CollectionLadder::SelectItem(int index) {
    selectIndex = std::clamp(index, 0, kEntries - 1);
    const PlayerData& pd = DataController::playerData();
    Show(UseMark, spec.wornDetail(pd, selectIndex));
    SetAdvReinforceTab(selectIndex);
    SetListData();
    // A pending count belongs to the entry it was chosen for. Each is cleared before its panel is
    // redrawn, or the old number would be shown against the new entry's copies.
    composeItemCount = 0;
    SetComposeInfo();
    decomposeItemCount = 0;
    SetDecomposeInfo();

    const LadderEntry* data = Selected();
    const bool owned = data && data->isOwn;
    // These sprites only signal ownership; the action handlers make their own checks when pressed.
    SetSprite(WearButtonImage, owned ? kRed : kDisable);
    SetSprite(ComposeButtonImage, owned ? kRed : kDisable);
    SetSprite(DecomposeButtonImage, owned ? kRed : kDisable);
    SetSprite(ReinforceButtonImage, owned ? kPurple : kDisable);

    // Auras 0-15 share an effect per grade; from 16 on each has its own.
    const int band = selectIndex < 16 ? selectIndex / 4 : selectIndex - 12;
    // Index 6 gives object 1 and 15 gives 3; 16 then continues at 4 and 20 gives 8, so the two
    // numberings join without a gap.
    for (std::size_t o = 0; o < PreviewObjects.size(); ++o) Show(PreviewObjects[o], static_cast<int>(o) == band);
    SetSprite(ItemImage, spec.icon(selectIndex));
    LightStars(Stars, selectIndex);
    SetEquipInfo();
}

void CollectionLadder::ScrollToItem(int index) {
    ScrollToRow(ItemScroll, index, itemsPerRow, itemHeight, itemSpacing, topPadding);
}

// ---- detail ------------------------------------------------------------------------------------

void CollectionLadder::SetEquipInfo() {
    // The integrated level does not depend on the selected entry, so it is drawn before the early
    // return below.
    SetReinforceAbility();
    const LadderRow* row = Row(selectIndex);
    const LadderEntry* data = Selected();
    if (!row || !data) return;
    const int i = selectIndex;
    const int L = data->level;
    const int k = data->AdvencedUpLevel;
    const bool atMax = L >= row->limitLv;

    if (AdvLevelText) {
        AdvLevelText->gameObject().SetActive(i < kSoulFrom);
        AdvLevelText->SetText(std::string(k > 0 ? "<color=#00FFFF>각성 Lv." : "<color=#ADADAD>각성 Lv.") + std::to_string(k) + "</color>");
    }
    SetText(NameText, row->equipName + " <size=28>Lv." + std::to_string(L) + "</size>");

    // The use value in single precision, as the stat model reads it.
    auto use = [row](int level) { return static_cast<double>(row->useValue + row->useAddValue * static_cast<float>(level)); };
    SetText(UseStatText, row->useStat);
    SetText(UseValueText, ValuePair(use(L), use(L + 1), atMax, row->useStatInfo, atMax ? 0 : 2));
    // The price also reads MAX at a gate, since no stones can raise the level there until the
    // entry is awakened.
    SetText(PriceText, atMax || AtGate(i) ? std::string("MAX") : DataController::FormatNumberTwo(row->upgradeCost, true));

    // The owned bonus compounds per level and is shown as a percentage gain: a factor of 1.1 at
    // level 2 gives (1.21 - 1) * 100, about 21. Level 0 gives 0.
    auto owned = [L, atMax](float factor, const std::string& unit) {
        auto p = [factor](int level) { return (std::pow(static_cast<double>(factor), level) - 1) * 100; };
        return ValuePair(p(L), p(L + 1), atMax, unit, 3);
    };
    SetText(OwnStatText, row->ownStat);
    SetText(OwnValueText, owned(row->ownAddValue, row->ownStatInfo));
    // The sheet writes "-" where an entry has no second owned stat.
    const bool second = row->ownStat2 != "-";
    Show(OwnPanel2, second);
    if (second) {
        SetText(OwnStatText2, row->ownStat2);
        SetText(OwnValueText2, owned(row->ownAddValue2, row->ownStatInfo2));
    }

    // the awakening panel
    SetText(AdvGradeText, row->equipGrade);
    SetSprite(AdvGradeImage, "UI/Equip/GradePanel/" + row->equipGrade);
    SetSprite(AdvGradeFrame, "UI/Equip/GradePanel/" + row->equipGrade + "_frame");
    SetSprite(AdvIcon, spec.icon(i));
    LightStars(AdvStars, i);
    // Awakening needs one copy, so the bar is either empty or full; the text beside it still shows
    // the real count.
    if (AdvCountBar) AdvCountBar->SetFillAmount(std::clamp(static_cast<float>(data->itemCount), 0.0f, 1.0f));
    SetText(AdvCountText, std::to_string(data->itemCount) + " / 1");
    const auto gates = static_cast<int>(row->advUpLevel.size());
    // A negative step counts as done, which keeps it from becoming a huge index below. With gates
    // {50, 100}, step 0 shows condition 50 and the limit going from 50 to 100, step 1 shows
    // condition 100 and no next limit, and step 2 is done.
    const bool done = k >= gates || k < 0;
    Show(AdvEnablePanel, !done);
    Show(AdvDisablePanel, done);
    if (done) {
        SetText(AdvConditionText, "");
        SetText(AdvNextLimitText, "");
    } else {
        const auto K = static_cast<std::size_t>(k);
        SetText(AdvConditionText,
                "각성 조건 : 강화 Lv." + std::to_string(row->advUpLevel[K]) + " 달성, " + spec.awakeningCopy);
        SetText(AdvNextLimitText, k + 1 >= gates ? std::string()
                                                 : "최대 Lv." + std::to_string(row->advUpLevel[K]) + " -> 최대 Lv." +
                                                       std::to_string(row->advUpLevel[K + 1]));
    }
    // Red means that the level condition is met; the spare copy is tested on the press.
    SetSprite(AdvButtonImage, AtGate(i) ? kRed : kDisable);
}

// ---- integrated level --------------------------------------------------------------------------

void CollectionLadder::SetReinforceAbility() {
    const DataController* dc = DataController::Instance();
    const GameData::Tables* sheets = dc ? dc->sheets() : nullptr;
    // The tiers come from the sheets, so the texts keep their previous content until those are
    // loaded.
    if (!sheets) return;
    IntegratedLevel(spec.tiers(*sheets), DataController::playerData().*spec.sumLevel, spec.noun, ReinforceAbilityText,
                    ReinforceLevelText);
}

// ---- reinforcement -----------------------------------------------------------------------------

bool CollectionLadder::ReinforceStep() {
    // Every refusal comes before the first change to the record, so a false result means nothing
    // was spent. The gate is tested before the cap, so a gate that lies at the cap asks for
    // awakening.
    if (ShowPanel::IsMenuLocked(spec.lockReinforce)) return false;
    const LadderRow* row = Row(selectIndex);
    LadderEntry* data = Selected();
    if (!row || !data || !data->isOwn) return false;
    if (AtGate(selectIndex)) {
        Toast("각성 후 강화할 수 있습니다.");
        return false;
    }
    if (data->level >= row->limitLv) {
        Toast("최대 레벨입니다");
        return false;
    }
    PlayerData& pd = DataController::playerData();
    double& stones = pd.gemData.*spec.stones;
    if (stones < row->upgradeCost) {
        Toast(spec.stonesShort);
        return false;
    }
    stones -= row->upgradeCost;
    // A ladder without a spending track leaves spentTrack null, and only the balance changes.
    if (spec.spentTrack) (pd.*spec.spentTrack).progress += row->upgradeCost;
    // The level must be raised before AfterReinforce, which recomputes, redraws and saves from the
    // record.
    data->level += 1;
    AfterReinforce();
    return true;
}

void CollectionLadder::OnClickReinforceButton() { ReinforceStep(); }

// The effect at the anchor, the stone display, the stats, one guide count, the cells, the
// detail and the save.
void CollectionLadder::AfterReinforce() {
    // The effect is moved to the anchor's world position after spawning. Without an anchor it
    // stays where the pool put it.
    if (auto* pools = ObjectPoolManager::Instance())
        if (engine::GameObject* effect = pools->Spawn("UpgradeEffect", EffectTransform))
            if (EffectTransform) effect->transform().SetPosition(EffectTransform->transform().position());
    EventManager::Instance().RefreshGem(spec.gem);
    Recompute();
    Guide(spec.guideReinforce);
    SetListData();
    SetEquipInfo();
    Save(spec.saveReinforce, false);
}

// ---- reinforce-all -----------------------------------------------------------------------------

void CollectionLadder::OpenReinforceAllPanel() {
    const LadderRow* row = Row(selectIndex);
    const LadderEntry* data = Selected();
    if (!row || !data || !data->isOwn) return;
    // A dry run with an empty `pay`: the panel quotes the same calculation that MaxReinforce later
    // charges, and nothing is spent yet.
    const Run run = Steps(*row, *data, selectIndex, DataController::playerData().gemData.*spec.stones, [](int) {});
    if (run.steps == 0) {
        OnClickReinforceButton();   // refuses and says why
        return;
    }
    SetText(ReinforceAllText, std::string("재화를 소모하여 최대 가능한 레벨까지 강화합니다.\n\n[소모 재화]\n") + spec.stoneName +
                                  " : " + DataController::FormatNumberTwo(run.spent, true) + "\n\n( Lv." +
                                  std::to_string(data->level) + " -> Lv." + std::to_string(data->level + run.steps) + " )");
    Show(ReinforceAllPanel, true);
}

// Runs the calculation again instead of reusing the panel's figures, so the charge follows the
// balance and level at the time of the press.
void CollectionLadder::MaxReinforce() {
    const LadderRow* row = Row(selectIndex);
    LadderEntry* data = Selected();
    if (row && data && data->isOwn) {
        PlayerData& pd = DataController::playerData();
        // Each step is taken from the real balance here while Steps counts down its own copy by
        // the same price, so the two stay equal.
        const Run run = Steps(*row, *data, selectIndex, pd.gemData.*spec.stones, [&pd, this](int price) {
            pd.gemData.*spec.stones -= price;
            if (spec.spentTrack) (pd.*spec.spentTrack).progress += price;
        });
        if (run.steps > 0) {
            // The levels are added in one go, so the whole run gives one effect, one guide count
            // and one save request.
            data->level += run.steps;
            AfterReinforce();
            Toast("강화 성공! " + std::to_string(run.steps) + " 레벨 올렸습니다.");
        } else {
            OnClickReinforceButton();
        }
    }
    Show(ReinforceAllPanel, false);
}

// ---- awakening ---------------------------------------------------------------------------------

void CollectionLadder::OnClickAdvReinforce() {
    // Awakening costs one copy and no stones, and the level itself stays. At gate 50 with 2
    // copies, the entry keeps level 50, has 1 copy left and moves on to the next value in
    // advUpLevel.
    const LadderRow* row = Row(selectIndex);
    LadderEntry* data = Selected();
    if (!row || !data || !data->isOwn) return;
    const int k = data->AdvencedUpLevel;
    const bool atGate = k >= 0 && k <= 5 && k < static_cast<int>(row->advUpLevel.size()) &&
                        data->level == row->advUpLevel[static_cast<std::size_t>(k)];
    if (!atGate || data->itemCount <= 0) {
        Toast("각성 조건이 충족되지 않았습니다.");
        return;
    }
    data->itemCount -= 1;
    data->AdvencedUpLevel += 1;
    Toast("각성 성공");
    // The save is requested as forced, unlike the one after a reinforcement, and follows both
    // changes to the entry.
    Save("equipAdvUp", true);
    SetListData();
    SetEquipInfo();
    Recompute();
}

// ---- compose -----------------------------------------------------------------------------------

void CollectionLadder::Reward(std::vector<RewardItemData> entries, const char* tag) const {
    // The given list replaces what the manager held before; entries are not appended. Without a
    // manager no popup or reward is passed on.
    RewardManager* rewards = RewardManager::Instance();
    if (!rewards) return;
    rewards->RewardItemDatas = std::move(entries);
    rewards->SetRewardItem(tag, true);
}

namespace {

RewardItemData Composed(EnumManager::RewardItem kind, int index, int count) {
    RewardItemData e;
    e.itemType = kind;
    e.equipIndex = index;
    e.count = count;
    return e;
}

// A stone reward is identified by its gem code and carries no entry index, unlike a composed one.
RewardItemData Stones(const char* code, double count) {
    RewardItemData e;
    e.itemType = EnumManager::RewardItem::Gem;
    e.gemType = code;
    e.count = count;
    return e;
}

// A missing entry or a negative count reads as 0, so the count limits built on it never fall below
// zero.
int CopiesOf(const LadderEntry* data) { return data ? std::max(0, data->itemCount) : 0; }

}  // namespace

void CollectionLadder::OpenComposePanel() {
    SetComposeInfo();
    Show(ComposePanel, true);
}

// Only previews the exchange; the record is untouched. With 13 copies and a count of 3 it shows 13
// with -12 on this side and +3 on the next entry.
void CollectionLadder::SetComposeInfo() {
    const int i = selectIndex;
    const int n = composeItemCount;
    const bool hasNext = i < kEntries - 1;
    Show(ComposeEnablePanel, hasNext);
    Show(ComposeDisablePanel, !hasNext);
    SetSprite(ComposeCurrentIcon, spec.icon(i));
    LightStars(CurrentEquipStars, i);
    // The last entry has nothing to compose into, and -1 puts out the stars on the product's side.
    LightStars(NextEquipStars, hasNext ? i + 1 : -1);
    SetText(ComposeCurrentCountText,
            std::to_string(CopiesOf(Entry(i))) + "\n<color=#FF6262>(-" + std::to_string(kPerProduct * n) + ")</color>");
    if (hasNext) {
        if (ComposeNextIcon) ComposeNextIcon->gameObject().SetActive(true);
        SetSprite(ComposeNextIcon, spec.icon(i + 1));
        SetText(ComposeNextCountText,
                std::to_string(CopiesOf(Entry(i + 1))) + "\n<color=#67FFAE>(+" + std::to_string(n) + ")</color>");
        SetSprite(ComposeConfirmImage, kRed);
    } else {
        if (ComposeNextIcon) ComposeNextIcon->gameObject().SetActive(false);
        SetText(ComposeNextCountText, "");
        SetSprite(ComposeConfirmImage, kDisable);
    }
    SetText(ComposeCountText, std::to_string(n));
}

void CollectionLadder::OnClickMinusComposeCountButton() {
    if (composeItemCount > 0) --composeItemCount;
    SetComposeInfo();
}
void CollectionLadder::OnClickPlusComposeCountButton() {
    // Integer division drops the remainder: 11 copies allow at most 2 products, and 3 copies allow
    // none.
    if (composeItemCount < CopiesOf(Selected()) / kPerProduct) ++composeItemCount;
    SetComposeInfo();
}
void CollectionLadder::OnClickMinComposeButton() {
    composeItemCount = 0;
    SetComposeInfo();
}
void CollectionLadder::OnClickMaxComposeButton() {
    composeItemCount = CopiesOf(Selected()) / kPerProduct;
    SetComposeInfo();
}

// Composes the chosen count into the next entry. Apart from the menu lock, each outcome closes the
// panel, refusals included.
void CollectionLadder::OnClickComposeButton() {
    if (ShowPanel::IsMenuLocked(spec.lockCompose)) return;   // the panel stays open
    const int i = selectIndex;
    const int n = composeItemCount;
    const LadderRow* row = Row(i);
    LadderEntry* here = Entry(i);
    LadderEntry* next = Entry(i + 1);
    // The last entry is tested first, so it gets its own message and not the one about choosing a
    // count.
    if (i >= kEntries - 1) {
        Toast(spec.lastCompose);
    } else if (n <= 0 || !row || !here || !next || n * row->materialCount > here->itemCount) {
        Toast(spec.composeNone);
    } else {
        // The charge uses the sheet's materialCount, while the counter was limited by kPerProduct;
        // the condition above therefore checks the real cost again. At 4 copies each, a count of 3
        // takes 12.
        here->itemCount -= n * row->materialCount;
        // Composing is also a way to obtain an entry, so the product becomes owned even if it had
        // never been held.
        next->isOwn = true;
        next->itemCount += n;
        Reward({Composed(spec.rewardKind, i + 1, n)}, spec.saveCompose);
        // The count is cleared before the redraw, so the panel does not preview the finished
        // exchange again.
        composeItemCount = 0;
        SetComposeInfo();
        SelectItem(i);
        Recompute();
    }
    Show(ComposePanel, false);
}

// ---- compose-all -------------------------------------------------------------------------------

void CollectionLadder::ComposeAllButton() { Show(ComposeAllPanel, true); }

void CollectionLadder::ComposeAllButton2() {
    if (ShowPanel::IsMenuLocked(spec.lockCompose)) return;
    // Copies made at step i are composed again at step i + 1 of the same pass; the popup shows
    // every step that composed.
    std::vector<RewardItemData> made;
    // Sources stop below the selection, making the selected entry the highest possible product.
    // With entry 2 selected and copies 17, 3, 0, step 0 makes 4 and leaves 1; entry 1 then has 7,
    // makes 1 and leaves 3; entry 2 ends with 1.
    for (int i = 0; i <= kComposeAllLastSource && i < selectIndex; ++i) {
        LadderEntry* here = Entry(i);
        LadderEntry* next = Entry(i + 1);
        // A source that is too small is skipped without ending the pass, as a later one may have
        // enough copies of its own.
        if (!here || !next || here->itemCount < kPerProduct) continue;
        // The quotient must be taken before the next line reduces the count to its remainder.
        const int m = here->itemCount / kPerProduct;
        here->itemCount %= kPerProduct;
        next->isOwn = true;
        next->itemCount += m;
        made.push_back(Composed(spec.rewardKind, i + 1, m));
    }
    // An empty list means that no entry was changed, so only the toast is needed. This includes
    // the case where entry 0 is selected.
    if (made.empty()) {
        Toast(spec.composeAllNone);
    } else {
        SetListData();
        Recompute();
        Reward(std::move(made), spec.saveComposeAll);
    }
    Show(ComposeAllPanel, false);
}

// ---- decompose ---------------------------------------------------------------------------------

void CollectionLadder::OpenDecomposePanel() {
    SetDecomposeInfo();
    Show(DecomposePanel, true);
}

void CollectionLadder::SetDecomposeInfo() {
    const LadderEntry* data = Selected();
    const LadderRow* row = Row(selectIndex);
    const bool owned = data && data->isOwn;
    SetSprite(DecomposeButtonImage, owned ? kRed : kDisable);
    SetSprite(ReinforceButtonImage, owned ? kPurple : kDisable);
    // A stoneCount of zero or less in the sheet marks an entry that cannot be decomposed, whether
    // or not copies are held.
    const bool enabled = row && data && row->stoneCount > 0;
    Show(DecomposeEnablePanel, enabled);
    Show(DecomposeDisablePanel, !enabled);
    if (enabled) {
        const int n = decomposeItemCount;
        SetSprite(DecomposeIcon, spec.icon(selectIndex));
        LightStars(CurrentEquipStars2, selectIndex);
        SetText(DecomposeCurrentCountText,
                std::to_string(data->itemCount) + "\n<color=#FF6262>(-" + std::to_string(n) + ")</color>");
        SetText(DecomposeStoneText, DataController::FormatNumberTwo(DataController::playerData().gemData.*spec.stones, true) +
                                        "\n<color=#67FFAE>(+" + DataController::FormatNumberTwo(row->stoneCount * n, true) +
                                        ")</color>");
        SetText(DecomposeCountText, std::to_string(n));
    } else {
        // Two reasons share this branch: below decomposeLowBelow the grade is too low, and from
        // there on it is the soul grade. For auras the border is 24, so entry 10 gets the first
        // text.
        SetText(DecomposeInfoText, selectIndex < spec.decomposeLowBelow ? spec.decomposeLow : spec.decomposeSoul);
        SetSprite(DecomposeConfirmImage, kDisable);
    }
}

void CollectionLadder::OnClickMinusDecomposeCountButton() {
    if (decomposeItemCount > 0) --decomposeItemCount;
    SetDecomposeInfo();
}
void CollectionLadder::OnClickPlusDecomposeCountButton() {
    // Copies are decomposed singly, so the limit is the full count and not a quarter of it as in
    // composing.
    if (decomposeItemCount < CopiesOf(Selected())) ++decomposeItemCount;
    SetDecomposeInfo();
}
void CollectionLadder::OnClickMinDecomposeButton() {
    decomposeItemCount = 0;
    SetDecomposeInfo();
}
void CollectionLadder::OnClickMaxDecomposeButton() {
    decomposeItemCount = CopiesOf(Selected());
    SetDecomposeInfo();
}

// Takes the chosen copies and passes the stones on as a reward. Only itemCount falls: the entry
// stays owned and keeps its level even when its last copy goes.
void CollectionLadder::OnClickDecomposeButton() {
    if (ShowPanel::IsMenuLocked(spec.lockDecompose)) return;
    const LadderRow* row = Row(selectIndex);
    LadderEntry* data = Selected();
    const int n = decomposeItemCount;
    if (!row || !data || row->stoneCount <= 0) {
        Toast(selectIndex < spec.decomposeLowBelow ? spec.decomposeLow : spec.decomposeSoul);
    } else if (n <= 0 || n > data->itemCount) {
        Toast(spec.decomposeNone);
    } else {
        data->itemCount -= n;
        // The stones are not added to the balance here; they travel as one reward entry. With a
        // stoneCount of 20, 5 copies give 100.
        Reward({Stones(spec.stoneCode, row->stoneCount * n)}, spec.saveDecompose);
        decomposeItemCount = 0;
        SetDecomposeInfo();
        SetListData();
        SelectItem(selectIndex);
        EventManager::Instance().RefreshGem(spec.gem);
    }
    Show(DecomposePanel, false);
}

// ---- decompose-all -----------------------------------------------------------------------------

void CollectionLadder::OpenDecomposeAllPanel() { Show(DecomposeAllPanel, true); }

void CollectionLadder::DecomposeAllButton() {
    if (ShowPanel::IsMenuLocked(spec.lockDecompose)) return;
    double total = 0;
    // The selected entry is included, unlike in compose-all, where it is only a product. Entries
    // without a stone value keep their copies. Two copies worth 10 and one worth 30 make a total
    // of 50 in a single reward.
    for (int i = 0; i <= selectIndex; ++i) {
        const LadderRow* row = Row(i);
        LadderEntry* data = Entry(i);
        if (!row || !data || row->stoneCount <= 0 || data->itemCount <= 0) continue;
        total += row->stoneCount * data->itemCount;
        data->itemCount = 0;
    }
    // A total of zero means that the loop skipped each entry, so nothing was taken.
    if (total <= 0) {
        Toast(spec.decomposeAllNone);
    } else {
        Reward({Stones(spec.stoneCode, total)}, spec.saveDecomposeAll);
        SetDecomposeInfo();
        SetListData();
        SelectItem(selectIndex);
        EventManager::Instance().RefreshGem(spec.gem);
    }
    Show(DecomposeAllPanel, false);
}

// ---- cells and tabs ----------------------------------------------------------------------------

void CollectionLadder::SetListData() {
    // A cell's position in Items is its entry index, so the list must be in ladder order. A cell
    // without a sheet row keeps its previous look.
    for (std::size_t i = 0; i < Items.size(); ++i) {
        CollectionItem* cell = Items[i];
        const LadderRow* row = Row(static_cast<int>(i));
        if (cell && row) cell->SetItemInfo(row->equipGrade, static_cast<int>(i));
    }
}

// Grade and index are stored even without a ladder; drawing needs one. If the entry or its row is
// missing, the picture and grade are still drawn, but count, level and overlays stay as they were.
void CollectionItem::SetItemInfo(const std::string& grade, int itemIndex) {
    equipGrade = grade;
    index = itemIndex;
    if (!ladder) return;
    SetSprite(GradeImage, "UI/Equip/GradePanel/" + grade);
    SetSprite(GradeFrame, "UI/Equip/GradePanel/" + grade + "_frame");
    SetSprite(IconImage, ladder->spec.icon(itemIndex));
    SetText(GradeText, grade);
    const int lit = ladder->spec.stars ? itemIndex % 4 + 1 : 0;
    for (std::size_t s = 0; s < Stars.size(); ++s) Show(Stars[s], static_cast<int>(s) < lit);
    const LadderEntry* data = ladder->Entry(itemIndex);
    const LadderRow* row = ladder->Row(itemIndex);
    if (!data || !row) return;
    const int material = row->materialCount;
    SetText(CountText, std::to_string(data->itemCount) + " / " + std::to_string(material));
    // The bar stops at full while the text shows the true count: 3 of 4 fills 0.75, and 9 of 4
    // fills 1. The test for zero material avoids a division by zero.
    if (CountBar)
        CountBar->SetFillAmount(material > 0 ? std::clamp(static_cast<float>(data->itemCount) / static_cast<float>(material), 0.0f, 1.0f)
                                             : 0.0f);
    SetText(LevelText, "Lv." + std::to_string(data->level));
    Show(LockPanel, !data->isOwn);
    Show(UseMark, ladder->spec.wornCell(DataController::playerData(), itemIndex));
    // Marks follow selectIndex, so the list has to be redrawn after the selection changes;
    // SelectItem does so.
    Show(SelectMark, itemIndex == ladder->selectIndex);
}

void CollectionItem::OnClickItem() {
    if (ladder) ladder->SelectItem(index);
}

// The index goes to each tab, so one call can update both the chosen tab and the others. Panels
// match by position, and an index without a panel hides them all.
void CollectionLadder::OnClickTab(int index) {
    tabIndex = index;
    for (EquipOptionTab* tab : Tabs)
        if (tab) tab->OnClickTab(index);
    for (std::size_t j = 0; j < Panels.size(); ++j) Show(Panels[j], static_cast<int>(j) == index);
}

// Entries from kSoulFrom on have no awakening. If that tab was open, the view returns to tab 0,
// since its panel would otherwise stay up with the tab gone.
void CollectionLadder::SetAdvReinforceTab(int index) {
    EquipOptionTab* adv = static_cast<std::size_t>(kAdvTab) < Tabs.size() ? Tabs[kAdvTab] : nullptr;
    const bool awakening = index < kSoulFrom;
    if (adv) adv->gameObject().SetActive(awakening);
    if (!awakening && tabIndex == kAdvTab) OnClickTab(0);
}

// ---- wearing -----------------------------------------------------------------------------------

bool CollectionLadder::SelectedOwned() const {
    // Shows the refusal itself, so a caller only has to return on false.
    const LadderEntry* data = Selected();
    if (data && data->isOwn) return true;
    Toast(spec.notOwned);
    return false;
}

// Clears the flag on the other entries in the same pass, so at most one is worn. An index outside
// the ladder clears them all.
void CollectionLadder::MarkUse(int index) {
    for (int i = 0; i < kEntries; ++i)
        if (LadderEntry* entry = Entry(i)) entry->isUse = i == index;
}

// The caller must have written the new worn state and selectIndex already: the cells, the detail
// mark, the character's skin and the stats are all refreshed after that.
void CollectionLadder::AfterWear() {
    SetListData();
    SelectItem(selectIndex);
    if (auto* sound = SoundManager::Instance()) sound->UISound(6, 1);
    if (auto* character = CharacterControllData::Instance()) character->SetSkin();
    Recompute();
    Guide(spec.guideWear);
    Toast("장착되었습니다.");
}
