/*
 * Runs each shake as a coroutine that moves the transform once per frame to a random point around
 * the rest position. Every Shake call with a target starts its own routine, and none cancels
 * another.
 */
#include "core/ShakeTool.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

void ShakeTool::Shake(engine::Transform* t, float amount, float duraion, engine::Vector2 originPos) {
    if (!t) return;
    StartCoroutine(ShakeCor(t, amount, duraion, originPos));
}

engine::Routine ShakeTool::ShakeCor(engine::Transform* t, float amount, float duraion, engine::Vector2 originPos) {
    // The shaken object may be destroyed mid-shake (a scene change): stop touching it then.
    engine::Ref<engine::GameObject> target(&t->gameObject());
    float timer = 0;
    // The test includes the end point, so a duration of 0 still gives one displaced frame. With
    // 0.5 s and frames of 0.25 s, the object is displaced at 0, 0.25 and 0.5, then put back.
    while (timer <= duraion) {
        if (!target) co_return;
        engine::Vector2 r = engine::Random::insideUnitCircle();
        t->localPosition = {originPos.x + r.x * amount, originPos.y + r.y * amount, 0};
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (target) t->localPosition = {originPos.x, originPos.y, 0};
}
