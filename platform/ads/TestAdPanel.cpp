/*
 * Runs an ad's countdown frame by frame and sends both endings, time up and close button, through
 * one guarded exit, so a single outcome is reported.
 */
#include "platform/ads/TestAdPanel.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

void TestAdPanel::ShowCount() {
    // Rounds up, so 2.1 seconds left reads 3; the clamp keeps a long last frame from showing a
    // negative number.
    if (CountText) CountText->text = "광고 " + std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))));
}

void TestAdPanel::Update() {
    if (done_) return;
    secondsLeft -= engine::Time::unscaledDeltaTime();
    ShowCount();
    if (secondsLeft <= 0) Finish(true);
}

void TestAdPanel::Close() { Finish(false); }

void TestAdPanel::Finish(bool earned) {
    if (done_) return;
    done_ = true;
    auto done = std::move(onDone);
    engine::GameObject::Destroy(&gameObject());
    if (done) done(earned);
}

}  // namespace platform
