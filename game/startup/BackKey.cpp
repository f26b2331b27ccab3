#include "startup/BackKey.h"

#include "companions/CostumeManager.h"
#include "core/EventManager.h"
#include "shop/TimePackageManager.h"
#include "startup/SleepManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Input.h"

namespace {

// The frame whose press has already closed a panel, per world.
struct BackPress {
    std::uint64_t handledFrame = 0;
};

}  // namespace

bool BackKey::ClaimPress() {
    auto& world = engine::World::Current();
    auto* press = world.Service<BackPress>();
    if (!press) press = &world.SetService(std::make_shared<BackPress>());
    const std::uint64_t frame = engine::Time::frameCount();
    if (press->handledFrame == frame) return false;
    press->handledFrame = frame;
    return true;
}

void BackKey::LateUpdate() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    for (auto* panel : DepthPanels)
        if (panel && panel->activeInHierarchy()) return;
    // A panel closed (or the prompt opened) earlier in this frame has used up the press.
    if (!ClaimPress()) return;

    if (isFullPanel) {
        if (auto* sleep = SleepManager::Instance()) sleep->EnableCamera();
        if (auto* costume = CostumeManager::Instance()) costume->BackSkin();
        if (auto* offers = TimePackageManager::Instance()) offers->CheckAll();
    }
    EventManager::Instance().CloseUI();
    gameObject().SetActive(false);
}
