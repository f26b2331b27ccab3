// Sections: helpers | chains | resets | the all-ads row | guild rows | pages
#include "shop/ShopPageRows.h"

#include "core/GameData.h"
#include "core/UiKit.h"
#include "core/sheets/MissionSheets.h"
#include "shop/EventShopItem.h"
#include "shop/GuildShopItem.h"
#include "shop/ResetEventItem.h"
#include "shop/ShopScreen.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <string>
#include <utility>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using uikit::Btn;
using uikit::kDim;
using uikit::kWindow;
using uikit::Label;

namespace {

// --- Helpers ----------------------------------------------------------------------------------

const Color kCover{0.05f, 0.05f, 0.08f, 0.82f};
const Color kStepOn{0.85f, 0.55f, 0.1f, 1};
const Color kStepOff{0.35f, 0.35f, 0.42f, 1};

// A cover over a whole cell that takes its presses, with a caption.
GameObject& Cover(GameObject& cell, const std::string& name, engine::Text** text, const std::string& caption) {
    auto& cover = UI::NewImage(name, cell, {}, {300, 230}, {}, kCover);
    auto& label = Label("LockText", cover.gameObject(), {}, {280, 120}, caption, 24);
    // Guild rows keep the label, as their caption starts empty; the chains pass null because
    // theirs is fixed.
    if (text) *text = &label;
    return cover.gameObject();
}

// A window on the popup layer behind a dimmed screen, hidden.
GameObject& Window(GameObject& popups, const std::string& name, Vector2 size, GameObject** frame) {
    // The dimmed image is the window's root, so showing or hiding it takes the frame and its
    // contents along. The caller gets the root as the return value and the frame, to be filled,
    // through `frame`.
    auto& dim = UI::NewImage(name, popups, {}, {}, {}, kDim);
    dim.rectTransform().Stretch();
    *frame = &UI::NewImage("Frame", dim.gameObject(), {}, size, "UI/Panel/window", kWindow).gameObject();
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

// --- Chains -----------------------------------------------------------------------------------

int Steps(const std::string& fragment) {
    int n = 0;
    // The comparison adds 1 for a code that contains the fragment anywhere and 0 otherwise.
    for (const PurchaseInfoObj& row : GameData::purchaseInfo()) n += row.itemCode.find(fragment) != std::string::npos;
    return n;
}

// Builds the cell and the popup of one package chain. `Row` must offer the widget fields set here
// and the handlers the buttons call. The cell is returned still inactive, so that the page can set
// what is left before activating it.
template <class Row> Row& Chain(GameObject& content, GameObject& popups, const std::string& code) {
    ShopScreen::RowWidgets w = ShopScreen::RowCell(content, "EventShopItem_" + code);
    auto& row = w.root->AddComponent<Row>();
    row.itemCode = code;
    row.TitleText = w.Title;
    row.ItemImage = w.ItemImage;
    row.ItemCountText = w.ItemCountText;
    row.LimitCountPanel = w.LimitCountPanel;
    row.LimitCountText = w.LimitCountText;
    row.GoodsImage = w.GoodsImage;
    row.PriceText = w.PriceText;
    row.BuyButton = &w.BuyButton->gameObject();
    // The chain gets no pointer to the cell's sale tag, so the tag is hidden here; the package
    // panel below has one of its own.
    w.SaleTag->SetActive(false);
    // The listeners hold this plain pointer, so the component has to outlive the buttons of both
    // the cell and the popup.
    Row* self = &row;
    w.BuyButton->onClick.AddListener([self] { self->SetPackagePanel(); });
    row.LockPanel = &Cover(*w.root, "LockPanel", nullptr, "구매 완료");

    GameObject* f = nullptr;
    const Vector2 size{600, 980};
    row.PackagePanel = &Window(popups, "EventPackagePanel_" + code, size, &f);
    row.PackageTitleText = &Label("PackageTitleText", *f, {0, 430}, {520, 50}, "", 32);
    row.PackageImage = &UI::NewImage("PackageImage", *f, {0, 310}, {140, 140});
    auto& sale = UI::NewImage("PackageSaleTag", *f, {-220, 430}, {100, 40}, {}, uikit::kSale);
    row.PackageSaleTag = &sale.gameObject();
    row.PackageSaleText = &Label("PackageSaleText", sale.gameObject(), {}, {100, 40}, "", 20);
    auto& limit = UI::NewImage("PackageLimitCountPanel", *f, {0, 210}, {220, 36}, {}, kCover);
    row.PackageLimitCountPanel = &limit.gameObject();
    row.PackageLimitCountText = &Label("PackageLimitCountText", limit.gameObject(), {}, {220, 36}, "", 22);
    // The dots follow the sheet: one step for each row whose code contains the chain's code. With
    // no such row both toggle lists stay empty.
    const int steps = Steps(code);
    for (int i = 0; i < steps; ++i) {
        // Centres the dots, 60 apart: three steps stand at -60, 0 and 60, four at -90, -30, 30 and
        // 90.
        const Vector2 at{-30.0f * static_cast<float>(steps - 1) + 60.0f * static_cast<float>(i), 160};
        // The two dots of a step share one place, and both lists use the step's number as their
        // position, so they must be filled in the same pass.
        row.OffToggles.push_back(&UI::NewImage("OffToggle" + std::to_string(i), *f, at, {28, 28}, {}, kStepOff).gameObject());
        row.OnToggles.push_back(&UI::NewImage("OnToggle" + std::to_string(i), *f, at, {34, 34}, {}, kStepOn).gameObject());
    }
    auto& list = UI::NewRect("ItemList", *f, {0, -80}, {500, 420});
    auto& stack = list.gameObject().AddComponent<engine::LayoutGroup>();
    stack.spacing = 8;
    row.ItemListTransform = &list.gameObject();
    Btn("PrevButton", *f, {-250, 0}, {70, 90}, "<", [self] { self->PrevButton(); });
    Btn("NextButton", *f, {250, 0}, {70, 90}, ">", [self] { self->NextButton(); });
    engine::Button& buy = Btn("PurchaseButton", *f, {-110, -420}, {200, 72}, "", [self] { self->OnClickPurchase(); });
    // The icon lies on the button and must not take the presses meant for it.
    UI::NewImage("GoodsImage", buy.gameObject(), {-70, 0}, {36, 36}, "UI/Shop/dia").raycastTarget = false;
    row.PackagePriceText = &Label("PackagePriceText", buy.gameObject(), {15, 0}, {140, 60}, "", 26, uikit::kDark);
    Btn("CloseButton", *f, {110, -420}, {200, 72}, "닫기", [self] { self->ClosePanel(); });
    return row;
}

// --- Resets -----------------------------------------------------------------------------------

template <class Row> void Reset(GameObject& content, GameObject& popups, int index, const std::string& question) {
    ShopScreen::RowWidgets w = ShopScreen::RowCell(content, "ResetEventItem_" + std::to_string(index));
    auto& row = w.root->AddComponent<Row>();
    row.index = index;
    // Attach wires the button to the virtual PurchaseButton, which for a reset row opens the
    // confirmation instead of selling. Clearing SaleTag has to follow, since Attach sets that
    // pointer; with null, UpdateUI cannot show the badge again.
    ShopScreen::Attach(row, w);
    row.SaleTag = nullptr;   // reset rows carry no sale badge
    w.SaleTag->SetActive(false);
    GameObject* f = nullptr;
    row.ResetPanel = &Window(popups, "ResetPanel_" + std::to_string(index), {560, 420}, &f);
    Label("Text", *f, {0, 60}, {500, 160}, question, 28);
    Row* self = &row;
    Btn("AcceptButton", *f, {-110, -130}, {200, 72}, "확인", [self] { self->ResetEventPack(); });
    Btn("CloseButton", *f, {110, -130}, {200, 72}, "취소", [self] { self->CloseResetPanel(); });
    // Last, because enabling the cell makes it look up its index and draw through the widgets set
    // above.
    w.root->SetActive(true);
}

}  // namespace

// --- Pages ------------------------------------------------------------------------------------

void ShopPageRows::Packages(GameObject& content, GameObject& popups) {
    auto& chain = Chain<EventShopItem>(content, popups, "growth_chain");
    chain.itemIndex = 0;
    chain.gameObject().SetActive(true);
    // 903 is the row that is paid for, not one that is restored; those are 5128 to 5131.
    Reset<ResetEventItemAll>(content, popups, 903, "스페셜 패키지 구매 횟수를\n초기화하시겠습니까?");
}

void ShopPageRows::General(GameObject& content, GameObject&) {
    ShopScreen::RowWidgets w = ShopScreen::RowCell(content, "GetAdItemAll");
    auto& row = w.root->AddComponent<GetAdItemAll>();
    // The row component is handed no widgets, so its texts are written here and the parts it has
    // no use for are hidden.
    w.Title->SetText("모든 광고 보상");
    w.PriceText->SetText("광고 보기");
    w.GoodsImage->gameObject().SetActive(false);
    w.SaleTag->SetActive(false);
    w.LimitCountPanel->SetActive(false);
    GetAdItemAll* self = &row;
    w.BuyButton->onClick.AddListener([self] { self->PurchaseButton(); });
    w.root->SetActive(true);
}

void ShopPageRows::Event(GameObject& content, GameObject& popups) {
    auto& chain = Chain<EventShopItem2>(content, popups, "event_pack");
    // Only this chain has a date label, and it has to be in place before the cell is activated.
    chain.EventDateText = &Label("EventDateText", chain.gameObject(), {0, 60}, {280, 28}, "", 18);
    chain.gameObject().SetActive(true);
    // Rows 901 and 902 restore the same counters, those of the codes containing "event_pack",
    // which is also the fragment the chain above is built from.
    Reset<ResetEventItem>(content, popups, 901, "이벤트 열쇠 패키지 구매 횟수를\n초기화하시겠습니까?");
    Reset<ResetEventItem2>(content, popups, 902, "이벤트 소환 패키지 구매 횟수를\n초기화하시겠습니까?");
}

void ShopPageRows::Guild(GameObject& content, GameObject&) {
    // Rows 701 to 706 and the guild level each needs.
    static constexpr std::pair<int, int> kRows[] = {{701, 1}, {702, 1}, {703, 2}, {704, 3}, {705, 4}, {706, 5}};
    for (const auto& [index, level] : kRows) {
        ShopScreen::RowWidgets w = ShopScreen::RowCell(content, "GuildShopItem_" + std::to_string(index));
        auto& row = w.root->AddComponent<GuildShopItem>();
        row.index = index;
        row.lockLevel = level;
        ShopScreen::Attach(row, w);
        row.SaleTag = nullptr;
        w.SaleTag->SetActive(false);
        // The label is stored in LockText because the caption is still empty here. The cover is in
        // place before the cell is activated.
        row.LockPanel = &Cover(*w.root, "LockPanel", &row.LockText, "");
        w.root->SetActive(true);
    }
}
