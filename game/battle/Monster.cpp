// Monster: creation, set-up per map kind, movement, hit reaction and tint, removal and the death
// routine. The damage of a hit and the rewards of a death are in MonsterDamage.cpp.

#include "battle/Monster.h"

#include "battle/MapController.h"
#include "battle/CameraManager.h"
#include "battle/CharacterControllData.h"
#include "battle/FollowCamera.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

using Maps = EnumManager::Maps;

namespace {

// Death() in MonsterDamage.cpp writes this layer as a literal 7, so the two must change together.
constexpr int kLayerDead = 7;
constexpr int kLayerMonster = 8;
constexpr int kLayerBoss = 13;
constexpr engine::LayerMask kGround = engine::LayerBit(15);

void Despawn(engine::GameObject* object) {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(object);
}

// The level row's ability index, the row clamped into the sheet; 0 for an empty sheet.
template <class Row>
int Ability(const std::vector<Row>& rows, int index, const Row** picked = nullptr) {
    // On an empty sheet picked is left untouched, so a caller that passes it has to start it at
    // null and test it afterwards.
    if (rows.empty()) {
        engine::Debug::LogWarning("monster set-up: an empty level sheet");
        return 0;
    }
    // With 100 rows, index 120 reads row 99 and index -3 reads row 0.
    const Row& row = rows[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(rows.size()) - 1))];
    if (picked) *picked = &row;
    return row.abilityIndex;
}

// A slot the list lacks counts as level 0, which makes Ability() read the first row.
int Level(const std::vector<int>& levels, std::size_t slot) { return slot < levels.size() ? levels[slot] : 0; }

}  // namespace

// ---- creation and set-up ----------------------------------------------------------------------

void Monster::Awake() {
    // The component may sit below the pooled root. Body and collider are looked up on the root,
    // the same object that FixedUpdate measures and Remove() despawns.
    engine::GameObject& root = ObjectTransform ? *ObjectTransform : gameObject();
    body_ = root.GetComponent<engine::Rigidbody2D>();
    box_ = root.GetComponent<engine::BoxCollider2D>();
    if (TargetIconObject) TargetTransform = &TargetIconObject->transform();
    if (skeletonAnimation && skeletonAnimation->HasAnimation("die")) {
        // Zero mix times make a reused monster leave its death pose at once instead of blending
        // out of it into idle or walk.
        skeletonAnimation->state().SetMix("die", "idle", 0);
        skeletonAnimation->state().SetMix("die", "walk", 0);
    }
}

void Monster::OnEnable() {
    // Both handlers end in Remove(), so either event takes the monster off the map without
    // rewards.
    EventManager::InitBossMonsterEvent.Add(this, &Monster::PushMonster);
    EventManager::PushBossMonsterEvent.Add(this, &Monster::PushBossMonster);
}

void Monster::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
    // The ids are cleared along with the routines, so that the next set-up does not try to stop a
    // routine that has already ended.
    fadeIn_ = hitAni_ = 0;
    ReturnHpBar();
    EventManager::InitBossMonsterEvent.Remove(this, &Monster::PushMonster);
    EventManager::PushBossMonsterEvent.Remove(this, &Monster::PushBossMonster);
}

// Has to run for each spawn, because a pooled monster still carries the colour, counters, layer
// and death flag of its last life. It resets the looks, takes a fresh health bar, picks the layer
// and stats for the current map, and then starts wandering and the fade-in.
void Monster::SetMonsterInfo(bool boss) {
    isBoss = boss;
    if (!isParticle && skeletonAnimation) {
        skeletonAnimation->timeScale = 1;
        SetAlpha(1);
        ResetHitColor();
        // The resting position is taken here because DamageText() hands it to the shake as the
        // origin.
        OriginPos = skeletonAnimation->transform().localPosition.xy();
    }

    // A second set-up with no disable in between would otherwise drop the reference to the old bar
    // without giving it back to the pool.
    ReturnHpBar();
    UIManager* ui = UIManager::Instance();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (engine::GameObject* bar = pools ? pools->Spawn("MonsterHpBar", ui ? ui->MonsterHpCanvas : nullptr) : nullptr) {
        hpBar_ = engine::Ref<engine::GameObject>(bar);
        HpSlider = bar->GetComponent<engine::Slider>();
        // The bar stays hidden until MonsterHit() shows it on the first hit; LateUpdate skips it
        // while it is inactive.
        bar->SetActive(false);
    }
    isJudgment = false;
    JudgmentCount = 0;

    GameController* game = GameController::Instance();
    const Maps map = game ? game->nowMap : Maps::NomalStage;
    const std::vector<int> none;
    const std::vector<int>& levels = game ? game->enterDungeonLevels : none;
    const PlayerData& pd = DataController::playerData();
    engine::GameObject& root = ObjectTransform ? *ObjectTransform : gameObject();
    // Without this, setting up twice would leave two wander timers running.
    CancelInvoke("SetMotion");
    bool wanders = true;
    bool known = true;
    int a = 0;
    switch (map) {
        case Maps::NomalStage:
            root.layer = isBoss ? kLayerBoss : kLayerMonster;
            a = std::max(pd.nomalStageIndex, 0);
            // A stage boss reads its stats at the stage index shifted by StageOffset(), while
            // ordinary monsters use the index itself.
            if (isBoss)
                if (MapController* mc = MapController::Instance()) a += mc->StageOffset();
            hp = DataController::GetMonsterHp(a, isBoss);
            def = DataController::GetMonsterDef(a);
            wanders = !isBoss;
            break;
        case Maps::ReinforceStoneDungeon:
            root.layer = isBoss ? kLayerBoss : kLayerMonster;
            a = Ability(GameData::dungeonStoneInfo(), Level(levels, 0));
            hp = DataController::GetMonsterHp(a, isBoss);
            def = DataController::GetMonsterDef(a);
            wanders = !isBoss;
            break;
        case Maps::SkillDungeon:
        case Maps::SummonDungeon:
        case Maps::GoldDungeon:
        case Maps::AuraDungeon:
        case Maps::HextechDungeon:
        case Maps::HextechTower:
            root.layer = kLayerMonster;
            // Dungeons find their row through their own slot of enterDungeonLevels, so slot
            // numbers must match the order in which that list is filled. The tower instead uses
            // the progress kept in the player data.
            if (map == Maps::SkillDungeon) a = Ability(GameData::dungeonSkillInfo(), Level(levels, 1));
            if (map == Maps::SummonDungeon) a = Ability(GameData::dungeonSummonInfo(), Level(levels, 2));
            if (map == Maps::GoldDungeon) a = Ability(GameData::goldDungeonInfo(), Level(levels, 4));
            if (map == Maps::AuraDungeon) a = Ability(GameData::dungeonAuraInfo(), Level(levels, 5));
            if (map == Maps::HextechDungeon) a = Ability(GameData::hextechDungeonInfo(), Level(levels, 6));
            if (map == Maps::HextechTower) a = Ability(GameData::hextechTowerInfo(), pd.infinityTowerIndex2);
            hp = DataController::GetMonsterHp(a, false);
            def = DataController::GetMonsterDef(a);
            break;
        case Maps::GuildDungeon:
            root.layer = isBoss ? kLayerBoss : kLayerMonster;
            a = Ability(GameData::guildDungeonInfo(), pd.guildDungeonIndex2);
            // The guild boss starts from ordinary monster health and multiplies it by ten, so
            // 1,000 becomes 10,000. The boss flag of GetMonsterHp stays false here, unlike in the
            // stone dungeon.
            hp = DataController::GetMonsterHp(a, false);
            if (isBoss) hp *= BigValue(10);
            def = DataController::GetMonsterDef(a);
            break;
        case Maps::PromotionMap:
            root.layer = kLayerBoss;
            a = Ability(GameData::promotionInfo(), pd.promotionLevel);
            hp = DataController::GetMonsterHp(a, true);
            def = DataController::GetMonsterDef(a);
            wanders = false;
            // Turned left once here; this boss does not wander, and motion 0 leaves scaleX alone,
            // so it keeps facing that way until a hit changes its motion.
            if (!isParticle && skeletonAnimation) skeletonAnimation->skeleton().scaleX = -1;
            break;
        case Maps::InfinityTower: {
            root.layer = kLayerMonster;
            const TowerInfoObj* row = nullptr;
            a = Ability(GameData::towerInfo(), pd.infinityTowerIndex, &row);
            hp = DataController::GetMonsterHp(a, false);
            def = DataController::GetMonsterDef(a);
            // The row type favours one stat: type 0 gets half as much health again, types 2 and 4
            // half as much defence, and other types keep the plain values. The row is null when
            // the sheet is empty.
            if (row && row->type == 0) hp *= BigValue(1.5);
            if (row && (row->type == 2 || row->type == 4)) def *= BigValue(1.5);
            break;
        }
        case Maps::WorldBoss:
        case Maps::RealWorldBoss:
        default:
            // No stats are assigned for these maps, so the block below must not copy hp into nowHp
            // or start wandering.
            known = false;
            wanders = false;
            break;
    }
    if (known) {
        if (wanders) {
            // The random delay and period keep monsters set up together from changing direction in
            // step.
            const float period = engine::Random::Range(3.0f, 5.0f);
            InvokeRepeating("SetMotion", engine::Random::Range(0.0f, 1.0f), period, [this] { SetMotion(); });
        }
        nowHp = hp;
        if (HpSlider) HpSlider->SetValue(1);
    }

    if (TargetIconObject) TargetIconObject->SetActive(false);
    isDead = false;
    motion = 0;
    if (!isParticle && skeletonAnimation) {
        // Two fades running together would both add to alpha_ and finish too early.
        if (fadeIn_) StopCoroutine(fadeIn_);
        fadeIn_ = StartCoroutine(FadeIn());
    }
}

void Monster::Targeting() {
    // Death() reads this flag to decide whether to announce that the target has died.
    isTarget = true;
    if (TargetIconObject) TargetIconObject->SetActive(true);
}

void Monster::DeTarget() {
    isTarget = false;
    if (TargetIconObject) TargetIconObject->SetActive(false);
}

// ---- movement ---------------------------------------------------------------------------------

void Monster::SetMotion() { motion = engine::Random::Range(0, 3); }

void Monster::FixedUpdate() {
    // Death() and Remove() set motion to -1, which ends the steering here and leaves the velocity
    // they zeroed alone.
    if (isAttack || motion < 0 || motion > 4 || !body_) return;
    engine::Transform& root = ObjectTransform ? ObjectTransform->transform() : transform();
    const engine::Vector3 p = root.position();
    // Half of this world width places one ray at each side of the box: a size of 2 at scale 0.5
    // gives 1, so the rays start 0.5 left and right of the root. The absolute value keeps a
    // mirrored root from swapping the sides.
    const float w = box_ ? box_->size.x * std::fabs(root.lossyScale().x) : 0.0f;
    // The rays start at the root's own height and reach down just 0.01, so the root has to stand
    // at foot level for ground to be found.
    const bool leftGround = static_cast<bool>(engine::Physics2D::Raycast({p.x - w / 2, p.y}, {0, -1}, 0.01f, kGround));
    const bool rightGround = static_cast<bool>(engine::Physics2D::Raycast({p.x + w / 2, p.y}, {0, -1}, 0.01f, kGround));
    engine::Skeleton* skeleton = !isParticle && skeletonAnimation ? &skeletonAnimation->skeleton() : nullptr;
    auto play = [&](std::string_view name, float speed) {
        if (!skeleton) return;
        skeletonAnimation->loop = true;
        skeletonAnimation->SetAnimationName(name);
        skeletonAnimation->timeScale = speed;
    };
    const float walkSpeed = isFixTimeScale ? 1.5f : 1.0f;
    float vx = body_->velocity.x;
    switch (motion) {
        case 0:
            vx = 0;
            play("idle", 1);
            break;
        case 1:
            // Speed drops to zero when there is no ground under the leading edge, so the monster
            // stops at a ledge while its walk animation goes on.
            vx = leftGround ? -2.0f : 0.0f;
            if (skeleton) skeleton->scaleX = -1;
            play("walk", walkSpeed);
            break;
        case 2:
            vx = rightGround ? 2.0f : 0.0f;
            if (skeleton) skeleton->scaleX = 1;
            play("walk", walkSpeed);
            break;
        case 3:
            // A recoil moves backwards: the body slides right while the skeleton faces left,
            // towards the attacker. The animation already playing is kept, and the edge test now
            // uses the side it slides to.
            vx = rightGround ? 1.0f : 0.0f;
            if (skeleton) skeleton->scaleX = -1;
            break;
        case 4:
            vx = leftGround ? -1.0f : 0.0f;
            if (skeleton) skeleton->scaleX = 1;
            break;
        default: break;
    }
    // Vertical speed is zeroed on each steered step, so falling speed cannot build up.
    body_->velocity = {vx, 0};
}

// ---- hit reaction and tint --------------------------------------------------------------------

void Monster::Hit(float attackerX) {
    // Bosses do not recoil; a hit just turns them towards the character and sets them walking.
    if (isBoss) {
        FollowTarget();
        return;
    }
    // Wandering is not started again before the next set-up, so from its first hit on an ordinary
    // monster chases the character. The chase timer is stopped too, as it would overwrite the
    // recoil motion.
    CancelInvoke("SetMotion");
    CancelInvoke("FollowTarget");
    const float x = ObjectTransform ? ObjectTransform->transform().position().x : transform().position().x;
    // An attacker at x 2 hitting a monster at x 5 gives motion 3, a push to the right. Equal
    // positions give 4, a push to the left.
    motion = attackerX < x ? 3 : 4;
    Invoke("ResetHit", 0.3f, [this] { ResetHit(); });
}

void Monster::ResetHit() {
    // Turns at once, as the repeating timer first fires a second later.
    FollowTarget();
    InvokeRepeating("FollowTarget", 1.0f, 1.0f, [this] { FollowTarget(); });
}

void Monster::FollowTarget() {
    const float x = ObjectTransform ? ObjectTransform->transform().position().x : transform().position().x;
    CharacterControllData* c = CharacterControllData::Instance();
    // With no character present the monster heads for x 0.
    const float characterX = c && c->CharacterTransform ? c->CharacterTransform->position().x : 0.0f;
    motion = x > characterX ? 1 : 2;
}

void Monster::HitAni(int hitCount) {
    if (isParticle || !skeletonAnimation) return;
    // The old tint is stopped first, so that a quick second hit restarts the flash instead of
    // having two routines write the colour.
    if (hitAni_) StopCoroutine(hitAni_);
    skeletonAnimation->skeleton().color = engine::Color::white();
    // Five sub-hits tint for 0.55 seconds, ten for 0.6.
    hitAni_ = StartCoroutine(HitAniCor(static_cast<float>(hitCount) * 0.01f + 0.5f));
}

engine::Routine Monster::HitAniCor(float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // Green and blue climb from 0.38 to 1 while red stays full: halfway through m is 0.69, a
        // pale red.
        const float m = 0.38f + 0.62f * std::clamp(elapsed / duration, 0.0f, 1.0f);
        skeletonAnimation->skeleton().color = {1, m, m, 1};
        co_await engine::NextFrame();
    }
    skeletonAnimation->skeleton().color = engine::Color::white();
    hitAni_ = 0;
}

void Monster::ResetHitColor() {
    if (hitAni_) StopCoroutine(hitAni_);
    hitAni_ = 0;
    if (skeletonAnimation) {
        // Only the tint is undone. Opacity belongs to the fades, so it is read back and kept.
        const float a = skeletonAnimation->skeleton().color.a;
        skeletonAnimation->skeleton().color = {1, 1, 1, a};
    }
}

void Monster::SetAlpha(float alpha) {
    // The fade loops count on alpha_ and not on the skeleton's colour, since HitAniCor writes an
    // alpha of 1 there each frame and would otherwise end or upset a fade.
    alpha_ = alpha;
    if (skeletonAnimation) skeletonAnimation->skeleton().color.a = alpha;
}

engine::Routine Monster::FadeIn() {
    SetAlpha(0);
    while (alpha_ < 1) {
        co_await engine::NextFixedStep();
        // Adds 2 per second, so a full fade-in takes half a second; min() stops it at exactly 1,
        // which ends the loop.
        SetAlpha(std::min(1.0f, alpha_ + 2 * engine::Time::fixedDeltaTime()));
    }
    fadeIn_ = 0;
}

void Monster::LateUpdate() {
    if (!hpBar_ || !hpBar_->activeSelf() || !HpTransform) return;
    CameraManager* camera = CameraManager::Instance();
    if (!camera || !camera->VirtualCamera) return;
    // 100 canvas units per world unit around the view's centre.
    const engine::Vector2 centre = camera->VirtualCamera->viewCenter();
    const engine::Vector3 at = HpTransform->position();
    if (auto* rect = hpBar_->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {(at.x - centre.x) * 100.0f, (at.y - centre.y) * 100.0f};
}

// ---- removal and death routine ----------------------------------------------------------------

void Monster::ReturnHpBar() {
    // Clearing the reference makes repeated calls harmless, which matters because set-up,
    // disabling, removal and death all come through here.
    if (hpBar_) Despawn(hpBar_.get());
    hpBar_ = {};
    HpSlider = nullptr;
}

void Monster::PushMonster() { Remove(); }
void Monster::PushBossMonster() { Remove(); }

// Takes the monster away at once, with no death animation, drops or death events. Timers and
// routines are stopped before the root returns to the pool, so that none of them acts on its next
// life.
void Monster::Remove() {
    isTarget = false;
    CancelInvoke();
    StopAllCoroutines();
    fadeIn_ = hitAni_ = 0;
    motion = -1;
    engine::GameObject& root = ObjectTransform ? *ObjectTransform : gameObject();
    root.layer = kLayerDead;
    isDead = true;
    if (body_) body_->velocity = {};
    ReturnHpBar();
    Despawn(&root);
}

void Monster::DieProcess(float duration) { StartCoroutine(DieCor(duration)); }

engine::Routine Monster::DieCor(float duration) {
    // Waits out the time Death() worked out from the sub-hits. The monster stays in place
    // meanwhile, already on the dead layer and with isDead set.
    co_await engine::Seconds(duration);
    engine::GameObject& root = ObjectTransform ? *ObjectTransform : gameObject();
    if (!isParticle && skeletonAnimation) {
        // Tint and fade-in are stopped before the alpha is changed, because either could write the
        // colour again and bring back a monster that is vanishing. Setting alpha to 1 gives the
        // fade-out below its full starting value.
        ResetHitColor();
        if (fadeIn_) StopCoroutine(fadeIn_);
        fadeIn_ = 0;
        SetAlpha(1);
    }
    if (!isBoss) {
        // An ordinary monster disappears at once and the pooled effect takes its place; the
        // invisible root goes back to the pool a second later.
        if (!isParticle) SetAlpha(0);
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (engine::GameObject* effect = pools ? pools->Spawn("MonsterDieEffect") : nullptr) {
            if (HitPosition) effect->transform().SetPosition(HitPosition->position());
        }
        if (SoundManager* sound = SoundManager::Instance()) sound->DieSound();
        co_await engine::Seconds(1.0f);
        Despawn(&root);
        co_return;
    }
    GameController* game = GameController::Instance();
    const Maps map = game ? game->nowMap : Maps::NomalStage;
    const bool hasSkeleton = !isParticle && skeletonAnimation;
    if (map == Maps::NomalStage) {
        if (hasSkeleton) {
            skeletonAnimation->state().SetAnimation(0, "die", false);
            // The stage boss plays its death at half speed for one second. Normal speed is
            // restored before the fade, so the pooled skeleton does not keep the slow rate.
            skeletonAnimation->timeScale = 0.5f;
        }
        co_await engine::Seconds(1.0f);
        if (hasSkeleton) skeletonAnimation->timeScale = 1;
    } else if (map == Maps::ReinforceStoneDungeon || map == Maps::PromotionMap || map == Maps::GuildDungeon ||
               map == Maps::GoldDungeon) {
        if (hasSkeleton) skeletonAnimation->state().SetAnimation(0, "die", false);
    } else {
        // On the remaining maps a boss has no death animation or fade and goes straight back to
        // the pool.
        Despawn(&root);
        co_return;
    }
    while (alpha_ > 0) {
        // Loses 1 per second, so the fade-out lasts one second, twice as long as the fade-in.
        SetAlpha(std::max(0.0f, alpha_ - engine::Time::fixedDeltaTime()));
        co_await engine::NextFixedStep();
    }
    Despawn(&root);
}
