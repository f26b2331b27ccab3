/*
 * Fills the pooled rows of the guild panels and passes their button taps on to GuildManager. Each
 * row keeps its own copy of the record it shows, and its handlers work from that copy. Rows send
 * no requests themselves: a tap calls a manager method, or stores a target in the manager and
 * opens its confirmation panel. The player's own status is read from the manager at the moment it
 * is needed.
 */
#include "community/GuildItems.h"

#include "community/GuildManager.h"
#include "core/GameData.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

void SetLabel(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Despawn(engine::GameObject& object) {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&object);
}

// Without a manager the status is empty, which equals neither "M" nor "A", so no master action is
// offered.
std::string MyStatus() {
    const GuildManager* guild = GuildManager::Instance();
    return guild ? guild->myGuildStatus : std::string();
}

}  // namespace

// --- Guild finder row -------------------------------------------------------------------------

void GuildListItem::SetGuildInfo(const Guild& guild) {
    // The copy keeps OnClickInfoButton valid after a refresh has replaced the manager's guild
    // list.
    guildData = guild;
    int level = GuildManager::GetGuildLevel(guild.gg_exp).level;
    if (GuildBadgeImage) GuildBadgeImage->SetSprite(GuildManager::BadgePath(level, false));
    // Only the name is escaped, so markup typed into it shows as text while the size tag added
    // here still works.
    SetLabel(GuildNameText, engine::RichText::Escape(guild.gg_name) + " <size=24>Lv." + std::to_string(level) + "</size>");
    SetLabel(GuildMemberCountText, "인원 수 : " + std::to_string(guild.gg_membercount));
    SetLabel(GuildTypeText, guild.gg_join == "A" ? "승인가입" : "자유가입");
    // This depends on the player's status, not on the row's guild, so during an application all
    // rows filled then show the waiting text.
    SetLabel(ButtonText, MyStatus() == "A" ? "승인 대기중" : "상세 보기");
}

void GuildListItem::OnClickInfoButton() {
    if (GuildManager* guild = GuildManager::Instance()) guild->SetSelectGuildInfo(guildData);
}

void GuildListItem::PushItem() {
    Despawn(gameObject());
}

// --- Member and applicant row -----------------------------------------------------------------

bool GuildMemberItem::CanEdit() const {
    return MyStatus() == "M" && MemberData.gu_gstatus != "M";
}

void GuildMemberItem::SetMemberInfo(const GuildMember& member) {
    MemberData = member;
    if (SkinImage) SkinImage->SetSprite(GuildManager::PortraitPath(member.gu_skininfo));
    SetLabel(StatusText, member.gu_gstatus == "M" ? "길드 마스터" : "길드원");
    SetLabel(NicknameText, engine::RichText::Escape(member.gu_nick));
    // Applicant rows stop here; the contribution, time and edit parts below are for members.
    if (member.gu_gstatus == "A") return;
    SetLabel(ContriText, DataController::FormatNumberTwo(member.gu_gcontri, true));
    SetLabel(MissionCountText,
             std::to_string(member.gu_mission_count) + "/ " + std::to_string(GameData::guildMission().size()));
    std::string elapsed = GuildManager::ElapsedText(member.gu_lastdate);
    SetLabel(TimeText, elapsed);
    SetLabel(TimeText2, elapsed);
    // A row from the pool may still have the edit panel open from the member it showed before.
    if (EditPanel) EditPanel->SetActive(false);
    if (EditButtonObj) EditButtonObj->SetActive(CanEdit());
}

void GuildMemberItem::OpenEditPanel() {
    // Checked again at the tap, because the player's status can have changed since the row was
    // filled.
    if (EditPanel && CanEdit()) EditPanel->SetActive(true);
}

void GuildMemberItem::CloseEditPanel() {
    if (EditPanel) EditPanel->SetActive(false);
}

void GuildMemberItem::BenGuildMember() {
    GuildManager* guild = GuildManager::Instance();
    if (!guild) return;
    // The target has to be stored before the panel opens: GuildManager::BenGuildMember takes no
    // argument and sends banUserIdx.
    guild->banUserIdx = MemberData.gu_idx;
    SetLabel(guild->BanMemberText, "[" + engine::RichText::Escape(MemberData.gu_nick) + "] 유저를 추방하시겠습니까?");
    if (guild->BanMemberPanel) guild->BanMemberPanel->SetActive(true);
}

void GuildMemberItem::GuildMasterChange() {
    GuildManager* guild = GuildManager::Instance();
    if (!guild) return;
    // Works like the ban: GuildManager::ChangeGuildMaster later sends this stored index.
    guild->changeGuildMasterUserIdx = MemberData.gu_idx;
    SetLabel(guild->ChangeGuildMasterText,
             "[" + engine::RichText::Escape(MemberData.gu_nick) + "] 유저에게\n 길드장을 위임하시겠습니까?");
    if (guild->ChangeGuildMasterPanel) guild->ChangeGuildMasterPanel->SetActive(true);
}

void GuildMemberItem::ApprovalGuildMember() {
    // Approval has no confirmation step; the manager checks its gates and sends at once.
    if (GuildManager* guild = GuildManager::Instance()) guild->ApprovalGuildMember(MemberData.gu_idx);
}

void GuildMemberItem::CancelGuildMember() {
    if (GuildManager* guild = GuildManager::Instance()) guild->ApprovalCancelGuildMember(MemberData.gu_idx);
}

void GuildMemberItem::PushItem() {
    Despawn(gameObject());
}
