/*
 * Turns a batch of damage values into a timed run of hit effects, floating numbers and sounds.
 * Both DamageText overloads go through Begin, which drops the batch in sleep mode or else starts
 * the Sequence coroutine; that takes one value at a time and draws its objects from the pool
 * manager. On the RealWorldBoss map each value is also summed per skill, and the analysis rows are
 * redrawn from those sums. Batches may overlap, sharing the depth counter and the damage table.
 * Four events, subscribed while the component is enabled, stop the running batches.
 */
#include "battle/CombatTextManager.h"

#include "battle/DamageText.h"
#include "core/ObjectPoolManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/SoundManager.h"
#include "core/Wait.h"
#include "data/DataController.h"
#include "growth/CombatAnalysisItem.h"
#include "startup/SleepManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace {

// Row names built once: every hit asks.
bool Maxed(int level, int row) {
    static const std::string kRows[3] = {"criRate_1", "criRate_2", "criRate_3"};
    DataController* dc = DataController::Instance();
    if (!dc) return false;
    auto it = dc->StatInfoObjs.find(kRows[row]);
    // A row missing from the stat table counts as not maxed, so the number style stays at the
    // lower step.
    return it != dc->StatInfoObjs.end() && level >= it->second.maxlv;
}

const std::string kNumberKeys[5] = {"DamageText", "DamageText1", "DamageText2", "DamageText3", "DamageText4"};
const std::string kEffectKeys[4] = {"HitEffect1", "HitEffect2", "HitEffect3", "HitEffect4"};

}  // namespace

// ---- number sequences ---------------------------------------------------------------------------

const std::string& CombatTextManager::NumberKey() {
    // The first critical row that is not maxed decides the style: with row 1 maxed and row 2 not,
    // the key is DamageText1. The staff index matters only once all three rows are maxed.
    const PlayerData& pd = DataController::playerData();
    if (!Maxed(pd.goldCriPerLv_1, 0)) return kNumberKeys[0];
    if (!Maxed(pd.goldCriPerLv_2, 1)) return kNumberKeys[1];
    if (!Maxed(pd.goldCriPerLv_3, 2)) return kNumberKeys[2];
    return pd.equipStaffIndex >= 40 ? kNumberKeys[4] : kNumberKeys[3];
}

const std::string& CombatTextManager::EffectKey(bool isNomalSkill, int skillIndex, int tier, bool& rotated) {
    rotated = tier >= 1;
    // Four skill numbers of the normal set get the heavier effects: skill 5 gives HitEffect4 at
    // tier 0 and HitEffect3 on a critical, where skill 4 gives HitEffect1 and HitEffect2.
    const bool heavy = isNomalSkill && (skillIndex == 3 || skillIndex == 5 || skillIndex == 7 || skillIndex == 9);
    if (heavy) return tier == 0 ? kEffectKeys[3] : kEffectKeys[2];
    return tier == 0 ? kEffectKeys[0] : kEffectKeys[1];
}

void CombatTextManager::DamageText(engine::Vector3 position, engine::Transform* effectPosition,
                                   std::vector<BigValue> texts, float time, std::vector<int> criticalIndex,
                                   int soundNum, int skillIndex, float randPos, bool isNomalSkill) {
    // Without a transform the effects fall back to the point where the numbers appear.
    Begin(position, effectPosition, effectPosition ? effectPosition->position() : position, std::move(texts), time,
          std::move(criticalIndex), soundNum, skillIndex, randPos, isNomalSkill);
}

void CombatTextManager::DamageText(engine::Vector3 position, engine::Vector3 effectPoint, std::vector<BigValue> texts,
                                   float time, std::vector<int> criticalIndex, int soundNum, int skillIndex,
                                   float randPos, bool isNomalSkill) {
    Begin(position, nullptr, effectPoint, std::move(texts), time, std::move(criticalIndex), soundNum, skillIndex,
          randPos, isNomalSkill);
}

void CombatTextManager::Begin(engine::Vector3 position, engine::Transform* effectPosition, engine::Vector3 effectPoint,
                              std::vector<BigValue> texts, float time, std::vector<int> criticalIndex, int soundNum,
                              int skillIndex, float randPos, bool isNomalSkill) {
    SleepManager* sleep = SleepManager::Instance();
    // Checked once, before the batch starts; a dropped batch adds nothing to the damage table
    // either, as the recording happens inside the sequence.
    if (sleep && sleep->isSleepMode) return;
    // The vectors are moved into by-value parameters, so the coroutine owns them across its waits,
    // long after the caller has returned.
    StartCoroutine(Sequence(position, effectPosition, effectPoint, std::move(texts), time, std::move(criticalIndex),
                            soundNum, skillIndex, randPos, isNomalSkill));
}

engine::Routine CombatTextManager::Sequence(engine::Vector3 position, engine::Transform* effectPosition,
                                            engine::Vector3 effectPoint, std::vector<BigValue> texts, float time, std::vector<int> criticalIndex,
                                            int soundNum, int skillIndex, float randPos, bool isNomalSkill) {
    // Counted while it runs; a stop destroys the frame, and with it this.
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running{running_};
    // The monster may be destroyed during a wait, so the raw transform is read only while this
    // reference to its object still holds.
    engine::Ref<engine::GameObject> effectOwner(effectPosition ? &effectPosition->gameObject() : nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The first value shows at once; three values at 0.1 s come at 0, 0.1 and 0.2 s.
        if (i > 0) co_await Wait::GetWait(time);
        // Fetched again after each wait, so a graphics setting changed in mid-batch applies from
        // the next hit.
        const PlayerData& pd = DataController::playerData();
        // The tier list may be shorter than the values; hits beyond its end count as non-critical.
        const int tier = i < criticalIndex.size() ? criticalIndex[i] : 0;
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (pd.EffectLevel == 0) {
            bool rotated = false;
            const std::string& key = EffectKey(isNomalSkill, skillIndex, tier, rotated);
            // The struck monster's hit point where it stands now; its last place once it is gone.
            if (effectOwner) effectPoint = effectPosition->position();
            // The scatter goes on a copy, so offsets do not pile up in effectPoint from hit to
            // hit.
            engine::Vector3 at = effectPoint;
            at.x += engine::Random::Range(-randPos, randPos);
            at.y += engine::Random::Range(-randPos, randPos);
            if (engine::GameObject* effect = pools ? pools->Spawn(key) : nullptr) {
                effect->transform().SetPosition(at);
                effect->transform().localEulerAngles = {0, 0, rotated ? engine::Random::Range(0.0f, 360.0f) : 0.0f};
            }
        }
        GameController* game = GameController::Instance();
        // Recorded whatever the graphics settings are, so hiding effects or numbers does not
        // change the analysis.
        if (game && game->nowMap == EnumManager::Maps::RealWorldBoss) AddDamage(skillIndex, texts[i]);
        if (pd.DamageGraphicLevel == 0) {
            if (engine::GameObject* number = pools ? pools->Spawn(NumberKey()) : nullptr) {
                number->transform().SetPosition(position);
                // Pooled objects keep their last state, so the rotation is cleared on each spawn.
                number->transform().localEulerAngles = {};
                // The leading :: is needed: inside this class the plain name means the DamageText
                // member functions, not the component.
                if (auto* label = number->GetComponent<::DamageText>())
                    label->CreateText(DataController::FormatNumberTwo(texts[i], true), tier);
            }
        }
        // Moves the next number of this batch to a lower z. The step grows by 0.0001 per hit over
        // all batches and restarts after passing 1: from a count of 0, the first four numbers sit
        // at 0, 0, -0.0001 and -0.0003 relative to the start.
        position.z -= count;
        count += 0.0001f;
        if (count > 1) count = 0;
        if (SoundManager* sound = SoundManager::Instance()) sound->HitSound(soundNum);
    }
}

// The manager runs no routines but its sequences.
void CombatTextManager::StopCor() { StopAllCoroutines(); }

// ---- character numbers --------------------------------------------------------------------------

void CombatTextManager::CharacterDamageText(engine::Vector3 position, const BigValue& damage) {
    // Uses CreateText2, which plays an animation from the label's animator instead of starting the
    // random float of monster hits.
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* number = pools ? pools->Spawn(characterDamageText) : nullptr;
    if (!number) return;
    number->transform().SetPosition(position);
    number->transform().localEulerAngles = {};
    if (auto* label = number->GetComponent<::DamageText>())
        label->CreateText2(DataController::FormatNumberTwo(damage, true));
}

// ---- combat analysis ----------------------------------------------------------------------------

void CombatTextManager::AddDamage(int skillIndex, const BigValue& damage) {
    // The skill's sum and the total grow together, which keeps the shares adding up to 1.
    auto it = CombatDamages.find(skillIndex);
    if (it == CombatDamages.end())
        CombatDamages.emplace(skillIndex, damage);
    else
        it->second += damage;
    totalDamage += damage;
    SetCombatAnalysisUI();
}

void CombatTextManager::SetCombatAnalysisUI() {
    // The map is ordered by skill index, so the ranking is made on a copy; the stable sort leaves
    // equal sums in ascending skill order.
    std::vector<std::pair<int, BigValue>> rows(CombatDamages.begin(), CombatDamages.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // More skills than rows: the smallest shares are left out.
    const std::size_t shown = std::min(rows.size(), CombatAnalysisItems.size());
    for (std::size_t i = 0; i < shown; ++i) {
        CombatAnalysisItem* item = CombatAnalysisItems[i];
        if (!item) continue;
        item->gameObject().SetActive(true);
        // The guard avoids dividing by a zero total; 30 out of 120 gives a share of 0.25.
        const double share = totalDamage > BigValue(0) ? (rows[i].second / totalDamage).ToDouble() : 0.0;
        item->SetCombatData(rows[i].first, rows[i].second, share);
    }
}

void CombatTextManager::ResetCombatDamage() {
    CombatDamages.clear();
    totalDamage = BigValue(0);
    // SetCombatAnalysisUI only switches rows on, so rows of the previous fight have to be hidden
    // here.
    for (CombatAnalysisItem* item : CombatAnalysisItems)
        if (item) item->gameObject().SetActive(false);
}

void CombatTextManager::OnClickCombatAnalysis() {
    if (isAnalysisOpen) {
        if (Ani) Ani->Play("Close");
        // The button shows the action the next click will take, hence the open sprite once the
        // panel closes.
        if (OpenButtonImage) OpenButtonImage->SetSprite(OpenSprite);
    } else {
        if (Ani) Ani->Play("Open");
        if (OpenButtonImage) OpenButtonImage->SetSprite(CloseSprite);
    }
    isAnalysisOpen = !isAnalysisOpen;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void CombatTextManager::Awake() {
    GameController* game = GameController::Instance();
    // On other maps the table is not fed by the sequences, and the panel is left as the scene has
    // it.
    if (game && game->nowMap == EnumManager::Maps::RealWorldBoss) {
        CombatDamages.clear();
        totalDamage = BigValue(0);
        ResetCombatDamage();
        if (CombatAnalysisPanel) CombatAnalysisPanel->SetActive(true);
    }
}

void CombatTextManager::OnEnable() {
    // Each of these moments ends all running batches, so late numbers do not appear after the
    // change.
    EventManager::InitBossMonsterEvent.Add(this, &CombatTextManager::StopCor);
    EventManager::InitDungeonBossMonsterEvent.Add(this, &CombatTextManager::StopCor);
    EventManager::PushBossMonsterEvent.Add(this, &CombatTextManager::StopCor);
    EventManager::StartSceneLoadEvent.Add(this, &CombatTextManager::StopCor);
}

void CombatTextManager::OnDisable() {
    // Must mirror OnEnable entry by entry, or an event would keep calling this object after it is
    // disabled.
    EventManager::InitBossMonsterEvent.Remove(this, &CombatTextManager::StopCor);
    EventManager::InitDungeonBossMonsterEvent.Remove(this, &CombatTextManager::StopCor);
    EventManager::PushBossMonsterEvent.Remove(this, &CombatTextManager::StopCor);
    EventManager::StartSceneLoadEvent.Remove(this, &CombatTextManager::StopCor);
}
