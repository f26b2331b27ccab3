#include "growth/GrowthScreen.h"
// Sections: templates · widgets · stat panels · the screen · the power display

#include "core/HoldToRepeat.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "growth/AdvAbility.h"
#include "growth/BuyStepSelector.h"
#include "growth/ExpManager.h"
#include "growth/GoldAbility.h"
#include "growth/PowerManager.h"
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

const Color kLight{0.93f, 0.93f, 0.95f, 1};
const Color kPanel{0.16f, 0.17f, 0.24f, 1};
const Color kLockCover{0.03f, 0.03f, 0.05f, 0.82f};
const Color kGold{1.0f, 0.84f, 0.35f, 1};

// ---- widgets -------------------------------------------------------------------------------

engine::Text& Label(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, const std::string& text,
                    float fontSize, Color color = kLight) {
    auto& t = UI::NewText(name, parent, pos, size, text, fontSize);
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// ---- stat panels ---------------------------------------------------------------------------

constexpr Vector2 kPanelSize{340, 118};

// The views every gold-bought stat panel has, and the hold on its buy button.
void Layout(GoldStatPanel& panel, GameObject& root) {
    auto& frame = UI::NewImage("Frame", root, {}, kPanelSize, "UI/Ability/panel", kPanel);
    frame.raycastTarget = false;
    panel.AbilityNameText = &Label("AbilityNameText", root, {-60, 36}, {200, 30}, "", 22);
    panel.AbilityNameText->bold = true;
    panel.CurrentLevelText = &Label("CurrentLevelText", root, {-100, 8}, {120, 24}, "", 18);
    panel.MaxLevelText = &Label("MaxLevelText", root, {-10, 8}, {130, 24}, "", 14, Color{0.7f, 0.7f, 0.75f, 1});
    panel.CurrentValueText = &Label("CurrentValueText", root, {-120, -26}, {100, 26}, "", 17);
    auto& arrow = Label("NextImageObject", root, {-62, -26}, {24, 26}, "▶", 16, kGold);
    panel.NextImageObject = &arrow.gameObject();
    panel.NextValueText = &Label("NextValueText", root, {-2, -26}, {100, 26}, "", 17, kGold);
    panel.AbilityNameInfoText = &Label("AbilityNameInfoText", root, {-100, -50}, {120, 18}, "", 12, Color{0.6f, 0.6f, 0.65f, 1});
    panel.AbilityValueInfoText = &Label("AbilityValueInfoText", root, {-10, -50}, {100, 18}, "", 12, Color{0.6f, 0.6f, 0.65f, 1});

    auto& button = UI::NewButton("ReinforceButton", root, {110, 0}, {104, 90}, "", "UI/Buttons/Btn_Disable");
    panel.ReinforceButtonImage = button.gameObject().GetComponent<engine::Image>();
    panel.PriceText = &Label("PriceText", button.gameObject(), {0, -14}, {100, 40}, "", 16, kGold);
    Label("BuyLabel", button.gameObject(), {0, 20}, {100, 26}, "강화", 18);
    panel.UpgradeEffectTransform = &UI::NewRect("UpgradeEffectTransform", button.gameObject(), {}, {10, 10}).gameObject();

    auto& hold = button.gameObject().AddComponent<HoldToRepeat>();
    hold.step = [&panel](HoldToRepeat::Phase phase) {
        if (phase == HoldToRepeat::Phase::Repeat) return panel.UpgradeCor();
        panel.UpgradeButton();
        return HoldToRepeat::Go;
    };
    hold.Bind(button);
}

Vector2 GridPos(int i, float top) {
    return {i % 2 == 0 ? -176.0f : 176.0f, top - 126.0f * static_cast<float>(i / 2)};
}

template <class Selector>
void StepButtons(GameObject& page, const char* name, float y) {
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
        b.onClick.AddListener([&selector, i] { selector.Select(i); });
    }
}

GameObject& GoldPage(GameObject& pages) {
    auto& page = UI::NewStretched("GoldAbilityPage", pages).gameObject();
    StepButtons<AbilityRate>(page, "AbilityRate", 300);
    int i = 0;
    for (const GoldAbility::Member& member : GoldAbility::Members()) {
        auto& root = UI::NewRect(member.panel, page, GridPos(i++, 215), kPanelSize).gameObject();
        auto& panel = root.AddComponent<GoldAbility>(member);
        Layout(panel, root);
        if (member.lockKey) {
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
    int i = 0;
    for (const AdvAbility::Member& member : AdvAbility::Members()) {
        auto& root = UI::NewRect(member.panel, page, GridPos(i++, 215), kPanelSize).gameObject();
        auto& panel = root.AddComponent<AdvAbility>(member);
        Layout(panel, root);
        panel.SetAbilityInfo();
    }
    return page;
}

GameObject& PlaceholderPage(GameObject& pages, const char* title) {
    auto& page = UI::NewStretched(std::string("AbilityPage_") + title, pages).gameObject();
    Label("PageTitle", page, {0, 200}, {600, 60}, title, 34);
    return page;
}

}  // namespace

// ---- templates -----------------------------------------------------------------------------

void GrowthScreen::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate("UpgradeEffect", [](GameObject* parent) -> GameObject& {
        auto& o = parent ? UI::NewImage("UpgradeEffect", *parent, {}, {120, 120}, "Effect/upgrade", Color{1, 0.9f, 0.5f, 0.5f})
                               .gameObject()
                         : GameObject::Create("UpgradeEffect");
        if (auto* image = o.GetComponent<engine::Image>()) image->raycastTarget = false;
        o.AddComponent<ObjectPoolTimer>().lifeTime = 0.5f;
        return o;
    });
    world.RegisterTemplate("LevelUpEffect", [](GameObject* parent) -> GameObject& {
        auto& o = GameObject::Create("LevelUpEffect", parent);
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "Effect/levelup";
        sprite.size = {1.2f, 1.2f};
        sprite.sortingOrder = 90;
        o.AddComponent<ObjectPoolTimer>().lifeTime = 1.0f;
        return o;
    });
}

const std::array<const char*, GrowthScreen::kTabs>& GrowthScreen::TabTitles() {
    static const std::array<const char*, kTabs> kTitles{"능력치", "레벨 스탯", "승급", "랜덤 능력치", "고급 능력치", "헥스테크"};
    return kTitles;
}

// ---- the screen ----------------------------------------------------------------------------

void GrowthScreen::Build(GameObject& abilityPanel) {
    engine::World& world = engine::World::Current();
    if (!world.HasTemplate("UpgradeEffect")) RegisterTemplates(world);
    if (auto* pools = ObjectPoolManager::Instance())
        pools->AddPool({.name = "UpgradeEffect", .startSize = 2, .isUI = true});

    Label("PowerLabel", abilityPanel, {-110, 430}, {120, 36}, "전투력", 24, kGold);
    auto& statPower = Label("StatPowerText", abilityPanel, {70, 430}, {260, 36}, "", 26, kGold);
    statPower.bold = true;

    auto& tabs = UI::NewRect("AbilityTabs", abilityPanel, {0, 370}, {720, 60}).gameObject();
    auto& pages = UI::NewStretched("AbilityPanels", abilityPanel).gameObject();
    for (int i = 0; i < kTabs; ++i) {
        const char* title = TabTitles()[static_cast<std::size_t>(i)];
        Tab& tab = Tab::NewButton("AbilityTab" + std::to_string(i), tabs, {-300.0f + 120.0f * static_cast<float>(i), 0},
                                  {116, 56}, title, 18, i);
        auto& button = *tab.gameObject().GetComponent<engine::Button>();
        button.onClick.AddListener([i] {
            if (NavManager* nav = NavManager::Instance()) nav->OpenPanel("ability," + std::to_string(i));
        });
    }

    GameObject* pageList[kTabs] = {&GoldPage(pages), &PlaceholderPage(pages, TabTitles()[1]),
                                   &PlaceholderPage(pages, TabTitles()[2]), &PlaceholderPage(pages, TabTitles()[3]),
                                   &AdvPage(pages), &PlaceholderPage(pages, TabTitles()[5])};
    for (int i = 0; i < kTabs; ++i) pageList[i]->SetActive(i == 0);

    if (auto* power = PowerManager::Instance()) power->StatPowerText = &statPower;
}

// ---- the power display ---------------------------------------------------------------------

void GrowthScreen::BuildPowerDisplay(GameObject& main, GameObject& popups) {
    auto& object = GameObject::Create("PowerManager");
    auto controller = std::make_shared<engine::AnimatorController>();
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
    auto icon = [&p](const char* name, const char* sprite, Color color) {
        auto& image = UI::NewImage(name, p, {-150, -26}, {30, 30}, sprite, color);
        image.raycastTarget = false;
        image.gameObject().SetActive(false);
        return &image.gameObject();
    };
    power.PowerUpIcon = icon("PowerUpIcon", "UI/Main/power_up", Color{0.5f, 1, 1, 1});
    power.PowerDownIcon = icon("PowerDownIcon", "UI/Main/power_down", Color{1, 0.42f, 0.4f, 1});
    p.SetActive(false);
}

void GrowthScreen::BuildExpBar(GameObject& main) {
    engine::World& world = engine::World::Current();
    if (!world.HasTemplate("LevelUpEffect")) RegisterTemplates(world);
    if (auto* pools = ObjectPoolManager::Instance()) pools->AddPool({.name = "LevelUpEffect", .startSize = 1});

    // The manager has its own object: it applies experience whether the bar is shown or not.
    auto& exp = GameObject::Create("ExpManager").AddComponent<ExpManager>();
    Label("LevelLabel", main, {-330, -505}, {40, 28}, "Lv.", 16, kGold);
    exp.LevelText = &Label("LevelText", main, {-292, -505}, {50, 28}, "1", 18, kGold);
    exp.ExpSlider = &UI::NewSlider("ExpSlider", main, {-10, -505}, {500, 14});
    exp.ExpSlider->interactable = false;
    exp.ExpText = &Label("ExpText", main, {310, -505}, {100, 40}, "", 14);
}
