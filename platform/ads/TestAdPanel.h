#pragma once
// The stand-in ad on screen: a dark panel with the seconds left and a close button. It counts
// real time, so a paused game does not stop the ad.

#include "engine/Component.h"

#include <functional>

namespace engine {
class Text;
}

namespace platform {

class TestAdPanel : public engine::Component {
public:
    float secondsLeft = 3.0f;
    engine::Text* CountText = nullptr;
    // Once: earned when the countdown ran out, not earned when the close button came first.
    std::function<void(bool earned)> onDone;

    void Close();                     // the close button
    void Update() override;

private:
    void Finish(bool earned);
    void ShowCount();
    bool done_ = false;
};

}  // namespace platform
