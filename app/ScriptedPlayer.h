#pragma once
// A player for headless runs: it looks at the widgets on screen each frame and presses what a
// player presses on the main road (the sign-in button, the nickname, the start button, taps
// through the story; on the stage, the boss button when it reads "BOSS" or leads back to the best
// stage, the auto-boss switch whenever it is off, and the defeat panel's close button). It only taps the screen and types into fields, as a player would.

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class ScriptedPlayer {
public:
    struct Options {
        std::string login;      // "guest" or "google"; empty: leave the sign-in screen alone
        std::string nickname;   // empty: leave the nickname panel open
    };
    ScriptedPlayer(engine::World& world, Options options);

    // Called once a frame, before the world's frame.
    void Act();

private:
    bool Tap(const char* objectName);
    bool TapObject(engine::GameObject* object);
    bool Close(const char* panelName);
    void TapAt(float x, float y);
    bool Visible(const char* objectName) const;
    bool AutoBossOff() const;
    bool BossButtonReady() const;
    bool VisitEquipment();     // one tap of the equipment round, or false when there is none to make
    bool VisibleUnder(const char* objectName, const char* childName) const;

    engine::World& world_;
    Options options_;
    double nextActionAt_ = 0;      // real time
    bool pointerDown_ = false;
    int nicknameTries_ = 0;

    // The equipment round: `equipKind_` 0-7 is the kind being visited, `equipPhase_` the next
    // tap on it; -1 while no round runs.
    static constexpr double kEquipEvery = 180;   // game seconds between rounds
    double nextEquipAt_ = 60;                     // game time
    int equipKind_ = -1;
    int equipPhase_ = 0;
    int equipWaits_ = 0;
};
