// Sections: events and factors · target choice and opening · strikes and their effects

#include "skills/RangeSkill.h"

#include "battle/Monster.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "skills/SkillController.h"
#include "skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"

#include <array>

namespace {

// Per grade: the event that strikes, its hit sound, and the sound the event itself plays (-1 none).
struct StrikeRow {
    const char* event;
    int hitSound;
    int eventSound;
};
// A row's index is its grade: StrikeGrade() returns it, and the hit sound, effects and damage row
// are chosen by it, so the order matters. HitSound() compares with a literal 14, which has to
// change along with the number of rows.
constexpr std::array<StrikeRow, 14> kStrikes{{
    {"OnCollistion_0", 0, -1},  {"OnCollistion_1", 1, -1},  {"OnCollistion_2", 2, -1},
    {"OnCollistion_3", 2, -1},  {"OnCollistion_4", 3, -1},  {"OnCollistion_5", 3, -1},
    {"ef", 4, -1},              {"ef2", 4, -1},             {"ef3", 17, 17},
    {"ef4", 17, 17},            {"SummonAttack10", 19, 19}, {"SummonAttack11", 20, 20},
    {"SummonAttack12", 21, 21}, {"SummonAttack13", 22, 22},
}};

void PlaySkillSound(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySkillSound(index, 0.5f);
}

void Play(engine::SkeletonAnimation* animation, std::string_view name) {
    if (animation) GameController::PlaySpineAni(*animation, name, false);
}

}  // namespace

// ---- events and factors -----------------------------------------------------------------------

std::optional<int> RangeSkill::StrikeGrade(std::string_view eventName) {
    // Whole names are compared, so "ef" does not match "ef2". "OnCollistion_6" has no row;
    // Strike() deals with it before it asks here.
    for (std::size_t k = 0; k < kStrikes.size(); ++k)
        if (eventName == kStrikes[k].event) return static_cast<int>(k);
    return std::nullopt;
}

float RangeSkill::DamageFactor(int k, int S) {
    const auto& rows = GameData::summonSkillInfo();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (k < 0 || static_cast<std::size_t>(k) >= rows.size()) return 0;
    const SummonSkillInfoObj& row = rows[static_cast<std::size_t>(k)];
    // Linear in the level: a row with useValue 2 and addValue 0.5 gives 4 at S = 4.
    return row.useValue + row.addValue * static_cast<float>(S);
}

// Subscribes Strike() to the animation's events, once at most. An animation on this same object is
// left out, since its events arrive through OnAnimationEvent().
void RangeSkill::Listen() {
    // Events of an animation on a child object reach this component through its listeners. The
    // animation sets its state up when it first wakes, so the listener goes on after that.
    if (listening_ || !animation || &animation->gameObject() == &gameObject()) return;
    // listening_ stays false here, so the next Restart() tries again.
    if (!animation->gameObject().activeInHierarchy()) return;
    listening_ = true;
    // The listener holds a Ref and tests it, so an event raised after this component is gone does
    // nothing.
    engine::Ref<RangeSkill> self(this);
    animation->state().onEvent.Add([self](const std::string&, const std::string& event) {
        if (self) self->Strike(event);
    });
}

void RangeSkill::OnAnimationEvent(std::string_view name) { Strike(name); }

// ---- target choice and opening ----------------------------------------------------------------

void RangeSkill::StartAttack(bool right) {
    isRight = right;
    const engine::Vector3 p = transform().position();
    float x = p.x;
    if (IsForwardSkill) {
        // The centre moves half a width ahead, which puts the box's near edge on this object: at x
        // = 10 with Attack_X 4, facing right, the centre is 12 and the box spans 10 to 14.
        x = isRight ? p.x + Attack_X / 2 : p.x - Attack_X / 2;
        transform().localScale = isRight ? rightVector3 : leftVector3;
    }
    // Raised by half its height, so the box's lower edge lies at p.y + HitPosition_Y.
    position = {x, p.y + Attack_Y / 2 + HitPosition_Y, p.z};
    if (AttackPosition) AttackPosition->SetPosition(position);

    // With bosses the monsters' allowance is one less, however many bosses there are.
    SkillTargets::Found found = SkillTargets::InBox({position.x, position.y}, {Attack_X, Attack_Y}, 0);
    // Copied before found is moved into Gather() on the next line.
    monsters.assign(found.monsters.begin(), found.monsters.end());
    const auto targets = SkillTargets::Gather(std::move(found), MaxMonsterCount, SkillTargets::Room::OneFewer);
    // Kept until the strike event, which reads this list and does not search again.
    hitMonsters.assign(targets.begin(), targets.end());

    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(0, 0.5f);

    if (!animation) return;
    // The player's current grade picks only the opening. A value outside 0..13 plays none, though
    // the targets are already chosen and the clip has sounded.
    const int g = DataController::playerData().summonSkillIndex;
    if (g == 0 || g == 1) {
        Restart("effect1");
        PlaySkillSound(g);
    } else if (g == 2 || g == 3) {
        Restart("animation2");
        PlaySkillSound(2);
    } else if (g == 4 || g == 5) {
        Restart("animation");
        PlaySkillSound(3);
    } else if (g == 6 || g == 7) {
        PlaySkillSound(4);
        // Shown before Restart(), because Listen() adds no listener while the animation's object
        // is inactive.
        animation->gameObject().SetActive(true);
        Restart("animation");
    } else if (g >= 8 && g <= 13) {
        SummonAttack8();
    }
}

void RangeSkill::Restart(std::string_view name) {
    // Subscribes before playing, so that the events of this very run reach Strike().
    Listen();
    Play(animation, name);
}

void RangeSkill::SummonAttack8() {
    if (!animation) return;
    animation->gameObject().SetActive(true);
    Restart("animation");
}

// ---- strikes and their effects ----------------------------------------------------------------

void RangeSkill::Strike(std::string_view eventName) {
    // This event deals no damage itself: it starts the animation, and a later event named in the
    // table does the striking.
    if (eventName == "OnCollistion_6") {
        PlaySkillSound(DataController::playerData().summonSkillIndex);
        if (animation) {
            animation->gameObject().SetActive(true);
            Restart("animation");
        }
        return;
    }
    const std::optional<int> grade = StrikeGrade(eventName);
    if (!grade) return;
    const int k = *grade;
    const StrikeRow& row = kStrikes[static_cast<std::size_t>(k)];
    // The effects and the event's sound come before the controller is looked up, so they do not
    // depend on it.
    if (isEffect) Effects(k);
    if (row.eventSound >= 0) PlaySkillSound(row.eventSound);

    SkillController* skills = SkillController::Instance();
    if (!skills) return;
    const float f = DamageFactor(k, DataController::playerData().summonSkillLevel);
    // The targets chosen at the start, whether or not they still stand in the box.
    const auto targets = hitMonsters;
    // Walks a copy, so a change to hitMonsters during SetDamage() cannot upset the loop. The row's
    // index goes along as the last argument.
    for (const auto& target : targets)
        skills->SetDamage(target.get(), f, MaxHitCount, delayTextTime, true, row.hitSound, k);
}

void RangeSkill::Effects(int k) {
    // Without an EffectTransform the effects appear at this object's own position.
    HitEffects(k, isRight, hitMonsters, EffectTransform ? EffectTransform->position() : transform().position(), false);
}

int RangeSkill::HitSound(int k) { return k >= 0 && k < 14 ? kStrikes[static_cast<std::size_t>(k)].hitSound : 0; }

void RangeSkill::HitEffects(int k, bool isRight, const std::vector<engine::Ref<engine::Collider2D>>& targets,
                            engine::Vector3 at, bool keepZ) {
    const engine::Vector3 right{1, 1, 1}, left{-1, 1, 1};
    // Grades 2 and 3 use the opposite scale to grade 0: facing right, their x scale is -1.
    const engine::Vector3 mirrored = isRight ? left : right;
    const engine::Vector3 facing = isRight ? right : left;
    auto spawn = [keepZ](const std::string& name, engine::Vector3 p, std::optional<engine::Vector3> scale) {
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        engine::GameObject* effect = pools ? pools->Spawn(name) : nullptr;
        if (!effect) return;
        effect->transform().SetPosition({p.x, p.y, keepZ ? p.z : -20.0f});
        // Without a scale the pooled effect keeps the one it has, so grades 1, 4 and 5 ignore the
        // facing.
        if (scale) effect->transform().localScale = *scale;
        // Activated before playing, since an animation sets up its state when it first wakes.
        effect->SetActive(true);
        if (auto* anim = effect->GetComponent<engine::SkeletonAnimation>()) Play(anim, "animation");
    };
    switch (k) {
    case 0:
        for (const auto& target : targets) {
            engine::Collider2D* col = target.get();
            if (!col) continue;
            Monster* m = col->gameObject().GetComponent<Monster>();
            // Falls back to the collider's own transform when there is no Monster or it has no hit
            // point.
            engine::Transform* point = m && m->HitPosition ? m->HitPosition : &col->transform();
            spawn("ef_0", point->position(), facing);
        }
        break;
    case 1: spawn("ef_1", at, std::nullopt); break;
    case 2: spawn("ef_2", at, mirrored); break;
    case 3: spawn("ef_2_1", at, mirrored); break;
    case 4: spawn("ef_3", at, std::nullopt); break;
    case 5: spawn("ef_3_1", at, std::nullopt); break;
    default: break;   // the higher grades show their strike in their own animation
    }
}
