/*
 * Fills the cells of the aura and pet summons with pictures and texts. The base cells hold the
 * filling code and take what differs between auras and pets from a GatchaSpec: icon paths, flash
 * states, the ticket sprite and whether stars are used. The derived cells do nothing but bind the
 * aura or the pet spec.
 */
#include "companions/CompanionGatchaCells.h"

#include "companions/AuraGatchaManager.h"
#include "companions/CompanionGatcha.h"
#include "companions/PetGatchaManager.h"
#include "equipment/EquipWidgets.h"
#include "equipment/GatchaFlow.h"
#include "startup/GemsViewer.h"
#include "startup/RewardItem.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace EquipWidgets;

namespace {

// Stars 0 to index mod 4 lit, the rest hidden.
void LightStars(const std::vector<engine::GameObject*>& stars, int index) {
    // Index 6 gives 6 % 4 = 2 and lights three stars; index 8 starts over with one.
    for (std::size_t s = 0; s < stars.size(); ++s) Show(stars[s], static_cast<int>(s) <= index % 4);
}

void GradeLook(engine::Image* panel, engine::Image* frame, engine::Text* label, const std::string& grade) {
    SetSprite(panel, "UI/Equip/GradePanel/" + grade);
    SetSprite(frame, "UI/Equip/GradePanel/" + grade + "_frame");
    SetText(label, grade);
}

}  // namespace

void CompanionGatchaItem::SetItemInfo(const std::string& grade, int itemIndex, int itemCount) {
    // An empty state name means there is no flash for this entry, so the animator is left alone.
    if (const std::string state = spec.flash(itemIndex); Ani && !state.empty()) Ani->Play(state, 0);
    GradeLook(GradeImage, GradeFrame, GradeText, grade);
    SetSprite(IconImage, spec.icon(itemIndex));
    if (spec.stars) LightStars(Stars, itemIndex);
    // A count of zero or less blanks the text instead of showing a number.
    SetText(CountText, itemCount > 0 ? std::to_string(itemCount) : std::string());
}

void CompanionGatchaRewardItem::SetItemInfo(int equipIndex, bool isLock) {
    GatchaFlow::ShowLock(LockPanel, RedDot, Finger, isLock);
    // No grade is passed in here: it is worked out from the index, for pets through the same
    // AuraGrade.
    GradeLook(GradeImage, GradeFrame, GradeText, RewardItem::AuraGrade(equipIndex));
    SetSprite(IconImage, spec.icon(equipIndex));
    if (spec.stars) LightStars(Stars, equipIndex);
}

void CompanionGatchaRewardItem2::SetItemInfo(int count, bool isLock) {
    GatchaFlow::ShowLock(LockPanel, RedDot, Finger, isLock);
    SetSprite(IconImage, spec.ticketSprite);
    SetText(CountText, GemsViewer::FormatN0(count));
}

// The base stores the spec by reference, so kSpec has to outlive the cell.
AuraGatchaItem::AuraGatchaItem() : CompanionGatchaItem(AuraGatchaManager::kSpec) {}
PetGatchaItem::PetGatchaItem() : CompanionGatchaItem(PetGatchaManager::kSpec) {}
AuraGatchaRewardItem::AuraGatchaRewardItem() : CompanionGatchaRewardItem(AuraGatchaManager::kSpec) {}
PetGatchaRewardItem::PetGatchaRewardItem() : CompanionGatchaRewardItem(PetGatchaManager::kSpec) {}
AuraGatchaRewardItem2::AuraGatchaRewardItem2() : CompanionGatchaRewardItem2(AuraGatchaManager::kSpec) {}
PetGatchaRewardItem2::PetGatchaRewardItem2() : CompanionGatchaRewardItem2(PetGatchaManager::kSpec) {}
