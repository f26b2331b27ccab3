#pragma once
// The guild screens' tests: a battle scene on the loopback server whose frames watch the toasts,
// with the server's and the game's clocks set together and a guild founded through the guild
// manager's create window, as a tap on its button does.
//
//   class GuildMissionTest : public GuildTest<> { ... f.Enter(); FoundGuild("미션"); ... };

#include "support/BattleWorldFixture.h"
#include "support/ToastWatch.h"

#include "community/GuildManager.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>

template <class Fixture = BattleWorldFixture>
class GuildTest : public ::testing::Test {
protected:
    Fixture f{BattleOptions{.server = true}};
    ToastWatch toasts;

    GuildManager& guild() { return *GuildManager::Instance(); }

    // Frames until every request in flight has its reply.
    void Settle() { f.Settle([this] { toasts.Look(); }); }
    // Frames of game time, watching the toasts come and go.
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            f.Step();
            toasts.Look();
        }
    }
    void SetClock(const std::string& time) {
        f.server().SetTime(time);
        f.clock->currentTime = DateTime::Parse(time);
    }
    // The create window as a player fills it: open to all, from stage 0.
    void FillCreate(const std::string& name) {
        guild().OpenCreateGuildPanel();
        guild().GuildNameInput->SetText(name);
        guild().GuildLimitStageInput->SetText("0");
        guild().GuildNoticeInput->SetText("공지입니다");
        guild().GuildInfoInput->SetText("소개입니다");
        guild().IsOpenGuildToggle->SetIsOn(true);
    }
    // The scene must be entered first.
    void FoundGuild(const std::string& name) {
        f.record().gemData.ruby = 150000;
        FillCreate(name);
        guild().OnClickCreatGuildButton();
        Settle();
    }
};
