#include "ScriptedPlayer.h"
// The scripted player's dungeon visit: from the normal stage it opens 던전, picks the lobbies in
// turn and enters the first one that is not covered and lets it in (a lobby without a key only
// toasts), passing over a lobby whose next level is the one its last run failed at; with none it
// enters the infinity tower when the challenge tab opens. On the result panel it presses next
// after a clear with keys left, once a visit, and exit otherwise; a run that has shown no result
// 75 s after the entry is left by the map's own exit button.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace {
constexpr double kDungeonEvery = 90;      // game seconds between two visits
constexpr double kEntryWait = 2;          // game seconds a refused entry is given to show
// The longest level clock is 60 s; with the start, a boss finish and the result's wait a run
// needs well under 75 s, so a map without a fight is left after that.
constexpr double kRunLimit = 75;          // game seconds in a run without a result
// A visit plays the entered run and, after a clear, one more by next: the other visits wait
// for the normal stage meanwhile.
constexpr int kRunsPerVisit = 2;
constexpr int kLobbies = 7;
constexpr const char* kLobbyPanels[kLobbies] = {"StoneDungeonPanel", "SkillDungeonPanel", "SummonDungeonPanel",
                                                "BossDungeonPanel",  "GoldDungeonPanel",  "AuraDungeonPanel",
                                                "HextechDungeonPanel"};
// The level in a result title ("강화석 던전 <color=#CD97FF>5단계</color>"), or empty.
std::string ResultLevel(const std::string& title) {
    const std::size_t open = title.rfind('>', title.find("</color>"));
    if (open == std::string::npos) return {};
    std::string digits;
    for (std::size_t i = open + 1; i < title.size() && title[i] >= '0' && title[i] <= '9'; ++i) digits += title[i];
    return digits;
}

std::string TextOf(engine::GameObject* object) {
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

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
    // A step on the normal stage that does not come about (a lock) gives the visit up; the entry
    // waits by the clock instead, as it is tried every frame.
    const bool onStage = dungeon_ == DungeonStep::Open || dungeon_ == DungeonStep::Lobby || dungeon_ == DungeonStep::Tower;
    if (++dungeonTries_ > 40 && onStage) next(DungeonStep::Close);
    switch (dungeon_) {
    case DungeonStep::Idle: return false;
    case DungeonStep::Open:
        if (Visible("DungeonPanel")) {
            dungeonLobby_ = 0;
            dungeonTowerTries_ = 0;
            dungeonRuns_ = 0;
            next(DungeonStep::Lobby);
            return false;
        }
        return Tap("Dungeon");
    case DungeonStep::Lobby: {
        if (dungeonLobby_ >= kLobbies) {
            next(DungeonStep::Tower);
            return false;
        }
        if (!Visible(kLobbyPanels[dungeonLobby_])) return Tap(("LobbyButton" + std::to_string(dungeonLobby_)).c_str());
        engine::GameObject& lobby = *world_.Find(kLobbyPanels[dungeonLobby_]);
        const std::string level = TextOf(app::FindUnder(lobby.transform(), "LevelText"));
        if (VisibleUnder(kLobbyPanels[dungeonLobby_], "LockPanel") || level == failedLevels_[dungeonLobby_]) {
            ++dungeonLobby_;
            return false;
        }
        next(DungeonStep::Enter);
        return TapObject(app::FindUnder(lobby.transform(), "EnterButton"));
    }
    case DungeonStep::Tower: {
        // The challenge tab refuses until its guide mission; the tower lobby then says "준비중".
        if (!Visible("DungeonPage1")) {
            if (++dungeonTowerTries_ > 3) {
                next(DungeonStep::Close);
                return false;
            }
            return Tap("DungeonTab1");
        }
        if (!Visible("TowerDungeon")) return Tap("ChallengeTab0");
        engine::GameObject* enter = app::FindUnder(world_.Find("TowerDungeon")->transform(), "EnterButton");
        if (!enter || TextOf(enter) != "입장하기") {
            next(DungeonStep::Close);
            return false;
        }
        next(DungeonStep::Enter);
        return TapObject(enter);
    }
    case DungeonStep::Enter:
        // The map switch reloads the scene onto the dungeon map; a refusal leaves the lobby up.
        if (DungeonExit()) {
            ++dungeonRuns_;
            next(DungeonStep::InRun);
            return false;
        }
        if (now - dungeonSince_ > kEntryWait && Visible("DungeonPanel")) {
            ++dungeonLobby_;
            next(dungeonLobby_ > kLobbies ? DungeonStep::Close : DungeonStep::Lobby);
        } else if (now - dungeonSince_ > 5 * kEntryWait) {
            next(DungeonStep::Close);   // neither the map nor the lobby: something else is up
        }
        return false;
    case DungeonStep::InRun: {
        if (Visible("DungeonResultPanel")) {
            engine::GameObject* button = world_.Find("DungeonNextButton");
            auto* label = button && button->activeInHierarchy() ? button->GetComponentInChildren<engine::Text>() : nullptr;
            next(DungeonStep::Leave);
            const bool failed = label && label->text == "재도전";
            if (label && !failed && dungeonRuns_ < kRunsPerVisit) return Tap("DungeonNextButton");
            // A failure: that level is not tried again until the lobby shows another.
            if (failed && dungeonLobby_ < kLobbies)
                failedLevels_[dungeonLobby_] = ResultLevel(TextOf(world_.Find("ResultInfoText")));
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
            ++dungeonRuns_;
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
