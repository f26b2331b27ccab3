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

bool Maxed(const PlayerData& pd, int level, const char* stat) {
    DataController* dc = DataController::Instance();
    if (!dc) return false;
    auto row = dc->StatInfoObjs.find(stat);
    (void)pd;
    return row != dc->StatInfoObjs.end() && level >= row->second.maxlv;
}

}  // namespace

// ---- number sequences ---------------------------------------------------------------------------

std::string CombatTextManager::NumberKey() {
    const PlayerData& pd = DataController::playerData();
    if (!Maxed(pd, pd.goldCriPerLv_1, "criRate_1")) return "DamageText";
    if (!Maxed(pd, pd.goldCriPerLv_2, "criRate_2")) return "DamageText1";
    if (!Maxed(pd, pd.goldCriPerLv_3, "criRate_3")) return "DamageText2";
    return pd.equipStaffIndex >= 40 ? "DamageText4" : "DamageText3";
}

std::string CombatTextManager::EffectKey(bool isNomalSkill, int skillIndex, int tier, bool& rotated) {
    rotated = tier >= 1;
    const bool heavy = isNomalSkill && (skillIndex == 3 || skillIndex == 5 || skillIndex == 7 || skillIndex == 9);
    if (heavy) return tier == 0 ? "HitEffect4" : "HitEffect3";
    return tier == 0 ? "HitEffect1" : "HitEffect2";
}

void CombatTextManager::DamageText(engine::Vector3 position, engine::Transform* effectPosition,
                                   std::vector<BigValue> texts, float time, std::vector<int> criticalIndex,
                                   int soundNum, int skillIndex, float randPos, bool isNomalSkill) {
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
    if (sleep && sleep->isSleepMode) return;
    const unsigned serial = nextSerial_++;
    sequences_[serial] = 0;   // the routine removes it when it ends, maybe inside StartCoroutine
    engine::RoutineId id = StartCoroutine(Sequence(position, effectPosition, effectPoint, std::move(texts), time,
                                                   std::move(criticalIndex), soundNum, skillIndex, randPos,
                                                   isNomalSkill, serial));
    if (auto it = sequences_.find(serial); it != sequences_.end()) {
        if (id)
            it->second = id;
        else
            sequences_.erase(it);
    }
}

engine::Routine CombatTextManager::Sequence(engine::Vector3 position, engine::Transform* effectPosition,
                                            engine::Vector3 effectPoint, std::vector<BigValue> texts, float time, std::vector<int> criticalIndex,
                                            int soundNum, int skillIndex, float randPos, bool isNomalSkill,
                                            unsigned serial) {
    struct Done {
        CombatTextManager* self;
        unsigned serial;
        ~Done() { self->sequences_.erase(serial); }
    } done{this, serial};
    engine::Ref<engine::GameObject> effectOwner(effectPosition ? &effectPosition->gameObject() : nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) co_await Wait::GetWait(time);
        const PlayerData& pd = DataController::playerData();
        const int tier = i < criticalIndex.size() ? criticalIndex[i] : 0;
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (pd.EffectLevel == 0) {
            bool rotated = false;
            const std::string key = EffectKey(isNomalSkill, skillIndex, tier, rotated);
            // The struck monster's hit point where it stands now; its last place once it is gone.
            if (effectOwner) effectPoint = effectPosition->position();
            engine::Vector3 at = effectPoint;
            at.x += engine::Random::Range(-randPos, randPos);
            at.y += engine::Random::Range(-randPos, randPos);
            if (engine::GameObject* effect = pools ? pools->Spawn(key) : nullptr) {
                effect->transform().SetPosition(at);
                effect->transform().localEulerAngles = {0, 0, rotated ? engine::Random::Range(0.0f, 360.0f) : 0.0f};
            }
        }
        GameController* game = GameController::Instance();
        if (game && game->nowMap == EnumManager::Maps::RealWorldBoss) AddDamage(skillIndex, texts[i]);
        if (pd.DamageGraphicLevel == 0) {
            if (engine::GameObject* number = pools ? pools->Spawn(NumberKey()) : nullptr) {
                number->transform().SetPosition(position);
                number->transform().localEulerAngles = {};
                if (auto* label = number->GetComponent<::DamageText>())
                    label->CreateText(DataController::FormatNumberTwo(texts[i], true), tier);
            }
        }
        position.z -= count;
        count += 0.0001f;
        if (count > 1) count = 0;
        if (SoundManager* sound = SoundManager::Instance()) sound->HitSound(soundNum);
    }
}

void CombatTextManager::StopCor() {
    std::map<unsigned, engine::RoutineId> running;
    running.swap(sequences_);
    for (auto& [serial, id] : running) StopCoroutine(id);
}

// ---- character numbers --------------------------------------------------------------------------

void CombatTextManager::CharacterDamageText(engine::Vector3 position, const BigValue& damage) {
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
    auto it = CombatDamages.find(skillIndex);
    if (it == CombatDamages.end())
        CombatDamages.emplace(skillIndex, damage);
    else
        it->second += damage;
    totalDamage += damage;
    SetCombatAnalysisUI();
}

void CombatTextManager::SetCombatAnalysisUI() {
    std::vector<std::pair<int, BigValue>> rows(CombatDamages.begin(), CombatDamages.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // More skills than rows: the smallest shares are left out.
    const std::size_t shown = std::min(rows.size(), CombatAnalysisItems.size());
    for (std::size_t i = 0; i < shown; ++i) {
        CombatAnalysisItem* item = CombatAnalysisItems[i];
        if (!item) continue;
        item->gameObject().SetActive(true);
        const double share = totalDamage > BigValue(0) ? (rows[i].second / totalDamage).ToDouble() : 0.0;
        item->SetCombatData(rows[i].first, rows[i].second, share);
    }
}

void CombatTextManager::ResetCombatDamage() {
    CombatDamages.clear();
    totalDamage = BigValue(0);
    for (CombatAnalysisItem* item : CombatAnalysisItems)
        if (item) item->gameObject().SetActive(false);
}

void CombatTextManager::OnClickCombatAnalysis() {
    if (isAnalysisOpen) {
        if (Ani) Ani->Play("Close");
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
    if (game && game->nowMap == EnumManager::Maps::RealWorldBoss) {
        CombatDamages.clear();
        totalDamage = BigValue(0);
        ResetCombatDamage();
        if (CombatAnalysisPanel) CombatAnalysisPanel->SetActive(true);
    }
}

void CombatTextManager::OnEnable() {
    EventManager::InitBossMonsterEvent.Add(this, &CombatTextManager::StopCor);
    EventManager::InitDungeonBossMonsterEvent.Add(this, &CombatTextManager::StopCor);
    EventManager::PushBossMonsterEvent.Add(this, &CombatTextManager::StopCor);
    EventManager::StartSceneLoadEvent.Add(this, &CombatTextManager::StopCor);
}

void CombatTextManager::OnDisable() {
    EventManager::InitBossMonsterEvent.Remove(this, &CombatTextManager::StopCor);
    EventManager::InitDungeonBossMonsterEvent.Remove(this, &CombatTextManager::StopCor);
    EventManager::PushBossMonsterEvent.Remove(this, &CombatTextManager::StopCor);
    EventManager::StartSceneLoadEvent.Remove(this, &CombatTextManager::StopCor);
    sequences_.clear();
}
