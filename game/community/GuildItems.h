#pragma once
// The pooled rows of the guild panels: a guild of the finder's list, and a member or applicant of
// the own guild with the master's actions.

#include "community/GuildData.h"

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GuildListItem : public engine::Component {
public:
    void SetGuildInfo(const Guild& guild);
    void OnClickInfoButton();
    void PushItem();

    Guild guildData;
    engine::Image* GuildBadgeImage = nullptr;
    engine::Text *GuildNameText = nullptr, *GuildMemberCountText = nullptr, *GuildTypeText = nullptr,
                 *ButtonText = nullptr;
};

class GuildMemberItem : public engine::Component {
public:
    void SetMemberInfo(const GuildMember& member);
    void OpenEditPanel();
    void CloseEditPanel();
    void BenGuildMember();
    void GuildMasterChange();
    void ApprovalGuildMember();
    void CancelGuildMember();
    void PushItem();

    GuildMember MemberData;
    engine::Image* SkinImage = nullptr;
    engine::Text *StatusText = nullptr, *NicknameText = nullptr, *ContriText = nullptr, *MissionCountText = nullptr,
                 *TimeText = nullptr, *TimeText2 = nullptr;
    engine::GameObject *EditButtonObj = nullptr, *EditPanel = nullptr;

private:
    bool CanEdit() const;   // the player is master and this member is not
};
