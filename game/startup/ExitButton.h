#pragma once
// Leaving the game from the exit prompt: save, tagged "Exit" and forced, behind the loading
// panel; quit once the save has been answered (stored or failed) or after 10 s of real time,
// whichever comes first, so the last progress reaches the server even on a slow line and a
// game frozen at time scale 0 still quits.

#include "engine/Component.h"
#include "engine/Routine.h"

class ExitButton : public engine::Component {
public:
    void Exit();
    void NoSaveExit();

    static constexpr float kSaveWait = 10;   // seconds, real time

private:
    static engine::Routine ExitRoutine();
};
