/*
 * Brings up the services that live for the whole run, then builds the start-up screen in code and
 * hands its widgets to one Intro component. Build calls MakeServices first, creates Intro switched
 * off, fills its fields while the tree grows, and switches it on only once everything is wired.
 * The buttons do no work of their own beyond hiding a panel; they call methods on Intro. The
 * panels begin hidden, leaving it to Intro which of them appears.
 */
#include "startup/StartUpScene.h"

#include "core/AdService.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/MySceneManager.h"
#include "core/Noti.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SignInService.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "startup/Intro.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::UI;

constexpr Color kPanel{0.09f, 0.09f, 0.14f, 0.96f};
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kLight{0.92f, 0.92f, 0.97f, 1};

// A dimmed full-screen layer with a centred box: what every message panel looks like.
GameObject& Dialog(const char* name, GameObject& parent, engine::Vector2 size) {
    auto& layer = UI::NewImage(name, parent, {0, 0}, {720, 1280}, {}, kDim);
    // The box has to stay the first child of the layer: callers reach it with GetChild(0) and put
    // their texts and buttons inside it.
    UI::NewImage("Box", layer.gameObject(), {0, 0}, size, {}, kPanel);
    // Handed back hidden, so a dialog appears only when someone activates the returned layer.
    layer.gameObject().SetActive(false);
    return layer.gameObject();
}


}  // namespace

void StartUpScene::MakeServices() {
    // Each service is created only when its Instance is absent, so a second visit to the start-up
    // scene adds no duplicates. GameData takes loadSheetsAsync at construction, so a caller that
    // wants the sheets at once must clear the flag before this runs.
    if (!GameController::Instance()) GameObject::Create("GameController").AddComponent<GameController>();
    if (!GameData::Instance()) GameObject::Create("GameData").AddComponent<GameData>(loadSheetsAsync);
    if (!DataController::Instance()) {
        auto& holder = GameObject::Create("DataController");
        holder.AddComponent<DataController>();
        holder.DontDestroyOnLoad();
    }
    if (!SignInService::Instance()) GameObject::Create("SignInService").AddComponent<SignInService>();
    if (!WebRequestManager::Instance()) GameObject::Create("WebRequestManager").AddComponent<WebRequestManager>();
    if (!TimeManager::Instance()) GameObject::Create("TimeManager").AddComponent<TimeManager>();
    if (!SoundManager::Instance()) GameObject::Create("SoundManager").AddComponent<SoundManager>();
    if (!MySceneManager::Instance()) GameObject::Create("MySceneManager").AddComponent<MySceneManager>();
    if (!AdService::Instance()) GameObject::Create("AdService").AddComponent<AdService>();
    auto* pools = ObjectPoolManager::Instance();
    if (!pools) pools = &GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    engine::World& world = engine::World::Current();
    // The template is registered with the current world before the pool that refers to it by name.
    // Unlike the services, the pool request below is made on every call, even when the pool
    // manager already existed.
    if (!world.HasTemplate("Notification")) Noti::RegisterTemplate(world);
    pools->AddPool({.name = "Notification", .startSize = 3, .isUI = true});
}

Intro& StartUpScene::Build() {
    MakeServices();

    auto& canvas = UI::NewCanvas("IntroCanvas");
    GameObject& root = canvas.gameObject();
    // Created inactive, so Intro does not start working while its widget fields are still null;
    // the switch-on comes near the end of Build.
    GameObject& intro = GameObject::Create("Intro", &root, false);
    auto& c = intro.AddComponent<Intro>();

    // Positions are offsets from the centre of a 720 by 1280 layout, with y pointing up. The
    // version text at (250, -610), 200 by 40, thus spans x 150 to 350 and y -630 to -590, just
    // inside the lower right corner.
    UI::NewImage("Background", root, {0, 0}, {720, 1280}, "UI/IntroBackground", Color{0.14f, 0.12f, 0.22f, 1});
    auto& title = UI::NewText("Title", root, {0, 330}, {640, 160}, "IDLE MAGE", 72);
    title.bold = true;
    title.color = Color{0.95f, 0.9f, 1, 1};
    auto& versionText = UI::NewText("VersionText", root, {250, -610}, {200, 40}, "", 22);
    versionText.alignment = engine::TextAnchor::MiddleRight;
    versionText.color = Color{0.8f, 0.8f, 0.9f, 1};
    c.VersionText = &versionText;

    // Sign-in screen.
    auto& login = UI::NewRect("LoginPanel", root, {0, -300}, {720, 420});
    c.LoginPanel = &login.gameObject();
    // Here and below, the lambda captures a reference by reference, which binds to the Intro
    // object itself and not to the local name. It stays valid after Build returns, for as long as
    // that component exists.
    UI::NewButton("GoogleLoginButton", login.gameObject(), {0, 120}, {440, 90}, "Google 로그인")
        .onClick.AddListener([&c] { c.OnClickGoogleLoginButton(); });
    UI::NewButton("AppleLoginButton", login.gameObject(), {0, 10}, {440, 90}, "Apple 로그인")
        .onClick.AddListener([&c] { c.OnClickAppleLoginButton(); });
    auto& guest = UI::NewButton("GuestLoginButton", login.gameObject(), {0, -100}, {440, 90}, "게스트 로그인");
    guest.onClick.AddListener([&c] { c.OnEditorLoginButton(); });
    c.GuestLoginButton = &guest.gameObject();
    // Hidden on its own as well as with the panel, so showing the sign-in panel does not bring the
    // guest button along; it has to be activated separately through GuestLoginButton.
    guest.gameObject().SetActive(false);
    login.gameObject().SetActive(false);

    auto& start = UI::NewButton("GameStartButton", root, {0, -330}, {480, 110}, "게임 시작");
    start.onClick.AddListener([&c] { c.StartButton(); });
    c.GameStartButton = &start.gameObject();
    start.gameObject().SetActive(false);

    // Nickname.
    GameObject& nick = Dialog("SetNicknamePanel", root, {620, 460});
    // The children go into the box, not the layer, so their offsets count from the box's centre.
    // The two buttons at x 130 and -130, each 220 wide, leave a gap of 40 between them.
    GameObject& nickBox = nick.transform().GetChild(0)->gameObject();
    auto& nickTitle = UI::NewText("Title", nickBox, {0, 160}, {560, 60}, "닉네임 설정", 36);
    nickTitle.bold = true;
    nickTitle.color = kLight;
    UI::NewText("Hint", nickBox, {0, 95}, {560, 50}, "2~8글자, 한글·영문·숫자", 22).color = kLight;
    auto& field = UI::NewInputField("NicknameInput", nickBox, {0, 10}, {520, 90}, "닉네임을 입력해주세요.");
    c.nickname = &field;
    UI::NewButton("NicknameConfirmButton", nickBox, {130, -150}, {220, 86}, "확인")
        .onClick.AddListener([&c] { c.SetNicknameButton(); });
    UI::NewButton("NicknameCancelButton", nickBox, {-130, -150}, {220, 86}, "취소")
        .onClick.AddListener([&c] { c.CancelNickname(); });
    c.SetNicknamePanel = &nick;

    // Another device holds the account.
    GameObject& device = Dialog("ChangeDevicePanel", root, {620, 420});
    GameObject& deviceBox = device.transform().GetChild(0)->gameObject();
    UI::NewText("Content", deviceBox, {0, 60}, {560, 200},
                "다른 기기에서 사용 중인 계정입니다.\n이 기기에서 계속하시겠습니까?", 28)
        .color = kLight;
    UI::NewButton("ChangeDeviceButton", deviceBox, {130, -130}, {220, 86}, "확인")
        .onClick.AddListener([&c] { c.OnChangeDeivceClick(); });
    UI::NewButton("ChangeDeviceCancelButton", deviceBox, {-130, -130}, {220, 86}, "취소")
        .onClick.AddListener([&c, &device] {
            // The panel must be hidden here, because CancelNickname is shared with the nickname
            // dialog and this layer belongs to another one.
            device.SetActive(false);
            c.CancelNickname();   // the same way back: forget the account, show the sign-in screen
        });
    c.ChangeDevicePanel = &device;

    // Optional and forced update, notices, errors.
    GameObject& update = Dialog("UpdatePanel", root, {620, 420});
    GameObject& updateBox = update.transform().GetChild(0)->gameObject();
    c.UpdateContent = &UI::NewText("Content", updateBox, {0, 60}, {560, 220}, "", 28);
    c.UpdateContent->color = kLight;
    UI::NewButton("UpdateButton", updateBox, {130, -130}, {220, 86}, "업데이트")
        .onClick.AddListener([&c] { c.UpdateButton(); });
    // Postponing just hides the panel and tells Intro nothing, which is what makes this update
    // optional.
    UI::NewButton("LaterButton", updateBox, {-130, -130}, {220, 86}, "나중에")
        .onClick.AddListener([&update] { update.SetActive(false); });
    c.UpdatePanel = &update;

    auto& progress = UI::NewRect("ProgressPanel", root, {0, -420}, {620, 120});
    auto& bar = UI::NewSlider("progressBar", progress.gameObject(), {0, 0}, {600, 36});
    // The bar only displays progress; the player must not be able to drag it.
    bar.interactable = false;
    c.progressBar = &bar;
    c.progressText = &UI::NewText("progressText", progress.gameObject(), {0, 50}, {600, 40}, "", 24);
    c.progressText->color = kLight;
    c.ProgressPanel = &progress.gameObject();
    progress.gameObject().SetActive(false);

    // Builds a dialog that the player cannot dismiss: its buttons lead to the exit or the update,
    // and none of them hides the panel. The new text is stored through `content`, so each call
    // fills a different field of Intro. With an update button the two sit side by side at x 130
    // and -130; without it the exit button is centred and wider.
    auto messageWithExit = [&](const char* name, engine::Ref<engine::Text>& content, const char* button,
                               bool withUpdate) -> GameObject& {
        GameObject& panel = Dialog(name, root, {620, 440});
        GameObject& box = panel.transform().GetChild(0)->gameObject();
        content = &UI::NewText("Content", box, {0, 60}, {560, 240}, "", 28);
    content->color = kLight;
        if (withUpdate) {
            UI::NewButton("UpdateButton", box, {130, -140}, {220, 86}, "업데이트")
                .onClick.AddListener([&c] { c.UpdateButton(); });
            UI::NewButton("ExitButton", box, {-130, -140}, {220, 86}, button)
                .onClick.AddListener([&c] { c.ExitButton(); });
        } else {
            UI::NewButton("ExitButton", box, {0, -140}, {260, 86}, button).onClick.AddListener([&c] { c.ExitButton(); });
        }
        return panel;
    };
    c.NotiPanel = &messageWithExit("NotiPanel", c.NotiContent, "종료", false);
    // The forced variant of the update panel: the same update action as above, but with exit in
    // place of "later".
    c.ForceUpdatePanel = &messageWithExit("ForceUpdatePanel", c.ForceUpdateContent, "종료", true);
    c.ErrorPanel = &messageWithExit("ErrorPanel", c.ErrorContent, "종료", false);

    GameObject& fail = Dialog("LoadFailPanel", root, {620, 420});
    GameObject& failBox = fail.transform().GetChild(0)->gameObject();
    c.LoadFailContent = &UI::NewText("Content", failBox, {0, 60}, {560, 220}, "", 28);
    c.LoadFailContent->color = kLight;
    // The one message panel here whose button leads back to sign-in instead of out of the game.
    UI::NewButton("BackToLoginButton", failBox, {0, -130}, {260, 86}, "확인")
        .onClick.AddListener([&c] { c.BackToLogin(); });
    c.LoadFailPanel = &fail;

    // On top of everything while a request runs.
    auto& loading = UI::NewCover("LoadingPanel", root);
    // The component is used without a null check, so the cover must come with an Image.
    loading.gameObject().GetComponent<engine::Image>()->color = Color{0, 0, 0, 0.45f};
    UI::NewText("Text", loading.gameObject(), {0, 0}, {400, 60}, "로딩 중...", 30).color = kLight;
    c.LoadingPanel = &loading.gameObject();
    loading.gameObject().SetActive(false);

    // All fields of Intro are set by now; any widget it needs has to be wired above this line.
    intro.SetActive(true);
    NotificationManager::Create(root);
    return c;
}
