/*
 * Runs one boss fight from the moment its component is enabled to a single outcome. Events drive
 * it: a successful move turns on the character's attack and time ticks run the clock, while a
 * repeating call starts the breaths. Hits enter through GetDamaged and drain the stacked bar, and
 * DragonFight supplies the animation, the tint and the clock step. isDead is the latch they share:
 * the killing hit, the clock's end and the character's death each test it first and then set it,
 * so only one of them decides the fight.
 */
#include "dungeons/BossManager.h"
// Sections: set-up · breath · clock · damage and tint · results

#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardManager.h"
#include "dungeons/DungeonRun.h"
#include "dungeons/KeyDungeons.h"
#include "skills/SkillController.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kSanctuarySlot = 3;   // the key-dungeon slot of the sanctuary

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void BossManager::OnEnable() {
    EventManager::MoveSuccessEvent.Add(this, &BossManager::StartAttack);
    EventManager::TimeEvent.Add(this, &BossManager::SetTime);
    EventManager::CharacterDieEvent.Add(this, &BossManager::CharacterDie);

    if (UIManager* ui = UIManager::Instance()) ui->SetMainUI(static_cast<int>(EnumManager::Maps::WorldBoss));
    if (CharacterControllData* c = CharacterControllData::Instance()) c->Move({-5.2f, 0});
    Play("show2", false);
    // Has to follow Play: setting an animation on track 0 discards what is queued there, while
    // this one waits for show2 to finish and then loops.
    if (BossSkeleton) BossSkeleton->state().AddAnimation(0, "idle2", true, 0);
    SetWorlBossInfo();
    EventManager::Instance().SpawnSummon();
    // The first breath starts 2 s after enabling; Clear and Fail both cancel the series.
    InvokeRepeating("SetAttack", 2.0f, 2.0f, [this] { SetAttack(); });
}

void BossManager::OnDisable() {
    EventManager::MoveSuccessEvent.Remove(this, &BossManager::StartAttack);
    EventManager::TimeEvent.Remove(this, &BossManager::SetTime);
    EventManager::CharacterDieEvent.Remove(this, &BossManager::CharacterDie);
}

void BossManager::ReadRow() {
    const int entry = KeyDungeons::EntryRow(kSanctuarySlot);
    const WorldBossInfoObj* row = KeyDungeons::RowOf(GameData::tables().worldBossInfo, entry);
    if (!row) {
        // Without a row there is nothing to fight: the clock fails it at its first tick.
        engine::Debug::LogWarning("BossManager: no sanctuary row " + std::to_string(entry));
        return;
    }
    abilityIndex = row->abilityIndex;
    // A row with a count of 0 or less still gets one bar.
    hpCount = std::max(row->hpCount, 1);
    time = kTimeLimit;
}

void BossManager::SetWorlBossInfo() {
    followHpRatio = nowHpRatio = 1;
    SetBossLayer(kBossLayer);
    // Zeroed before ReadRow, which sets the limit only when it finds a row. A time left over from
    // before would let a fight without a row run on.
    time = 0;
    ReadRow();
    if (TimeSlider) {
        TimeSlider->SetMaxValue(kTimeLimit);
        TimeSlider->SetValue(time);
    }
    ResetHitColor();
    // Comes after ReadRow because it uses the abilityIndex and hpCount read there; without a row
    // both keep their earlier values.
    SetHp(DataController::GetMonsterHp(abilityIndex, true) * BigValue(3), hpCount);
    hitDamage = BigValue(0);
    if (HitDamage) HitDamage->SetText("");
    ShowBreath(true);
}

// Attack and skills open when MoveSuccessEvent arrives; Clear and Fail switch isAttack off again.
void BossManager::StartAttack() {
    if (CharacterControllData* c = CharacterControllData::Instance()) c->isAttack = true;
    if (SkillController* skills = SkillController::Instance()) skills->ActivateSkillUseable();
}

// ---- breath ----------------------------------------------------------------------------------

void BossManager::SetAttack() {
    StartBreath("middle-attack2", "idle2");
    // The breath lands 0.8 s into the attack animation, well inside the 2 s period, so each one
    // lands before the next begins.
    Invoke("Attack", 0.8f, [this] { Attack(); });
}

void BossManager::Attack() {
    if (CharacterHp* hp = CharacterHp::Instance()) hp->DragonBreath(abilityIndex);
    PlayBreathSound();
}

// ---- clock -----------------------------------------------------------------------------------

void BossManager::SetTime() {
    // The 30 s limit ends on the 301st tick.
    if (TickClock()) Fail();
}

// ---- damage and tint -------------------------------------------------------------------------

void BossManager::GetDamaged(BigValue damage, int damageCount) {
    // Hits that still arrive after the end, for instance during the slow-motion finish, change
    // neither the bar nor the label.
    if (isDead) return;
    hitDamage += damage;
    TakeDamage(damage);
    if (curHp <= BigValue(0)) {
        ResetHitColor();
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (engine::GameObject* effect = pools ? pools->Spawn("BossMonsterDieEffect") : nullptr)
            if (DieEffectTransform) effect->transform().SetPosition(DieEffectTransform->position());
        // With maxHp at 100, hits of 60 and 70 add up to 130, but the label ends at 100.
        hitDamage = maxHp;   // the total, not the overkill
        // Set before Clear starts the finish, so a clock tick or a character's death during the
        // slow motion finds the fight decided.
        isDead = true;
        Clear();
    } else {
        HitAni(damageCount);
    }
    if (HitDamage) HitDamage->SetText(DataController::FormatNumberTwo(hitDamage, true));
}

// ---- results ---------------------------------------------------------------------------------

void BossManager::Clear() {
    CancelInvoke();   // the repeating breath and one 0.8 s away
    if (CharacterControllData* c = CharacterControllData::Instance()) c->isAttack = false;
    SetBossLayer(kDeadLayer);
    Play("die2", false);
    ShowBreath(false);
    StartCoroutine(DungeonRun::SlowMotionFinish(BlackBackground));
}

void BossManager::CharacterDie() {
    // A death after the end changes nothing: the fight has its one result already.
    if (isDead) return;
    // Latched at once although Fail comes 1 s later: in that second neither a last hit nor the
    // clock can change the outcome. The repeating breath goes on until Fail cancels it.
    isDead = true;
    Invoke("Fail", 1.0f, [this] { Fail(); });
}

// Both callers here, SetTime and the delayed call from CharacterDie, arrive with isDead already
// set. Unlike Clear, which leaves the ending to the slow-motion coroutine, this hands the lost
// result to the panel directly.
void BossManager::Fail() {
    CancelInvoke();
    if (CharacterControllData* c = CharacterControllData::Instance()) c->isAttack = false;
    SetBossLayer(kDeadLayer);
    Play("idle2", true);
    ShowBreath(false);
    if (DungeonRewardManager* result = DungeonRewardManager::Instance()) result->SetDungeonResult(false);
}

void BossManager::MoveStageScene() {
    if (MapController* map = MapController::Instance()) map->MoveScene(EnumManager::Maps::NomalStage);
}
