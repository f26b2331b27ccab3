// Sections: helpers | a rung row | one pass | the screen
#include "shop/PassScreen.h"

#include "core/UiKit.h"
#include "shop/LevelPass.h"
#include "shop/PassItem.h"
#include "shop/PassTab.h"
#include "shop/ShopTab.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using uikit::Btn;
using uikit::kCell;
using uikit::kDark;
using uikit::Label;

namespace {

// --- Helpers ----------------------------------------------------------------------------------

const Color kCover{0.05f, 0.05f, 0.08f, 0.8f};
const Color kReached{0.55f, 0.45f, 0.95f, 1};
const Color kSelected{0.85f, 0.55f, 0.1f, 1};
constexpr float kRowHeight = 76;
// Eight units lower than the row, which leaves four above and four below each cell.
constexpr Vector2 kCellSize{270, 68};

// --- A rung row -------------------------------------------------------------------------------

template <class Cell> Cell& Rung(GameObject& row, const std::string& name, float x, bool free) {
    // The button starts without a handler because the cell it has to call is added to its object
    // only afterwards.
    auto& button = Btn(name, row, {x, 0}, kCellSize, "", {});
    button.gameObject().GetComponent<engine::Image>()->color = kCell;
    GameObject& o = button.gameObject();
    auto& cell = o.AddComponent<Cell>();
    cell.isFreePass = free;
    cell.ItemImage = &UI::NewImage("ItemImage", o, {-100, 0}, {52, 52});
    // The icon lies on top of the button, so it is kept out of hit testing and presses still reach
    // the button.
    cell.ItemImage->raycastTarget = false;
    cell.TitleText = &Label("TitleText", o, {30, 14}, {190, 30}, "", 20);
    cell.ItemCountText = &Label("ItemCountText", o, {30, -16}, {190, 30}, "", 22);
    auto& got = UI::NewImage("GetPanel", o, {}, kCellSize, {}, kCover);
    // The claimed and locked covers let presses through as well. GetItem then answers the tap with
    // a message saying why nothing is granted.
    got.raycastTarget = false;
    Label("Text", got.gameObject(), {}, kCellSize, "수령 완료", 24);
    cell.GetPanel = &got.gameObject();
    auto& lock = UI::NewImage("LockPanel", o, {}, kCellSize, "UI/Common/lock", kCover);
    lock.raycastTarget = false;
    cell.LockPanel = &lock.gameObject();
    // The listener copies a plain pointer to the cell. Cell and button sit on the same game
    // object, so the pointer serves for as long as that object keeps both.
    Cell* self = &cell;
    button.onClick.AddListener([self] { self->GetItem(); });
    return cell;
}

// --- One pass ---------------------------------------------------------------------------------

template <class Board, class Cell> Board& Pass(GameObject& parent, const std::string& name) {
    GameObject& view = UI::NewRect(name, parent, {0, -40}, {700, 1080}).gameObject();
    view.SetActive(false);   // the board starts once the whole view stands
    auto& board = view.AddComponent<Board>();
    // The button handlers below capture this pointer by value, since they run long after this
    // function has returned.
    Board* self = &board;

    // page tabs, as many as the pass has pages
    auto& strip = UI::NewScrollView("PassTabScroll", view, {0, 450}, {660, 70});
    strip.horizontal = true;
    strip.vertical = false;
    auto& content = *strip.content;
    // Anchors and pivot at the top left pin the strip's left edge, so added tabs extend it to the
    // right and page 0 stays at the start.
    content.anchorMin = {0, 1};
    content.anchorMax = {0, 1};
    content.pivot = {0, 1};
    auto& line = content.gameObject().AddComponent<engine::LayoutGroup>();
    line.axis = engine::LayoutGroup::Axis::Horizontal;
    line.spacing = 6;
    line.fitContent = true;
    board.TabScroll = &strip;
    // The page count is read once, while building, so pages added to the table later get no tab.
    // Tabs are pushed in page order, which keeps a tab's position in the list equal to its page
    // number.
    for (int page = 0; page < board.kind.Pages(); ++page) {
        // The page is captured by value; a reference to the loop variable would dangle by the time
        // of a click.
        engine::Button& button = Btn("PassTab" + std::to_string(page), content.gameObject(), {}, {150, 64}, "",
                           [self, page] { self->OnClickTab(page); });
        auto& tab = button.gameObject().AddComponent<PassTab>();
        tab.index = page;
        // Two labels share the same spot, one for each look, and PassTab::SetTabInfo shows exactly
        // one of them. Both texts start empty and are filled through SetTitle.
        tab.TitleText = &Label("Nomal", button.gameObject(), {}, {150, 64}, "", 20, kDark);
        tab.Nomal = &tab.TitleText->gameObject();
        tab.TitleText2 = &Label("Select", button.gameObject(), {}, {150, 64}, "", 20, kSelected);
        tab.TitleText2->bold = true;
        tab.Select = &tab.TitleText2->gameObject();
        board.Tabs.push_back(&tab);
    }

    board.ExpText = &Label("ExpText", view, {0, 380}, {640, 40}, "", 28);
    board.ExpSlider = &UI::NewSlider("ExpSlider", view, {0, 340}, {560, 24});
    // The slider only displays progress, so the player must not be able to drag it.
    board.ExpSlider->interactable = false;
    board.PassInfoText = &Label("PassInfoText", view, {0, 275}, {640, 70}, "", 24);
    Label("FreeHeader", view, {-80, 215}, {270, 36}, "무료", 24);
    Label("BuyHeader", view, {200, 215}, {270, 36}, "프리미엄", 24);

    // ten rungs: the reached marker, the free cell, the paid cell
    auto& rungs = UI::NewScrollView("PassItemScroll", view, {0, -150}, {660, 700});
    board.ItemScroll = &rungs;
    GameObject& list = rungs.content->gameObject();
    auto& stack = list.AddComponent<engine::LayoutGroup>();
    stack.spacing = 6;
    stack.fitContent = true;
    // One pass of the loop adds one entry to each of the three lists, so the same position in
    // ToggleObjs, FreePassItems and BuyPassItems means the same row. Ten rows of 76 with nine gaps
    // of 6 take 814 units against a view of 700, which is why the list scrolls.
    for (int i = 0; i < 10; ++i) {
        GameObject& row = UI::NewRect("PassRow" + std::to_string(i), list, {}, {660, kRowHeight}).gameObject();
        auto& marker = UI::NewImage("ToggleObj", row, {-300, 0}, {30, 30}, "UI/Common/check", kReached);
        marker.raycastTarget = false;
        board.ToggleObjs.push_back(&marker.gameObject());
        board.FreePassItems.push_back(&Rung<Cell>(row, "FreePassItem" + std::to_string(i), -80, true));
        board.BuyPassItems.push_back(&Rung<Cell>(row, "BuyPassItem" + std::to_string(i), 200, false));
    }
    // Over the paid column while the page is not bought; it takes the presses meant for it.
    auto& cover = UI::NewImage("BuyPassLockPanel", view, {200, -150}, {280, 700}, {}, kCover);
    Label("Text", cover.gameObject(), {}, {260, 120}, "패스 구매 시\n수령 가능", 26);
    board.BuyPassLockPanel = &cover.gameObject();

    Btn("GetAllButton", view, {-160, -545}, {280, 76}, "모두 받기", [self] { self->GetAllButton(); });
    engine::Button& buy = Btn("BuyPassButton", view, {160, -545}, {280, 76}, "패스 구매", [self] { self->BuyPass(); });
    board.BuyPassButtonImage = buy.gameObject().GetComponent<engine::Image>();
    return board;
}

}  // namespace

// --- The screen -------------------------------------------------------------------------------

void PassScreen::Build(GameObject& panel) {
    GameObject& holder = UI::NewRect("PassViews", panel, {}, {720, 1280}).gameObject();
    // The tab bar lives on the holder, next to the three views it switches between.
    auto& kinds = holder.AddComponent<NomalTabManager>();
    const std::array<const char*, 3> titles{"레벨 패스", "스테이지 패스", "뉴비 패스"};
    // The order here must match the titles above: position i picks the title, the tab index and
    // the panel alike. Swapping two boards alone would put a pass under another one's title.
    std::array<PassBoard*, 3> boards{&Pass<LevelPass, LevelPassItem>(holder, "LevelPassView"),
                                     &Pass<StagePass, PassItem>(holder, "StagePassView"),
                                     &Pass<NewbiePass, NewbiePassItem>(holder, "NewbiePassView")};
    for (int i = 0; i < 3; ++i) {
        // Tab centres fall at -220, 0 and 220; with a width of 212 that leaves gaps of 8. The
        // handler captures the tab bar by reference, which refers to the component on the holder
        // and so stays valid after Build returns.
        auto& button = Btn("PassKindTab" + std::to_string(i), holder, {-220.0f + 220.0f * static_cast<float>(i), 500},
                           {212, 60}, "", [&kinds, i] { kinds.OnClickTab(i); });
        auto& tab = button.gameObject().AddComponent<NomalTab>();
        tab.index = i;
        tab.Nomal = &Label("Nomal", button.gameObject(), {}, {212, 60}, titles[static_cast<std::size_t>(i)], 22, kDark).gameObject();
        auto& select = Label("Select", button.gameObject(), {}, {212, 60}, titles[static_cast<std::size_t>(i)], 22, kSelected);
        select.bold = true;
        tab.Select = &select.gameObject();
        kinds.Tabs.push_back(&tab);
        kinds.Panels.push_back(&boards[static_cast<std::size_t>(i)]->gameObject());
    }
    // Pass leaves each view inactive, so a first choice has to be made here. It comes after the
    // loop because the tab bar needs its tabs and panels registered before it can switch them.
    kinds.OnClickTab(0);
}
