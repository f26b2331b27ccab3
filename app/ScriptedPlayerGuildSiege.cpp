#include "ScriptedPlayer.h"
// The scripted player's guild mission and siege visits. Missions: it opens the guild panel's
// missions tab, presses claim-all when it is active (the main loop closes the reward popup) and
// closes the panel. Siege: from the siege tab it presses the lobby's enter button at the level
// shown; a refusal (the midnight window, a lock) only toasts and the visit closes the panel; in
// the siege it waits for the end countdown to bring it back, and leaves by the exit button when
// the siege has not ended in time.

#include "Widgets.h"

#include "core/EnumManager.h"
#include "core/GameController.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
constexpr double kMissionsEvery = 300;   // game seconds between two mission visits
constexpr double kSiegeEvery = 600;      // game seconds between two sieges
constexpr double kEntryWait = 3;         // game seconds for the map switch to begin
// The siege's clock is 60 s; with its start, the countdown and the map switch it is back well
// within this.
constexpr double kSiegeLimit = 90;

bool OnMap(EnumManager::Maps map) {
    const GameController* game = GameController::Instance();
    return game && game->nowMap == map;
}
}  // namespace

engine::GameObject* ScriptedPlayer::ShownInGuildPanel(const char* name) const {
    engine::GameObject* object = InGuildPanel(name);
    return object && object->activeInHierarchy() ? object : nullptr;
}

// Both visits begin by opening the guild panel from the side menu...
bool ScriptedPlayer::GuildVisitOpen(GuildVisitStep& step, int& tries) {
    if (Visible("GuildPanel")) {
        step = GuildVisitStep::Tab;
        tries = 0;
        return false;
    }
    return Visible("Guild") ? Tap("Guild") : Tap("MenuButton");
}

// ...and end by closing it (a panel that does not close is left after a few tries).
bool ScriptedPlayer::GuildVisitClose(GuildVisitStep& step, int tries, double& nextAt, double every) {
    if (!Visible("GuildPanel") || tries > 10) {
        step = GuildVisitStep::Idle;
        nextAt = world_.ClockState().time + every;
        return false;
    }
    return Close("GuildPanel");
}

bool ScriptedPlayer::GuildMissions() {
    auto next = [this](GuildVisitStep step) {
        guildMissions_ = step;
        guildMissionsTries_ = 0;
    };
    // A step that does not come about (a lock, a refusal) gives the visit up.
    if (++guildMissionsTries_ > 12 && guildMissions_ != GuildVisitStep::Close) next(GuildVisitStep::Close);
    switch (guildMissions_) {
    case GuildVisitStep::Idle: return false;
    case GuildVisitStep::Open: return GuildVisitOpen(guildMissions_, guildMissionsTries_);
    case GuildVisitStep::Tab:
        if (ShownInGuildPanel("GuildMissionPage")) {
            next(GuildVisitStep::Act);
            return false;
        }
        return TapObject(ShownInGuildPanel("GuildTab1"));
    case GuildVisitStep::Act:
        if (engine::GameObject* all = ShownInGuildPanel("GetGuildRewardAll")) {
            next(GuildVisitStep::Wait);
            return TapObject(all);
        }
        next(GuildVisitStep::Close);
        return false;
    case GuildVisitStep::Wait:
        // The time check and the report answer in real time; the loading cover is up meanwhile.
        if (!Visible("LoadingPanel")) next(GuildVisitStep::Close);
        return false;
    case GuildVisitStep::Close: return GuildVisitClose(guildMissions_, guildMissionsTries_, nextGuildMissionsAt_, kMissionsEvery);
    }
    return false;
}

bool ScriptedPlayer::Siege() {
    const double now = world_.ClockState().time;
    auto next = [this, now](GuildVisitStep step) {
        siege_ = step;
        siegeTries_ = 0;
        siegeSince_ = now;
    };
    const bool onStage = siege_ == GuildVisitStep::Open || siege_ == GuildVisitStep::Tab;
    if (++siegeTries_ > 12 && onStage) next(GuildVisitStep::Close);
    switch (siege_) {
    case GuildVisitStep::Idle: return false;
    case GuildVisitStep::Open: return GuildVisitOpen(siege_, siegeTries_);
    case GuildVisitStep::Tab: {
        engine::GameObject* lobby = ShownInGuildPanel("GuildDungeonPanel");
        if (!lobby) return TapObject(ShownInGuildPanel("GuildTab2"));
        next(GuildVisitStep::Act);
        return TapObject(app::FindUnder(lobby->transform(), "EnterButton"));
    }
    case GuildVisitStep::Act:
        // The map switch begins at once; a refusal leaves the lobby up.
        if (OnMap(EnumManager::Maps::GuildDungeon)) {
            next(GuildVisitStep::Wait);
            siegeStarted_ = now;
        } else if (now - siegeSince_ > kEntryWait) {
            next(GuildVisitStep::Close);
        }
        return false;
    case GuildVisitStep::Wait:
        // Back on the stage, or (a map that never came) given up after twice the limit.
        if ((OnMap(EnumManager::Maps::NomalStage) && Visible("MenuBar")) || now - siegeStarted_ > 2 * kSiegeLimit) {
            siege_ = GuildVisitStep::Idle;
            nextSiegeAt_ = now + kSiegeEvery;
            return false;
        }
        if (now - siegeSince_ > kSiegeLimit) {
            siegeSince_ = now;   // one press a limit; the press ends the siege on its next tick
            engine::GameObject* root = world_.Find("MainUI8");
            return root && root->activeInHierarchy() && TapObject(app::FindUnder(root->transform(), "MoveMap"));
        }
        return false;
    case GuildVisitStep::Close: return GuildVisitClose(siege_, siegeTries_, nextSiegeAt_, kSiegeEvery);
    }
    return false;
}
