#pragma once
// Lays out the event screen in its window: the tab bar and one page per event board or draw.
//
// Names a player (and the scripted player) finds: "EventTab0".."EventTab3", "EventPage0"..
// "EventPage3", "EventDay0".."EventDay13" (first board), "WordDay0".."WordDay13" (second board),
// "EventRewardButton", "WordRewardButton", "AttendanceCountText", "Word0".."Word11"; on the two
// draw pages (2: the ball machine, 3: the animated draw) "GachaButton", "GachaCountText".

namespace engine {
class GameObject;
}
class EventTabManager;

class EventScreen {
public:
    static EventTabManager& Build(engine::GameObject& panel, engine::GameObject& body);
};
