#include "ScriptedPlayer.h"
// The scripted player's attendance and mission visits. The reward popups they open are
// confirmed by the main loop.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <string>

namespace {
constexpr double kAttendEvery = 60;     // game seconds between two looks at the board's dot
constexpr double kMissionsEvery = 300;  // game seconds between two mission visits
}  // namespace

bool ScriptedPlayer::Attend() {
    auto next = [this](AttendStep step) {
        attend_ = step;
        attendTries_ = 0;
    };
    // A step that does not come about (the guide lock, a remote lock) gives the visit up.
    if (++attendTries_ > 8 && attend_ != AttendStep::Close) next(AttendStep::Close);
    switch (attend_) {
    case AttendStep::Idle: return false;
    case AttendStep::Open:
        if (!Visible("AttendancePanel")) return Tap("Attendance");
        next(AttendStep::Claim);
        return Attend();
    case AttendStep::Claim: {
        engine::GameObject* panel = world_.Find("AttendancePanel");
        for (int day = 0; panel && day < 30; ++day) {
            engine::GameObject* cell = app::FindUnder(panel->transform(), "AttendanceItem" + std::to_string(day));
            if (cell && app::FindUnder(cell->transform(), "FocusPanel")) {
                next(AttendStep::Close);
                return TapObject(cell);   // the claim closes the board
            }
        }
        next(AttendStep::Close);
        return Attend();
    }
    case AttendStep::Close:
        if (Visible("AttendancePanel")) return Close("AttendancePanel");
        attend_ = AttendStep::Idle;
        nextAttendAt_ = world_.ClockState().time + kAttendEvery;
        return false;
    }
    return false;
}

bool ScriptedPlayer::Missions() {
    auto next = [this](MissionStep step) {
        mission_ = step;
        missionTries_ = 0;
    };
    // A step that does not come about (the menu still locked, a refusal) gives the visit up.
    if (++missionTries_ > 12 && mission_ != MissionStep::Close) next(MissionStep::Close);
    switch (mission_) {
    case MissionStep::Idle: return false;
    case MissionStep::Open:
        if (OpenSideMenu("Mission", "MissionPanel")) return true;
        if (!Visible("MissionPanel")) return false;
        missionTab_ = 0;
        next(MissionStep::Tab);
        return Missions();
    case MissionStep::Tab: {
        if (missionTab_ > 2) {
            next(MissionStep::Close);
            return Missions();
        }
        const std::string page = "MissionPage" + std::to_string(missionTab_);
        if (!Visible(page.c_str())) return Tap(("MissionTab" + std::to_string(missionTab_)).c_str());
        next(MissionStep::Claim);
        return Missions();
    }
    case MissionStep::Claim: {
        if (Visible("RewardPopup")) return false;
        engine::GameObject* page = world_.Find(("MissionPage" + std::to_string(missionTab_)).c_str());
        if (!page || !page->activeInHierarchy()) {
            next(MissionStep::Tab);
            return false;
        }
        // Claim-all while it is offered, then the free total once it is ready.
        if (engine::GameObject* all = app::FindUnder(page->transform(), "GetRewardAll")) return TapObject(all);
        if (engine::GameObject* total = app::FindUnder(page->transform(), "GetTotalButton")) return TapObject(total);
        ++missionTab_;
        next(MissionStep::Tab);
        return Missions();
    }
    case MissionStep::Close:
        if (Visible("MissionPanel")) return Close("MissionPanel");
        mission_ = MissionStep::Idle;
        nextMissionAt_ = world_.ClockState().time + kMissionsEvery;
        return false;
    }
    return false;
}
