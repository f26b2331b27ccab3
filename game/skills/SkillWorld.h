#pragma once
// The skills' part of the battle scene, built from assets/skills/skills.json: the basic-attack
// templates "NomalSkill_0".."NomalSkill_13" with their hit effects and pools, the skill controller with its four buttons, preset highlights, teleport anchors, the
// thunder-ball animator and the skill background.
//
//   SkillWorld::Build(characterObject, canvasObject);

#include <string>

namespace engine {
class GameObject;
}

class SkillController;

class SkillWorld {
public:
    static constexpr const char* kData = "skills/skills";

    // The controller is made even when the data cannot be read (logged); the basic attack then
    // has no templates and strikes nothing.
    static SkillController& Build(engine::GameObject* character, engine::GameObject* canvas);
    // The templates and their pools alone; false (logged) when the data cannot be read.
    static bool RegisterTemplates();
};
