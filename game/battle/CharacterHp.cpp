// Sections: contact and breath · death · regeneration and reset

#include "battle/CharacterHp.h"

#include "battle/CharacterControllData.h"
#include "battle/CombatTextManager.h"
#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "dungeons/PromotionManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Slider.h"

#include <algorithm>

using MapKind = EnumManager::Maps;

namespace {

// The row's ability index, the level clamped into the sheet (a bad level must not read past it).
template <class Row>
const Row* RowAt(const std::vector<Row>& rows, int index) {
    // With no rows the upper bound for the clamp would be -1, so null goes back instead and
    // callers must test for it.
    if (rows.empty()) return nullptr;
    // With 50 rows, index 80 reads row 49 and index -3 reads row 0.
    return &rows[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(rows.size()) - 1))];
}

// Without a controller, or with a slot past the end of the list, the level is 0, which RowAt turns
// into the first row.
int Level(std::size_t slot) {
    GameController* game = GameController::Instance();
    return game && slot < game->enterDungeonLevels.size() ? game->enterDungeonLevels[slot] : 0;
}

template <class Row>
int Ability(const std::vector<Row>& rows, int index) {
    const Row* row = RowAt(rows, index);
    return row ? row->abilityIndex : 0;
}

CharacterControllData* Character() { return CharacterControllData::Instance(); }

// Without a character object this answers false, so damage still runs its course.
bool CharacterDead() {
    CharacterControllData* c = Character();
    return c && c->isDie;
}

}  // namespace

// ---- contact and breath -------------------------------------------------------------------------

bool CharacterHp::AbilityIndex(int& d, bool& towerPenet) {
    GameController* game = GameController::Instance();
    // Without a controller the map counts as the normal stage, so the index comes from the
    // player's saved stage.
    const MapKind map = game ? game->nowMap : MapKind::NomalStage;
    const PlayerData& pd = DataController::playerData();
    const GameData::Tables& t = GameData::tables();
    towerPenet = false;
    switch (map) {
        case MapKind::NomalStage: {
            d = pd.nomalStageIndex;
            MapController* mc = MapController::Instance();
            // While a boss is out, the map's offset is added to the stage index; with no map
            // controller the plain index stands.
            if (game && game->isBossMonsterSpawn && mc) d += mc->StageOffset();
            return true;
        }
        // Dungeons with a chosen level read slots 0, 1, 2, 4, 5 and 6 of enterDungeonLevels, while
        // the promotion trial, both towers and the guild dungeon go by the player's saved
        // progress.
        case MapKind::ReinforceStoneDungeon: d = Ability(t.dungeonStoneInfo, Level(0)); return true;
        case MapKind::SkillDungeon: d = Ability(t.dungeonSkillInfo, Level(1)); return true;
        case MapKind::SummonDungeon: d = Ability(t.dungeonSummonInfo, Level(2)); return true;
        case MapKind::PromotionMap: d = Ability(t.promotionInfo, pd.promotionLevel); return true;
        case MapKind::InfinityTower: {
            // The row itself is kept here, because its type is needed as well as its ability
            // index.
            const auto* row = RowAt(t.towerInfo, pd.infinityTowerIndex);
            d = row ? row->abilityIndex : 0;
            towerPenet = row && (row->type == 3 || row->type == 4);
            return true;
        }
        case MapKind::GuildDungeon: d = Ability(t.guildDungeonInfo, pd.guildDungeonIndex2); return true;
        case MapKind::GoldDungeon: d = Ability(t.goldDungeonInfo, Level(4)); return true;
        case MapKind::AuraDungeon: d = Ability(t.dungeonAuraInfo, Level(5)); return true;
        case MapKind::HextechTower: d = Ability(t.hextechTowerInfo, pd.infinityTowerIndex2); return true;
        case MapKind::HextechDungeon: d = Ability(t.hextechDungeonInfo, Level(6)); return true;
        // The index is left untouched on this path, so a caller must test the result before using
        // it.
        default: return false;
    }
}

// Penetration 300 against defence 100 gives a ratio of 3: the alert is on and the hit is three
// times the monster's attack. With the tower factor the same hit has a ratio of 4.5.
BigValue CharacterHp::ContactDamage(int d, bool towerPenet, bool& alert) {
    BigValue penet = DataController::GetMonsterPenet(d);
    if (towerPenet) penet = penet * BigValue(1.5);
    DataController* dc = DataController::Instance();
    const BigValue def = dc ? dc->def : BigValue(0);
    // A defence of 0 counts as the cap: the ratio would be unbounded.
    BigValue r = def > BigValue(0) ? penet / def : BigValue(10);
    alert = r >= BigValue(2);
    if (r >= BigValue(10)) r = BigValue(10);
    BigValue damage = DataController::GetMonsterAtk(d) * r;
    if (damage < BigValue(1)) damage = BigValue(1);
    return damage;
}

void CharacterHp::OnTriggerStay2D(engine::Collider2D& other) {
    const int layer = other.gameObject().layer;
    if (layer != 8 && layer != 13) return;
    if (isHit || !(nowHp > BigValue(0)) || invincibility) return;
    // Set before the hit is worked out, because this callback repeats while the colliders overlap;
    // further contact is refused until ResetHitTime or ResetCharacterState clears the flag.
    isHit = true;
    Hit();
}

// Tests neither isHit nor invincibility: those gates sit in OnTriggerStay2D, so a direct call gets
// past them.
void CharacterHp::Hit() {
    GameController* game = GameController::Instance();
    const MapKind map = game ? game->nowMap : MapKind::NomalStage;
    if (map == MapKind::WorldBoss || map == MapKind::RealWorldBoss) return;
    if (map == MapKind::PromotionMap) {
        PromotionManager* trial = PromotionManager::Instance();
        if (trial && trial->isGameEnd) return;
    }
    if (CharacterDead()) return;
    int d = 0;
    bool tower = false;
    if (!AbilityIndex(d, tower)) return;
    bool alert = false;
    Damage(ContactDamage(d, tower, alert));
    if (UIManager* ui = UIManager::Instance(); ui && ui->DefAlert) ui->DefAlert->SetActive(alert);
    // A survivor can be hit again after one second. A fatal hit starts no timer, so isHit stays
    // set until the character is reset.
    if (nowHp > BigValue(0)) {
        Invoke("ResetHitTime", 1.0f, [this] { ResetHitTime(); });
        return;
    }
    const bool stage = map == MapKind::NomalStage;
    Dead(true, stage, !stage);
}

// The caller supplies the ability index, so the breath does not depend on the map kind. It checks
// neither isHit nor invincibility, and a death here stops dungeon repeat without falling back a
// stage.
void CharacterHp::DragonBreath(int abilityIndex) {
    if (CharacterDead()) return;
    bool alert = false;
    Damage(ContactDamage(abilityIndex, false, alert));
    if (UIManager* ui = UIManager::Instance(); ui && ui->DefAlert) ui->DefAlert->SetActive(alert);
    if (nowHp > BigValue(0)) {
        Invoke("ResetHitTime", 1.0f, [this] { ResetHitTime(); });
        return;
    }
    Dead(true, false, true);
}

void CharacterHp::Damage(const BigValue& damage) {
    // This may go below zero; ShowBar clamps the bar, and callers test for death with nowHp > 0.
    nowHp -= damage;
    if (CharacterAni) CharacterAni->Play("HitEffect", 0);
    ShowBar();
    if (CombatTextManager* text = CombatTextManager::Instance())
        text->CharacterDamageText(DamageTranform ? DamageTranform->position() : transform().position(), damage);
}

// ---- death --------------------------------------------------------------------------------------

void CharacterHp::Dead(bool raiseEvent, bool fallBack, bool stopRepeat) {
    // isDie is set before the event goes out, so a listener already finds the character dead, and
    // Hit and DragonBreath turn away further damage.
    if (CharacterControllData* c = Character()) {
        c->StopMotion();
        c->isDie = true;
    }
    if (SkeletonObject) SkeletonObject->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(7, 1);
    if (DieAni) DieAni->Play("Die");
    if (stopRepeat) DataController::playerData().RepeatDungeonSetting = false;
    if (raiseEvent) EventManager::Instance().CharacterDie();
    // The panel comes at 0.5 s and the map change at 1.5 s, so the defeat shows for a second
    // before the stage falls back.
    if (fallBack) {
        Invoke("DelayResetMap", 1.5f, [this] { DelayResetMap(); });
        Invoke("DelayPanel", 0.5f, [this] { DelayPanel(); });
    }
}

// Kills without touching nowHp. Unlike a fatal hit, it raises no event on the normal stage, and it
// leaves the repeat setting alone everywhere.
void CharacterHp::Die() {
    GameController* game = GameController::Instance();
    const bool stage = !game || game->nowMap == MapKind::NomalStage;
    Dead(!stage, stage, false);
}

void CharacterHp::DelayPanel() {
    GameController* game = GameController::Instance();
    // dieTime works as a latch: once it is 1, later calls open nothing until it is back at 0.
    if (!game || game->dieTime != 0) return;
    game->dieTime = 1;
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::DiePanel, true);
}

void CharacterHp::DelayResetMap() {
    if (MapController* map = MapController::Instance()) map->PrevStageWithDie();
}

// ---- regeneration and reset ---------------------------------------------------------------------

void CharacterHp::HealRoof() {
    // A tick cannot revive a character at zero or below, and a full bar plays no effect and adds
    // nothing to heals.
    if (!(nowHp > BigValue(0)) || nowHp == hp) return;
    DataController* dc = DataController::Instance();
    const BigValue regen = dc ? dc->hpRegen : BigValue(0);
    if (nowHp + regen < hp)
        nowHp += regen;
    else
        nowHp = hp;
    ShowBar();
    if (HealEffect) {
        // Switched off and on again so that an effect still active from the previous tick starts
        // over.
        HealEffect->SetActive(false);
        HealEffect->SetActive(true);
    }
    ++heals;
}

void CharacterHp::ResetHp() {
    DataController* dc = DataController::Instance();
    hp = dc ? dc->hp : BigValue(1);
    nowHp = hp;
    if (HpSlider) HpSlider->SetValue(1);
}

// Keeps the current points unless they exceed the new maximum: 80 of 100 becomes 60 of 60 if it
// drops, or 80 of 200 if it rises, with the bar at 0.4.
void CharacterHp::SetMaxHp() {
    DataController* dc = DataController::Instance();
    hp = dc ? dc->hp : BigValue(1);
    if (nowHp > hp) nowHp = hp;
    ShowBar();
}

void CharacterHp::ShowBar() {
    if (!HpSlider) return;
    // The zero test avoids dividing by an unset maximum; -20 of 100 gives -0.2 and shows as 0.
    HpSlider->SetValue(hp > BigValue(0) ? std::clamp((nowHp / hp).ToFloat(), 0.0f, 1.0f) : 0.0f);
}

void CharacterHp::ResetCharacterState() {
    if (CharacterControllData* c = Character()) c->isDie = false;
    ResetHp();
    isHit = false;
    // A timer left from an earlier hit would otherwise clear isHit in the new life and cut short
    // the pause after its first hit.
    CancelInvoke("ResetHitTime");
    if (SkeletonObject) SkeletonObject->SetActive(true);
    if (DieAni) DieAni->Play("Default");
}

void CharacterHp::OnEnable() {
    // Enabling again keeps the current points; they are filled only while no maximum has been set.
    if (!(hp > BigValue(0))) ResetHp();
    // Cancelled first, so that enabling twice does not leave two heal timers running.
    CancelInvoke("HealRoof");
    InvokeRepeating("HealRoof", 3.0f, 3.0f, [this] { HealRoof(); });
}
