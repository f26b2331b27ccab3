/*
 * Changes scenes behind a full-screen cover. ChangeScene fades the cover in and, once it is
 * opaque, starts LoadScene; the world's sceneLoaded event, not the end of that routine, then
 * triggers FadeOut. These steps share Fade_img, whose blocksRaycasts flag holds back input from
 * the start of the fade-in to the end of the fade-out. The manager persists across scene loads,
 * and an instance that finds another already registered in Start destroys itself.
 */
#include "core/MySceneManager.h"

#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

#include <string>

namespace {
constexpr int kCoverSortingOrder = 10000;   // above every panel and popup
}  // namespace

void MySceneManager::Awake() {
    // A cover that is already set is kept.
    if (Fade_img) return;
    // The default cover: a black full-screen image on its own canvas, clear and letting input through.
    auto& canvas = engine::UI::NewCanvas("FadeCanvas", kCoverSortingOrder);
    // Parented to the manager so that the cover persists with it when scenes change.
    canvas.gameObject().transform().SetParent(&transform(), false);
    auto& cover = engine::UI::NewCover("Fade_img", canvas.gameObject());
    if (auto* image = cover.gameObject().GetComponent<engine::Image>()) image->color = engine::Color::black();
    cover.alpha = 0;
    cover.blocksRaycasts = false;
    Fade_img = &cover;
}

void MySceneManager::Start() {
    // The duplicate leaves before subscribing, so it does not react to scene loads.
    if (instance) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().DontDestroyOnLoad();
    sceneLoaded_ = gameObject().world().Scenes().sceneLoaded.Add(
        [this](int scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void MySceneManager::OnDestroy() {
    // The listener captures this and must not outlive the object.
    if (sceneLoaded_) gameObject().world().Scenes().sceneLoaded.Remove(sceneLoaded_);
    sceneLoaded_ = 0;
}

void MySceneManager::ChangeScene(int index) {
    // Without a cover the request is dropped, since the load is started by the completed fade.
    if (!Fade_img) return;
    engine::Tweens::Fade(*Fade_img, 1, fadeDuration)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnStart([this] {
            if (auto* pools = ObjectPoolManager::Instance()) pools->DespawnAll(true);
            EventManager::Instance().StartSceneLoad();
            Fade_img->blocksRaycasts = true;
        })
        .OnComplete([this, index] {
            // Objects spawned during the fade go back too.
            if (auto* pools = ObjectPoolManager::Instance()) pools->DespawnAll(true);
            StartCoroutine(LoadScene(index));
        });
}

engine::Routine MySceneManager::LoadScene(int index) {
    auto& scenes = gameObject().world().Scenes();
    if (!scenes.IsValid(index)) {
        // A load that cannot happen must not leave the player behind a cover that swallows input.
        engine::Debug::LogError("no scene " + std::to_string(index) + " to load");
        FadeOut();
        co_return;
    }
    auto op = scenes.LoadSceneAsync(index);
    while (!op->isDone) co_await engine::NextFrame();
}

// Runs for any load the world reports, whether or not ChangeScene began it.
void MySceneManager::OnSceneLoaded(int, engine::LoadSceneMode) { FadeOut(); }

void MySceneManager::FadeOut() {
    if (!Fade_img) return;
    engine::Tweens::Fade(*Fade_img, 0, fadeDuration)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([this] { Fade_img->blocksRaycasts = false; });
}
