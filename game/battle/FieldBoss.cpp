/*
 * Keeps its own copy of the stage boss's hit points and draws it as stacked layers. The boss-call
 * event fills the pool and fixes the size of one layer, a hit lowers the pool, and the physics
 * step redraws the bars from it. A hit changes only numbers, so the picture follows at the next
 * step. Hits and redraws are ignored until the game's boss flag is up and the layer size is above
 * zero.
 */
#include "battle/FieldBoss.h"

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

namespace {

bool BossUp() {
    GameController* game = GameController::Instance();
    return game && game->isBossMonsterSpawn;
}

void ScaleX(engine::Image* image, float x) {
    if (image) image->transform().localScale.x = x;
}

}  // namespace

void FieldBoss::OnEnable() {
    EventManager::InitBossMonsterEvent.Add(this, &FieldBoss::SetMonster);
    // The fight ends by a clear, a flight or the timer (both raise PushBossMonster), or a death.
    EventManager::BossMonsterDieEvent.Add(this, &FieldBoss::Hide);
    EventManager::PushBossMonsterEvent.Add(this, &FieldBoss::Hide);
    EventManager::CharacterDieEvent.Add(this, &FieldBoss::Hide);
}

void FieldBoss::OnDisable() {
    EventManager::InitBossMonsterEvent.Remove(this, &FieldBoss::SetMonster);
    EventManager::BossMonsterDieEvent.Remove(this, &FieldBoss::Hide);
    EventManager::PushBossMonsterEvent.Remove(this, &FieldBoss::Hide);
    EventManager::CharacterDieEvent.Remove(this, &FieldBoss::Hide);
}

void FieldBoss::SetMonster() {
    if (BossHpPanel) BossHpPanel->SetActive(true);
    const int offset = MapController::Instance() ? MapController::Instance()->StageOffset() : 0;
    maxHp = DataController::GetMonsterHp(DataController::playerData().nomalStageIndex + offset, true);
    curHp = maxHp;
    singleHp = maxHp / BigValue(Layers());
    nowHpRatio = followHpRatio = 1;
    lastHpIndex = Layers();
}

void FieldBoss::Hide() {
    if (BossHpPanel) BossHpPanel->SetActive(false);
}

BigValue FieldBoss::GetRemainder(BigValue dividend, BigValue divisor) {
    if (divisor == BigValue(0)) throw std::invalid_argument("Divisor cannot be zero.");
    // For 700 and 250 the quotient 2.8 truncates to 2, and 700 - 500 leaves 200.
    return dividend - (dividend / divisor).Truncate() * divisor;
}

// With 1000 points in four layers of 250, a hit of 300 leaves 700: the ratio becomes 200 / 250 =
// 0.8 and the layer 2. A change of layer sends the trailing gauge back to full.
void FieldBoss::GetDamaged(BigValue damage) {
    if (!BossUp() || singleHp <= BigValue(0)) return;
    curHp -= damage;
    nowHpRatio = (GetRemainder(curHp, singleHp) / singleHp).ToFloat();
    const int layer = static_cast<int>((curHp / singleHp).Truncate().ToDouble());
    if (layer != lastHpIndex) {
        lastHpIndex = layer;
        followHpRatio = 1;
    }
}

float FieldBoss::GetHpRationInSingleBar(BigValue hpValue) const {
    if (hpValue <= BigValue(0)) return 0;
    const BigValue layers = hpValue / singleHp;
    // An exact multiple has remainder 0 but means a full layer, so 500 points give 1 and not an
    // empty bar.
    if (layers == layers.Truncate()) return 1;
    return (GetRemainder(hpValue, singleHp) / singleHp).ToFloat();
}

std::string FieldBoss::GetColorByLayer(BigValue hpValue) const {
    if (hpValue <= BigValue(0) || HpColors.empty()) return DefaultColor;
    // Ceiling minus one keeps a full layer in its own colour: with layers of 250, both 700 and 750
    // give 2, while 751 gives 3.
    const double layer = (hpValue / singleHp).Ceiling().ToDouble() - 1;
    const auto n = static_cast<long long>(HpColors.size());
    const long long i = (static_cast<long long>(layer) % n + n) % n;
    return HpColors[static_cast<std::size_t>(i)];
}

void FieldBoss::SetHpCount(BigValue hpValue) {
    if (!HpCountText) return;
    if (hpValue <= BigValue(0)) {
        HpCountText->SetText("X 0");
        return;
    }
    HpCountText->SetText("X " + (hpValue / singleHp).Ceiling().ToString());
}

float FieldBoss::FollowGage() {
    // Falls 0.02 a call; once at or below the target it takes the target's value, which also
    // corrects an overshoot.
    followHpRatio = nowHpRatio < followHpRatio ? followHpRatio - 0.02f : nowHpRatio;
    followHpRatio = std::max(followHpRatio, 0.0f);
    return followHpRatio;
}

void FieldBoss::Refresh() {
    if (singleHp <= BigValue(0)) return;
    ScaleX(curHpBar, GetHpRationInSingleBar(curHp));
    ScaleX(followHpBar, FollowGage());
    FollowGage();
    if (curHpBar) curHpBar->SetSprite(GetColorByLayer(curHp));
    // On the last layer this value is zero or less, which yields DefaultColor.
    if (nextHpBar) nextHpBar->SetSprite(GetColorByLayer(curHp - singleHp));
    SetHpCount(curHp);
}

void FieldBoss::FixedUpdate() {
    if (BossUp()) Refresh();
}
