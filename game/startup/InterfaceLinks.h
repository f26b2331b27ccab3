#pragma once
// The battle interface's calls into the services of other subsystems: toasts, sounds, object
// pools and scene changes forward to their managers. SEAM: the save clock, the reconnect
// handling, guide-mission locks, the camera, the map's stage names and the sign-in service
// are still being built; until their classes exist these functions do the least that keeps
// the menus working, and pointing their bodies at the real classes is the whole switch.
//
// Sections: saving · toasts and sounds · pools · maps and scenes · locks and guide · device

#include "core/EnumManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

class InterfaceLinks {
public:
    // ---- saving (TimeManager::Save; SEAM for the awaited form) ------------------------------

    // A save with the tag, through the clock's save path.
    static void Save(const std::string& type, bool forceSave);

    // The progress of one awaited save: done once the upload has been answered or has failed
    // (or was refused at once); ok when the server stored the record.
    struct SaveProgress {
        bool done = false;
        bool ok = false;
        std::string reply;
    };
    // A save whose answer the caller waits for (exit, logout). The ids are taken now, with the
    // record, so clearing them afterwards cannot drop this save. Refused (done, not ok) without
    // an account id. The clock's Save does not report when its upload is answered, so until it
    // does this uploads the record to "save_data.php" itself.
    static std::shared_ptr<const SaveProgress> SaveAndWait(const std::string& type);

    // (WebRequestManager::PostRequest) A form post to a script under the server address; the
    // handler gets the reply text on success only; a failure goes to the reconnect handling
    // (logged when the scene has none).
    static void PostRequest(const std::string& script, std::vector<std::pair<std::string, std::string>> form,
                            std::function<void(const std::string&)> onSuccess);

    // ---- toasts and sounds (NotificationManager::SetNoti, SoundManager) --------------------

    static void SetNoti(const std::string& text);
    static void ClickSound();
    static void UISound(int index, float volume);
    // Power saving: sound stays silent while set, whatever the volume preferences hold (the
    // sources are turned down in memory; the preferences are never written).
    static void SetMuted(bool muted);
    static inline bool muted = false;

    // ---- pools (ObjectPoolManager) ----------------------------------------------------------

    // An object of the pool `name` under `parent`, active; none without the pool.
    static engine::GameObject* Spawn(const std::string& name, engine::GameObject* parent);
    static void Despawn(engine::GameObject* object);
    static void DespawnAll(bool pushUI);

    // ---- maps and scenes (SEAM: MapController; MySceneManager) -----------------------------------

    static void MoveScene(EnumManager::Maps kind);
    static std::string GetStageInfo(int stageIndex);

    // ---- locks and guide (SEAM: TutorialManager, CameraManager) ----------------------------------

    // True (after its own toast) when the guide missions have not yet opened menu `index`.
    static bool CheckLockMenu(int index);
    static void CheckCount(const std::string& key, int count);
    static void SettingScreenSize();
    // The remote configuration names this build as the test build.
    static bool IsTestBuild();

    // ---- sign-in service (SEAM: SignInService) ----------------------------------------------------

    static void SignOut();
    static void OffNotification();
    static void ONNotification();
};
