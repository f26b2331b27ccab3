#pragma once
// Lays out the event screen in its window: the tab bar and one page per event board.
//
// Names a player (and the scripted player) finds: "EventTab0", "EventTab1", "EventPage0",
// "EventPage1", "EventDay0".."EventDay13" (first board), "WordDay0".."WordDay13" (second board),
// "EventRewardButton", "WordRewardButton", "AttendanceCountText", "Word0".."Word11".

namespace engine {
class GameObject;
}
class EventTabManager;

class EventScreen {
public:
    static EventTabManager& Build(engine::GameObject& panel, engine::GameObject& body);
};
