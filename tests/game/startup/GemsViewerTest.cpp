/*
 * Checks two small interface components. GemsViewer writes one currency of the player record into
 * the label on its own object, at creation, when shown again and on refresh events; the tests
 * change the record, fire an event and see whether the text moved. SafeArea turns the screen's
 * safe rectangle into horizontal anchors, either through the plain function Fit or once when the
 * component is created. Its screen values are static, so a test that changes them has to put them
 * back.
 */
#include "support/TestWorld.h"

#include "core/EventManager.h"
#include "data/DataController.h"
#include "startup/GemsViewer.h"
#include "startup/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

namespace {

using G = EnumManager::Gems;

struct Viewers {
    TestWorld w;
    // Members are initialised in order, so the world above is already set up when the canvas is
    // made in it.
    engine::Canvas& canvas = engine::UI::NewCanvas("Canvas");
    GemsViewer& Make(G type) {
        // The label comes first and the viewer joins the same object, so the viewer can find its
        // text without being told where it is.
        auto& text = engine::UI::NewText("Label", canvas.gameObject(), {}, {200, 40}, "");
        return text.gameObject().AddComponent<GemsViewer>(type);
    }
};

TEST(GemsViewer, ShowsItsCurrencyInItsFormat) {
    Viewers v;
    auto& record = DataController::playerData();
    record.gemData.gold = BigValue(123456789);
    record.gemData.dia = 1234567;
    record.gemData.stoneKey = 7;
    record.gemData.reinforceStone = 20000;
    record.event_goods = 1000;
    struct Case {
        G type;
        std::string text;
    };
    // The record is filled before any viewer exists, so each one must show its amount at creation,
    // without an event. HextechKey and LevelStone are not set here and show zero.
    for (const Case& c : std::vector<Case>{{G::Gold, DataController::FormatNumberTwo(BigValue(123456789), true)},
                                           {G::Dia, "1,234,567"},
                                           {G::DungeonStoneKey, "7 / 5"},
                                           {G::HextechKey, "0 / 5"},
                                           {G::ReinforceStone, DataController::FormatNumberTwo(20000.0, true)},
                                           {G::EventGoods, "1,000"},
                                           {G::LevelStone, "0"}}) {
        auto& viewer = v.Make(c.type);
        EXPECT_EQ(viewer.GemCountText->text, c.text) << static_cast<int>(c.type);
    }
    // The value is rounded to the nearest whole number before the commas go in: -1234.6 becomes
    // -1235 and then -1,235. 999 has too few digits for a comma.
    EXPECT_EQ(GemsViewer::FormatN0(-1234.6), "-1,235");
    EXPECT_EQ(GemsViewer::FormatN0(999), "999");
}

TEST(GemsViewer, RefreshesOnItsOwnKindAndAllOnly) {
    Viewers v;
    auto& gold = v.Make(G::Gold);
    auto& record = DataController::playerData();
    record.gemData.gold = BigValue(5);
    // The record already holds 5, so a label still at "0" proves that the gold viewer ignored the
    // event for another currency.
    EventManager::Instance().RefreshGem(G::Dia);
    EXPECT_EQ(gold.GemCountText->text, "0");
    EventManager::Instance().RefreshGem(G::Gold);
    EXPECT_EQ(gold.GemCountText->text, "5");
    record.gemData.gold = BigValue(6);
    EventManager::Instance().RefreshGem(G::All);
    EXPECT_EQ(gold.GemCountText->text, "6");

    // Hidden, it hears nothing; shown again, it is right at once.
    gold.gameObject().SetActive(false);
    record.gemData.gold = BigValue(7);
    EventManager::Instance().RefreshGem(G::Gold);
    EXPECT_EQ(gold.GemCountText->text, "6");
    gold.gameObject().SetActive(true);
    EXPECT_EQ(gold.GemCountText->text, "7");
}

TEST(GemsViewer, DrawsRefreshTicketsAndRubyOnly) {
    Viewers v;
    auto& ruby = v.Make(G::Ruby);
    auto& dia = v.Make(G::Dia);
    DataController::playerData().gemData.ruby = 3;
    DataController::playerData().gemData.dia = 4;
    // Both amounts have changed, but a draw refreshes only the ruby label. The dia label keeps the
    // "0" it got at creation.
    EventManager::Instance().Gatcha();
    EXPECT_EQ(ruby.GemCountText->text, "3");
    EXPECT_EQ(dia.GemCountText->text, "0");
}

TEST(SafeArea, SideCutOutsOnlyWithALeftOneMirrored) {
    struct Case {
        float left, right;
        float minX, maxX;
    };
    // On a screen 2400 wide, a safe area from 100 to 2400 has a cut-out on the left only; the same
    // 100 is taken off the right, giving 2400 - 100 = 2300. A cut-out on the right only, from 0 to
    // 2300, leaves the left edge at 0.
    for (const Case& c : std::vector<Case>{{100, 2400, 100.0f / 2400, 2300.0f / 2400},
                                           {0, 2300, 0, 2300.0f / 2400},
                                           {0, 2400, 0, 1},
                                           {100, 2300, 100.0f / 2400, 2300.0f / 2400}}) {
        engine::Vector2 lo, hi;
        // The area also starts at y 40 and is 1000 high on a 1080 screen, yet the vertical anchors
        // must stay 0 and 1, as only the sides are fitted.
        SafeArea::Fit({c.left, 40, c.right - c.left, 1000}, {2400, 1080}, lo, hi);
        EXPECT_NEAR(lo.x, c.minX, 1e-4) << c.left << ".." << c.right;
        EXPECT_NEAR(hi.x, c.maxX, 1e-4) << c.left << ".." << c.right;
        EXPECT_EQ(lo.y, 0);
        EXPECT_EQ(hi.y, 1);
    }
}

TEST(SafeArea, FitsOnceWhenCreated) {
    TestWorld w;
    auto& canvas = engine::UI::NewCanvas("Canvas");
    // Both statics must be set before the component is added, since it reads them at that moment.
    SafeArea::screenSize = {2400, 1080};
    SafeArea::screenSafeArea = {100, 0, 2300, 1080};
    auto& rect = engine::UI::NewStretched("Panel", canvas.gameObject());
    rect.gameObject().AddComponent<SafeArea>();
    SafeArea::screenSafeArea = {0, 0, 2400, 1080};   // the device turned: no new fit
    w.Step();
    EXPECT_NEAR(rect.anchorMin.x, 100.0f / 2400, 1e-4);
    EXPECT_NEAR(rect.anchorMax.x, 2300.0f / 2400, 1e-4);
    // These values outlive the test, so the full canvas is put back for whatever runs next. The
    // checks above are EXPECT, not ASSERT, so this is reached even when one fails.
    SafeArea::screenSize = {engine::RectTransform::kCanvasWidth, engine::RectTransform::kCanvasHeight};
    SafeArea::screenSafeArea = engine::RectTransform::CanvasBounds();
}

}  // namespace
