#include "skills/SkillController.h"

#include "battle/Monster.h"
#include "battle/StageLinks.h"
#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace {

Monster* MonsterOf(engine::Collider2D* col) {
    if (!col) return nullptr;
    engine::GameObject& object = col->gameObject();
    if (auto* m = object.GetComponent<Monster>()) return m;
    return object.GetComponentInChildren<Monster>();
}

}  // namespace

void SkillController::SetDamage(engine::Collider2D* col, float damagePer, int MaxHitCount, float delayTextTime,
                                bool isNomalSkill, int soundNum, int skillIndex) {
    if (Monster* m = MonsterOf(col))
        m->MonsterHit(damagePer, MaxHitCount, delayTextTime, isNomalSkill, soundNum, skillIndex, StageLinks::CharacterX());
}

void SkillController::SetSummonDamage(engine::Collider2D* col, float damagePer, int MaxHitCount, float delayTextTime,
                                      bool isNomalSkill, int soundNum, int skillIndex, float position_x) {
    if (Monster* m = MonsterOf(col))
        m->MonsterHit(damagePer, MaxHitCount, delayTextTime, isNomalSkill, soundNum, skillIndex, position_x);
}

void SkillController::DelaySkillActivate() {
    CancelInvoke("ActivateSkillUseable");
    Invoke("ActivateSkillUseable", 0.5f, [this] { ActivateSkillUseable(); });
}

void SkillController::ActivateSkillUseable() { useableSkill = true; }

void SkillController::CancelSkill() {
    StopAllCoroutines();
    EventManager::Instance().PushSkillObject();
    useableSkill = false;
    CancelInvoke("UseSkill");
}
