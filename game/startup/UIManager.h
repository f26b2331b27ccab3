#pragma once
// The root of the battle scene's interface: one main root per map kind, the named panels, the
// notice, hot-time and forced-exit panels, the battle log, a few alerts and the fade before
// the stage-clear panel. It lives and dies with the battle scene.
//
// Sections: roots and panels · notices and banners · battle log · alerts · stage-clear fade

#include "core/EnumManager.h"
#include "core/Singleton.h"

#include "engine/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}

class UIManager : public Singleton<UIManager> {
public:
    // ---- roots and panels
    // Shows MainUI[sceneIndex] alone; an index without a root leaves every root hidden.
    void SetMainUI(int sceneIndex);
    // Shows or hides one named panel; a value outside the ten does nothing.
    void OpenPanel(EnumManager::UI_Panels panelEnum, bool isOpen);
    engine::GameObject* Panel(EnumManager::UI_Panels panelEnum) const;

    // ---- notices and banners
    void SetNotice();
    void SetHotTimePanel();
    void SetExitPanel(const std::string& msg);

    // ---- battle log: one pooled "LogText" line, only while the log is switched on
    void SetLog(const std::string& str);
    static constexpr std::size_t kLogLines = 6;   // lines kept on screen

    // ---- alerts
    bool CheckLockSkill(int index) const;
    void SetSkillAlert();
    void SetStatAlert();

    // ---- stage-clear fade (handler of BossMonsterDie)
    void SetStageClearPanel();

    // Scene objects, set by the scene's builder.
    engine::GameObject* LogContents = nullptr;
    engine::GameObject* MonsterHpCanvas = nullptr;
    std::vector<engine::GameObject*> MainUI;                  // by map kind
    engine::Text* NicknameText = nullptr;
    engine::Text* StatNicknameText = nullptr;
    engine::GameObject* AuraObjects = nullptr;
    std::array<engine::GameObject*, 10> Panels{};             // by UI_Panels
    engine::GameObject* AttendancePanel = nullptr;
    engine::GameObject* ForceExitPanel = nullptr;
    engine::Text* ForceExitText = nullptr;
    engine::GameObject* NoticePanel = nullptr;
    engine::Text* NoticeText = nullptr;
    engine::GameObject* HotTimePanel = nullptr;
    engine::GameObject* DefAlert = nullptr;
    engine::GameObject* PenetAlert = nullptr;
    std::vector<engine::GameObject*> SkillAlerts;             // by skill index
    engine::GameObject* SoulStatAlert = nullptr;
    engine::Image* BlackBackround = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine SlowMotion();
    static void Show(engine::GameObject* object, bool visible);
};
