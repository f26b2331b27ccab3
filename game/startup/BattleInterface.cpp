/*
 * Builds the battle screen's interface in code: object templates and pools, one main root per map,
 * the menu panels, the popups, and the buttons that open and close them. Build creates the
 * managers early and fills their pointers as the widgets are made, so a click runs from a button
 * to a component on it or to a manager. Creation order matters, because later siblings lie above
 * earlier ones and several builders need objects made before them. At the end the panels get their
 * back-key lists and are closed, and UIManager refreshes what it shows for the current map.
 */
#include "startup/BattleInterface.h"

#include "community/AttendanceManager.h"
#include "community/ChatScreen.h"
#include "community/EventScreen.h"
#include "community/GuildScreen.h"
#include "community/MissionScreen.h"
#include "community/RankingScreen.h"
#include "community/OfflineManager.h"
#include "community/Roulette.h"
// Sections: templates · widgets · main roots · menus and panels · popups · managers

#include "companions/CompanionScreen.h"
#include "companions/CostumeManager.h"
#include "companions/CostumeScreen.h"
#include "companions/SummonScreen.h"
#include "dungeons/BossManager.h"
#include "dungeons/DungeonRun.h"
#include "dungeons/DungeonScreen.h"
#include "dungeons/ExitDungeon.h"
#include "dungeons/WorldBossManager.h"
#include "core/GameController.h"
#include "core/Noti.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "core/UiKit.h"
#include "equipment/CollectionScreen.h"
#include "equipment/EquipScreen.h"
#include "equipment/GatchaScreen.h"
#include "equipment/RelicScreen.h"
#include "growth/AbilityScreens.h"
#include "growth/GrowthScreen.h"
#include "shop/PassScreen.h"
#include "shop/PostScreen.h"
#include "shop/ShopScreen.h"
#include "shop/TimePackageManager.h"
#include "shop/TimePackageScreen.h"
#include "skills/SkillScreen.h"
#include "startup/BackExit.h"
#include "startup/BackKey.h"
#include "startup/DelayExit.h"
#include "startup/ExitButton.h"
#include "startup/FullscreenPanel.h"
#include "startup/GemsViewer.h"
#include "startup/GuideInterface.h"
#include "startup/HandleControll.h"
#include "startup/MoveMap.h"
#include "startup/OpenMenu.h"
#include "startup/RewardItem.h"
#include "startup/RewardManager.h"
#include "startup/SafeArea.h"
#include "startup/Setting.h"
#include "startup/ShowPanel.h"
#include "startup/SleepManager.h"
#include "startup/TouchUI.h"
#include "startup/UIManager.h"
#include "startup/UnlockSleep.h"
#include "startup/UrlButton.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace {

using uikit::Btn;
using uikit::Label;
using uikit::kDim;
using uikit::kLight;
const Color kWindow = uikit::kCard;
// Opaque, so a full-screen menu hides what lies behind it, while kBar lets a little of the stage
// show through.
const Color kFull{0.09f, 0.10f, 0.14f, 1};
const Color kBar{0.10f, 0.11f, 0.16f, 0.85f};
const Color kAlert{0.95f, 0.25f, 0.2f, 1};

// Makes a small red alert mark and returns it switched off, so whoever keeps the pointer decides
// when it shows. The position is relative to the parent, which may be a button or a main root.
GameObject& Dot(const std::string& name, GameObject& parent, Vector2 pos) {
    auto& d = UI::NewImage(name, parent, pos, {22, 22}, "UI/Common/alert", kAlert);
    // A dot can sit on a button; if it took touches, a tap landing on it would not reach the
    // button below.
    d.raycastTarget = false;
    d.gameObject().SetActive(false);
    return d.gameObject();
}

// A panel over the whole canvas (a full-screen menu) or a window over a dimmed screen.
struct Window {
    // The object to switch on and off. For a window this is the dimmed backdrop, so hiding it
    // hides the frame inside too.
    GameObject* panel = nullptr;
    GameObject* body = nullptr;      // where the panel's own contents go
};

// Builds the backdrop, title and body of a panel. The size counts only for a window, since a full
// panel stretches over its parent. The panel is left active, and Build closes it once everything
// has been wired.
Window MakeWindow(const std::string& name, GameObject& parent, const std::string& title, bool full,
                  Vector2 size = {620, 760}) {
    Window w;
    if (full) {
        auto& back = UI::NewImage(name, parent, {}, {}, "UI/Panel/full", kFull);
        back.rectTransform().Stretch();
        // A full panel has no inner frame, so its contents hang directly on the panel itself.
        w.panel = w.body = &back.gameObject();
        Label("Title", *w.panel, {0, 560}, {600, 70}, title, 44).bold = true;
        Label("Empty", *w.panel, {0, 0}, {600, 60}, "", 28);
    } else {
        auto& dim = UI::NewImage(name, parent, {}, {}, {}, kDim);
        dim.rectTransform().Stretch();
        w.panel = &dim.gameObject();
        auto& frame = UI::NewImage("Frame", *w.panel, {}, size, "UI/Panel/window", kWindow);
        w.body = &frame.gameObject();
        // The title keeps 50 below the frame's top edge: a height of 760 puts it at y 330, a
        // height of 1080 at y 490.
        Label("Title", *w.body, {0, size.y / 2 - 50}, {size.x - 40, 60}, title, 36).bold = true;
    }
    return w;
}

// The closer of a menu (top right), which also turns the battle back on for a full-screen one.
void AddCloser(const Window& w, bool full, Vector2 frameSize = {620, 760}) {
    // The frame size must be the one given to MakeWindow, or the button drifts off the corner. The
    // default 620 by 760 gives (270, 340), and 640 by 1080 gives (280, 500).
    Vector2 pos = full ? Vector2{310, 570} : Vector2{frameSize.x / 2 - 40, frameSize.y / 2 - 40};
    auto& close = Btn("CloseButton", *w.body, pos, {64, 64}, "X", {});
    // The component lives on the button's own object. The listener captures the component behind
    // the reference, not the local name, so it stays usable after this function returns for as
    // long as the button exists.
    auto& closer = close.gameObject().AddComponent<ShowPanel>(w.panel, full);
    close.onClick.AddListener([&closer] { closer.Close(); });
}

}  // namespace

// ---- templates -----------------------------------------------------------------------------

void BattleInterface::RegisterTemplates(engine::World& world) {
    // Noti has its own check because its template may have been registered elsewhere before the
    // others. Build uses RewardItem alone as the sign that the whole set is there.
    if (!world.HasTemplate("Notification")) Noti::RegisterTemplate(world);
    world.RegisterTemplate("RewardItem", [](GameObject* parent) -> GameObject& { return RewardItem::Build(parent); });
    world.RegisterTemplate("LogText", [](GameObject* parent) -> GameObject& {
        // The factory can be called without a parent. It then makes a plain object as root and
        // puts the text under it, so both cases give the same root with a child named Text.
        auto& root = parent ? UI::NewRect("LogText", *parent, {}, {340, 30}).gameObject() : GameObject::Create("LogText");
        auto& text = Label("Text", root, {}, {340, 30}, "", 20);
        text.alignment = engine::TextAnchor::MiddleLeft;
        return root;
    });
    world.RegisterTemplate("TouchEffect", [](GameObject* parent) -> GameObject& {
        // A world sprite and not a UI element, which is why its pool below is added without isUI.
        auto& o = GameObject::Create("TouchEffect", parent);
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "Effect/touch";
        sprite.size = {0.4f, 0.4f};
        sprite.sortingOrder = 100;
        o.AddComponent<ObjectPoolTimer>().lifeTime = 0.5f;
        return o;
    });
}

// Looks a menu key up in a short table and returns the title shown for it. A key without an entry
// comes back unchanged, so a new menu shows its raw key until a pair is added.
std::string BattleInterface::TitleOf(const std::string& menu) {
    // The array size must match the number of pairs. A larger size would leave null keys at the
    // end, and comparing a string with a null pointer is undefined.
    static const std::array<std::pair<const char*, const char*>, 20> kTitles{{
        {"Shop", "상점"}, {"Ability", "성장"}, {"Skill", "스킬"}, {"Equip", "장비"}, {"Ranking", "랭킹"},
        {"Relic", "유물"}, {"BattlePass", "패스"}, {"Dungeon", "던전"}, {"Mission", "미션"}, {"Guild", "길드"},
        {"Aura", "오라"}, {"Collection", "도감"}, {"Attendance", "출석"}, {"Roulette", "룰렛"}, {"Post", "우편함"},
        {"StageClear", "스테이지 클리어"}, {"Die", "패배"}, {"Setting", "설정"}, {"Stat", "스탯 정보"},
        {"Costume", "코스튬"},
    }};
    for (const auto& [key, title] : kTitles)
        if (menu == key) return title;
    return menu;
}

// ---- the interface -------------------------------------------------------------------------

void BattleInterface::Build() {
    engine::World& world = engine::World::Current();
    // Templates come before the pools, whose names below match the template names.
    if (!world.HasTemplate("RewardItem")) RegisterTemplates(world);
    // The pools live for the whole run; a start-up that has not made them yet gets them here.
    auto* pools = ObjectPoolManager::Instance();
    if (!pools) pools = &GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    pools->AddPool({.name = "RewardItem", .startSize = 6, .isUI = true});
    // The log pool starts with as many rows as UIManager's line limit.
    pools->AddPool({.name = "LogText", .startSize = static_cast<int>(UIManager::kLogLines), .isUI = true});
    pools->AddPool({.name = "Notification", .startSize = 3, .isUI = true});
    pools->AddPool({.name = "TouchEffect", .startSize = 4});

    // The two battle cameras the full-screen menus and the power-saving screen switch off.
    GameObject& mainCamera = GameObject::Create("MainCamera");
    GameObject& backgroundCamera = GameObject::Create("BackgroundCamera");
    GameObject& touchEffects = GameObject::Create("TouchEffects");

    auto& canvas = UI::NewCanvas("BattleCanvas", 10);
    GameObject& root = canvas.gameObject();

    GameObject& managerObject = GameObject::Create("UIManager");
    // The managers are made before any widget, because the code below stores widget pointers in
    // them and button listeners capture them by reference.
    auto& ui = managerObject.AddComponent<UIManager>();
    auto& rewards = GameObject::Create("RewardManager").AddComponent<RewardManager>();
    auto& sleep = GameObject::Create("SleepManager").AddComponent<SleepManager>();
    auto& store = GameObject::Create("TimePackageManager").AddComponent<TimePackageManager>();
    sleep.MainCamera = &mainCamera;
    sleep.BackgroundCamera = &backgroundCamera;

    // The first child of the root, so the health bars lie under the main roots, menus and popups
    // that follow.
    ui.MonsterHpCanvas = &UI::NewStretched("MonsterHpCanvas", root).gameObject();

    // ---- main roots, one per map kind
    constexpr int kMaps = 13;
    // The order must follow EnumManager::Maps, since the loop index is cast to that enum. The
    // first title is not shown, because map 0 skips the label.
    static const std::array<const char*, kMaps> kMapTitles{
        "일반 스테이지", "강화석 던전", "스킬 던전", "월드 보스", "승급 시련", "소환 던전", "무한의 탑",
        "랭킹 월드 보스", "길드 공성전", "골드 던전", "오라 던전", "헥스테크 탑", "헥스테크 던전"};
    for (int m = 0; m < kMaps; ++m) {
        auto& r = UI::NewStretched("MainUI" + std::to_string(m), root);
        r.gameObject().AddComponent<SafeArea>();
        // Pushed before any of the early continues, so the position in MainUI stays equal to the
        // map number. SetMainUI gets that number at the end of Build.
        ui.MainUI.push_back(&r.gameObject());
        // The normal stage gets no title or leave button here; its contents are built below on
        // MainUI[0].
        if (m == 0) continue;
        Label("MapTitle", r.gameObject(), {0, 560}, {600, 60}, kMapTitles[static_cast<std::size_t>(m)], 36);
        // The trial is left by its result only.
        if (m == static_cast<int>(EnumManager::Maps::PromotionMap)) continue;
        auto& leave = Btn("MoveMap", r.gameObject(), {0, -560}, {260, 80}, "나가기", {});
        if (m == static_cast<int>(EnumManager::Maps::WorldBoss)) {
            // The fight is looked up at the moment of the click and not when the button is built,
            // because it may not exist yet. With no fight there, the tap does nothing.
            leave.onClick.AddListener([] {
                if (BossManager* fight = BossManager::Instance()) fight->MoveStageScene();
            });
            continue;
        }
        // The world boss's exit ends the fight with the score so far.
        if (m == static_cast<int>(EnumManager::Maps::RealWorldBoss)) {
            leave.onClick.AddListener([] {
                if (WorldBossManager* fight = WorldBossManager::Instance()) fight->ExitButton();
            });
            continue;
        }
        // The runs of the key dungeons and the towers leave by their own exit.
        if (DungeonRun::ByMap(static_cast<EnumManager::Maps>(m))) {
            auto& exit = leave.gameObject().AddComponent<ExitDungeon>();
            leave.onClick.AddListener([&exit] { exit.Exit(); });
            continue;
        }
        // What is left after the special cases goes straight back to the normal stage. A new map
        // kind with its own way of leaving needs its own branch above this line.
        auto& move = leave.gameObject().AddComponent<MoveMap>(EnumManager::Maps::NomalStage);
        leave.onClick.AddListener([&move] { move.Move(); });
    }
    GameObject& main = *ui.MainUI[0];

    // top bar: nickname and currencies
    UI::NewImage("TopBar", main, {0, 595}, {720, 90}, {}, kBar).raycastTarget = false;
    ui.NicknameText = &Label("NicknameText", main, {-250, 595}, {200, 40}, "", 26);
    // The array order is the order on the bar, and each entry ties a currency to its icon so the
    // two cannot get out of step.
    const std::array<std::pair<EnumManager::Gems, const char*>, 3> kTop{
        {{EnumManager::Gems::Gold, "Gems/Gem/gold"}, {EnumManager::Gems::Dia, "Gems/Gem/dia"}, {EnumManager::Gems::Ruby, "Gems/Gem/ruby"}}};
    for (std::size_t i = 0; i < kTop.size(); ++i) {
        // The three groups are centred at -90, 70 and 230. Each icon sits 55 to the left and its
        // text 40 to the right, so the first pair lands at -145 and -50.
        float x = -90 + 160 * static_cast<float>(i);
        UI::NewImage(std::string("Icon") + std::to_string(i), main, {x - 55, 595}, {36, 36}, kTop[i].second).raycastTarget = false;
        auto& t = Label("GemText" + std::to_string(i), main, {x + 40, 595}, {160, 40}, "", 22);
        // A long amount must stay on one line, as the bar has no room for a second.
        t.wrap = false;
        t.alignment = engine::TextAnchor::MiddleLeft;
        t.gameObject().AddComponent<GemsViewer>(kTop[i].first);
    }

    // notice and hot time under the bar
    auto& notice = UI::NewImage("NoticePanel", main, {0, 520}, {720, 46}, {}, Color{0.2f, 0.2f, 0.3f, 0.8f});
    ui.NoticePanel = &notice.gameObject();
    ui.NoticeText = &Label("NoticeText", notice.gameObject(), {}, {700, 40}, "", 22);
    // Closed by default; SetNotice runs at the end of Build, once the panel and its text are both
    // stored.
    notice.gameObject().SetActive(false);
    auto& hot = UI::NewImage("HotTimePanel", main, {250, 460}, {200, 50}, "UI/Main/hottime", Color{0.9f, 0.4f, 0.1f, 0.9f});
    Label("HotTimeText", hot.gameObject(), {}, {200, 40}, "핫타임 x2", 24);
    ui.HotTimePanel = &hot.gameObject();
    hot.gameObject().SetActive(false);

    // time store: the kinds of offer held and the time left of the oldest
    auto& storeIcon = UI::NewImage("TimePackageIcon", main, {250, 390}, {200, 60}, "UI/Main/timestore",
                                   Color{0.3f, 0.2f, 0.5f, 0.9f});
    // The store's icon and texts are filled in before TimePackageScreen::Build receives the store
    // further down.
    store.ItemCountText = &Label("ItemCountText", storeIcon.gameObject(), {-70, 0}, {50, 40}, "", 24);
    store.LimitTimeText = &Label("LimitTimeText", storeIcon.gameObject(), {25, 0}, {140, 40}, "", 22);
    store.TimePackageIcon = &storeIcon.gameObject();
    storeIcon.gameObject().SetActive(false);

    // battle log, bottom left above the menu bar
    auto& log = UI::NewRect("LogContents", main, {-170, -330}, {360, 220});
    // The layout group stacks the rows, so they need no positions of their own. Rows are 30 high
    // with a gap of 2, so six of them take 190 of the 220 available.
    auto& stack = log.gameObject().AddComponent<engine::LayoutGroup>();
    stack.spacing = 2;
    ui.LogContents = &log.gameObject();

    // alerts of the battle
    ui.DefAlert = &Dot("DefAlert", main, {-320, 380});
    ui.PenetAlert = &Dot("PenetAlert", main, {-290, 380});

    // ---- menus and panels
    // The panels above everything else, made first so the menus can list them.
    GameObject& panels = UI::NewStretched("Panels", root).gameObject();
    // Made after Panels, so anything in it lies above the menus. It has to exist this early
    // because several screen builders put windows into it, and those lie under the reward popup
    // and overlays added later.
    GameObject& popups = UI::NewStretched("Popups", root).gameObject();
    TimePackageScreen::Build(store, popups);

    // Makes an empty full-screen menu and returns its panel; the contents are added later by each
    // screen's own builder.
    auto makeFull = [&](const std::string& key) {
        Window w = MakeWindow(key + "Panel", panels, TitleOf(key), true);
        // The costume screen closes through its manager, which drops an unapplied preview.
        if (key != "Costume") AddCloser(w, true);
        return w.panel;
    };
    // Makes a dimmed window and fills it at once for the keys that have a builder. StageClear and
    // Die get only the frame, title and closer here. The panel is returned, since that is what
    // must be switched on and off.
    auto makeSmall = [&](const std::string& key) {
        Window w = MakeWindow(key + "Panel", panels, TitleOf(key), false);
        AddCloser(w, false);
        if (key == "Post") PostScreen::Build(*w.panel, *w.body);
        if (key == "Attendance") AttendanceManager::Build(*w.panel, *w.body);
        if (key == "Roulette") Roulette::Build(*w.panel, *w.body);
        return w.panel;
    };

    using P = EnumManager::UI_Panels;
    // Files a panel under its enum value, so other code can reach it through UIManager without
    // knowing its name.
    auto setPanel = [&](P p, GameObject* o) { ui.Panels[static_cast<std::size_t>(p)] = o; };

    // Keeps the panels with their keys for the rest of Build: the openers, the back keys and the
    // final closing all go through this list.
    std::vector<std::pair<std::string, GameObject*>> fullMenus;
    for (const char* key : {"Shop", "Ability", "Skill", "Equip", "Ranking", "Relic", "BattlePass", "Dungeon", "Mission",
                            "Guild", "Aura", "Collection", "Stat", "Costume"})
        fullMenus.emplace_back(key, makeFull(key));
    // Finds a menu by its key and gives null for one that is not in the list above. Callers
    // dereference the result directly, so every key used below must be listed there.
    auto fullPanel = [&](const std::string& key) {
        for (auto& [k, p] : fullMenus)
            if (k == key) return p;
        return static_cast<GameObject*>(nullptr);
    };
    // Has to run before the summon screens near the end of Build, which ask ShopScreen for its
    // pages.
    ShopScreen::Build(*fullPanel("Shop"), popups);
    setPanel(P::EquipPanel, fullPanel("Equip"));
    EquipScreen::Build(*fullPanel("Equip"));
    RelicScreen::Build(*fullPanel("Relic"));
    CollectionScreen::Build(*fullPanel("Collection"));
    setPanel(P::SkillPanel, fullPanel("Skill"));
    SkillScreen::Build(*fullPanel("Skill"));
    setPanel(P::AbilityPanel, fullPanel("Ability"));
    setPanel(P::DungeonPanel, fullPanel("Dungeon"));
    DungeonScreen::Build(*fullPanel("Dungeon"), popups);
    setPanel(P::MissionPanel, fullPanel("Mission"));
    MissionScreen::Build(*fullPanel("Mission"));
    setPanel(P::GuildPanel, fullPanel("Guild"));
    GuildScreen::Build(*fullPanel("Guild"));
    RankingScreen::BuildGuildBoard(*fullPanel("Guild"));
    ChatScreen::Build(main, popups);
    PassScreen::Build(*fullPanel("BattlePass"));
    // The slot panel is kept because the back key has to close it before the Aura menu.
    GameObject& petSlots = CompanionScreen::Build(*fullPanel("Aura"));
    CostumeManager& costumes = CostumeScreen::Build(*fullPanel("Costume"));

    std::vector<std::pair<std::string, GameObject*>> smallMenus;
    // The order is fixed: the lines below pick panels by index, and the left column takes the
    // first three for its own buttons. Add new keys at the end.
    for (const char* key : {"Attendance", "Roulette", "Post", "StageClear", "Die"}) smallMenus.emplace_back(key, makeSmall(key));
    ui.AttendancePanel = smallMenus[0].second;
    // the two event attendance boards behind one tab bar
    const Vector2 eventSize{660, 1100};
    // The title is given directly because TitleOf has no entry for Event and would return the key
    // itself.
    Window eventWindow = MakeWindow("EventPanel", panels, "이벤트", false, eventSize);
    AddCloser(eventWindow, false, eventSize);
    EventScreen::Build(*eventWindow.panel, *eventWindow.body);
    // Appended last, so indexes 0 to 4 keep their meaning, while the window still gets a back key
    // and is closed with the others.
    smallMenus.emplace_back("Event", eventWindow.panel);
    setPanel(P::MailPanel, smallMenus[2].second);
    setPanel(P::StageClearPanel, smallMenus[3].second);
    setPanel(P::DiePanel, smallMenus[4].second);

    // the statistics screen's nickname sits on the growth screen
    ui.StatNicknameText = &Label("StatNicknameText", *fullPanel("Ability"), {0, 480}, {400, 40}, "", 28);
    // the combat power, then the growth screen whose header shows it
    GrowthScreen::BuildPowerDisplay(main, popups);
    GrowthScreen::BuildExpBar(main);
    GrowthScreen::Build(*fullPanel("Ability"));
    AbilityScreens::PresetScreen(main, popups);
    GrowthScreen::BuildStatInfo(*fullPanel("Stat"));
    // Takes the statistics panel as well, which was filled on the line before. The returned board
    // is kept for the Ranking menu's back key.
    GameObject& worldBossBoard = RankingScreen::Build(*fullPanel("Ranking"), main, *fullPanel("Stat"));
    // Holds null until the Ability button exists; the real dot is made together with the bottom
    // menu.
    ui.SoulStatAlert = nullptr;

    // ---- settings
    Window settingWindow = MakeWindow("SettingPanel", panels, TitleOf("Setting"), false, {640, 1080});
    AddCloser(settingWindow, false, {640, 1080});
    GameObject& settingPanel = *settingWindow.panel;
    GameObject& s = *settingWindow.body;
    auto& setting = settingPanel.AddComponent<Setting>();
    // Adds a label and a slider on one line and returns the slider for Setting to keep. It
    // captures the window body by reference and is used only inside Build.
    auto sliderRow = [&](const std::string& name, const std::string& label, float y) {
        Label(name + "Label", s, {-200, y}, {180, 40}, label, 26);
        auto& slider = UI::NewSlider(name, s, {90, y}, {360, 30});
        // Puts the handle at 1 without raising the change event, so building the row does not look
        // like a player's change.
        slider.SetValueWithoutNotify(1);
        return &slider;
    };
    setting.BgmSlider = sliderRow("BgmSlider", "배경음", 400);
    setting.SoundSlider = sliderRow("SoundSlider", "효과음", 330);
    setting.ScreenSizeSlider = sliderRow("ScreenSizeSlider", "화면 크기", 260);
    // Set before the listener is added, so a change of range cannot call the handler. The starting
    // value of 1 lies in the middle of 0.5 to 1.5.
    setting.ScreenSizeSlider->SetRange(0.5f, 1.5f);
    setting.BgmSlider->onValueChanged.AddListener([&setting](float) { setting.OnBgmChange(); });
    setting.SoundSlider->onValueChanged.AddListener([&setting](float) { setting.OnSoundChange(); });
    setting.ScreenSizeSlider->onValueChanged.AddListener([&setting](float) { setting.OnScreenSizeChange(); });
    // Only the volume sliders get this component. Its threshold is 0.01, which the screen-size
    // slider cannot reach because its range begins at 0.5.
    for (auto* slider : {setting.BgmSlider, setting.SoundSlider}) {
        auto& hider = slider->gameObject().AddComponent<HandleControll>();
        hider.Slider = slider;
        // A slider may have no handle; the field is then null.
        hider.HandleObject = slider->handleRect ? &slider->handleRect->gameObject() : nullptr;
        hider.disableValue = 0.01f;
    }

    // One line of the switch table. It names the Setting fields to fill and the method to call, so
    // the loop below can build all switches the same way.
    struct SwitchRow {
        const char* name;
        const char* label;
        // Address of the field in Setting, not the image itself: the image does not exist until
        // the loop has made the button.
        engine::Image** on;
        engine::Image** off;
        void (Setting::*click)(int);
    };
    const std::array<SwitchRow, 4> switches{{
        {"Damage", "데미지 표시", &setting.DamageOnImage, &setting.DamageOffImage, &Setting::OnClickDamageTextSetting},
        {"GameLog", "획득 로그", &setting.GameLogOnImage, &setting.GameLogOffImage, &Setting::OnClickGameLogSetting},
        {"Effect", "이펙트", &setting.EffectOnImage, &setting.EffectOffImage, &Setting::OnClickEffectSetting},
        {"Shake", "화면 흔들림", &setting.ShakeOnImage, &setting.ShakeOffImage, &Setting::OnClickShakeSetting},
    }};
    // A running height that each row lowers for the next. The switches take 180, 110, 40 and -30,
    // push lands at -100, notices at -170, the coupon at -250 and the exit row at -480. The frame
    // ends at -540, so little room is left for another row.
    float y = 180;
    for (const auto& row : switches) {
        Label(std::string(row.name) + "Label", s, {-200, y}, {220, 40}, row.label, 26);
        // ON passes 0 and OFF passes 1, so the argument is not a plain truth value. The method
        // pointer is copied into the listener because the table is local and gone once Build
        // returns.
        auto& on = Btn(std::string(row.name) + "On", s, {80, y}, {120, 56}, "ON", [&setting, click = row.click] { (setting.*click)(0); });
        auto& off = Btn(std::string(row.name) + "Off", s, {210, y}, {120, 56}, "OFF", [&setting, click = row.click] { (setting.*click)(1); });
        *row.on = on.gameObject().GetComponent<engine::Image>();
        *row.off = off.gameObject().GetComponent<engine::Image>();
        y -= 70;
    }
    Label("PushLabel", s, {-200, y}, {220, 40}, "푸시 알림", 26);
    auto& push = Btn("PushButton", s, {145, y}, {250, 56}, "", [&setting] { setting.PushButton(); });
    // The button is made with an empty caption, and Setting keeps the text child so the on or off
    // state can be written there.
    setting.PushOnOffText = push.gameObject().GetComponentInChildren<engine::Text>();
    y -= 70;
    Label("NotiLabel", s, {-200, y}, {220, 40}, "공지", 26);
    auto& noti = Btn("NotiButton", s, {145, y}, {250, 56}, "", [&setting] { setting.NotiButton(); });
    setting.NotiOnOffText = noti.gameObject().GetComponentInChildren<engine::Text>();
    y -= 80;

    // Groups the input field and its button under one object, so Setting can reach the whole row
    // through a single pointer.
    auto& coupon = UI::NewRect("CouponItem", s, {0, y}, {600, 64});
    setting.CouponItem = &coupon.gameObject();
    setting.CouponInputField = &UI::NewInputField("CouponInputField", coupon.gameObject(), {-80, 0}, {400, 60}, "쿠폰 코드");
    Btn("CouponButton", coupon.gameObject(), {210, 0}, {150, 60}, "사용", [&setting] { setting.OnClickCoupon(); });
    y -= 80;

    Btn("EmailButton", s, {-150, y}, {270, 60}, "문의하기", [&setting] { setting.OnClickEmail(); });
    auto& cafe = Btn("CafeButton", s, {150, y}, {270, 60}, "커뮤니티", [&setting] { setting.GoCafe(); });
    setting.CafeButton = &cafe.gameObject();
    y -= 75;
    auto& withdraw = Btn("WithdrawOption", s, {0, y}, {570, 60}, "계정 탈퇴", {});
    auto& withdrawUrl = withdraw.gameObject().AddComponent<UrlButton>(Setting::withdrawUrl, Setting::withdrawUrl);
    withdraw.onClick.AddListener([&withdrawUrl] { withdrawUrl.WithdrawButton(); });
    setting.WithdrawOption = &withdraw.gameObject();
    y -= 75;
    Btn("ExitButton", s, {-150, y}, {270, 60}, "게임 종료", [&setting] { setting.ExitButton(); });
    Btn("LogoutButton", s, {150, y}, {270, 60}, "로그아웃", [&setting] { setting.LogoutButton(); });

    // ---- menu buttons of the normal stage
    auto& bottom = UI::NewImage("MenuBar", main, {0, -580}, {720, 120}, {}, kBar);
    // The order matters beyond the looks: the alert dots below are attached to buttons 1 and 2,
    // which must stay Skill and Ability. Every key must also be a full-screen menu.
    const std::array<const char*, 5> kBottom{"Equip", "Skill", "Ability", "Dungeon", "Shop"};
    std::vector<engine::Button*> bottomButtons;
    for (std::size_t i = 0; i < kBottom.size(); ++i) {
        std::string key = kBottom[i];
        // The five buttons are centred at -288, -144, 0, 144 and 288. At 136 wide they leave a gap
        // of 8.
        auto& b = Btn(key, bottom.gameObject(), {-288 + 144 * static_cast<float>(i), 0}, {136, 104}, TitleOf(key), {});
        auto& opener = b.gameObject().AddComponent<FullscreenPanel>(fullPanel(key));
        b.onClick.AddListener([&opener] { opener.OpenPanel(); });
        bottomButtons.push_back(&b);
    }
    // All fourteen dots share one spot on the Skill button. Each can be switched by itself, yet
    // the player sees a single dot as long as at least one is lit.
    for (int k = 0; k < 14; ++k)
        ui.SkillAlerts.push_back(&Dot("SkillAlert" + std::to_string(k), bottomButtons[1]->gameObject(), {55, 40}));
    ui.SoulStatAlert = &Dot("SoulStatAlert", bottomButtons[2]->gameObject(), {55, 40});

    // the folding side menu
    auto& side = UI::NewRect("SideMenu", main, {300, 120}, {110, 700});
    auto& menuPanel = UI::NewImage("MenuPanel", side.gameObject(), {0, -60}, {110, 640}, {}, kBar);
    const std::array<const char*, 8> kSide{"Mission", "Guild", "Ranking", "Relic", "BattlePass", "Aura", "Collection", "Costume"};
    // Buttons step down by 78 from 275, so the eighth sits at -271. Its lower edge at -307 still
    // fits the panel, which ends at -320.
    for (std::size_t i = 0; i < kSide.size(); ++i) {
        std::string key = kSide[i];
        auto& b = Btn(key, menuPanel.gameObject(), {0, 275 - 78 * static_cast<float>(i)}, {100, 72}, TitleOf(key), {});
        // The costume screen opens through its manager, just as it closes through it, so it gets
        // no FullscreenPanel.
        if (key == "Costume") {
            b.onClick.AddListener([&costumes] { costumes.OpenPanel(); });
            continue;
        }
        auto& opener = b.gameObject().AddComponent<FullscreenPanel>(fullPanel(key));
        b.onClick.AddListener([&opener] { opener.OpenPanel(); });
    }
    menuPanel.gameObject().SetActive(false);
    // A sibling of the folding panel and not its child; otherwise it would vanish with the panel
    // and the menu could not be opened again.
    auto& fold = Btn("MenuButton", side.gameObject(), {0, 320}, {100, 60}, "메뉴", {});
    auto& folder = fold.gameObject().AddComponent<OpenMenu>(&menuPanel.gameObject());
    fold.onClick.AddListener([&folder] { folder.MenuButton(); });

    // the left column: boards, mail, settings, power saving
    const std::array<const char*, 3> kLeft{"Attendance", "Roulette", "Post"};
    // Button i opens smallMenus[i], so this list must match the first three keys there. The
    // buttons stand at 440, 350 and 260, and the settings, sleep and event buttons carry on the
    // same step of 90 at 170, 80 and -10.
    for (std::size_t i = 0; i < kLeft.size(); ++i) {
        std::string key = kLeft[i];
        auto& b = Btn(key, main, {-300, 440 - 90 * static_cast<float>(i)}, {100, 80}, TitleOf(key), {});
        auto& opener = b.gameObject().AddComponent<ShowPanel>(smallMenus[i].second, false);
        b.onClick.AddListener([&opener] { opener.Show(); });
    }
    auto& eventButton = Btn("EventAttendance", main, {-300, -10}, {100, 80}, "이벤트", {});
    auto& eventOpener = eventButton.gameObject().AddComponent<ShowPanel>(eventWindow.panel, false);
    eventButton.onClick.AddListener([&eventOpener] { eventOpener.Show(); });
    auto& settingButton = Btn("Setting", main, {-300, 170}, {100, 80}, TitleOf("Setting"), {});
    auto& settingOpener = settingButton.gameObject().AddComponent<ShowPanel>(&settingPanel, false);
    settingButton.onClick.AddListener([&settingOpener] { settingOpener.Show(); });
    Btn("SleepButton", main, {-300, 80}, {100, 80}, "절전", [&sleep] { sleep.OnClickSleep(); });

    // ---- popups
    // the offline reward, under the reward popup its button opens
    Window offlineWindow = MakeWindow("OfflinePanel", popups, "오프라인 보상", false, {640, 760});
    OfflineManager::Build(*offlineWindow.panel, *offlineWindow.body);
    // reward popup
    Window rewardWindow = MakeWindow("RewardPopup", popups, "보상 획득", false, {640, 620});
    rewards.RewardPopup = rewardWindow.panel;
    auto& contents = UI::NewRect("Contents", *rewardWindow.body, {0, 20}, {600, 400});
    auto& grid = contents.gameObject().AddComponent<engine::LayoutGroup>();
    // Rewards fill a grid of three columns. Three cells of 150 with two gaps of 6 take 462 of the
    // 600 width.
    grid.axis = engine::LayoutGroup::Axis::Grid;
    grid.cellSize = {150, 170};
    grid.spacing = 6;
    grid.columns = 3;
    rewards.Contents = &contents.gameObject();
    Btn("ConfirmButton", *rewardWindow.body, {0, -250}, {240, 80}, "확인", [&rewards] { rewards.CloseButton(); });

    // loading overlay
    auto& loading = UI::NewImage("LoadingPanel", popups, {}, {}, {}, kDim);
    // Covers the whole canvas while shown. It is made before the equipment summon, which receives
    // it as an argument.
    loading.rectTransform().Stretch();
    Label("LoadingText", loading.gameObject(), {}, {600, 60}, "잠시만 기다려주세요...", 30);
    setPanel(P::LoadingPanel, &loading.gameObject());
    // The equipment summon is the shop's first page.
    if (GameObject* summonPage = ShopScreen::Page(0)) {
        GatchaScreen::Build(*summonPage, &loading.gameObject());
        // The equipment-summon repeat mission, between the draw buttons and the previews.
        MissionScreen::BuildGatchaRow(*summonPage, 1, {0, -215});
    }
    // The aura and pet summons are its second.
    if (GameObject* companionPage = ShopScreen::Page(1)) SummonScreen::Build(*companionPage);

    // exit prompt
    Window exitWindow = MakeWindow("ExitPanel", popups, "게임 종료", false, {560, 380});
    GameObject& exitPanel = *exitWindow.panel;
    Label("Question", *exitWindow.body, {0, 30}, {500, 60}, "게임을 종료하시겠습니까?", 30);
    auto& yes = Btn("ExitConfirm", *exitWindow.body, {-120, -110}, {200, 76}, "종료", {});
    auto& exitButton = yes.gameObject().AddComponent<ExitButton>();
    yes.onClick.AddListener([&exitButton] { exitButton.Exit(); });
    Btn("ExitCancel", *exitWindow.body, {120, -110}, {200, 76}, "취소", [&exitPanel] { exitPanel.SetActive(false); });
    // The settings window and the back key share this one prompt.
    setting.ExitPanel = &exitPanel;

    // forced exit: nothing to go back to, so it only quits
    Window forceWindow = MakeWindow("ForceExitPanel", popups, "알림", false, {560, 380});
    ui.ForceExitPanel = forceWindow.panel;
    ui.ForceExitText = &Label("ForceExitText", *forceWindow.body, {0, 30}, {500, 120}, "", 28);
    auto& quit = Btn("ForceExitButton", *forceWindow.body, {0, -110}, {240, 76}, "확인", {});
    auto& quitButton = quit.gameObject().AddComponent<ExitButton>();
    quit.onClick.AddListener([&quitButton] { quitButton.NoSaveExit(); });

    // power-saving screen
    auto& sleepPanel = UI::NewImage("SleepPanel", popups, {}, {}, {}, Color::black());
    sleepPanel.rectTransform().Stretch();
    GameObject& sp = sleepPanel.gameObject();
    sleep.SleepPanel = &sp;
    Label("SleepTitle", sp, {0, 420}, {600, 60}, "절전 모드", 40);
    sleep.StageInfoText = &Label("StageInfoText", sp, {0, 300}, {600, 50}, "", 32);
    sleep.TimeInfoText = &Label("TimeInfoText", sp, {0, 180}, {600, 110}, "", 96);
    sleep.ChargeStateImage = &UI::NewImage("ChargeStateImage", sp, {-60, 60}, {60, 30}, "UI/Sleep/battery_4");
    sleep.BatteryInfoText = &Label("BatteryInfoText", sp, {40, 60}, {160, 40}, "", 30);
    sleep.TimeText = &Label("TimeText", sp, {0, -20}, {400, 50}, "", 34);
    // Sprites are stored in the order 0 to 5, so the index in the list equals the number in the
    // name.
    for (int i = 0; i < 6; ++i) sleep.ChargeStateSprites.push_back("UI/Sleep/battery_" + std::to_string(i));
    auto& track = UI::NewImage("LeverTrack", sp, {0, -400}, {620, 120}, "UI/Sleep/track", Color{1, 1, 1, 0.15f});
    // Only the lever should take the drag; the track is wider and would otherwise catch touches
    // beside it.
    track.raycastTarget = false;
    Label("LeverHint", track.gameObject(), {0, 90}, {600, 40}, "밀어서 잠금 해제", 26);
    auto& lever = UI::NewImage("Lever", track.gameObject(), {}, {120, 120}, "UI/Sleep/lever", kLight);
    auto& unlock = lever.gameObject().AddComponent<UnlockSleep>();
    unlock.lever = &lever.rectTransform();

    // the fade before the stage-clear panel, above the menus
    auto& black = UI::NewImage("BlackBackround", popups, {}, {}, {}, Color::black());
    black.rectTransform().Stretch();
    // The fade is only visual and must not swallow touches meant for what lies under it.
    black.raycastTarget = false;
    ui.BlackBackround = &black;

    // the aura preview over the character
    auto& aura = UI::NewImage("AuraObjects", root, {0, 0}, {260, 260}, "UI/Aura/preview", Color{0.6f, 0.8f, 1, 0.5f});
    aura.raycastTarget = false;
    ui.AuraObjects = &aura.gameObject();

    // toasts, over everything
    NotificationManager::Create(root);

    // ---- managers of the back key, touches
    std::vector<GameObject*> above{rewards.RewardPopup, &exitPanel, &loading.gameObject(), ui.ForceExitPanel, &sp};
    // Each BackKey gets its own copy of the list, so panels pushed below affect that menu alone.
    // Loading, forced exit and power saving are in the list but get no BackKey here, so while one
    // of them is open a press closes none of the menus under it.
    for (auto& [key, panel] : fullMenus) {
        auto& backKey = panel->AddComponent<BackKey>(above, true);
        // The back key closes the pet-slot panel before the menu under it.
        if (key == "Aura") backKey.DepthPanels.push_back(&petSlots);
        if (key == "Ranking") backKey.DepthPanels.push_back(&worldBossBoard);
        // And the costume detail and its reset window before the costume screen.
        if (key == "Costume")
            for (GameObject* inner : {costumes.SelectCostumePanel, costumes.ResetCostumePanel}) backKey.DepthPanels.push_back(inner);
    }
    petSlots.AddComponent<BackKey>(above, false);
    // With the reset window open over the detail, the first press closes the reset window, the
    // next the detail, and a third the costume screen.
    costumes.SelectCostumePanel->AddComponent<BackKey>(above, false).DepthPanels.push_back(costumes.ResetCostumePanel);
    costumes.ResetCostumePanel->AddComponent<BackKey>(above, false);
    for (auto& [key, panel] : smallMenus) panel->AddComponent<BackKey>(above, false);
    SkillScreen::SetBackKeys(*fullPanel("Skill"), above);
    settingPanel.AddComponent<BackKey>(above, false);
    // The shared list cannot be used here because it contains the reward popup itself: an open
    // popup would then count as lying above itself and never close.
    rewards.RewardPopup->AddComponent<BackKey>(
        std::vector<GameObject*>{&exitPanel, &loading.gameObject(), ui.ForceExitPanel, &sp}, false);
    // For the same reason the prompt leaves itself out. It also leaves out the reward popup, so
    // with both open the prompt goes first.
    exitPanel.AddComponent<BackKey>(std::vector<GameObject*>{&loading.gameObject(), ui.ForceExitPanel, &sp}, false);

    auto& back = managerObject.AddComponent<BackExit>();
    back.ExitPanel = &exitPanel;
    // Taken from the same two lists as the back keys, so a menu added to either is covered here
    // without a further step. Panels outside those lists must be named by hand below.
    for (auto& [key, panel] : fullMenus) back.DepthPanels.push_back(panel);
    for (auto& [key, panel] : smallMenus) back.DepthPanels.push_back(panel);
    for (auto* panel : {&settingPanel, rewards.RewardPopup, &exitPanel, &loading.gameObject(), ui.ForceExitPanel, &sp})
        back.DepthPanels.push_back(panel);

    auto& touch = managerObject.AddComponent<TouchUI>();
    touch.ParticleTransform = &touchEffects.transform();

    // Everything but the main root starts closed; the exit prompt uploads on each opening.
    for (auto& [key, panel] : fullMenus) panel->SetActive(false);
    for (auto& [key, panel] : smallMenus) panel->SetActive(false);
    for (auto* panel : {&settingPanel, rewards.RewardPopup, &loading.gameObject(), &exitPanel, ui.ForceExitPanel, &sp,
                        &black.gameObject(), ui.AuraObjects})
        panel->SetActive(false);
    // Added after the prompt has been switched off, so that building the interface does not count
    // as an opening.
    exitPanel.AddComponent<DelayExit>();

    // guide missions, the deep-link router and the red dots
    GuideInterface::Build(root, main, popups);

    // There may be no controller yet; the interface then starts on map 0, the normal stage.
    auto* game = GameController::Instance();
    ui.SetMainUI(game ? static_cast<int>(game->nowMap) : 0);
    // These refreshes come last because they work on panels and dots whose pointers are only
    // complete once the steps above have run.
    ui.SetNotice();
    ui.SetHotTimePanel();
    ui.SetSkillAlert();
    ui.SetStatAlert();
}
