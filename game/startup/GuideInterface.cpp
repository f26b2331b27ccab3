/*
 * Builds the guide mission bar and its reward list, hangs lock icons and red dots on existing menu
 * buttons, and links the router to the menu panels. Build runs once from top to bottom: it creates
 * the TutorialManager, CheckManager and NavManager objects and stores pointers to the new widgets
 * in their public fields. Buttons and panels made elsewhere are looked up by name below the
 * canvas, so the menus must exist before Build is called. A name that isn't found leaves a null
 * entry or an unfilled list, not an error.
 */
#include "startup/GuideInterface.h"
// Sections: finding objects · the mission bar · the reward list · locks and dots · the router

#include "core/AdService.h"
#include "core/UiKit.h"
#include "dungeons/DungeonMainTab.h"
#include "dungeons/DungeonRewardItem.h"
#include "shop/ShopTabManager.h"
#include "startup/CheckManager.h"
#include "startup/NavManager.h"
#include "startup/Tab.h"
#include "startup/TabManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::UI;

namespace {

using uikit::Label;

// ---- finding objects -------------------------------------------------------------------------

GameObject* Below(GameObject& at, const std::string& name) {
    // Searches depth first: a child is tested, then its whole subtree, before the next sibling.
    // With duplicate names the first in that order wins, and the starting object itself isn't
    // tested.
    for (auto* child : at.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (auto* found = Below(child->gameObject(), name)) return found;
    }
    return nullptr;
}

GameObject& Marker(GameObject& parent, const std::string& name, const std::string& sprite, Color color) {
    auto& image = UI::NewImage(name, parent, {50, 40}, {22, 22}, sprite, color);
    // A marker lies over its parent button, so it must let clicks through to it.
    image.raycastTarget = false;
    // Markers start hidden; the manager that holds the pointer turns them on.
    image.gameObject().SetActive(false);
    return image.gameObject();
}

}  // namespace

void GuideInterface::Build(GameObject& root, GameObject& main, GameObject& popups) {
    // The ad service lives for the whole run; a start-up that has not made it gets it here.
    if (!AdService::Instance()) GameObject::Create("AdService").AddComponent<AdService>();

    // ---- the mission bar
    auto& guideObject = GameObject::Create("TutorialManager");
    auto& guide = guideObject.AddComponent<TutorialManager>();   // fills the unlock lists now
    auto& bar = UI::NewImage("TutorialPanel", main, {0, -440}, {360, 150}, "UI/Tutorial/bar",
                             Color{0.10f, 0.11f, 0.16f, 0.85f});
    GameObject& b = bar.gameObject();
    guide.TutorialPanel = &b;
    guide.TitleText = &Label("TitleText", b, {-40, 50}, {260, 34}, "", 22);
    guide.InfoText = &Label("InfoText", b, {-40, 15}, {260, 34}, "", 20);
    guide.CountSlider = &UI::NewSlider("CountSlider", b, {-40, -25}, {260, 20});
    guide.SliderText = &Label("SliderText", b, {-40, -25}, {260, 24}, "", 16);
    // The reward has two alternative displays at the same spot: RewardType1 with one item's icon
    // and count, and RewardType2 with a single fixed picture.
    guide.RewardType1 = &UI::NewRect("RewardType1", b, {130, 10}, {80, 80}).gameObject();
    guide.ItemImage = &UI::NewImage("ItemImage", *guide.RewardType1, {0, 10}, {50, 50}, "Gems/Gem/ruby");
    guide.CountText = &Label("CountText", *guide.RewardType1, {0, -30}, {90, 24}, "", 16);
    guide.RewardType2 = &UI::NewImage("RewardType2", b, {130, 10}, {60, 60}, "UI/Tutorial/rewards").gameObject();
    auto& nav = UI::NewButton("NavButton", b, {-40, -58}, {260, 30}, "");
    guide.NavButton = &nav;
    guide.QuickMoveTextObj = &nav.gameObject();
    // The button makes its own label, so the text is fetched from its children to let the guide
    // change the caption later.
    guide.QuickMoveText = nav.gameObject().GetComponentInChildren<engine::Text>();
    // The claim button has the size of the whole bar and is created after its contents, so a
    // finished mission can be claimed by a click anywhere on the bar.
    auto& claim = UI::NewButton("CompletePanel", b, {0, 0}, {360, 150}, "보상 받기");
    // The handler holds a reference to the component, so the TutorialManager object has to outlive
    // this button.
    claim.onClick.AddListener([&guide] { guide.MissionComplete(); });
    guide.CompletePanel = &claim.gameObject();
    guide.CompleteEffect = &UI::NewImage("CompleteEffect", b, {}, {360, 150}, "Effect/complete", Color{1, 1, 0.6f, 0.3f})
                                .gameObject();
    // The effect covers the claim button and would otherwise swallow its clicks.
    guide.CompleteEffect->GetComponent<engine::Image>()->raycastTarget = false;
    guide.FingerObject = &Marker(b, "FingerObject", "UI/Tutorial/finger", Color::white());
    guide.FastStageFinger = &Marker(main, "FastStageFinger", "UI/Tutorial/finger", Color::white());

    // ---- the reward list
    auto& list = UI::NewImage("TutorialRewardPanel", popups, {}, {}, {}, Color{0, 0, 0, 0.6f});
    // Stretched over the whole popup layer, the dim background also sits behind the smaller window
    // frame.
    list.rectTransform().Stretch();
    auto& frame = UI::NewImage("Frame", list.gameObject(), {}, {560, 420}, "UI/Panel/window", Color{0.15f, 0.16f, 0.22f, 0.96f});
    guide.RewardPanel = &list.gameObject();
    guide.PanelTitleText = &Label("PanelTitleText", frame.gameObject(), {0, 160}, {500, 50}, "", 32);
    guide.PanelSubText = &Label("PanelSubText", frame.gameObject(), {0, 110}, {500, 40}, "", 24);
    // Six cells, 80 apart, centred on the frame: x runs from -200 for i = 0 to 200 for i = 5.
    for (int i = 0; i < 6; ++i) {
        auto& cell = UI::NewImage("Item" + std::to_string(i), frame.gameObject(), {-200 + 80.0f * i, 0}, {72, 72}, "");
        auto& item = cell.gameObject().AddComponent<DungeonRewardItem>();
        // The cell's own image doubles as the item icon, so no child image is needed.
        item.ItemImage = &cell;
        item.CountText = &Label("CountText", cell.gameObject(), {0, -50}, {80, 24}, "", 16);
        guide.Items.push_back(&item);
    }
    // A reference to the object itself is taken for the close handler, since the local name of the
    // image ends with Build.
    GameObject& listPanel = list.gameObject();
    UI::NewButton("CloseButton", frame.gameObject(), {0, -160}, {200, 60}, "확인")
        .onClick.AddListener([&listPanel] { listPanel.SetActive(false); });
    // Hidden only after its contents are built; the guide opens it through RewardPanel.
    listPanel.SetActive(false);

    // ---- locks and dots: menu buttons by guide-rule position and by dot position
    static const std::array<const char*, 14> kRuleButtons{"Shop",  "Ability",    "Skill",   "Equip",   "Attendance",
                                                          "Ranking", "Relic",    "BattlePass", "Dungeon", "Mission",
                                                          "Guild", "",           "Aura",    "Collection"};
    // The position in this array is the rule index used for MenuLockIcons, so the order of names
    // must not change. An empty name marks a rule without a button.
    for (const char* name : kRuleButtons) {
        GameObject* button = *name ? Below(root, name) : nullptr;
        // A null is stored for a missing button as well, because skipping it would shift every
        // later icon to the wrong rule.
        guide.MenuLockIcons.push_back(button ? &Marker(*button, "LockIcon", "UI/Common/lock", Color::white()) : nullptr);
    }
    auto& check = GameObject::Create("CheckManager").AddComponent<CheckManager>();
    static const std::array<const char*, 18> kDotButtons{"",     "Ability", "Skill", "", "MenuButton", "Attendance",
                                                         "",     "Mission", "Post",  "", "BattlePass", "",
                                                         "",     "Roulette", "Guild", "EventAttendance", "", "Collection"};
    const Color red{0.95f, 0.25f, 0.2f, 1};
    // The same scheme for the dots: the array position is the index in MenuNoties, and empty names
    // hold places open. One button can carry both a lock and a dot.
    for (const char* name : kDotButtons) {
        GameObject* button = *name ? Below(root, name) : nullptr;
        check.MenuNoties.push_back(button ? &Marker(*button, "Noti", "UI/Common/alert", red) : nullptr);
    }
    // The mail panel's two tabs: the mailbox, the purchase mailbox.
    for (std::size_t i = 0; i < check.PostNoties.size(); ++i)
        if (GameObject* tab = Below(root, "PostTab" + std::to_string(i))) check.PostNoties[i] = &Marker(*tab, "Noti", "UI/Common/alert", red);
    for (std::size_t e = 0; e < check.EventNoties.size(); ++e)
        if (GameObject* tab = Below(root, "EventTab" + std::to_string(e)))
            check.EventNoties[e] = &Marker(*tab, "Noti", "UI/Common/alert", red);

    // ---- the router, after the guide missions
    auto& navObject = GameObject::Create("NavManager", nullptr, false);
    auto& router = navObject.AddComponent<NavManager>();
    auto panel = [&root](const char* name) { return Below(root, name); };
    // A screen's tab bar and its pages, in order.
    auto tabsAndPages = [&panel](const char* tabsName, const char* pagesName, std::vector<Tab*>& tabsOut,
                                 std::vector<GameObject*>& pagesOut) {
        // Tabs and pages are matched by child order. Children of the bar without a Tab component
        // are skipped, while each child of the page container counts as a page, so an extra child
        // there would shift the pairing.
        if (GameObject* tabs = panel(tabsName))
            for (auto* child : tabs->transform().children())
                if (auto* tab = child->gameObject().GetComponent<Tab>()) tabsOut.push_back(tab);
        if (GameObject* pages = panel(pagesName))
            for (auto* child : pages->transform().children()) pagesOut.push_back(&child->gameObject());
    };
    router.AbilityPanel = panel("AbilityPanel");
    tabsAndPages("AbilityTabs", "AbilityPanels", router.AbilityTabs, router.AbilityPanels);
    router.RelicPanel = panel("RelicPanel");
    tabsAndPages("RelicTabs", "RelicPanels", router.RelicTabs, router.RelicPanels);
    router.EquipPanel = panel("EquipPanel");
    router.DungeonPanel = panel("DungeonPanel");
    if (GameObject* tabs = panel("DungeonMainTab")) router.dungeonMainTab = tabs->GetComponent<DungeonMainTab>();
    tabsAndPages("ChallengeTabs", "ChallengePanels", router.ChallengeTabs, router.ChallengePanels);
    router.SkillPanel = panel("SkillPanel");
    if (GameObject* tabs = panel("SkillTabs")) router.SkillTabManager = tabs->GetComponent<TabManager>();
    router.ShopPanel = panel("ShopPanel");
    router.TimePackagePanel = panel("TimePackagePanel");
    router.OneTimePackagePanel = panel("OneTimePackagePanel");
    router.shopTabManager = router.ShopPanel ? router.ShopPanel->GetComponent<ShopTabManager>() : nullptr;
    router.RoulettePanel = panel("RoulettePanel");
    router.BattlePassPanel = panel("BattlePassPanel");
    router.MissionPanel = panel("MissionPanel");
    router.GuildPanel = panel("GuildPanel");
    router.CostumePanel = panel("CostumePanel");
    router.StatPanel = panel("StatPanel");
    navObject.SetActive(true);
    // Comes last, when the bar's widgets and the router are in place for the mission data to be
    // shown.
    guide.GetTutorialData();
}
