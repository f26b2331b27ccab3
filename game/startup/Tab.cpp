/*
 * Decides whether a tab is open and which of its three looks shows. Enabling the tab, selecting
 * one, or giving an active tab a rule leads to CheckIsLock, which judges the rule from the player
 * record, keeps the answer in isLock and passes it to SetLooks. A tab whose lockType is
 * "adv_ability" also listens for the gem refresh event while enabled, so its lock is judged again
 * each time that is raised.
 */
#include "startup/Tab.h"

#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

const std::array<Tab::GoldStat, 13>& Tab::GoldStats() {
    using P = PlayerRecordFields;
    // Member pointers let one loop read separately named fields of a record. Each key is also
    // looked up in StatInfoObjs, so it has to be spelled as it is there.
    static const std::array<GoldStat, 13> kStats{{
        {"atk", &P::goldAttackLevel},      {"hp", &P::goldHpLevel},           {"hpRegen", &P::goldHealLevel},
        {"def", &P::goldDefLevel},         {"penet", &P::goldpenetLevel},     {"criRate_1", &P::goldCriPerLv_1},
        {"criDmg_1", &P::goldCriDmgLv_1},  {"criRate_2", &P::goldCriPerLv_2}, {"criDmg_2", &P::goldCriDmgLv_2},
        {"criRate_3", &P::goldCriPerLv_3}, {"criDmg_3", &P::goldCriDmgLv_3},  {"criRate_4", &P::goldCriPerLv_4},
        {"criDmg_4", &P::goldCriDmgLv_4},
    }};
    return kStats;
}

std::optional<int> Tab::GoldStatMax(std::string_view key) {
    DataController* dc = DataController::Instance();
    if (!dc) return std::nullopt;
    auto it = dc->StatInfoObjs.find(std::string(key));
    if (it == dc->StatInfoObjs.end()) return std::nullopt;
    return it->second.maxlv;
}

bool Tab::AllGoldStatsAtMax() {
    const PlayerData& pd = DataController::playerData();
    for (const GoldStat& stat : GoldStats()) {
        std::optional<int> max = GoldStatMax(stat.key);
        // A stat without a known maximum counts as not maxed, so missing data keeps the tab
        // locked. One stat at 99 of 100 is enough to end the loop with false.
        if (!max || pd.*stat.level != *max) return false;
    }
    return true;
}

void Tab::Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

Tab& Tab::NewButton(const std::string& name, engine::GameObject& parent, engine::Vector2 position, engine::Vector2 size,
                    const std::string& title, float fontSize, int tabIndex) {
    auto& button = engine::UI::NewButton(name, parent, position, size);
    auto& tab = button.gameObject().AddComponent<Tab>();
    tab.index = tabIndex;
    auto look = [&](const char* lookName, const char* sprite, engine::Color color) {
        auto& image = engine::UI::NewImage(lookName, button.gameObject(), {}, size, sprite, color);
        // The looks cover the whole button, so they must not take the touches meant for it.
        image.raycastTarget = false;
        return &image.gameObject();
    };
    tab.Nomal = look("Nomal", "AbilityRate/Nomal", engine::Color{0.22f, 0.23f, 0.30f, 1});
    tab.Select = look("Select", "AbilityRate/Select", engine::Color{0.45f, 0.32f, 0.75f, 1});
    tab.Lock = look("Lock", "UI/Common/lock", engine::Color{0.12f, 0.12f, 0.14f, 1});
    auto& label = engine::UI::NewText("Title", button.gameObject(), {}, size, title, fontSize);
    label.color = engine::Color{0.93f, 0.93f, 0.95f, 1};
    label.raycastTarget = false;
    return tab;
}

void Tab::OnEnable() {
    // The record may have changed while the tab was disabled and not listening.
    CheckIsLock();
    Listen(lockType == "adv_ability");
}

void Tab::OnDisable() { Listen(false); }

void Tab::Listen(bool on) {
    // listening_ keeps Add and Remove paired: a second call with the same value neither subscribes
    // twice nor removes what was not added.
    if (on == listening_) return;
    if (on)
        EventManager::RefreshGemAllEvent.Add(this, &Tab::CheckIsLock);
    else
        EventManager::RefreshGemAllEvent.Remove(this, &Tab::CheckIsLock);
    listening_ = on;
}

void Tab::SetRule(std::string ruleKey, std::string ruleLockType, int ruleUnlockIndex, std::string ruleMessage) {
    key = std::move(ruleKey);
    lockType = std::move(ruleLockType);
    unlockIndex = ruleUnlockIndex;
    message = std::move(ruleMessage);
    // An inactive tab only stores the rule; OnEnable evaluates and subscribes later.
    if (!isActiveAndEnabled()) return;
    CheckIsLock();
    Listen(lockType == "adv_ability");
}

void Tab::SetTabInfo(int selectIndex) {
    selectedIndex = selectIndex;
    CheckIsLock();
}

void Tab::LockMessage() {
    NotificationManager::Toast(message);
}

void Tab::CheckIsLock() {
    const PlayerData& pd = DataController::playerData();
    // With unlockIndex 5 the tab is locked at tutorialLevel 0 to 3 and opens at 4, when the fifth
    // mission is current.
    const bool tutorialLocked = pd.tutorialLevel < unlockIndex - 1;
    if (key == "ability" || key == "ability1") {
        if (lockType == "tutorial")
            isLock = tutorialLocked;
        else if (lockType == "adv_ability")
            isLock = !AllGoldStatsAtMax();
    } else if (key == "dungeon_challenge" || key == "dungeon_challenge1") {
        isLock = tutorialLocked;
    } else if (key == "relic" || key == "relic1") {
        if (index == 1)
            isLock = tutorialLocked;
        else if (index == 2)
            isLock = pd.advRelicLevel < 5;
    } else {
        // A plain tab never shows the lock look, and isLock keeps the value it had.
        SetLooks(false);
        return;
    }
    SetLooks(isLock);
}

void Tab::SetLooks(bool locked) {
    if (locked) {
        Show(Nomal, false);
        Show(Select, false);
        Show(Lock, true);
        return;
    }
    Show(Lock, false);
    Show(Select, selectedIndex == index);
    Show(Nomal, selectedIndex != index);
}
