#pragma once
// The toasts a world has shown, read off the screen: the active "Notification" objects under the
// toast manager's container. Toasts leave after two seconds, so a fixture calls Look() after
// every frame and every press; a toast counts once per appearance.

#include "core/Noti.h"
#include "core/NotificationManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class ToastWatch {
public:
    void Look() {
        std::set<const engine::GameObject*> now;
        auto* toasts = NotificationManager::Instance();
        if (toasts && toasts->Content) {
            for (auto* child : toasts->Content->transform().children()) {
                engine::GameObject& o = child->gameObject();
                if (!o.activeSelf()) continue;
                now.insert(&o);
                auto* noti = o.GetComponent<Noti>();
                if (!shown_.contains(&o) && noti && noti->text) seen.push_back(noti->text->text);
            }
        }
        shown_ = std::move(now);
    }
    // What appeared since the last call (after a last look), and forget it.
    std::vector<std::string> Take() {
        Look();
        return std::exchange(seen, {});
    }
    // On screen now, in stacking order.
    static std::vector<std::string> OnScreen() {
        std::vector<std::string> out;
        auto* toasts = NotificationManager::Instance();
        if (!toasts || !toasts->Content) return out;
        for (auto* child : toasts->Content->transform().children())
            if (child->gameObject().activeSelf()) out.push_back(child->gameObject().GetComponent<Noti>()->text->text);
        return out;
    }
    std::string Last() const { return seen.empty() ? std::string() : seen.back(); }
    bool Saw(const std::string& text) const {
        for (const auto& t : seen)
            if (t == text) return true;
        return false;
    }

    std::vector<std::string> seen;   // every toast that appeared, in order; tests may clear it

private:
    std::set<const engine::GameObject*> shown_;
};
