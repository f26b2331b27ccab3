#include "skills/SkillController.h"

#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "battle/Monster.h"
#include "battle/StageLinks.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/path/PathAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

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

// ---- teleports ----------------------------------------------------------------------------------

namespace {

engine::RaycastHit2D GroundUnder(engine::Transform* point) {
    if (!point) return {};
    return engine::Physics2D::Raycast(point->position().xy(), {0, -1}, 3, engine::LayerBit(15));
}

float TeleportCool() {
    GameController* game = GameController::Instance();
    return game && game->nowMap == EnumManager::Maps::NomalStage ? 0.7f : 0.35f;
}

}  // namespace

void SkillController::Place(float x, float y, float cool, bool sound) {
    isReadyTeleport = false;
    CancelInvoke("SetTeleportCool");
    Invoke("SetTeleportCool", cool, [this] { SetTeleportCool(); });
    if (SoundManager* manager = SoundManager::Instance(); manager && sound) manager->Teleport();
    CharacterControllData* character = CharacterControllData::Instance();
    if (character && character->CharacterTransform)
        character->CharacterTransform->SetPosition({x, y, 0});
    else
        StageLinks::PlaceCharacter({x, y, 0});
    if (engine::GameObject* effect = StageLinks::Spawn("Teleport")) effect->transform().SetPosition({x, y, 0});
}

void SkillController::NearMonsterTeleport2(int index) {
    if (!isReadyTeleport || (index != 1 && index != 2)) return;
    engine::Transform* first = index == 2 ? RightTeleportPosition : LeftTeleportPosition;
    engine::Transform* other = index == 2 ? LeftTeleportPosition : RightTeleportPosition;
    engine::RaycastHit2D hit = GroundUnder(first);
    if (!hit) hit = GroundUnder(other);
    if (!hit) return;
    Place(hit.point.x, hit.point.y, 0.7f, true);
}

void SkillController::Teleport() {
    if (!isReadyTeleport) return;
    CharacterControllData* character = CharacterControllData::Instance();
    const bool right = !character || character->isFaceRight;
    engine::RaycastHit2D hit = GroundUnder(right ? RightTeleportPosition : LeftTeleportPosition);
    if (!hit) return;
    Place(hit.point.x, hit.point.y, TeleportCool(), true);
    if (character && character->CharacterNavAgent) character->CharacterNavAgent->CompleteLinkTraversal();
}

void SkillController::BossTeleport() {
    CharacterControllData* character = CharacterControllData::Instance();
    const bool fromRight = StageLinks::CharacterX() > 0;
    if (character) character->Face(!fromRight);
    const float x = fromRight ? 7.0f : -7.0f;
    Place(x, 0, 0.7f, false);
    if (character && character->CharacterNavAgent) character->CharacterNavAgent->CompleteLinkTraversal();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->invincibility = false;
    StageLinks::SetInvincibility(false);
    ActivateSkillUseable();
}
