/*
 * Runs the promotion trial from the moment its map is enabled to its one result. OnEnable finds
 * the row for the player's promotion level and SetMonster puts up the boss, the clock and the
 * bars. From then on three inputs compete: GetDamaged can win, while SetTime and CharacterDie can
 * lose. They share isGameEnd, and whichever sets it first decides the result.
 */
#include "dungeons/PromotionManager.h"

#include "battle/CharacterControllData.h"
#include "battle/Monster.h"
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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Adding 30 before the second remainder keeps the number in 1 to 30 even for a circle below 1: 31
// gives "p1", 30 gives "p30" and 0 also gives "p30".
std::string PromotionManager::TemplateName(int circle) { return "p" + std::to_string(((circle - 1) % 30 + 30) % 30 + 1); }

void PromotionManager::OnEnable() {
    EventManager::TimeEvent.Add(this, &PromotionManager::SetTime);
    EventManager::CharacterDieEvent.Add(this, &PromotionManager::CharacterDie);
    // Stays true until SetMonster has filled the clock and the hit points, so a tick, hit or death
    // before that is ignored.
    isGameEnd = true;
    if (UIManager* ui = UIManager::Instance()) ui->SetMainUI(static_cast<int>(EnumManager::Maps::PromotionMap));
    const int circle = DataController::playerData().promotionLevel;
    mapInfo = KeyDungeons::RowOf(GameData::tables().promotionInfo, circle);
    if (!mapInfo) engine::Debug::LogWarning("PromotionManager: no promotion row " + std::to_string(circle));
    SetMonster();
}

void PromotionManager::OnDisable() {
    EventManager::TimeEvent.Remove(this, &PromotionManager::SetTime);
    EventManager::CharacterDieEvent.Remove(this, &PromotionManager::CharacterDie);
}

void PromotionManager::SetMonster() {
    // Without a row there is no boss: the clock fails the trial at its first tick.
    if (mapInfo) {
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (engine::GameObject* boss = pools ? pools->Spawn(TemplateName(mapInfo->index), &gameObject()) : nullptr) {
            boss->transform().SetPosition({7, 0, 0});
            if (Monster* m = boss->GetComponent<Monster>()) m->SetMonsterInfo(true);
        }
    }
    followHpRatio = nowHpRatio = 1;
    time = mapInfo ? kTimeLimit : -1;
    if (TimeSlider) {
        TimeSlider->SetMaxValue(kTimeLimit);
        TimeSlider->SetValue(kTimeLimit);
    }
    isGameEnd = false;
    // SetHp must run before isGameEnd lets damage through in earnest, as it also sets the size of
    // one bar; without a row it gets 0 hit points in one bar.
    SetHp(mapInfo ? DataController::GetMonsterHp(mapInfo->abilityIndex, true) : BigValue(0), mapInfo ? mapInfo->hpCount : 1);
    Invoke("StartAttack", 0.5f, [this] { StartAttack(); });
}

void PromotionManager::StartAttack() {
    EventManager::Instance().SpawnSummon();
    if (CharacterControllData* c = CharacterControllData::Instance()) c->ReTarget();
    if (SkillController* skills = SkillController::Instance()) skills->DelaySkillActivate();
}

void PromotionManager::SetTime() {
    if (isGameEnd) return;
    // Unlike the other fights the clock ends below zero only; in single precision that is
    // still the 301st tick of 30 s.
    if (time >= 0) {
        DungeonRun::StepClock(time, TimeText, TimeSlider);
        return;
    }
    isGameEnd = true;
    Fail();
}

// The flag is set before Clear, so further hits, ticks or a death during the slow-motion finish
// cannot start a second ending.
void PromotionManager::GetDamaged(BigValue damage) {
    if (isGameEnd) return;
    TakeDamage(damage);
    if (curHp <= BigValue(0)) {
        isGameEnd = true;
        Clear();
    }
}

void PromotionManager::Clear() { StartCoroutine(DungeonRun::SlowMotionFinish(BlackBackground)); }

void PromotionManager::CharacterDie() {
    // A death after the end changes nothing: the trial has its one result already.
    if (isGameEnd) return;
    // Set at once although Fail waits a second: in that second a hit can no longer win and the
    // clock cannot fail the trial again.
    isGameEnd = true;
    Invoke("Fail", 1.0f, [this] { Fail(); });
}

void PromotionManager::Fail() {
    if (CharacterControllData* c = CharacterControllData::Instance()) c->StopMotion();
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DespawnAll(false);
    if (DungeonRewardManager* result = DungeonRewardManager::Instance()) result->SetDungeonResult(false);
}
