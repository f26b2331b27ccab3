#pragma once
// The one manager of active skills in the battle scene: the four buttons of the active skill
// preset, their cooldowns counted in the fixed step, the queue of ready skills, the 0.1 s cast
// tick with the 1 s gap between casts, the target check and pick boxes, the relay of every hit
// of a skill, a summon or the basic attack to its target, and the character's teleports.
//
// Hit indexes: 100 + i for active skill i (a skill hit), the summon grade 0..13 for the basic
// attack and the summons (a basic hit). Every delay here is game time.
//
// Sections: loadout · cycle · casts · targets · damage relay · basic attack · teleports ·
// scene fields · state

#include "core/Singleton.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

class TeleportCollider;

class SkillController : public Singleton<SkillController> {
public:
    static constexpr int kButtons = 4;
    static constexpr int kSkills = 14;

    // One skill button. Compared by identity: the queue asks whether this very entry waits.
    struct SkillInfo {
        int buttonIndex = 0;
        int skillIndex = -1;     // -1: an empty slot
    };
    using SkillInfoPtr = std::shared_ptr<SkillInfo>;

    // The target check box of a skill: width, height, vertical offset, and whether it lies
    // ahead of the character.
    struct CheckBox {
        float w, h, y0;
        bool ahead;
    };
    static const std::array<CheckBox, kSkills> kCheckBoxes;

    // ---- loadout ----
    void SetStageSkillPreset(bool isStart);
    void SetSkillButton(int buttonIndex, int skillIndex, bool isStart);
    void SelectPreset(int index);

    // ---- cycle ----
    void DelaySkillActivate();            // ActivateSkillUseable 0.5 s later
    void ActivateSkillUseable();          // UseSkill after 1 s, then every 0.1 s
    void CancelSkill();
    void ResetSkillCooltime();
    void UseSkill();
    // The cast of each skill. A skill without one is not cast yet: it never joins the queue,
    // spends no cooldown, and its button shows it greyed.
    void SetCast(int skillIndex, std::function<void()> cast);
    bool HasCast(int skillIndex) const;
    // A skill's full cooldown: its sheet cooltime times the stat model's factor (0 for none).
    static float FullCooltime(int skillIndex);
    // Seconds as the cooldown label writes them: one decimal, half to even, shortest form.
    static std::string CooltimeLabel(float seconds);

    // ---- casts (SkillCasts.cpp): what each skill does once the tick found it a target ----
    void WolfClaw();
    void LightningSkill();
    void DimensionOrb();
    void ScrollLaserSkill();
    void BigLightningSkill();
    void ShadowAssault();
    void DragonBlast();
    void DevilRoar();
    void ThunderBall();
    void Tonado();
    void DimensionMateor();
    void BlackHole();
    void DevilJudgement();
    void DimensionMissile();
    using CastFn = void (SkillController::*)();
    // The cast operation of skill i (0..13); none for any other index.
    static CastFn CastOf(int skillIndex);

    // ---- targets ----
    bool CheckMonster(float attack_x, float attack_y, float hitPosition_y, bool isForward);
    void GetRangeMonster(float attack_x, float attack_y, float hitPosition_y, int MaxMonsterCount);

    // ---- damage relay ----
    // A struck collider carrying a Monster gets Monster::MonsterHit with the character's x as
    // the attacker's position; anything else takes nothing.
    void SetDamage(engine::Collider2D* col, float damagePer, int MaxHitCount, float delayTextTime, bool isNomalSkill,
                   int soundNum, int skillIndex);
    // The same for a summon standing at position_x.
    void SetSummonDamage(engine::Collider2D* col, float damagePer, int MaxHitCount, float delayTextTime,
                         bool isNomalSkill, int soundNum, int skillIndex, float position_x);

    // ---- basic attack ----
    // One basic attack: "NomalSkill_" + the current summon grade at the character, facing as the
    // character faces.
    void SkillAttack();

    // ---- teleports (each only while isReadyTeleport; SetTeleportCool gives the flag back) ----
    void SetTeleportCool() { isReadyTeleport = true; }
    // To the ground under the anchor the character faces; ends the mover's current link.
    void Teleport();
    // A step back from a monster too close: 2 tries the right anchor first, 1 the left one;
    // the other anchor's ground is the fallback. Any other index does nothing.
    void NearMonsterTeleport2(int index);
    // Beside the stage boss: x = 7 facing left from the right half, else x = -7 facing right;
    // casting starts at once.
    void BossTeleport();

    // ---- scene fields (set where the scene is built) ----
    engine::Transform* LeftTeleportPosition = nullptr;
    engine::Transform* RightTeleportPosition = nullptr;
    engine::GameObject* CharacterAnimationObject = nullptr;   // x scale > 0 faces right
    std::vector<engine::Transform*> MateorTransforms;
    engine::Animator* ThunderBallAni = nullptr;
    std::vector<engine::GameObject*> SelectPresetPanels;
    std::array<engine::Image*, kButtons> SkillImages{};
    std::array<engine::Image*, kButtons> SkillCooltimeImages{};
    std::array<engine::Image*, kButtons> BetweenCooltimeImages{};
    std::array<engine::Text*, kButtons> SkillCooltimeTexts{};
    engine::Transform* LeftBlackholeTransform = nullptr;
    engine::Transform* RightBlackholeTransform = nullptr;
    engine::SpriteRenderer* SkillBackground = nullptr;
    TeleportCollider* leftTeleportCollider = nullptr;
    TeleportCollider* rightTeleportCollider = nullptr;

    // ---- state ----
    std::vector<SkillInfoPtr> SkillInfos;
    std::array<float, kButtons> ButtonCooltimes{};
    std::deque<SkillInfoPtr> SkillQueue;
    float betweenSkillCool = 0;           // seconds before the next cast may happen
    bool useableSkill = false;
    bool isReadyTeleport = true;
    std::vector<engine::Ref<engine::Collider2D>> monsters;      // the last query's monsters, shuffled
    std::vector<engine::Ref<engine::Collider2D>> hitMonsters;   // the last check's or pick's targets
    engine::Vector3 rightVector3{1, 1, 1};
    engine::Vector3 leftVector3{-1, 1, 1};
    int selectSkillIndex = 0;
    int selectPresetIndex = 0;
    int selectSummonIndex = 0;

    // The character as the skills see it.
    static engine::Vector3 CharacterPosition();
    bool CharacterFacesRight() const;

    void Start() override;
    void FixedUpdate() override;

private:
    void Place(float x, float y, float cool, bool sound);
    engine::Routine DelayBigLightning();
    engine::Routine Skill1(std::vector<engine::Ref<engine::Collider2D>> ExplosionMonsters);
    engine::Routine MateorCor();
    engine::Routine DevilJudgmentShooter(int maxCount);

    std::array<std::function<void()>, kSkills> skillCasts;
    bool Queued(const SkillInfoPtr& entry) const;
    void ShowButton(int i);
};
