// Sections: helpers | layout | row cells | the cash buy windows | the screen
#include "shop/ShopScreen.h"

#include "core/ObjectPoolManager.h"
#include "core/UiKit.h"
#include "shop/PurchaseManager.h"
#include "shop/ShopPageRows.h"
#include "shop/ShopItem.h"
#include "shop/ShopTab.h"
#include "shop/ShopTabManager.h"
#include "shop/StoreButtons.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;

// --- Helpers ----------------------------------------------------------------------------------

namespace {

using uikit::Btn;
using uikit::kCell;
using uikit::kDark;
using uikit::kDim;
using uikit::kLight;
using uikit::kSale;
using uikit::kWindow;
using uikit::Label;

const Color kLimit{0.08f, 0.08f, 0.12f, 0.85f};

// --- Layout -----------------------------------------------------------------------------------

// Which sheet rows each page sells, in cell order. Pages 0 and 1 belong to the summon screens,
// page 7 to the guild shop.
struct PageLayout {
    const char* title;
    std::vector<int> rows;
    void (*more)(GameObject& content, GameObject& popups) = nullptr;   // cells of the row variants
};

// Both ends are included: 5128 to 5131 gives four rows. A `last` below `first` gives none.
std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int i = first; i <= last; ++i) rows.push_back(i);
    return rows;
}

// Extends its own copy of the first list, keeping the order: 201 to 206 joined with 301 gives
// seven rows, 301 last.
std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The position in this list is the tab number, which kPremiumPage and the callers of Page rely on,
// so a page inserted in the middle renumbers those after it. The list is built once, on the first
// call.
const std::vector<PageLayout>& Layout() {
    static const std::vector<PageLayout> pages = {
        {"장비 소환", {}},
        {"소환", {}},
        {"패키지", Range(5128, 5131), &ShopPageRows::Packages},
        {"일반 상점", Joined(Range(101, 111), Range(1, 12)), &ShopPageRows::General},
        {"다이아", Joined(Range(201, 206), {301})},
        {"마일리지", Joined(Range(501, 505), Range(511, 514))},
        {"이벤트", Range(521, 524), &ShopPageRows::Event},
        {"길드 상점", {}, &ShopPageRows::Guild},
    };
    return pages;
}

std::vector<GameObject*> pages;   // of the current screen, by tab
constexpr std::size_t kPremiumPage = 4;   // the real-money buy buttons lead its rows

// --- Row cells --------------------------------------------------------------------------------

constexpr Vector2 kCellSize{300, 230};

// RowCell hands the cell over inactive, so the index and the widgets are set before activation
// makes the component draw itself.
ShopItem& Cell(GameObject& parent, int index) {
    ShopScreen::RowWidgets w = ShopScreen::RowCell(parent, "ShopItem_" + std::to_string(index));
    auto& cell = w.root->AddComponent<ShopItem>();
    cell.index = index;
    ShopScreen::Attach(cell, w);
    w.root->SetActive(true);
    return cell;
}

GameObject& RowPage(GameObject& parent, GameObject& popups, const PageLayout& layout) {
    auto& view = UI::NewScrollView("ShopRows", parent, {0, -60}, {640, 960});
    GameObject& content = view.content->gameObject();
    auto& grid = content.AddComponent<engine::LayoutGroup>();
    grid.axis = engine::LayoutGroup::Axis::Grid;
    // Two columns of 300 with 12 between them and 14 on the left take 626 of the view's 640, which
    // leaves 14 on the right.
    grid.columns = 2;
    grid.cellSize = kCellSize;
    grid.spacing = 12;
    grid.paddingLeft = 14;
    grid.paddingTop = 10;
    grid.fitContent = true;
    for (int index : layout.rows) Cell(content, index);
    if (layout.more) layout.more(content, popups);
    // Returns the scroll view and not its content, because Build looks for the ScrollRect on this
    // object.
    return view.gameObject();
}

// --- The cash buy windows ---------------------------------------------------------------------

struct Head {
    GameObject* frame;
    GameObject* sale;
    engine::Text* saleText;
    engine::Image* icon;
    engine::Text* name;
    engine::Text* price;
};

// Builds the parts both buy windows share and leaves the window hidden. `panel` receives the
// dimmed root, the object to show and hide; the returned Head gives the frame, for further
// content, and the widgets to fill. The button listeners hold `m` by reference, so it has to
// outlive the window.
Head BuyWindow(GameObject& parent, const std::string& name, Vector2 size, PurchaseManager& m, GameObject** panel) {
    auto& dim = UI::NewImage(name, parent, {}, {}, {}, kDim);
    dim.rectTransform().Stretch();
    *panel = &dim.gameObject();
    auto& frame = UI::NewImage("Frame", dim.gameObject(), {}, size, "UI/Panel/window", kWindow);
    GameObject& f = frame.gameObject();
    Head head{};
    head.frame = &f;
    // Positions count from the centre, so the top edge is at half the height. A window 520 high
    // has its name at 210, its icon at 110 and its lower buttons at -200; one 900 high has them at
    // 400, 300 and -390.
    head.name = &Label("NameText", f, {0, size.y / 2 - 50}, {size.x - 40, 44}, "", 30);
    head.icon = &UI::NewImage("ItemImage", f, {0, size.y / 2 - 150}, {120, 120});
    auto& sale = UI::NewImage("SaleTag", f, {-size.x / 2 + 70, size.y / 2 - 50}, {90, 36}, {}, kSale);
    head.sale = &sale.gameObject();
    head.saleText = &Label("SaleText", sale.gameObject(), {}, {90, 36}, "", 20);
    auto& buy = Btn("PurchaseButton", f, {-110, -size.y / 2 + 60}, {200, 72}, "", [&m] { m.PurchaseButton(); });
    UI::NewImage("GoodsImage", buy.gameObject(), {-70, 0}, {36, 36}, "UI/Shop/dia").raycastTarget = false;
    head.price = &Label("PriceText", buy.gameObject(), {15, 0}, {140, 60}, "", 26, kDark);
    Btn("CloseButton", f, {110, -size.y / 2 + 60}, {200, 72}, "닫기", [&m] { m.CloseButton(); });
    Btn("GoDiaShopButton", f, {size.x / 2 - 70, size.y / 2 - 50}, {110, 48}, "충전", [&m] { m.GoDiaShop(); });
    dim.gameObject().SetActive(false);
    return head;
}

}  // namespace

// Builds the widgets that plain cells and the row variants share, with no row component and no
// press handler. The caller adds both and then activates the root.
ShopScreen::RowWidgets ShopScreen::RowCell(GameObject& parent, const std::string& name) {
    auto& root = UI::NewImage(name, parent, {}, kCellSize, {}, kCell);
    GameObject& o = root.gameObject();
    o.SetActive(false);   // the cell reads its row once it is whole
    RowWidgets w{};
    w.root = &o;
    // The parts stack without overlapping: title from 108 to 72, image 70 to -10, item count -3 to
    // -33, limit panel -33 to -63, and the button -65 to -115, which is the cell's lower edge.
    w.Title = &Label("Title", o, {0, 90}, {280, 36}, "", 24);
    w.ItemImage = &UI::NewImage("ItemImage", o, {0, 30}, {80, 80});
    w.ItemImage->raycastTarget = false;
    w.ItemCountText = &Label("ItemCountText", o, {0, -18}, {280, 30}, "", 22);
    auto& limit = UI::NewImage("LimitCountPanel", o, {0, -48}, {200, 30}, {}, kLimit);
    limit.raycastTarget = false;
    w.LimitCountPanel = &limit.gameObject();
    w.LimitCountText = &Label("LimitCountText", limit.gameObject(), {}, {200, 30}, "", 20);
    auto& sale = UI::NewImage("SaleTag", o, {-110, 90}, {70, 34}, {}, kSale);
    sale.raycastTarget = false;
    w.SaleTag = &sale.gameObject();
    w.SaleText = &Label("SaleText", sale.gameObject(), {}, {70, 34}, "", 18);
    w.BuyButton = &Btn("BuyButton", o, {0, -90}, {260, 50}, "", {});
    w.GoodsImage = &UI::NewImage("GoodsImage", w.BuyButton->gameObject(), {-95, 0}, {36, 36});
    w.GoodsImage->raycastTarget = false;
    w.PriceText = &Label("PriceText", w.BuyButton->gameObject(), {15, 0}, {200, 44}, "", 24, kDark);
    return w;
}

void ShopScreen::Attach(ShopItem& cell, const RowWidgets& w) {
    cell.Title = w.Title;
    cell.ItemImage = w.ItemImage;
    cell.ItemCountText = w.ItemCountText;
    cell.LimitCountPanel = w.LimitCountPanel;
    cell.LimitCountText = w.LimitCountText;
    cell.SaleTag = w.SaleTag;
    cell.SaleText = w.SaleText;
    cell.BuyButton = &w.BuyButton->gameObject();
    cell.GoodsImage = w.GoodsImage;
    cell.PriceText = w.PriceText;
    ShopItem* self = &cell;
    // The call is virtual, so a subclass's own PurchaseButton runs. Listeners add up: attaching
    // the same cell twice would handle each press twice.
    w.BuyButton->onClick.AddListener([self] { self->PurchaseButton(); });
}

void ShopScreen::RegisterTemplates(engine::World& world) {
    // The name is the one Build gives the pool, and the two have to stay the same.
    world.RegisterTemplate("ShopListItem", [](GameObject* parent) -> GameObject& {
        auto& root = UI::NewImage("ShopListItem", *parent, {}, {480, 80}, {}, kCell);
        GameObject& o = root.gameObject();
        auto& cell = o.AddComponent<ShopListItem>();
        cell.ItemImage = &UI::NewImage("ItemImage", o, {-200, 0}, {64, 64});
        cell.ItemInfoText = &Label("ItemInfoText", o, {40, 0}, {380, 76}, "", 22);
        return o;
    });
}

// --- The screen -------------------------------------------------------------------------------

engine::GameObject* ShopScreen::Page(int tab) {
    // The signed tests come before the cast, where -1 would turn into a huge index. A negative
    // tab, one past the last page, or a call before the first Build gives null.
    return tab >= 0 && tab < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(tab)] : nullptr;
}

void ShopScreen::Build(GameObject& panel, GameObject& popups) {
    RegisterTemplates(engine::World::Current());
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        pools->AddPool({.name = "ShopListItem", .startSize = 0, .isUI = true});

    auto& tabs = panel.AddComponent<ShopTabManager>();
    // Entries of an earlier screen would push the new pages to higher numbers: after eight old
    // ones, the new page 0 would sit at 8.
    pages.clear();
    const auto& layout = Layout();
    const float width = 640.0f / static_cast<float>(layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const int index = static_cast<int>(i);
        // Eight tabs over 640 are 80 wide each, centred from -280 to 280 in steps of 80. The
        // buttons are 4 narrower, which leaves the gaps.
        const float x = -320 + width * (static_cast<float>(i) + 0.5f);
        auto& button = Btn("ShopTab" + std::to_string(i), panel, {x, 470}, {width - 4, 60}, "",
                           [&tabs, index] { tabs.OnClickTab(index); });
        auto& tab = button.gameObject().AddComponent<ShopTab>();
        tab.index = index;
        tab.Nomal = &Label("Nomal", button.gameObject(), {}, {width - 4, 60}, layout[i].title, 18, kDark).gameObject();
        auto& select = Label("Select", button.gameObject(), {}, {width - 4, 60}, layout[i].title, 18, {0.85f, 0.55f, 0.1f, 1});
        select.bold = true;
        tab.Select = &select.gameObject();
        tabs.Tabs.push_back(&tab);

        GameObject& page = UI::NewRect("ShopPage" + std::to_string(i), panel, {0, -40}, {660, 1000}).gameObject();
        // The two summon tabs have neither rows nor variants. They still get an empty page, which
        // keeps tab numbers and panels in step.
        if (!layout[i].rows.empty() || layout[i].more) {
            GameObject& rows = RowPage(page, popups, layout[i]);
            if (i == kPremiumPage) StoreButtons::Build(rows.GetComponent<engine::ScrollRect>()->content->gameObject());
        }
        tabs.Panels.push_back(&page);
        pages.push_back(&page);
    }
    // Runs after the loop, when Tabs and Panels hold their entries at matching positions.
    tabs.OnClickTab(0);

    // One manager serves both windows. It comes first because their buttons refer to it.
    auto& manager = GameObject::Create("PurchaseManager").AddComponent<PurchaseManager>();
    PurchaseManager& m = manager;
    Head one = BuyWindow(popups, "OnePanel", {560, 520}, m, &m.OnePanel);
    m.SaleTag = one.sale;
    m.SaleText = one.saleText;
    m.ItemImage = one.icon;
    m.NameText = one.name;
    m.PriceText = one.price;
    Head package = BuyWindow(popups, "PackagePanel", {600, 900}, m, &m.PackagePanel);
    m.PackageSaleTag = package.sale;
    m.PackageSaleText = package.saleText;
    m.PackageItemImage = package.icon;
    m.PackageNameText = package.name;
    m.PackagePriceText = package.price;
    // In a window 900 high the list spans 200 to -280, between the icon, which ends at 240, and
    // the lower buttons, which begin at -354.
    auto& list = UI::NewRect("ItemList", *package.frame, {0, -40}, {500, 480});
    auto& stack = list.gameObject().AddComponent<engine::LayoutGroup>();
    stack.spacing = 8;
    m.ItemListTransform = &list.gameObject();

    auto& event = UI::NewImage("EventPanel", popups, {}, {560, 360}, "UI/Panel/window", kWindow);
    Label("Text", event.gameObject(), {0, 60}, {500, 100}, "이벤트 상점에서 특별한 상품을 만나보세요.", 26);
    Btn("GoEventShopButton", event.gameObject(), {-110, -110}, {200, 72}, "이동", [&m] { m.GoEventShop(); });
    // The capture refers to the image object, not to a local variable, so it still holds after
    // Build returns.
    Btn("CloseButton", event.gameObject(), {110, -110}, {200, 72}, "닫기",
        [&event] { event.gameObject().SetActive(false); });
    m.EventPanel = &event.gameObject();
    event.gameObject().SetActive(false);
}
