// Sections: level | refresh | gates and sending | operations | input checks | panels
#include "community/GuildManager.h"

#include "community/GuildItems.h"
#include "community/GuildMission.h"
#include "community/WordFilter.h"
#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "data/UnicodeCategory.h"
#include "data/Utf8.h"
#include "startup/Intro.h"
#include "startup/RewardManager.h"
#include "equipment/EquipOptionTab.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace {

constexpr const char* kListScript = "guild/guild_list.php";
constexpr const char* kProcScript = "guild/guild_proc.php";

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Toast(std::string text) {
    NotificationManager::Toast(std::move(text));
}

// A missing input reads as empty text, which the input checks refuse like a field left blank.
std::string Field(const engine::InputField* input) {
    return input ? input->text() : std::string();
}

void SetInput(engine::InputField* input, std::string text) {
    if (input) input->SetText(std::move(text));
}

bool IsOn(const engine::Toggle* toggle) {
    return toggle && toggle->isOn();
}

// Sets both toggles from one value, so the two can't end up both on or both off.
void SetToggles(engine::Toggle* approve, engine::Toggle* open, bool approval) {
    if (approve) approve->SetIsOn(approval);
    if (open) open->SetIsOn(!approval);
}

std::string JoinTypeText(const Guild& guild) {
    return guild.gg_join == "A" ? "승인가입" : "자유가입";
}

}  // namespace

// --- Level ------------------------------------------------------------------------------------

GuildLevelInfo GuildManager::GetGuildLevel(std::int64_t exp) {
    // levelExps holds the step of each level, not running totals; `threshold` is the sum of the
    // steps already passed. If the steps began 100, 200, 300, an exp of 250 passes the first one
    // only: level 2, nowExp 150, minExp 100, maxExp 200.
    int level = 1;
    std::int64_t threshold = 0;
    // At most the first 24 steps count, so the level stops at 25.
    for (std::size_t i = 0; i + 1 < levelExps.size() && threshold + levelExps[i] <= exp; ++i) {
        threshold += levelExps[i];
        ++level;
    }
    GuildLevelInfo info;
    info.level = level;
    // At the last level the loop stops although exp goes on growing, so nowExp can exceed maxExp
    // there. SetMyGuildInfo shows "MAX" in that case.
    info.nowExp = exp - threshold;
    info.minExp = level >= 2 ? levelExps[static_cast<std::size_t>(level - 2)] : 0;
    info.maxExp = levelExps[static_cast<std::size_t>(level - 1)];
    return info;
}

std::string GuildManager::BadgePath(int level, bool large) {
    // Pictures are addressed from 1 to 20, so levels 21 to 25 share the last badge: level 23,
    // large, gives "Guild/guild_512/20".
    return std::string(large ? "Guild/guild_512/" : "Guild/guild_128/") + std::to_string(std::clamp(level, 1, 20));
}

// Other players' costume names pick a picture only when they name a known costume.
std::string GuildManager::PortraitPath(std::string_view skin) {
    // Accepts a prefix followed by a plain decimal index inside the matching table. Comparing
    // to_string(n) with the digits refuses other spellings of a number: "skin03" parses as 3 but
    // "3" differs from "03". This matters because the text itself becomes part of the picture
    // path. `first` shifts the range: with five event skins, event1 to event5 are known and event0
    // is not.
    auto indexAfter = [&](std::string_view prefix, std::size_t count, int first) {
        if (skin.substr(0, prefix.size()) != prefix) return false;
        std::string_view digits = skin.substr(prefix.size());
        int n = -1;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        return !digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && n >= first &&
               static_cast<std::size_t>(n - first) < count && std::to_string(n) == digits;
    };
    bool known = indexAfter("", GameData::costumeInfo().size(), 0) || indexAfter("skin", GameData::skinInfo().size(), 0) ||
                 indexAfter("event", GameData::eventSkinInfo().size(), 1) ||
                 indexAfter("old", GameData::oldCostumeInfo().size(), 0);
    // Anything unknown, including empty text, falls back to the picture "0".
    return "CharacterImage/" + std::string(known ? skin : "0");
}

std::string GuildManager::ElapsedText(std::string_view lastdate) {
    const TimeManager* clock = TimeManager::Instance();
    auto then = DateTime::Parse(lastdate);
    // Without a clock reading or a readable date the text is empty, and the row's time labels go
    // blank.
    if (!clock || !clock->currentTime || !then) return {};
    // A date ahead of the clock counts as no time passed. Divisions round down: 7199 seconds read
    // as 1 hour, and 90000 seconds are 25 hours and read as 1 day.
    std::int64_t span = std::max<std::int64_t>(0, clock->currentTime->seconds - then->seconds);
    std::int64_t hours = span / 3600;
    return hours < 24 ? std::to_string(hours) + "시간 전" : std::to_string(hours / 24) + "일 전";
}

// --- Refresh ----------------------------------------------------------------------------------

void GuildManager::Awake() {
    // Loaded before input can be checked; InputStringCheck searches this list for names, notices
    // and introductions.
    banArray = WordFilter::Load();
    if (GuildListScroll)
        GuildListScroll->onValueChanged.AddListener([this](engine::Vector2 pos) { OnScrollValueChanged(pos.y); });
}

void GuildManager::Start() {
    // The first call has no delay. This timer keeps the panels current between operations, which
    // call CheckGuild themselves when they succeed.
    InvokeRepeating("CheckGuild", 0.0f, static_cast<float>(kRefreshPeriod), [this] { CheckGuild(); });
    UpdateGuildUI();
}

void GuildManager::OnEnable() {
    // Paired with the Remove in OnDisable, so a disabled manager gets no mission events.
    EventManager::GuildMissionEvent.Add(this, &GuildManager::CountingGuildMission);
    // Brings back the tab the player last had. For a player without a guild the panels are set by
    // the refresh instead.
    if (isGuildMember) OnClickTab(tabIndex);
}

void GuildManager::OnDisable() {
    EventManager::GuildMissionEvent.Remove(this, &GuildManager::CountingGuildMission);
}

bool GuildManager::Locked() {
    // Without a GameController the guild counts as unlocked.
    const GameController* game = GameController::Instance();
    return game && std::find(game->menuLock.begin(), game->menuLock.end(), "guild") != game->menuLock.end();
}

// The window runs from 23:50 up to, but not including, 00:10. It crosses midnight, so each side
// needs its own hour test. With no clock reading the answer is false and operations go through.
bool GuildManager::InMidnightWindow() {
    const TimeManager* clock = TimeManager::Instance();
    if (!clock || !clock->currentTime) return false;
    int hour = clock->currentTime->hour(), minute = clock->currentTime->minute();
    return (hour == 23 && minute >= 50) || (hour == 0 && minute < 10);
}

// Asks the server for the whole guild state; the result arrives later in CheckGuildCallback.
// Operations end here instead of editing the lists themselves, so what is shown comes from a
// reply. While the guild is locked nothing is requested and the last state stays.
void GuildManager::CheckGuild() {
    if (Locked()) return;
    WebRequestManager* web = WebRequestManager::Instance();
    if (!web) return;
    // The reply can come after the scene that held this manager is gone.
    engine::Ref<GuildManager> self(this);
    web->PostRequest(GameController::server_url + kListScript, {{"user_id", DataController::user_id()}},
                     [self](const std::string& reply) {
                         if (self) self->CheckGuildCallback(reply);
                     });
}

void GuildManager::CheckGuildCallback(const std::string& text) {
    std::vector<int>& missions = DataController::playerData().guildMissionCount;
    if (!missions.empty()) missions[0] = 1;

    auto reply = nlohmann::json::parse(text, nullptr, false);
    auto member = reply.is_object() ? reply.find("is_guild_member") : reply.end();
    // `is_guild_member` decides which half of the screen is filled, so without a true or false the
    // membership state and lists stay untouched.
    if (!reply.is_object() || member == reply.end() || !member->is_boolean()) {
        engine::Debug::LogWarning("guild refresh: the reply is no guild state; kept the previous one");
        return;
    }
    auto members = GuildMemberListResponse::FromJson(reply);
    auto guilds = GuildListResponse::FromJson(reply);
    bool isMember = member->get<bool>();
    // The member branch calls front() on both lists, which is undefined on an empty vector. The
    // test has to come before the first assignment, or a refused reply would leave the state half
    // replaced.
    if (isMember && (guilds.guilds.empty() || members.my_guild_member_info.empty())) {
        engine::Debug::LogWarning("guild refresh: a member's reply without its guild; kept the previous state");
        return;
    }
    isGuildMember = isMember;
    auto status = reply.find("gu_gstatus");
    // A missing status becomes empty instead of keeping the old one, so rights from an earlier
    // reply don't linger.
    myGuildStatus = status != reply.end() && status->is_string() ? status->get<std::string>() : std::string();

    if (isGuildMember) {
        Show(CreateGuildTab, false);
        MyGuild = guilds.guilds.front();
        GuildMemberList = std::move(members.guild_member);
        GuildMemberScoreList = std::move(members.guild_member_score);
        WaitMemberList = std::move(members.guild_wait);
        MyGuildMemberInfo = members.my_guild_member_info.front();
        // Reads MyGuild and MyGuildMemberInfo, so it has to follow both assignments.
        SetMyGuildInfo();
        bool master = myGuildStatus == "M";
        Show(WithdrawalButtonObj, !master);
        Show(FixGuildInfoButtonObj, master);
        Show(WaitGuildMemberTab, master);
        Show(WaitGuildLineObj, master);
        // Despite its name, the flag being true means the rows are already built. The periodic
        // refresh then updates the data but leaves the rows alone, so it doesn't close an edit
        // panel or respawn the list under the player. Setting the flag to false asks the next
        // refresh to rebuild.
        if (master && !isResetWaitMemberList) {
            isResetWaitMemberList = true;
            LoadWaitGuildMemberList();
        }
        if (!GuildTabPanels.empty()) Show(GuildTabPanels[0], false);
        for (std::size_t i = 0; i < GuildTabs.size(); ++i) Show(GuildTabs[i], i == 1);
        // Reapplies the remembered tab, so a refresh doesn't move the player to another panel.
        OnClickTab(tabIndex);
        Show(GuildDungeonTab, true);
        // The same kind of flag as for applicants; this one covers both the member rows and the
        // score rows.
        if (!isResetGuildMemberList) {
            isResetGuildMemberList = true;
            LoadGuildMemberList();
            LoadGuildMemberScoreList();
        }
    } else {
        guildList = std::move(guilds.guilds);
        bool applicant = myGuildStatus == "A";
        Show(CreateGuildTab, !applicant);
        Show(JoinButtonObj, !applicant);
        Show(JoinCancelButtonObj, applicant);
        for (std::size_t i = 0; i < GuildTabs.size(); ++i) Show(GuildTabs[i], i == 0);
        for (std::size_t i = 0; i < GuildTabPanels.size(); ++i) Show(GuildTabPanels[i], i == 0);
        Show(GuildDungeonTab, false);
        // Index 0 means that a fresh list was asked for. LoadGuildList moves the index on, so
        // later periodic refreshes skip the rebuild and keep the scrolled rows. guildList is
        // replaced either way, so batches loaded afterwards come from the newer reply.
        if (currentIndex == 0) {
            ClearGuildListRows();
            LoadGuildList();
        }
    }
    // Raised last, so listeners that read the manager find the new state complete.
    EventManager::Instance().RefrestGuildInfo();
}

// Sets the tab buttons and the panels from one index and remembers it for later refreshes. An
// index outside Panels hides all of them.
void GuildManager::OnClickTab(int index) {
    tabIndex = index;
    for (EquipOptionTab* tab : Tabs)
        if (tab) tab->OnClickTab(index);
    for (std::size_t i = 0; i < Panels.size(); ++i) Show(Panels[i], static_cast<int>(i) == index);
}

// --- Gates and sending ------------------------------------------------------------------------

bool GuildManager::PassGates(std::string_view gates) {
    // Each letter is one check, run in the order given, and the first refusal shows its toast and
    // stops. 'L' is the lock, 'N' the midnight window and 'P' the cool-down. 'P' belongs last
    // because passing it starts the cool-down: in "LNP", a refusal by the lock or the window
    // doesn't use it up.
    for (char gate : gates) {
        if (gate == 'L' && Locked()) {
            const GameController* game = GameController::Instance();
            Toast(game && !game->lockMessages.empty() ? game->lockMessages[0] : std::string());
            return false;
        }
        if (gate == 'N' && InMidnightWindow()) {
            Toast(kMidnightText);
            return false;
        }
        if (gate == 'P') {
            if (isProgress) {
                Toast("잠시 후 다시 시도해주세요.");
                return false;
            }
            isProgress = true;
            // The timer clears the flag after one second, whether or not a reply has come. It
            // spaces out taps and does not wait for the request.
            Invoke("SetCooltime", 1.0f, [this] { SetCooltime(); });
        }
    }
    return true;
}

void GuildManager::SetCooltime() {
    isProgress = false;
}

// Common path of the operations: show the loading panel, post the form, then act on the reply's
// status. `onSuccess` runs only for "SUCCESS". `always` runs after it, and also on refusal or
// failure, as long as the manager still exists. With `toastRefusal` false, refusals and unreadable
// replies show no toast.
void GuildManager::Send(std::vector<std::pair<std::string, std::string>> form, std::function<void()> onSuccess,
                        std::function<void()> always, bool toastRefusal) {
    UIManager* ui = UIManager::Instance();
    WebRequestManager* web = WebRequestManager::Instance();
    // No request can start, so `always` runs here directly and the loading panel is never shown.
    if (!web) {
        if (always) always();
        return;
    }
    if (ui) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, true);
    platform::HttpFields fields;
    for (auto& [key, value] : form) fields.emplace_back(std::move(key), std::move(value));
    web->PostRequest(
        GameController::server_url + kProcScript, std::move(fields),
        [self = engine::Ref<GuildManager>(this), onSuccess = std::move(onSuccess),
         toastRefusal](const std::string& text) {
            if (!self) return;   // the manager's scene is gone, and its handlers use it
            auto reply = GuildStatusReply::Parse(text);
            if (!reply) {
                engine::Debug::LogWarning("guild operation: the reply is no status reply");
                if (toastRefusal) Toast("잠시 후 다시 시도해주세요.");
            } else if (reply->status == "SUCCESS") {
                if (onSuccess) onSuccess();
            } else if (toastRefusal) {
                Toast(reply->msg);
            }
        },
        // Runs after the reply handler, and also when the request failed or was dropped.
        [self = engine::Ref<GuildManager>(this), always = std::move(always)] {
            if (always && self) always();
            // Stands outside the `self` test, because the loading panel must close even when the
            // manager has gone.
            if (UIManager* u = UIManager::Instance()) u->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
        });
}

// --- Operations -------------------------------------------------------------------------------

void GuildManager::CreateGuildCor() {
    // The inputs were checked by the button (OnClickCreatGuildButton).
    if (myGuildStatus == "A") {
        Toast("가입 신청 상태에서는 생성할 수 없습니다.");
        return;
    }
    // The price is checked before sending but taken only in the success handler, so a refused or
    // failed request costs nothing.
    if (DataController::playerData().gemData.ruby < static_cast<double>(kCreateCost)) {
        Toast("루비가 부족합니다.");
        return;
    }
    // The join type goes out as "D" for free and "A" for approval. When a guild is read back,
    // anything other than "A" counts as free.
    Send({{"user_id", DataController::user_id()},
          {"type", "guild_create"},
          {"guild_name", Field(GuildNameInput)},
          {"guild_jointype", IsOn(IsOpenGuildToggle) ? "D" : "A"},
          {"guild_notice", Field(GuildNoticeInput)},
          {"guild_info", Field(GuildInfoInput)},
          {"guild_limitstage", Field(GuildLimitStageInput)},
          {"skin_index", DataController::playerData().equipCostumeName}},
         [this] {
             // Taken before Save is called, so the save sees the reduced balance.
             DataController::playerData().gemData.ruby -= static_cast<double>(kCreateCost);
             if (TimeManager* clock = TimeManager::Instance()) clock->Save("create_guild", true);
             Toast("길드가 생성되었습니다.");
             isResetGuildMemberList = true;
             if (TimeManager* clock = TimeManager::Instance()) clock->ResetGuildMission();
             CheckGuild();
         },
         [this] { Show(CreateGuildPanel, false); });
}

void GuildManager::FixGuildInfo() {
    if (myGuildStatus != "M" || !MyGuild) return;   // only the master edits
    bool free = IsOn(IsFixOpenGuildToggle);
    // Only the change from approval to free joining is held back, since it would leave open
    // applications behind. Saving an unchanged type passes. The applicants are those of the last
    // refresh.
    if (MyGuild->gg_join == "A" && free && !WaitMemberList.empty()) {
        Toast("길드에 가입 신청한 유저가 있으면 자유가입으로 수정할 수 없습니다.");
        return;
    }
    Send({{"user_id", DataController::user_id()},
          {"type", "guild_infochange"},
          {"guild_jointype", free ? "D" : "A"},
          {"guild_limitstage", Field(FixLimitStageInput)},
          {"guild_notice", Field(FixGuildNoticeInput)},
          {"guild_info", Field(FixGuildInfoInput)}},
         [this] {
             Show(FixGuildInfoPanel, false);
             Toast("길드 정보가 수정되었습니다.");
             // Editing the texts doesn't change who is a member, so the rows are marked as built
             // and the refresh leaves them standing.
             isResetGuildMemberList = true;
             CheckGuild();
         });
}

// Uses no cool-down, only the lock and the midnight window.
void GuildManager::WithdrawalGuild() {
    if (!PassGates("LN")) return;
    Send({{"type", "guild_secession"}, {"user_id", DataController::user_id()}}, [this] {
        Show(WithdrawalGuildPanel, false);
        Toast("길드를 탈퇴했습니다.");
        // Needed before CheckGuild: the next reply takes the branch without a guild, which builds
        // the finder's rows only when the index is 0.
        currentIndex = 0;
        CheckGuild();
    });
}

void GuildManager::JoinGuild() {
    // Tested ahead of the gates, so a tap with nothing selected doesn't start the cool-down.
    if (!SelectedGuildData) return;   // the list was empty: nothing to join
    if (!PassGates("LNP")) return;
    // The costume screen's costume equals the worn one whenever that screen is closed.
    Send({{"type", "guild_join"},
          {"gidx", std::to_string(SelectedGuildData->gg_idx)},
          {"skin_index", DataController::playerData().equipCostumeName},
          {"user_id", DataController::user_id()}},
         [this] {
             Toast("길드 가입 신청이 완료되었습니다.");
             if (TimeManager* clock = TimeManager::Instance()) clock->ResetGuildMission();
             // Finder rows read the player's status while they are filled, so they have to be
             // rebuilt to show the waiting text.
             currentIndex = 0;
             CheckGuild();
         });
}

// The form names no guild; the request carries only the player's id.
void GuildManager::CancelJoinGuild() {
    if (!PassGates("LNP")) return;
    Send({{"type", "guild_cancel"}, {"user_id", DataController::user_id()}}, [this] {
        Toast("길드 가입 신청이 취소되었습니다.");
        // Rebuilds the finder rows, so their buttons leave the waiting text once the reply brings
        // the new status.
        currentIndex = 0;
        CheckGuild();
    });
}

// The member was chosen earlier: the row's handler stored banUserIdx and opened the panel whose
// confirmation leads here.
void GuildManager::BenGuildMember() {
    if (!PassGates("LNP")) return;
    if (myGuildStatus != "M" || !MyGuild) return;
    Send({{"type", "guild_ben"},
          {"user_id", DataController::user_id()},
          {"gidx", std::to_string(MyGuild->gg_idx)},
          {"user_idx", std::to_string(banUserIdx)}},
         [this] {
             Show(BanMemberPanel, false);
             Toast("추방되었습니다.");
             // Makes the refresh rebuild the member rows, so the banned member's row goes away.
             isResetGuildMemberList = false;
             CheckGuild();
         });
}

// Sends the index stored by the row's handler. The player's own status is not changed here; it
// arrives with the refresh, which then hides the master's buttons.
void GuildManager::ChangeGuildMaster() {
    if (!PassGates("LNP")) return;
    if (myGuildStatus != "M" || !MyGuild) return;
    Send({{"type", "guild_masterchange"},
          {"user_id", DataController::user_id()},
          {"gidx", std::to_string(MyGuild->gg_idx)},
          {"user_idx", std::to_string(changeGuildMasterUserIdx)}},
         [this] {
             Show(ChangeGuildMasterPanel, false);
             Toast("길드장이 위임되었습니다.");
             // Whether a row shows its edit button is decided while it is filled, so the rows must
             // be rebuilt after the master changes.
             isResetGuildMemberList = false;
             CheckGuild();
         });
}

void GuildManager::ApprovalGuildMember(std::int64_t gu_idx) {
    if (!PassGates("LNP")) return;
    if (myGuildStatus != "M") return;
    Send({{"type", "guild_accept"}, {"user_id", DataController::user_id()}, {"user_idx", std::to_string(gu_idx)}},
         [this] {
             Toast("승인되었습니다.");
             // Rebuilds the applicant rows. The new member's row appears once the member panel is
             // opened, which clears the other flag.
             isResetWaitMemberList = false;
             CheckGuild();
         });
}

// Unlike approval, this form also carries the guild's index, hence the extra MyGuild test.
void GuildManager::ApprovalCancelGuildMember(std::int64_t gu_idx) {
    if (!PassGates("LNP")) return;
    if (myGuildStatus != "M" || !MyGuild) return;
    Send({{"type", "guild_disaccpet"},
          {"user_id", DataController::user_id()},
          {"gidx", std::to_string(MyGuild->gg_idx)},
          {"user_idx", std::to_string(gu_idx)}},
         [this] {
             Toast("승인이 거절되었습니다.");
             isResetWaitMemberList = false;
             CheckGuild();
         });
}

// Returns true only when the request was handed over. On false the callback will not run and the
// loading panel was not touched, so the caller must finish its own waiting state.
// GetGuildMissionAllTimeCheck depends on this to know who hides the panel.
bool GuildManager::MissionComplete(int contriCount, int missionCount, ReplyHandler callback) {
    if (!PassGates("LNP")) return false;
    UIManager* ui = UIManager::Instance();
    WebRequestManager* web = WebRequestManager::Instance();
    if (!web) return false;
    if (ui) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, true);
    // The caller's handler reads the reply itself; the default one refreshes on "SUCCESS".
    engine::Ref<GuildManager> self(this);
    ReplyHandler handler = callback ? std::move(callback) : ReplyHandler([self](const std::string& text) {
        auto reply = GuildStatusReply::Parse(text);
        if (!reply) return;
        if (reply->status != "SUCCESS") Toast(reply->msg);
        else if (self) self->CheckGuild();
    });
    // The completion handler captures nothing, so the loading panel closes even if the manager is
    // gone by then.
    web->PostRequest(GameController::server_url + kProcScript,
                     {{"type", "guild_mission_complete"},
                      {"user_id", DataController::user_id()},
                      {"gcontri", std::to_string(contriCount)},
                      {"mission_count", std::to_string(missionCount)}},
                     std::move(handler), [] {
                         if (UIManager* u = UIManager::Instance())
                             u->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
                     });
    return true;
}

// --- Missions and scores ----------------------------------------------------------------------

void GuildManager::CountingGuildMission(int index) {
    // The index comes from an event, so it is range-checked before the cast: a negative value
    // would turn into a huge one. An index without a mission still updates the claim-all buttons.
    if (index >= 0 && static_cast<std::size_t>(index) < GuildMissions.size() && GuildMissions[static_cast<std::size_t>(index)])
        GuildMissions[static_cast<std::size_t>(index)]->UpdateUI();
    UpdateGuildUI();
}

// The two objects are the active and inactive look of the claim-all button, so exactly one is
// shown. One claimable mission is enough.
void GuildManager::UpdateGuildUI() {
    bool any = std::any_of(GuildMissions.begin(), GuildMissions.end(), [](const GuildMission* m) { return m && m->Claimable(); });
    Show(GetGuildRewardAll, any);
    Show(NotGetGuildRewardAll, !any);
}

// First of three steps for claiming all missions: this time check, then GetGuildMissionAll, then
// the report by MissionComplete, whose reply pays out. The 'P' gate is left out on purpose of
// order: MissionComplete takes it, and a cool-down started here would refuse that report if the
// check is answered within a second.
void GuildManager::GetGuildMissionAllTimeCheck() {
    if (!PassGates("LN")) return;
    WebRequestManager* web = WebRequestManager::Instance();
    if (!web) return;
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, true);
    // The report that follows a "SUCCESS" takes over the loading panel; every other end hides it.
    auto reported = std::make_shared<bool>(false);
    engine::Ref<GuildManager> self(this);
    web->PostRequest(
        GameController::server_url + kProcScript, {{"type", "time_check"}, {"user_id", DataController::user_id()}},
        [self, reported](const std::string& reply) {
            // Shared with the completion handler, which runs after this one. It stays false when
            // the manager is gone, so the panel still gets hidden.
            if (self) *reported = self->GetGuildMissionAll(reply);
        },
        [reported] {
            if (*reported) return;
            if (UIManager* u = UIManager::Instance()) u->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
        });
}

// Pays only after the report's "SUCCESS": a refused report leaves every mission claimable.
bool GuildManager::GetGuildMissionAll(const std::string& text) {
    auto reply = GuildStatusReply::Parse(text);
    if (!reply || reply->status != "SUCCESS") {
        Toast(reply ? reply->msg : std::string("잠시 후 다시 시도해주세요."));
        return false;
    }
    // Held as references because a mission can be destroyed before the report is answered.
    std::vector<engine::Ref<GuildMission>> claimable;
    for (GuildMission* mission : GuildMissions)
        if (mission && mission->Claimable()) claimable.emplace_back(mission);
    // Returning false lets the time check's completion handler hide the loading panel.
    if (claimable.empty()) return false;
    const int count = static_cast<int>(claimable.size());
    engine::Ref<GuildManager> self(this);
    // One report covers the whole batch: three claimable missions send a count of 3 and three
    // times kMissionContri.
    return MissionComplete(count * kMissionContri, count, [self, claimable, count](const std::string& text) {
        auto report = GuildStatusReply::Parse(text);
        if (!report || report->status != "SUCCESS") {
            Toast(report ? report->msg : std::string("잠시 후 다시 시도해주세요."));
            return;
        }
        // Counted before the `self` test, so an accepted report is recorded even when the manager
        // has gone.
        missionsAccepted += count;
        if (!self) return;
        RewardManager* rewards = RewardManager::Instance();
        // Emptied before the missions pay, so entries of an earlier claim don't carry over.
        if (rewards) rewards->RewardItemDatas.clear();
        self->missionCount = 0;
        for (const auto& mission : claimable) {
            // Claimed meanwhile by its own button: not paid twice.
            if (!mission || !mission->Claimable()) continue;
            mission->GetRewardAll();
            // Counts what was really paid, which can be less than the reported count. The reward
            // window below opens only if it is above zero.
            ++self->missionCount;
        }
        if (rewards && self->missionCount > 0) rewards->SetRewardItem("guild_mission_all", true);
        self->UpdateGuildUI();
        self->CheckGuild();
    });
}

// The old rows go back to the pool before new ones are spawned, so they can be used again. Rows
// follow the order of GuildMemberScoreList.
void GuildManager::LoadGuildMemberScoreList() {
    for (GuildScoreItem* row : guildScoreItems)
        if (row) row->PushItem();
    guildScoreItems.clear();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools || !GuildMemberScoreContents) return;
    for (const GuildMember& member : GuildMemberScoreList) {
        engine::GameObject* object = pools->Spawn("GuildScoreItem", GuildMemberScoreContents);
        auto* row = object ? object->GetComponent<GuildScoreItem>() : nullptr;
        if (!row) continue;
        row->SetScoreInfo(member.gu_nick, member.gu_score_all, member.gu_score);
        guildScoreItems.push_back(row);
    }
}

// Runs without notice to the player: a lock just returns, and the last argument of Send turns off
// the refusal toasts. The midnight window isn't checked.
void GuildManager::ChangeGuildSkin() {
    if (Locked()) return;
    Send({{"type", "guild_skin_change"},
          {"user_id", DataController::user_id()},
          {"skin_index", DataController::playerData().equipCostumeName}},
         [this] { CheckGuild(); }, {}, false);
}

// --- Input checks -----------------------------------------------------------------------------

bool GuildManager::InputStringCheck(const std::string& text, std::string_view kind) {
    std::u16string units;
    // Lengths are counted in UTF-16 units, not bytes. A Hangul syllable takes three bytes in UTF-8
    // but one unit, so "길드" is 6 bytes long and counts as 2.
    bool wellFormed = Utf8::ToUtf16(text, units);
    auto fail = [](std::string label, const char* reason) {
        Toast(label + reason);
        return false;
    };
    // Matches a banned word anywhere in the text, also inside a longer word, and compares exact
    // bytes, so letter case matters.
    auto banned = [&] {
        return std::any_of(banArray.begin(), banArray.end(),
                           [&](const std::string& word) { return text.find(word) != std::string::npos; });
    };
    if (kind == "guild_name") {
        // Also true for empty text, which therefore gets this message. "1234" is refused, while
        // "길드1" passes with 3 units.
        if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail("길드 이름", " : 숫자 이외에 한 가지 이상 문자를 포함해주세요.");
        if (units.size() < 2 || units.size() > 6) return fail("길드 이름", " : 2~6글자 이내로 입력해주세요.");
        if (banned()) return fail("길드 이름", " : 금지된 문자가 포함되어있습니다.");
        if (!wellFormed || !std::all_of(units.begin(), units.end(), UnicodeCategory::IsLetterOrDigit))
            return fail("길드 이름", " : 특수문자는 포함할 수 없습니다.");
        return true;
    }
    if (kind == "stage") {
        // Refuses signs, spaces and decimal points. Empty text passes this test and is caught
        // below.
        if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail("가입 조건", " : 숫자만 입력할 수 있습니다.");
        // Empty, or past the 32-bit range: no number the server could take.
        long long value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty()) {
            Toast("가입조건을 입력해주세요");
            return false;
        }
        int maxStage = DataController::playerData().maxStageIndex;
        // A number too long for the type sets `ec`, so it is refused like one that is merely too
        // high. With a maxStageIndex of 120, "120" passes and "121" does not.
        if (ec != std::errc() || end != text.data() + text.size() || value > 2147483647LL || value > maxStage) {
            Toast("최대 돌파 스테이지(" + std::to_string(maxStage) + ") 이하로만 설정할 수 있습니다.");
            return false;
        }
        return true;
    }
    if (kind == "guild_notice" || kind == "guild_info") {
        std::string label = kind == "guild_notice" ? "길드 공지" : "길드 소개";
        // Text that is not valid UTF-8 has no dependable length, so it is refused together with
        // the wrong lengths.
        if (!wellFormed || units.size() < 2 || units.size() > 40) return fail(label, " : 2~40글자 이내로 입력해주세요.");
        if (banned()) return fail(label, " : 금지된 문자가 포함되어있습니다.");
        return true;
    }
    // An unlisted kind passes unchecked, so callers must spell one of the four texts exactly.
    return true;
}

// --- Panels -----------------------------------------------------------------------------------

void GuildManager::OpenCreateGuildPanel() {
    if (!PassGates("L")) return;
    // The panel is reused, so the inputs are blanked and the join type goes back to approval each
    // time it opens.
    Show(CreateGuildPanel, true);
    for (engine::InputField* input : {GuildNameInput, GuildLimitStageInput, GuildNoticeInput, GuildInfoInput})
        SetInput(input, "");
    SetToggles(IsApproveGuildToggle, IsOpenGuildToggle, true);
}

bool GuildManager::CheckCreateInputs(bool withName, engine::InputField* limit, engine::InputField* notice,
                                     engine::InputField* info) {
    // Blank fields are reported before any content is judged. The comma expression shows the toast
    // and yields false in one return. When creating, a blank limit is not tested here but refused
    // later by the "stage" check.
    if (withName && Field(GuildNameInput).empty()) return Toast("길드 이름을 입력해주세요"), false;
    if (!withName && Field(limit).empty()) return Toast("가입조건을 입력해주세요"), false;
    if (Field(notice).empty()) return Toast("길드 공지를 입력해주세요"), false;
    if (Field(info).empty()) return Toast("길드 소개글을 입력해주세요"), false;
    if (withName && !InputStringCheck(Field(GuildNameInput), "guild_name")) return false;
    // Evaluation stops at the first failure, so the player sees one toast at a time.
    return InputStringCheck(Field(limit), "stage") && InputStringCheck(Field(notice), "guild_notice") &&
           InputStringCheck(Field(info), "guild_info");
}

void GuildManager::OnClickCreatGuildButton() {
    if (!PassGates("L")) return;
    // Has to pass before CreateGuildCor, which sends the fields as they are.
    if (!CheckCreateInputs(true, GuildLimitStageInput, GuildNoticeInput, GuildInfoInput)) return;
    CreateGuildCor();
}

void GuildManager::OpenFixGuildInfoPanel() {
    if (!PassGates("L")) return;
    if (!MyGuild) return;
    Show(FixGuildInfoPanel, true);
    SetLabel(FixGuildNameText, engine::RichText::Escape(MyGuild->gg_name));
    // The limit starts from its current value, while notice and introduction start blank and have
    // to be typed again before the check lets them through.
    SetInput(FixLimitStageInput, std::to_string(MyGuild->gg_limitstage));
    SetInput(FixGuildNoticeInput, "");
    SetInput(FixGuildInfoInput, "");
    SetToggles(IsFixApproveGuildToggle, IsFixOpenGuildToggle, MyGuild->gg_join == "A");
}

void GuildManager::OnClickFixGuildInfoButton() {
    if (!PassGates("L")) return;
    // The name is shown as a label and is not part of the change, so its check is switched off.
    if (!CheckCreateInputs(false, FixLimitStageInput, FixGuildNoticeInput, FixGuildInfoInput)) return;
    FixGuildInfo();
}

void GuildManager::OnClickApproveGuildToggle() { SetToggles(IsApproveGuildToggle, IsOpenGuildToggle, true); }
void GuildManager::OnClickOpenGuildToggle() { SetToggles(IsApproveGuildToggle, IsOpenGuildToggle, false); }
void GuildManager::OnClickFixApproveGuildToggle() { SetToggles(IsFixApproveGuildToggle, IsFixOpenGuildToggle, true); }
void GuildManager::OnClickFixOpenGuildToggle() { SetToggles(IsFixApproveGuildToggle, IsFixOpenGuildToggle, false); }

void GuildManager::SetSelectGuildInfo(const Guild& guild) {
    // JoinGuild takes the guild's index from this copy, so the guild shown in the detail view is
    // the one applied to.
    SelectedGuildData = guild;
    int level = GetGuildLevel(guild.gg_exp).level;
    if (SelectGuildBadgeImage) SelectGuildBadgeImage->SetSprite(BadgePath(level, true));
    SetLabel(SelectGuildNameText, engine::RichText::Escape(guild.gg_name));
    SetLabel(SelectGuildMaserNameText, engine::RichText::Escape(guild.gg_master));
    SetLabel(SelectGuildMemberCountText, std::to_string(guild.gg_membercount) + "/ 20");
    SetLabel(SelectGuildLevelText, std::to_string(level));
    SetLabel(SelectGuildTypeText, JoinTypeText(guild));
    SetLabel(SelectGuildTermText, std::to_string(guild.gg_limitstage) + "스테이지 이상");
    SetLabel(SelectGuildInfoText, engine::RichText::Escape(guild.gg_info));
}

// Leaves currentIndex alone; a caller that wants the list from the top must have set it to 0
// first.
void GuildManager::ClearGuildListRows() {
    for (GuildListItem* row : guildListItems)
        if (row) row->PushItem();
    guildListItems.clear();
}

void GuildManager::LoadGuildList() {
    // Adding rows can move the scroll view; the flag keeps OnScrollValueChanged from starting a
    // second batch meanwhile.
    isLoading = true;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // The last batch may be short. If a batch were 10 and there were 23 guilds, the calls would
    // add rows 0 to 9, 10 to 19 and 20 to 22; after that the index is past the end and the loop
    // adds nothing.
    int end = std::min<int>(currentIndex + itemsPerBatch, static_cast<int>(guildList.size()));
    for (int index = currentIndex; index < end; ++index) {
        engine::GameObject* object = pools ? pools->Spawn("GuildListItem", GuildListContents) : nullptr;
        GuildListItem* row = object ? object->GetComponent<GuildListItem>() : nullptr;
        if (!row) break;
        row->SetGuildInfo(guildList[static_cast<std::size_t>(index)]);
        guildListItems.push_back(row);
        // Selects the first guild by itself, so the detail view and the join button have a target
        // without a tap.
        if (index == 0) row->OnClickInfoButton();
    }
    // Advances by a full batch even when fewer rows were added. The non-zero index also tells
    // CheckGuildCallback to leave the rows standing.
    currentIndex += itemsPerBatch;
    isLoading = false;
}

void GuildManager::OnScrollValueChanged(float verticalPosition) {
    // The small margin ignores tiny negative positions, so only a clear pull loads the next batch.
    if (verticalPosition < -0.01f && !isLoading) LoadGuildList();
}

void GuildManager::SetMyGuildInfo() {
    if (!MyGuild) return;
    GuildLevelInfo level = GetGuildLevel(MyGuild->gg_exp);
    if (MyGuildBadgeImage) MyGuildBadgeImage->SetSprite(BadgePath(level.level, true));
    SetLabel(MyGuildNameText, engine::RichText::Escape(MyGuild->gg_name));
    SetLabel(MyGuildMaserNameText, engine::RichText::Escape(MyGuild->gg_master));
    SetLabel(MyGuildMemberCountText, std::to_string(MyGuild->gg_membercount) + "/ 20");
    SetLabel(MyGuildLevelText, std::to_string(level.level));
    SetLabel(MyGuildNoticeText, engine::RichText::Escape(MyGuild->gg_notice));
    bool max = level.level >= kMaxLevel;
    if (MyGuildExpSlider) {
        // At the last level the bar gets a range of 0 to 1 and is filled, since nowExp may exceed
        // the step there. Below it, 150 of 200 fills three quarters. The range is set before the
        // value, so the value is placed within the new limits.
        MyGuildExpSlider->SetRange(0, max ? 1.0f : static_cast<float>(level.maxExp));
        MyGuildExpSlider->SetValueWithoutNotify(max ? 1.0f : static_cast<float>(level.nowExp));
    }
    SetLabel(MyGuildExpText, max ? std::string("MAX") : std::to_string(level.nowExp) + "/" + std::to_string(level.maxExp));
    if (MyGuildMemberInfo) SetLabel(MyContriText, DataController::FormatNumberTwo(MyGuildMemberInfo->gu_gcontri, true));
}

// Shared by members and applicants: `rows` is the caller's list of live rows, which is returned to
// the pool and then refilled. Without a pool manager it ends up empty.
void GuildManager::LoadMemberRows(const std::vector<GuildMember>& members, std::vector<GuildMemberItem*>& rows,
                                  engine::GameObject* parent, bool applicants) {
    for (GuildMemberItem* row : rows)
        if (row) row->PushItem();
    rows.clear();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools) return;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The first member gets a row kind of its own, so the order of the server's list decides
        // who has it. Applicants share one kind.
        const char* pool = applicants ? "WaitGuildMemberItem" : i == 0 ? "GuildMemberItem_0" : "GuildMemberItem_1";
        engine::GameObject* object = pools->Spawn(pool, parent);
        GuildMemberItem* row = object ? object->GetComponent<GuildMemberItem>() : nullptr;
        if (!row) break;
        row->SetMemberInfo(members[i]);
        rows.push_back(row);
    }
}

void GuildManager::LoadGuildMemberList() {
    LoadMemberRows(GuildMemberList, guildMemberItems, GuildMemberContents, false);
}

void GuildManager::LoadWaitGuildMemberList() {
    LoadMemberRows(WaitMemberList, waitGuildMemberItems, WaitGuildMemberContents, true);
}

void GuildManager::OnGuildPanelOpened() {
    // Asks for the finder list from the top; without this the refresh would keep the rows of the
    // last visit.
    currentIndex = 0;
    CheckGuild();
}

void GuildManager::OnMemberPanelOpened() {
    // Opening the panel forces a rebuild of member and score rows with the next reply, picking up
    // changes that periodic refreshes left undrawn.
    isResetGuildMemberList = false;
    CheckGuild();
}

void GuildManager::OnWaitMemberPanelOpened() {
    // The rebuild happens only if the reply still names the player as master.
    isResetWaitMemberList = false;
    CheckGuild();
}
