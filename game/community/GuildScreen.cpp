// Sections: helpers | row templates | the panel
#include "community/GuildScreen.h"

#include "community/GuildItems.h"
#include "community/GuildManager.h"
#include "community/GuildMission.h"
#include "data/DataController.h"
#include "dungeons/GuildDungeonPanel.h"
#include "core/HoldToRepeat.h"
#include "core/ObjectPoolManager.h"
#include "core/UiKit.h"
#include "equipment/EquipOptionTab.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

#include <functional>
#include <string>

using engine::GameObject;
using engine::UI;
using engine::Vector2;

// --- Helpers ----------------------------------------------------------------------------------

namespace {

using uikit::Btn;
using uikit::Label;
using uikit::kCell;
using uikit::kWindow;

// A window over the guild panel, hidden until opened, with a close button.
GameObject& Window(const std::string& name, GameObject& parent, const std::string& title, Vector2 size) {
    // Positions count from the parent's centre. For a 600 x 720 window the title sits at y 360 -
    // 40 = 320 and the close button at (264, 324), inside the top right corner.
    auto& frame = UI::NewImage(name, parent, {}, size, "UI/Panel/window", kWindow);
    Label("Title", frame.gameObject(), {0, size.y / 2 - 40}, {size.x - 40, 50}, title, 32).bold = true;
    // The close handler outlives this call, so it keeps a pointer to the object rather than a
    // reference to the local frame variable.
    GameObject* self = &frame.gameObject();
    Btn("CloseButton", *self, {size.x / 2 - 36, size.y / 2 - 36}, {56, 56}, "X", [self] { self->SetActive(false); });
    // The window comes back hidden, and callers add their contents to it while it is inactive.
    self->SetActive(false);
    return *self;
}

// A vertical list inside a scroll view; rows go under the returned content.
GameObject& List(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, engine::ScrollRect** scroll) {
    // The caller gets the content object, not the view: rows added to the view itself would
    // neither be laid out nor scroll.
    auto& view = UI::NewScrollView(name, parent, pos, size);
    GameObject& content = view.content->gameObject();
    auto& layout = content.AddComponent<engine::LayoutGroup>();
    layout.spacing = 6;
    // The view is handed out only to a caller that must follow the scrolling; the others pass
    // nullptr.
    if (scroll) *scroll = &view;
    return content;
}

EquipOptionTab& TabButton(const std::string& name, GameObject& parent, Vector2 pos, const std::string& label,
                          int index, std::function<void()> onClick) {
    // The button's own caption stays empty because the two labels below draw the text in its
    // place.
    auto& button = Btn(name, parent, pos, {180, 60}, "", std::move(onClick));
    auto& tab = button.gameObject().AddComponent<EquipOptionTab>();
    tab.index = index;
    // The same text is made twice on the same rectangle, grey for the normal state and bold gold
    // for the selected one. The tab component receives both objects together with its index.
    auto& normal = Label("Nomal", button.gameObject(), {}, {180, 60}, label, 26);
    normal.color = {0.35f, 0.35f, 0.4f, 1};
    tab.Nomal = &normal.gameObject();
    auto& select = Label("Select", button.gameObject(), {}, {180, 60}, label, 26);
    select.bold = true;
    select.color = {1.0f, 0.85f, 0.3f, 1};
    tab.Select = &select.gameObject();
    return tab;
}

}  // namespace

// --- Row templates ----------------------------------------------------------------------------

void GuildScreen::RegisterTemplates(engine::World& world) {
    // A template is a factory stored under a name and run with the parent a new row goes under.
    // The pools made in Build use the same names, so a rename has to be done in both places.
    world.RegisterTemplate("GuildListItem", [](GameObject* parent) -> GameObject& {
        auto& root = UI::NewImage("GuildListItem", *parent, {}, {560, 90}, {}, kCell);
        GameObject& o = root.gameObject();
        auto& row = o.AddComponent<GuildListItem>();
        row.GuildBadgeImage = &UI::NewImage("GuildBadgeImage", o, {-240, 0}, {70, 70});
        row.GuildNameText = &Label("GuildNameText", o, {-60, 18}, {260, 40}, "", 26);
        row.GuildMemberCountText = &Label("GuildMemberCountText", o, {-60, -22}, {260, 34}, "", 22);
        row.GuildTypeText = &Label("GuildTypeText", o, {110, 0}, {120, 34}, "", 22);
        // The caption is a separate label kept in ButtonText, which lets the row change its
        // wording, while the click always goes to the row that owns the button.
        auto& button = Btn("InfoButton", o, {210, 0}, {130, 60}, "", {});
        row.ButtonText = &Label("ButtonText", button.gameObject(), {}, {130, 60}, "", 22);
        GuildListItem* self = &row;
        button.onClick.AddListener([self] { self->OnClickInfoButton(); });
        return o;
    });
    // Builds a factory for one kind of member row. The inner lambda is kept after this function
    // returns, so it copies both values. The name is copied as a bare pointer, which stays valid
    // only because the callers pass string literals.
    auto member = [](const char* name, bool applicant) {
        return [name, applicant](GameObject* parent) -> GameObject& {
            auto& root = UI::NewImage(name, *parent, {}, {560, 100}, {}, kCell);
            GameObject& o = root.gameObject();
            auto& row = o.AddComponent<GuildMemberItem>();
            GuildMemberItem* self = &row;
            // Members and applicants share these three widgets; everything after the applicant
            // branch belongs to real members only.
            row.SkinImage = &UI::NewImage("SkinImage", o, {-240, 0}, {80, 80});
            row.StatusText = &Label("StatusText", o, {-120, 24}, {140, 30}, "", 20);
            row.NicknameText = &Label("NicknameText", o, {-100, -16}, {200, 40}, "", 26);
            // An applicant row ends here with its approve and reject buttons. ContriText,
            // MissionCountText, the time texts, EditButtonObj and EditPanel are not assigned for
            // it, so row code that touches them has to allow for that.
            if (applicant) {
                Btn("ApprovalButton", o, {130, 0}, {110, 56}, "승인", [self] { self->ApprovalGuildMember(); });
                Btn("CancelButton", o, {240, 0}, {90, 56}, "거절", [self] { self->CancelGuildMember(); });
                return o;
            }
            row.ContriText = &Label("ContriText", o, {40, 20}, {130, 30}, "", 20);
            row.MissionCountText = &Label("MissionCountText", o, {40, -18}, {130, 30}, "", 20);
            row.TimeText = &Label("TimeText", o, {160, 20}, {110, 30}, "", 20);
            row.TimeText2 = &Label("TimeText2", o, {160, -18}, {110, 30}, "", 20);
            auto& edit = Btn("EditButton", o, {250, 0}, {60, 56}, "...", [self] { self->OpenEditPanel(); });
            row.EditButtonObj = &edit.gameObject();
            // The panel is 300 wide around x 130 and so covers -20 to 280, which is the area of
            // the statistics and of the edit button (220 to 280). Its own X sits at 130 + 115 =
            // 245, nearly where the edit button was pressed.
            auto& panel = UI::NewImage("EditPanel", o, {130, 0}, {300, 90}, {}, kWindow);
            row.EditPanel = &panel.gameObject();
            Btn("BanButton", *row.EditPanel, {-95, 0}, {100, 56}, "추방", [self] { self->BenGuildMember(); });
            Btn("MasterButton", *row.EditPanel, {15, 0}, {110, 56}, "위임", [self] { self->GuildMasterChange(); });
            Btn("CloseButton", *row.EditPanel, {115, 0}, {70, 56}, "X", [self] { self->CloseEditPanel(); });
            // Hidden only after its buttons are in place, so a new row starts with the panel
            // closed.
            row.EditPanel->SetActive(false);
            return o;
        };
    };
    // The two member templates have the same layout and differ only in name. A change to the
    // lambda therefore reaches both, and the shared part reaches the applicant row as well.
    world.RegisterTemplate("GuildMemberItem_0", member("GuildMemberItem_0", false));
    world.RegisterTemplate("GuildMemberItem_1", member("GuildMemberItem_1", false));
    world.RegisterTemplate("WaitGuildMemberItem", member("WaitGuildMemberItem", true));
    // A score row only displays: two texts, no button and no handler.
    world.RegisterTemplate("GuildScoreItem", [](GameObject* parent) -> GameObject& {
        auto& root = UI::NewImage("GuildScoreItem", *parent, {}, {560, 60}, {}, kCell);
        GameObject& o = root.gameObject();
        auto& row = o.AddComponent<GuildScoreItem>();
        row.NameText = &Label("NameText", o, {-150, 0}, {240, 40}, "", 24);
        row.ScoreText = &Label("ScoreText", o, {120, 0}, {300, 40}, "", 22);
        return o;
    });
}

namespace {

// One mission row: title and goal, the reward, the progress bar and its three buttons.
GuildMission& MissionRow(GameObject& parent, int index) {
    auto& root = UI::NewImage("GuildMission" + std::to_string(index), parent, {}, {560, 96}, {}, kCell);
    GameObject& o = root.gameObject();
    auto& row = o.AddComponent<GuildMission>();
    // The index ties the row to its mission. Build counts it up from 0 over guildMissionCount, so
    // it is also the position in GuildManager's GuildMissions list.
    row.index = index;
    row.TitleText = &Label("TitleText", o, {-110, 26}, {300, 34}, "", 24);
    row.InfoText = &Label("InfoText", o, {-110, -4}, {300, 28}, "", 18);
    row.ProgressBar = &UI::NewSlider("ProgressBar", o, {-110, -32}, {300, 16});
    // Uses the same centre and width as the progress bar, so the count is drawn over the bar.
    row.CountText = &Label("CountText", o, {-110, -32}, {300, 24}, "", 16);
    row.RewardImage = &UI::NewImage("RewardImage", o, {80, 8}, {50, 50});
    row.RewardCountText = &Label("RewardCountText", o, {80, -32}, {110, 24}, "", 18);
    GuildMission* self = &row;
    // The navigation button gets no handler here. The row keeps the button itself, for attaching a
    // target, and its object, for showing or hiding it.
    auto& nav = Btn("NavButton", o, {210, 0}, {120, 60}, "이동", {});
    row.NavButton = &nav;
    row.NavButtonObject = &nav.gameObject();
    // The three end states share one spot at (210, 0), so they are meant to be shown one at a
    // time. CompleteButton is a plain label despite its name and cannot be pressed.
    row.GetButtonObject = &Btn("GetButton", o, {210, 0}, {120, 60}, "받기", [self] { self->GetRewawrd(); }).gameObject();
    row.CompleteButtonObject = &Label("CompleteButton", o, {210, 0}, {120, 60}, "완료", 24).gameObject();
    return row;
}

// The siege lobby: the level with its recommended stage, the two step buttons, the entry.
GameObject& SiegeLobby(GameObject& page) {
    // The lobby takes y 20 to 320 of its page (170 plus or minus 150), leaving the lower part to
    // the score list.
    GameObject& o = UI::NewRect("GuildDungeonPanel", page, {0, 170}, {600, 300}).gameObject();
    auto& lobby = o.AddComponent<GuildDungeonPanel>();
    lobby.TitleLevelText = &Label("TitleLevelText", o, {0, 115}, {560, 40}, "", 28);
    lobby.MonsterStatInfoText = &Label("MonsterStatInfoText", o, {0, 70}, {560, 34}, "", 22);
    lobby.SelectLevelText = &Label("SelectLevelText", o, {0, 0}, {160, 60}, "", 32);
    GuildDungeonPanel* self = &lobby;
    // Both step buttons are wired by one lambda that takes the panel method as a member pointer.
    // The callbacks stored in the button copy self and move, since they run long after this
    // function has returned.
    auto step = [&o, self](const char* name, float x, const char* label, bool (GuildDungeonPanel::*move)()) {
        // No click handler is passed: the release callback below already makes the step for a tap,
        // and a click handler would make a second one.
        auto& button = Btn(name, o, {x, 0}, {90, 70}, label, {});
        auto& hold = button.gameObject().AddComponent<HoldToRepeat>();
        // A tap steps once, on release; a hold steps from 0.5 s on and once more on release.
        hold.stepOnPress = false;
        // The method's bool result steers the repeat: true keeps it going and false ends it, so
        // holding stops by itself once a step is refused. The phase makes no difference here.
        hold.step = [self, move](HoldToRepeat::Phase) { return (self->*move)() ? HoldToRepeat::Go : HoldToRepeat::End; };
        hold.onRelease = [self, move] { (self->*move)(); };
        hold.Bind(button);
    };
    step("PrevButton", -160, "<", &GuildDungeonPanel::PrevButton);
    step("NextButton", 160, ">", &GuildDungeonPanel::NextButton);
    Btn("EnterButton", o, {0, -95}, {240, 70}, "입장하기", [self] { self->EnterButton(); });
    return o;
}

}  // namespace

// --- The panel --------------------------------------------------------------------------------

void GuildScreen::Build(GameObject& panel) {
    // Templates come first, because the pools and every later spawn refer to them by name.
    RegisterTemplates(engine::World::Current());
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) {
        // A start size of 0 creates no rows in advance. Without a pool manager this step is
        // skipped and the rest of the panel is still built.
        for (const char* name : {"GuildListItem", "GuildMemberItem_0", "GuildMemberItem_1", "WaitGuildMemberItem", "GuildScoreItem"})
            pools->AddPool({.name = name, .startSize = 0, .isUI = true});
    }
    // The manager lives on an object of its own instead of under the panel, so hiding the panel
    // does not deactivate it. It has to exist before the widgets, which are stored in its fields
    // and whose handlers call it.
    auto& manager = GameObject::Create("GuildManager").AddComponent<GuildManager>();
    // The handlers below capture g by reference. As g is itself a reference, they keep naming the
    // manager after Build returns; the manager must therefore live as long as the widgets do. The
    // same holds for the captured waitPage.
    GuildManager& g = manager;
    // Added after the manager because the hook looks it up through Instance() and does nothing
    // when there is none.
    panel.AddComponent<GuildPanel>();

    // ---- the guild finder (no guild yet)
    GameObject& finder = UI::NewRect("GuildFinder", panel, {}, {620, 1100}).gameObject();
    // The list fills the upper part of the finder, y 0 to 460 (230 plus or minus 230). The details
    // of the selected guild and the buttons go below zero.
    g.GuildListContents = &List("GuildList", finder, {0, 230}, {580, 460}, &g.GuildListScroll);
    // The listener depends on the line above, where List writes the scroll view into
    // GuildListScroll. Only the vertical position is passed on.
    g.GuildListScroll->onValueChanged.AddListener([&g](Vector2 pos) { g.OnScrollValueChanged(pos.y); });
    g.SelectGuildBadgeImage = &UI::NewImage("SelectGuildBadgeImage", finder, {-220, -70}, {120, 120});
    g.SelectGuildNameText = &Label("SelectGuildNameText", finder, {20, -40}, {340, 40}, "", 30);
    g.SelectGuildMaserNameText = &Label("SelectGuildMaserNameText", finder, {20, -80}, {340, 34}, "", 26);
    g.SelectGuildMemberCountText = &Label("SelectGuildMemberCountText", finder, {-40, -120}, {200, 34}, "", 26);
    g.SelectGuildLevelText = &Label("SelectGuildLevelText", finder, {160, -120}, {120, 34}, "", 26);
    g.SelectGuildTypeText = &Label("SelectGuildTypeText", finder, {-40, -160}, {200, 34}, "", 26);
    g.SelectGuildTermText = &Label("SelectGuildTermText", finder, {160, -160}, {220, 34}, "", 26);
    g.SelectGuildInfoText = &Label("SelectGuildInfoText", finder, {0, -220}, {560, 70}, "", 26);
    // Join and cancel lie on the same rectangle, so at most one of them should be active. The
    // manager keeps both objects for switching between them.
    g.JoinButtonObj = &Btn("JoinButton", finder, {-150, -320}, {220, 70}, "가입 신청", [&g] { g.JoinGuild(); }).gameObject();
    g.JoinCancelButtonObj =
        &Btn("JoinCancelButton", finder, {-150, -320}, {220, 70}, "신청 취소", [&g] { g.CancelJoinGuild(); }).gameObject();
    g.CreateGuildTab =
        &Btn("CreateGuildTab", finder, {150, -320}, {220, 70}, "길드 생성", [&g] { g.OpenCreateGuildPanel(); }).gameObject();

    // ---- the own guild
    GameObject& own = UI::NewRect("MyGuildView", panel, {}, {620, 1100}).gameObject();
    g.MyGuildBadgeImage = &UI::NewImage("MyGuildBadgeImage", own, {-220, 420}, {130, 130});
    g.MyGuildNameText = &Label("MyGuildNameText", own, {40, 470}, {360, 44}, "", 32);
    g.MyGuildMaserNameText = &Label("MyGuildMaserNameText", own, {40, 430}, {360, 34}, "", 26);
    g.MyGuildMemberCountText = &Label("MyGuildMemberCountText", own, {-20, 392}, {180, 34}, "", 26);
    g.MyGuildLevelText = &Label("MyGuildLevelText", own, {170, 392}, {120, 34}, "", 26);
    // The experience text that follows has the same centre and width, so it reads as the bar's
    // caption.
    g.MyGuildExpSlider = &UI::NewSlider("MyGuildExpSlider", own, {40, 352}, {360, 24});
    g.MyGuildExpText = &Label("MyGuildExpText", own, {40, 352}, {360, 30}, "", 20);
    g.MyContriText = &Label("MyContriText", own, {-220, 330}, {140, 30}, "", 22);
    g.MyGuildNoticeText = &Label("MyGuildNoticeText", own, {0, 290}, {560, 40}, "", 22);
    // The order of these names is the tab numbering: 0 members, 1 missions, 2 siege. The Panels
    // list further down has to keep the same order.
    const char* tabNames[] = {"길드원", "길드 미션", "길드 던전"};
    // The tabs stand at x -190, 0 and 190; at 180 wide they leave gaps of 10. The handler copies
    // i, because a reference to the loop variable would be dead by the time of a click.
    for (int i = 0; i < 3; ++i)
        g.Tabs.push_back(&TabButton("GuildTab" + std::to_string(i), own, {-190.0f + 190.0f * i, 230}, tabNames[i], i,
                                    [&g, i] { g.OnClickTab(i); }));
    // The component makes the page report to the manager each time it becomes active, so showing
    // it is enough to trigger OnMemberPanelOpened.
    GameObject& members = UI::NewRect("GuildMemberPage", own, {0, -120}, {600, 640}).gameObject();
    members.AddComponent<GuildMemberPanel>();
    g.GuildMemberContents = &List("GuildMemberList", members, {0, 40}, {580, 540}, nullptr);
    GameObject& missions = UI::NewRect("GuildMissionPage", own, {0, -120}, {600, 640}).gameObject();
    // Mission rows are plain children built once, not pooled. The player record must therefore
    // have its final number of guild missions before Build runs; 5 entries give GuildMission0 to
    // GuildMission4.
    GameObject& missionList = List("GuildMissionList", missions, {0, 40}, {580, 540}, nullptr);
    // The record keeps as many missions as the sheet has rows; a row fills itself from the sheet.
    for (std::size_t i = 0; i < DataController::playerData().guildMissionCount.size(); ++i)
        g.GuildMissions.push_back(&MissionRow(missionList, static_cast<int>(i)));
    g.GetGuildRewardAll =
        &Btn("GetGuildRewardAll", missions, {180, -290}, {200, 60}, "모두 받기", [&g] { g.GetGuildMissionAllTimeCheck(); })
             .gameObject();
    // A dead twin of the claim-all button with the same place and caption. It takes the live
    // button's place when there is nothing to claim, which keeps the layout still.
    auto& idle = Btn("NotGetGuildRewardAll", missions, {180, -290}, {200, 60}, "모두 받기", {});
    idle.interactable = false;
    g.NotGetGuildRewardAll = &idle.gameObject();
    GameObject& siege = UI::NewRect("GuildSiegePage", own, {0, -120}, {600, 640}).gameObject();
    g.GuildDungeonTab = &SiegeLobby(siege);
    Label("ScoreTitle", siege, {0, 0}, {560, 36}, "공성전 점수", 24);
    // The list spans y -300 to -20 and the score title -18 to 18, so both fit between the lobby's
    // lower edge at 20 and the page's at -320.
    g.GuildMemberScoreContents = &List("GuildMemberScoreList", siege, {0, -160}, {580, 280}, nullptr);
    // Indexed by tab number, in the order of tabNames.
    g.Panels = {&members, &missions, &siege};
    // The confirmation window is created further down, so the handler reads the pointer from the
    // manager at click time. Copying it here would store the value from before the window existed.
    g.WithdrawalButtonObj = &Btn("WithdrawalButton", members, {180, -290}, {200, 60}, "길드 탈퇴", [&g] {
                                if (g.WithdrawalGuildPanel) g.WithdrawalGuildPanel->SetActive(true);
                            }).gameObject();
    // Shares its rectangle with the withdrawal button, so only one of the two should be active at
    // a time.
    g.FixGuildInfoButtonObj =
        &Btn("FixGuildInfoButton", members, {180, -290}, {200, 60}, "정보 수정", [&g] { g.OpenFixGuildInfoPanel(); })
             .gameObject();
    // The applicant page is a child of the own-guild view and lies over its tabs; it disappears
    // along with that view. It is built by hand rather than with Window because it carries its own
    // hook component.
    GameObject& waitPage = UI::NewImage("WaitGuildMemberPage", own, {0, -60}, {600, 700}, {}, kWindow).gameObject();
    waitPage.AddComponent<WaitGuildMemberPanel>();
    Label("Title", waitPage, {0, 320}, {500, 44}, "가입 신청 목록", 30);
    Btn("CloseButton", waitPage, {264, 314}, {56, 56}, "X", [&waitPage] { waitPage.SetActive(false); });
    g.WaitGuildMemberContents = &List("WaitGuildMemberList", waitPage, {0, -20}, {580, 600}, nullptr);
    waitPage.SetActive(false);
    // Opening the page only activates it. WaitGuildMemberPanel::OnEnable then tells the manager,
    // so this handler needs no call of its own.
    g.WaitGuildMemberTab = &Btn("WaitGuildMemberTab", members, {-180, -290}, {200, 60}, "가입 신청",
                                [&waitPage] { waitPage.SetActive(true); })
                                .gameObject();
    // The line at -250 runs between the member list, which ends at 40 - 270 = -230, and the
    // buttons, whose upper edge is at -290 + 30 = -260.
    g.WaitGuildLineObj = &UI::NewImage("WaitGuildLine", members, {0, -250}, {560, 2}).gameObject();
    // The refresh shows a member only GuildTabs[1] and hides only GuildTabPanels[0], so both lists
    // hold the two views themselves.
    g.GuildTabPanels = {&finder, &own};
    g.GuildTabs = {&finder, &own};
    // Both views are centred on the same spot. Starting with this one hidden leaves the finder
    // showing until the manager switches them.
    own.SetActive(false);

    // ---- the create and edit windows
    GameObject& create = Window("CreateGuildPanel", panel, "길드 생성", {600, 720});
    // The manager keeps the window and each of its inputs, since the create button passes no
    // values and the manager has to read them from these fields.
    g.CreateGuildPanel = &create;
    g.GuildNameInput = &UI::NewInputField("GuildNameInput", create, {0, 220}, {500, 64}, "길드 이름");
    g.GuildLimitStageInput = &UI::NewInputField("GuildLimitStageInput", create, {0, 140}, {500, 64}, "가입 조건");
    g.GuildNoticeInput = &UI::NewInputField("GuildNoticeInput", create, {0, 60}, {500, 64}, "길드 공지");
    g.GuildInfoInput = &UI::NewInputField("GuildInfoInput", create, {0, -20}, {500, 64}, "길드 소개");
    g.IsApproveGuildToggle = &UI::NewToggle("IsApproveGuildToggle", create, {-120, -110}, {220, 56}, "승인가입");
    g.IsOpenGuildToggle = &UI::NewToggle("IsOpenGuildToggle", create, {120, -110}, {220, 56}, "자유가입");
    // Only switching on is forwarded. The two toggles act as alternatives, and ignoring the off
    // event keeps the clearing of one from calling back while the other takes over.
    g.IsOpenGuildToggle->onValueChanged.AddListener([&g](bool on) {
        if (on) g.OnClickOpenGuildToggle();
    });
    g.IsApproveGuildToggle->onValueChanged.AddListener([&g](bool on) {
        if (on) g.OnClickApproveGuildToggle();
    });
    // The price is fixed text in the caption and is not taken from the manager, so a changed cost
    // has to be edited here as well.
    Btn("CreateButton", create, {0, -260}, {300, 70}, "생성 (루비 100,000)", [&g] { g.OnClickCreatGuildButton(); });

    GameObject& edit = Window("FixGuildInfoPanel", panel, "길드 정보 수정", {600, 720});
    g.FixGuildInfoPanel = &edit;
    // The edit window repeats the layout of the create window but shows the name as a label:
    // notice, introduction, condition and join type can be edited here, the name cannot.
    g.FixGuildNameText = &Label("FixGuildNameText", edit, {0, 220}, {500, 50}, "", 30);
    g.FixLimitStageInput = &UI::NewInputField("FixLimitStageInput", edit, {0, 140}, {500, 64}, "가입 조건");
    g.FixGuildNoticeInput = &UI::NewInputField("FixGuildNoticeInput", edit, {0, 60}, {500, 64}, "길드 공지");
    g.FixGuildInfoInput = &UI::NewInputField("FixGuildInfoInput", edit, {0, -20}, {500, 64}, "길드 소개");
    g.IsFixApproveGuildToggle = &UI::NewToggle("IsFixApproveGuildToggle", edit, {-120, -110}, {220, 56}, "승인가입");
    g.IsFixOpenGuildToggle = &UI::NewToggle("IsFixOpenGuildToggle", edit, {120, -110}, {220, 56}, "자유가입");
    // As in the create window, only the toggle being switched on reports, here to the handlers of
    // the edit form.
    g.IsFixApproveGuildToggle->onValueChanged.AddListener([&g](bool on) {
        if (on) g.OnClickFixApproveGuildToggle();
    });
    g.IsFixOpenGuildToggle->onValueChanged.AddListener([&g](bool on) {
        if (on) g.OnClickFixOpenGuildToggle();
    });
    Btn("FixButton", edit, {0, -260}, {300, 70}, "수정", [&g] { g.OnClickFixGuildInfoButton(); });

    // ---- the confirmations
    GameObject& withdrawal = Window("WithdrawalGuildPanel", panel, "길드 탈퇴", {560, 360});
    // From here on the withdrawal button has a window to open, as its handler looks at this field
    // on each click.
    g.WithdrawalGuildPanel = &withdrawal;
    Label("Text", withdrawal, {0, 30}, {480, 80}, "길드를 탈퇴하시겠습니까?", 26);
    // Confirming only calls the manager; this handler does not hide the window. The X made by
    // Window closes it without calling anything.
    Btn("ConfirmButton", withdrawal, {0, -110}, {220, 64}, "확인", [&g] { g.WithdrawalGuild(); });
    GameObject& ban = Window("BanMemberPanel", panel, "추방", {560, 360});
    g.BanMemberPanel = &ban;
    g.BanMemberText = &Label("BanMemberText", ban, {0, 30}, {480, 80}, "", 26);
    // The call names no member, so the manager must already know whom it concerns when this window
    // opens. BanMemberText starts empty so that the question can be written for that member.
    Btn("ConfirmButton", ban, {0, -110}, {220, 64}, "확인", [&g] { g.BenGuildMember(); });
    GameObject& master = Window("ChangeGuildMasterPanel", panel, "길드장 위임", {560, 360});
    g.ChangeGuildMasterPanel = &master;
    g.ChangeGuildMasterText = &Label("ChangeGuildMasterText", master, {0, 30}, {480, 100}, "", 26);
    // Like the ban, the handover passes no target and relies on the choice already held by the
    // manager.
    Btn("ConfirmButton", master, {0, -110}, {220, 64}, "확인", [&g] { g.ChangeGuildMaster(); });
}

// Runs at every activation of the panel, not just the first. The null check covers an activation
// while no manager exists.
void GuildPanel::OnEnable() {
    if (GuildManager* guild = GuildManager::Instance()) guild->OnGuildPanelOpened();
}

// Fires when the member tab is shown again as well as when the whole view reappears, so the
// manager's handler must tolerate repeated calls.
void GuildMemberPanel::OnEnable() {
    if (GuildManager* guild = GuildManager::Instance()) guild->OnMemberPanelOpened();
}

// The applicant page starts hidden, so after Build this runs when the WaitGuildMemberTab button
// activates the page.
void WaitGuildMemberPanel::OnEnable() {
    if (GuildManager* guild = GuildManager::Instance()) guild->OnWaitMemberPanelOpened();
}
