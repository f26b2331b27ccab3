#pragma once
// Scene changes behind a full-screen cover: the cover fades in (real time), the battle is
// cleared (pooled objects returned, listeners told), the scene loads in the background, and
// the cover fades out once the new scene is there. Input is blocked from the start of the
// fade-in to the end of the fade-out. The first changer to start lives for the whole run;
// later copies remove themselves.

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace engine {
class CanvasGroup;
}

class MySceneManager : public engine::Component {
public:
    static inline engine::Ref<MySceneManager> instance;     // empty until the first one starts
    static MySceneManager* Instance() { return instance.get(); }

    engine::CanvasGroup* Fade_img = nullptr;     // the cover: opacity, and whether it blocks input
    float fadeDuration = 0.5f;                   // seconds of each fade

    void ChangeScene(int index);
    engine::Routine LoadScene(int index);
    void OnSceneLoaded(int scene, engine::LoadSceneMode mode);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FadeOut();

    engine::HandlerId sceneLoaded_ = 0;
};
