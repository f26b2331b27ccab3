/*
 * Builds the equipment screen's objects under a given panel and hands the widgets to the
 * EquipManager it adds there. The effect template and its pool come first, then the item detail,
 * the four option tabs with their pages, the group and kind tabs, the grid of 44 cells and the
 * windows. Most buttons call the manager directly, while the option tabs go through
 * EquipOptionTabManager and the cells through EquipItem. The callbacks hold references to
 * components on the panel or below it, so these must live as long as the buttons.
 */
#include "equipment/EquipScreen.h"
// Sections: helpers · detail · option tabs and panels · group and kind tabs · grid · windows

#include "core/HoldToRepeat.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "equipment/EquipItem.h"
#include "equipment/EquipManager.h"
#include "equipment/EquipOptionTab.h"
#include "equipment/EquipOptionTabManager.h"
#include "equipment/ScreenParts.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <functional>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;

using namespace ScreenParts;

void EquipScreen::RegisterTemplates(engine::World& world) {
    // A second Build in the same world keeps the template already registered.
    if (world.HasTemplate("UpgradeEffect")) return;
    world.RegisterTemplate("UpgradeEffect", [](GameObject* parent) -> GameObject& {
        // With a parent the effect is a UI image; without one it is a bare object with no image,
        // hence the null check below.
        auto& root = parent ? UI::NewImage("UpgradeEffect", *parent, {}, {180, 180}, "Effect/upgrade", Color{1, 0.9f, 0.4f, 0.6f}).gameObject()
                            : GameObject::Create("UpgradeEffect");
        if (auto* image = root.GetComponent<engine::Image>()) image->raycastTarget = false;
        root.AddComponent<ObjectPoolTimer>().lifeTime = 0.5f;
        return root;
    });
}

EquipManager& EquipScreen::Build(GameObject& panel) {
    engine::World& world = engine::World::Current();
    // The template has to be known before the pool that goes by its name is added, so the pool can
    // build from it at any time.
    RegisterTemplates(world);
    if (auto* pools = ObjectPoolManager::Instance()) pools->AddPool({.name = "UpgradeEffect", .startSize = 2, .isUI = true});

    // On the panel itself: every showing refreshes the screen.
    auto& m = panel.AddComponent<EquipManager>();

    // ---- detail
    auto& detail = UI::NewImage("EquipDetail", panel, {0, 420}, {700, 200}, {}, kCard);
    detail.raycastTarget = false;
    GameObject& d = detail.gameObject();
    m.EquipImage = &UI::NewImage("EquipImage", d, {-275, 15}, {130, 130}, {});
    m.EquipImage->raycastTarget = false;
    m.Stars = StarRow(d, {-275, -70}, 26);
    m.UseMark = &uikit::Label("UseMark", m.EquipImage->gameObject(), {40, 50}, {60, 30}, "E", 22, kGold).gameObject();
    // Same place and size as the icon but a separate rect, so spawned effects do not become
    // children of the icon.
    m.EffectParent = &UI::NewRect("EffectParent", d, {-275, 15}, {130, 130}).gameObject();
    // Aligns a label and gives back its address, so making, aligning and storing it fit in one
    // expression.
    auto left = [](engine::Text& t) {
        t.alignment = engine::TextAnchor::MiddleLeft;
        return &t;
    };
    m.EquipNameText = left(uikit::Label("EquipNameText", d, {0, 75}, {300, 40}, "", 30));
    m.AdvLevelText = left(uikit::Label("AdvLevelText", d, {0, 40}, {300, 30}, "", 22));
    m.UseStatText = left(uikit::Label("UseStatText", d, {-65, 5}, {170, 32}, "", 22));
    m.UseValueText = left(uikit::Label("UseValueText", d, {140, 5}, {240, 32}, "", 22));
    m.OwnStatText = left(uikit::Label("OwnStatText", d, {-65, -28}, {170, 32}, "", 22));
    m.OwnValueText = left(uikit::Label("OwnValueText", d, {140, -28}, {240, 32}, "", 22));
    // Groups the second ownership line so that its two labels can be shown or hidden together. The
    // children are placed relative to it: 35 - 100 = -65 and 35 + 105 = 140, the same columns as
    // the lines above.
    m.OwnPanel2 = &UI::NewRect("OwnPanel2", d, {35, -61}, {410, 32}).gameObject();
    m.OwnStatText2 = left(uikit::Label("OwnStatText2", *m.OwnPanel2, {-100, 0}, {170, 32}, "", 22));
    m.OwnValueText2 = left(uikit::Label("OwnValueText2", *m.OwnPanel2, {105, 0}, {240, 32}, "", 22));
    auto& wear = uikit::Btn("WearButton", d, {295, 45}, {100, 64}, "장착", "UI/Buttons/Btn_Disable", [&m] { m.OnClickWearButton(); });
    m.WearButtonImage = ImageOf(wear);
    uikit::Btn("AutoWearButton", d, {295, -35}, {100, 64}, "자동", "UI/Buttons/Btn_Green", [&m] { m.OnClickAutoWear(); });
    m.ReinforceAbilityText = &uikit::Label("ReinforceAbilityText", panel, {-200, 280}, {300, 60}, "", 22);
    m.ReinforceLevelText = &uikit::Label("ReinforceLevelText", panel, {150, 280}, {380, 60}, "", 22);

    // ---- option tabs and panels
    auto& options = panel.AddComponent<EquipOptionTabManager>();
    // The order is fixed by the pages filled below and by EquipOptionTabManager::kAdvTab, which
    // expects the awakening at 3.
    const std::array<const char*, 4> kTabs{"강화", "합성", "분해", "각성"};
    for (int t = 0; t < 4; ++t) {
        // The tabs stand at -262.5, -87.5, 87.5 and 262.5, centred with gaps of 5. The callback
        // copies t, since the loop variable is gone by the time of a click.
        auto& button = uikit::Btn("EquipOptionTab" + std::to_string(t), panel, {-262.5f + 175 * static_cast<float>(t), 225}, {170, 50},
                           "", {}, [&options, t] { options.OnClickTab(t); });
        auto& tab = button.gameObject().AddComponent<EquipOptionTab>();
        // Must equal the tab's place in Tabs and its page's place in Panels, because OnClickTab
        // compares all of them with one number.
        tab.index = t;
        const auto looks = TabLooks(button, {170, 50});
        tab.Nomal = looks[0];
        tab.Select = looks[1];
        uikit::Label("Label", button.gameObject(), {}, {170, 50}, kTabs[static_cast<std::size_t>(t)], 24);
        options.Tabs.push_back(&tab);
        // The four pages lie on the same spot, so only one may be active; the tab manager's Start
        // selects the first.
        auto& page = UI::NewImage("EquipOptionPanel" + std::to_string(t), panel, {0, 120}, {700, 150}, {}, kCard);
        page.raycastTarget = false;
        options.Panels.push_back(&page.gameObject());
    }
    // tab 0: reinforce
    {
        GameObject& p = *options.Panels[0];
        // Has no click callback of its own, as HoldToRepeat below takes the steps; a callback here
        // as well would add a further step per press.
        auto& reinforce = uikit::Btn("ReinforceButton", p, {-150, 0}, {300, 110}, "", "UI/Buttons/Btn_Disable", {});
        // One step on the press, then every 0.05 s from 0.5 s on, until the release, hiding the
        // screen or the first refusal.
        auto& hold = reinforce.gameObject().AddComponent<HoldToRepeat>();
        // The phase does not matter, as press and repeat do the same step. Ending on a refusal
        // keeps its toast from coming up again on each repeat.
        hold.step = [&m](HoldToRepeat::Phase) { return m.ReinforceStep() ? HoldToRepeat::Go : HoldToRepeat::End; };
        hold.Bind(reinforce);
        if (auto* caption = reinforce.gameObject().GetComponentInChildren<engine::Text>()) caption->SetText("강화");
        // Moves the caption up by 22 to make room for the price at -22. The lookup runs before
        // PriceText joins the same button, so it cannot find that text instead.
        if (auto* caption = reinforce.gameObject().GetComponentInChildren<engine::Text>())
            caption->rectTransform().anchoredPosition = {0, 22};
        m.ReinforceButtonImage = ImageOf(reinforce);
        m.PriceText = &uikit::Label("PriceText", reinforce.gameObject(), {0, -22}, {280, 40}, "", 24, kGold);
        uikit::Btn("ReinforceAllButton", p, {170, 0}, {300, 110}, "일괄 강화", "UI/Buttons/Btn_Purple", [&m] { m.OpenReinforceAllPanel(); });
    }
    // tab 1: compose
    {
        GameObject& p = *options.Panels[1];
        auto& compose = uikit::Btn("ComposeButton", p, {-170, 0}, {300, 110}, "합성", "UI/Buttons/Btn_Disable", [&m] { m.OpenComposePanel(); });
        m.ComposeButtonImage = ImageOf(compose);
        uikit::Btn("ComposeAllButton", p, {170, 0}, {300, 110}, "일괄 합성", "UI/Buttons/Btn_Purple", [&m] { m.ComposeAllButton(); });
    }
    // tab 2: decompose
    {
        GameObject& p = *options.Panels[2];
        auto& decompose = uikit::Btn("DecomposeButton", p, {-170, 0}, {300, 110}, "분해", "UI/Buttons/Btn_Disable", [&m] { m.OpenDecomposePanel(); });
        m.DecomposeButtonImage = ImageOf(decompose);
        // Opens the window without going through the manager. The pointer is read at the click,
        // because DecomposeAllPanel is only set further down.
        uikit::Btn("DecomposeAllButton", p, {170, 0}, {300, 110}, "일괄 분해", "UI/Buttons/Btn_Purple", [&m] {
            if (m.DecomposeAllPanel) m.DecomposeAllPanel->SetActive(true);
        });
    }
    // tab 3: awakening
    {
        GameObject& p = *options.Panels[3];
        m.AdvGradeImage = &UI::NewImage("AdvGradeImage", p, {-300, 20}, {80, 80}, {});
        m.AdvGradeFrame = &UI::NewImage("AdvGradeFrame", p, {-300, 20}, {80, 80}, {}, Color{1, 1, 1, 0.3f});
        m.AdvIcon = &UI::NewImage("AdvIcon", p, {-300, 20}, {70, 70}, {});
        m.AdvStars = StarRow(p, {-300, -35}, 18);
        m.AdvCountBar = &UI::NewImage("AdvCountBar", p, {-300, -58}, {90, 14}, {}, Color{0.4f, 0.8f, 0.5f, 1});
        m.AdvCountText = &uikit::Label("AdvCountText", p, {-300, -58}, {120, 20}, "", 16);
        for (int k = 0; k < 6; ++k) {
            const float x = -175 + 115 * static_cast<float>(k % 3), y = 50 - 40 * static_cast<float>(k / 3);
            m.AdvStepTexts.push_back(&uikit::Label("AdvStepText" + std::to_string(k), p, {x, y + 9}, {110, 20}, "", 16));
            m.AdvStepEffectTexts.push_back(&uikit::Label("AdvStepEffectText" + std::to_string(k), p, {x, y - 9}, {110, 20}, "", 16));
        }
        m.AdvConditionText = &uikit::Label("AdvConditionText", p, {-60, -20}, {360, 26}, "", 18);
        m.AdvEffectText = &uikit::Label("AdvEffectText", p, {-120, -48}, {240, 26}, "", 18, kGold);
        m.AdvNextLimitText = &uikit::Label("AdvNextLimitText", p, {60, -48}, {240, 26}, "", 16);
        auto& adv = uikit::Btn("AdvUpButton", p, {265, 0}, {150, 110}, "각성", "UI/Buttons/Btn_Disable", [&m] { m.OnClickAdvUp(); });
        m.AdvButtonImage = ImageOf(adv);
        // Lies across the condition and effect lines: 56 high around -34, it spans -62 to -6. It
        // starts hidden, and SetAdvInfo shows it once the awakenings are complete.
        auto& done = UI::NewImage("AdvMaxPanel", p, {-60, -34}, {360, 56}, {}, kCard);
        m.AdvMaxPanel = &done.gameObject();
        m.AdvMaxText = &uikit::Label("AdvMaxText", done.gameObject(), {}, {360, 56}, "", 24, kGold);
        done.gameObject().SetActive(false);
    }

    // ---- group and kind tabs
    const std::array<const char*, 3> kGroups{"무기", "방어구", "장신구"};
    const std::array<const char*, 8> kKinds{"스태프", "마도서", "모자", "장갑", "로브", "반지", "목걸이", "귀걸이"};
    // Kind numbers by group and slot, in the order of equipTypeStrings; -1 marks the slot the
    // first group leaves empty.
    const std::array<std::array<int, 3>, 3> kGroupKinds{{{0, 1, -1}, {2, 3, 4}, {5, 6, 7}}};
    for (int g = 0; g < 3; ++g) {
        auto& tab = uikit::Btn("EquipLeftTab" + std::to_string(g), panel, {-305, -60 - 110 * static_cast<float>(g)}, {100, 100}, "", {}, [&m, g] { m.OnClickLeftTab(g); });
        m.LeftTabNomal[static_cast<std::size_t>(g)] =
            &UI::NewImage("Nomal", tab.gameObject(), {}, {100, 100}, "UI/Tab/nomal", Color{0.25f, 0.26f, 0.32f, 1}).gameObject();
        m.LeftTabSelect[static_cast<std::size_t>(g)] =
            &UI::NewImage("Select", tab.gameObject(), {}, {100, 100}, "UI/Tab/select", Color{0.45f, 0.35f, 0.75f, 1}).gameObject();
        uikit::Label("Label", tab.gameObject(), {}, {100, 100}, kGroups[static_cast<std::size_t>(g)], 22);
        if (g == 2) {
            auto& lock = UI::NewImage("Lock", tab.gameObject(), {}, {100, 100}, "UI/Common/lock", Color{0, 0, 0, 0.55f});
            lock.raycastTarget = false;
            uikit::Label("LockLabel", lock.gameObject(), {}, {100, 40}, "잠김", 20);
            m.LeftTabLock = &lock.gameObject();
        }

        // The three group panels share one place, so only the chosen group's panel should be
        // active.
        auto& group = UI::NewRect("EquipGroupPanel" + std::to_string(g), panel, {45, 115 - 120}, {600, 60});
        m.GroupPanels.push_back(&group.gameObject());
        for (int slot = 0; slot < 3; ++slot) {
            const int k = kGroupKinds[static_cast<std::size_t>(g)][static_cast<std::size_t>(slot)];
            if (k < 0) continue;
            // Slots stand at -195, 0 and 195, which leaves 10 between tabs 185 wide.
            auto& kind = uikit::Btn("EquipTypeTab" + std::to_string(k), group.gameObject(), {-195 + 195 * static_cast<float>(slot), 0},
                             {185, 56}, "", {}, [&m, k] { m.NavMenuOpen(k); });
            m.TypeTabNomal[static_cast<std::size_t>(k)] =
                &UI::NewImage("Nomal", kind.gameObject(), {}, {185, 56}, "UI/Tab/nomal", Color{0.25f, 0.26f, 0.32f, 1}).gameObject();
            m.TypeTabSelect[static_cast<std::size_t>(k)] =
                &UI::NewImage("Select", kind.gameObject(), {}, {185, 56}, "UI/Tab/select", Color{0.45f, 0.35f, 0.75f, 1}).gameObject();
            uikit::Label("Label", kind.gameObject(), {}, {185, 56}, kKinds[static_cast<std::size_t>(k)], 22);
            // Only kinds 6 and 7 carry a mark of their own; for the group as a whole the left tab
            // has LeftTabLock.
            if (k == 6 || k == 7) {
                auto& lock = UI::NewImage("Lock", kind.gameObject(), {}, {185, 56}, "UI/Common/lock", Color{0, 0, 0, 0.55f});
                // The picture is no touch target, so it does not keep a tap from the tab, where
                // NavMenuOpen answers a locked kind with a toast.
                lock.raycastTarget = false;
                uikit::Label("LockLabel", lock.gameObject(), {}, {185, 40}, "잠김", 20);
                (k == 6 ? m.NecklaceLock : m.EarringLock) = &lock.gameObject();
            }
        }
    }

    // ---- grid
    constexpr float kGridWidth = 590, kGridHeight = 560, kCellWidth = 137.5f;
    m.ItemScroll = &UI::NewScrollView("EquipScroll", panel, {45, -320}, {kGridWidth, kGridHeight});
    m.ItemScroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::RectTransform& content = *m.ItemScroll->content;
    // Rounds up, so a part-filled last row still gets its space: (44 + 4 - 1) / 4 = 11 rows. The
    // height is then 10 + 170 * 11 + 10 * 10 = 1980.
    const int rows = (44 + m.itemsPerRow - 1) / m.itemsPerRow;
    const float contentHeight = m.topPadding * 2 + m.itemHeight * static_cast<float>(rows) + m.itemSpacing * static_cast<float>(rows - 1);
    content.sizeDelta = {0, contentHeight};
    for (int i = 0; i < 44; ++i) {
        const int row = i / m.itemsPerRow, column = i % m.itemsPerRow;
        // Cell centres measured from the middle of the grid: column 0 is at -226.25 with its edge
        // on the left border, and column 3 at 210.25, its right edge at 279 of 295.
        const float x = -kGridWidth / 2 + kCellWidth / 2 + 5 + (kCellWidth + 8) * static_cast<float>(column) - 5;
        // Counts down from the top of the content: row 0 is at 990 - 5 - 85 = 900 and row 10 at
        // -900, whose lower edge keeps the same padding of 5.
        const float y = contentHeight / 2 - m.topPadding - m.itemHeight / 2 - (m.itemHeight + m.itemSpacing) * static_cast<float>(row);
        // Made without a callback, because the cell it should call sits on the button's own object
        // and can only be added afterwards.
        auto& button = uikit::Btn("EquipItem" + std::to_string(i), content.gameObject(), {x, y}, {kCellWidth, m.itemHeight}, "", {}, {});
        GameObject& o = button.gameObject();
        auto& cell = o.AddComponent<EquipItem>();
        button.onClick.AddListener([&cell] { cell.OnClickItem(); });
        CellParts(cell, o, {kCellWidth, m.itemHeight}, true);
        // Pushed in order, so a cell's place in EquipItems is the number i that also gave its
        // position.
        m.EquipItems.push_back(&cell);
    }

    // ---- windows
    Window all = MakeWindow("ReinforceAllPanel", panel, "일괄 강화", {600, 480}, [&m] { m.MaxReinforce(); });
    // OpenReinforceAllPanel fills the text and shows this window; MaxReinforce hides it on each of
    // its paths, even when nothing was raised.
    m.ReinforceAllPanel = all.panel;
    m.ReinforceAllText = &uikit::Label("ReinforceAllText", *all.body, {0, 20}, {540, 280}, "", 26);

    Window compose = MakeWindow("ComposePanel", panel, "합성", {620, 620}, [&m] { m.OnClickComposeButton(); });
    m.ComposePanel = compose.panel;
    m.ComposeConfirmImage = compose.confirm;
    // This and ComposeDisablePanel are two faces of one window at the same place, the other being
    // the notice that the last item cannot be composed.
    m.ComposeEnablePanel = &UI::NewRect("ComposeEnablePanel", *compose.body, {0, 70}, {580, 330}).gameObject();
    m.ComposeCurrentIcon = &ItemPicture("ComposeCurrentIcon", *m.ComposeEnablePanel, {-150, 70}, m.ComposeCurrentStars);
    uikit::Label("Arrow", *m.ComposeEnablePanel, {0, 70}, {80, 60}, "→", 40);
    m.ComposeNextIcon = &ItemPicture("ComposeNextIcon", *m.ComposeEnablePanel, {150, 70}, m.ComposeNextStars);
    m.ComposeCurrentCountText = &uikit::Label("ComposeCurrentCountText", *m.ComposeEnablePanel, {-150, -45}, {220, 70}, "", 24);
    m.ComposeNextCountText = &uikit::Label("ComposeNextCountText", *m.ComposeEnablePanel, {150, -45}, {220, 70}, "", 24);
    // The four callbacks go by position: minimum, minus, plus, maximum.
    m.ComposeCountText = &CountRow(*m.ComposeEnablePanel, -130, "Compose",
                                   {[&m] { m.OnClickMinComposeButton(); }, [&m] { m.OnClickMinusComposeCountButton(); },
                                    [&m] { m.OnClickPlusComposeCountButton(); }, [&m] { m.OnClickMaxComposeButton(); }});
    m.ComposeDisablePanel = &uikit::Label("ComposeDisablePanel", *compose.body, {0, 70}, {560, 100}, "마지막 장비는 합성할 수 없습니다.", 26).gameObject();

    // The button on the compose page calls ComposeAllButton, while this window calls
    // ComposeAllButton2; swapping them would break the two-stage sequence.
    Window composeAll = MakeWindow("ComposeAllPanel", panel, "일괄 합성", {600, 420}, [&m] { m.ComposeAllButton2(); });
    m.ComposeAllPanel = composeAll.panel;
    uikit::Label("ComposeAllText", *composeAll.body, {0, 20}, {540, 160}, "선택한 장비까지 합성 가능한 장비를\n모두 합성합니다.", 26);

    Window decompose = MakeWindow("DecomposePanel", panel, "분해", {620, 620}, [&m] { m.OnClickDecomposeButton(); });
    m.DecomposePanel = decompose.panel;
    m.DecomposeConfirmImage = decompose.confirm;
    m.DecomposeEnablePanel = &UI::NewRect("DecomposeEnablePanel", *decompose.body, {0, 70}, {580, 330}).gameObject();
    m.DecomposeIcon = &ItemPicture("DecomposeIcon", *m.DecomposeEnablePanel, {-150, 70}, m.DecomposeStars);
    // Kept in a local only, as the stone picture is the same for each item and the manager has
    // nothing to change on it.
    auto& stone = UI::NewImage("StoneIcon", *m.DecomposeEnablePanel, {150, 70}, {90, 90}, "Gems/Gem/reinforceStone");
    stone.raycastTarget = false;
    m.DecomposeCurrentCountText = &uikit::Label("DecomposeCurrentCountText", *m.DecomposeEnablePanel, {-150, -45}, {220, 70}, "", 24);
    m.DecomposeStoneText = &uikit::Label("DecomposeStoneText", *m.DecomposeEnablePanel, {150, -45}, {260, 70}, "", 24);
    m.DecomposeCountText = &CountRow(*m.DecomposeEnablePanel, -130, "Decompose",
                                     {[&m] { m.OnClickMinDecomposeButton(); }, [&m] { m.OnClickMinusDecomposeCountButton(); },
                                      [&m] { m.OnClickPlusDecomposeCountButton(); }, [&m] { m.OnClickMaxDecomposeButton(); }});
    // Unlike the compose notice, which is a label with fixed words, this is a rect around
    // DecomposeInfoText, so the manager can set the words and still switch the whole face.
    auto& disabled = UI::NewRect("DecomposeDisablePanel", *decompose.body, {0, 70}, {580, 120});
    m.DecomposeDisablePanel = &disabled.gameObject();
    m.DecomposeInfoText = &uikit::Label("DecomposeInfoText", disabled.gameObject(), {}, {560, 100}, "", 26);

    Window decomposeAll = MakeWindow("DecomposeAllPanel", panel, "일괄 분해", {600, 420}, [&m] { m.DecomposeAllButton(); });
    m.DecomposeAllPanel = decomposeAll.panel;
    uikit::Label("DecomposeAllText", *decomposeAll.body, {0, 20}, {540, 160}, "선택한 장비까지 분해 가능한 장비를\n모두 분해합니다.", 26);

    return m;
}
