#pragma once
// Toasts: the one way the game shows a short message. Each SetNoti takes a "Notification"
// object from the pools under Content, where the container's layout stacks it after the
// toasts already there; the toast reads noti_string itself when it becomes active (Noti).
// One per scene that shows toasts.

#include "core/Singleton.h"

#include <string>

namespace engine {
class GameObject;
}

class NotificationManager : public Singleton<NotificationManager> {
public:
    engine::GameObject* Content = nullptr;      // the container toasts appear under
    std::string noti_string;                    // the text of the last toast asked for

    void SetNoti(std::string text);
    // SetNoti on the loaded scene's manager; a scene without toasts shows none.
    static void Toast(std::string text);

    // Scene set-up: a manager with a stacking container under `canvas`, near the top.
    static NotificationManager& Create(engine::GameObject& canvas);
};
