#pragma once
// The world boss's lobby on the challenge tab: the entries left of the ranking period, the dragon
// extract a sweep would pay, the own rank and best, the entry and the sweep. Before an entry it
// asks the server for the own rank, which is how a new period (and its ten entries) arrives.
// Entry closes in the last quarter hour of the server day.
//
// Sections: becoming active · the rank request · entry and sweep

#include "core/DateTime.h"
#include "core/EnumManager.h"

#include "engine/Component.h"
#include "engine/Routine.h"

#include <optional>

namespace engine {
class Text;
}

class WorldBossPanel : public engine::Component {
public:
    WorldBossPanel();

    void SetEnterCount(EnumManager::Gems type);   // on RefreshGem, whatever the kind
    void EnterButton();
    void ClearDungeon();                          // the sweep button

    bool isMoved = false;         // an entry has begun; the map switch makes the lobby anew
    bool enableEnter = false;     // a rank request has succeeded since the last one began
    std::optional<DateTime> myTime;   // the server time of the last activation that reached the server
    float minimumLoadingTime = 0.5f;  // seconds of game time the loading panel stays
    double startTime = 0;

    engine::Text* EnterCountText = nullptr;
    engine::Text* ClearText = nullptr;
    engine::Text* RankText = nullptr;
    engine::Text* BestText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine GetMyRank();
    engine::Routine GetMyRankOnEnterButton();
    // Both routines' request; `onEnter` chooses the success step.
    void RankRequest(bool onEnter);
    void RankAnswered(bool applied, bool onEnter);
    engine::Routine HideLoading();   // once the loading panel has shown its least time
    void ShowRecord();

    bool requesting_ = false;        // one rank request at a time
    bool loading_ = false;           // the loading panel is up for a request of this lobby
};
