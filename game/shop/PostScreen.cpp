#include "shop/PostScreen.h"

#include "core/ObjectPoolManager.h"
#include "core/UiKit.h"
#include "shop/PostItem.h"
#include "shop/PostManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace {

using uikit::kLight;
using uikit::Label;

const engine::Color kDim{0.7f, 0.72f, 0.78f, 1};
const engine::Color kRow = uikit::kCell;

}  // namespace

void PostScreen::RegisterTemplates(engine::World& world) {
    world.RegisterTemplate("PostItem2", [](GameObject* parent) -> GameObject& {
        auto& root = UI::NewImage("PostItem2", *parent, {}, {560, 110}, {}, kRow);
        GameObject& o = root.gameObject();
        auto& cell = o.AddComponent<PostItem>();
        cell.PostIcon = &UI::NewImage("PostIcon", o, {-230, 0}, {80, 80});
        cell.TitleText = &Label("TitleText", o, {-20, 28}, {320, 40}, "", 26);
        cell.TitleText->alignment = engine::TextAnchor::MiddleLeft;
        cell.ItemInfoText = &Label("ItemInfoText", o, {-20, -10}, {320, 34}, "", 22);
        cell.ItemInfoText->alignment = engine::TextAnchor::MiddleLeft;
        cell.TimeText = &Label("TimeText", o, {-20, -40}, {320, 28}, "", 18, kDim);
        cell.TimeText->alignment = engine::TextAnchor::MiddleLeft;
        PostItem* self = &cell;
        UI::NewButton("GetButton", o, {210, 0}, {110, 60}, "받기").onClick.AddListener([self] { self->GetButton(); });
        return o;
    });
}

void PostScreen::Build(GameObject& panel, GameObject& body) {
    RegisterTemplates(engine::World::Current());
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        pools->AddPool({.name = "PostItem2", .startSize = 0, .isUI = true});
    auto& mailbox = panel.AddComponent<PostManager>();
    auto& view = UI::NewScrollView("PostList", body, {0, 20}, {580, 560});
    GameObject& content = view.content->gameObject();
    content.SetName("PostContents");
    content.AddComponent<engine::LayoutGroup>().spacing = 6;
    mailbox.Contents = &content;
    auto& empty = Label("none_gift", body, {0, 20}, {560, 50}, "받을 우편이 없습니다.", 28, kDim);
    mailbox.none_gift = &empty.gameObject();
    empty.gameObject().SetActive(false);
    PostManager* self = &mailbox;
    UI::NewButton("AllButton", body, {0, -320}, {260, 70}, "모두 받기").onClick.AddListener([self] { self->GetAllPost(); });
}
