#pragma once
// The deep-link router: a target screen written as a kind and an index ("shop,11",
// "dungeon,0", "ability,2") is checked against the server's menu locks and the guide-mission
// unlocks, its panel opened and its tab selected. It also owns the growth, relic and challenge
// tabs, set up from the unlock lists when the router is created, and reopens the lobby the
// player came from when the battle scene loads again.
//
// Sections: router · kinds · dungeon lobby · tabs

#include "core/Singleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
class Tab;
class TabManager;
class DungeonMainTab;
class ShopTabManager;

class NavManager : public Singleton<NavManager> {
public:
    // ---- router
    void OpenPanel(const std::string& path);

    // ---- dungeon lobby: 0 dungeons, 1 challenges
    void DungeonTab(int index);

    // ---- tabs
    void CheckAbilityLock();
    void SetupTabs();   // once, at creation; reads the guide missions' unlock lists

    // Scene objects.
    engine::GameObject* AbilityPanel = nullptr;
    std::vector<Tab*> AbilityTabs;
    std::vector<engine::GameObject*> AbilityPanels;
    engine::GameObject* RelicPanel = nullptr;
    std::vector<Tab*> RelicTabs;
    std::vector<engine::GameObject*> RelicPanels;
    engine::GameObject* EquipPanel = nullptr;
    engine::GameObject* DungeonPanel = nullptr;
    DungeonMainTab* dungeonMainTab = nullptr;
    std::vector<Tab*> ChallengeTabs;
    std::vector<engine::GameObject*> ChallengePanels;
    engine::GameObject* SkillPanel = nullptr;
    TabManager* SkillTabManager = nullptr;
    engine::GameObject* ShopPanel = nullptr;
    engine::GameObject* EventShopPaenl = nullptr;
    ShopTabManager* shopTabManager = nullptr;
    engine::GameObject* TimePackagePanel = nullptr;
    engine::GameObject* OneTimePackagePanel = nullptr;
    engine::GameObject* RoulettePanel = nullptr;
    engine::GameObject* CostumePanel = nullptr;
    engine::GameObject* BattlePassPanel = nullptr;
    engine::GameObject* MissionPanel = nullptr;
    engine::GameObject* GuildPanel = nullptr;
    engine::GameObject* StatPanel = nullptr;

    // A path cut into its kind and its index text (the text after the first comma, trimmed);
    // `hasIndexPart` false when there is no comma.
    struct Path {
        std::string kind;
        std::string indexText;
        bool hasIndexPart = false;
    };
    static Path Split(std::string_view path);
    // A decimal integer with nothing else; none for an empty or other text.
    static std::optional<int> ParseIndex(std::string_view text);

    void Awake() override;
    void OnEnable() override;   // reopens GameController::dungeonPath

private:
    void OpenShop(int index);
    void OpenDungeon(int index);
    void OpenRelic(int index);
    void OpenAbility(int index);
    bool RelicLocked(int index) const;
    static void Show(engine::GameObject* object, bool visible = true);
};
