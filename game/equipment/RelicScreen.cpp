/*
 * Builds the relic screen once and wires it: a tab bar, a page of normal relics, and two pages
 * made by one template that takes its row and tier numbers from the page component's RelicKind.
 * The components receive raw pointers to their widgets, while the button callbacks hold references
 * to the components, so both must live as long as the screen. Tabs and Panels are filled in the
 * same order, which makes one index stand for a tab and its page. The panel is switched off before
 * anything is added and is still off when Build returns.
 */
#include "equipment/RelicScreen.h"
// Sections: tabs · the normal page · the advanced and hextech pages

#include "core/HoldToRepeat.h"
#include "equipment/AdvRelicGatcha.h"
#include "equipment/AdvRelicItem.h"
#include "equipment/EquipWidgets.h"
#include "equipment/HextechRelicGatcha.h"
#include "equipment/HextechRelicItem.h"
#include "equipment/RelicGatcha.h"
#include "equipment/RelicItem.h"
#include "equipment/RelicKind.h"
#include "equipment/RelicTab.h"
#include "equipment/RelicTabManager.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <memory>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using EquipWidgets::ImageOf;
using EquipWidgets::kCard;
using EquipWidgets::kGold;

namespace {

const Color kRow{0.18f, 0.19f, 0.27f, 1};
const Color kPurple{0.74f, 0.66f, 0.95f, 1};
const Color kMuted{0.65f, 0.65f, 0.72f, 1};

// An icon takes no raycasts, so a press on the ruby of a draw button still reaches the button
// beneath.
engine::Image& Icon(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size) {
    auto& icon = UI::NewImage(name, parent, pos, size, {}, Color{0.85f, 0.8f, 1, 1});
    icon.raycastTarget = false;
    return icon;
}

engine::Text& LeftLabel(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, float fontSize,
                        Color color = EquipWidgets::kLight) {
    auto& t = uikit::Label(name, parent, pos, size, "", fontSize, color);
    t.alignment = engine::TextAnchor::MiddleLeft;
    return t;
}

// The two draw buttons at the foot of a page, with their price labels under a ruby icon.
template <class Page>
void DrawButtons(GameObject& page, const std::string& prefix, Page& gatcha) {
    // The prefix makes the names that are looked up elsewhere: "AdvRelic" gives
    // "AdvRelicGatchaButton" and "AdvRelicGatcha10Button".
    const std::array<std::pair<const char*, float>, 2> kButtons{{{"GatchaButton", -170}, {"Gatcha10Button", 170}}};
    for (std::size_t b = 0; b < kButtons.size(); ++b) {
        // The first button is the ten-draw and calls Gatcha; the second is the hundred-draw and
        // calls Gatcha10, in spite of the 10 in its name.
        const bool ten = b == 0;
        auto& button = uikit::Btn(prefix + kButtons[b].first, page, {kButtons[b].second, -555}, {300, 90}, "", "UI/Buttons/Btn_Purple", {});
        ImageOf(button)->color = Color{0.36f, 0.25f, 0.62f, 1};
        // The page component is held by reference and `ten` by value, since `ten` ends with each
        // turn of the loop.
        button.onClick.AddListener([&gatcha, ten] { ten ? gatcha.Gatcha() : gatcha.Gatcha10(); });
        uikit::Label("DrawLabel", button.gameObject(), {0, 20}, {280, 36}, ten ? "10회 소환" : "100회 소환", 24).bold = true;
        Icon("RubyIcon", button.gameObject(), {-50, -18}, {28, 28}).SetSprite("Gems/Gem/ruby");
        // Created empty; the page component gets the pointer through the Gatcha1Price or
        // Gatcha10Price field chosen below.
        auto& price = uikit::Label("PriceText", button.gameObject(), {20, -18}, {140, 30}, "", 20, kGold);
        (ten ? gatcha.Gatcha1Price : gatcha.Gatcha10Price) = &price;
    }
}

// ---- tabs ------------------------------------------------------------------------------------

Tab& MakeTab(GameObject& tabs, int i, const char* title, RelicTabManager& manager) {
    // The three tabs stand 230 apart around the centre, at -230, 0 and 230; at 224 wide they leave
    // a gap of 6.
    Tab& tab = Tab::NewButton("RelicTab" + std::to_string(i), tabs, {-230.0f + 230.0f * static_cast<float>(i), 0}, {224, 64},
                              title, 22, i);
    // `i` is copied into the listener, so each tab reports its own index, which is also the index
    // of its page in Panels.
    tab.gameObject().GetComponent<engine::Button>()->onClick.AddListener([&manager, i] { manager.OnClickTab(i); });
    return tab;
}

// ---- the normal page -------------------------------------------------------------------------

void NomalPage(GameObject& page, GameObject& relicPanel) {
    auto& gatcha = page.AddComponent<RelicGatcha>();
    gatcha.RelicPanel = &relicPanel;
    // Rows go down from 395 in steps of 98, so row 8 lies at -389 and ends at -435, above the draw
    // buttons, whose top edge is at -510. A tenth row would end at -533 and run into them.
    for (int i = 0; i < 9; ++i) {
        auto& row = UI::NewImage("RelicItem" + std::to_string(i), page, {0, 395 - 98.0f * static_cast<float>(i)}, {680, 92},
                                 "UI/Relic/row", kRow);
        row.raycastTarget = false;
        GameObject& r = row.gameObject();
        auto& item = r.AddComponent<RelicItem>();
        item.RelicImage = &Icon("RelicImage", r, {-290, 0}, {76, 76});
        item.TitleText = &LeftLabel("TitleText", r, {-30, 26}, {420, 32}, 22);
        item.AbilityText = &LeftLabel("AbilityText", r, {-30, -4}, {420, 28}, 20, kGold);
        item.InfoText = &LeftLabel("InfoText", r, {-30, -32}, {420, 26}, 15, kMuted);
        // The order of insertion is the relic index, so RelicItems[i] is the row named "RelicItem"
        // + i.
        gatcha.RelicItems.push_back(&item);
    }
    DrawButtons(page, "Relic", gatcha);
}

// ---- the advanced and hextech pages ----------------------------------------------------------

template <class Gatcha, class Item>
Gatcha& KindPage(GameObject& page, const std::string& prefix, Tab* hextechTab) {
    // The component comes first because its kind() decides how many tier marks and rows are laid
    // out below.
    auto& gatcha = page.AddComponent<Gatcha>();
    const RelicKind& kind = gatcha.kind();
    // Null on the hextech page. The advanced page gets the hextech tab, in line with
    // refreshHextechTab being set in its table alone.
    gatcha.HextechTab = hextechTab;

    // header: tier, level sum against the target, the bar with a mark per tier, the tier-up
    auto& header = UI::NewImage("Header", page, {0, 410}, {680, 110}, "UI/Relic/header", kCard);
    header.raycastTarget = false;
    GameObject& h = header.gameObject();
    // Both page types use the AdvRelic field names, the hextech one too; the template relies on
    // this, so a rename has to be made in both.
    gatcha.AdvRelicTitleText = &LeftLabel(prefix + "TitleText", h, {-90, 28}, {480, 36}, 24);
    gatcha.AdvRelicTitleText->bold = true;
    auto& bar = UI::NewSlider(prefix + "Slider", h, {-90, -12}, {480, 18});
    // The bar only shows progress; a player can't drag it.
    bar.interactable = false;
    gatcha.AdvRelicSlider = &bar;
    const int tiers = kind.topTier;
    for (int t = 0; t < tiers; ++t) {
        // The bar is 480 wide around -90, so its left end is at -330. With 5 tiers the marks fall
        // at -234, -138, -42, 54 and 150, the last one on the right end of the bar.
        const float x = -330.0f + 480.0f * static_cast<float>(t + 1) / static_cast<float>(tiers);
        auto& mark = UI::NewImage("Toggle" + std::to_string(t), h, {x, -12}, {14, 26}, "UI/Relic/tier", kGold);
        mark.raycastTarget = false;
        mark.gameObject().SetActive(false);
        // The object is kept, not the image, as a mark is shown or hidden whole; entry t belongs
        // to tier t.
        gatcha.ToggleObjs.push_back(&mark.gameObject());
    }
    gatcha.MaxAdvRelicLevelText = &LeftLabel("MaxLevelText", h, {-90, -40}, {480, 24}, 16, kMuted);
    // The tier-up button drops the "Relic" of the page prefix, which makes "AdvReinforceButton"
    // and "HextechReinforceButton". The prefix passed in must therefore end in those five letters.
    const std::string kindName = prefix.substr(0, prefix.size() - std::string("Relic").size());   // "Adv", "Hextech"
    auto& tierUp = uikit::Btn(kindName + "ReinforceButton", h, {255, 0}, {150, 84}, "각성", "UI/Buttons/Btn_Disable", [&gatcha] { gatcha.AdvReinforce(); });
    gatcha.AdvReinforceButtonImage = ImageOf(tierUp);

    // the tier-up flash over the header, played by the page's animator
    auto& effect = UI::NewImage("Effect", h, {}, {680, 110}, "Effect/relic_awaken", Color{1, 0.9f, 0.5f, 0.45f});
    effect.raycastTarget = false;
    // Starts hidden; the page component holds the object and switches it.
    effect.gameObject().SetActive(false);
    gatcha.Effect = &effect.gameObject();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Default", 0);
    controller->defaultState = "Default";
    // ResetAbility leads back to Default by itself, so the flash can be played again without a
    // reset. The states are complete before the animator gets the controller, which it takes as
    // const.
    controller->AddState("ResetAbility", 1.0f).next = "Default";
    gatcha.ResetAni = &page.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));

    const float step = 94;
    // With 9 advanced relics the rows run from 305 down to -447 and end at -491, which leaves 19
    // above the draw buttons. The hextech page has 7 rows and ends higher.
    for (int i = 0; i < kind.relics; ++i) {
        auto& row = UI::NewImage(prefix + "Item" + std::to_string(i), page, {0, 305 - step * static_cast<float>(i)}, {680, 88},
                                 "UI/Relic/row", kRow);
        row.raycastTarget = false;
        GameObject& r = row.gameObject();
        auto& item = r.AddComponent<Item>();
        // The row's way back to its page.
        item.owner = &gatcha;
        item.RelicImage = &Icon("RelicImage", r, {-300, 0}, {70, 70});
        item.TitleText = &LeftLabel("TitleText", r, {-140, 24}, {260, 30}, 20);
        item.AbilityText = &LeftLabel("AbilityText", r, {-140, -12}, {260, 28}, 17, kGold);
        auto& arrow = uikit::Label("NextArrowObject", r, {-2, -12}, {24, 28}, "▶", 14, kPurple);
        item.NextArrowObject = &arrow.gameObject();
        item.NextAbilityText = &LeftLabel("NextAbilityText", r, {52, -12}, {90, 28}, 17, kPurple);

        // No click action is given, because the HoldToRepeat bound below already takes the first
        // level on the press; a click action beside it would take another.
        auto& reinforce = uikit::Btn("ReinforceButton", r, {186, 0}, {170, 76}, "", "UI/Buttons/Btn_Disable", {});
        item.ReinforceButtonImage = ImageOf(reinforce);
        item.RelicCountText = &uikit::Label("RelicCountText", reinforce.gameObject(), {}, {164, 70}, "", 16);
        auto& hold = reinforce.gameObject().AddComponent<HoldToRepeat>();
        // A tap takes one level; a hold then takes two at once and goes on every 0.05 s.
        hold.firstRepeatSteps = 2;
        // A false from ReinforceRelic ends the repeat, so holding the button stops at the first
        // level that can't be taken.
        hold.step = [&item](HoldToRepeat::Phase) { return item.ReinforceRelic() ? HoldToRepeat::Go : HoldToRepeat::End; };
        hold.Bind(reinforce);

        // A plain click, with no repeat: one press makes one call of DecomposeRelic.
        auto& decompose = uikit::Btn("DecomposeButton", r, {301, 0}, {56, 76}, "분해", "UI/Buttons/Btn_Disable", [&item] { item.DecomposeRelic(); });
        item.DecomposeButtonImage = ImageOf(decompose);
        gatcha.RelicItems.push_back(&item);
    }
    DrawButtons(page, prefix, gatcha);
    return gatcha;
}

}  // namespace

RelicTabManager& RelicScreen::Build(GameObject& panel) {
    // The screen wakes when it is first shown, its rows made by then.
    panel.SetActive(false);
    // Added while the panel is inactive, so it doesn't wake before its tabs and pages exist.
    auto& manager = panel.AddComponent<RelicTabManager>();
    auto& tabs = UI::NewRect("RelicTabs", panel, {0, 490}, {700, 70}).gameObject();
    auto& pages = UI::NewStretched("RelicPanels", panel).gameObject();
    const std::array<const char*, 3> kTitles{"유물", "고급 유물", "마법공학 유물"};
    // The tabs must be made before the pages, as the advanced page is given Tabs[2].
    for (int i = 0; i < 3; ++i) manager.Tabs.push_back(&MakeTab(tabs, i, kTitles[static_cast<std::size_t>(i)], manager));

    const std::array<const char*, 3> kPages{"NomalRelicPage", "AdvRelicPage", "HextechRelicPage"};
    for (const char* name : kPages) {
        auto& page = UI::NewStretched(name, pages).gameObject();
        page.AddComponent<RelicTab>();
        manager.Panels.push_back(&page);
    }
    // A CloseButton must already be in the panel to be wired here; if there is none, the step is
    // skipped. SetListener puts the page's action in place of what the button did before, where
    // AddListener would keep both.
    NomalPage(*manager.Panels[0], panel);
    // The screen's closer is the normal page's.
    if (auto* closer = EquipWidgets::ChildButton(panel, "CloseButton"))
        if (auto* gatcha = manager.Panels[0]->GetComponent<RelicGatcha>())
            closer->onClick.SetListener([gatcha] { gatcha->CloseButton(); });
    // The prefix is part of every name on the page, so the two pages can't be confused in a search
    // by name.
    KindPage<AdvRelicGatcha, AdvRelicItem>(*manager.Panels[1], "AdvRelic", manager.Tabs[2]);
    KindPage<HextechRelicGatcha, HextechRelicItem>(*manager.Panels[2], "HextechRelic", nullptr);
    // Done last, once all pages are built: the normal page is the one seen when the panel is first
    // shown.
    for (std::size_t i = 0; i < manager.Panels.size(); ++i) manager.Panels[i]->SetActive(i == 0);
    return manager;
}
