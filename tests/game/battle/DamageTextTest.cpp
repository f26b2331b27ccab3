// A damage number's float: it moves exactly as the tweens it stands for (drift and rise over
// 1 s, the label's pop in three eased steps with a pause), whatever the frame lengths and time
// scale, and stops where it stands when the number is put away.

#include "support/TestWorld.h"

#include "battle/DamageText.h"

#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::Tweens;

namespace {

// The same motion made of engine tweens, from the same random draws.
struct Reference {
    engine::GameObject& o = engine::GameObject::Create("Reference");
    float scale = 0.8f;

    void Start(engine::Vector3 at, float dx, float dy) {
        o.transform().localPosition = at;
        Tweens::MoveLocalX(o.transform(), at.x + dx, 1).SetEase(Ease::OutExpo);
        Tweens::MoveLocalY(o.transform(), at.y + dy, 1).SetEase(Ease::OutExpo);
        auto get = [this] { return scale; };
        auto set = [this](float v) { scale = v; };
        engine::GameObject* self = &o;
        Tweens::To(self, get, set, 1.0f, 0.16f).SetEase(Ease::OutSine).OnComplete([self, get, set] {
            Tweens::To(self, get, set, 0.9f, 0.08f).SetEase(Ease::OutSine).OnComplete([self, get, set] {
                Tweens::To(self, get, set, 0.0f, 0.2f).SetEase(Ease::OutSine).SetDelay(0.16f);
            });
        });
    }
};

}  // namespace

TEST(DamageText, ANumberFloatsAsItsTweensWouldFrameForFrame) {
    struct Case {
        const char* name;
        double frame;          // real seconds a frame
        float scaleAt30;       // the time scale from the 30th frame on
        int stopAt;            // put away at that frame (-1: never)
    };
    const Case cases[] = {{"60 fps", 1.0 / 60, 1.0f, -1},
                          {"uneven frames, slowed", 0.013, 0.5f, -1},
                          {"long frames, hurried", 0.045, 2.0f, -1},
                          {"put away while rising", 1.0 / 60, 1.0f, 12}};
    for (const Case& c : cases) {
        TestWorld w;
        engine::GameObject& o = engine::GameObject::Create("DamageText");
        auto& number = o.AddComponent<DamageText>();
        const engine::Vector3 at{2, 3, -0.5f};
        o.transform().localPosition = at;
        engine::Random::InitState(11);
        const float dx = engine::Random::Range(-0.75f, 0.75f), dy = engine::Random::Range(1.0f, 2.0f);
        Reference ref;
        ref.Start(at, dx, dy);
        engine::Random::InitState(11);
        number.CreateText("123", 0);
        engine::Vector3 stoppedAt;
        float stoppedScale = 0;
        for (int i = 0; i < 200; ++i) {
            if (i == 30) engine::Time::SetTimeScale(c.scaleAt30);
            if (i == c.stopAt) {
                o.SetActive(false);
                stoppedAt = o.transform().localPosition;
                stoppedScale = number.labelScale;
            }
            w.world().Frame(c.frame);
            if (c.stopAt >= 0 && i >= c.stopAt) {
                ASSERT_EQ(o.transform().localPosition, stoppedAt) << c.name << " frame " << i;
                ASSERT_EQ(number.labelScale, stoppedScale) << c.name << " frame " << i;
                continue;
            }
            ASSERT_EQ(o.transform().localPosition.x, ref.o.transform().localPosition.x) << c.name << " frame " << i;
            ASSERT_EQ(o.transform().localPosition.y, ref.o.transform().localPosition.y) << c.name << " frame " << i;
            ASSERT_EQ(number.labelScale, ref.scale) << c.name << " frame " << i;
        }
        if (c.stopAt < 0) {
            EXPECT_FLOAT_EQ(o.transform().localPosition.x, at.x + dx) << c.name;
            EXPECT_EQ(number.labelScale, 0.0f) << c.name;
        }
    }
}
