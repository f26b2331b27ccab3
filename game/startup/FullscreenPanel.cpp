/*
 * A click looks up the button's rule by object name, passes two separate locks, and only then
 * switches the camera off and shows the panel. A refused click does nothing beyond the click
 * sound.
 */
#include "startup/FullscreenPanel.h"

#include "core/SoundManager.h"
#include "startup/ShowPanel.h"
#include "startup/SleepManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"

#include <array>
#include <utility>

std::optional<FullscreenPanel::Rule> FullscreenPanel::RuleOf(std::string_view objectName) {
    // The equipment key is "Equip" with a capital E, unlike the deep link's "equip".
    static const std::array<std::pair<std::string_view, Rule>, 12> kRules{{
        {"Shop", {"shop", 0}},         {"Ability", {"ability", 1}},     {"Skill", {"skill", 2}},
        {"Equip", {"Equip", 3}},       {"Ranking", {"ranking", 5}},     {"Relic", {"relic", 6}},
        {"BattlePass", {"pass", 7}},   {"Dungeon", {"dungeon", 8}},     {"Mission", {"mission", 9}},
        {"Guild", {"guild", 10}},      {"Aura", {"aura", 12}},          {"Collection", {"collection", 13}},
    }};
    // The match is exact and case-sensitive, so renaming a button object drops its locks.
    for (const auto& [name, rule] : kRules)
        if (name == objectName) return rule;
    return std::nullopt;
}

void FullscreenPanel::OpenPanel() {
    if (auto* sound = SoundManager::Instance()) sound->ClickSound();
    const std::string& name = gameObject().name();
    auto rule = RuleOf(name);
    if (!rule) {
        if (Panel) Panel->SetActive(true);
        return;
    }
    // True means locked here, the reverse of CheckManager::CheckLockMenu.
    if (auto* guide = TutorialManager::Instance(); guide && guide->CheckLockMenu(rule->unlockIndex)) return;
    if (ShowPanel::IsMenuLocked(rule->lockKey)) return;
    // Comes after both locks, so a refused click leaves the camera alone.
    if (auto* sleep = SleepManager::Instance()) sleep->DisableCamera();
    if (Panel) Panel->SetActive(true);
    // Counted only once the menu has really opened.
    if (name == "Guild")
        if (auto* guide = TutorialManager::Instance()) guide->CheckCount("check_guild", 1);
    if (name == "Aura")
        if (auto* ui = UIManager::Instance(); ui && ui->AuraObjects) ui->AuraObjects->SetActive(true);
}
