/*
 * Creates the growth menu, the power display, the experience bar and the stat summary as widget
 * trees, and hands pointers to those widgets to the components that run them. A page helper makes
 * one row per member of a stat table; Layout fills the row's panel with its labels and button, and
 * then SetAbilityInfo can write to them. Click handlers hold references to components, so a
 * component must live as long as the button that calls it. BuildPowerDisplay has to run before
 * Build, since Build gives its power label to a PowerManager only if there already is one.
 */
#include "growth/GrowthScreen.h"
// Sections: templates · widgets · stat panels · the screen · the power display · the stat summary

#include "core/HoldToRepeat.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "core/UiKit.h"
#include "growth/AbilityScreens.h"
#include "growth/AdvAbility.h"
#include "growth/BuyStepSelector.h"
#include "growth/ExpManager.h"
#include "growth/GoldAbility.h"
#include "growth/LevelStatAbility.h"
#include "growth/LevelStatPresetTab.h"
#include "growth/ResetLevelStatButton.h"
#include "growth/PowerManager.h"
#include "growth/PromotionAbility.h"
#include "growth/PromotionInfo.h"
#include "growth/SoulManager.h"
#include "growth/StatInfoPanel.h"
#include "startup/GemsViewer.h"
#include "startup/NavManager.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <memory>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace {

using uikit::Label;
using uikit::kLight;
const Color kPanel{0.16f, 0.17f, 0.24f, 1};
// Partly transparent, so the row under a lock cover still shows through dimly.
const Color kLockCover{0.03f, 0.03f, 0.05f, 0.82f};
const Color kGold{1.0f, 0.84f, 0.35f, 1};

// ---- widgets -------------------------------------------------------------------------------

// ---- stat panels ---------------------------------------------------------------------------

constexpr Vector2 kPanelSize{340, 118};

// The views every stat row with a buy button has, and the hold on the button. The level-stat
// and gold rows show a cap and a next-value marker; the promotion rows show the cap in the level.
template <class Panel>
void Layout(Panel& panel, GameObject& root) {
    // The frame is decoration, so it is taken out of hit testing and leaves taps to the button.
    auto& frame = UI::NewImage("Frame", root, {}, kPanelSize, "UI/Ability/panel", kPanel);
    frame.raycastTarget = false;
    panel.AbilityNameText = &Label("AbilityNameText", root, {-60, 36}, {200, 30}, "", 22);
    panel.AbilityNameText->bold = true;
    panel.CurrentLevelText = &Label("CurrentLevelText", root, {-100, 8}, {120, 24}, "", 18);
    // The test depends on the template parameter, so a panel type without this member skips the
    // label instead of failing to compile.
    if constexpr (requires { panel.MaxLevelText; })
        panel.MaxLevelText = &Label("MaxLevelText", root, {-10, 8}, {130, 24}, "", 14, Color{0.7f, 0.7f, 0.75f, 1});
    panel.CurrentValueText = &Label("CurrentValueText", root, {-120, -26}, {100, 26}, "", 17);
    // The arrow is drawn in every row; what depends on the panel type is whether the panel gets a
    // pointer with which to switch it.
    auto& arrow = Label("NextImageObject", root, {-62, -26}, {24, 26}, "▶", 16, kGold);
    if constexpr (requires { panel.NextImageObject; }) panel.NextImageObject = &arrow.gameObject();
    panel.NextValueText = &Label("NextValueText", root, {-2, -26}, {100, 26}, "", 17, kGold);
    panel.AbilityNameInfoText = &Label("AbilityNameInfoText", root, {-100, -50}, {120, 18}, "", 12, Color{0.6f, 0.6f, 0.65f, 1});
    // One widget, kept under either of two member names. A panel type that has neither does not
    // compile, which catches a missing view early.
    auto& info = Label("AbilityValueInfoText", root, {-10, -50}, {100, 18}, "", 12, Color{0.6f, 0.6f, 0.65f, 1});
    if constexpr (requires { panel.AbilityValueInfoText; })
        panel.AbilityValueInfoText = &info;
    else
        panel.CurrentValueInfoText = &info;

    auto& button = UI::NewButton("ReinforceButton", root, {110, 0}, {104, 90}, "", "UI/Buttons/Btn_Disable");
    panel.ReinforceButtonImage = button.gameObject().GetComponent<engine::Image>();
    panel.PriceText = &Label("PriceText", button.gameObject(), {0, -14}, {100, 40}, "", 16, kGold);
    Label("BuyLabel", button.gameObject(), {0, 20}, {100, 26}, "강화", 18);
    // An empty rect at the button's centre that draws nothing itself; it gives the panel a place
    // on the button for its effect.
    panel.UpgradeEffectTransform = &UI::NewRect("UpgradeEffectTransform", button.gameObject(), {}, {10, 10}).gameObject();

    auto& hold = button.gameObject().AddComponent<HoldToRepeat>();
    // A Repeat phase hands back UpgradeCor's own result, so the panel decides whether the hold
    // goes on. Any other phase makes one UpgradeButton call and returns Go. Both returns must have
    // the same type, because the lambda's return type is deduced. The panel is captured by
    // reference, which holds because the button is a child of the panel's own object.
    hold.step = [&panel](HoldToRepeat::Phase phase) {
        if (phase == HoldToRepeat::Phase::Repeat) return panel.UpgradeCor();
        panel.UpgradeButton();
        return HoldToRepeat::Go;
    };
    hold.Bind(button);
}

// Even indexes go left and odd ones right, and the integer division i / 2 gives the line. With top
// 215, i = 5 lands at x 176 and y 215 - 126 * 2 = -37. The steps leave 12 between columns and 8
// between lines for kPanelSize, so a change of that size needs new steps here.
Vector2 GridPos(int i, float top) {
    return {i % 2 == 0 ? -176.0f : 176.0f, top - 126.0f * static_cast<float>(i / 2)};
}

template <class Selector>
void StepButtons(GameObject& page, const char* name, float y) {
    // Selector needs Backgrounds and SelectObjects with room for three entries, and a Select that
    // takes the index 0 to 2, not the factor on the label.
    auto& root = UI::NewRect(name, page, {0, y}, {660, 60}).gameObject();
    auto& selector = root.AddComponent<Selector>();
    static const std::array<const char*, 3> kLabels{"x1", "x10", "x100"};
    for (int i = 0; i < 3; ++i) {
        auto& b = UI::NewButton(std::string(name) + std::to_string(i), root, {-220.0f + 120.0f * static_cast<float>(i), 0},
                                {110, 52}, kLabels[static_cast<std::size_t>(i)], "AbilityRate/Nomal");
        selector.Backgrounds[static_cast<std::size_t>(i)] = b.gameObject().GetComponent<engine::Image>();
        auto& mark = UI::NewImage("SelectObject", b.gameObject(), {0, -24}, {90, 5}, {}, kGold);
        mark.raycastTarget = false;
        selector.SelectObjects[static_cast<std::size_t>(i)] = &mark.gameObject();
        // The index is copied because the loop variable is gone by the time of a click; the
        // selector sits on the buttons' parent and can be held by reference.
        b.onClick.AddListener([&selector, i] { selector.Select(i); });
    }
}

// A row per member of the panel's table, two to a line from `top` down.
template <class Panel>
void Rows(GameObject& page, float top) {
    // Panel needs a static Members() and a constructor that takes one member. Layout has to come
    // before SetAbilityInfo, as it sets the text pointers of the new panel.
    int i = 0;
    for (const auto& member : Panel::Members()) {
        GameObject& root = UI::NewRect(member.panel, page, GridPos(i++, top), kPanelSize).gameObject();
        auto& panel = root.AddComponent<Panel>(member);
        Layout(panel, root);
        panel.SetAbilityInfo();
    }
}

GameObject& GoldPage(GameObject& pages) {
    auto& page = UI::NewStretched("GoldAbilityPage", pages).gameObject();
    StepButtons<AbilityRate>(page, "AbilityRate", 300);
    int i = 0;
    // Not done through Rows because some gold rows also get a lock cover. The loop must go by
    // reference: GoldAbility stores a reference to its member, and a copy made for the loop would
    // be gone after each turn.
    for (const GoldAbility::Member& member : GoldAbility::Members()) {
        auto& root = UI::NewRect(member.panel, page, GridPos(i++, 215), kPanelSize).gameObject();
        auto& panel = root.AddComponent<GoldAbility>(member);
        Layout(panel, root);
        if (member.lockKey) {
            // Made after Layout, so it follows the button among the row's children, and sized like
            // the whole row. LockPanel is set before SetAbilityInfo runs and stays null in rows
            // without a lockKey.
            auto& cover = UI::NewImage("LockPanel", root, {}, kPanelSize, "UI/Common/lockcover", kLockCover);
            Label("LockText", cover.gameObject(), {0, 0}, {320, 60}, "이전 단계 치명타 확률\n최대 강화 시 잠금 해제", 18);
            panel.LockPanel = &cover.gameObject();
        }
        panel.SetAbilityInfo();
    }
    return page;
}

GameObject& AdvPage(GameObject& pages) {
    auto& page = UI::NewStretched("AdvAbilityPage", pages).gameObject();
    StepButtons<AdvAbilityRate>(page, "AdvAbilityRate", 300);
    Rows<AdvAbility>(page, 215);
    return page;
}

GameObject& LevelStatPage(GameObject& pages) {
    auto& page = UI::NewStretched("LevelStatPage", pages).gameObject();
    page.SetActive(false);   // built hidden: showing it is what tells the player's new levels seen
    StepButtons<LevelStatRate>(page, "LevelStatRate", 300);

    // The trait points left in the preset in use.
    Label("LevelStoneLabel", page, {-240, 240}, {180, 32}, "특성 포인트", 20, kGold);
    auto& points = Label("LevelStoneText", page, {-90, 240}, {140, 32}, "", 22, kGold);
    // The viewer sits on the label's own object and writes to that same label, so the two live and
    // die together.
    points.gameObject().AddComponent<GemsViewer>(EnumManager::Gems::LevelStone).GemCountText = &points;

    auto& reset = UI::NewButton("ResetLevelStatButton", page, {250, 240}, {150, 48}, "초기화", "UI/Buttons/Btn_Red");
    auto& resetter = reset.gameObject().AddComponent<ResetLevelStatButton>();
    reset.onClick.AddListener([&resetter] { resetter.ResetAbility(); });

    auto& tabRoot = UI::NewRect("LevelStatPresetTab", page, {0, 185}, {660, 54}).gameObject();
    auto& tabs = tabRoot.AddComponent<LevelStatPresetTab>();
    // Tabs step by 132, which leaves 8 between them. The 660 wide root has room for five: i = 4
    // stands at 264 and ends at 326, within the edge at 330. The label counts from 1 while
    // OnClickPreset gets the index from 0.
    for (int i = 0; i < LevelStatPresetTab::kPresets; ++i) {
        auto& b = UI::NewButton("LevelStatPreset" + std::to_string(i), tabRoot,
                                {-264.0f + 132.0f * static_cast<float>(i), 0}, {124, 48}, "", "UI/Tab/Off");
        tabs.TabImages[static_cast<std::size_t>(i)] = b.gameObject().GetComponent<engine::Image>();
        tabs.TabTexts[static_cast<std::size_t>(i)] =
            &Label("Label", b.gameObject(), {}, {124, 48}, "프리셋 " + std::to_string(i + 1), 18);
        b.onClick.AddListener([&tabs, i] { tabs.OnClickPreset(i); });
    }

    // Starts lower than the gold rows because the preset tabs come first: the first row's upper
    // edge is 90 + 59 = 149, just under the tabs' lower edge at 185 - 27 = 158.
    Rows<LevelStatAbility>(page, 90);
    return page;
}

GameObject& PromotionPage(GameObject& pages) {
    auto& page = UI::NewStretched("PromotionPage", pages).gameObject();
    auto& circleRoot = UI::NewImage("PromotionInfo", page, {0, 200}, {680, 240}, "UI/Ability/panel", kPanel).gameObject();
    auto& circle = circleRoot.AddComponent<PromotionInfo>();
    circle.TitleText = &Label("CircleTitleText", circleRoot, {-130, 90}, {380, 34}, "", 24, kGold);
    circle.InfoText = &Label("CircleInfoText", circleRoot, {-130, 55}, {380, 28}, "", 18);
    circle.LevelImage = &UI::NewImage("LevelImage", circleRoot, {240, 70}, {80, 80}, "UI/Promotion/0");
    circle.LevelImage->raycastTarget = false;
    auto& bosses = UI::NewRect("MonsterObjects", circleRoot, {-230, -30}, {120, 120}).gameObject();
    // The images share one spot and none is hidden here. Their place in MonsterObjects equals the
    // number in the sprite path, so the order of the push_back calls must stay as it is.
    for (int i = 0; i < 30; ++i) {
        auto& boss = UI::NewImage("Monster" + std::to_string(i), bosses, {}, {110, 110}, "Monster/Boss/" + std::to_string(i),
                                  Color{0.6f, 0.25f, 0.3f, 1});
        boss.raycastTarget = false;
        circle.MonsterObjects.push_back(&boss.gameObject());
    }
    circle.MonsterHpText = &Label("MonsterHpText", circleRoot, {-230, -105}, {200, 26}, "", 16);
    circle.PrevAbilityText = &Label("PrevAbilityText", circleRoot, {-40, -40}, {170, 130}, "", 15);
    circle.NextAbilityText = &Label("NextAbilityText", circleRoot, {120, -40}, {170, 130}, "", 15, kGold);
    auto& trial = UI::NewButton("PromotionButton", circleRoot, {265, -60}, {120, 70}, "승급", "UI/Buttons/Btn_Red");
    circle.ButtonImage = trial.gameObject().GetComponent<engine::Image>();
    trial.onClick.AddListener([&circle] { circle.OnClickPromotionButton(); });

    // The first row's upper edge is at 59, clear of the info panel, which ends at 200 - 120 = 80.
    Rows<PromotionAbility>(page, 0);
    return page;
}

}  // namespace

// ---- templates -----------------------------------------------------------------------------

void GrowthScreen::RegisterTemplates(engine::World& world) {
    // Both templates are registered together, whichever of Build and BuildExpBar comes first. Each
    // of them tests for the one template it needs, so the later call finds it present and does not
    // register again.
    world.RegisterTemplate("UpgradeEffect", [](GameObject* parent) -> GameObject& {
        // Without a parent there is no UI tree to hang an image in, so a bare object is made
        // instead. That is why the image is looked up and tested for null before use.
        auto& o = parent ? UI::NewImage("UpgradeEffect", *parent, {}, {120, 120}, "Effect/upgrade", Color{1, 0.9f, 0.5f, 0.5f})
                               .gameObject()
                         : GameObject::Create("UpgradeEffect");
        if (auto* image = o.GetComponent<engine::Image>()) image->raycastTarget = false;
        o.AddComponent<ObjectPoolTimer>().lifeTime = 0.5f;
        return o;
    });
    world.RegisterTemplate("LevelUpEffect", [](GameObject* parent) -> GameObject& {
        auto& o = GameObject::Create("LevelUpEffect", parent);
        // Drawn as a world sprite and not as a UI image, since it appears at the character rather
        // than on a panel.
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "Effect/levelup";
        sprite.size = {1.2f, 1.2f};
        sprite.sortingOrder = 90;
        o.AddComponent<ObjectPoolTimer>().lifeTime = 1.0f;
        return o;
    });
}

const std::array<const char*, GrowthScreen::kTabs>& GrowthScreen::TabTitles() {
    // The position is the tab index, so a title has to move together with its page in Build's
    // pageList. Leaving a title out would still compile and put a null pointer in the last place.
    static const std::array<const char*, kTabs> kTitles{"능력치", "레벨 스탯", "승급", "랜덤 능력치", "고급 능력치", "헥스테크"};
    return kTitles;
}

// ---- the screen ----------------------------------------------------------------------------

void GrowthScreen::Build(GameObject& abilityPanel) {
    engine::World& world = engine::World::Current();
    if (!world.HasTemplate("UpgradeEffect")) RegisterTemplates(world);
    // The template is registered before its pool is added, so the pool's name can already be
    // resolved. Without a pool manager the screen is still built, just with no pool for the
    // effect.
    if (auto* pools = ObjectPoolManager::Instance())
        pools->AddPool({.name = "UpgradeEffect", .startSize = 2, .isUI = true});

    Label("PowerLabel", abilityPanel, {-110, 430}, {120, 36}, "전투력", 24, kGold);
    auto& statPower = Label("StatPowerText", abilityPanel, {70, 430}, {260, 36}, "", 26, kGold);
    statPower.bold = true;
    auto& statButton = UI::NewButton("StatButton", abilityPanel, {270, 430}, {110, 44}, "스탯", "UI/Buttons/Btn_Purple");
    // The manager is looked up at the click and not while building, so the screen may be built
    // before NavManager exists.
    statButton.onClick.AddListener([] {
        if (NavManager* nav = NavManager::Instance()) nav->OpenPanel("stat");
    });

    auto& tabs = UI::NewRect("AbilityTabs", abilityPanel, {0, 370}, {720, 60}).gameObject();
    auto& pages = UI::NewStretched("AbilityPanels", abilityPanel).gameObject();
    for (int i = 0; i < kTabs; ++i) {
        const char* title = TabTitles()[static_cast<std::size_t>(i)];
        Tab& tab = Tab::NewButton("AbilityTab" + std::to_string(i), tabs, {-300.0f + 120.0f * static_cast<float>(i), 0},
                                  {116, 56}, title, 18, i);
        auto& button = *tab.gameObject().GetComponent<engine::Button>();
        // The route is the menu name and the tab index, so the fourth tab, i = 3, opens
        // "ability,3". Clicks go through NavManager and do not switch pages here.
        button.onClick.AddListener([i] {
            if (NavManager* nav = NavManager::Instance()) nav->OpenPanel("ability," + std::to_string(i));
        });
    }

    // A braced list is evaluated from left to right, so the pages also become children of
    // AbilityPanels in tab order. Building them in another order and sorting the pointers
    // afterwards would change the child order.
    GameObject* pageList[kTabs] = {&GoldPage(pages), &LevelStatPage(pages),
                                   &PromotionPage(pages), &AbilityScreens::RandAbilityPage(pages),
                                   &AdvPage(pages), &AbilityScreens::HextechPage(pages)};
    // Leaves the first page as the one shown. The level-stat page was already off and stays off,
    // so building the menu does not count as showing it.
    for (int i = 0; i < kTabs; ++i) pageList[i]->SetActive(i == 0);

    if (auto* power = PowerManager::Instance()) power->StatPowerText = &statPower;
}

// ---- the power display ---------------------------------------------------------------------

void GrowthScreen::BuildPowerDisplay(GameObject& main, GameObject& popups) {
    // Made without a parent, so hiding the main screen or the popup layer does not switch the
    // manager off with it.
    auto& object = GameObject::Create("PowerManager");
    auto controller = std::make_shared<engine::AnimatorController>();
    // States are added before the controller is handed over, because the Animator receives it as a
    // shared pointer to const.
    PowerManager::AddStates(*controller, 1.5f);
    auto& ani = object.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
    auto& power = object.AddComponent<PowerManager>();
    power.ani = &ani;

    Label("MainPowerLabel", main, {-120, 425}, {100, 34}, "전투력", 22, kGold);
    power.MainPowerText = &Label("MainPowerText", main, {40, 425}, {220, 34}, "", 24, kGold);

    // Over the battle, never in the way of a tap.
    auto& popup = UI::NewImage("PowerPopup", popups, {0, 250}, {440, 110}, "UI/Main/power", Color{0.05f, 0.05f, 0.08f, 0.75f});
    popup.raycastTarget = false;
    GameObject& p = popup.gameObject();
    power.ChangePopup = &p;
    Label("PowerTitle", p, {-150, 22}, {100, 34}, "전투력", 22, kGold);
    power.PowerText = &Label("PowerText", p, {40, 22}, {280, 36}, "", 28, kGold);
    power.ChangePowerText = &Label("ChangePowerText", p, {40, -26}, {280, 32}, "", 22);
    // Makes a hidden icon and returns its object. The up and down icons share one position, so no
    // more than one should be active at a time.
    auto icon = [&p](const char* name, const char* sprite, Color color) {
        auto& image = UI::NewImage(name, p, {-150, -26}, {30, 30}, sprite, color);
        image.raycastTarget = false;
        image.gameObject().SetActive(false);
        return &image.gameObject();
    };
    power.PowerUpIcon = icon("PowerUpIcon", "UI/Main/power_up", Color{0.5f, 1, 1, 1});
    power.PowerDownIcon = icon("PowerDownIcon", "UI/Main/power_down", Color{1, 0.42f, 0.4f, 1});
    // The popup starts hidden, and PowerManager reaches it through the ChangePopup pointer set
    // above. The manager's own object is separate, so it stays active meanwhile.
    p.SetActive(false);
}

void GrowthScreen::BuildExpBar(GameObject& main) {
    engine::World& world = engine::World::Current();
    if (!world.HasTemplate("LevelUpEffect")) RegisterTemplates(world);
    // Left without isUI, unlike the UpgradeEffect pool, because this effect is a sprite object and
    // not a UI image.
    if (auto* pools = ObjectPoolManager::Instance()) pools->AddPool({.name = "LevelUpEffect", .startSize = 1});

    // The manager has its own object: it applies experience whether the bar is shown or not.
    auto& exp = GameObject::Create("ExpManager").AddComponent<ExpManager>();
    Label("LevelLabel", main, {-330, -505}, {40, 28}, "Lv.", 16, kGold);
    exp.LevelText = &Label("LevelText", main, {-292, -505}, {50, 28}, "1", 18, kGold);
    exp.ExpSlider = &UI::NewSlider("ExpSlider", main, {-10, -505}, {500, 14});
    // The bar is a display, so the player must not be able to drag it.
    exp.ExpSlider->interactable = false;
    exp.ExpText = &Label("ExpText", main, {310, -505}, {100, 40}, "", 14);
}

// ---- the stat summary ----------------------------------------------------------------------

void GrowthScreen::BuildStatInfo(GameObject& statPanel) {
    statPanel.SetActive(false);   // built hidden: a showing is what reports the soul section seen
    auto& info = statPanel.AddComponent<StatInfoPanel>();
    // Title and value are added in the same turn, so one index fits both lists. Rows step down by
    // 30 from 440: row 19 would stand at -130 and end at -144, just above the soul panel's upper
    // edge at -310 + 165 = -145. More than twenty rows would run into it.
    for (int row = 0; row < StatInfoPanel::kRows; ++row) {
        const float y = 440.0f - 30.0f * static_cast<float>(row);
        const std::string n = std::to_string(row);
        info.StatTitleTexts.push_back(&Label("StatTitleText" + n, statPanel, {-150, y}, {300, 28}, "", 18));
        info.StatInfoTexts.push_back(&Label("StatInfoText" + n, statPanel, {150, y}, {300, 28}, "", 18, kGold));
    }

    // The soul section; its manager has its own object, so orbs count while the summary is closed.
    auto& soulPanel = UI::NewImage("SoulStatPanel", statPanel, {0, -310}, {680, 330}, "UI/Ability/panel", kPanel).gameObject();
    // The summary keeps just the section's root; the widgets inside it are handed to SoulManager.
    info.SoulStatPanel = &soulPanel;
    auto& souls = GameObject::Create("SoulManager").AddComponent<SoulManager>();
    Label("SoulTitle", soulPanel, {-200, 140}, {240, 34}, "소울 레벨", 24, kGold);
    souls.LevelText = &Label("SoulLevelText", soulPanel, {0, 140}, {160, 34}, "", 22);
    souls.ExpSlider = &UI::NewSlider("SoulExpSlider", soulPanel, {-60, 100}, {520, 16});
    souls.ExpSlider->interactable = false;
    souls.ExpText = &Label("SoulExpText", soulPanel, {-60, 72}, {520, 26}, "", 16);
    souls.NowAbilityText = &Label("NowAbilityText", soulPanel, {-200, -50}, {240, 200}, "", 15);
    souls.NextAbilityText = &Label("NextAbilityText", soulPanel, {40, -50}, {240, 200}, "", 15, kGold);
    auto& levelUp = UI::NewButton("SoulLevelUpButton", soulPanel, {260, -60}, {120, 80}, "레벨업", "UI/Buttons/Btn_Disable");
    souls.LevelUpButtonImage = levelUp.gameObject().GetComponent<engine::Image>();
    souls.UpgradeEffectTransform = &UI::NewRect("UpgradeEffectTransform", levelUp.gameObject(), {}, {10, 10}).gameObject();
    // SoulManager handles its own hold, so press and release are passed on separately and no
    // HoldToRepeat is added. It is not a child of this panel, so it must not be destroyed while
    // the button can still be pressed.
    levelUp.onPointerDown.AddListener([&souls] { souls.PointerDown(); });
    levelUp.onPointerUp.AddListener([&souls] { souls.PointerUp(); });
    // A tap: one step, unless the hold already stepped.
    levelUp.onClick.AddListener([&souls] {
        if (!souls.repeatStarted()) souls.LevelUp();
    });
}
