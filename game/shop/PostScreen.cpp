/*
 * Builds the mail window in code: a tab bar over two pages, one for the mailbox and one for
 * purchases, each with a scroll list, an empty line and a claim-all button. Build first registers
 * the cell templates and their pools, then adds both mailbox components to the panel, and finally
 * creates the pages and hands their objects to the mailboxes. From then on the mailboxes fill the
 * lists themselves by spawning cells from the pools. PostTab switches between the pages through
 * the arrays filled here.
 */
#include "shop/PostScreen.h"

#include "core/ObjectPoolManager.h"
#include "core/UiKit.h"
#include "shop/InappPostItem.h"
#include "shop/InappPostManager.h"
#include "shop/PostItem.h"
#include "shop/PostManager.h"
#include "shop/PostTab.h"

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

using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace {

using uikit::kLight;
using uikit::Label;

const engine::Color kDim{0.7f, 0.72f, 0.78f, 1};
const engine::Color kRow = uikit::kCell;

}  // namespace

// Each template is a function that builds one cell under the given parent. The names are the link
// to the pools: Build adds pools under the same names, and PostManager::Refresh spawns "PostItem2"
// by that text.
void PostScreen::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate("PostItem2", [](GameObject* parent) -> GameObject& {
        auto& root = UI::NewImage("PostItem2", *parent, {}, {560, 110}, {}, kRow);
        GameObject& o = root.gameObject();
        auto& cell = o.AddComponent<PostItem>();
        // Icon and texts start blank because PostItem::UpdateUI is given the mail's data after
        // each spawn; a reused cell would otherwise show its previous mail.
        cell.PostIcon = &UI::NewImage("PostIcon", o, {-230, 0}, {80, 80});
        cell.TitleText = &Label("TitleText", o, {-20, 28}, {320, 40}, "", 26);
        cell.TitleText->alignment = engine::TextAnchor::MiddleLeft;
        cell.ItemInfoText = &Label("ItemInfoText", o, {-20, -10}, {320, 34}, "", 22);
        cell.ItemInfoText->alignment = engine::TextAnchor::MiddleLeft;
        cell.TimeText = &Label("TimeText", o, {-20, -40}, {320, 28}, "", 18, kDim);
        cell.TimeText->alignment = engine::TextAnchor::MiddleLeft;
        // The component sits on the cell's root and the button is created under that root, so the
        // captured pointer belongs to the same cell as the button that uses it.
        PostItem* self = &cell;
        UI::NewButton("GetButton", o, {210, 0}, {110, 60}, "받기").onClick.AddListener([self] { self->GetButton(); });
        return o;
    });
    world.RegisterTemplate("InappItem", [](GameObject* parent) -> GameObject& {
        auto& root = UI::NewImage("InappItem", *parent, {}, {560, 110}, {}, kRow);
        GameObject& o = root.gameObject();
        auto& cell = o.AddComponent<InappPostItem>();
        // Unlike a mail cell, this one has its icon and title fixed here; the info line is the
        // text left blank.
        cell.PostIcon = &UI::NewImage("PostIcon", o, {-230, 0}, {80, 80}, "UI/Shop/dia");
        cell.TitleText = &Label("TitleText", o, {-20, 20}, {320, 40}, "캐시", 26);
        cell.TitleText->alignment = engine::TextAnchor::MiddleLeft;
        cell.ItemInfoText = &Label("ItemInfoText", o, {-20, -22}, {320, 34}, "", 22);
        cell.ItemInfoText->alignment = engine::TextAnchor::MiddleLeft;
        InappPostItem* self = &cell;
        UI::NewButton("GetButton", o, {210, 0}, {110, 60}, "받기").onClick.AddListener([self] { self->GetButton(); });
        return o;
    });
}

namespace {

// A list of cells, its empty line and its claim-all button on one tab's page.
struct MailList {
    GameObject* content;
    GameObject* empty;
};
// Creates the same layout for either page and returns the two objects a mailbox needs: the parent
// for its cells and the line to show when there are none. The caller must store them in the
// mailbox.
MailList BuildList(GameObject& page, const std::string& prefix, const std::string& contentName, const std::string& emptyName,
                   const std::string& allName, std::function<void()> claimAll) {
    auto& view = UI::NewScrollView(prefix + "List", page, {0, -10}, {580, 480});
    GameObject& content = view.content->gameObject();
    content.SetName(contentName);
    content.AddComponent<engine::LayoutGroup>().spacing = 6;
    auto& empty = Label(emptyName, page, {0, -10}, {560, 50}, "받을 우편이 없습니다.", 28, kDim);
    // Hidden at first so the page doesn't claim to be empty before a list has been read;
    // PostManager::Refresh shows it when the count is zero.
    empty.gameObject().SetActive(false);
    UI::NewButton(allName, page, {0, -310}, {260, 70}, "모두 받기").onClick.AddListener(std::move(claimAll));
    return {&content, &empty.gameObject()};
}

}  // namespace

void PostScreen::Build(GameObject& panel, GameObject& body) {
    RegisterTemplates(engine::World::Current());
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) {
        // The pool name must equal the template name registered above. With a start size of 0 no
        // cells are asked for up front.
        pools->AddPool({.name = "PostItem2", .startSize = 0, .isUI = true});
        pools->AddPool({.name = "InappItem", .startSize = 0, .isUI = true});
    }
    // Both mailboxes sit on the panel, so both list while it is open, whichever tab shows.
    auto& mailbox = panel.AddComponent<PostManager>();
    auto& purchases = panel.AddComponent<InappPostManager>();

    auto& bar = UI::NewRect("PostTabs", body, {0, 265}, {600, 64});
    // PostTab::OnEnable does nothing until both Panels are set, so adding the component ahead of
    // its pages is harmless.
    auto& tabs = bar.gameObject().AddComponent<PostTab>();
    static const std::array<const char*, 2> kTabLabels{"우편함", "구매함"};
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<std::size_t>(i);
        PostTab* self = &tabs;
        // The centres fall at -150 and 150; with a width of 280 that leaves a gap of 20 between
        // the buttons. The index is captured by value, so each button keeps its own tab number.
        auto& button = uikit::Btn("PostTab" + std::to_string(i), bar.gameObject(), {-150.0f + 300.0f * static_cast<float>(i), 0},
                                  {280, 60}, kTabLabels[at], [self, i] { self->Tab(i); });
        // Tab recolours this label to mark the chosen tab, so it is looked up once and kept.
        tabs.TabText[at] = button.gameObject().GetComponentInChildren<engine::Text>();
        tabs.Panels[at] = &UI::NewStretched("PostTabPanel" + std::to_string(i), body).gameObject();
    }

    PostManager* mail = &mailbox;
    // Page 0 must be the mail page and page 1 the purchases, to match the order of kTabLabels.
    MailList mails = BuildList(*tabs.Panels[0], "Post", "PostContents", "none_gift", "AllButton", [mail] { mail->GetAllPost(); });
    // Refresh spawns its cells under Contents and toggles none_gift, so both must be set before
    // the first list reply is shown.
    mailbox.Contents = mails.content;
    mailbox.none_gift = mails.empty;
    InappPostManager* paid = &purchases;
    MailList paidMails = BuildList(*tabs.Panels[1], "Inapp", "InappContents", "inapp_none_gift", "InappAllButton",
                                   [paid] { paid->GetAllPost(); });
    purchases.Contents = paidMails.content;
    purchases.none_gift = paidMails.empty;
}
