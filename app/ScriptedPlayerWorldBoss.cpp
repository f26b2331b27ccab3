#include "ScriptedPlayer.h"
// The scripted player's world-boss visit: from the normal stage it opens 던전, the challenge tab
// and its world-boss page, and once the lobby shows its entries presses enter; in the fight it
// lets the character attack and waits for the result, which it leaves by its exit. One fight a
// visit; a lobby that still shows no entries after a press ends the visits for the run.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <string>

namespace {
constexpr double kWorldBossEvery = 300;   // game seconds between two visits
constexpr double kEntryWait = 6;          // game seconds for the rank request and the map switch
// The clock runs 60.2 s; a fight without a result after this is left by the map's exit.
constexpr double kFightLimit = 75;
constexpr const char* kNoEntries = "0 / 10";

std::string LabelOf(engine::GameObject* object) {
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace

bool ScriptedPlayer::WorldBoss() {
    const double now = world_.ClockState().time;
    auto next = [this, now](WorldBossStep step) {
        worldBoss_ = step;
        worldBossTries_ = 0;
        worldBossSince_ = now;
    };
    auto finish = [this, now] {
        worldBoss_ = WorldBossStep::Idle;
        nextWorldBossAt_ = now + kWorldBossEvery;
        return false;
    };
    auto lobby = [this]() -> engine::GameObject* {
        engine::GameObject* panel = world_.Find("WorldBossPanel");
        return panel && panel->activeInHierarchy() ? panel : nullptr;
    };
    const bool inMenu = worldBoss_ == WorldBossStep::Open || worldBoss_ == WorldBossStep::Tab ||
                        worldBoss_ == WorldBossStep::Lobby;
    // A step in the menu that does not come about (the tab's lock, say) gives the visit up.
    if (++worldBossTries_ > 40 && inMenu) next(WorldBossStep::Close);
    switch (worldBoss_) {
    case WorldBossStep::Idle: return false;
    case WorldBossStep::Open:
        if (Visible("DungeonPanel")) {
            next(WorldBossStep::Tab);
            return false;
        }
        return Tap("Dungeon");
    case WorldBossStep::Tab:
        if (lobby()) {
            next(WorldBossStep::Lobby);
            return false;
        }
        if (worldBossTries_ > 6) {
            next(WorldBossStep::Close);
            return false;
        }
        return Tap(Visible("DungeonPage1") ? "ChallengeTab1" : "DungeonTab1");
    case WorldBossStep::Lobby: {
        engine::GameObject* panel = lobby();
        if (!panel) {
            next(WorldBossStep::Close);
            return false;
        }
        // The activation's request fills the entry label; until then there is nothing to read.
        if (LabelOf(app::FindUnder(panel->transform(), "EnterCountText")).empty()) return false;
        next(WorldBossStep::Enter);
        return TapObject(app::FindUnder(panel->transform(), "EnterButton"));
    }
    case WorldBossStep::Enter:
        if (DungeonExit()) {
            next(WorldBossStep::InFight);
            return false;
        }
        if (now - worldBossSince_ > kEntryWait) {
            engine::GameObject* panel = lobby();
            if (panel && LabelOf(app::FindUnder(panel->transform(), "EnterCountText")) == kNoEntries)
                worldBossDone_ = true;
            next(WorldBossStep::Close);
        }
        return false;
    case WorldBossStep::InFight:
        if (Visible("DungeonResultPanel")) {
            next(WorldBossStep::Leave);
            return Tap("DungeonExitButton");
        }
        if (now - worldBossSince_ > kFightLimit) {
            worldBossSince_ = now;
            return TapObject(DungeonExit());
        }
        return false;
    case WorldBossStep::Leave:
        if (!DungeonExit() && Visible("MenuBar")) {
            if (Visible("DungeonPanel")) {
                next(WorldBossStep::Close);
                return false;
            }
            return finish();
        }
        if (now - worldBossSince_ > 10) {
            next(WorldBossStep::InFight);   // the press went nowhere: wait for the result again
        }
        return false;
    case WorldBossStep::Close:
        if (!Visible("DungeonPanel") || worldBossTries_ > 10) return finish();
        return Close("DungeonPanel");
    }
    return false;
}
