#include "ScriptedPlayer.h"
// The scripted player's dungeon visit: from the normal stage it opens 던전, picks the lobbies in
// turn and enters the first one that is not covered and lets it in (a lobby without a key only
// toasts); on the result panel it presses next after a clear and exit otherwise; a run that has
// shown no result 120 s after the entry is left by the map's own exit button.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <string>

namespace {
constexpr double kDungeonEvery = 90;      // game seconds between two visits
constexpr double kEntryWait = 2;          // game seconds a refused entry is given to show
constexpr double kRunLimit = 120;         // game seconds in a run without a result
constexpr int kLobbies = 7;
constexpr const char* kLobbyPanels[kLobbies] = {"StoneDungeonPanel", "SkillDungeonPanel", "SummonDungeonPanel",
                                                "BossDungeonPanel",  "GoldDungeonPanel",  "AuraDungeonPanel",
                                                "HextechDungeonPanel"};
}  // namespace

// The exit button of the dungeon map on screen, or null on the normal stage.
engine::GameObject* ScriptedPlayer::DungeonExit() const {
    for (int kind = 1; kind < 13; ++kind) {
        engine::GameObject* root = world_.Find("MainUI" + std::to_string(kind));
        if (root && root->activeInHierarchy())
            if (engine::GameObject* exit = app::FindUnder(root->transform(), "MoveMap")) return exit;
    }
    return nullptr;
}

bool ScriptedPlayer::Dungeon() {
    const double now = world_.ClockState().time;
    auto next = [this, now](DungeonStep step) {
        dungeon_ = step;
        dungeonTries_ = 0;
        dungeonSince_ = now;
    };
    auto finish = [this, now] {
        dungeon_ = DungeonStep::Idle;
        nextDungeonAt_ = now + kDungeonEvery;
        return false;
    };
    // A step on the normal stage that does not come about (a lock) gives the visit up.
    const bool onStage = dungeon_ == DungeonStep::Open || dungeon_ == DungeonStep::Lobby || dungeon_ == DungeonStep::Enter;
    if (++dungeonTries_ > 40 && onStage) next(DungeonStep::Close);
    switch (dungeon_) {
    case DungeonStep::Idle: return false;
    case DungeonStep::Open:
        if (Visible("DungeonPanel")) {
            dungeonLobby_ = 0;
            next(DungeonStep::Lobby);
            return false;
        }
        return Tap("Dungeon");
    case DungeonStep::Lobby:
        if (dungeonLobby_ >= kLobbies) {
            next(DungeonStep::Close);
            return false;
        }
        if (!Visible(kLobbyPanels[dungeonLobby_])) return Tap(("LobbyButton" + std::to_string(dungeonLobby_)).c_str());
        if (VisibleUnder(kLobbyPanels[dungeonLobby_], "LockPanel")) {
            ++dungeonLobby_;
            return false;
        }
        next(DungeonStep::Enter);
        return TapObject(app::FindUnder(world_.Find(kLobbyPanels[dungeonLobby_])->transform(), "EnterButton"));
    case DungeonStep::Enter:
        // The map switch reloads the scene onto the dungeon map; a refusal leaves the lobby up.
        if (DungeonExit()) {
            next(DungeonStep::InRun);
            return false;
        }
        if (now - dungeonSince_ > kEntryWait && Visible("DungeonPanel")) {
            ++dungeonLobby_;
            next(DungeonStep::Lobby);
        }
        return false;
    case DungeonStep::InRun: {
        if (Visible("DungeonResultPanel")) {
            engine::GameObject* button = world_.Find("DungeonNextButton");
            auto* label = button && button->activeInHierarchy() ? button->GetComponentInChildren<engine::Text>() : nullptr;
            next(DungeonStep::Leave);
            if (label && label->text != "재도전") return Tap("DungeonNextButton");
            return Tap("DungeonExitButton");
        }
        if (now - dungeonSince_ > kRunLimit) {
            next(DungeonStep::Leave);
            return TapObject(DungeonExit());
        }
        return false;
    }
    case DungeonStep::Leave:
        // Back on a dungeon map after next, or on the stage with the lobby reopened.
        if (DungeonExit() && !Visible("DungeonResultPanel")) {
            next(DungeonStep::InRun);
            return false;
        }
        if (Visible("MenuBar")) {
            next(DungeonStep::Close);
        } else if (now - dungeonSince_ > 5) {
            next(DungeonStep::InRun);   // the press went nowhere: leave again at once
            dungeonSince_ = now - kRunLimit;
        }
        return false;
    case DungeonStep::Close:
        if (!Visible("DungeonPanel")) return finish();
        if (dungeonTries_ > 10) return finish();
        return Close("DungeonPanel");
    }
    return false;
}
