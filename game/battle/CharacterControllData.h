#pragma once
// The battle scene's one player character: finds a monster to fight for the current map kind,
// walks to it over the map's surfaces with the path mover, faces it and plays the attack in a
// fixed 0.9 s cycle, asks the skill controller for short teleports when the target is too
// close or far down the path, and walks to a given point on request (boss fights). It also
// wears the look assembled from the costume and skin parts, with the aura objects and the
// equipped pets in their slots. It deals no damage: skills and summons do.
//
// Sections: orders · look · scene fields · state

#include "core/Singleton.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class PathAgent;
class SkeletonAnimation;
class SpriteRenderer;
class Image;
class Transform;
}  // namespace engine

class CharacterControllData : public Singleton<CharacterControllData> {
public:
    // Pet slot indexes for n = 1..4 pets.
    static const std::array<std::vector<int>, 4> SlotMap;

    // ---- orders ----
    void ReTarget();
    void StopMotion();
    void Move(engine::Vector2 targetPosition);
    void SetSlowMotion();
    void StartAttack();
    void EndAttack();
    void UpdateTargetPosition();
    // Facing: x scale +1 or -1 on the character's and every pet's skeleton.
    void Face(bool right);

    // The chosen collider of a search result: the first one, replaced by any later one farther
    // than 1 unit and nearer than the best so far. -1 for an empty result.
    static int ChooseTarget(const std::vector<engine::Collider2D*>& found, engine::Vector2 p);
    // The search of the current map kind around p (empty when nothing is there).
    std::vector<engine::Collider2D*> Search(engine::Vector2 p);

    // ---- look ----
    void SetSkin();
    // The weapon or book part number for a skin index and an equipped index ("-1" for none).
    static std::string PartNumber(int skinIndex, int equipIndex);
    // A costume name fit for the skin and picture paths: names that could leave their folders
    // wear the default costume "0".
    static std::string LookName(const std::string& costume);
    // The part skins of a look, in the order they are added (costume, staff, book): an event
    // costume brings its own three parts, others follow the skin choices, else the worn items.
    static std::vector<std::string> SkinParts(const std::string& costume, int staffSkin, int bookSkin, int equipStaff,
                                              int equipBook);
    // A new "character-combined" skin of the parts on the skeleton, then its setup pose.
    static void Dress(engine::SkeletonAnimation& animation, const std::vector<std::string>& parts);
    // The aura object shown for the aura skin and the equipped aura; -1 for none.
    static int AuraObjectIndex(int auraSkinIndex, int equipAuraIndex);
    // The look's parts as last assembled ("costume/0", "weapon/3", "book/-1", ...).
    const std::vector<std::string>& skinParts() const { return skinParts_; }

    // ---- scene fields ----
    engine::PathAgent* CharacterNavAgent = nullptr;
    engine::Transform* CharacterTransform = nullptr;
    engine::SkeletonAnimation* CharacterAnimation = nullptr;
    std::vector<engine::Transform*> petSlots;
    std::vector<engine::GameObject*> activePets;
    std::vector<engine::SkeletonAnimation*> PetAni;
    std::vector<engine::GameObject*> AuraObjects;
    engine::Image* CharacterImage = nullptr;
    engine::Image* CharacterStatImage = nullptr;
    // Placeholder drawing of the look: one sprite per part, named after it.
    engine::SpriteRenderer* CostumePart = nullptr;
    engine::SpriteRenderer* WeaponPart = nullptr;
    engine::SpriteRenderer* BookPart = nullptr;

    // ---- state ----
    engine::Transform* TargetMonster = nullptr;
    bool isTarget = false;
    float closeEnoughRadius = 7;
    float travelStopRadius = 5;
    float nearMonsterRadius = 0.5f;
    bool isFaceRight = true;
    bool isAttack = false;
    bool isDie = false;
    bool isNomalMove = false;
    engine::Vector2 TargetPos;
    std::vector<engine::Collider2D*> monsters;
    int searchRoutines() const { return searchRoutines_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine SearchRoutine();
    engine::Routine SlowMotion();
    void Choose(engine::Collider2D* target);
    void SetAnimation(const std::string& character, const std::string& pets);
    void ChaseStep();
    void WalkStep();
    engine::Vector2 Position() const;

    // The target's object, to notice its destruction (TargetMonster may also be set by others).
    bool TargetAlive();
    engine::Transform* watched_ = nullptr;
    engine::Ref<engine::GameObject> targetObject_;
    std::vector<engine::RoutineId> searches_;
    int searchRoutines_ = 0;
    std::vector<std::string> skinParts_;
};
