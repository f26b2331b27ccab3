// Sections: calls and holds · movement · attack cycle

#include "skills/SummonController.h"

#include "battle/CharacterControllData.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "skills/RangeSkill.h"
#include "skills/SkillController.h"
#include "skills/SkillTargets.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/path/PathAgent.h"
#include "engine/physics/Collider2D.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Runs a summoned creature from its call out of the pool to its despawn. SetSummonInfo starts a
// fade-in, and Update leaves movement alone until that fade sets isSpawn. A live target staying in
// the trigger starts an attack, which halts the path agent and stores the targets found in a box.
// Update then switches to the attack animation, whose events reach Strike and damage the stored
// targets. Timers clear isAttack, isAttackCool and isStopAttack, the flags that movement and
// attacks share.
bool OnMap(EnumManager::Maps map) {
    const GameController* game = GameController::Instance();
    return game && game->nowMap == map;
}

}  // namespace

// ---- calls and holds --------------------------------------------------------------------------

void SummonController::Awake() {
    // References already set on the template are kept; only empty ones are looked up.
    if (!CharacterNavAgent) CharacterNavAgent = gameObject().GetComponent<engine::PathAgent>();
    if (!CharacterTransform) CharacterTransform = &transform();
    if (!CharacterAnimation) CharacterAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void SummonController::OnEnable() {
    EventManager::StopMotionEvent.Add(this, &SummonController::StopAttack);
    EventManager::DespawnSummonEvent.Add(this, &SummonController::DespawnSummon);
}

void SummonController::OnDisable() {
    EventManager::StopMotionEvent.Remove(this, &SummonController::StopAttack);
    EventManager::DespawnSummonEvent.Remove(this, &SummonController::DespawnSummon);
    if (EffectAnimation) EffectAnimation->gameObject().SetActive(false);
    // A pooled creature starts its next call without the last one's timers.
    CancelInvoke();
    // CancelInvoke has just dropped the timers that would clear these flags, so they are reset by
    // hand; otherwise a creature disabled in mid-attack would come back unable to attack.
    isAttack = isAttackCool = isStopAttack = false;
}

void SummonController::SetSummonInfo() {
    isFaceRight = true;
    Face(true);
    isSpawn = false;
    if (CharacterAnimation) {
        // listening_ is never reset, so a creature called repeatedly keeps a single handler and
        // each event strikes once. While the animation object is inactive nothing is added, and
        // the next call tries again. The handler holds a Ref and does nothing once the component
        // is gone.
        if (!listening_ && CharacterAnimation->gameObject().activeInHierarchy()) {
            listening_ = true;
            engine::Ref<SummonController> self(this);
            CharacterAnimation->state().onEvent.Add([self](const std::string&, const std::string& event) {
                if (self) self->Strike(event);
            });
        }
        SetAlpha(0);
        CharacterAnimation->SetAnimationName("idle");
    }
    if (EffectAnimation) {
        EffectAnimation->gameObject().SetActive(true);
        GameController::PlaySpineAni(*EffectAnimation, "animation2", false);
    }
    // A fade left over from an earlier call would otherwise run beside the new one and set isSpawn
    // too early.
    StopAllCoroutines();
    StartCoroutine(DelaySpawn());
}

// Waits 0.2 s, then raises alpha by the fixed time step, so the fade takes about one second of
// fixed time: a step of 0.02 needs about 50 steps.
engine::Routine SummonController::DelaySpawn() {
    co_await engine::Seconds(0.2f);
    float alpha = 0;
    SetAlpha(alpha);
    while (alpha < 1) {
        co_await engine::NextFixedStep();
        alpha = std::min(1.0f, alpha + engine::Time::fixedDeltaTime());
        SetAlpha(alpha);
    }
    isSpawn = true;
}

void SummonController::SetAlpha(float alpha) {
    if (CharacterAnimation) CharacterAnimation->skeleton().color.a = alpha;
}

void SummonController::StopAttack() {
    if (CharacterAnimation) CharacterAnimation->SetAnimationName("idle");
    if (CharacterNavAgent) CharacterNavAgent->Stop();
    isStopAttack = true;
    // A further stop restarts the hold instead of adding a second timer: stops at 0 s and 0.6 s
    // release the creature at 1.6 s. An attack's own timers keep running.
    CancelInvoke("ResumeAttack");
    Invoke("ResumeAttack", 1.0f, [this] { ResumeAttack(); });
}

void SummonController::DespawnSummon() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}

// ---- movement ---------------------------------------------------------------------------------

float SummonController::HeightLimit(int levelIndex) {
    // Each limit covers five indices: 4 gives 4.5, 5 gives 8.9, and 15 upward gives infinity,
    // which no goal height exceeds.
    if (levelIndex < 5) return 4.5f;
    if (levelIndex < 10) return 8.9f;
    if (levelIndex < 15) return 13.3f;
    return std::numeric_limits<float>::infinity();
}

void SummonController::Face(bool right) {
    isFaceRight = right;
    transform().localScale = right ? rightVector3 : leftVector3;
}

void SummonController::Update() {
    if (!isSpawn || isStopAttack || !CharacterNavAgent) return;
    engine::PathAgent& agent = *CharacterNavAgent;
    if (agent.isIdle() && !isAttack) ChooseDestination();

    if (agent.isFollowingPath()) {
        pathValue = agent.currentSubGoal().x - transform().position().x;
        // A difference of exactly zero keeps the current facing.
        if (pathValue < 0) Face(false);
        else if (pathValue > 0) Face(true);
    }

    if (CharacterAnimation) {
        // While attacking with an agent that is not yet idle, neither branch changes the
        // animation.
        if (agent.isIdle())
            CharacterAnimation->SetAnimationName(isAttack ? effectName : "idle");
        else if (!isAttack)
            CharacterAnimation->SetAnimationName(agent.isOnLink() ? "idle" : "walk");
    }

    // Dungeons with floors: a path up past the level's height is sent back to the ground.
    const bool summonDungeon = OnMap(EnumManager::Maps::SummonDungeon);
    const bool skillDungeon = OnMap(EnumManager::Maps::SkillDungeon);
    if ((summonDungeon || skillDungeon) && agent.isFollowingPath() && !isAttack && !agent.isOnLink()) {
        const PlayerData& pd = DataController::playerData();
        const float limit = HeightLimit(summonDungeon ? pd.summonDungeonIndex : pd.skillDungeonIndex);
        const engine::Vector2 goal = agent.destination();
        // Only the height is replaced: at index 7 the limit is 8.9, so a goal of (6, 9.5) becomes
        // (6, 0).
        if (goal.y > limit) agent.SetDestination({goal.x, 0});
    }
}

// Update calls this only while the agent is idle and no attack runs, so a chase is not re-aimed in
// mid-path. Without a target the creature stays put and asks again next frame.
void SummonController::ChooseDestination() {
    engine::PathAgent& agent = *CharacterNavAgent;
    const GameController* game = GameController::Instance();
    const bool bossUp = game && game->isBossMonsterSpawn;
    const bool chase = ((OnMap(EnumManager::Maps::NomalStage) || OnMap(EnumManager::Maps::ReinforceStoneDungeon)) && bossUp) ||
                       OnMap(EnumManager::Maps::PromotionMap);
    if (!chase) {
        agent.SetRandomDestination();
        return;
    }
    const CharacterControllData* character = CharacterControllData::Instance();
    engine::Transform* target = character ? character->TargetMonster : nullptr;
    if (!target) return;
    const engine::Vector2 at = target->position().xy();
    const float d = engine::Vector2::Distance(transform().position().xy(), at);
    // With the default radii, a target beyond 9 is approached, one nearer than 3 stops the agent,
    // and distances between leave it as it is. The gap keeps the creature from switching back and
    // forth at one boundary.
    if (d > closeEnoughRadius) {
        if (engine::Vector2::Distance(agent.destination(), at) <= travelStopRadius) return;
        if (!agent.SetDestination(at)) agent.SetDestination(target->position().xy());
    } else if (d < travelStopRadius) {
        agent.Stop();
    }
}

// ---- attack cycle -----------------------------------------------------------------------------

void SummonController::OnTriggerStay2D(engine::Collider2D& other) {
    // This repeats while a collider stays inside, so the flags limit it to one attack per cycle.
    if (!SkillTargets::IsAlive(other) || isAttack || isAttackCool || isStopAttack) return;
    StartAttack();
}

void SummonController::StartAttack() {
    // Update plays the attack animation only on an idle agent, so the path has to end first.
    if (CharacterNavAgent) CharacterNavAgent->Stop();
    CancelInvoke("EndAttack");
    // isAttack falls after 0.9 s and isAttackCool another 0.1 to 0.2 s later, so attacks start at
    // least about 1 s apart.
    isAttack = isAttackCool = true;
    StartAttack(isFaceRight);
    Invoke("EndAttack", 0.9f, [this] { EndAttack(); });
}

// Grades outside 0 to 13 fall back to sound 0; grade 8, for example, gives 17.
int SummonController::GradeSound(int k) {
    static constexpr std::array<int, 14> kSounds{0, 1, 2, 2, 3, 3, 4, 4, 17, 17, 19, 20, 21, 22};
    return k >= 0 && k < 14 ? kSounds[static_cast<std::size_t>(k)] : 0;
}

void SummonController::StartAttack(bool right) {
    isRight = right;
    const engine::Vector3 p = transform().position();
    float x = p.x;
    // A forward box begins at the creature and reaches ahead: with Attack_X 3, no offset and p.x
    // 10, the centre is 11.5 facing right or 8.5 facing left. Otherwise it is centred on the
    // creature.
    if (IsForwardSkill) {
        const float ahead = Attack_X / 2 + HitPosition_X;
        x = isRight ? p.x + ahead : p.x - ahead;
    }
    // Adding half the height puts the box's lower edge at p.y when HitPosition_Y is 0.
    position = {x, p.y + Attack_Y / 2 + HitPosition_Y, p.z};
    if (AttackPosition) AttackPosition->SetPosition(position);
    SkillTargets::Found found = SkillTargets::InBox(position.xy(), {Attack_X, Attack_Y}, 0);
    // Must be copied before found is moved into Gather on the next step.
    monsters.assign(found.monsters.begin(), found.monsters.end());
    const auto targets = SkillTargets::Gather(std::move(found), MaxMonsterCount);
    hitMonsters.assign(targets.begin(), targets.end());
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayClip(0, 0.5f);
        sound->PlaySkillSound(GradeSound(skillIndex), 0.5f);
    }
}

void SummonController::EndAttack() {
    isAttack = false;
    CancelInvoke("Cooltime");
    Invoke("Cooltime", engine::Random::Range(0.1f, 0.2f), [this] { Cooltime(); });
}

// Uses the targets stored when the attack began, without a new search, so one that has since left
// the box is still passed on for damage. The event's grade k picks effects and hit sound, while
// the player's grade g sets the damage.
void SummonController::Strike(std::string_view eventName) {
    const std::optional<int> grade = RangeSkill::StrikeGrade(eventName);
    if (!grade) return;
    const int k = *grade;
    if (isEffect && !isStopAttack)
        RangeSkill::HitEffects(k, isRight, hitMonsters, EffectTransform ? EffectTransform->position() : transform().position(),
                               true);
    SkillController* skills = SkillController::Instance();
    if (!skills) return;
    // The player's current grade and level decide, whatever the creature's own grade.
    const PlayerData& pd = DataController::playerData();
    const int g = pd.summonSkillIndex;
    float f = RangeSkill::DamageFactor(g, pd.summonSkillLevel);
    // From grade 10 this event deals half: a factor of 4 becomes 2.
    if (eventName == "ef3" && g >= 10) f *= 0.5f;
    const float x = transform().position().x;
    // Iterating over a copy keeps the loop valid even if hitMonsters is reassigned while damage is
    // dealt.
    const auto targets = hitMonsters;
    for (const auto& target : targets)
        skills->SetSummonDamage(target.get(), f, MaxHitCount, delayTextTime, true, RangeSkill::HitSound(k), k, x);
}
