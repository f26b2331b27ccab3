/*
 * Puts the pet selected on the pet screen into one of four battle slots. Enabling the panel copies
 * the record's slots into equipPets without that pet, and choosing a slot rebuilds
 * fixedSkillPreset from this copy with the pet added. Confirming writes fixedSkillPreset to the
 * record first and then refreshes whatever depends on it. In both arrays -1 stands for an empty
 * slot.
 */
#include "companions/EquipPetPanel.h"

#include "battle/CharacterControllData.h"
#include "companions/PetManager.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/EquipWidgets.h"
#include "startup/RewardItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>

using namespace EquipWidgets;

int EquipPetPanel::P() const {
    const PetManager* pets = PetManager::Instance();
    return pets ? pets->selectPetIndex : -1;
}

void EquipPetPanel::OnEnable() {
    const std::vector<int>& slots = DataController::playerData().equipPets2;
    const int p = P();
    for (std::size_t i = 0; i < equipPets.size(); ++i) {
        const int pet = i < slots.size() ? slots[i] : -1;
        // Taking P out of the copy keeps it from ending up in two slots. With P = 5 and a record
        // of {5, 7, -1, -1} the copy is {-1, 7, -1, -1}, and choosing slot 2 then gives {-1, 7, 5,
        // -1}.
        equipPets[i] = pet == p ? -1 : pet;
    }
    SetPresetInfo();
    // The first slot of the record that is empty or holds P takes it; none when all hold others.
    for (std::size_t i = 0; i < equipPets.size(); ++i) {
        const int pet = i < slots.size() ? slots[i] : -1;
        if (pet == -1 || pet == p) {
            SelectSkillIndex(static_cast<int>(i));
            break;
        }
    }
}

void EquipPetPanel::DrawSlot(std::size_t slot, int pet) {
    const bool empty = pet < 0;
    // An empty slot is hidden by zero alpha and keeps its last sprite.
    const engine::Color look = empty ? engine::Color{1, 1, 1, 0} : engine::Color::white();
    if (BackgroundImages[slot]) {
        BackgroundImages[slot]->color = look;
        if (!empty) BackgroundImages[slot]->SetSprite("UI/Equip/GradePanel/" + RewardItem::AuraGrade(pet));
    }
    if (PetImages[slot]) {
        PetImages[slot]->color = look;
        if (!empty) PetImages[slot]->SetSprite("UI/Pet/" + std::to_string(PetManager::Picture(pet)));
    }
    // Pets come four to a grade, so the remainder gives the stars: pet 6 lights 3, pet 8 lights 1.
    const int lit = empty ? 0 : pet % 4 + 1;
    for (std::size_t s = 0; s < SlotStars[slot].size(); ++s) Show(SlotStars[slot][s], static_cast<int>(s) < lit);
}

void EquipPetPanel::SetPresetInfo() {
    for (engine::GameObject* highlight : SelectButtonPanels) Show(highlight, false);
    for (std::size_t i = 0; i < equipPets.size(); ++i) DrawSlot(i, equipPets[i]);
    fixedSkillPreset = equipPets;
}

void EquipPetPanel::SelectSkillIndex(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(equipPets.size())) return;
    const auto k = static_cast<std::size_t>(buttonIndex);
    // Starting again from equipPets drops P from the slot tried before, so choosing slot 0 and
    // then slot 2 leaves it in slot 2 alone.
    SetPresetInfo();
    fixedSkillPreset[k] = P();
    DrawSlot(k, P());
    Show(SelectButtonPanels[k], true);
}

void EquipPetPanel::OnClickCompleteButton() {
    PlayerData& pd = DataController::playerData();
    // Written before the event and the refreshes below, so that what they read from the record is
    // already the new choice.
    pd.equipPets2.assign(fixedSkillPreset.begin(), fixedSkillPreset.end());
    EventManager::Instance().EquipPet();
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    if (auto* character = CharacterControllData::Instance()) character->SetSkin();
    if (auto* pets = PetManager::Instance()) {
        pets->SetListData();
        pets->SelectItem(P());
    }
    if (auto* clock = TimeManager::Instance()) clock->Save("ChangePet", false);
    if (auto* sound = SoundManager::Instance()) sound->UISound(6, 1);
    Toast("장착되었습니다.");
    gameObject().SetActive(false);
}

void EquipPetPanel::OnClickResetButton() {
    // The record stays as it is until confirm. Confirming right after a reset writes four empty
    // slots; choosing a slot in between writes P alone.
    equipPets.fill(-1);
    fixedSkillPreset.fill(-1);
    SetPresetInfo();
}
