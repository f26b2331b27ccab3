/*
 * Drives a key dungeon's lobby from its table row. Becoming active settles the lock cover first,
 * then the fast start, which fixes the entry row, and last the texts, which read that row for the
 * reward preview. The fast toggle repeats the last two steps. Entering and sweeping test the menu
 * lock and the guide level before they look at keys or progress.
 */
#include "dungeons/KeyDungeonPanel.h"
// Sections: becoming active · fast start · texts · entry and sweep

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonClearManager.h"
#include "dungeons/KeyDungeons.h"
#include "startup/GemsViewer.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace {

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Gold goes through the abbreviating formatter used for scores; other goods use the gem counter's
// format.
std::string RewardText(const KeyDungeons::Reward& reward) {
    return reward.code == "gold" ? DataController::FormatNumberTwo(reward.count, true) : GemsViewer::FormatN0(reward.count);
}

}  // namespace

KeyDungeonPanel::KeyDungeonPanel(const KeyDungeon& dungeon) : member(dungeon), MapEnum(dungeon.map) {}

int KeyDungeonPanel::Index() const { return KeyDungeons::Progress(member); }
int KeyDungeonPanel::Length() const { return KeyDungeons::RowCount(member.slot); }

// ---- becoming active -------------------------------------------------------------------------

void KeyDungeonPanel::OnEnable() {
    if (member.hint) Show(Finger, false);
    const UnlockInfoObj* rule = KeyDungeons::Rule(member);
    const int level = DataController::playerData().tutorialLevel;
    // A rule value of 10 opens at tutorial level 9, since the test is against the value less one.
    if (rule && level < rule->_value - 1) {
        Show(LockPanel, true);
        SetText(LockText, "가이드 미션 " + std::to_string(rule->_value) + "이상\n달성 시 잠금 해제");
    } else {
        Show(LockPanel, false);
        // The hint shows just at the level that opens the dungeon, and only while nothing is
        // cleared: for value 10, level 9 with progress 0.
        if (member.hint && rule) Show(Finger, rule->_value == level + 1 && Index() == 0);
    }
    FirstSetting();
    // The gold map's lobby alone redraws on a preset change; its gold amount is calculated with
    // goldCountRatio instead of being read from the sheet.
    if (member.map == EnumManager::Maps::GoldDungeon)
        EventManager::ChangePresetEvent.Add(this, &KeyDungeonPanel::SetDungeonInfo);
}

void KeyDungeonPanel::OnDisable() {
    if (member.map == EnumManager::Maps::GoldDungeon)
        EventManager::ChangePresetEvent.Remove(this, &KeyDungeonPanel::SetDungeonInfo);
}

// ---- fast start ------------------------------------------------------------------------------

void KeyDungeonPanel::ShowToggle(bool on) {
    // Sets the picture without raising the toggle's change event, so code that syncs it does not
    // count as a click.
    if (FastToggle) FastToggle->SetIsOnWithoutNotify(on);
}

void KeyDungeonPanel::FirstSetting() {
    const int index = Index();
    // A saved flag whose row is no longer before the last row is switched off here.
    if (index + 9 < Length() - 1 && KeyDungeons::FastSetting(member.slot)) {
        ShowToggle(true);
        KeyDungeons::EntryRow(member.slot) = index + 9;
    } else {
        KeyDungeons::SetFastSetting(member.slot, false);
        ShowToggle(false);
        KeyDungeons::EntryRow(member.slot) = index;
    }
    SetDungeonInfo();
}

void KeyDungeonPanel::OnClickFastToggle() {
    const int index = Index();
    if (index + 9 < Length() - 1) {
        // Flips the saved flag instead of reading the widget; the toggle is then made to follow
        // it.
        const bool on = !KeyDungeons::FastSetting(member.slot);
        KeyDungeons::SetFastSetting(member.slot, on);
        KeyDungeons::EntryRow(member.slot) = on ? index + 9 : index;
        ShowToggle(on);
    } else {
        KeyDungeons::SetFastSetting(member.slot, false);
        ShowToggle(false);
        KeyDungeons::EntryRow(member.slot) = index;
        NotificationManager::Toast("최대 단계 이상으로 도전할 수 없습니다.");
    }
    // Runs after the entry row is written, because the next-reward texts are taken from that row.
    SetDungeonInfo();
}

// ---- texts -----------------------------------------------------------------------------------

void KeyDungeonPanel::SetDungeonInfo() {
    const int index = Index();
    dungeonInfo = index;
    SetText(TitleText, member.title);
    SetText(LevelText, std::to_string(KeyDungeons::Level(member.slot, index)));
    // Progress is the row of the next level, so the last cleared one is a row earlier. At progress
    // 0 this asks for row -1, and an empty list shows as "0".
    std::vector<KeyDungeons::Reward> now = KeyDungeons::RewardsOf(member.slot, index - 1);
    // Follows the entry row, so with fast start at progress 5 the preview is for row 14, while the
    // level text stays with row 5.
    const std::vector<KeyDungeons::Reward> next = KeyDungeons::RewardsOf(member.slot, KeyDungeons::EntryRow(member.slot));
    engine::Text* nowTexts[2] = {NowRewardText1, NowRewardText2};
    engine::Text* nextTexts[2] = {NextRewardText1, NextRewardText2};
    for (std::size_t i = 0; i < 2; ++i) {
        SetText(nowTexts[i], i < now.size() ? RewardText(now[i]) : "0");
        SetText(nextTexts[i], i < next.size() ? RewardText(next[i]) : "0");
    }
    SetText(InfoText, member.infoText);
    SetText(TipText, member.tipText);
    const int grade = DataController::playerData().summonSkillIndex;
    for (std::size_t i = 0; i < Summons.size(); ++i) Show(Summons[i], static_cast<int>(i) == grade);
}

// ---- entry and sweep -------------------------------------------------------------------------

bool KeyDungeonPanel::GuideLocked() const {
    const UnlockInfoObj* rule = KeyDungeons::Rule(member);
    if (!rule || DataController::playerData().tutorialLevel >= rule->_value - 1) return false;
    NotificationManager::Toast(TutorialManager::LockText(rule->_value));
    return true;
}

void KeyDungeonPanel::EnterDungeon() {
    if (isMoved) return;
    // The first lock that applies ends the test, so a press shows one message, not two.
    if (KeyDungeons::MenuLocked(member.lockKey) || GuideLocked()) return;
    if (KeyDungeons::Keys(member) <= 0) {
        NotificationManager::Toast("열쇠가 부족합니다.");
        return;
    }
    // Set after the checks have passed, so a refused press can be repeated.
    isMoved = true;
    KeyDungeons::EnterMap(MapEnum);
}

void KeyDungeonPanel::ClearDungeon() {
    if (KeyDungeons::MenuLocked(member.lockKey) || GuideLocked()) return;
    // Sweeping needs a cleared level, and this is tested before the keys. No key is taken here;
    // the sweep panel is only opened.
    if (Index() == 0) {
        NotificationManager::Toast("클리어 후 소탕할 수 있습니다.");
    } else if (KeyDungeons::Keys(member) > 0) {
        if (DungeonClearManager* sweep = DungeonClearManager::Instance()) sweep->OpenClearPanel(member.sweepKind);
    } else {
        NotificationManager::Toast("열쇠가 부족합니다.");
    }
}
