/*
 * Listens for the summon event while enabled and answers it by taking the creature of its slot's
 * grade from the pool, placing it at this object's position and leaving the setup to its
 * SummonController.
 */
#include "skills/SummonSkill.h"

#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"
#include "skills/SummonController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"

void SummonSkill::OnEnable() { EventManager::SpawnSummonEvent.Add(this, &SummonSkill::SpawnSummon); }

void SummonSkill::OnDisable() { EventManager::SpawnSummonEvent.Remove(this, &SummonSkill::SpawnSummon); }

void SummonSkill::SpawnSummon() {
    const auto& slots = DataController::playerData().equipSummon;
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return;
    const int g = slots[static_cast<std::size_t>(index)];
    // -1 marks an empty slot and ends quietly; other values outside 0..13 are logged before the
    // return.
    if (g == -1) return;
    if (g < -1 || g > 13) {
        engine::Debug::LogWarning("summon slot " + std::to_string(index) + " holds no grade " + std::to_string(g) +
                                  "; nothing is called");
        return;
    }
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* creature = pools ? pools->Spawn(TemplateName(g)) : nullptr;
    if (!creature) return;
    SpawnPosition = transform().position();
    // The depth varies by up to 0.1, so creatures called at one spot seldom share a z.
    SpawnPosition.z += engine::Random::Range(-0.1f, 0.1f);
    creature->transform().SetPosition(SpawnPosition);
    creature->SetActive(true);
    if (auto* summon = creature->GetComponent<SummonController>()) summon->SetSummonInfo();
}
