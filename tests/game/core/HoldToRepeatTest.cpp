#include "support/TestWorld.h"

#include "core/HoldToRepeat.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The hold's parameters for each kind of screen: what a press does, what a refusal does to the
// repeat, how many steps the first repeat takes and whether a release adds one more.
struct Row {
    const char* screen;
    bool stepOnPress;
    int firstRepeatSteps;
    bool refusalEnds;      // a refused step ends the repeat
    bool rerollOnRelease;
    // Steps done (every third attempt refused) after the press, at 0.45 s, 0.52 s, 0.57 s and
    // 0.62 s (repeats come at 0.5 s, 0.55 s, 0.6 s ...), and what the release then adds.
    std::vector<int> steps;
    int releaseAdds;
};

TEST(HoldToRepeat, EveryScreensHoldRuleIsAParameterSet) {
    const Row rows[] = {
        {"stats, cards, equipment", true, 1, true, false, {1, 1, 2, 2, 2}, 0},   // ended by the refusal at 0.55 s
        {"level stats", true, 1, false, false, {1, 1, 2, 2, 3}, 0},              // goes on after it
        {"soul level", false, 1, false, false, {0, 0, 1, 2, 2}, 0},
        {"random abilities, hextech", false, 1, false, true, {0, 0, 1, 2, 2}, 1}, // one more on release
        {"relics", true, 2, false, false, {1, 1, 2, 3, 4}, 0},                   // two at 0.5 s, one refused
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.screen);
        TestWorld w;
        auto& canvas = engine::UI::NewCanvas("Canvas");
        auto& button = engine::UI::NewButton("Button", canvas.gameObject(), {}, {100, 100}, "+");
        auto& hold = button.gameObject().AddComponent<HoldToRepeat>();
        int attempts = 0;
        int done = 0;
        hold.stepOnPress = r.stepOnPress;
        hold.firstRepeatSteps = r.firstRepeatSteps;
        hold.step = [&](HoldToRepeat::Phase) {
            ++attempts;
            bool refused = attempts % 3 == 0;
            if (!refused) ++done;
            return refused && r.refusalEnds ? HoldToRepeat::End : HoldToRepeat::Go;
        };
        if (r.rerollOnRelease) hold.onRelease = [&] { ++done; };
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });
        hold.Bind(button);

        ASSERT_TRUE(button.Hold());
        std::vector<int> seen{done};
        w.Run(0.45);
        seen.push_back(done);
        w.Run(0.07);   // 0.52 s
        seen.push_back(done);
        w.Run(0.05);   // 0.57 s
        seen.push_back(done);
        w.Run(0.05);   // 0.62 s
        seen.push_back(done);
        EXPECT_EQ(seen, r.steps);
        int held = done;
        button.Release(true);
        EXPECT_EQ(done, held + r.releaseAdds);
        w.Run(0.5);
        EXPECT_EQ(done, held + r.releaseAdds);   // nothing after the release
        EXPECT_EQ(clicks, 1);                     // the button's own click; the hold did not step on it
        EXPECT_FALSE(hold.holding());
    }
}

TEST(HoldToRepeat, HidingTheButtonEndsTheHoldAndTheLaterReleaseDoesNothing) {
    TestWorld w;
    auto& canvas = engine::UI::NewCanvas("Canvas");
    auto& button = engine::UI::NewButton("Button", canvas.gameObject(), {}, {100, 100}, "+");
    auto& hold = button.gameObject().AddComponent<HoldToRepeat>();
    int steps = 0, releases = 0;
    hold.step = [&](HoldToRepeat::Phase) { return ++steps, HoldToRepeat::Go; };
    hold.onRelease = [&] { ++releases; };
    hold.Bind(button);
    ASSERT_TRUE(button.Hold());
    w.Run(0.6);
    int before = steps;
    EXPECT_GE(before, 3);
    canvas.gameObject().SetActive(false);
    canvas.gameObject().SetActive(true);
    w.Run(1);
    EXPECT_EQ(steps, before);
    hold.Up();
    EXPECT_EQ(releases, 0);
}

}  // namespace
