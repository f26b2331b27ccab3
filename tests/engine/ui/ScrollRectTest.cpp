/*
 * Tests the recycling list, the scroll view it sits in and the layout group. The list asks a
 * callback for a row for each item in view, and the callback takes row objects from a template
 * registered in the world by name, which must happen before the list is filled. Scrolling changes
 * which items are in view, and row objects are used again for them. Pointer tests go through the
 * event system, with the viewport covering x 60 to 660 and y 340 to 940 of the canvas. The
 * normalized position is 1 at the top and 0 at the end.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecycledRow.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A 600-unit-high list of 100-unit rows whose label shows the item's index.
struct ListFixture {
    TestWorld w;
    Canvas& canvas = UI::NewCanvas("Canvas");
    RecyclingList& list = UI::NewListView("Chat", canvas.gameObject(), {}, {600, 600});
    ScrollRect& scroll = *list.gameObject().GetComponent<ScrollRect>();
    // builds counts each call of the row callback, inits only the first set-up of a row object;
    // the gap between them shows reuse.
    int builds = 0, inits = 0;

    ListFixture() {
        // Registered in the constructor, so the name is known before Init makes the list ask for
        // rows.
        w.world().RegisterTemplate("NomalChatItem", [](GameObject* parent) -> GameObject& {
            auto& r = UI::NewRect("NomalChatItem", *parent, {}, {600, 100});
            r.gameObject().AddComponent<Image>();
            UI::NewText("Label", r.gameObject(), {}, {600, 100}, "");
            return r.gameObject();
        });
    }
    void Init(int count) {
        list.Init(count, [this](RecyclingList& l, int i) {
            ++builds;
            GameObject* row = l.NewRow("NomalChatItem");
            auto* mark = row->GetComponent<RecycledRow>();
            // The mark stays with the row object when it is used for another item, so one-time
            // set-up is skipped then. The label text has to be written on every call, or a reused
            // row would show its former index.
            if (!mark->initialised) {
                ++inits;
                mark->initialised = true;
            }
            row->transform().Find("Label")->gameObject().GetComponent<Text>()->text = std::to_string(i);
            return row;
        });
    }
    // Returns "-" for an item without a row, which cannot be mistaken for an index.
    std::string Label(int index) {
        GameObject* row = list.ShownRow(index);
        return row ? row->transform().Find("Label")->gameObject().GetComponent<Text>()->text : "-";
    }
};

}  // namespace

TEST(RecyclingList, KeepsRowsOnlyForTheItemsInView) {
    ListFixture f;
    f.Init(200);
    EXPECT_EQ(f.list.ShownRows().size(), 7u);             // rows 0..6 touch the 600-unit view
    EXPECT_EQ(f.Label(0), "0");
    // 200 rows of 100 units, though only a few of them exist as objects.
    EXPECT_EQ(f.scroll.contentHeight(), 20000);
    EXPECT_FLOAT_EQ(f.scroll.verticalNormalizedPosition(), 1);

    f.scroll.SetVerticalNormalizedPosition(0);            // the end
    // No frame is stepped here, so the layout is run by hand to bring the rows up to date with the
    // new position.
    f.list.Layout();
    EXPECT_EQ(f.list.ShownRow(0), nullptr);
    EXPECT_EQ(f.Label(199), "199");
    // Going from the first item to the last must reuse rows; eight leaves room for one more than
    // the seven in view.
    EXPECT_LE(f.list.rowObjectCount(), 8);
    EXPECT_EQ(f.inits, f.list.rowObjectCount());          // set-up once per row object

    f.list.MovePanelToItemIndex(50);
    EXPECT_EQ(f.Label(50), "50");
    Rect row = f.list.ShownRow(50)->GetComponent<RectTransform>()->CanvasRect();
    Rect view = f.scroll.ViewRect()->CanvasRect();
    // Item 50 is placed with its top edge on the view's top edge.
    EXPECT_NEAR(row.yMax(), view.yMax(), 0.01);
}

TEST(RecyclingList, ANewCountDropsRowsPastTheEndAndRefreshRebuildsThoseInView) {
    ListFixture f;
    f.Init(200);
    f.list.SetItemCount(3);
    EXPECT_EQ(f.list.ShownRows().size(), 3u);
    EXPECT_EQ(f.scroll.contentHeight(), 300);
    int before = f.builds;
    f.list.RefreshAllShownItems();
    // All three remaining items are in view, so the refresh calls the callback exactly three more
    // times.
    EXPECT_EQ(f.builds, before + 3);
    f.list.SetItemCount(0);
    EXPECT_TRUE(f.list.ShownRows().empty());
}

TEST(RecyclingList, AnUnknownRowTemplateLeavesTheItemEmpty) {
    ListFixture f;
    // The callback passes on what NewRow gives for a name nobody registered, and the list must
    // cope with it by showing no row.
    f.list.Init(5, [](RecyclingList& l, int) { return l.NewRow("NoSuchRow"); });
    EXPECT_TRUE(f.list.ShownRows().empty());
}

TEST(ScrollRect, AnElasticPullPastTheEndReadsBelowZeroThenSettles) {
    ListFixture f;
    f.Init(20);
    f.scroll.ScrollToBottom();
    auto& events = EventSystem::Of(f.w.world());
    // Starts outside the expected range, so the check below passes only if the listener was
    // called.
    float reported = 2;
    f.scroll.onValueChanged.AddListener([&](Vector2 p) { reported = p.y; });
    events.PointerDown({360, 500});
    // The first move gets past the drag threshold; the second pulls the content beyond its end.
    events.PointerMove({360, 600});
    events.PointerMove({360, 800});                        // dragging the content up, past the end
    EXPECT_LT(f.scroll.verticalNormalizedPosition(), -0.01f);
    EXPECT_LT(reported, -0.01f);
    events.PointerUp({360, 800});
    // After the release the pull springs back over the following frames, and one second is enough
    // to settle at 0.
    f.w.Run(1.0);
    EXPECT_NEAR(f.scroll.verticalNormalizedPosition(), 0, 1e-3);
}

TEST(ScrollRect, ADragOverARowButtonScrollsInsteadOfClicking) {
    ListFixture f;
    int clicks = 0;
    f.w.world().RegisterTemplate("ButtonRow", [&clicks](GameObject* parent) -> GameObject& {
        auto& b = UI::NewButton("ButtonRow", *parent, {}, {600, 100});
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b.gameObject();
    });
    // Replaces the fixture's own Init, so that each row is a button and the drag starts on
    // something clickable.
    f.list.Init(20, [](RecyclingList& l, int) { return l.NewRow("ButtonRow"); });
    auto& events = EventSystem::Of(f.w.world());
    Vector2 at = f.list.ShownRow(1)->GetComponent<RectTransform>()->CanvasCenter();
    events.PointerDown(at);
    events.PointerMove(at + Vector2{0, 20});             // past the drag threshold
    events.PointerMove(at + Vector2{0, 150});
    events.PointerUp(at + Vector2{0, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(f.scroll.verticalNormalizedPosition(), 1);
    // The centre is read again because the drag has moved the rows. This click shows that the drag
    // has not left the buttons dead.
    events.Click(f.list.ShownRow(3)->GetComponent<RectTransform>()->CanvasCenter());
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollRect, RowsClippedByTheViewportCannotBePressed) {
    ListFixture f;
    int clicks = 0;
    // Centred at y 640 - 350 = 290, so it covers y 240 to 340, the same place as row 6.
    auto& behind = UI::NewButton("Behind", f.canvas.gameObject(), {0, -350}, {600, 100});
    behind.onClick.AddListener([&] { ++clicks; });
    // Drawn first, the button lies under the list, so an unclipped row 6 would take the press.
    behind.gameObject().transform().SetAsFirstSibling();
    f.Init(20);
    // Row 6 hangs below the viewport's bottom edge (y 340) over the button behind.
    EventSystem::Of(f.w.world()).Click({360, 300});
    EXPECT_EQ(clicks, 1);
}

TEST(LayoutGroup, StacksActiveChildrenInInsertionOrder) {
    TestWorld w;
    auto& canvas = UI::NewCanvas("Canvas");
    // The height of 10 is too small on purpose: only fitContent can bring it to the expected
    // value.
    auto& box = UI::NewRect("Toasts", canvas.gameObject(), {}, {400, 10});
    auto& layout = box.gameObject().AddComponent<LayoutGroup>();
    layout.spacing = 10;
    layout.fitContent = true;
    auto& a = UI::NewRect("a", box.gameObject(), {}, {400, 50});
    auto& hidden = UI::NewRect("hidden", box.gameObject(), {}, {400, 50});
    auto& b = UI::NewRect("b", box.gameObject(), {}, {400, 30});
    hidden.gameObject().SetActive(false);
    layout.Rebuild();
    // 50 + 10 + 30; the inactive child adds neither its height nor a gap.
    EXPECT_EQ(box.size().y, 90);
    EXPECT_FLOAT_EQ(a.CanvasRect().yMax(), box.CanvasRect().yMax());
    EXPECT_FLOAT_EQ(b.CanvasRect().yMax(), a.CanvasRect().yMin() - 10);
}

TEST(LayoutGroup, GivesEachChildTheSizeItsAnchorsMakeOnTheParent) {
    // Stretched children take their size from the parent's (odd pivot, fractional size, a
    // scaled grandparent): the layout must size them exactly as placing each one does.
    TestWorld w;
    auto& canvas = UI::NewCanvas("Canvas");
    auto& outer = UI::NewRect("Outer", canvas.gameObject(), {13, -7}, {611.3f, 977.7f});
    outer.transform().localScale = {0.75f, 1.25f, 1};
    // A negative sizeDelta is valid with spread anchors: the width becomes 0.8 * 611.3 - 33.3 =
    // 455.74.
    auto& box = UI::NewRect("Box", outer.gameObject(), {5, 9}, {-33.3f, 401.9f});
    box.SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
    box.pivot = {0.3f, 0.85f};
    struct Case {
        Vector2 anchorMin, anchorMax, sizeDelta;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0}},
        {{0.17f, 0.33f}, {0.91f, 0.71f}, {-3.7f, 12.1f}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {80, 45.5f}},
        {{0, 0.05f}, {1, 0.95f}, {-10, -20.25f}},
    };
    for (auto axis : {LayoutGroup::Axis::Vertical, LayoutGroup::Axis::Horizontal}) {
        auto& group = UI::NewRect("Group", box.gameObject());
        group.Stretch();
        group.sizeDelta = {-41.5f, 17.25f};
        group.pivot = {0.7f, 0.1f};
        auto& layout = group.gameObject().AddComponent<LayoutGroup>();
        layout.axis = axis;
        for (const Case& c : cases) {
            // Earlier children stay in the group, so each rebuild also lays those out again; only
            // the newest is compared.
            auto& kid = UI::NewRect("Kid", group.gameObject());
            kid.SetAnchors(c.anchorMin, c.anchorMax);
            kid.sizeDelta = c.sizeDelta;
            // Read before the rebuild, while the child still has its own anchors. Afterwards
            // sizeDelta along the axis must hold this whole size, and it is compared without
            // tolerance.
            const Vector2 size = kid.size();
            layout.Rebuild();
            EXPECT_EQ(axis == LayoutGroup::Axis::Vertical ? kid.sizeDelta.y : kid.sizeDelta.x,
                      axis == LayoutGroup::Axis::Vertical ? size.y : size.x);
        }
    }
}
