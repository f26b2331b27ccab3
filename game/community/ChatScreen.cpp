// Sections: the row | the game chat | the cloud chat
#include "community/ChatScreen.h"

#include "community/ChatItem.h"
#include "community/ChatManager.h"
#include "community/ChatViewScript.h"
#include "core/ObjectPoolManager.h"
#include "core/UiKit.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

#include <string>

using engine::GameObject;
using engine::UI;
using uikit::Label;

namespace {

// Constants shared by both chats: the bar colour backs their panels, and the other two mark the
// guild tag and the nickname in a row.
const engine::Color kBar{0.10f, 0.11f, 0.16f, 0.85f};
const engine::Color kGuild{0.55f, 0.95f, 0.55f, 1};
const engine::Color kName{1.0f, 0.85f, 0.45f, 1};

}  // namespace

// --- The row ----------------------------------------------------------------------------------

void ChatScreen::RegisterTemplates(engine::World& world) {
    // A second call for the same world leaves the template alone, so RegisterTemplates may be
    // called again without registering the name twice.
    if (world.HasTemplate("NomalChatItem")) return;
    // Builds a bare row and gives the ChatItem pointers to its parts; the texts and pictures come
    // later from SetItemData or SetText. A part added here has to be handed to the item as well,
    // or the fill methods skip it as null.
    world.RegisterTemplate("NomalChatItem", [](GameObject* parent) -> GameObject& {
        auto& button = UI::NewButton("NomalChatItem", *parent, {}, {560, 88}, "");
        button.gameObject().GetComponent<engine::Image>()->color = uikit::kCell;
        GameObject& o = button.gameObject();
        auto& item = o.AddComponent<ChatItem>();
        item.CharacterImage = &UI::NewImage("CharacterImage", o, {-245, 0}, {60, 60});
        // The pictures lie on top of the row's button. Without raycasts they let a press through
        // to it, so pressing the portrait also opens the block prompt.
        item.CharacterImage->raycastTarget = false;
        auto& badge = UI::NewImage("RankObject", o, {-190, 20}, {32, 32});
        badge.raycastTarget = false;
        // The badge's object and its image are one: hiding RankObject hides the picture that
        // RankImage draws.
        item.RankObject = &badge.gameObject();
        item.RankImage = &badge;
        // The position in this list is the badge number that BadgeIndex returns, from 0 to 15, so
        // rank 0 shows "ChatItem/Rank/15". Changing the order would give ranks the wrong pictures.
        for (int i = 0; i < ChatItem::kBadges; ++i) item.RankImages.push_back("ChatItem/Rank/" + std::to_string(i));
        auto& guild = UI::NewRect("GuildChatObj", o, {-115, 20}, {100, 34});
        item.GuildChatObj = &guild.gameObject();
        item.GuildChatText = &Label("GuildChatText", guild.gameObject(), {}, {100, 34}, "", 22, kGuild);
        item.GuildChatText->alignment = engine::TextAnchor::MiddleLeft;
        item.nickname_text = &Label("nickname_text", o, {100, 20}, {320, 34}, "", 24, kName);
        item.nickname_text->alignment = engine::TextAnchor::MiddleLeft;
        item.chat_text = &Label("chat_text", o, {20, -20}, {440, 40}, "", 24);
        item.chat_text->alignment = engine::TextAnchor::MiddleLeft;
        // The callback holds a pointer to the component, which stays in place after this
        // function's local names are gone.
        ChatItem* self = &item;
        button.onClick.AddListener([self] { self->OpenBanPanel(); });
        return o;
    });
}

// --- The game chat ----------------------------------------------------------------------------

namespace {

engine::RecyclingList& ChannelList(const std::string& name, GameObject& panel) {
    auto& list = UI::NewListView(name, panel, {0, 0}, {570, 420});
    // Has to match the height of the "NomalChatItem" template, which is 88.
    list.defaultItemHeight = 88;
    list.spacing = 4;
    return list;
}

void BuildCloudChat(GameObject& main) {
    auto& root = UI::NewRect("CloudChat", main, {55, -30}, {590, 560});
    GameObject& o = root.gameObject();
    // Held by the scene and switched off: the bar players use is the game chat.
    o.SetActive(false);
    auto& chat = o.AddComponent<ChatManager>();
    o.AddComponent<ChatManager2>();
    o.AddComponent<ChatTest>();

    auto& open = UI::NewImage("CloudOpenChatPanel", o, {0, 30}, {590, 500}, {}, kBar);
    chat.OpenChatPanel = &open.gameObject();
    auto& view = UI::NewScrollView("CloudChatList", open.gameObject(), {0, -20}, {570, 420});
    GameObject& content = view.content->gameObject();
    // The layout group places the cloud rows, which ChatManager::Add spawns under this content
    // object; the game chat uses a recycling list instead.
    content.AddComponent<engine::LayoutGroup>().spacing = 4;
    chat.m_Root = &content;
    // This button and the send button get no callback here, because ChatManager::Awake adds
    // theirs. Giving them one here as well would run the action twice for one press.
    chat.m_Button_Refresh = &uikit::Btn("CloudRefreshButton", open.gameObject(), {220, 220}, {130, 44}, "새로고침", {});
    // chat is itself a reference, so the capture refers to the component and not to a local of
    // this function.
    uikit::Btn("CloudCloseButton", open.gameObject(), {80, 220}, {130, 44}, "닫기", [&chat] { chat.ClosePanel(); });

    auto& input = UI::NewRect("CloudInputFieldPanel", o, {0, -250}, {590, 60});
    chat.InputFieldPanel = &input.gameObject();
    chat.m_inputField = &UI::NewInputField("CloudInput", input.gameObject(), {-75, 0}, {420, 54}, "");
    chat.m_Button_Send = &uikit::Btn("CloudSendButton", input.gameObject(), {220, 0}, {130, 54}, "전송", {});

    auto& closed = UI::NewImage("CloudCloseChatPanel", o, {0, -250}, {590, 56}, {}, kBar);
    chat.CloseChatPanel = &closed.gameObject();
    chat.CloseChatText = &Label("CloseChatText", closed.gameObject(), {-60, 0}, {450, 50}, "", 22);
    chat.CloseChatText->alignment = engine::TextAnchor::MiddleLeft;
    auto& opener = uikit::Btn("CloudOpenChatButton", o, {235, -250}, {110, 50}, "열기", [&chat] { chat.OpenPanel(); });
    chat.OpenChatButton = &opener.gameObject();
    // The starting state equals what OpenPanel sets: message panel and input shown, closed bar and
    // its opener hidden.
    closed.gameObject().SetActive(false);
    opener.gameObject().SetActive(false);
}

}  // namespace

void ChatScreen::Build(GameObject& main, GameObject& popups) {
    engine::World& world = engine::World::Current();
    // The template is registered before the pool that bears its name is added. The pool starts
    // with no rows; ChatManager::Add takes its rows from there.
    RegisterTemplates(world);
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        pools->AddPool({.name = "NomalChatItem", .startSize = 0, .isUI = true});

    // The block prompt, over everything.
    auto& dim = UI::NewImage("ChatBanPanel", popups, {}, {}, {}, uikit::kDim);
    dim.rectTransform().Stretch();
    auto& frame = UI::NewImage("Frame", dim.gameObject(), {}, {560, 300}, "UI/Panel/window", uikit::kWindow);
    auto& info = Label("BanInfoText", frame.gameObject(), {0, 50}, {520, 120}, "", 28);

    // The bar at the bottom left, and the panel it opens over the middle of the stage, clear of
    // the side buttons, the guide box and the skill frames.
    auto& bar = UI::NewImage("ChatBar", main, {-270, -410}, {160, 64}, {}, kBar);
    GameObject& barObject = bar.gameObject();
    // The script sits on the bar and not on the panel it opens. Hiding the panel therefore leaves
    // the script enabled, and its timers for polling and for the message count keep running.
    auto& chat = barObject.AddComponent<ChatViewScript>();
    chat.ChatBanPanel = &dim.gameObject();
    chat.BanInfoText = &info;
    ChatViewScript* self = &chat;
    uikit::Btn("BanConfirmButton", frame.gameObject(), {-120, -90}, {200, 64}, "차단", [self] { self->AddUserBan(); });
    uikit::Btn("BanCancelButton", frame.gameObject(), {120, -90}, {200, 64}, "취소", [self] { self->ChatBanPanel->SetActive(false); });
    // The prompt starts hidden; ChatItem::OpenBanPanel shows it after writing the nickname into
    // its text.
    dim.gameObject().SetActive(false);

    uikit::Btn("ChatButton", barObject, {0, 0}, {160, 64}, "채팅", [self] { self->OpenPanel(); });

    auto& open = UI::NewImage("OpenChatPanel", main, {55, -30}, {590, 560}, {}, kBar);
    chat.OpenChatPanel = &open.gameObject();
    auto& full = UI::NewToggle("FullChatToggle", open.gameObject(), {-250, 250}, {44, 44}, "전체");
    auto& guild = UI::NewToggle("GuildChatToggle", open.gameObject(), {-40, 250}, {44, 44}, "길드");
    // The two toggles act as a pair. Switching one on calls the mode method, which moves the other
    // without notifying, so the listeners do not set each other off. Pressing the one that is
    // already on would switch it off, and the else branch puts it back.
    full.onValueChanged.AddListener([self](bool on) {
        if (on) self->SetFullChatMode();
        else if (self->FullChatToggle) self->FullChatToggle->SetIsOnWithoutNotify(true);   // one stays on
    });
    guild.onValueChanged.AddListener([self](bool on) {
        if (on) self->SetGuildChatMode();
        else if (self->GuildChatToggle) self->GuildChatToggle->SetIsOnWithoutNotify(true);
    });
    chat.FullChatToggle = &full;
    chat.GuildChatToggle = &guild;
    auto& fullPanel = UI::NewRect("FullChatPanel", open.gameObject(), {0, 5}, {570, 420});
    auto& guildPanel = UI::NewRect("GuildChatPanel", open.gameObject(), {0, 5}, {570, 420});
    chat.FullChatPanel = &fullPanel.gameObject();
    chat.GuildChatPanel = &guildPanel.gameObject();
    chat.FullChatList = &ChannelList("FullChatList", fullPanel.gameObject());
    chat.GuildChatList = &ChannelList("GuildChatList", guildPanel.gameObject());
    // The guild list starts hidden to match channel "0", which Start selects; later PollRoutine
    // swaps the two panels by channel.
    guildPanel.gameObject().SetActive(false);

    auto& input = UI::NewImage("InputFieldPanel", main, {55, -275}, {590, 64}, {}, kBar);
    chat.InputFieldPanel = &input.gameObject();
    chat.Input_text = &UI::NewInputField("Input_text", input.gameObject(), {-75, 0}, {420, 54}, "메시지를 입력하세요");
    uikit::Btn("ChatSendButton", input.gameObject(), {220, 0}, {130, 54}, "전송", [self] { self->SendMessage(); });
    // Panel and input are siblings under main, so each is hidden by itself here, and
    // ChatViewScript::OpenPanel likewise switches both.
    open.gameObject().SetActive(false);
    input.gameObject().SetActive(false);

    BuildCloudChat(main);
}
