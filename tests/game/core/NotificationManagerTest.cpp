/*
 * Tests two kinds of feedback, toast messages and shaking. SetNoti takes a toast from the
 * "Notification" pool and puts it under the manager's Content, and the toast leaves by itself
 * after its lifetime. The fixture sets up the world, pool, canvas and manager for this, and
 * Shown() reads back the visible texts. The shake tests need only a world and a target, and move
 * time on by stepping.
 */
#include "core/NotificationManager.h"
#include "core/Noti.h"
#include "core/ObjectPoolManager.h"
#include "core/PrepareButton.h"
#include "core/ShakeTool.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;

namespace {

struct Fixture {
    // The order of the members matters: the pool manager and canvas need the world, and the
    // notification manager is created under the canvas.
    TestWorld w;
    ObjectPoolManager& pools = w.Add<ObjectPoolManager>("ObjectPoolManager");
    engine::Canvas& canvas = engine::UI::NewCanvas("Canvas");
    NotificationManager& noti = NotificationManager::Create(canvas.gameObject());

    Fixture() {
        Noti::RegisterTemplate(w.world());
        // One toast is made up front, which is why the reuse test can expect a total of exactly
        // one.
        pools.AddPool({.name = "Notification", .startSize = 1, .isUI = true});
    }
    // Inactive children are skipped, so an expired toast does not count, and the texts come out in
    // child order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto* child : noti.Content->transform().children())
            if (child->gameObject().activeSelf())
                out.push_back(child->gameObject().GetComponent<Noti>()->text->text);
        return out;
    }
};

}  // namespace

TEST(NotificationManager, EachCallShowsItsOwnToastStackedInCallingOrder) {
    Fixture f;
    f.noti.SetNoti("골드가 부족합니다.");
    f.noti.SetNoti("로그인 실패");
    f.noti.SetNoti("");
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"골드가 부족합니다.", "로그인 실패", ""}));
    EXPECT_EQ(f.noti.noti_string, "");
    // Positions are valid only after the layout has run in a step. Canvas y grows upwards, so the
    // earliest toast has the largest value.
    f.w.Step(2);   // the layout stacks them top-down
    auto y = [&](int i) {
        return f.noti.Content->transform().GetChild(i)->gameObject().GetComponent<engine::RectTransform>()->CanvasCenter().y;
    };
    EXPECT_GT(y(0), y(1));
    EXPECT_GT(y(1), y(2));
}

TEST(NotificationManager, ToastsGoAwayByThemselvesAndAReusedToastShowsTheNewText) {
    Fixture f;
    f.noti.SetNoti("a");
    f.w.Run(Noti::kLifeTime + 0.1);
    EXPECT_TRUE(f.Shown().empty());
    f.noti.SetNoti("준비중 입니다.");
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"준비중 입니다."}));
    // Idle and active toasts together still make one, so the second message reused the first
    // object instead of creating another.
    EXPECT_EQ(f.pools.GetAvailableCount("Notification") + f.pools.GetActiveCount("Notification"), 1);
}

TEST(NotificationManager, NoToastWithoutPools) {
    TestWorld w;
    auto& canvas = engine::UI::NewCanvas("Canvas");
    auto& noti = NotificationManager::Create(canvas.gameObject());
    noti.SetNoti("x");
    // The text is stored even when no toast can be made.
    EXPECT_EQ(noti.noti_string, "x");
    EXPECT_EQ(noti.Content->transform().childCount(), 0);
}

TEST(PrepareButton, ShowsTheNotReadyToast) {
    Fixture f;
    f.w.Add<PrepareButton>("PrepareButton").OnClick();
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"준비중 입니다."}));
}

TEST(ShakeTool, ZeroDurationMovesOnceThenRestoresAtTheOrigin) {
    TestWorld w;
    auto& shaker = w.Add<ShakeTool>("ShakeTool");
    auto& monster = GameObject::Create("m1");
    // The start differs from the origin passed to Shake in all three axes, so the checks show that
    // the shake works from that origin, with z set to 0, and not from where the target stood.
    monster.transform().localPosition = {3, 4, 2};
    w.Step();
    shaker.Shake(&monster.transform(), 0.1f, 0, {1, 1});
    // Read before any step: even with zero duration the first displacement happens inside the
    // call, and the next step puts the target at the origin.
    auto p = monster.transform().localPosition;
    EXPECT_NE(p, (engine::Vector3{1, 1, 0}));
    EXPECT_LE((p.xy() - engine::Vector2{1, 1}).magnitude(), 0.1f + 1e-6f);
    EXPECT_EQ(p.z, 0);
    w.Step();
    EXPECT_EQ(monster.transform().localPosition, (engine::Vector3{1, 1, 0}));
}

TEST(ShakeTool, OverlappingShakesEndAtTheLastOnesOriginAndStopOnADestroyedTarget) {
    TestWorld w;
    auto& shaker = w.Add<ShakeTool>("ShakeTool");
    auto& boss = GameObject::Create("b1");
    w.Step();
    // The two shakes run side by side for 0.2 s and 0.5 s. At 0.3 s only the second is left, and
    // at 0.6 s both are over, so the target rests at {2, 0} and not at the first origin.
    shaker.Shake(&boss.transform(), 0.1f, 0.2f, {0, 0});
    shaker.Shake(&boss.transform(), 0.1f, 0.5f, {2, 0});
    w.Run(0.3);
    EXPECT_NE(boss.transform().localPosition, (engine::Vector3{2, 0, 0}));   // the longer one still shakes
    w.Run(0.3);
    EXPECT_EQ(boss.transform().localPosition, (engine::Vector3{2, 0, 0}));

    auto& doomed = GameObject::Create("m2");
    shaker.Shake(&doomed.transform(), 0.1f, 1, {0, 0});
    GameObject::Destroy(&doomed);
    // Running past the full second of the shake gives it every chance to reach for its target
    // after the destruction.
    w.Run(1.2);                                  // nothing touches the freed object
}
