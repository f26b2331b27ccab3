#pragma once
// On the exit prompt: the moment the prompt opens, the record is uploaded directly under the
// tag "ForceExitSave", and once the server has stored it the game stands still (time scale 0)
// so nothing is earned that the server would not have. Closing the prompt lets the game go on.
// Never without an account id, and never a second upload while one is on its way or while the
// stored one still holds (the game has stood still since).

#include "engine/Component.h"

class DelayExit : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    bool inFlight = false;
    bool frozeGame = false;      // the stored upload stopped the game

private:
    void OnReply(bool ok, const std::string& reply);
};
