#pragma once
// The player's guild, held in memory only: the server keeps membership, and this controller asks
// for it at start, every 60 s, when a guild panel opens and after every guild action. It sends
// every guild operation ("guild/guild_proc.php" with its `type`), gated by the menu lock
// "guild", the midnight window and a one-request guard, behind the shared loading panel, and it
// fills the guild panels from what the last refresh said.

#include "community/GuildData.h"
#include "core/DateTime.h"
#include "core/Singleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class GuildListItem;
class GuildMemberItem;
class GuildMission;
class GuildScoreItem;
class EquipOptionTab;

class GuildManager : public Singleton<GuildManager> {
public:
    static constexpr std::int64_t kCreateCost = 100000;   // ruby
    static constexpr int kCapacity = 20;
    static constexpr int kMaxLevel = 25;
    static constexpr double kRefreshPeriod = 60.0;
    // Entry i is the experience of level step i: 10000 + 1000 x i x (i + 1).
    static constexpr std::array<std::int64_t, kMaxLevel> levelExps = [] {
        std::array<std::int64_t, kMaxLevel> out{};
        for (std::int64_t i = 0; i < kMaxLevel; ++i) out[static_cast<std::size_t>(i)] = 10000 + 1000 * i * (i + 1);
        return out;
    }();
    static GuildLevelInfo GetGuildLevel(std::int64_t exp);
    static constexpr int kMissionContri = 100;   // reported per claimed mission
    static constexpr const char* kMidnightText = "00시 10분 부터 이용할 수 있습니다.";
    // The menu lock "guild"; the twenty minutes around the server's midnight.
    static bool Locked();
    static bool InMidnightWindow();

    // --- Refresh ---
    void CheckGuild();
    void CheckGuildCallback(const std::string& reply);
    void OnClickTab(int index);

    // --- Operations (each gated, then one request) ---
    void CreateGuildCor();
    void FixGuildInfo();
    void WithdrawalGuild();
    void JoinGuild();
    void CancelJoinGuild();
    void BenGuildMember();
    void ChangeGuildMaster();
    void ApprovalGuildMember(std::int64_t gu_idx);
    void ApprovalCancelGuildMember(std::int64_t gu_idx);
    using ReplyHandler = std::function<void(const std::string& reply)>;
    // False when a gate refused it: nothing went out.
    bool MissionComplete(int contriCount, int missionCount, ReplyHandler callback = {});
    void ChangeGuildSkin();
    void SetCooltime();

    // --- Missions and scores ---
    void CountingGuildMission(int index);
    void UpdateGuildUI();
    void GetGuildMissionAllTimeCheck();
    // The time check's reply; true when the report went out (it then hides the loading panel).
    bool GetGuildMissionAll(const std::string& reply);
    void LoadGuildMemberScoreList();

    // --- Guild board ---
    void OpenGuildRanking();
    void GetGuildRankingCallback(const std::string& reply);

    // --- Panels ---
    void OpenCreateGuildPanel();
    void OnClickCreatGuildButton();
    void OpenFixGuildInfoPanel();
    void OnClickFixGuildInfoButton();
    void OnClickApproveGuildToggle();
    void OnClickOpenGuildToggle();
    void OnClickFixApproveGuildToggle();
    void OnClickFixOpenGuildToggle();
    // One typed input; on failure toasts why and returns false.
    bool InputStringCheck(const std::string& text, std::string_view kind);
    void SetSelectGuildInfo(const Guild& guild);
    void LoadGuildList();
    void OnScrollValueChanged(float verticalPosition);
    void SetMyGuildInfo();
    void LoadGuildMemberList();
    void LoadWaitGuildMemberList();
    // The hooks of the guild panel, the member panel and the applicant panel becoming active.
    void OnGuildPanelOpened();
    void OnMemberPanelOpened();
    void OnWaitMemberPanelOpened();

    // Where a picture of the guild's level or a member's costume lives.
    static std::string BadgePath(int level, bool large);
    static std::string PortraitPath(std::string_view skin);
    // "N시간 전" below a day, else "N일 전"; empty when either time is unknown.
    static std::string ElapsedText(std::string_view lastdate);

    // --- Membership, as of the last refresh ---
    bool isGuildMember = false;     // applicants are not members
    std::string myGuildStatus;      // "M" master, "G" member, "A" applicant
    std::optional<Guild> MyGuild;
    std::optional<GuildMember> MyGuildMemberInfo;
    std::vector<GuildMember> GuildMemberList, WaitMemberList, GuildMemberScoreList;
    std::vector<Guild> guildList;
    std::optional<Guild> SelectedGuildData;
    bool isProgress = false;
    bool isResetGuildMemberList = false;
    bool isResetWaitMemberList = false;
    int currentIndex = 0;
    int tabIndex = 0;
    std::int64_t banUserIdx = 0;
    std::int64_t changeGuildMasterUserIdx = 0;
    std::vector<std::string> banArray;
    int itemsPerBatch = 10;
    bool isLoading = false;
    std::vector<GuildRankingData> GuildRankingList;
    std::optional<GuildRankingData> MyGuildRankingData;   // none without an own guild
    // Server time of the last board fetch; no reading equals the first value, so the first opening fetches.
    std::optional<DateTime> myTime = DateTime{-1};

    // --- Scene objects (any may be absent) ---
    std::vector<EquipOptionTab*> Tabs;
    std::vector<engine::GameObject*> Panels, GuildTabs, GuildTabPanels;
    engine::GameObject *CreateGuildTab = nullptr, *GuildDungeonTab = nullptr, *JoinButtonObj = nullptr,
                       *JoinCancelButtonObj = nullptr, *WithdrawalButtonObj = nullptr, *FixGuildInfoButtonObj = nullptr,
                       *WaitGuildMemberTab = nullptr, *WaitGuildLineObj = nullptr;
    engine::GameObject* CreateGuildPanel = nullptr;
    engine::GameObject* GuildRankingPanel = nullptr;
    engine::InputField *GuildNameInput = nullptr, *GuildLimitStageInput = nullptr, *GuildNoticeInput = nullptr,
                       *GuildInfoInput = nullptr;
    engine::Toggle *IsApproveGuildToggle = nullptr, *IsOpenGuildToggle = nullptr;
    engine::GameObject* FixGuildInfoPanel = nullptr;
    engine::Text* FixGuildNameText = nullptr;
    engine::InputField *FixLimitStageInput = nullptr, *FixGuildNoticeInput = nullptr, *FixGuildInfoInput = nullptr;
    engine::Toggle *IsFixApproveGuildToggle = nullptr, *IsFixOpenGuildToggle = nullptr;
    engine::GameObject *WithdrawalGuildPanel = nullptr, *BanMemberPanel = nullptr, *ChangeGuildMasterPanel = nullptr;
    engine::Text *BanMemberText = nullptr, *ChangeGuildMasterText = nullptr;
    engine::Image *SelectGuildBadgeImage = nullptr, *MyGuildBadgeImage = nullptr;
    engine::Text *SelectGuildNameText = nullptr, *SelectGuildMaserNameText = nullptr,
                 *SelectGuildMemberCountText = nullptr, *SelectGuildLevelText = nullptr, *SelectGuildTypeText = nullptr,
                 *SelectGuildTermText = nullptr, *SelectGuildInfoText = nullptr;
    engine::Text *MyGuildNameText = nullptr, *MyGuildMaserNameText = nullptr, *MyGuildMemberCountText = nullptr,
                 *MyGuildLevelText = nullptr, *MyGuildNoticeText = nullptr, *MyGuildExpText = nullptr,
                 *MyContriText = nullptr;
    engine::Slider* MyGuildExpSlider = nullptr;
    engine::GameObject *GuildListContents = nullptr, *GuildMemberContents = nullptr, *WaitGuildMemberContents = nullptr;
    engine::ScrollRect* GuildListScroll = nullptr;
    std::vector<GuildListItem*> guildListItems;
    std::vector<GuildMemberItem*> guildMemberItems, waitGuildMemberItems;
    std::vector<GuildMission*> GuildMissions;   // index order
    int missionCount = 0;                       // missions paid by the last claim-all
    static inline int missionsAccepted = 0;     // mission reports the server accepted in this run
    engine::GameObject *GetGuildRewardAll = nullptr, *NotGetGuildRewardAll = nullptr;
    std::vector<GuildScoreItem*> guildScoreItems;
    engine::GameObject* GuildMemberScoreContents = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Gate letters: 'L' menu lock, 'N' midnight window, 'P' one-request guard.
    bool PassGates(std::string_view gates);
    // Shows the loading panel and posts the form; `onSuccess` runs on "SUCCESS", any other status
    // toasts its msg; the loading panel goes down on every exit, a transport failure included.
    void Send(std::vector<std::pair<std::string, std::string>> form, std::function<void()> onSuccess,
              std::function<void()> always = {}, bool toastRefusal = true);
    bool CheckCreateInputs(bool withName, engine::InputField* limit, engine::InputField* notice,
                           engine::InputField* info);
    void ClearGuildListRows();
    void LoadMemberRows(const std::vector<GuildMember>& members, std::vector<GuildMemberItem*>& rows,
                        engine::GameObject* parent, bool applicants);
};
