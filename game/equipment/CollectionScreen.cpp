/*
 * Builds the monster collection screen in code: a grid with one cell per monster kind, and a
 * single ruby confirmation window over it. Build adds the MonsterCollectManager, has Cell make the
 * widgets and hand them to that kind's MonsterCollectItem, then connects the window and the close
 * button. What the texts say and which panels show is left to those two components; here widgets
 * are just created, placed and wired. The panel stays inactive throughout, and showing it is up to
 * the caller.
 */
#include "equipment/CollectionScreen.h"

#include "equipment/EquipWidgets.h"
#include "equipment/MonsterCollectItem.h"
#include "equipment/MonsterCollectManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using EquipWidgets::ImageOf;
using EquipWidgets::kCard;
using EquipWidgets::kDim;
using EquipWidgets::kGold;

namespace {

// The grid steps in Cell are 234 across and 108 down, which leaves gaps of 6 and 4 between cells.
// A change of size needs those steps changed too.
constexpr Vector2 kCell{228, 104};

// Places a kind in rows of three, counted from the top left: kind 4 is column 1 of row 1, so x =
// -234 + 234 = 0 and y = 472 - 108 = 364.
MonsterCollectItem& Cell(GameObject& parent, int kind, MonsterCollectManager& book) {
    const float x = -234.0f + 234.0f * static_cast<float>(kind % 3);
    const float y = 472.0f - 108.0f * static_cast<float>(kind / 3);
    auto& cell = uikit::Btn("MonsterCollectItem" + std::to_string(kind), parent, {x, y}, kCell, "", "UI/Collection/cell", {});
    ImageOf(cell)->color = kCard;
    GameObject& c = cell.gameObject();
    auto& item = c.AddComponent<MonsterCollectItem>();
    // item is itself a reference, so the capture stays bound to the component after Cell returns.
    // That component sits on the same object as the button, and the two go together.
    cell.onClick.AddListener([&item] { item.SelectItem(); });

    auto& select = UI::NewImage("SelectPanel", c, {}, kCell, "UI/Collection/select", Color{0.6f, 0.45f, 1, 0.35f});
    // The highlight covers the whole cell; as a raycast target it would catch the taps meant for
    // the button below.
    select.raycastTarget = false;
    select.gameObject().SetActive(false);
    item.SelectPanel = &select.gameObject();

    // The list has a slot for each kind, but a cell makes its own figure alone, so the other slots
    // stay null and readers must expect that.
    item.MonsterFigureObjects.assign(CollectionScreen::kKinds, nullptr);
    // Sprite numbers start at 1 while kinds start at 0: kind 0 uses "Monster/1".
    const std::string sprite = "Monster/" + std::to_string(kind + 1);
    auto& figure = UI::NewImage(sprite, c, {-88, 18}, {50, 50}, sprite);
    figure.raycastTarget = false;
    item.MonsterFigureObjects[static_cast<std::size_t>(kind)] = &figure.gameObject();
    item.LevelText = &uikit::Label("LevelText", c, {-88, -30}, {76, 22}, "", 14);
    item.AbilityText = &uikit::Label("AbilityText", c, {-16, 30}, {72, 38}, "", 12);
    item.NextAbilityText = &uikit::Label("NextAbilityText", c, {66, 30}, {96, 38}, "", 12);
    item.ExpSlider = &UI::NewSlider("ExpSlider", c, {28, 2}, {160, 12});
    // The slider is a progress bar here, so dragging is turned off.
    item.ExpSlider->interactable = false;
    item.ExpText = &uikit::Label("ExpText", c, {28, 2}, {160, 16}, "", 11);

    // Starts with the disabled look. The image is handed to the item as well as the object, so the
    // sprite can be changed later.
    auto& collect = uikit::Btn("CollectButton", c, {-6, -30}, {80, 36}, "등록", "UI/Buttons/Btn_Disable", [&item] { item.OnClickCollect(); });
    item.CollectButton = &collect.gameObject();
    item.CollectButtonImage = ImageOf(collect);
    auto& ruby = uikit::Btn("RubyCollectButton", c, {74, -30}, {78, 36}, "", "UI/Buttons/Btn_Disable", [&item] { item.OpenRubyCollectPanel(); });
    item.RubyCollectButton = &ruby.gameObject();
    item.RubyCollectButtonImage = ImageOf(ruby);
    auto& rubyIcon = UI::NewImage("RubyIcon", ruby.gameObject(), {-26, 0}, {18, 18}, "Gems/Gem/ruby");
    rubyIcon.raycastTarget = false;
    item.PriceText = &uikit::Label("PriceText", ruby.gameObject(), {10, 0}, {56, 30}, "", 13, kGold);

    auto& notice = UI::NewImage("Notice", c, {102, 40}, {18, 18}, "UI/Common/alert", Color{0.95f, 0.25f, 0.2f, 1});
    notice.raycastTarget = false;
    notice.gameObject().SetActive(false);
    item.Notice = &notice.gameObject();

    auto& effect = UI::NewImage("LevelUpEffect", c, {}, kCell, "Effect/collect", Color{1, 0.9f, 0.5f, 0.4f});
    effect.raycastTarget = false;
    // Hidden at the start like the highlight and the notice: a new cell shows none of its states
    // until its item turns them on.
    effect.gameObject().SetActive(false);
    item.LevelUpEffect = &effect.gameObject();

    // Over the cell of a kind never met: the darkened figure shows through; the jump stays tappable.
    auto& lock = UI::NewImage("LockPanel", c, {}, kCell, "UI/Collection/lock", Color{0.03f, 0.03f, 0.05f, 0.7f});
    lock.gameObject().SetActive(false);
    item.LockPanel = &lock.gameObject();
    uikit::Label("LockText", lock.gameObject(), {30, 22}, {150, 30}, "미발견", 16);
    auto& jump = uikit::Btn("LockFastMoveButton", lock.gameObject(), {30, -24}, {120, 38}, "이동", "UI/Buttons/Btn_Green", [&item] { item.FastMove(); });
    item.LockFastMoveButton = &jump.gameObject();

    // Build calls this with rising kinds, so an item's position in the list equals its kind,
    // provided the list was empty before.
    book.items.push_back(&item);
    return item;
}

}  // namespace

MonsterCollectManager& CollectionScreen::Build(GameObject& panel) {
    // The screen wakes when it is first shown, its rows made by then.
    panel.SetActive(false);
    auto& book = panel.AddComponent<MonsterCollectManager>();
    book.CollectionPanel = &panel;
    auto& cells = UI::NewStretched("CollectionItems", panel).gameObject();
    // The rows have to be in book.items before the panel is first shown, because the manager wakes
    // then.
    for (int kind = 0; kind < kKinds; ++kind) Cell(cells, kind, book);

    // One window serves all the cells. The frame and its buttons are children of this dimmed
    // backdrop, so switching the backdrop off hides everything at once.
    auto& dim = UI::NewImage("RubyCollectPanel", panel, {}, {}, {}, kDim);
    dim.rectTransform().Stretch();
    GameObject& window = dim.gameObject();
    auto& frame = UI::NewImage("Frame", window, {}, {520, 360}, "UI/Panel/window", kCard);
    uikit::Label("Title", frame.gameObject(), {0, 130}, {480, 50}, "루비로 도감 등록", 30).bold = true;
    UI::NewImage("RubyIcon", frame.gameObject(), {-50, 30}, {44, 44}, "Gems/Gem/ruby").raycastTarget = false;
    book.PriceText = &uikit::Label("PriceText", frame.gameObject(), {30, 30}, {160, 50}, "", 30, kGold);
    uikit::Btn("RubyCollectConfirm", frame.gameObject(), {-110, -110}, {190, 72}, "등록", "UI/Buttons/Btn_Red", [&book] { book.OnClickRubyCollect(); });
    // Cancelling just hides the window, without telling the manager; confirming goes through the
    // manager instead.
    uikit::Btn("RubyCollectCancel", frame.gameObject(), {110, -110}, {190, 72}, "취소", "UI/Buttons/Btn_Green", [&window] { window.SetActive(false); });
    window.SetActive(false);
    book.RubyCollectPanel = &window;

    // The close button is not made here but looked up in the panel passed in. A panel without one
    // is still built, and then nothing here calls ClosePanel.
    if (auto* closer = EquipWidgets::ChildButton(panel, "CloseButton")) closer->onClick.SetListener([&book] { book.ClosePanel(); });
    return book;
}
