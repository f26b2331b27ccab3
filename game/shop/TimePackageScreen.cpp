/*
 * Builds the time store's two popup panels, the pooled list cell and the click on the store icon.
 * Build registers the cell template and its pool, then creates each window and has TierView fill
 * it and store the element pointers in the manager. From then on the manager writes texts,
 * pictures and toggles through those pointers, and the buttons call back into it. The button
 * callbacks hold the manager by reference, so it has to outlive the panels.
 */
#include "shop/TimePackageScreen.h"

#include "core/ObjectPoolManager.h"
#include "core/UiKit.h"
#include "shop/TimePackageManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <functional>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace {

using uikit::Btn;
using uikit::kDark;
using uikit::kDim;
using uikit::kLight;
using uikit::kSale;
using uikit::kWindow;

const Color kOff{0.35f, 0.35f, 0.45f, 1};
const Color kOn{1.0f, 0.8f, 0.3f, 1};

// One panel's tier view inside `frame`, centred at `x`: title, toggles, picture, sale tag, item
// cells, price on the buy button, and the previous and next buttons.
void TierView(TimePackageManager::TierView& v, GameObject& frame, float x, std::function<void()> prev,
              std::function<void()> next, std::function<void()> buy) {
    // Texts start empty because ShowTier sets them each time a tier is shown.
    v.TitleText = &UI::NewLabel("TitleText", frame, {x, 330}, {420, 44}, "", 30, kLight);
    for (int j = 0; j < TimePackageManager::kTiers; ++j) {
        // Toggles stand 40 apart, so the ten run from x - 180 to x + 180 around the centre. The
        // "off" and "on" images share one spot, and ShowTier shows at most one of them.
        const Vector2 at{x - 180 + 40.0f * static_cast<float>(j), 270};
        auto& off = UI::NewImage("OffToggle" + std::to_string(j), frame, at, {30, 30}, {}, kOff);
        auto& on = UI::NewImage("OnToggle" + std::to_string(j), frame, at, {34, 34}, {}, kOn);
        v.OffToggles[static_cast<std::size_t>(j)] = &off.gameObject();
        v.OnToggles[static_cast<std::size_t>(j)] = &on.gameObject();
        off.gameObject().SetActive(false);
        on.gameObject().SetActive(false);
    }
    v.PackageImage = &UI::NewImage("PackageImage", frame, {x, 160}, {140, 140});
    auto& sale = UI::NewImage("SaleTag", frame, {x - 150, 200}, {90, 36}, {}, kSale);
    v.SaleTag = &sale.gameObject();
    // The text is a child of the tag, so hiding the tag hides both.
    v.SaleText = &UI::NewLabel("SaleText", sale.gameObject(), {}, {90, 36}, "", 20, kLight);
    auto& list = UI::NewRect("ItemList", frame, {x, -60}, {420, 260});
    // The layout group places the item cells that ShowTier spawns under this object, so they need
    // no positions of their own.
    list.gameObject().AddComponent<engine::LayoutGroup>().spacing = 6;
    v.ItemListTransform = &list.gameObject();
    Btn("PrevButton", frame, {x - 200, 160}, {60, 80}, "<", std::move(prev));
    Btn("NextButton", frame, {x + 200, 160}, {60, 80}, ">", std::move(next));
    auto& buyButton = Btn("BuyButton", frame, {x, -250}, {240, 72}, "", std::move(buy));
    // The picture takes no pointer hits itself, which leaves them to the buy button beneath it.
    UI::NewImage("GoodsImage", buyButton.gameObject(), {-80, 0}, {36, 36}, "UI/Shop/dia").raycastTarget = false;
    v.PriceText = &UI::NewLabel("PriceText", buyButton.gameObject(), {15, 0}, {160, 60}, "", 26, kDark);
}

// Creates a dimmed layer stretched over the parent with a framed window on it. The layer is
// returned, so switching it off hides the whole popup, while the frame comes back through
// `frameOut` as the parent for the contents.
GameObject& Window(const std::string& name, GameObject& parent, Vector2 size, GameObject** frameOut) {
    auto& dim = UI::NewImage(name, parent, {}, {}, {}, kDim);
    dim.rectTransform().Stretch();
    auto& frame = UI::NewImage("Frame", dim.gameObject(), {}, size, "UI/Panel/window", kWindow);
    GameObject* self = &dim.gameObject();
    // The button sits 40 in from the top right corner, at (270, 360) for a window of 620 by 800.
    // Closing only hides the popup, so it can be shown again without a rebuild.
    Btn("CloseButton", frame.gameObject(), {size.x / 2 - 40, size.y / 2 - 40}, {60, 60}, "X",
        [self] { self->SetActive(false); });
    *frameOut = &frame.gameObject();
    return dim.gameObject();
}

}  // namespace

void TimePackageScreen::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate("TimePackListItem", [](GameObject* parent) -> GameObject& {
        auto& root = UI::NewImage("TimePackListItem", *parent, {}, {200, 110}, {}, Color::white());
        GameObject& o = root.gameObject();
        auto& cell = o.AddComponent<TimePackListItem>();
        // The root image doubles as the selection mark, so selecting a cell recolours its whole
        // background.
        cell.SelectImage = &root;
        cell.TitleText = &UI::NewLabel("TitleText", o, {0, 20}, {190, 40}, "", 20, kLight);
        cell.TimeText = &UI::NewLabel("TimeText", o, {0, -22}, {190, 34}, "", 18, kLight);
        auto& button = o.AddComponent<engine::Button>();
        TimePackListItem* self = &cell;
        button.onClick.AddListener([self] { self->Select(); });
        return o;
    });
}

void TimePackageScreen::Build(TimePackageManager& m, GameObject& popups) {
    RegisterTemplates(engine::World::Current());
    // The pool starts empty, and the name must match the template above and the one
    // RefreshTimePackageList spawns.
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        pools->AddPool({.name = "TimePackListItem", .startSize = 0, .isUI = true});

    GameObject* frame = nullptr;
    // `frame` is reused for the second window, so the first panel has to be filled before the next
    // Window call.
    m.one.Panel = &Window("OneTimePackagePanel", popups, {620, 800}, &frame);
    TierView(m.one, *frame, 0, [&m] { m.PrevOnePack(); }, [&m] { m.NextOnePack(); }, [&m] { m.OneBuyButton(); });
    m.one.Panel->SetActive(false);

    m.store.Panel = &Window("TimePackagePanel", popups, {700, 900}, &frame);
    UI::NewLabel("Title", *frame, {0, 410}, {500, 50}, "타임 스토어", 32, kLight).bold = true;
    auto& left = UI::NewRect("LeftList", *frame, {-235, 0}, {210, 760});
    left.gameObject().AddComponent<engine::LayoutGroup>().spacing = 8;
    m.LeftListTransform = &left.gameObject();
    // Centred at 120, the 420 wide texts and item list span -90 to 330, which keeps them clear of
    // the offer list, whose right edge is at -130.
    TierView(m.store, *frame, 120, [&m] { m.PrevPack(); }, [&m] { m.NextPack(); }, [&m] { m.BuyButton(); });
    m.store.Panel->SetActive(false);

    // The icon is created elsewhere and has to be set before Build runs, otherwise no button is
    // added to it.
    if (m.TimePackageIcon) {
        auto& open = m.TimePackageIcon->AddComponent<engine::Button>();
        open.onClick.AddListener([&m] { m.OpenTimePackagePanel(); });
    }
}
