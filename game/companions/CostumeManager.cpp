/*
 * Runs the costume screen: its lists, the detail with upgrade and reset, purchases, and a preview
 * of the look. Four sheets are brought into one row type, and sheet plus row position addresses
 * the ownership and level arrays in the player's record. The preview fields are separate from the
 * record: LoadPreview copies the worn look in, Apply writes it back, and BackSkin drops whatever
 * was not applied. After a level change the stats are recomputed before the texts are redrawn,
 * because the summary reads the computed values.
 */
#include "companions/CostumeManager.h"
// Sections: sheets · screen · lists and detail · upgrade and reset · purchase and wear ·
// summary · look

#include "battle/CharacterControllData.h"
#include "community/GuildManager.h"
#include "companions/CostumeItem.h"
#include "companions/SkinItem.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "shop/TimePackageManager.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"
#include "startup/SleepManager.h"
#include "startup/Tab.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

constexpr const char* kPurple = "UI/Buttons/Btn_Purple";
constexpr const char* kRed = "UI/Buttons/Btn_Red";
constexpr const char* kDisable = "UI/Buttons/Btn_Disable";
constexpr const char* kNoRuby = "루비가 부족합니다.";
constexpr const char* kResetNotOwned = "코스튬 획득 후 초기화 할 수 있습니다.";

// A null widget is skipped here and in the setters below, so a screen that lacks a piece still
// works.
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void SetText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}
void SetSprite(engine::Image* i, const std::string& sprite) {
    if (i) i->SetSprite(sprite);
}
void Click() {
    if (auto* sound = SoundManager::Instance()) sound->ClickSound();
}
void Recompute() {
    if (auto* dc = DataController::Instance()) dc->SetAbility();
}
void Save(const std::string& tag) {
    if (auto* clock = TimeManager::Instance()) clock->Save(tag, false);
}
void Toast(const char* text) { NotificationManager::Toast(text); }

// Copies the rows of any sheet type into CostumeRow, so the rest of the class need not know the
// four types.
template <class Obj>
std::vector<CostumeRow> Convert(const std::vector<Obj>& rows) {
    std::vector<CostumeRow> out;
    out.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Obj& r = rows[i];
        CostumeRow c;
        // The record's arrays are indexed by position, which the sheets' `index` repeats.
        c.index = static_cast<int>(i);
        // Checked at compile time: a sheet type without getLevel keeps CostumeRow's default.
        if constexpr (requires { r.getLevel; }) c.getLevel = r.getLevel;
        c.name = r.name;
        c.name_kr = r.name_kr;
        c.stat_type = r.stat_type;
        c.ownGoldValue = r.ownGoldValue;
        c.ownAtkValue = r.ownAtkValue;
        c.addValue = r.addValue;
        c.upgradeCost = r.upgradeCost;
        c.max_level = r.max_level;
        out.push_back(std::move(c));
    }
    return out;
}

// Pointers to members, so one piece of code can reach the right pair of arrays in any PlayerData.
struct SheetArrays {
    std::vector<bool> PlayerData::*own;
    std::vector<int> PlayerData::*levels;
};
// The position is the sheet number: 0 normal, 1 epic, 2 event, 3 old. It must match the switch in
// Rows.
constexpr std::array<SheetArrays, CostumeManager::kSheets> kArrays{{
    {&PlayerData::isOwnCostumes, &PlayerData::costumeLevels},
    {&PlayerData::isOwnSkins, &PlayerData::skinLevels},
    {&PlayerData::isOwnEventSkins, &PlayerData::eventSkinLevels},
    {&PlayerData::isOwnOldCostumes, &PlayerData::oldCostumeLevels},
}};

}  // namespace

// ---- sheets --------------------------------------------------------------------------------------

std::vector<CostumeRow> CostumeManager::Rows(int sheet) {
    // The stat model's sheets where it has them, so the screen and the stats read the same rows.
    const DataController* dc = DataController::Instance();
    const GameData::Tables* built = dc ? dc->sheets() : nullptr;
    // Falls back to the general tables when there is no DataController or it has no sheets of its
    // own.
    const GameData::Tables& t = built ? *built : GameData::tables();
    // An unknown sheet gives no rows, so FindRow finds nothing in it and callers stop there.
    switch (sheet) {
    case 0: return Convert(t.costumeInfo);
    case 1: return Convert(t.skinInfo);
    case 2: return Convert(t.eventSkinInfo);
    case 3: return Convert(t.oldCostumeInfo);
    default: return {};
    }
}

std::optional<CostumeRow> CostumeManager::FindRow(int sheet, const std::string& name) {
    // Rows builds a new vector on each call, so the match can be moved out without touching the
    // sheets. The first row with the name wins.
    for (CostumeRow& row : Rows(sheet))
        if (row.name == name) return std::move(row);
    return std::nullopt;
}

bool CostumeManager::IsOwn(int sheet, int index) {
    if (sheet < 0 || sheet >= kSheets || index < 0) return false;
    const std::vector<bool>& own = DataController::playerData().*kArrays[static_cast<std::size_t>(sheet)].own;
    // A row beyond the end of the record's array counts as not owned, so a sheet longer than the
    // saved arrays does no harm.
    return index < static_cast<int>(own.size()) && own[static_cast<std::size_t>(index)];
}

// Returns a pointer into the record's own vector, or null for a bad sheet or index. Writing
// through it changes the record; it must not be kept across a resize of that vector.
int* CostumeManager::LevelOf(PlayerData& record, int sheet, int index) {
    if (sheet < 0 || sheet >= kSheets || index < 0) return nullptr;
    std::vector<int>& levels = record.*kArrays[static_cast<std::size_t>(sheet)].levels;
    return index < static_cast<int>(levels.size()) ? &levels[static_cast<std::size_t>(index)] : nullptr;
}

int CostumeManager::Level(int sheet, int index) {
    const int* level = LevelOf(DataController::playerData(), sheet, index);
    return level ? *level : 0;
}

// Turns a multiplier into the percentage it adds: 1.25 becomes 25, and 1 becomes 0.
std::string CostumeManager::RateText(double m) { return DataController::RoundedText((m - 1) * 100, 3); }

// Every sheet remembers its own last pick; sheet 0 and any unexpected number share the default
// slot.
std::optional<CostumeRow>& CostumeManager::Selected(int sheet) {
    switch (sheet) {
    case 1: return epicCostumeData;
    case 2: return eventCostumeData;
    case 3: return oldCostumeData;
    default: return nomalCostumeData;
    }
}

std::optional<CostumeRow> CostumeManager::SelectedRow() {
    std::optional<CostumeRow>& row = Selected(sheetIndex);
    // The stored row counts only if it still carries the selected name. Callers get a copy, or
    // nothing when no costume has been chosen yet.
    if (row && row->name == selectCostumeName) return row;
    return std::nullopt;
}

// ---- screen --------------------------------------------------------------------------------------

void CostumeManager::Awake() {
    // Found once while the screen is built shown, so the equipment screen and the back key
    // reach it while it is hidden.
    Instance();
}

void CostumeManager::OpenPanel() {
    if (auto* sleep = SleepManager::Instance()) sleep->DisableCamera();
    // The aura objects are switched on together with the panel, and ClosePanel switches them off
    // again.
    Show(CostumePanel, true);
    if (auto* ui = UIManager::Instance()) Show(ui->AuraObjects, true);
    Click();
    SetSkin();
}

// LoadPreview has to come first, as SetSkin dresses the character from the preview fields. The
// first tab is opened just once; later showings keep the tab the player left. With no panels yet,
// shown_ stays false, so a later showing can still do it.
void CostumeManager::OnEnable() {
    LoadPreview();
    SetSkin();
    SetCostumeAbility();
    if (!shown_ && !CostumePanels.empty()) {
        shown_ = true;
        OnClickTab(0);
    }
}

void CostumeManager::ClosePanel() {
    EventManager::Instance().CloseUI();
    if (auto* sleep = SleepManager::Instance()) sleep->EnableCamera();
    if (auto* ui = UIManager::Instance()) Show(ui->AuraObjects, false);
    if (auto* offers = TimePackageManager::Instance()) offers->CheckAll();
    Show(CostumePanel, false);
    Click();
    // Puts the worn look back, so a preview that was never applied does not survive closing.
    BackSkin();
}

void CostumeManager::OnClickTab(int index) {
    for (Tab* tab : CostumeTabs)
        if (tab) tab->SetTabInfo(index);
    // An index without a panel hides them all.
    for (std::size_t i = 0; i < CostumePanels.size(); ++i) Show(CostumePanels[i], static_cast<int>(i) == index);
    SetSkinInfo();
}

// ---- lists and detail ----------------------------------------------------------------------------

void CostumeManager::SetSkinInfo() {
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        const std::vector<CostumeRow> rows = Rows(sheet);
        const std::vector<CostumeCell*>& cells = Cells[static_cast<std::size_t>(sheet)];
        // Cells are paired with rows by position up to the shorter list; spare cells keep what
        // they had and spare rows are not shown.
        for (std::size_t i = 0; i < cells.size() && i < rows.size(); ++i)
            if (cells[i]) cells[i]->SetCostumeInfo(rows[i].name);
    }
}

// Lighter than SetSkinInfo: names, pictures and selection marks stay, and just levels and locks
// are read again.
void CostumeManager::SetSkinLevelInfo() {
    for (const auto& cells : Cells)
        for (CostumeCell* cell : cells)
            if (cell) cell->SetCostumeLevel();
}

void CostumeManager::SelectCostume(int sheet, const std::string& name) {
    // Looked up before anything is changed, so an unknown name leaves the earlier selection as it
    // was. The slot, name and sheet index are then set together, because SelectedRow needs all
    // three to agree.
    std::optional<CostumeRow> row = FindRow(sheet, name);
    if (!row) return;
    Selected(sheet) = std::move(row);
    selectCostumeName = name;
    sheetIndex = sheet;
    Show(SelectCostumePanel, true);
    SetCostumeInfo();
}

void CostumeManager::SetCostumeInfo() {
    const std::optional<CostumeRow> row = SelectedRow();
    if (!row) return;
    const PlayerData& record = DataController::playerData();
    const int level = Level(sheetIndex, row->index);
    SetText(CostumeNameText, row->name_kr + " <size=24>Lv." + std::to_string(level) + "</size>");
    SetText(MaxLevelText, "Max Lv." + std::to_string(row->max_level));
    SetSprite(CharacterImage, "CharacterImage/" + CharacterControllData::LookName(selectCostumeName));
    SetText(OwnAbilityNameText1, "골드 획득량 + " + DataController::GeneralFormat(row->ownGoldValue * 100.0f) + "%");
    SetText(OwnAbilityNameText2, "총 피해량 + " + DataController::GeneralFormat(row->ownAtkValue * 100.0f) + "%");
    SetText(UniqueAbilityNameText, row->stat_type);
    const double add = row->addValue;
    // The unique effect grows by powers. With addValue 1.1 at level 2 the current value is 1.21,
    // shown as 21, and the next 1.331, shown as 33.1. At level 0 the power is 1 and the bonus 0.
    if (level < row->max_level) {
        Show(NextImageObject, true);
        SetText(CurrentUniqueAbility, RateText(std::pow(add, level)) + "%");
        SetText(NextUniqueAbility, RateText(std::pow(add, level + 1)) + "%");
        SetText(PriceText, GemsViewer::FormatN0(row->upgradeCost));
        SetSprite(ReinforceButtonImage, record.gemData.costume_coin >= row->upgradeCost ? kPurple : kDisable);
    } else {
        // At the top level there is no next step, so the reached value goes into the Next text and
        // the Current one is cleared.
        Show(NextImageObject, false);
        SetSprite(ReinforceButtonImage, kDisable);
        SetText(CurrentUniqueAbility, "");
        SetText(NextUniqueAbility, RateText(std::pow(add, level)) + "%");
        SetText(PriceText, "MAX");
    }
    if (level >= 1) SetSprite(ResetButtonImage, record.gemData.ruby >= ResetCost ? kRed : kDisable);
    // Comes after the price checks on purpose: a costume that is not owned shows both buttons
    // disabled, however much the player could pay.
    if (!IsOwn(sheetIndex, row->index)) {
        SetSprite(ReinforceButtonImage, kDisable);
        SetSprite(ResetButtonImage, kDisable);
    }
}

void CostumeManager::CloseAbilityPanel() {
    EventManager::Instance().CloseUI();
    Click();
    Show(SelectCostumePanel, false);
}

// ---- upgrade and reset ---------------------------------------------------------------------------

HoldToRepeat::Result CostumeManager::CostumeUpgrade() {
    // One upgrade step per call, made for a held button: Go asks for another step, and every
    // refusal returns End. The checks come before any change, so a refused step costs nothing.
    const std::optional<CostumeRow> row = SelectedRow();
    if (!row) return HoldToRepeat::End;
    PlayerData& record = DataController::playerData();
    // Points at the level in the record, so raising it below needs no writing back.
    int* level = LevelOf(record, sheetIndex, row->index);
    if (!IsOwn(sheetIndex, row->index) || !level) {
        // Once per hold: repeating it every 0.05 s tells the player nothing more.
        Toast("코스튬 획득 시 강화할 수 있습니다.");
        return HoldToRepeat::End;
    }
    if (*level >= row->max_level) {
        Toast("최대 레벨입니다.");
        return HoldToRepeat::End;
    }
    if (record.gemData.costume_coin < row->upgradeCost) {
        Toast("코스튬 가루가 부족합니다.");
        return HoldToRepeat::End;
    }
    record.gemData.costume_coin -= row->upgradeCost;
    *level += 1;
    EventManager::Instance().RefreshGem(EnumManager::Gems::CostumeCoin);
    // Must run before AfterLevelChange, whose summary shows the freshly computed skin values.
    Recompute();
    // The effect is optional: with no pool or nothing spawned the upgrade still counts. Without a
    // target transform the effect keeps the position it was spawned at.
    if (auto* pools = ObjectPoolManager::Instance())
        if (engine::GameObject* effect = pools->Spawn("UpgradeEffect", UpgradeEffectTransform))
            if (UpgradeEffectTransform) effect->transform().SetPosition(UpgradeEffectTransform->transform().position());
    AfterLevelChange();
    Save("upgrade_costume");
    return HoldToRepeat::Go;
}

// Redraws the cells, the detail and the summary, but computes no stats; callers run Recompute
// beforehand.
void CostumeManager::AfterLevelChange() {
    SetSkinLevelInfo();
    SetCostumeInfo();
    SetCostumeAbility();
}

// Opens the confirmation only when there is something to reset. The ruby price is checked later,
// in ResetcostumeAbility.
void CostumeManager::OpenResetCostumePanel() {
    const std::optional<CostumeRow> row = SelectedRow();
    if (!row) return;
    if (!IsOwn(sheetIndex, row->index)) return Toast(kResetNotOwned);
    if (Level(sheetIndex, row->index) == 0) return Toast("초기화 할 능력치가 없습니다.");
    Show(ResetCostumePanel, true);
}

void CostumeManager::ResetcostumeAbility() {
    const std::optional<CostumeRow> row = SelectedRow();
    if (!row) return;
    PlayerData& record = DataController::playerData();
    int* level = LevelOf(record, sheetIndex, row->index);
    // Ownership is checked again here, so the reset does not depend on the window having been
    // opened the proper way.
    if (!IsOwn(sheetIndex, row->index) || !level) return Toast(kResetNotOwned);
    if (record.gemData.ruby < ResetCost) return Toast(kNoRuby);
    record.gemData.ruby -= ResetCost;
    // Kept because the level is cleared before the refund is worked out. A costume at level 7 with
    // an upgradeCost of 30 gives back 210.
    const int was = *level;
    *level = 0;
    // Every level costs the current upgradeCost, so the refund is the whole of what was spent.
    record.gemData.costume_coin += was * row->upgradeCost;
    Toast("코스튬 레벨이 초기화 되었습니다.");
    Recompute();
    AfterLevelChange();
    // Both rubies and costume coins have changed, hence All instead of one kind.
    EventManager::Instance().RefreshGem(EnumManager::Gems::All);
    Save("reset_costume");
    Show(ResetCostumePanel, false);
}

void CostumeManager::CloseResetPanel() {
    EventManager::Instance().CloseUI();
    Click();
    Show(ResetCostumePanel, false);
}

// ---- purchase and wear ---------------------------------------------------------------------------

void CostumeManager::BuyCostume(int sheet, const std::string& name, int price) {
    // Sheet 0 is refused because normal costumes are earned, not bought.
    if (sheet < 1 || sheet >= kSheets) return;
    const std::optional<CostumeRow> row = FindRow(sheet, name);
    if (!row) return;
    // A costume owned already is never sold again.
    if (IsOwn(sheet, row->index)) return;
    // This single costume goes on sale only when the server time has reached event_3; the exact
    // moment itself already passes.
    if (sheet == 2 && name == "event8") {
        const GameController* game = GameController::Instance();
        const TimeManager* clock = TimeManager::Instance();
        // Without the configured date or the server time the event cannot be known to be over.
        if (!game || !game->configData || !clock || !clock->currentTime ||
            *clock->currentTime < game->configData->event_3)
            return Toast("이벤트 종료 후 구매 가능합니다.");
    }
    PlayerData& record = DataController::playerData();
    if (record.gemData.ruby < price) return Toast(kNoRuby);
    record.gemData.ruby -= price;
    if (auto* rewards = RewardManager::Instance()) {
        // The reward list is shared, so it is emptied first to keep leftovers of an earlier reward
        // out of this purchase.
        rewards->RewardItemDatas.clear();
        RewardItemData entry;
        entry.itemType = EnumManager::RewardItem::Gem;
        entry.gemType = name;
        entry.count = 1;
        rewards->RewardItemDatas.push_back(entry);
        // An event costume brings a second reward named after it: "event8" also gives
        // "event8_profile". The entry can be reused because push_back stored a copy.
        if (sheet == 2) {
            entry.gemType = name + "_profile";
            rewards->RewardItemDatas.push_back(entry);
        }
        rewards->SetRewardItem("buy_skin_ruby : " + name, true);
    }
    EventManager::Instance().RefreshGem(EnumManager::Gems::Ruby);
    // Binds the cells again so that locks and levels follow the new ownership.
    SetSkinInfo();
    if (sheet == 2) SetCostumeAbility();
}

void CostumeManager::WearCostume() {
    const std::optional<CostumeRow> row = SelectedRow();
    if (!row || !IsOwn(sheetIndex, row->index)) return Toast("코스튬 획득 시 착용할 수 있습니다.");
    // Set before the event goes out, because the cells compare their name with costumeName to
    // place the mark. Apply then copies the preview, including the staff, book and aura choices,
    // into the record.
    costumeName = selectCostumeName;
    SetSkin();
    EventManager::Instance().SelectCostumeSkin();
    Apply();
    EventManager::Instance().CloseUI();
    Click();
    Show(SelectCostumePanel, false);
}

// ---- summary -------------------------------------------------------------------------------------

void CostumeManager::SetCostumeAbility() {
    float gold = 0, damage = 0;
    for (int sheet = 0; sheet < kSheets; ++sheet)
        for (const CostumeRow& row : Rows(sheet))
            if (IsOwn(sheet, row.index)) {
                // Owned effects are plain sums over all sheets, whether worn or not: 0.05 and 0.1
                // show as 15%.
                gold += row.ownGoldValue * 100.0f;
                damage += row.ownAtkValue * 100.0f;
            }
    std::string text = "<size=26>< 보유 효과 ></size><line-height=50%>\n<line-height=100%>\n골드 획득량 + " +
                       DataController::GeneralFormat(gold) + "%\n총 피해량 + " + DataController::GeneralFormat(damage) +
                       "%" + "\n\n<size=26>< 고유 효과 ></size><line-height=50%>\n<line-height=100%>";
    // The unique effects come ready from the DataController; without one, the text ends after
    // their heading.
    if (const DataController* dc = DataController::Instance()) {
        const std::array<std::pair<const char*, const BigValue*>, 4> big{{
            {"\n스킨 피해량 + ", &dc->skinAbilityAtk},
            {"\n스킨 생명력(회복량) + ", &dc->skinAbilityHp},
            {"\n스킨 방어력 + ", &dc->skinAbilityDef},
            {"\n스킨 관통력 + ", &dc->skinAbilityPenet},
        }};
        for (const auto& [label, value] : big)
            text += label + DataController::AbilityFormat((*value - 1) * 100, 3) + "%";
        const std::array<std::pair<const char*, double>, 3> plain{{
            {"\n필드 몬스터 강화석 드랍률 + ", dc->skinAbilityDropStone},
            {"\n스킨 일반 몬스터 피해량 + ", dc->skinExtraDmg},
            {"\n필드 몬스터 주사위 드랍률 + ", dc->skinAbilityDropDice},
        }};
        for (const auto& [label, value] : plain) text += label + RateText(value) + "%";
    }
    SetText(OwnAbilityInfoText, text);
}

// ---- look ----------------------------------------------------------------------------------------

int CostumeManager::AuraSkinObject(int s) {
    // Skins 1 to 16 share objects in fours: 1 to 4 give 0, and 13 to 16 give 3. From 17 on each
    // has its own, 17 giving 4 and 32 giving 19. Anything outside 1 to 32 gives -1, meaning no
    // aura.
    if (s < 1 || s > 32) return -1;
    return s <= 16 ? (s - 1) / 4 : s - 13;
}

void CostumeManager::SetSkin() {
    // All are hidden first, so at most one aura is left showing.
    for (engine::GameObject* aura : AuraObjects) Show(aura, false);
    const int object = AuraSkinObject(auraSkinIndex);
    if (object >= 0 && object < static_cast<int>(AuraObjects.size())) Show(AuraObjects[static_cast<std::size_t>(object)], true);
    const PlayerData& record = DataController::playerData();
    // Dresses from the preview's costume and skin choices, while the equipped staff and book are
    // read from the record. Nothing is written to the record here.
    previewParts_ = CharacterControllData::SkinParts(costumeName, staffSkinIndex, bookSkinIndex, record.equipStaffIndex,
                                                     record.equipBookIndex);
    if (CharacterSkin) CharacterControllData::Dress(*CharacterSkin, previewParts_);
    for (std::size_t i = 0; i < PreviewParts.size() && i < previewParts_.size(); ++i) SetSprite(PreviewParts[i], previewParts_[i]);
}

void CostumeManager::Apply() {
    PlayerData& record = DataController::playerData();
    // The record is written before the character, the guide and the guild are told, so that
    // whatever reads it from then on finds the new look.
    record.equipCostumeName = costumeName;
    record.staffSkinIndex = staffSkinIndex;
    record.bookSkinIndex = bookSkinIndex;
    record.auraSkinIndex = auraSkinIndex;
    if (auto* character = CharacterControllData::Instance()) character->SetSkin();
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("equip_costume", 1);
    if (auto* guild = GuildManager::Instance(); guild && guild->isGuildMember) guild->ChangeGuildSkin();
    Toast("스킨이 적용되었습니다.");
}

// The reverse of Apply: the same four fields, copied from the record into the preview.
void CostumeManager::LoadPreview() {
    const PlayerData& record = DataController::playerData();
    costumeName = record.equipCostumeName;
    staffSkinIndex = record.staffSkinIndex;
    bookSkinIndex = record.bookSkinIndex;
    auraSkinIndex = record.auraSkinIndex;
}

void CostumeManager::BackSkin() {
    // Restored before the events, since listeners such as CostumeCell compare with the preview
    // fields to move their marks.
    LoadPreview();
    auto& bus = EventManager::Instance();
    bus.SelectCostumeSkin();
    bus.SelectStaffSkin();
    bus.SelectBookSkin();
    bus.SelectAuraSkin();
    SetSkin();
}

// Switches the weapon tabs and their panels; unlike OnClickTab it does not refill any cells.
void CostumeManager::OnClickTab2(int index) {
    for (Tab* tab : WeaponTabs)
        if (tab) tab->SetTabInfo(index);
    for (std::size_t i = 0; i < WeaponPanels.size(); ++i) Show(WeaponPanels[i], static_cast<int>(i) == index);
}
