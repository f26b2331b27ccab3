/*
 * Runs the timed damage race against the world boss and reports its score. OnEnable subscribes to
 * the events, resets the fight and starts the repeating breath, which also raises the level that
 * sets the dragon's defence. GetDamaged adds up the score until the clock, the exit button or the
 * character's death leads to EndGame. A new best is stored and uploaded before the result opens;
 * any other score opens it directly. The upload's callbacks can arrive late, so they share a flag
 * that lets the result open once.
 */
#include "dungeons/WorldBossManager.h"
// Sections: set-up · breath · clock and end · damage · the new best

#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardManager.h"
#include "skills/SkillController.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>

namespace {

void ShowLoading(bool shown) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, shown);
}

// The shortest text that reads back as the same double.
std::string Decimal(double value) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough. Unlike the
    // stream functions, to_chars ignores the locale, so the decimal separator in the form is a
    // point.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void WorldBossManager::OnEnable() {
    // Subscribed before Move is called below, so that even a move which succeeds at once reaches
    // StartAttack.
    EventManager::MoveSuccessEvent.Add(this, &WorldBossManager::StartAttack);
    EventManager::TimeEvent.Add(this, &WorldBossManager::SetTime);
    EventManager::CharacterDieEvent.Add(this, &WorldBossManager::CharacterDie);

    if (UIManager* ui = UIManager::Instance()) ui->SetMainUI(static_cast<int>(EnumManager::Maps::RealWorldBoss));
    if (CharacterControllData* c = CharacterControllData::Instance()) c->Move({-5.2f, 0});
    if (MapAnimator) MapAnimator->Play("Special");
    ResetHitColor();
    Play("show", false);
    if (BossSkeleton) BossSkeleton->state().AddAnimation(0, "idle", true, 0);
    SetWorlBossInfo();
    EventManager::Instance().SpawnSummon();
    // The first breath starts at 2 s and, with the 0.8 s delay in SetAttack, strikes at 2.8 s,
    // then at 4.8 s and so on.
    InvokeRepeating("SetAttack", 2.0f, 2.0f, [this] { SetAttack(); });
}

void WorldBossManager::OnDisable() {
    EventManager::MoveSuccessEvent.Remove(this, &WorldBossManager::StartAttack);
    EventManager::TimeEvent.Remove(this, &WorldBossManager::SetTime);
    EventManager::CharacterDieEvent.Remove(this, &WorldBossManager::CharacterDie);
}

void WorldBossManager::SetWorlBossInfo() {
    SetBossLayer(kBossLayer);
    time = kTimeLimit;
    level = 0;
    if (TimeSlider) {
        TimeSlider->SetMaxValue(kTimeLimit);
        TimeSlider->SetValue(kTimeLimit);
    }
    hitDamage = BigValue(0);
    if (HitDamage) HitDamage->SetText("");
    ShowBreath(true);
}

void WorldBossManager::StartAttack() {
    if (CharacterControllData* c = CharacterControllData::Instance()) c->isAttack = true;
    if (SkillController* skills = SkillController::Instance()) skills->ActivateSkillUseable();
}

// With 50 rows, level 60 gives 49 and level -3 gives 0. Callers must check for -1 before they
// index the sheet.
int WorldBossManager::InfoRow(int level) {
    const int rows = static_cast<int>(GameData::tables().worldBossInfo.size());
    return rows == 0 ? -1 : std::clamp(level, 0, rows - 1);
}

// ---- breath ----------------------------------------------------------------------------------

void WorldBossManager::SetAttack() {
    StartBreath("middle-attack", "idle");
    // The strike waits for the animation started above; until it comes, hits still meet the old
    // level's defence.
    Invoke("Attack", 0.8f, [this] { Attack(); });
}

void WorldBossManager::Attack() {
    // The breath uses the current row and only then moves the level on, so successive breaths use
    // rows 0, 2, 4 and so on. In a sheet of 50 rows, the step from 48 stops at 49 and later
    // breaths repeat that row.
    const int row = InfoRow(level);
    if (row < 0) {
        engine::Debug::LogWarning("WorldBossManager: worldBossInfo is empty; the breath does nothing");
        return;
    }
    if (CharacterHp* hp = CharacterHp::Instance())
        hp->DragonBreath(GameData::tables().worldBossInfo[static_cast<std::size_t>(row)].abilityIndex);
    // Held at the sheet's last row: a short sheet must not be read past its end.
    level = InfoRow(level + 2);
    PlayBreathSound();
}

// ---- clock and end ---------------------------------------------------------------------------

void WorldBossManager::SetTime() {
    // In single precision the clock is still above 0 after 600 ticks, so the fight ends on the
    // 602nd.
    if (TickClock()) EndGame();
}

void WorldBossManager::ExitButton() {
    if (isDead) return;
    // Leaves the ending to SetTime, so an exit goes through the same EndGame as a clock that ran
    // out and the damage dealt so far still counts.
    time = 0;
}

void WorldBossManager::CharacterDie() {
    if (isDead) return;
    // Set a second before EndGame runs: GetDamaged refuses hits from here on, so the score is
    // fixed at the moment of death.
    isDead = true;
    Invoke("EndGame", 1.0f, [this] { EndGame(); });
}

void WorldBossManager::EndGame() {
    CancelInvoke();   // the repeating breath and one 0.8 s away
    if (CharacterControllData* c = CharacterControllData::Instance()) c->isAttack = false;
    SetBossLayer(kDeadLayer);
    PlayerData& pd = DataController::playerData();
    // Only a strictly higher score is uploaded; an equal one opens the result at once. The best
    // must be stored before the upload, because PostBest reads it from the player data and not
    // from this fight.
    if (pd.bossMaxDamage < hitDamage) {
        ShowLoading(true);
        pd.bossMaxDamage = hitDamage;
        UpdateBossRankCor();
    } else {
        OpenResult();
    }
    Play("idle", true);
    ShowBreath(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->UISound(4, 0.8f);
}

void WorldBossManager::OpenResult() {
    // Both upload callbacks can lead here, and the result must be shown once only.
    if (resultOpened_) return;
    resultOpened_ = true;
    if (DungeonRewardManager* result = DungeonRewardManager::Instance()) result->SetWorldBossResult(hitDamage);
}

// ---- damage ----------------------------------------------------------------------------------

void WorldBossManager::GetDamaged(BigValue damage, int damageCount) {
    // Hits that land after the end must not change a score that may already be stored or on its
    // way.
    if (isDead) return;
    hitDamage += damage;
    if (HitDamage) HitDamage->SetText(DataController::FormatNumberTwo(hitDamage, true));
    HitAni(damageCount);
}

// ---- the new best ----------------------------------------------------------------------------

void WorldBossManager::PostBest(std::function<void()> sent, std::function<void()> finished) {
    WebRequestManager* web = WebRequestManager::Instance();
    // Without a web manager nothing is sent, so only finished runs and bestUnsent keeps its value;
    // a caller waiting for the end is not left hanging.
    if (!web) {
        if (finished) finished();
        return;
    }
    const BigValue& best = DataController::playerData().bossMaxDamage;
    // The score travels as two fields, so a value too large for a double keeps its size: mantissa
    // 1.5 with exponent 400 is sent as "1.5" and "400".
    platform::HttpFields form{{"user_id", DataController::user_id()},
                              {"score_mantissa", Decimal(best.mantissa())},
                              {"score_exponent", std::to_string(best.exponent())}};
    web->PostRequest(
        GameController::server_url + "dragon_rank_up.php", std::move(form),
        [sent = std::move(sent)](const std::string&) {
            // Cleared only on success and before the caller's own callback, so after a failure the
            // flag still tells the lobby to send again.
            bestUnsent = false;
            if (sent) sent();
        },
        std::move(finished));
}

void WorldBossManager::UpdateBossRank() {
    UpdateBossRankCor();
}

void WorldBossManager::UpdateBossRankCor() {
    // Marked before the request leaves, so the best counts as unsent until a success clears it.
    bestUnsent = true;
    // The request may outlast this object, so the callbacks hold a checked reference and do
    // nothing once the manager is gone.
    engine::Ref<WorldBossManager> self(this);
    PostBest([self] { if (self) self->UpdateBossRankCallback(""); },
             // A failed upload still opens the result; the lobby sends the best again.
             [self] {
                 // After a success the first callback has already opened the result, so this one
                 // returns; after a failure it is the one that hides the loading panel and opens
                 // the result.
                 if (!self || self->resultOpened_) return;
                 ShowLoading(false);
                 self->OpenResult();
             });
}

void WorldBossManager::UpdateBossRankCallback(const std::string&) {
    ShowLoading(false);
    OpenResult();
}
