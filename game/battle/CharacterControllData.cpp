// Sections: search and target · chase and walk · attack and slow motion · look · lifecycle

#include "battle/CharacterControllData.h"

#include "battle/Monster.h"
#include "core/ObjectPoolManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "skills/SkillController.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/Skin.h"
#include "engine/path/PathAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <memory>

using engine::Vector2;
using MapKind = EnumManager::Maps;

// Row n - 1 serves n pets and must hold n entries, because SetSkin walks the pets and the row side
// by side. The entries index petSlots: a single pet sits in slot 1, two sit in slots 1 and 2.
const std::array<std::vector<int>, 4> CharacterControllData::SlotMap{
    std::vector<int>{1}, std::vector<int>{1, 2}, std::vector<int>{0, 1, 2}, std::vector<int>{0, 1, 2, 3}};

namespace {

// Layer numbers, not masks: Box turns them into a mask bit. They have to match the layers the
// monster and boss colliders are put on.
constexpr int kMonsterLayer = 8, kBossLayer = 13;

std::vector<engine::Collider2D*> Box(Vector2 center, Vector2 size, int layer) {
    return engine::Physics2D::OverlapBoxAll(center, size, 0, engine::LayerBit(layer));
}

MapKind NowMap() {
    GameController* game = GameController::Instance();
    return game ? game->nowMap : MapKind::NomalStage;
}

}  // namespace

// ---- search and target --------------------------------------------------------------------------

Vector2 CharacterControllData::Position() const {
    return CharacterTransform ? CharacterTransform->position().xy() : transform().position().xy();
}

// Clearing isTarget stops the chase from the next LateUpdate until the search has chosen again.
// The routine's id is kept so that StopMotion can end a search that is still waiting.
void CharacterControllData::ReTarget() {
    isTarget = false;
    searches_.push_back(StartCoroutine(SearchRoutine()));
}

engine::Routine CharacterControllData::SearchRoutine() {
    ++searchRoutines_;
    // Counts down in a destructor, so the number stays right whether the routine returns or its
    // frame is destroyed while it waits.
    struct Count {
        int& n;
        ~Count() { --n; }
    } count{searchRoutines_};
    co_await engine::Seconds(0.1f);
    while (true) {
        std::vector<engine::Collider2D*> found = Search(Position());
        // On the two world boss maps the search works on the list already held in monsters and
        // keeps polling every 0.1 s while that list is empty.
        if (NowMap() != MapKind::WorldBoss && NowMap() != MapKind::RealWorldBoss) monsters = found;
        if (monsters.empty()) {
            co_await engine::Seconds(0.1f);
            continue;
        }
        int chosen = ChooseTarget(monsters, Position());
        Choose(monsters[static_cast<std::size_t>(chosen)]);
        co_await engine::NextFrame();
        co_return;
    }
}

// The order of the queries is the priority: a box further down is tried only when those before it
// found nothing, so a near monster on the same level wins over one on another platform.
std::vector<engine::Collider2D*> CharacterControllData::Search(Vector2 p) {
    const MapKind map = NowMap();
    auto boss = [&] {
        return map == MapKind::ReinforceStoneDungeon ? Box(p, {200, 2.5f}, kBossLayer) : Box(p, {100, 40}, kBossLayer);
    };
    auto normal = [&] {
        std::vector<engine::Collider2D*> r;
        // In these dungeons the box reaches 200 units to the left of p and none to the right.
        // Elsewhere it spans 15 units to each side and from p.y up to p.y + 2.5, which keeps it to
        // the character's own level.
        if (map == MapKind::ReinforceStoneDungeon || map == MapKind::GoldDungeon)
            r = Box({p.x - 100, p.y + 1.25f}, {200, 20}, kMonsterLayer);
        else
            r = Box({p.x, p.y + 1.25f}, {30, 2.5f}, kMonsterLayer);
        // Widening boxes centred on p, stopping at the first that finds something.
        for (Vector2 size : {Vector2{25, 20}, Vector2{35, 28}, Vector2{50, 40}, Vector2{100, 40}}) {
            if (!r.empty()) break;
            r = Box(p, size, kMonsterLayer);
        }
        return r;
    };
    switch (map) {
        case MapKind::NomalStage:
        case MapKind::ReinforceStoneDungeon: {
            std::vector<engine::Collider2D*> r = boss();
            if (!r.empty()) {
                // A side effect of the query: each search that finds a boss here also asks for the
                // boss teleport, so calling Search merely to look is not neutral.
                if (SkillController* skills = SkillController::Instance()) skills->BossTeleport();
                return r;
            }
            return normal();
        }
        case MapKind::PromotionMap: return boss();
        case MapKind::GuildDungeon: {
            // A boss close by comes first, then a monster close by, then a distant boss, and last
            // the ordinary search.
            std::vector<engine::Collider2D*> r = Box(p, {25, 20}, kBossLayer);
            if (r.empty()) r = Box(p, {25, 20}, kMonsterLayer);
            if (r.empty()) r = Box(p, {100, 40}, kBossLayer);
            if (r.empty()) r = normal();
            return r;
        }
        case MapKind::WorldBoss:
        case MapKind::RealWorldBoss: return monsters;   // no query: the previous result stands
        default: return normal();
    }
}

// Distances 5, 0.8 and 3 choose index 2: 0.8 is passed over for being within 1 unit, and 3 beats
// 5. If the first entry is itself within 1 unit it stays chosen, since no later one can be both
// nearer and beyond 1.
int CharacterControllData::ChooseTarget(const std::vector<engine::Collider2D*>& found, Vector2 p) {
    if (found.empty()) return -1;
    auto distance = [&](engine::Collider2D* c) { return Vector2::Distance(c->transform().position().xy(), p); };
    int chosen = 0;
    float best = distance(found[0]);
    for (std::size_t i = 0; i < found.size(); ++i) {
        float d = distance(found[i]);
        if (d > 1 && d < best) {
            best = d;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

void CharacterControllData::Choose(engine::Collider2D* target) {
    if (!target) return;
    if (Monster* m = target->gameObject().GetComponent<Monster>()) m->Targeting();
    isTarget = true;
    TargetMonster = &target->transform();
}

// Takes a fresh reference whenever TargetMonster has changed since the last call, then uses that
// reference to tell whether the object still exists. It must run before TargetMonster is
// dereferenced, as ChaseStep and UpdateTargetPosition do.
bool CharacterControllData::TargetAlive() {
    if (TargetMonster != watched_) {
        watched_ = TargetMonster;   // set just now, so its object is still there
        targetObject_ = engine::Ref<engine::GameObject>(TargetMonster ? &TargetMonster->gameObject() : nullptr);
    }
    if (TargetMonster && !targetObject_) TargetMonster = watched_ = nullptr;   // destroyed, not merely pooled
    return TargetMonster != nullptr;
}

void CharacterControllData::StopMotion() {
    if (SkillController* skills = SkillController::Instance()) skills->CancelSkill();
    for (engine::RoutineId id : searches_) StopCoroutine(id);
    searches_.clear();
    if (CharacterNavAgent) CharacterNavAgent->Stop();
    isTarget = false;
    EventManager::Instance().StopMotion();
}

// ---- chase and walk -----------------------------------------------------------------------------

void CharacterControllData::LateUpdate() {
    // A chase goes before a walk: a point given to Move waits until isTarget is false.
    if (isTarget) {
        ChaseStep();
    } else if (isNomalMove) {
        WalkStep();
    } else if (CharacterNavAgent) {
        CharacterNavAgent->Stop();
    }
}

void CharacterControllData::ChaseStep() {
    engine::PathAgent* agent = CharacterNavAgent;
    if (!isTarget || isDie || !TargetAlive()) {
        if (agent) agent->Stop();
        return;
    }
    const Vector2 p = Position();
    const Vector2 t = TargetMonster->position().xy();
    const float d = Vector2::Distance(p, t);
    const float dy = std::fabs(t.y - p.y);
    SkillController* skills = SkillController::Instance();

    // The target is on the same level and almost on top of the character. The argument is 1 when
    // it lies to the right or at the same x and 2 when it lies to the left; the stone dungeon uses
    // 1 in both cases.
    if (dy <= 0.5f && d < nearMonsterRadius && skills) {
        int index = t.x - p.x >= 0 ? 1 : 2;
        if (NowMap() == MapKind::ReinforceStoneDungeon) index = 1;
        skills->NearMonsterTeleport2(index);
    }
    // The next point of the path is more than 4 units away sideways and the target is still out of
    // attack range, so the stretch is skipped with a teleport.
    if (agent && agent->isFollowingPath() && std::fabs(p.x - agent->currentSubGoal().x) > 4 && d > travelStopRadius &&
        skills)
        skills->Teleport();
    // The character stands still until EndAttack clears the flag. If the target is still in range
    // then, the next step starts another attack, which makes the cycle.
    if (isAttack) {
        if (agent) agent->Stop();
        return;
    }
    // As closeEnoughRadius is kept at or above travelStopRadius, the latter decides: with 7 and 5,
    // a target at distance 6 is still walked to, and attacks start below 5. A path under way is
    // followed to its end before a new one is set, even if the target has moved.
    if (dy > 0.5f || d > closeEnoughRadius || d >= travelStopRadius) {
        if (agent && !agent->isFollowingPath()) agent->SetDestination(t);
        return;
    }
    // Update turns the character only along a path, so a standing character has to be turned to
    // its target here before the attack begins.
    const float dx = t.x - p.x;
    if (isFaceRight && dx <= 0)
        Face(false);
    else if (!isFaceRight && dx >= 0)
        Face(true);
    if (agent) agent->Stop();
    StartAttack();
}

void CharacterControllData::WalkStep() {
    const Vector2 p = Position();
    const float d = Vector2::Distance(p, TargetPos);
    // The 0.01 test is the one that decides arrival. If a path ends short of that, the last line
    // of this method asks for a new one on the next frame.
    if (std::fabs(TargetPos.y - p.y) <= 0.5f && d <= closeEnoughRadius && d < 0.01f) {
        // Cleared before MoveSuccess is raised, so that a listener may call Move at once; clearing
        // it afterwards would erase that new order.
        isNomalMove = false;
        if (CharacterNavAgent) CharacterNavAgent->Stop();
        EventManager::Instance().MoveSuccess();
        return;
    }
    if (CharacterNavAgent && !CharacterNavAgent->isFollowingPath()) CharacterNavAgent->SetDestination(TargetPos);
}

void CharacterControllData::Move(Vector2 targetPosition) {
    isNomalMove = true;
    TargetPos = targetPosition;
}

// Runs every half second from OnEnable and sets a path only when none is being followed. While an
// attack is on, a link being crossed is left alone.
void CharacterControllData::UpdateTargetPosition() {
    engine::PathAgent* agent = CharacterNavAgent;
    if (!isTarget || !agent || !TargetAlive()) return;
    if (agent->isOnLink() && isAttack) return;
    if (!agent->isFollowingPath()) agent->SetDestination(TargetMonster->position().xy());
}

void CharacterControllData::Face(bool right) {
    isFaceRight = right;
    const float scale = right ? 1.0f : -1.0f;
    if (CharacterAnimation) CharacterAnimation->skeleton().scaleX = scale;
    for (engine::SkeletonAnimation* pet : PetAni)
        if (pet) pet->skeleton().scaleX = scale;
    // The placeholder parts turn with the skeleton.
    for (engine::SpriteRenderer* part : {CostumePart, WeaponPart, BookPart})
        if (part) part->flipX = !right;
}

void CharacterControllData::SetAnimation(const std::string& character, const std::string& pets) {
    if (CharacterAnimation) CharacterAnimation->SetAnimationName(character);
    for (engine::SkeletonAnimation* pet : PetAni)
        if (pet) pet->SetAnimationName(pets);
}

// Shows the state LateUpdate left behind in the frame before. Facing follows the next path point
// and stays as it is when that point is straight above or below.
void CharacterControllData::Update() {
    engine::PathAgent* agent = CharacterNavAgent;
    if (!agent) return;
    if (agent->isFollowingPath()) {
        const float dx = agent->currentSubGoal().x - Position().x;
        if (dx < 0) Face(false);
        else if (dx > 0) Face(true);
        if (isAttack) return;
        if (agent->isOnLink())
            SetAnimation("idle", "idle");
        else
            SetAnimation("run", "walk");
    } else {
        SetAnimation(isAttack ? "attack" : "idle", "idle");
    }
}

// ---- attack and slow motion ---------------------------------------------------------------------

void CharacterControllData::StartAttack() {
    // Without the cancel, a second start 0.5 s into an attack would be ended by the first timer
    // after only 0.4 s.
    CancelInvoke("EndAttack");
    isAttack = true;
    Invoke("EndAttack", 0.9f, [this] { EndAttack(); });
}

void CharacterControllData::EndAttack() { isAttack = false; }

void CharacterControllData::SetSlowMotion() { StartCoroutine(SlowMotion()); }

// Slows the skeleton's playback alone for one second; the attack timer keeps its 0.9 s.
engine::Routine CharacterControllData::SlowMotion() {
    if (CharacterAnimation) CharacterAnimation->timeScale = 0.5f;
    co_await engine::Seconds(1.0f);
    if (CharacterAnimation) CharacterAnimation->timeScale = 1;
}

// ---- look ---------------------------------------------------------------------------------------

std::string CharacterControllData::PartNumber(int skinIndex, int equipIndex) {
    // A chosen skin wins over the worn item and is counted from 1, so skin 4 gives "3". Only with
    // skin -1 does the equipped index count.
    if (skinIndex != -1) return std::to_string(skinIndex - 1);
    if (equipIndex == -1) return "-1";
    return std::to_string(EquipBand::Icon(equipIndex));
}

// Aura skins count from 1 with 0 for none, worn auras from 0 with -1 for none. The first sixteen
// share an object in fours and later ones have their own: skins 1 to 4 give 0, 16 gives 3 and 17
// gives 4, as worn auras 0 to 3, 15 and 16 do.
int CharacterControllData::AuraObjectIndex(int a, int e) {
    if (a != 0) return a - 1 <= 15 ? (a - 1) / 4 : a - 13;
    if (e != -1) return e <= 15 ? e / 4 : e - 12;
    return -1;
}

std::string CharacterControllData::LookName(const std::string& costume) {
    const bool plain = !costume.empty() && costume.find('/') == std::string::npos &&
                       costume.find('\\') == std::string::npos && costume.find("..") == std::string::npos;
    return plain ? costume : "0";
}

// Returns exactly three parts on both paths; SetSkin reads entries 0 to 2 without checking the
// size.
std::vector<std::string> CharacterControllData::SkinParts(const std::string& costume, int staffSkin, int bookSkin,
                                                          int equipStaff, int equipBook) {
    const std::string c = LookName(costume);
    if (c.find("event") != std::string::npos) return {c + "/costume", c + "/staff", c + "/book"};
    return {"costume/" + c, "weapon/" + PartNumber(staffSkin, equipStaff), "book/" + PartNumber(bookSkin, equipBook)};
}

void CharacterControllData::Dress(engine::SkeletonAnimation& animation, const std::vector<std::string>& parts) {
    auto combined = std::make_shared<engine::Skin>("character-combined");
    if (const engine::SkeletonData* data = animation.skeletonData())
        for (const std::string& part : parts) combined->AddSkin(*data, part);
    animation.skeleton().SetSkin(combined);
    // Slots keep the attachments of the former skin until they are reset, so this has to follow
    // SetSkin.
    animation.skeleton().SetSlotsToSetupPose();
}

void CharacterControllData::SetSkin() {
    const PlayerData& pd = DataController::playerData();
    // Names from the record reach resource paths: only plain names are taken.
    const std::string costume = LookName(pd.equipCostumeName);
    if (CharacterImage) CharacterImage->SetSprite("CharacterImage/" + costume);
    if (CharacterStatImage) CharacterStatImage->SetSprite("CharacterImage/" + costume);
    skinParts_ = SkinParts(costume, pd.staffSkinIndex, pd.bookSkinIndex, pd.equipStaffIndex, pd.equipBookIndex);
    if (CharacterAnimation) Dress(*CharacterAnimation, skinParts_);
    if (CostumePart) CostumePart->SetSprite(skinParts_[0]);
    if (WeaponPart) WeaponPart->SetSprite(skinParts_[1]);
    if (BookPart) BookPart->SetSprite(skinParts_[2]);

    for (engine::GameObject* aura : AuraObjects)
        if (aura) aura->SetActive(false);
    const int aura = AuraObjectIndex(pd.auraSkinIndex, pd.equipAuraIndex);
    if (aura >= 0 && static_cast<std::size_t>(aura) < AuraObjects.size() && AuraObjects[static_cast<std::size_t>(aura)])
        AuraObjects[static_cast<std::size_t>(aura)]->SetActive(true);

    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // The old pets go back to the pool before new ones are spawned, and both lists are emptied
    // together because their entries belong in pairs.
    for (engine::GameObject* pet : activePets)
        if (pools) pools->Despawn(pet);
    activePets.clear();
    PetAni.clear();
    std::vector<int> pets;
    // Negative entries are empty places. The cap of 4 keeps the row lookup below within SlotMap,
    // and the return on an empty list keeps size() - 1 from wrapping around.
    for (int p : pd.equipPets2)
        if (p >= 0 && pets.size() < 4) pets.push_back(p);
    if (pets.empty()) return;
    const std::vector<int>& slots = SlotMap[pets.size() - 1];
    for (std::size_t k = 0; k < pets.size(); ++k) {
        const auto slot = static_cast<std::size_t>(slots[k]);
        engine::GameObject* parent = slot < petSlots.size() && petSlots[slot] ? &petSlots[slot]->gameObject() : nullptr;
        engine::GameObject* pet = pools ? pools->Spawn("Pet_" + std::to_string(pets[k]), parent) : nullptr;
        if (!pet) continue;
        // A pooled pet may still carry the offset and rotation of its last use.
        pet->transform().localPosition = {};
        pet->transform().localEulerAngles = {};
        // May add null when the pet has no skeleton, which is why the loops over PetAni test each
        // entry.
        PetAni.push_back(pet->GetComponentInChildren<engine::SkeletonAnimation>());
        activePets.push_back(pet);
    }
}

// ---- lifecycle ----------------------------------------------------------------------------------

void CharacterControllData::Awake() {
    if (!CharacterNavAgent) CharacterNavAgent = gameObject().GetComponent<engine::PathAgent>();
    if (!CharacterTransform) CharacterTransform = &transform();
    if (!CharacterAnimation) CharacterAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    // Keeps the order of the two radii that ChaseStep relies on. OnEnable repeats it, as both are
    // public and may have been changed since.
    closeEnoughRadius = std::max(closeEnoughRadius, travelStopRadius);
}

void CharacterControllData::OnEnable() {
    closeEnoughRadius = std::max(closeEnoughRadius, travelStopRadius);
    isFaceRight = true;
    SetSkin();
    EventManager::TargetMonsterDieEvent.Add(this, &CharacterControllData::ReTarget);
    EventManager::ReTargetEvent.Add(this, &CharacterControllData::ReTarget);
    EventManager::BossMonsterDieEvent.Add(this, &CharacterControllData::SetSlowMotion);
    // OnDisable leaves this timer alone, so the cancel keeps a second enable from running two of
    // them.
    CancelInvoke("UpdateTargetPosition");
    InvokeRepeating("UpdateTargetPosition", 0, 0.5f, [this] { UpdateTargetPosition(); });
}

void CharacterControllData::OnDisable() {
    // Each subscription made in OnEnable is undone here, so that a disabled character no longer
    // answers these events.
    EventManager::TargetMonsterDieEvent.Remove(this, &CharacterControllData::ReTarget);
    EventManager::ReTargetEvent.Remove(this, &CharacterControllData::ReTarget);
    EventManager::BossMonsterDieEvent.Remove(this, &CharacterControllData::SetSlowMotion);
    searches_.clear();
}
