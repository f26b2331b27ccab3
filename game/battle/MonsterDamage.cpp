// Monster: the damage of a hit (judgment rule, roll, penetration, critical tiers, floors), the
// feedback, and the death with its events, rewards and drops.

#include "battle/FieldBoss.h"
#include "battle/MapController.h"
#include "battle/Monster.h"
#include "battle/CharacterControllData.h"
#include "battle/CombatTextManager.h"
#include "battle/DropItem.h"
#include "battle/MonsterSoulObj.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "core/ShakeTool.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "dungeons/PromotionManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <exception>
#include <string>

using Maps = EnumManager::Maps;

namespace {

constexpr int kJudgmentSkill = 112;   // DevilJudgment

Maps NowMap() {
    GameController* game = GameController::Instance();
    // Without a controller the rules of the normal stage apply, the same fallback as in the
    // set-up.
    return game ? game->nowMap : Maps::NomalStage;
}

// A gold critical-rate tier is maxed once its level reached the definition's maximum.
bool Maxed(const DataController& dc, int tier) {
    const PlayerData& pd = DataController::playerData();
    const int levels[4] = {pd.goldCriPerLv_1, pd.goldCriPerLv_2, pd.goldCriPerLv_3, pd.goldCriPerLv_4};
    static const std::string kRows[4] = {"criRate_1", "criRate_2", "criRate_3", "criRate_4"};
    // The tier must be 1 to 4, as it indexes both arrays after subtracting one. A missing
    // definition row counts as not maxed, which holds CriticalTier() at that step.
    auto it = dc.StatInfoObjs.find(kRows[tier - 1]);
    return it != dc.StatInfoObjs.end() && levels[tier - 1] >= it->second.maxlv;
}

double CriDmg(const DataController& dc, int tier) {
    switch (tier) {
        case 1: return dc.criDmg_1;
        case 2: return dc.criDmg_2;
        case 3: return dc.criDmg_3;
        case 4: return dc.criDmg_4;
        case 5: return dc.criDmg_5;
        default: return 1;
    }
}

double HotFactor() {
    GameController* game = GameController::Instance();
    // Experience is multiplied by this, so outside hot time the factor is a neutral 1.
    return game && game->isHotTime ? game->hotTime : 1;
}

// Mission counters need their sheets; a missing row is logged and the kill goes on.
template <class F>
void Mission(const char* what, F raise) {
    // An exception from a mission handler would otherwise leave NomalStageKill() before its
    // collection count and its closing events.
    try {
        raise();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string(what) + ": " + e.what());
    }
}

}  // namespace

// ---- the hit ----------------------------------------------------------------------------------

void Monster::MonsterHit(float damagePer, int hitCount, float time, bool isNomalSkill, int soundNum, int skillIndex,
                         float position_x) {
    // A dead monster stays in the scene until DieCor finishes, so late hits must stop here or they
    // would run Death() and its rewards again.
    if (isDead) return;
    const Maps map = NowMap();
    if (map == Maps::PromotionMap) {
        PromotionManager* trial = PromotionManager::Instance();
        if (trial && trial->isGameEnd) return;
    }
    if (skillIndex == kJudgmentSkill) {
        // The first five judgment hits do full damage. The fifth raises the count to 5 and sets
        // the flag, but the flag was tested before that, so halving starts with the sixth. Three
        // seconds after the fifth hit ResetJudgment() clears both and the count starts over.
        if (isJudgment) {
            damagePer *= 0.5f;
        } else if (JudgmentCount <= 4) {
            if (++JudgmentCount == 5) {
                isJudgment = true;
                Invoke("ResetJudgment", 3.0f, [this] { ResetJudgment(); });
            }
        }
    }
    // Must come before Death(): Hit() sets a new motion and queues a timer, and Death() has to be
    // the one that cancels them.
    Hit(position_x);
    const BigValue total = DamageText(damagePer, hitCount, time, isNomalSkill, soundNum, skillIndex);
    nowHp -= total;
    if (map != Maps::PromotionMap && HpSlider) {
        HpSlider->gameObject().SetActive(true);
        // The bar shows remaining health as a share of the full amount: 250 of 1,000 gives 0.25.
        // The test on hp avoids dividing by zero.
        HpSlider->SetValue(hp > BigValue(0) ? (nowHp / hp).ToFloat() : 0.0f);
    }
    if (nowHp <= BigValue(0)) Death(hitCount, time);
}

void Monster::ResetJudgment() {
    isJudgment = false;
    JudgmentCount = 0;
}

int Monster::CriticalTier(float c) {
    DataController* dc = DataController::Instance();
    if (!dc) return 0;
    // The tiers form a ladder. Until a tier is maxed the roll decides between it and the one
    // below; once maxed it is guaranteed and the roll moves on to the next. With tiers 1 and 2
    // maxed and criPer_3 at 30, a roll of 12 gives tier 3 and a roll of 50 gives tier 2.
    if (!Maxed(*dc, 1)) return c < dc->criPer_1 ? 1 : 0;
    if (!Maxed(*dc, 2)) return c < dc->criPer_2 ? 2 : 1;
    if (!Maxed(*dc, 3)) return c < dc->criPer_3 ? 3 : 2;
    if (!Maxed(*dc, 4)) return c < dc->criPer_4 ? 4 : 3;
    // With all four tiers maxed, tier 4 is the least a hit gets; tier 5 also needs a staff index
    // of at least 40.
    return DataController::playerData().equipStaffIndex >= 40 && c < dc->criPer_5 ? 5 : 4;
}

BigValue Monster::SubHit(const BigValue& def, float damagePer, bool isBoss, bool isNomalSkill, int& tier) {
    // Made once: every hit of every strike passes here.
    static const BigValue floor(10), fullPenetration(10), zero(0), half(0.5);
    tier = 0;
    DataController* dc = DataController::Instance();
    // Without player data the hit still does the minimum of 10, and tier has already been set to 0
    // for the caller.
    if (!dc) return floor;
    const PlayerData& pd = DataController::playerData();
    const bool relicRoll = pd.nomalRelicCounts.size() > 2 && pd.nomalRelicCounts[2] == 100;
    // The relic at a count of exactly 100 raises the top of the attack roll from 1.0 to 1.2; the
    // lower end stays at atk_vol.
    const float r = engine::Random::Range(dc->atk_vol, relicRoll ? 1.2f : 1.0f);
    // A target without defence counts as fully penetrated.
    BigValue p = def > zero ? dc->penetration / def : fullPenetration;
    // Penetration 500 against defence 200 gives a factor of 2.5; against defence 20 it would be 25
    // and is cut to 10.
    if (p >= fullPenetration) p = fullPenetration;
    // All factors multiply, so their order does not matter: attack 1,000, roll 1, penetration
    // factor 2 and damagePer 0.5 give 1,000 when the other factors are 1.
    BigValue d = BigValue(r) * dc->atk * p * BigValue(damagePer) * (isBoss ? dc->bossDmg : dc->extraDmg) *
                 (isNomalSkill ? dc->basicDmg : dc->skillDmg) * BigValue(dc->lastDmg);
    tier = CriticalTier(engine::Random::Range(0.0f, 100.0f));
    if (tier >= 1) d *= BigValue(CriDmg(*dc, tier));
    if (d < floor) d = floor;
    const bool low = p < half;
    // Below half penetration the result is replaced by 10 whatever the other factors and the
    // critical gave: penetration 40 against defence 100 is 0.4, so the hit does 10. The tier still
    // reports the critical that was rolled.
    if (low) d = floor;
    UIManager* ui = UIManager::Instance();
    // The alert follows the latest sub-hit, and SetActive is called just when its state has to
    // change.
    if (ui && ui->PenetAlert && ui->PenetAlert->activeSelf() != low) ui->PenetAlert->SetActive(low);
    return d;
}

BigValue Monster::DamageText(float damagePer, int damageCount, float time, bool isNomalSkill, int soundNum,
                             int skillIndex) {
    std::vector<BigValue> damages;
    std::vector<int> tiers;
    // A negative count reserves nothing and skips the loop, so the total is zero.
    damages.reserve(static_cast<std::size_t>(std::max(damageCount, 0)));
    tiers.reserve(damages.capacity());
    BigValue total(0);
    for (int i = 0; i < damageCount; ++i) {
        int tier = 0;
        // Sub-hits roll separately for attack and critical, so one strike can mix tiers. Both
        // lists grow together, which keeps entry i of one matched to entry i of the other.
        const BigValue d = SubHit(def, damagePer, isBoss, isNomalSkill, tier);
        damages.push_back(d);
        tiers.push_back(tier);
        total += d;
    }

    const engine::Vector3 at = DamageTransform ? DamageTransform->position() : transform().position();
    const engine::Vector3 hitAt = HitPosition ? HitPosition->position() : transform().position();
    // The lists are moved into the call and must not be used after it; the total was summed
    // beforehand for that reason.
    if (CombatTextManager* text = CombatTextManager::Instance())
        text->DamageText(at, hitAt, std::move(damages), time, std::move(tiers), soundNum, skillIndex, 0.3f,
                         isNomalSkill);
    if (!isParticle && skeletonAnimation) {
        if (ShakeTool* shake = ShakeTool::Instance())
            shake->Shake(&skeletonAnimation->transform(), isBoss ? 0.1f : 0.05f,
                         static_cast<float>(damageCount) * 0.01f + 0.1f, OriginPos);
        HitAni(damageCount);
    }
    if (NowMap() == Maps::PromotionMap)
        if (PromotionManager* trial = PromotionManager::Instance()) trial->GetDamaged(total);
    GameController* game = GameController::Instance();
    // While the boss flag is set the total goes to the map and the boss bar, whichever monster was
    // struck, since isBoss is not tested here.
    if (game && game->isBossMonsterSpawn) {
        if (MapController* map = MapController::Instance()) map->GetDamaged(total);
        if (FieldBoss* bar = engine::World::Current().FindObjectOfType<FieldBoss>()) bar->GetDamaged(total);
    }
    return total;
}

// ---- death ------------------------------------------------------------------------------------

void Monster::Death(int hitCount, float time) {
    // Drops the recoil and chase timers that Hit() may have queued moments ago; a ResetHit firing
    // later would set motion back to walking. The death routine is a coroutine, so cancelling
    // invokes does not affect it.
    CancelInvoke();
    motion = -1;
    engine::GameObject& root = ObjectTransform ? *ObjectTransform : gameObject();
    root.layer = 7;
    isDead = true;
    if (body()) body()->velocity = {};
    ReturnHpBar();
    if (isTarget) {
        // The mark is taken off before the event, so listeners find this monster no longer
        // targeted.
        DeTarget();
        EventManager::Instance().TargetMonsterDie();
    }
    // Removal waits until the sub-hits have had their time: 6 hits at 0.1 seconds delay it by 0.6
    // seconds. The events and rewards below do not wait.
    DieProcess(static_cast<float>(hitCount) * time);

    auto bossEffect = [this] {
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (engine::GameObject* effect = pools ? pools->Spawn("BossMonsterDieEffect") : nullptr)
            if (HitPosition) effect->transform().SetPosition(HitPosition->position());
    };
    EventManager& bus = EventManager::Instance();
    switch (NowMap()) {
        case Maps::NomalStage:
            if (isBoss) {
                GameController* game = GameController::Instance();
                // The flag is cleared before BossMonsterDie and the kill count after it, so
                // handlers of that event see the boss as gone but still read the old count.
                if (game) game->isBossMonsterSpawn = false;
                bus.BossMonsterDie();
                if (game) game->stageDieMonsterCount = 0;
                bossEffect();
                // A stage boss pays three times the experience of an ordinary kill on the same
                // stage, before the hot time factor.
                bus.GetExp(DataController::GetMonsterExp(DataController::playerData().nomalStageIndex) * 3 *
                           HotFactor());
            } else {
                NomalStageKill();
            }
            break;
        case Maps::ReinforceStoneDungeon:
        case Maps::GuildDungeon:
            if (isBoss) {
                bossEffect();
                bus.DungeonBossDie();
            } else {
                bus.MonsterDie();
            }
            break;
        // No death event is raised for this map; the trial learns of the damage through
        // GetDamaged() in DamageText().
        case Maps::PromotionMap: bossEffect(); break;
        case Maps::WorldBoss:
        case Maps::RealWorldBoss: break;
        default: bus.MonsterDie(); break;
    }
}

void Monster::NomalStageKill() {
    PlayerData& pd = DataController::playerData();
    GetItem();
    // The count stops at the number needed to clear the stage: with 50 needed, kill 51 leaves it
    // at 50.
    if (GameController* game = GameController::Instance())
        if (game->stageDieMonsterCount < DataController::GetStageClearCount(pd.nomalStageIndex))
            game->stageDieMonsterCount += 1;
    EventManager& bus = EventManager::Instance();
    bus.GetExp(DataController::GetMonsterExp(pd.nomalStageIndex) * HotFactor());
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("monsterKill", 1);
    // The missions are wrapped one by one, so a failure in one does not keep the others from
    // counting.
    Mission("DailyMission", [&] { bus.DailyMission(1, 1); });
    Mission("WeeklyMission", [&] { bus.WeeklyMission(1, 1); });
    Mission("RepeatMission", [&] { bus.RepeatMission(0, 1); });
    Mission("RepeatMission", [&] { bus.RepeatMission(6, 1); });
    Mission("GuildMission", [&] { bus.GuildMission(1, 1); });
    Mission("GuildMission", [&] { bus.GuildMission(2, 1); });
    Mission("GuildMission", [&] { bus.GuildMission(3, 1); });
    if (pd.randomEventCount <= 4) pd.randomEventMonsterCount += 1;
    // Kinds are counted from 1 and the list from 0, so kind 3 raises entry 2. Kind 0 or one past
    // the end of the list is skipped.
    const int kind = MapController::Instance() ? MapController::Instance()->monsterIndex : 1;
    if (kind >= 1 && static_cast<std::size_t>(kind) <= pd.monsterCollections.size())
        pd.monsterCollections[static_cast<std::size_t>(kind - 1)] += 1;
    // Raised after the counters have changed, so handlers read totals that already include this
    // kill.
    bus.MonsterDie();
    bus.MonsterCollect();
}

// ---- drops ------------------------------------------------------------------------------------

std::vector<int> Monster::SpreadSlots(int count) {
    std::vector<int> slots;
    if (count <= 0) return slots;
    slots.reserve(static_cast<std::size_t>(count));
    // Slots run from far left to far right. Five pickups give 7, 3, 0, 4, 8 and four give 5, 1, 2,
    // 6; an even count has no middle piece and uses its own series of numbers.
    const int half = count / 2;
    if (count % 2 == 1) {
        for (int i = half; i >= 1; --i) slots.push_back(4 * i - 1);
        slots.push_back(0);
        for (int i = 1; i <= half; ++i) slots.push_back(4 * i);
    } else {
        for (int i = half; i >= 1; --i) slots.push_back(4 * i - 3);
        for (int i = 1; i <= half; ++i) slots.push_back(4 * i - 2);
    }
    return slots;
}

void Monster::GetItem() {
    const PlayerData& pd = DataController::playerData();
    DataController* dc = DataController::Instance();
    // Gold drops on each kill, so the list is never empty; the other codes join it by separate
    // rolls.
    std::vector<std::string> codes{"gold"};
    const double stone = dc ? dc->skinAbilityDropStone : 0;
    const double dice = dc ? dc->skinAbilityDropDice : 0;
    if (stone > engine::Random::Range(0.0f, 100.0f)) codes.emplace_back("stone");
    if (dice > engine::Random::Range(0.0f, 100.0f)) codes.emplace_back("dice");
    // The rate is a percentage scaled to a roll out of 100,000: a rate of 0.5 becomes 500, about
    // one kill in 200. The three equipment slots roll independently, so one kill can drop several.
    const float equip = DataController::GetEquipRate(pd.nomalStageIndex) * 1000;
    for (const char* slot : {"hat", "glove", "robe"})
        if (equip > static_cast<float>(engine::Random::Range(0, 100000))) codes.emplace_back(slot);
    if (engine::Random::Range(0, 100) == 0) codes.emplace_back("ruby");
    if (engine::Random::Range(0, 100) == 0) codes.emplace_back("costume_coin");

    // The word event: before its end date and while today's reward is unclaimed; day -1 is none.
    GameController* game = GameController::Instance();
    TimeManager* clock = TimeManager::Instance();
    const int day = pd.event_attendance2;
    // The order of the tests matters: the pointers are checked before they are used, and the day
    // is checked against both ends of the list before it indexes it.
    if (game && game->configData && clock && clock->currentTime && *clock->currentTime < game->configData->event_2 && day >= 0 &&
        static_cast<std::size_t>(day) < pd.event_attendanceCheck2_re.size() &&
        !pd.event_attendanceCheck2_re[static_cast<std::size_t>(day)] && engine::Random::Range(0, 100) == 0)
        codes.push_back("word_" + std::to_string(engine::Random::Range(0, 12)));

    // From stage index 500 on, rolls 0 to 4 all count, so roughly one kill in twenty releases a
    // soul. It is spawned apart from the list and takes no spread slot.
    if (pd.nomalStageIndex >= 500 && engine::Random::Range(0, 100) <= 4) CreateMonsterSoul();

    const engine::Vector3 at = (ObjectTransform ? ObjectTransform->transform() : transform()).position();
    // One slot is made for each code, which is what lets the loop below index both lists with i.
    const std::vector<int> slots = SpreadSlots(static_cast<int>(codes.size()));
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools) return;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        engine::GameObject* drop = pools->Spawn("DropItem");
        if (!drop) continue;
        drop->transform().SetPosition(at);
        if (auto* item = drop->GetComponent<DropItem>()) {
            // The name is set before SetItemData() runs, as a pooled drop may still hold the name
            // from its last use.
            item->itemName = codes[i];
            item->SetItemData(slots[i]);
        }
    }
}

void Monster::CreateMonsterSoul() {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* orb = pools ? pools->Spawn("MonsterSoulObj") : nullptr;
    if (!orb) return;
    orb->transform().SetPosition((ObjectTransform ? ObjectTransform->transform() : transform()).position());
    if (auto* soul = orb->GetComponent<MonsterSoulObj>()) {
        CharacterControllData* character = CharacterControllData::Instance();
        // Both ends are assigned before Setting() is called, so it does not start from what a
        // reused orb held before. The enemy is null when there is no character.
        soul->master = HitPosition;
        soul->enemy = character ? character->CharacterTransform : nullptr;
        soul->Setting();
    }
}
