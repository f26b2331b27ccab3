// The fourteen casts of SkillController and the routines some of them run. Counts, templates and
// facings follow the skill's transcend level (read as 0..3); every cast spawns pooled effects,
// which work out their own damage when they strike.
//
// Sections: casts · routines

#include "skills/SkillController.h"

#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "skills/BallShooter.h"
#include "skills/Blackhole.h"
#include "skills/DevilTonado.h"
#include "skills/DimensionShooter.h"
#include "skills/DragonBlast.h"
#include "skills/DragonRoar.h"
#include "skills/LightningSkill.h"
#include "skills/MateorGround.h"
#include "skills/MateorObject.h"
#include "skills/RangeSkill2.h"
#include "skills/RangeSkill3.h"
#include "skills/ScrollLaser.h"
#include "skills/ShadowAssault.h"
#include "skills/SkillDamage.h"
#include "skills/SkillTargets.h"
#include "skills/WolfClaw.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/SpriteRenderer.h"

#include <array>

namespace {

// Called while a cast or routine runs and not stored, so each cast works with the level as it
// stands at that moment.
int Level(int skill) { return SkillDamage::TranscendLevel(skill); }

// A count by transcend level 0..3.
int ByLevel(int skill, std::array<int, 4> counts) { return counts[static_cast<std::size_t>(Level(skill))]; }

// Shared start of the casts that appear on the character. A null result means there is no pool
// manager, no pooled object or no T on the object, and each caller tests for it before use. With
// only T absent, the object has already been placed and switched on.
template <class T>
T* SpawnAtCharacter(const char* templateName) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* o = pools ? pools->Spawn(templateName) : nullptr;
    if (!o) return nullptr;
    // Placed and turned before SetActive, so whatever runs on activation already sees the right
    // spot. The rotation is cleared because a pooled object may still carry the one from its last
    // use.
    o->transform().SetPosition(SkillController::CharacterPosition());
    o->transform().localEulerAngles = {};
    o->SetActive(true);
    return o->GetComponent<T>();
}

// Without a SoundManager the cast simply goes on in silence.
void SkillSound(int index, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySkillSound(index, volume);
}

// For pooled effects drawn by a skeleton: their animation has to be played again at each use. The
// skeleton may sit on the object or below it, and an object without one is left alone.
void RestartSkeleton(engine::GameObject& o) {
    if (auto* anim = o.GetComponentInChildren<engine::SkeletonAnimation>())
        GameController::PlaySpineAni(*anim, "animation", false);
}

}  // namespace

// ---- casts ------------------------------------------------------------------------------------

SkillController::CastFn SkillController::CastOf(int skillIndex) {
    // The position in this table is the skill index, in the same order as kCheckBoxes. UseSkill
    // reads both with one index, so a skill moved here must move there too, or it would be checked
    // with another skill's box.
    static constexpr std::array<CastFn, kSkills> kCasts{
        &SkillController::WolfClaw,         &SkillController::LightningSkill,   &SkillController::DimensionOrb,
        &SkillController::ScrollLaserSkill, &SkillController::BigLightningSkill, &SkillController::ShadowAssault,
        &SkillController::DragonBlast,      &SkillController::DevilRoar,         &SkillController::ThunderBall,
        &SkillController::Tonado,           &SkillController::DimensionMateor,   &SkillController::BlackHole,
        &SkillController::DevilJudgement,   &SkillController::DimensionMissile,
    };
    // Tested before the conversion to size_t, where -1, the mark of an empty slot, would turn into
    // a huge index. UseSkill takes the null result as nothing to cast.
    if (skillIndex < 0 || skillIndex >= kSkills) return nullptr;
    return kCasts[static_cast<std::size_t>(skillIndex)];
}

// Level 0 uses the first template and levels 1 to 3 the second; both must carry a WolfClaw
// component.
void SkillController::WolfClaw() {
    if (auto* claw = SpawnAtCharacter<::WolfClaw>(Level(0) == 0 ? "WolfClaw" : "WolfClaw2"))
        claw->StartWolfAttack(CharacterFacesRight());
}

void SkillController::LightningSkill() {
    if (auto* bolt = SpawnAtCharacter<::LightningSkill>("LightningSkill")) bolt->StartAttack();
}

// The shooter gets only a count: 6 shots at level 0, 9 at levels 1 and 2, 12 at level 3.
void SkillController::DimensionOrb() {
    if (BallShooter* shooter = BallShooter::Instance()) shooter->Shot(ByLevel(2, {6, 9, 9, 12}));
}

void SkillController::ScrollLaserSkill() {
    if (auto* laser = SpawnAtCharacter<ScrollLaser>("ScrollLaserSkill")) laser->StartAttack();
}

void SkillController::BigLightningSkill() {
    // The pick replaces the target that CheckMonster left in hitMonsters. DelayBigLightning takes
    // no list of its own and reads this member, so the pick must come before the coroutine starts.
    GetRangeMonster(24, 8, 0, ByLevel(4, {4, 6, 6, 8}));
    if (!hitMonsters.empty()) StartCoroutine(DelayBigLightning());
}

void SkillController::ShadowAssault() {
    // Up to 10 targets, bosses first, from a box centred on the character with the same size as
    // this skill's check box. The dash is handed the whole list when it starts.
    GetRangeMonster(25, 8.4f, 0, 10);
    if (hitMonsters.empty()) return;
    if (auto* dash = SpawnAtCharacter<::ShadowAssault>("ShadowAssault")) dash->StartAttack(hitMonsters);
}

void SkillController::DragonBlast() {
    // Below level 3 one blast goes the way the character faces. At level 3 two separate pooled
    // blasts go right and left whatever the facing, and the sound still plays once for both.
    if (Level(6) < 3) {
        if (auto* blast = SpawnAtCharacter<::DragonBlast>("DragonBlast")) blast->StartAttack(CharacterFacesRight());
    } else {
        if (auto* right = SpawnAtCharacter<::DragonBlast>("DragonBlast")) right->StartAttack(true);
        if (auto* left = SpawnAtCharacter<::DragonBlast>("DragonBlast")) left->StartAttack(false);
    }
    SkillSound(12, 0.5f);
}

void SkillController::DevilRoar() {
    GetRangeMonster(36, 15.6f, -4.4f, Level(7) < 2 ? 20 : 30);
    // The picked list is passed by value, so the routine's frame owns its copy and a later check
    // or pick that refills hitMonsters cannot change it.
    if (!hitMonsters.empty()) StartCoroutine(Skill1(hitMonsters));
}

void SkillController::ThunderBall() {
    const int t = Level(8);
    // No pool here: a single scene animator is played again from 0, so a new cast takes over a
    // ball still showing. Levels 2 and 3 share "Effect3".
    if (ThunderBallAni) {
        // The ball flies from the character the way it faces.
        transform().localScale = CharacterFacesRight() ? rightVector3 : leftVector3;
        ThunderBallAni->transform().SetPosition(CharacterPosition());
        ThunderBallAni->Play(t == 0 ? "Effect" : t == 1 ? "Effect2" : "Effect3", 0);
    }
    SkillSound(13, 0.5f);
}

void SkillController::Tonado() {
    // The second tornado comes at level 2 already, one level earlier than the second blast of
    // DragonBlast.
    if (Level(9) < 2) {
        if (auto* tonado = SpawnAtCharacter<DevilTonado>("TonadoSkill")) tonado->StartAttack(CharacterFacesRight());
    } else {
        if (auto* right = SpawnAtCharacter<DevilTonado>("TonadoSkill")) right->StartAttack(true);
        if (auto* left = SpawnAtCharacter<DevilTonado>("TonadoSkill")) left->StartAttack(false);
    }
    SkillSound(14, 0.5f);
}

void SkillController::DimensionMateor() { StartCoroutine(MateorCor()); }

void SkillController::BlackHole() {
    const bool right = CharacterFacesRight();
    // The hole opens at the anchor on the side the character faces. If that anchor is not set, it
    // opens on the character instead.
    engine::Transform* at = right ? RightBlackholeTransform : LeftBlackholeTransform;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* o = pools ? pools->Spawn("BlackHole") : nullptr;
    if (!o) return;
    o->transform().SetPosition(at ? at->position() : CharacterPosition());
    o->transform().localEulerAngles = {-90, 0, 0};
    o->SetActive(true);
    if (auto* hole = o->GetComponent<Blackhole>()) hole->Cast();
}

// The count is settled here, before the routine starts, so a level change during the strikes does
// not alter it: 3 at level 0, 4 at levels 1 and 2, 5 at level 3.
void SkillController::DevilJudgement() { StartCoroutine(DevilJudgmentShooter(ByLevel(12, {3, 4, 4, 5}))); }

void SkillController::DimensionMissile() {
    if (DimensionShooter* shooter = DimensionShooter::Instance()) shooter->Shot(ByLevel(13, {8, 11, 11, 15}));
}

// ---- routines ---------------------------------------------------------------------------------

engine::Routine SkillController::DelayBigLightning() {
    // The list is read anew at every step.
    for (std::size_t i = 0; i < hitMonsters.size(); ++i) {
        // Indexed access is needed because a check or pick during the wait may replace
        // hitMonsters, which would invalidate iterators. An entry that yields null gets no bolt
        // but still takes its 0.1 s, so the rhythm of the others is kept.
        engine::Collider2D* target = hitMonsters[i].get();
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        engine::GameObject* o = target && pools ? pools->Spawn("BigLightningSkill") : nullptr;
        if (o) {
            o->transform().SetPosition(target->transform().position());
            o->transform().localEulerAngles = {};
            o->SetActive(true);
            if (auto* bolt = o->GetComponent<RangeSkill2>()) bolt->StartAttack(true, std::nullopt);
            RestartSkeleton(*o);
            SkillSound(9, 0.5f);
        }
        co_await engine::Seconds(0.1f);
    }
}

// Starts the roar on its fixed target list, then darkens SkillBackground and clears it again. The
// screen size ratio s drives the length of both fades, while this routine itself changes only the
// tint.
engine::Routine SkillController::Skill1(std::vector<engine::Ref<engine::Collider2D>> ExplosionMonsters) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (engine::GameObject* o = pools ? pools->Spawn("DevilRoar") : nullptr) {
        o->transform().SetPosition(CharacterPosition());
        o->SetActive(true);
        RestartSkeleton(*o);
        if (auto* roar = o->GetComponent<DragonRoar>()) roar->StartAttack(ExplosionMonsters);
    }
    const float base = DataController::BaseScreenSize();
    // Without a usable base size the ratio becomes 1.4, which skips both fades and avoids dividing
    // by zero.
    float s = base > 0 ? DataController::CurrentScreenSize() / base : 1.4f;
    const float s0 = s;
    // The way to 1.4 is cut into 25 steps. From 1.0 each step is 0.016, and alpha gains 4/255 a
    // step, reaching 100/255 after 25.
    const float step = (1.4f - s0) / 25;
    float a = 0;
    auto tint = [this](float alpha) {
        if (SkillBackground) SkillBackground->color = {0, 0, 0, alpha};
    };
    // Already at or past 1.4, step would be zero or negative and there is nothing to fade, so only
    // the hold of one second remains.
    if (s0 >= 1.4f) {
        co_await engine::Seconds(1);
        co_return;
    }
    while (s < 1.4f) {
        s += step;
        a += 4.0f / 255;
        // Rounding may make the loop take one step more or less than 25, so the last step sets
        // both end values exactly.
        if (s >= 1.4f) {
            s = 1.4f;
            a = 100.0f / 255;
        }
        tint(a);
        co_await engine::NextFixedStep();
    }
    co_await engine::Seconds(1);
    while (s > s0) {
        s -= step;
        a -= 4.0f / 255;
        // The last step forces alpha to 0, so no trace of the tint stays on the background.
        if (s <= s0 || a < 0) a = 0;
        tint(a);
        co_await engine::NextFixedStep();
    }
}

engine::Routine SkillController::MateorCor() {
    // One try every 0.1 s: 20 tries last about 2 s, 45 about 4.5 s. A try without ground or pool
    // still counts and waits.
    const int n = ByLevel(10, {20, 30, 45, 45});
    for (int i = 0; i < n; ++i) {
        // Only points on the ground now; with none this meteor is skipped.
        std::vector<engine::Transform*> ground;
        for (engine::Transform* point : MateorTransforms) {
            MateorGround* g = point ? point->gameObject().GetComponent<MateorGround>() : nullptr;
            if (g && g->IsGround()) ground.push_back(point);
        }
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (!ground.empty() && pools) {
            engine::Transform* point = ground[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ground.size())))];
            if (engine::GameObject* o = pools->Spawn("Mateor")) {
                o->SetActive(true);
                if (auto* meteor = o->GetComponent<MateorObject>()) meteor->Mateor();
                engine::Vector3 at = point->position();
                // Only the depth varies; x and y stay exactly on the chosen point.
                at.z += engine::Random::Range(-0.1f, 0.1f);
                o->transform().SetPosition(at);
            }
        }
        co_await engine::Seconds(0.1f);
    }
}

engine::Routine SkillController::DevilJudgmentShooter(int maxCount) {
    const engine::Vector3 p = CharacterPosition();
    // The height matches the skill's check box: 13.2 / 2 - 8.8 = -2.2. This box is centred on the
    // character while the check box lies ahead, so it can find nothing; maxCount then drops to 0
    // and no strike falls.
    const engine::Vector2 centre{p.x, p.y - 2.2f};
    const engine::Vector2 size{24, 13.2f};
    std::vector<engine::Collider2D*> targets;
    std::size_t bosses = 0;
    const GameController* game = GameController::Instance();
    // In the guild dungeon monsters and bosses are drawn from one mixed list and struck at most
    // once each; bosses stays 0, which turns off the repeat strikes below.
    if (game && game->nowMap == EnumManager::Maps::GuildDungeon) {
        targets = engine::Physics2D::OverlapBoxAll(
            centre, size, 0, engine::LayerBit(SkillTargets::kMonsterLayer) | engine::LayerBit(SkillTargets::kBossLayer));
        GameController::Shuffle(targets);
        targets = GameController::GetObjectCount(targets, maxCount);
        // The strike loop indexes the list straight from maxCount, so the count may not exceed the
        // targets kept.
        maxCount = std::min(maxCount, static_cast<int>(targets.size()));
    } else {
        SkillTargets::Found found = SkillTargets::InBox(centre, size, 0);
        if (!found.bosses.empty()) {
            GameController::Shuffle(found.bosses);
            // All bosses are kept and maxCount is not lowered, since one boss may take several
            // strikes.
            targets = found.bosses;
            bosses = targets.size();
        } else {
            GameController::Shuffle(found.monsters);
            targets = GameController::GetObjectCount(found.monsters, maxCount);
            maxCount = std::min(maxCount, static_cast<int>(targets.size()));
        }
    }
    hitMonsters.assign(targets.begin(), targets.end());
    // Last kept first; with bosses every strike goes round them.
    const std::vector<engine::Ref<engine::Collider2D>> list = hitMonsters;
    while (maxCount > 0) {
        --maxCount;
        // With 5 strikes and 2 bosses the indexes run 0, 1, 0, 1, 0. Without bosses, 3 targets are
        // struck in the order 2, 1, 0.
        const std::size_t at = bosses > 0 ? static_cast<std::size_t>(maxCount) % bosses : static_cast<std::size_t>(maxCount);
        engine::Collider2D* target = list[at].get();
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (engine::GameObject* o = target && pools ? pools->Spawn("DevilJudgment") : nullptr) {
            o->transform().SetPosition(target->transform().position());
            o->transform().localEulerAngles = {};
            o->SetActive(true);
            SkillSound(18, 0.6f);
            if (auto* judgment = o->GetComponent<RangeSkill3>()) judgment->Cast();
        }
        co_await engine::Seconds(0.2f);
    }
}
