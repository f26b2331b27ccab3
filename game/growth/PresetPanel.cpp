/*
 * Switches between combined presets, each of which names a skill, a stat and an ability preset. A
 * switch stores the chosen index first and then passes the preset's three choices through the
 * methods that set them singly; those write to the current preset, redraw their part and refresh
 * what depends on it. Names are cleaned both when typed and when drawn.
 */
#include "growth/PresetPanel.h"
// Sections: switch · the three choices · rename · drawing

#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "data/Utf8.h"
#include "growth/PresetTabs.h"
#include "skills/SkillController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

// Opening the page replays the stored switch in full, including its events and save; a stored
// index outside the list does nothing.
void PresetPanel::OnEnable() { OnClickCombinePresetButton(DataController::playerData().combinePresetIndex); }

// ---- switch -----------------------------------------------------------------------------------

void PresetPanel::OnClickCombinePresetButton(int index) {
    PlayerData& pd = DataController::playerData();
    if (index < 0 || static_cast<std::size_t>(index) >= pd.combinePresetDatas.size()) return;
    SelectPresetData = &pd.combinePresetDatas[static_cast<std::size_t>(index)];
    // Has to precede the three calls below, which edit whatever preset DataController reports as
    // current.
    pd.combinePresetIndex = index;
    SetPresetInfo();
    // A copy, so that writes and event handlers during the three calls cannot alter the values
    // still to be applied.
    const PresetData chosen = *SelectPresetData;
    SelectSkillPreset(chosen.skillPresetIndex);
    OnClickStatPreset(chosen.statPresetIndex);
    OnClickAbilityPreset(chosen.abilityPresetIndex);
    EventManager::Instance().ChangePreset();
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("change_preset", true);
}

// ---- the three choices ------------------------------------------------------------------------

void PresetPanel::SelectSkillPreset(int index) {
    PresetData* preset = DataController::CurrentPreset();
    if (!preset) return;
    preset->skillPresetIndex = index;
    PlayerData& pd = DataController::playerData();
    const std::vector<int>* loadout = index == 0 ? &pd.skillPreset_1 : index == 1 ? &pd.skillPreset_2
                                                : index == 2 ? &pd.skillPreset_3 : nullptr;
    // Index 0, 1 or 2 names a loadout; another leaves the slots as they were. A loadout shorter
    // than the row is padded with -1, drawn as an empty place: 4 and 7 fill the first two slots
    // and the rest become -1.
    if (loadout)
        for (std::size_t i = 0; i < selectSkillPreset.size(); ++i)
            selectSkillPreset[i] = i < loadout->size() ? (*loadout)[i] : -1;
    SetSkillPresetInfo();
    if (SkillController* skills = SkillController::Instance()) skills->SetStageSkillPreset(false);
}

void PresetPanel::OnClickStatPreset(int index) {
    PresetData* preset = DataController::CurrentPreset();
    if (!preset) return;
    preset->statPresetIndex = index;
    SetStatPresetInfo();
    EventManager::Instance().SelectAbilityRate();
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
    EventManager::Instance().RefreshGem(EnumManager::Gems::LevelStone);
}

void PresetPanel::OnClickAbilityPreset(int index) {
    PresetData* preset = DataController::CurrentPreset();
    if (!preset) return;
    preset->abilityPresetIndex = index;
    SetAbilityPresetInfo();
    EventManager::Instance().SelectRandAbilityPreset();
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
}

// ---- rename -----------------------------------------------------------------------------------

void PresetPanel::OpenChangePresetPanel() {
    const PresetData* preset = DataController::CurrentPreset();
    if (ChangeNameField) ChangeNameField->SetText(preset ? preset->name : std::string());
    if (ChangePresetPanel) ChangePresetPanel->SetActive(true);
}

void PresetPanel::ChangePresetName() {
    PresetData* preset = DataController::CurrentPreset();
    if (!preset) return;
    // The result may be empty, for instance when only tags were typed; TabLabel then falls back to
    // a numbered label.
    preset->name = CleanName(ChangeNameField ? ChangeNameField->text() : std::string());
    SetPresetInfo();
    NotificationManager::Toast("프리셋 이름이 변경되었습니다.");
    if (ChangePresetPanel) ChangePresetPanel->SetActive(false);
}

std::string PresetPanel::CleanName(std::string_view typed) {
    // Tags go whole; a '<' that opens none goes too, so what is left can never form one.
    std::string untagged;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '<') {
            const std::size_t close = typed.find('>', i);
            // The loop's own step then passes the closing bracket. With no closing bracket ahead
            // only the opening one is lost, so the text around it is kept.
            if (close != std::string_view::npos) i = close;
            continue;
        }
        if (typed[i] == '>') continue;
        untagged += typed[i];
    }
    std::string out;
    std::size_t kept = 0;
    std::string_view rest = untagged;
    // kNameLength counts characters, not bytes: a Hangul syllable takes three bytes in UTF-8 but
    // adds one to kept. Copying whole sequences keeps the cut from splitting a character.
    while (!rest.empty() && kept < kNameLength) {
        std::size_t n = Utf8::SequenceLength(rest);
        if (n == 0) {   // a malformed byte is dropped
            rest.remove_prefix(1);
            continue;
        }
        const auto lead = static_cast<unsigned char>(rest[0]);
        // Control characters, line breaks and tabs among them, are dropped without using up the
        // length. The bytes C2 A0, a no-break space, are the first two-byte character kept.
        const bool c0 = n == 1 && (lead < 0x20 || lead == 0x7F);
        const bool c1 = n == 2 && lead == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0;   // U+0080..U+009F
        if (!c0 && !c1) {
            out.append(rest.substr(0, n));
            ++kept;
        }
        rest.remove_prefix(n);
    }
    return out;
}

// ---- drawing ----------------------------------------------------------------------------------

std::string PresetPanel::TabLabel(const PresetData& preset, int i) {
    // Cleaned again here, so that a stored name that did not come through ChangePresetName follows
    // the same rules. An empty one at i = 2 is labelled with number 3.
    std::string name = CleanName(preset.name);
    return name.empty() ? "프리셋 " + std::to_string(i + 1) : name;
}

void PresetPanel::SetPresetInfo() {
    const PlayerData& pd = DataController::playerData();
    mainColor = {0.129f, 0.0f, 0.329f, 1};
    for (int i = 0; i < kPresets; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool current = i == pd.combinePresetIndex;
        if (TabImages[at]) TabImages[at]->SetSprite(current ? "UI/Preset/Select" : "UI/Preset/Normal");
        if (!TabTexts[at]) continue;
        TabTexts[at]->text = at < pd.combinePresetDatas.size() ? TabLabel(pd.combinePresetDatas[at], i) : std::string();
        TabTexts[at]->color = current ? mainColor : engine::Color::white();
    }
}

void PresetPanel::SetSkillPresetInfo() {
    // SelectPresetData is null until the first switch, so the current preset stands in for it.
    const PresetData* preset = SelectPresetData ? SelectPresetData : DataController::CurrentPreset();
    const int shown = preset ? preset->skillPresetIndex : -1;
    for (int i = 0; i < kSkillPresets; ++i)
        if (auto* mark = SelectPresetPanels[static_cast<std::size_t>(i)]) mark->SetActive(i == shown);
    for (std::size_t i = 0; i < selectSkillPreset.size(); ++i) {
        engine::Image* icon = SkillImages[i];
        if (!icon) continue;
        if (selectSkillPreset[i] == -1) {
            // Hidden by zero alpha with the old sprite still set; the white below brings the alpha
            // back once the slot is filled.
            icon->color = {1, 1, 1, 0};
            continue;
        }
        icon->color = engine::Color::white();
        icon->SetSprite("UI/SkillIcon/" + std::to_string(selectSkillPreset[i]));
    }
}

void PresetPanel::SetStatPresetInfo() {
    const PresetData* preset = DataController::CurrentPreset();
    // The -1 used without a current preset is no tab's index.
    DrawPresetTabs(StatTabImages, StatTabTexts, preset ? preset->statPresetIndex : -1, color);
}

void PresetPanel::SetAbilityPresetInfo() {
    const PresetData* preset = DataController::CurrentPreset();
    DrawPresetTabs(AbilityTabImages, AbilityTabTexts, preset ? preset->abilityPresetIndex : -1, color2);
}
