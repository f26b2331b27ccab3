/*
 * On each press, turns the canvas point into a world point and puts a pooled effect there. Without
 * a pool manager or a free effect the touch shows nothing.
 */
#include "startup/TouchUI.h"

#include "core/ObjectPoolManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

engine::Vector3 TouchUI::ScreenToWorld(engine::Vector2 p) {
    engine::Vector2 center;
    // The view used when there is no renderer: centred on the origin, half height 5.
    float size = 5;
    if (auto* screen = engine::Renderer::Of(engine::World::Current())) {
        center = screen->viewCenter;
        size = screen->orthographicSize;
    }
    // The orthographic size is half the view's height, so size 5 spreads 10 world units over the
    // canvas height. The canvas middle lands on the view centre.
    const float unitsPerPoint = 2 * size / engine::RectTransform::kCanvasHeight;
    const engine::Vector2 fromMiddle{p.x - engine::RectTransform::kCanvasWidth / 2,
                                     p.y - engine::RectTransform::kCanvasHeight / 2};
    return {center.x + fromMiddle.x * unitsPerPoint, center.y + fromMiddle.y * unitsPerPoint, 0};
}

void TouchUI::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    pos_particle = ScreenToWorld(engine::Input::mousePosition());
    auto* pools = ObjectPoolManager::Instance();
    engine::GameObject* effect = pools ? pools->Spawn("TouchEffect", nullptr) : nullptr;
    if (!effect) return;
    effect->transform().SetPosition(pos_particle);
    if (ParticleTransform) effect->transform().SetParent(ParticleTransform, true);
    effect->SetActive(true);
}
