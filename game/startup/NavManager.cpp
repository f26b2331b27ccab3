/*
 * Turns a text path of a kind and an optional index into an opened panel with the matching tab
 * selected. The router splits the path, drops unknown kinds, applies the server's menu locks and
 * then hands shop, dungeon, ability and relic to their own methods, which check range and lock
 * before showing a page. Tab rules come from the tutorial manager's unlock lists, paired with the
 * tab lists by position, so both must keep the same order. Missing panels and managers are mostly
 * skipped, so a scene may leave some of them unset.
 */
#include "startup/NavManager.h"
// Sections: router · kinds · dungeon lobby · tabs

#include "community/GuildManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "dungeons/DungeonMainTab.h"
#include "equipment/EquipManager.h"
#include "equipment/GatchaManager.h"
#include "data/DataController.h"
#include "shop/ShopTabManager.h"
#include "startup/Tab.h"
#include "startup/TabManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// Kinds the router knows; every one but "none" obeys the server's menu locks.
constexpr std::array<std::string_view, 14> kKinds{"roulette", "equip",      "pass",    "mission", "guild",
                                                  "costume",  "shop",       "none",    "attendance",
                                                  "dungeon",  "skill",      "ability", "stat",    "relic"};

// Gives null both for an index outside the list and for an empty slot, so callers need a single
// test.
template <class T>
T* At(const std::vector<T*>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// An index that matches no page hides them all. The position counts empty slots, so a null entry
// must stay in place to keep later pages aligned with their tabs.
void ShowOnly(const std::vector<engine::GameObject*>& pages, int index) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == index);
}

}  // namespace

void NavManager::Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void NavManager::Awake() { SetupTabs(); }

// The stored path goes through the same router as any other, menu locks included. It is not
// cleared here, so a path that stays set is opened again at the next enable.
void NavManager::OnEnable() {
    GameController* game = GameController::Instance();
    if (game && !game->dungeonPath.empty()) OpenPanel(game->dungeonPath);
}

// ---- router ----------------------------------------------------------------------------------

NavManager::Path NavManager::Split(std::string_view path) {
    Path out;
    // Only the first comma separates: "shop, 9" gives kind "shop" and index text "9", while
    // "shop,1,2" leaves "1,2", which ParseIndex refuses. The kind itself is not trimmed, so a
    // space before the comma makes it unknown.
    const std::size_t comma = path.find(',');
    out.kind = std::string(path.substr(0, comma));
    if (comma == std::string_view::npos) return out;
    out.hasIndexPart = true;
    std::string_view rest = path.substr(comma + 1);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
    out.indexText = std::string(rest);
    return out;
}

// Empty, non-numeric and overflowing text all give no value, which keeps them distinct from a real
// 0.
std::optional<int> NavManager::ParseIndex(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text; "3a" stops at the "a" and is refused rather than read
    // as 3.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void NavManager::OpenPanel(const std::string& path) {
    const Path p = Split(path);
    if (std::find(kKinds.begin(), kKinds.end(), p.kind) == kKinds.end()) return;
    if (p.kind == "none") return;

    GameController* game = GameController::Instance();
    // The lock is tested before any panel changes, and it matches the kind alone, so a locked kind
    // is closed for all its indexes. With no lock messages loaded the toast text is empty.
    if (game && std::find(game->menuLock.begin(), game->menuLock.end(), p.kind) != game->menuLock.end()) {
        NotificationManager::Toast(game->lockMessages.empty() ? std::string() : game->lockMessages[0]);
        return;
    }

    const std::optional<int> index = ParseIndex(p.indexText);
    const std::string& kind = p.kind;
    if (kind == "roulette") {
        Show(RoulettePanel);
    } else if (kind == "pass") {
        Show(BattlePassPanel);
    } else if (kind == "mission") {
        Show(MissionPanel);
    } else if (kind == "costume") {
        Show(CostumePanel);
    } else if (kind == "stat") {
        Show(StatPanel);
    } else if (kind == "attendance") {
        if (UIManager* ui = UIManager::Instance()) Show(ui->AttendancePanel);
    } else if (kind == "guild") {
        // The guild index is optional: "guild" opens the panel on whatever tab it has, "guild,2"
        // also selects tab 2, and "guild,x" opens nothing.
        if (!p.indexText.empty() && !index) return;   // a guild tab that is not a number
        Show(GuildPanel);
        if (index)
            if (GuildManager* guild = GuildManager::Instance()) guild->OnClickTab(*index);
    } else if (!index) {
        return;   // every other kind needs its index
    } else if (kind == "equip") {
        // -1 opens the equipment panel without choosing a menu; 0 to 7 also go on to NavMenuOpen.
        if (*index < -1 || *index > 7) return;
        Show(EquipPanel);
        if (*index != -1)
            if (EquipManager* equip = EquipManager::Instance()) equip->NavMenuOpen(*index);
    } else if (kind == "shop") {
        OpenShop(*index);
    } else if (kind == "dungeon") {
        OpenDungeon(*index);
    } else if (kind == "skill") {
        // Checked before the panel is shown, so a bad index leaves the screen as it was.
        if (!SkillTabManager || *index < 0 || *index >= static_cast<int>(SkillTabManager->Tabs.size())) return;
        Show(SkillPanel);
        SkillTabManager->OnClickTab(*index);
    } else if (kind == "ability") {
        OpenAbility(*index);
    } else if (kind == "relic") {
        OpenRelic(*index);
    }
}

// ---- kinds -----------------------------------------------------------------------------------

void NavManager::OpenShop(int index) {
    if (index < 0 || index > 14) return;
    // The guild shop needs membership. Refusing here, ahead of the hiding loop, keeps the player's
    // current panels open.
    if (index == 14) {
        const GuildManager* guild = GuildManager::Instance();
        if (!guild || !guild->isGuildMember) {
            NotificationManager::Toast("길드 가입 후 이용 가능합니다.");
            return;
        }
    }
    for (engine::GameObject* panel : {TimePackagePanel, OneTimePackagePanel, AbilityPanel, RelicPanel, EquipPanel,
                                      DungeonPanel, RoulettePanel, CostumePanel, BattlePassPanel, MissionPanel,
                                      SkillPanel, EventShopPaenl, GuildPanel})
        Show(panel, false);
    Show(ShopPanel);
    // One index covers two levels of tabs: 8 to 14 become shop tabs 1 to 7, so 9 selects tab 2.
    // Values 0 to 7 all use shop tab 0 and pass unchanged to the gatcha tabs inside it.
    if (index > 7) {
        if (shopTabManager) shopTabManager->OnClickTab(index - 7);
        return;
    }
    if (shopTabManager) shopTabManager->OnClickTab(0);
    if (GatchaManager* gatcha = GatchaManager::Instance()) gatcha->OnClickTab(index);
}

void NavManager::OpenDungeon(int index) {
    if (index < 0) return;
    // Index 0 is the lobby's first page. Challenges count from 1 in the path, so "dungeon,3" uses
    // entry 2 of the rules, tabs and panels.
    if (index == 0) {
        DungeonTab(0);
        Show(DungeonPanel);
        return;
    }
    const TutorialManager* guide = TutorialManager::Instance();
    const UnlockInfoObj* rule = guide ? TutorialManager::Rule(guide->unlockDungeonChallengeInfos, index - 1) : nullptr;
    Tab* tab = At(ChallengeTabs, index - 1);
    if (!tab) return;   // no such challenge: the path is ignored
    // A missing rule, or no tutorial manager, counts as unlocked.
    if (rule && !TutorialManager::IsUnlocked(*rule)) {
        tab->LockMessage();
    } else {
        DungeonTab(1);
        Show(DungeonPanel);
        for (Tab* t : ChallengeTabs)
            if (t) t->SetTabInfo(index - 1);
        ShowOnly(ChallengePanels, index - 1);
    }
    // Runs for a locked challenge as well as an opened one, but not after the earlier returns.
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
}

bool NavManager::RelicLocked(int index) const {
    // Relic tab 2 is decided by the player's advanced relic level, 5 or more opening it, and not
    // by the unlock list that the other tabs use.
    if (index == 2) return DataController::playerData().advRelicLevel < 5;
    const TutorialManager* guide = TutorialManager::Instance();
    const UnlockInfoObj* rule = guide ? TutorialManager::Rule(guide->unlockRelicInfos, index) : nullptr;
    return rule && !TutorialManager::IsUnlocked(*rule);
}

void NavManager::OpenRelic(int index) {
    Tab* tab = At(RelicTabs, index);
    if (!tab) return;
    if (RelicLocked(index)) {
        tab->LockMessage();
        return;
    }
    Show(RelicPanel);
    // Every tab receives the chosen index, not just the selected one, so each can compare it with
    // its own place.
    for (Tab* t : RelicTabs)
        if (t) t->SetTabInfo(index);
    ShowOnly(RelicPanels, index);
}

void NavManager::OpenAbility(int index) {
    Tab* tab = At(AbilityTabs, index);
    if (!tab) return;
    // Relies on the lock state held by the tab itself, unlike relics and challenges, whose rules
    // are evaluated at the moment of opening.
    if (tab->isLock) {
        tab->LockMessage();
        return;
    }
    Show(AbilityPanel);
    for (Tab* t : AbilityTabs)
        if (t) t->SetTabInfo(index);
    ShowOnly(AbilityPanels, index);
}

// ---- dungeon lobby ---------------------------------------------------------------------------

void NavManager::DungeonTab(int index) {
    // Page 1, the challenges, follows the first challenge's rule; a refusal returns before any
    // page, sprite or text changes. Other pages have no lock here.
    if (index == 1) {
        const TutorialManager* guide = TutorialManager::Instance();
        const UnlockInfoObj* rule = guide ? TutorialManager::Rule(guide->unlockDungeonChallengeInfos, 0) : nullptr;
        if (rule && !TutorialManager::IsUnlocked(*rule)) {
            NotificationManager::Toast(TutorialManager::LockText(rule->_value));
            return;
        }
    }
    if (!dungeonMainTab) return;
    ShowOnly(dungeonMainTab->Panels, index);
    for (std::size_t i = 0; i < dungeonMainTab->TabImages.size(); ++i)
        if (auto* image = dungeonMainTab->TabImages[i])
            image->SetSprite(static_cast<int>(i) == index ? "AbilityRate/Select" : "AbilityRate/Nomal");
    for (std::size_t i = 0; i < dungeonMainTab->TabTexts.size(); ++i)
        if (auto* text = dungeonMainTab->TabTexts[i]) text->SetAlpha(static_cast<int>(i) == index ? 1.0f : 0.5f);
}

// ---- tabs ------------------------------------------------------------------------------------

void NavManager::CheckAbilityLock() {
    for (Tab* tab : AbilityTabs)
        if (tab) tab->CheckIsLock();
}

// Hands each tab its unlock rule and lock text. Each loop stops at the shorter of the two lists,
// so surplus tabs keep their scene settings.
void NavManager::SetupTabs() {
    const TutorialManager* guide = TutorialManager::Instance();
    if (!guide) {
        engine::Debug::LogWarning("NavManager: no guide missions in the scene; tabs keep their scene settings");
        return;
    }
    for (std::size_t i = 0; i < AbilityTabs.size() && i < guide->unlockAbilityInfos.size(); ++i) {
        Tab* tab = AbilityTabs[i];
        if (!tab) continue;
        const UnlockInfoObj& rule = guide->unlockAbilityInfos[i];
        // Ability tabs take their lock type from the rule, and the text follows that type; any
        // other type gets an empty text.
        tab->SetRule(rule.key, rule.type, rule._value,
                     rule.type == "tutorial"      ? TutorialManager::LockText(rule._value)
                     : rule.type == "adv_ability" ? std::string("[일반 능력치] 최대 강화 시 잠금 해제")
                                                  : std::string());
    }
    for (std::size_t i = 0; i < RelicTabs.size() && i < guide->unlockRelicInfos.size(); ++i) {
        Tab* tab = RelicTabs[i];
        if (!tab) continue;
        const UnlockInfoObj& rule = guide->unlockRelicInfos[i];
        // Relic tabs keep the lock type set in the scene. The text is chosen by position: tab 1
        // names a tutorial step, tab 2 a relic level, the rest nothing.
        tab->SetRule(rule.key, tab->lockType, rule._value,
                     i == 1   ? TutorialManager::LockText(rule._value)
                     : i == 2 ? "고급 유물 각성 " + std::to_string(rule._value) + "레벨 이상 달성 시 잠금 해제"
                              : std::string());
    }
    for (std::size_t i = 0; i < ChallengeTabs.size() && i < guide->unlockDungeonChallengeInfos.size(); ++i) {
        Tab* tab = ChallengeTabs[i];
        if (!tab) continue;
        const UnlockInfoObj& rule = guide->unlockDungeonChallengeInfos[i];
        tab->SetRule(rule.key, tab->lockType, rule._value, TutorialManager::LockText(rule._value));
    }
}
