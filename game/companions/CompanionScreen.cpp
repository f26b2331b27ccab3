/*
 * Builds the aura and pet menu out of engine objects and hands the managers pointers to the
 * widgets they work with. Build makes the two tab bars, adds a manager to each hidden screen, lets
 * BuildLadder create the parts both screens share and then adds the aura's or the pet's own
 * pieces. Button callbacks capture the managers by reference, so a manager has to live as long as
 * the buttons under its screen. The order of the pushes matters, because a tab's, panel's or
 * cell's place in its vector is its index. The tabs are clicked last, once the pointers are set.
 */
#include "companions/CompanionScreen.h"
// Sections: the shell and the upper tabs · one ladder screen · aura · pets and their slots

#include "companions/AuraManager.h"
#include "companions/CollectionItem.h"
#include "companions/CollectionTabs.h"
#include "companions/EquipPetPanel.h"
#include "companions/PetManager.h"
#include "core/HoldToRepeat.h"
#include "equipment/EquipScreen.h"
#include "equipment/ScreenParts.h"
#include "startup/EnchantTab.h"
#include "startup/EnchantTabManager.h"
#include "startup/ShowPanel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using namespace ScreenParts;

namespace {

// Returns the label's address so that creating, aligning and storing it fit in one assignment.
engine::Text* Left(engine::Text& t) {
    t.alignment = engine::TextAnchor::MiddleLeft;
    return &t;
}

// The detail's texts, the option tabs and their panels, the list and the windows, on `screen`
// with object names prefixed by `p`; returns the detail, whose left picture is the caller's.
template <class Tab>
GameObject& BuildLadder(CollectionLadder& m, GameObject& screen, const std::string& p) {
    // ---- detail
    auto& detail = UI::NewImage(p + "Detail", screen, {0, 290}, {700, 200}, {}, kCard);
    // The card is a backdrop, so it is kept out of raycasts and does not take presses.
    detail.raycastTarget = false;
    GameObject& d = detail.gameObject();
    m.UseMark = &uikit::Label(p + "UseMark", d, {-235, 65}, {60, 30}, "E", 22, kGold).gameObject();
    m.NameText = Left(uikit::Label(p + "NameText", d, {0, 75}, {300, 40}, "", 30));
    m.AdvLevelText = Left(uikit::Label(p + "AdvLevelText", d, {0, 40}, {300, 30}, "", 22));
    m.UseStatText = Left(uikit::Label(p + "UseStatText", d, {-65, 5}, {170, 32}, "", 22));
    m.UseValueText = Left(uikit::Label(p + "UseValueText", d, {140, 5}, {240, 32}, "", 22));
    m.OwnStatText = Left(uikit::Label(p + "OwnStatText", d, {-65, -28}, {170, 32}, "", 22));
    m.OwnValueText = Left(uikit::Label(p + "OwnValueText", d, {140, -28}, {240, 32}, "", 22));
    // The second owned stat sits under an object of its own, so the pair can be switched as one.
    // Child positions are relative to it: 35 - 100 = -65 and 35 + 105 = 140, the same two columns
    // as the rows above, and y = -61 continues their step of 33.
    m.OwnPanel2 = &UI::NewRect(p + "OwnPanel2", d, {35, -61}, {410, 32}).gameObject();
    m.OwnStatText2 = Left(uikit::Label(p + "OwnStatText2", *m.OwnPanel2, {-100, 0}, {170, 32}, "", 22));
    m.OwnValueText2 = Left(uikit::Label(p + "OwnValueText2", *m.OwnPanel2, {105, 0}, {240, 32}, "", 22));
    m.ReinforceAbilityText = &uikit::Label(p + "ReinforceAbilityText", screen, {-200, 160}, {300, 60}, "", 22);
    m.ReinforceLevelText = &uikit::Label(p + "ReinforceLevelText", screen, {150, 160}, {380, 60}, "", 22);

    // ---- option tabs and panels
    const std::array<const char*, 4> kTabs{"강화", "합성", "분해", "각성"};
    for (int t = 0; t < 4; ++t) {
        // Four tabs centred on the screen: x runs -262.5, -87.5, 87.5, 262.5, which leaves 5
        // between buttons 170 wide. The callback copies t, since the loop variable is gone by the
        // time of a click, but refers to m.
        auto& button = uikit::Btn(p + "OptionTab" + std::to_string(t), screen, {-262.5f + 175 * static_cast<float>(t), 110}, {170, 46},
                           "", {}, [&m, t] { m.OnClickTab(t); });
        // Tab is AuraOptionTab or PetOptionTab, chosen by the caller; both need index, Nomal and
        // Select.
        auto& tab = button.gameObject().template AddComponent<Tab>();
        tab.index = t;
        const auto looks = TabLooks(button, {170, 46});
        tab.Nomal = looks[0];
        tab.Select = looks[1];
        uikit::Label("Label", button.gameObject(), {}, {170, 46}, kTabs[static_cast<std::size_t>(t)], 24);
        m.Tabs.push_back(&tab);
        // The four pages are stacked on the same spot, so they overlap unless just one of them is
        // shown.
        auto& page = UI::NewImage(p + "OptionPanel" + std::to_string(t), screen, {0, 15}, {700, 130}, {}, kCard);
        page.raycastTarget = false;
        // Pushed in the same pass as the tab, so Tabs[t] and Panels[t] belong together. The blocks
        // below rely on this order: 0 reinforce, 1 compose, 2 decompose, 3 awakening.
        m.Panels.push_back(&page.gameObject());
    }
    {   // reinforce
        GameObject& o = *m.Panels[0];
        // The click callback stays empty because the HoldToRepeat component drives this button; a
        // click handler as well would add a step of its own.
        auto& reinforce = uikit::Btn(p + "ReinforceButton", o, {-170, 0}, {300, 100}, "", "UI/Buttons/Btn_Disable", {});
        // One step on the press, then every 0.05 s from 0.5 s on, until the release, hiding the
        // screen or the first refusal, whose toast shows once.
        auto& hold = reinforce.gameObject().AddComponent<HoldToRepeat>();
        hold.pressMayEnd = true;
        // The phase is ignored, so the first press and the repeats take the same step.
        // ReinforceStep returning false is what ends the hold.
        hold.step = [&m](HoldToRepeat::Phase) { return m.ReinforceStep() ? HoldToRepeat::Go : HoldToRepeat::End; };
        hold.Bind(reinforce);
        uikit::Label(p + "ReinforceCaption", reinforce.gameObject(), {0, 20}, {280, 40}, "강화", 28, engine::Color::black());
        // The manager keeps the button's image so that it can swap the sprite; the button starts
        // out with the disabled one.
        m.ReinforceButtonImage = ImageOf(reinforce);
        m.PriceText = &uikit::Label(p + "PriceText", reinforce.gameObject(), {0, -20}, {280, 40}, "", 24, kGold);
        uikit::Btn(p + "ReinforceAllButton", o, {170, 0}, {300, 100}, "일괄 강화", "UI/Buttons/Btn_Purple", [&m] { m.OpenReinforceAllPanel(); });
    }
    {   // compose
        GameObject& o = *m.Panels[1];
        // Btn_Disable is just the starting picture. The handler is attached from the beginning
        // whatever the sprite shows, so OpenComposePanel must not take a call as proof that
        // composing is possible.
        m.ComposeButtonImage = ImageOf(uikit::Btn(p + "ComposeButton", o, {-170, 0}, {300, 100}, "합성", "UI/Buttons/Btn_Disable", [&m] { m.OpenComposePanel(); }));
        uikit::Btn(p + "ComposeAllButton", o, {170, 0}, {300, 100}, "일괄 합성", "UI/Buttons/Btn_Purple", [&m] { m.ComposeAllButton(); });
    }
    {   // decompose
        GameObject& o = *m.Panels[2];
        m.DecomposeButtonImage =
            ImageOf(uikit::Btn(p + "DecomposeButton", o, {-170, 0}, {300, 100}, "분해", "UI/Buttons/Btn_Disable", [&m] { m.OpenDecomposePanel(); }));
        uikit::Btn(p + "DecomposeAllButton", o, {170, 0}, {300, 100}, "일괄 분해", "UI/Buttons/Btn_Purple", [&m] { m.OpenDecomposeAllPanel(); });
    }
    {   // awakening
        GameObject& o = *m.Panels[3];
        m.AdvGradeImage = &UI::NewImage(p + "AdvGradeImage", o, {-290, 10}, {80, 80}, {});
        // The frame lies at the same place and size as the grade picture, at 0.3 opacity, with the
        // smaller icon centred on both.
        m.AdvGradeFrame = &UI::NewImage(p + "AdvGradeFrame", o, {-290, 10}, {80, 80}, {}, Color{1, 1, 1, 0.3f});
        m.AdvIcon = &UI::NewImage(p + "AdvIcon", o, {-290, 10}, {70, 70}, {});
        m.AdvStars = StarRow(o, {-290, -40}, 18);
        m.AdvGradeText = &uikit::Label(p + "AdvGradeText", o, {-290, 52}, {100, 22}, "", 16);
        m.AdvCountBar = &UI::NewImage(p + "AdvCountBar", o, {-180, 10}, {90, 14}, {}, Color{0.4f, 0.8f, 0.5f, 1});
        m.AdvCountText = &uikit::Label(p + "AdvCountText", o, {-180, -12}, {120, 22}, "", 18);
        // AdvEnablePanel and AdvDisablePanel are both centred on {40, 0} and stand in for each
        // other: the condition with the next limit, or the fixed text that awakening is complete.
        m.AdvEnablePanel = &UI::NewRect(p + "AdvEnablePanel", o, {40, 0}, {340, 120}).gameObject();
        m.AdvConditionText = &uikit::Label(p + "AdvConditionText", *m.AdvEnablePanel, {0, 20}, {340, 50}, "", 18);
        m.AdvNextLimitText = &uikit::Label(p + "AdvNextLimitText", *m.AdvEnablePanel, {0, -25}, {340, 30}, "", 18, kGold);
        m.AdvDisablePanel = &uikit::Label(p + "AdvDisablePanel", o, {40, 0}, {340, 60}, "각성 완료", 24, kGold).gameObject();
        m.AdvButtonImage = ImageOf(uikit::Btn(p + "AdvButton", o, {275, 0}, {130, 100}, "각성", "UI/Buttons/Btn_Disable", [&m] { m.OnClickAdvReinforce(); }));
    }

    // ---- the list
    constexpr float kWidth = 590, kHeight = 480, kCellWidth = 137.5f;
    m.ItemScroll = &UI::NewScrollView(p + "Scroll", screen, {0, -365}, {kWidth, kHeight});
    m.ItemScroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::RectTransform& content = *m.ItemScroll->content;
    // Division rounded up, so a last row that is not full still gets its height. With 32 entries,
    // four in a row give 35 / 4 = 8 rows and five give 36 / 5 = 7. itemsPerRow must not be zero.
    const int rows = (CollectionLadder::kEntries + m.itemsPerRow - 1) / m.itemsPerRow;
    // Padding above and below, the rows themselves, and one gap fewer than there are rows. The
    // cell positions below assume exactly this sum, so the two formulas have to change together.
    const float contentHeight = m.topPadding * 2 + m.itemHeight * static_cast<float>(rows) + m.itemSpacing * static_cast<float>(rows - 1);
    content.sizeDelta = {0, contentHeight};
    for (int i = 0; i < CollectionLadder::kEntries; ++i) {
        // With four in a row, entry 5 lands in row 1, column 1.
        const int row = i / m.itemsPerRow, column = i % m.itemsPerRow;
        // Positions are cell centres measured from the middle of the content. Column 0 therefore
        // touches the left edge at -295 with its centre at -226.25, and the following columns come
        // 145.5 apart.
        const float x = -kWidth / 2 + kCellWidth / 2 + (kCellWidth + 8) * static_cast<float>(column);
        // Counts down from the content's top edge at contentHeight / 2, so row 0 is the highest.
        // The last row's lower edge ends topPadding above the bottom, matching the height computed
        // above.
        const float y = contentHeight / 2 - m.topPadding - m.itemHeight / 2 - (m.itemHeight + m.itemSpacing) * static_cast<float>(row);
        auto& button = uikit::Btn(p + "Item" + std::to_string(i), content.gameObject(), {x, y}, {kCellWidth, m.itemHeight}, "", {}, {});
        GameObject& o = button.gameObject();
        // The prefix also picks the cell type here: exactly "Aura" gives AuraItem and anything
        // else PetItem, so renaming the prefix would change behaviour and not just object names.
        // The casts give both branches one common type.
        CollectionItem& cell = p == "Aura" ? static_cast<CollectionItem&>(o.AddComponent<AuraItem>())
                                           : static_cast<CollectionItem&>(o.AddComponent<PetItem>());
        cell.ladder = &m;
        // Attached afterwards because the cell is a component of the button's object and does not
        // exist yet when Btn is called.
        button.onClick.AddListener([&cell] { cell.OnClickItem(); });
        CellParts(cell, o, {kCellWidth, m.itemHeight}, m.spec.stars);
        // Pushed in entry order, so Items[i] is the cell named "Item" plus i.
        m.Items.push_back(&cell);
    }

    // ---- windows
    Window all = MakeWindow(p + "ReinforceAllPanel", screen, "일괄 강화", {600, 480}, [&m] { m.MaxReinforce(); });
    m.ReinforceAllPanel = all.panel;
    m.ReinforceAllText = &uikit::Label(p + "ReinforceAllText", *all.body, {0, 20}, {540, 280}, "", 26);

    Window compose = MakeWindow(p + "ComposePanel", screen, "합성", {620, 620}, [&m] { m.OnClickComposeButton(); });
    m.ComposePanel = compose.panel;
    m.ComposeConfirmImage = compose.confirm;
    // Shares its centre with ComposeDisablePanel below: one holds the amounts to choose, the other
    // the message for an entry that cannot be composed further.
    m.ComposeEnablePanel = &UI::NewRect(p + "ComposeEnablePanel", *compose.body, {0, 70}, {580, 330}).gameObject();
    m.ComposeCurrentIcon = &ItemPicture(p + "ComposeCurrentIcon", *m.ComposeEnablePanel, {-150, 70}, m.CurrentEquipStars);
    uikit::Label("Arrow", *m.ComposeEnablePanel, {0, 70}, {80, 60}, "→", 40);
    m.ComposeNextIcon = &ItemPicture(p + "ComposeNextIcon", *m.ComposeEnablePanel, {150, 70}, m.NextEquipStars);
    m.ComposeCurrentCountText = &uikit::Label(p + "ComposeCurrentCountText", *m.ComposeEnablePanel, {-150, -45}, {220, 70}, "", 24);
    m.ComposeNextCountText = &uikit::Label(p + "ComposeNextCountText", *m.ComposeEnablePanel, {150, -45}, {220, 70}, "", 24);
    // The handlers go in the order min, minus, plus, max. They share one signature, so swapped
    // entries would still compile.
    m.ComposeCountText = &CountRow(*m.ComposeEnablePanel, -130, p + "Compose",
                                   {[&m] { m.OnClickMinComposeButton(); }, [&m] { m.OnClickMinusComposeCountButton(); },
                                    [&m] { m.OnClickPlusComposeCountButton(); }, [&m] { m.OnClickMaxComposeButton(); }});
    // The text comes from the spec at build time and no pointer to the label is kept, just its
    // object for showing and hiding.
    m.ComposeDisablePanel = &uikit::Label(p + "ComposeDisablePanel", *compose.body, {0, 70}, {560, 100}, m.spec.lastCompose, 26).gameObject();

    Window composeAll = MakeWindow(p + "ComposeAllPanel", screen, "일괄 합성", {600, 420}, [&m] { m.ComposeAllButton2(); });
    m.ComposeAllPanel = composeAll.panel;
    uikit::Label(p + "ComposeAllText", *composeAll.body, {0, 20}, {540, 160}, "선택한 단계까지 합성 가능한 것을\n모두 합성합니다.", 26);

    Window decompose = MakeWindow(p + "DecomposePanel", screen, "분해", {620, 620}, [&m] { m.OnClickDecomposeButton(); });
    m.DecomposePanel = decompose.panel;
    m.DecomposeConfirmImage = decompose.confirm;
    m.DecomposeEnablePanel = &UI::NewRect(p + "DecomposeEnablePanel", *decompose.body, {0, 70}, {580, 330}).gameObject();
    m.DecomposeIcon = &ItemPicture(p + "DecomposeIcon", *m.DecomposeEnablePanel, {-150, 70}, m.CurrentEquipStars2);
    // The stone is the same for the whole ladder, so its picture is set once here and no pointer
    // to it is kept.
    UI::NewImage("StoneIcon", *m.DecomposeEnablePanel, {150, 70}, {90, 90}, std::string("Gems/Gem/") + m.spec.stoneCode).raycastTarget = false;
    m.DecomposeCurrentCountText = &uikit::Label(p + "DecomposeCurrentCountText", *m.DecomposeEnablePanel, {-150, -45}, {220, 70}, "", 24);
    m.DecomposeStoneText = &uikit::Label(p + "DecomposeStoneText", *m.DecomposeEnablePanel, {150, -45}, {260, 70}, "", 24);
    m.DecomposeCountText = &CountRow(*m.DecomposeEnablePanel, -130, p + "Decompose",
                                     {[&m] { m.OnClickMinDecomposeButton(); }, [&m] { m.OnClickMinusDecomposeCountButton(); },
                                      [&m] { m.OnClickPlusDecomposeCountButton(); }, [&m] { m.OnClickMaxDecomposeButton(); }});
    auto& disabled = UI::NewRect(p + "DecomposeDisablePanel", *decompose.body, {0, 70}, {580, 120});
    m.DecomposeDisablePanel = &disabled.gameObject();
    // Unlike the compose window's fixed message this one starts empty and is kept by pointer, so
    // the manager can set the reason.
    m.DecomposeInfoText = &uikit::Label(p + "DecomposeInfoText", disabled.gameObject(), {}, {560, 100}, "", 26);

    Window decomposeAll = MakeWindow(p + "DecomposeAllPanel", screen, "일괄 분해", {600, 420}, [&m] { m.DecomposeAllButton(); });
    m.DecomposeAllPanel = decomposeAll.panel;
    uikit::Label(p + "DecomposeAllText", *decomposeAll.body, {0, 20}, {540, 160}, "선택한 단계까지 분해 가능한 것을\n모두 분해합니다.", 26);
    return d;
}

// The battle-slot panel over the pet screen: four slots, confirm, reset and a closer.
GameObject& BuildSlotPanel(PetManager& pets, GameObject& screen) {
    // No confirm action is passed, because the EquipPetPanel that should handle it can be added
    // only after the window's panel exists.
    Window w = MakeWindow("EquipPetPanel", screen, "펫 배치", {640, 620}, {}, "장착");
    GameObject& panel = *w.panel;
    // The window's confirm is the panel's; its cancel closes it without writing.
    auto& slots = panel.AddComponent<EquipPetPanel>();
    // Tolerates a window without a confirm image or without a button on it; in that case the slots
    // are built but nothing confirms them.
    if (auto* ok = w.confirm ? w.confirm->gameObject().GetComponent<engine::Button>() : nullptr)
        ok->onClick.AddListener([&slots] { slots.OnClickCompleteButton(); });
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Slot centres run -225, -75, 75, 225, leaving 10 between buttons 140 wide. The index is
        // copied into the callback.
        auto& button = uikit::Btn("PetSlot" + std::to_string(i), *w.body, {-225 + 150 * static_cast<float>(i), 60}, {140, 170}, "", {}, [&slots, i] { slots.SelectSkillIndex(i); });
        GameObject& o = button.gameObject();
        slots.BackgroundImages[k] = &UI::NewImage("BackgroundImage", o, {}, {140, 170}, {});
        slots.PetImages[k] = &UI::NewImage("PetImage", o, {0, 15}, {100, 100}, {});
        slots.SlotStars[k] = StarRow(o, {0, -55}, 22);
        slots.SelectButtonPanels[k] =
            &UI::NewImage("SelectButtonPanel", o, {}, {140, 170}, "UI/Equip/select", Color{1, 0.85f, 0.3f, 0.35f}).gameObject();
        // These pictures lie over the button, the background at its full size, so they are kept
        // out of raycasts and the button itself gets the press. The selection overlay needs the
        // same treatment.
        for (engine::Image* image : {slots.BackgroundImages[k], slots.PetImages[k]}) image->raycastTarget = false;
        slots.SelectButtonPanels[k]->GetComponent<engine::Image>()->raycastTarget = false;
        // Slots are labelled 1 to 4 for the player, while object names, arrays and
        // SelectSkillIndex count from 0.
        uikit::Label("SlotLabel", o, {0, 70}, {140, 26}, std::to_string(i + 1), 18);
    }
    uikit::Btn("PetSlotReset", *w.body, {0, -120}, {200, 64}, "초기화", "UI/Buttons/Btn_Green", [&slots] { slots.OnClickResetButton(); });
    pets.WearPanel = &panel;
    return panel;
}

}  // namespace

GameObject& CompanionScreen::Build(GameObject& menuPanel) {
    EquipScreen::RegisterTemplates(engine::World::Current());

    // ---- the shell and the upper tabs
    auto& shell = menuPanel.AddComponent<EnchantTabManager>();
    auto& enchantButton = uikit::Btn("EnchantTab0", menuPanel, {-250, 495}, {200, 50}, "", {}, [&shell] { shell.OnClickTab(0); });
    auto& enchant = enchantButton.gameObject().AddComponent<EnchantTab>();
    enchant.index = 0;
    const auto enchantLooks = TabLooks(enchantButton, {200, 50});
    enchant.Nomal = enchantLooks[0];
    enchant.Select = enchantLooks[1];
    uikit::Label("Label", enchantButton.gameObject(), {}, {200, 50}, "오라 · 펫", 24);
    shell.Tabs.push_back(&enchant);
    GameObject& page = UI::NewStretched("EnchantPage0", menuPanel).gameObject();
    shell.Panels.push_back(&page);

    auto& upper = page.AddComponent<AuraTabManager>();
    const std::array<const char*, 2> kUpper{"오라", "펫"};
    std::array<GameObject*, 2> screens{};
    for (int t = 0; t < 2; ++t) {
        auto& button = uikit::Btn("AuraTab" + std::to_string(t), page, {-90 + 180 * static_cast<float>(t), 440}, {170, 46}, "", {}, [&upper, t] { upper.OnClickTab(t); });
        auto& tab = button.gameObject().AddComponent<AuraTab>();
        tab.index = t;
        const auto looks = TabLooks(button, {170, 46});
        tab.Nomal = looks[0];
        tab.Select = looks[1];
        uikit::Label("Label", button.gameObject(), {}, {170, 46}, kUpper[static_cast<std::size_t>(t)], 24);
        upper.Tabs.push_back(&tab);
        // screens[0] is the aura screen and screens[1] the pet screen, in the order of kUpper; the
        // sections below pick them by these numbers.
        screens[static_cast<std::size_t>(t)] = &UI::NewStretched(t == 0 ? "AuraScreen" : "PetScreen", page).gameObject();
        upper.Panels.push_back(screens[static_cast<std::size_t>(t)]);
    }

    // ---- aura: the character's preview with the effect objects at the detail's left
    GameObject& auraScreen = *screens[0];
    auraScreen.SetActive(false);   // built hidden: the manager refreshes when shown
    auto& aura = auraScreen.AddComponent<AuraManager>();
    GameObject& auraDetail = BuildLadder<AuraOptionTab>(aura, auraScreen, "Aura");
    auto& preview = UI::NewImage("AuraImage", auraDetail, {-275, 10}, {130, 130}, "CharacterImage/0", Color{1, 1, 1, 0.8f});
    preview.raycastTarget = false;
    for (int k = 0; k < 20; ++k) {
        // The object's number, the sprite's number and the position in PreviewObjects are all k,
        // so an effect can be picked by index. They are children of the preview and move with it.
        auto& effect = UI::NewImage("AuraObject" + std::to_string(k), preview.gameObject(), {}, {150, 150},
                                    "Aura/effect/" + std::to_string(k), Color{0.6f, 0.8f, 1, 0.45f});
        effect.raycastTarget = false;
        aura.PreviewObjects.push_back(&effect.gameObject());
    }
    aura.EffectTransform = &preview.gameObject();
    // Both tab managers and the aura manager's EffectTransform point to this one preview object,
    // so hiding it from any of them affects the others.
    upper.AuraImage = shell.AuraImage = &preview.gameObject();
    auto& wear = uikit::Btn("AuraWearButton", auraDetail, {295, 45}, {100, 64}, "장착", "UI/Buttons/Btn_Disable", [&aura] { aura.OnClickWearButton(); });
    aura.WearButtonImage = ImageOf(wear);
    uikit::Btn("AuraAutoWearButton", auraDetail, {295, -35}, {100, 64}, "자동", "UI/Buttons/Btn_Green", [&aura] { aura.OnClickAutoWear(); });

    // ---- pets: the picture with its stars, the wear button and the slot panel
    GameObject& petScreen = *screens[1];
    // Hidden before the manager is added, as on the aura screen: BuildLadder and the lines after
    // it have yet to fill the manager's pointers.
    petScreen.SetActive(false);
    auto& pets = petScreen.AddComponent<PetManager>();
    // The returned detail leaves its left side free for the pet's picture and its right side for
    // the two buttons at x = 295.
    GameObject& petDetail = BuildLadder<PetOptionTab>(pets, petScreen, "Pet");
    pets.ItemImage = &UI::NewImage("PetImage", petDetail, {-275, 20}, {120, 120}, {});
    pets.ItemImage->raycastTarget = false;
    pets.Stars = StarRow(petDetail, {-275, -62}, 26);
    pets.EffectTransform = &pets.ItemImage->gameObject();
    pets.WearButtonImage = ImageOf(uikit::Btn("PetWearButton", petDetail, {295, 45}, {100, 64}, "착용", "UI/Buttons/Btn_Disable", [&pets] { pets.OnClickWearButton(); }));
    uikit::Btn("PetWearPanelButton", petDetail, {295, -35}, {100, 64}, "배치", "UI/Buttons/Btn_Green", [&pets] { pets.OpenWearPanel(); });
    GameObject& slotPanel = BuildSlotPanel(pets, petScreen);

    // Has to stay at the end: selecting a tab shows its panel, and showing a screen makes its
    // manager refresh through the pointers set above.
    shell.OnClickTab(0);
    upper.OnClickTab(0);
    return slotPanel;
}
