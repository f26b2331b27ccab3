/*
 * Tests which widget a pointer press reaches and how queued input gets to widgets. The fixture's
 * buttons count their clicks, and the tests press points on a 720 by 1280 canvas whose centre is
 * (360, 640), y up. Some drive the event system directly, which acts at once; one goes through the
 * input queue, which is read when the world steps. The last test compares the hit lookup with a
 * plain search of the draw list over a grid of points.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Members are built in declaration order: the world has to come first, because the canvas, its
// root object and the event system all depend on it.
struct Fixture {
    TestWorld w;
    Canvas& canvas = UI::NewCanvas("Canvas");
    GameObject& root = canvas.gameObject();
    EventSystem& events = EventSystem::Of(w.world());

    // Makes a 200 by 100 button whose listener holds a reference to the counter, so the counter
    // must stay alive for as long as the button can be clicked.
    Button& Counted(const char* name, GameObject& parent, Vector2 at, int& clicks) {
        auto& b = UI::NewButton(name, parent, at, {200, 100});
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    void ClickCentre(Component& c) { events.ClickAt(*c.gameObject().GetComponent<RectTransform>()); }
};

}  // namespace

TEST(EventSystem, TheTopmostWidgetUnderThePointerTakesThePress) {
    Fixture f;
    int below = 0, above = 0;
    auto& low = f.Counted("Low", f.root, {}, below);
    f.Counted("High", f.root, {50, 0}, above);          // later sibling: drawn on top
    // Low covers x 260 to 460 and High x 310 to 510, so 360 lies in both and 280 only in Low.
    f.events.Click({360, 640});                           // where both overlap
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    f.events.Click({280, 640});                           // only the lower one
    EXPECT_EQ(below, 1);
    // Sibling order decides again at the next click, with no frame needed between.
    low.gameObject().transform().SetAsLastSibling();
    f.events.Click({360, 640});
    EXPECT_EQ(below, 2);
}

TEST(EventSystem, AHigherCanvasIsOnTopWhateverItsCreationOrder) {
    Fixture f;
    int top = 0, bottom = 0;
    auto& popup = UI::NewCanvas("Popup", 10);
    // This button is made before the one on the root canvas, so going by button creation order
    // would pick the wrong one; the popup's order of 10 has to win.
    f.Counted("Top", popup.gameObject(), {}, top);
    f.Counted("Bottom", f.root, {}, bottom);
    f.events.Click({360, 640});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 0);
}

TEST(EventSystem, PressesOnALabelReachTheButtonBelowIt) {
    Fixture f;
    int clicks = 0;
    auto& b = f.Counted("Go", f.root, {}, clicks);
    auto& label = UI::NewText("Extra", b.gameObject(), {}, {100, 40}, "라벨");
    // The label must itself be a hit target, or the click would reach the button directly and the
    // test would not show that a press passes up from child to parent.
    ASSERT_TRUE(label.raycastTarget);
    f.ClickCentre(label);
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, ACoverBlocksInputUntilItStopsCatchingThePointer) {
    Fixture f;
    int clicks = 0;
    auto& b = f.Counted("Go", f.root, {}, clicks);
    // The cover is added after the button, so it is drawn over it and takes the hit.
    auto& cover = UI::NewCover("Fade", f.root);
    f.ClickCentre(b);
    EXPECT_EQ(clicks, 0);
    cover.blocksRaycasts = false;
    f.ClickCentre(b);
    EXPECT_EQ(clicks, 1);
    // Blocking is switched back on so that only the inactive state can explain the click getting
    // through.
    cover.blocksRaycasts = true;
    cover.gameObject().SetActive(false);
    f.ClickCentre(b);
    EXPECT_EQ(clicks, 2);
}

TEST(EventSystem, ADisabledButtonOnTopSwallowsThePressWithoutActing) {
    Fixture f;
    int below = 0, above = 0;
    f.Counted("Low", f.root, {}, below);
    auto& high = f.Counted("High", f.root, {}, above);
    high.interactable = false;
    f.events.Click({360, 640});
    // The sum is zero only if neither button acted: the upper one takes the hit but does not pass
    // it on to the one below.
    EXPECT_EQ(above + below, 0);
}

TEST(EventSystem, AClickNeedsTheReleaseOverTheSameButton) {
    Fixture f;
    int a = 0, b = 0, ups = 0;
    auto& first = f.Counted("A", f.root, {-200, 0}, a);
    f.Counted("B", f.root, {200, 0}, b);
    first.onPointerUp.AddListener([&] { ++ups; });
    // The press is on A's centre (360 - 200) and the release on B's (360 + 200). A still hears the
    // release, as it held the press, but neither gets a click.
    f.events.PointerDown({160, 640});
    f.events.PointerUp({560, 640});
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(a + b, 0);
}

TEST(EventSystem, InputQueuedForAFrameDrivesWidgetsAndKeysForThatFrameOnly) {
    Fixture f;
    int clicks = 0;
    f.Counted("Go", f.root, {}, clicks);
    auto& in = Input::Of(f.w.world());
    in.QueuePointer(Input::PointerAction::Down, {360, 640});
    in.QueuePointer(Input::PointerAction::Up, {360, 640});
    in.QueueKey(KeyCode::Escape, true);
    // Queueing alone does nothing; the events are handled in the next step.
    EXPECT_EQ(clicks, 0);
    f.w.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A frame without new events clears the "went down" state, while the held state lasts until a
    // release is queued.
    f.w.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    in.QueueKey(KeyCode::Escape, false);
    f.w.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST(EventSystem, ADestroyedButtonUnderAHeldPointerIsForgotten) {
    Fixture f;
    int clicks = 0;
    auto& b = f.Counted("Go", f.root, {}, clicks);
    f.events.PointerDown({360, 640});
    // The button goes while the pointer is still held on it, so the later release must not reach
    // the destroyed object.
    GameObject::Destroy(&b.gameObject());
    f.w.Step();
    f.events.PointerUp({360, 640});
    EXPECT_EQ(clicks, 0);
}

TEST(EventSystem, TheHitIsTheTopmostDrawnGraphicThatTakesThePointer) {
    // Overlapping siblings, a nested panel, a masked viewport with a child reaching out of it
    // and a mask inside it reaching out too, a group that blocks hits for its subtree, a label that takes none, a hidden panel and a
    // higher canvas: at every point the hit must be the last hitting item of the draw order.
    Fixture f;
    // Counted needs a counter, but this test looks only at hits, so all buttons share one that is
    // not checked.
    int n = 0;
    auto& panel = UI::NewImage("Panel", f.root, {0, 0}, {500, 500});
    f.Counted("A", panel.gameObject(), {-100, 0}, n);
    f.Counted("B", panel.gameObject(), {-20, 30}, n);
    auto& view = UI::NewImage("View", panel.gameObject(), {120, -120}, {200, 200});
    view.gameObject().AddComponent<RectMask>();
    f.Counted("Inside", view.gameObject(), {0, 0}, n);
    // Reaches from x 500 to 700 and y 560 to 660, but the view ends at (580, 620), so only that
    // corner can be hit.
    f.Counted("Reaching", view.gameObject(), {120, 90}, n);
    auto& inner = UI::NewImage("Inner", view.gameObject(), {-70, 60}, {120, 140});
    inner.gameObject().AddComponent<RectMask>();
    // Two masks apply here: of x 270 to 470 and y 580 to 680, only x 380 to 470 and y 580 to 620
    // lies inside both Inner and View.
    f.Counted("Nested", inner.gameObject(), {-40, 50}, n);
    auto& blocked = UI::NewRect("Blocked", panel.gameObject(), {0, 150}, {300, 120});
    blocked.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    f.Counted("Dead", blocked.gameObject(), {0, 0}, n);
    UI::NewText("Caption", panel.gameObject(), {0, -200}, {400, 60}, "표시").raycastTarget = false;
    auto& hidden = UI::NewImage("Hidden", f.root, {0, 0}, {600, 600});
    hidden.gameObject().SetActive(false);
    auto& popup = UI::NewCanvas("Popup", 5);
    f.Counted("Popped", popup.gameObject(), {150, 200}, n);

    // Gathered once, as nothing in the scene changes while the grid is walked.
    const auto items = Canvas::Gather(f.w.world());
    for (float x = 0; x <= 720; x += 12) {
        for (float y = 0; y <= 1280; y += 16) {
            const Vector2 p{x, y};
            GameObject* drawn = nullptr;
            // Items are in draw order, back to front, so walking backwards meets the topmost hit
            // first. If none takes the point, drawn stays null and HitAt must return null too.
            for (auto it = items.rbegin(); it != items.rend() && !drawn; ++it)
                if (it->raycast && it->graphic->raycastTarget && it->clip.Contains(p) && it->rect.Contains(p))
                    drawn = &it->graphic->gameObject();
            ASSERT_EQ(Canvas::HitAt(f.w.world(), p), drawn) << "at " << x << ", " << y;
        }
    }
}
