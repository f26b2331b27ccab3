#pragma once
// The player founds a guild on the loopback server through the guild manager's create window, as
// a tap on its button does; the fixture's battle scene must be entered and have a server.
//
//   BattleWorldFixture f{BattleOptions{.server = true}};  f.Enter();  FoundGuild(f, "미션");

#include "support/BattleWorldFixture.h"

#include "community/GuildManager.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>

inline void FoundGuild(BattleWorldFixture& f, const std::string& name, const std::function<void()>& eachFrame = {}) {
    GuildManager& guild = *GuildManager::Instance();
    f.record().gemData.ruby = 150000;
    guild.OpenCreateGuildPanel();
    guild.GuildNameInput->SetText(name);
    guild.GuildLimitStageInput->SetText("0");
    guild.GuildNoticeInput->SetText("공지입니다");
    guild.GuildInfoInput->SetText("소개입니다");
    guild.IsOpenGuildToggle->SetIsOn(true);
    guild.OnClickCreatGuildButton();
    f.Settle(eachFrame);
}
