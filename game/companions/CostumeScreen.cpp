/*
 * Builds the widget tree of the costume screen under one panel and wires it to a CostumeManager
 * added to that same panel. Build fills the manager's scene fields as it goes: the lists and their
 * cells, the preview, the skin pickers, the detail window and the reset window. Button presses
 * then go either straight to the manager or to a cell component's own method. Creation order
 * matters twice over: later siblings are meant to cover earlier ones, and tabs, pages and cells
 * are matched by the position at which they were appended.
 */
#include "companions/CostumeScreen.h"
// Sections: shell · costume lists · summary and preview · skin pickers · detail and reset

#include "companions/CostumeItem.h"
#include "companions/CostumeManager.h"
#include "companions/SkinItem.h"
#include "core/HoldToRepeat.h"
#include "equipment/ScreenParts.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>
#include <type_traits>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using namespace ScreenParts;

namespace {

constexpr const char* kSkeleton = "animation/skeletons/character";
// Shared by locked costume cells and locked skin cells; at 0.55 alpha the picture underneath still
// shows through.
const Color kOverlay{0, 0, 0, 0.55f};
const Color kMark{1, 0.85f, 0.3f, 0.35f};

// An image that takes no pointer hits. The overlays and marks cover their whole cell, so with
// raycasts left on they would catch the press meant for the button below.
engine::Image& Plain(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, const std::string& sprite,
                     Color color = Color::white()) {
    auto& image = UI::NewImage(name, parent, pos, size, sprite, color);
    image.raycastTarget = false;
    return image;
}

// One costume cell of `size` at `pos`: its picture and character, level, lock and mark; the
// normal cell shows how it is earned, the others a buy button with the price under the lock.
template <class Cell>
Cell& CostumeCellAt(const std::string& name, GameObject& list, Vector2 pos, Vector2 size) {
    // The button is made with no callback because the cell component it must call does not exist
    // yet; the listener is added once it does.
    auto& button = uikit::Btn(name, list, pos, size, "", "UI/Costume/cell", {});
    GameObject& o = button.gameObject();
    auto& cell = o.AddComponent<Cell>();
    // `cell` refers to the component on the button's object, not to a local, so the capture stays
    // valid after this function returns for as long as that component lives.
    button.onClick.AddListener([&cell] { cell.SelectButton(); });
    GameObject& character = Plain("CharacterSkin", o, {0, 5}, {size.x - 20, size.y - 30}, {}, Color{0.4f, 0.35f, 0.6f, 1}).gameObject();
    cell.CharacterSkin = &character.AddComponent<engine::SkeletonAnimation>(kSkeleton);
    // Plain already put an Image on this object, so the skeleton and the picture share it, and
    // hiding the object hides both.
    cell.Picture = character.GetComponent<engine::Image>();
    cell.SelectPanel = &Plain("SelectPanel", o, {}, size, "UI/Equip/select", kMark).gameObject();
    // The lock text or buy button below becomes a child of this overlay, so deactivating LockPanel
    // removes them along with the dimming.
    auto& lock = Plain("LockPanel", o, {}, size, {}, kOverlay);
    cell.LockPanel = &lock.gameObject();
    // Above the overlays, so it reads on locked cells too.
    cell.LevelText = &uikit::Label("LevelText", o, {0, size.y / 2 - 14}, {size.x, 24}, "", 18);
    // The branch not taken is never instantiated, so a cell type needs only the fields and methods
    // its own branch names.
    if constexpr (std::is_same_v<Cell, CostumeItem>) {
        cell.LockInfoText = &uikit::Label("LockInfoText", lock.gameObject(), {0, -10}, {size.x - 6, 60}, "", 14);
    } else {
        auto& buy = uikit::Btn("BuyButton", lock.gameObject(), {0, -size.y / 2 + 20}, {size.x - 10, 36}, "", "UI/Buttons/Btn_Purple", {});
        if constexpr (std::is_same_v<Cell, OldCostumeItem>)
            buy.onClick.AddListener([&cell] { cell.BuyCostume(); });
        else
            buy.onClick.AddListener([&cell] { cell.GoToShop(); });
        cell.PriceText = &uikit::Label("PriceText", buy.gameObject(), {}, {size.x - 10, 36}, "", 16, kGold);
    }
    return cell;
}

// Adds one picker cell for each index from `first` to `last`, both included, nine to a row, and
// appends them to the manager's SkinItems.
template <class Item>
void SkinCells(CostumeManager& m, GameObject& panel, const std::string& prefix, int first, int last) {
    constexpr int kColumns = 9;
    constexpr float kCell = 72, kStep = 76;
    for (int k = first; k <= last; ++k) {
        const int slot = k - first;
        // Position follows the slot, not the index, so a range starting at 1 still begins top
        // left. The row is an integer division, done before the conversion to float. Aura 32 is
        // slot 31: column 4, row 3, giving x = -304 + 304 = 0 and y = 120 - 240 = -120.
        const Vector2 pos{-304 + kStep * static_cast<float>(slot % kColumns), 120 - 80 * static_cast<float>(slot / kColumns)};
        auto& button = uikit::Btn(prefix + std::to_string(k), panel, pos, {kCell, kCell}, "", {}, {});
        GameObject& o = button.gameObject();
        auto& item = o.AddComponent<Item>();
        // The skin's own number, not the slot: the first aura cell holds 1, while the first staff
        // and book cells hold 0.
        item.index = k;
        button.onClick.AddListener([&item] { item.SelectButton(); });
        item.BackgroundImage = &Plain("BackgroundImage", o, {}, {kCell, kCell}, {}, Color{0.3f, 0.3f, 0.4f, 1});
        item.BackgroundEdge = &Plain("BackgroundEdge", o, {}, {kCell, kCell}, {}, Color{1, 1, 1, 0.08f});
        item.ItemImage = &Plain("ItemImage", o, {0, 4}, {52, 52}, {});
        item.GradeText = &uikit::Label("GradeText", o, {0, -26}, {kCell, 20}, "", 14);
        item.UnlockPanel = &Plain("UnlockPanel", o, {}, {kCell, kCell}, {}, kOverlay).gameObject();
        item.SelectPanel = &Plain("SelectPanel", o, {}, {kCell, kCell}, "UI/Equip/select", kMark).gameObject();
        item.SelectPanel->SetActive(false);   // until the cell is first drawn
        // One flat list for the three pickers, in call order: 27 staffs, then 27 books, then 32
        // auras.
        m.SkinItems.push_back(&item);
    }
}

}  // namespace

// Adds the manager first, since nearly every listener below captures it by reference; it must
// therefore live as long as these buttons. Returns it with its scene fields filled, the detail
// panel hidden and the first picker tab chosen.
CostumeManager& CostumeScreen::Build(GameObject& panel) {
    auto& m = panel.AddComponent<CostumeManager>();
    m.CostumePanel = &panel;
    uikit::Btn("CloseButton", panel, {310, 570}, {64, 64}, "X", "UI/Buttons/Btn_Disable", [&m] { m.ClosePanel(); });

    // ---- costume lists: six cells a row
    const std::array<const char*, CostumeManager::kSheets> kTabs{"일반", "에픽", "이벤트", "구 코스튬"};
    // Cells per sheet, in the order of kTabs. The numbers are fixed here rather than taken from
    // CostumeManager::Rows, so a sheet that grows needs its count raised to get more cells.
    const std::array<int, CostumeManager::kSheets> kCount{17, 3, 8, 5};
    for (int t = 0; t < CostumeManager::kSheets; ++t) {
        Tab& tab = Tab::NewButton("CostumeTab" + std::to_string(t), panel, {-262.5f + 175 * static_cast<float>(t), 480},
                                  {170, 56}, kTabs[static_cast<std::size_t>(t)], 24, t);
        // `t` is captured by value because the loop variable changes and ends with the loop; each
        // tab keeps its own sheet number.
        tab.gameObject().GetComponent<engine::Button>()->onClick.AddListener([&m, t] { m.OnClickTab(t); });
        m.CostumeTabs.push_back(&tab);
        GameObject& list = UI::NewRect("CostumeList" + std::to_string(t), panel, {0, 285}, {700, 340}).gameObject();
        m.CostumePanels.push_back(&list);
        auto& cells = m.Cells[static_cast<std::size_t>(t)];
        for (int i = 0; i < kCount[static_cast<std::size_t>(t)]; ++i) {
            // Cell 16 lands in column 4, row 2: x = -287.5 + 460 = 172.5, y = 115 - 230 = -115.
            // Its lower edge is then -170, exactly the bottom of the 340-high list, so 18 cells
            // are the most that fit.
            const Vector2 pos{-287.5f + 115 * static_cast<float>(i % 6), 115 - 115 * static_cast<float>(i / 6)};
            const Vector2 size{110, 110};
            const std::string n = std::to_string(i);
            // The component type is a template argument, so the runtime sheet number has to be
            // turned into one by hand.
            switch (t) {
            case 0: cells.push_back(&CostumeCellAt<CostumeItem>("CostumeItem" + n, list, pos, size)); break;
            case 1: cells.push_back(&CostumeCellAt<EpicSkinItem>("EpicSkinItem" + n, list, pos, size)); break;
            case 2: cells.push_back(&CostumeCellAt<EventSkinItem>("EventSkinItem" + n, list, pos, size)); break;
            default: cells.push_back(&CostumeCellAt<OldCostumeItem>("OldCostumeItem" + n, list, pos, size)); break;
            }
        }
    }

    // ---- summary and preview
    auto& summary = uikit::Label("OwnAbilityInfoText", panel, {-235, -35}, {250, 290}, "", 15);
    summary.alignment = engine::TextAnchor::UpperLeft;
    m.OwnAbilityInfoText = &summary;
    GameObject& preview = UI::NewRect("CostumePreview", panel, {0, -35}, {220, 250}).gameObject();
    // Made before the character so that the auras lie behind it. There are 20 effects for 32 aura
    // skins, so this list is indexed by what AuraSkinObject returns, not by the skin number.
    for (int a = 0; a < 20; ++a) {
        auto& aura = Plain("AuraObject" + std::to_string(a), preview, {}, {220, 220}, "Effect/Aura/" + std::to_string(a),
                           Color{0.5f, 0.7f, 1, 0.35f});
        aura.gameObject().SetActive(false);
        m.AuraObjects.push_back(&aura.gameObject());
    }
    GameObject& character = UI::NewRect("CharacterSkin", preview, {}, {220, 250}).gameObject();
    m.CharacterSkin = &character.AddComponent<engine::SkeletonAnimation>(kSkeleton);
    // Slots are fixed as 0 costume, 1 weapon, 2 book; as children of the character, the parts move
    // and hide with it.
    m.PreviewParts[0] = &Plain("CostumePart", character, {0, 0}, {130, 190}, {}, Color{0.55f, 0.45f, 0.8f, 1});
    m.PreviewParts[1] = &Plain("WeaponPart", character, {-85, 0}, {36, 180}, {}, Color{0.8f, 0.7f, 0.4f, 1});
    m.PreviewParts[2] = &Plain("BookPart", character, {85, -20}, {56, 56}, {}, Color{0.4f, 0.7f, 0.6f, 1});
    uikit::Btn("ApplyButton", panel, {250, -100}, {180, 80}, "적용", "UI/Buttons/Btn_Purple", [&m] { m.Apply(); });

    // ---- skin pickers
    const std::array<const char*, 3> kPickers{"무기", "책", "오라"};
    for (int t = 0; t < 3; ++t) {
        Tab& tab = Tab::NewButton("WeaponTab" + std::to_string(t), panel, {-175 + 175 * static_cast<float>(t), -185},
                                  {170, 56}, kPickers[static_cast<std::size_t>(t)], 24, t);
        tab.gameObject().GetComponent<engine::Button>()->onClick.AddListener([&m, t] { m.OnClickTab2(t); });
        m.WeaponTabs.push_back(&tab);
    }
    // Each call appends its page to WeaponPanels, so the calls below must keep the order of
    // kPickers or a tab would open the wrong page.
    auto pickerPanel = [&](const char* name) {
        auto& page = UI::NewImage(name, panel, {0, -410}, {700, 360}, {}, kCard);
        page.raycastTarget = false;
        m.WeaponPanels.push_back(&page.gameObject());
        return &page.gameObject();
    };
    SkinCells<StaffSkinItem>(m, *pickerPanel("StaffSkinPanel"), "StaffSkinItem", 0, 26);
    SkinCells<BookSkinItem>(m, *pickerPanel("BookSkinPanel"), "BookSkinItem", 0, 26);
    SkinCells<AuraSkinItem>(m, *pickerPanel("AuraSkinPanel"), "AuraSkinItem", 1, 32);
    // The three pages occupy the same place, so one tab is chosen now, after both the tabs and the
    // pages are in their lists.
    m.OnClickTab2(0);

    // ---- detail, over the pickers so the preview stays in sight
    auto& detail = UI::NewImage("SelectCostumePanel", panel, {0, -400}, {700, 440}, "UI/Panel/window", kCard);
    // Centred at -400 and 440 high, the window reaches up to -180, just under the preview's lower
    // edge at -160. It keeps its raycasts, unlike the Plain images, so presses do not fall through
    // to the pickers it covers.
    m.SelectCostumePanel = &detail.gameObject();
    GameObject& d = detail.gameObject();
    m.CharacterImage = &Plain("CharacterImage", d, {-255, 40}, {150, 220}, {}, Color{0.55f, 0.45f, 0.8f, 1});
    m.UpgradeEffectTransform = &UI::NewRect("UpgradeEffectTransform", d, {-255, 40}, {10, 10}).gameObject();
    // Takes y before x, the reverse of the Vector2 order used everywhere else here.
    auto text = [&d](const char* name, float y, float x, float width, float fontSize, Color color = kLight) {
        return &uikit::Label(name, d, {x, y}, {width, 34}, "", fontSize, color);
    };
    m.CostumeNameText = text("CostumeNameText", 185, 60, 480, 28);
    m.MaxLevelText = text("MaxLevelText", 150, 60, 480, 20, kGold);
    m.OwnAbilityNameText1 = text("OwnAbilityNameText1", 115, 60, 480, 20);
    m.OwnAbilityNameText2 = text("OwnAbilityNameText2", 85, 60, 480, 20);
    m.UniqueAbilityNameText = text("UniqueAbilityNameText", 50, 60, 480, 20, kGold);
    m.CurrentUniqueAbility = text("CurrentUniqueAbility", 12, -50, 200, 24);
    m.NextImageObject = &uikit::Label("NextImageObject", d, {60, 12}, {40, 34}, "▶", 22).gameObject();
    m.NextUniqueAbility = text("NextUniqueAbility", 12, 170, 200, 24);
    uikit::Btn("CloseAbilityButton", d, {315, 185}, {56, 56}, "X", "UI/Buttons/Btn_Disable", [&m] { m.CloseAbilityPanel(); });
    // No click callback is given: HoldToRepeat drives this button, and a second handler would
    // upgrade twice on one press.
    auto& reinforce = uikit::Btn("CostumeUpgradeButton", d, {-210, -120}, {220, 100}, "", "UI/Buttons/Btn_Disable", {});
    // One step on the press, then every 0.05 s from 0.5 s on, until the release or the first
    // step that cannot be taken.
    auto& hold = reinforce.gameObject().AddComponent<HoldToRepeat>();
    hold.pressMayEnd = true;
    // The phase is ignored because the first press and the repeats do the same step;
    // CostumeUpgrade's own result decides whether the hold goes on.
    hold.step = [&m](HoldToRepeat::Phase) { return m.CostumeUpgrade(); };
    hold.Bind(reinforce);
    uikit::Label("Caption", reinforce.gameObject(), {0, 20}, {200, 40}, "강화", 28, Color::black());
    m.PriceText = &uikit::Label("PriceText", reinforce.gameObject(), {0, -22}, {200, 36}, "", 22, kGold);
    m.ReinforceButtonImage = ImageOf(reinforce);
    m.ResetButtonImage = ImageOf(uikit::Btn("ResetButton", d, {10, -120}, {190, 100}, "초기화", "UI/Buttons/Btn_Disable", [&m] { m.OpenResetCostumePanel(); }));
    uikit::Btn("WearButton", d, {215, -120}, {190, 100}, "착용", "UI/Buttons/Btn_Purple", [&m] { m.WearCostume(); });
    d.SetActive(false);

    // ---- reset
    Window reset = MakeWindow("ResetCostumePanel", panel, "코스튬 초기화", {560, 400}, [&m] { m.ResetcostumeAbility(); }, "초기화");
    // The price is written into the text, not read from CostumeManager::ResetCost, so a change to
    // that constant must be made here as well.
    uikit::Label("ResetInfoText", *reset.body, {0, 20}, {500, 140},
          "루비 100,000개로 코스튬 레벨을 초기화합니다.\n강화에 쓴 코스튬 가루는 돌려받습니다.", 22);
    m.ResetCostumePanel = reset.panel;
    return m;
}
