// Sections: mission row | score row
#include "community/GuildMission.h"

#include "community/GuildManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "data/BigValue.h"
#include "data/DataController.h"
#include "startup/GemsViewer.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"
#include "startup/SleepManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// The record's entry of a mission, or nothing when the record is shorter than the sheet.
template <class T>
T* Entry(std::vector<T>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? &values[static_cast<std::size_t>(index)] : nullptr;
}

// A mission the record has no entry for counts as zero progress, so a record shorter than the
// sheet still draws.
int Progress(int index) {
    int* count = Entry(DataController::playerData().guildMissionCount, index);
    return count ? *count : 0;
}

bool Claimed(int index) {
    auto& flags = DataController::playerData().isGetGuildMission;
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

}  // namespace

// --- Mission row ------------------------------------------------------------------------------

void GuildMission::OnEnable() {
    // The row redraws on each guild refresh while enabled, since the ruby reward depends on the
    // guild level. The direct call after it covers refreshes raised while the row was disabled.
    EventManager::RefrestGuildInfoEvent.Add(this, &GuildMission::UpdateUI);
    UpdateUI();
}

void GuildMission::OnDisable() {
    EventManager::RefrestGuildInfoEvent.Remove(this, &GuildMission::UpdateUI);
}

// Without a guild the factor is 1. At guild level 5 a ruby mission worth 100 pays 500, while the
// same count of another item stays 100.
int GuildMission::RewardMultiplier() const {
    if (data.goodsType != "ruby") return 1;
    const GuildManager* guild = GuildManager::Instance();
    return guild && guild->MyGuild ? GuildManager::GetGuildLevel(guild->MyGuild->gg_exp).level : 1;
}

// Reads the goal from data, which UpdateUI copies from the sheet, so UpdateUI must have run for
// the current index first.
bool GuildMission::Claimable() const {
    return !Claimed(index) && Progress(index) >= data.goal;
}

// An index outside the sheet leaves the row as it was. Otherwise the sheet row is copied into data
// before anything else, because the multiplier, the progress display and the later claim all read
// that copy.
void GuildMission::UpdateUI() {
    const auto& sheet = GameData::guildMission();
    if (index < 0 || static_cast<std::size_t>(index) >= sheet.size()) return;
    data = sheet[static_cast<std::size_t>(index)];
    SetLabel(TitleText, data.title);
    SetLabel(InfoText, data.subTitle);
    rewardCount = RewardMultiplier();
    if (RewardImage) RewardImage->SetSprite("Gems/Gem/" + data.goodsType);
    SetLabel(RewardCountText, GemsViewer::FormatN0(static_cast<double>(data.goodsCount) * rewardCount));
    UpdateMissionInfo();
}

// Redraws only what changes with progress and claim, so GetRewardAll can call it without reloading
// the sheet. Exactly one of the three button objects is shown: with a goal of 5, progress 3 shows
// the navigation button, progress 5 the claim button, and a claimed mission the complete one
// whatever its progress.
void GuildMission::UpdateMissionInfo() {
    const int progress = Progress(index);
    SetLabel(CountText, std::to_string(progress) + "/<color=#503A8A>" + std::to_string(data.goal) + "</color>");
    if (NavButton) NavButton->onClick.SetListener([this] { Navigate(); });
    if (ProgressBar) {
        ProgressBar->SetMinValue(0);
        // At least 1, so that a goal of zero does not give the slider an empty range.
        ProgressBar->SetMaxValue(static_cast<float>(std::max(data.goal, 1)));
        ProgressBar->SetValueWithoutNotify(static_cast<float>(progress));
    }
    const bool claimed = Claimed(index);
    Show(CompleteButtonObject, claimed);
    Show(NavButtonObject, !claimed && progress < data.goal);
    Show(GetButtonObject, !claimed && progress >= data.goal);
}

void GuildMission::Navigate() {
    // A path containing "none" leaves the guild panel open and the camera untouched. The path is
    // handed to NavManager in both cases.
    if (data.path.find("none") == std::string::npos) {
        if (SleepManager* sleep = SleepManager::Instance()) sleep->EnableCamera();
        if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::GuildPanel, false);
    }
    if (NavManager* nav = NavManager::Instance()) nav->OpenPanel(data.path);
}

// Sends the claim but pays nothing. The midnight window and the menu lock are explained with a
// toast, while a mission that is not claimable is ignored silently. The reward follows in
// GetRewardCallback once the server has answered.
void GuildMission::GetRewawrd() {
    if (GuildManager::InMidnightWindow()) {
        NotificationManager::Toast(GuildManager::kMidnightText);
        return;
    }
    if (GuildManager::Locked()) {
        const GameController* game = GameController::Instance();
        NotificationManager::Toast(game && !game->lockMessages.empty() ? game->lockMessages[0] : std::string());
        return;
    }
    if (!Claimable()) return;
    GuildManager* guild = GuildManager::Instance();
    if (!guild) return;
    engine::Ref<GuildMission> self(this);
    guild->MissionComplete(GuildManager::kMissionContri, 1, [self](const std::string& reply) {
        if (self) self->GetRewardCallback(reply);
    });
}

// An unreadable reply or any status but "SUCCESS" ends in a toast, with the claim flag untouched,
// so the mission can be claimed again.
void GuildMission::GetRewardCallback(const std::string& text) {
    auto reply = GuildStatusReply::Parse(text);
    if (!reply || reply->status != "SUCCESS") {
        NotificationManager::Toast(reply ? reply->msg : std::string("잠시 후 다시 시도해주세요."));
        return;
    }
    // Counted before the claim check, because the server accepted this report even if the row
    // turns out to be paid already.
    GuildManager::missionsAccepted += 1;
    // Checked again: the record may have been claimed meanwhile by a claim-all.
    if (Claimed(index)) return;
    RewardManager* rewards = RewardManager::Instance();
    // The reward list is shared, and GetRewardAll only appends to it. Emptying it first keeps
    // entries of an earlier reward out of this payout, and SetRewardItem must come after the
    // append.
    if (rewards) rewards->RewardItemDatas.clear();
    GetRewardAll();
    if (rewards) rewards->SetRewardItem("guild_mission" + std::to_string(index), true);
    if (GuildManager* guild = GuildManager::Instance()) {
        guild->UpdateGuildUI();
        guild->CheckGuild();
    }
}

// Adds the entry and marks the mission claimed, but leaves handing the list over to the caller, so
// several rows can be gathered into one payout. The multiplier is worked out again because the
// guild level may have changed since the row was drawn: a count of 200 at level 3 gives 600.
void GuildMission::GetRewardAll() {
    rewardCount = RewardMultiplier();
    RewardItemData entry;
    entry.itemType = EnumManager::RewardItem::Gem;
    entry.gemType = data.goodsType;
    entry.count = static_cast<double>(data.goodsCount) * rewardCount;
    if (RewardManager* rewards = RewardManager::Instance()) rewards->RewardItemDatas.push_back(entry);
    auto& flags = DataController::playerData().isGetGuildMission;
    // This flag is what makes Claimable refuse a second claim, and it must be set before
    // UpdateMissionInfo picks the button to show.
    if (index >= 0 && static_cast<std::size_t>(index) < flags.size()) flags[static_cast<std::size_t>(index)] = true;
    UpdateMissionInfo();
}

// --- Score row --------------------------------------------------------------------------------

std::string GuildScoreItem::FormatScore(const std::string& digits) {
    auto value = BigValue::Parse(digits);
    return value ? DataController::FormatNumberTwo(*value, true) : engine::RichText::Escape(digits);
}

// The name is escaped so that markup characters in it appear as plain text. The score line reads
// as the total followed by the score in parentheses.
void GuildScoreItem::SetScoreInfo(const std::string& name, const std::string& total, const std::string& score) {
    SetLabel(NameText, engine::RichText::Escape(name));
    SetLabel(ScoreText, FormatScore(total) + " ( " + FormatScore(score) + " )");
}

void GuildScoreItem::PushItem() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}
