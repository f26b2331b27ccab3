/*
 * Dresses one result cell from an item's kind, grade and index: the index picks the animation
 * state, the stars and the icon number, while the grade text names both grade sprites.
 */
#include "equipment/GatchaItem.h"

#include "equipment/EquipBand.h"
#include "equipment/EquipItem.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string GatchaItem::FlashState(int i) {
    if (i < 24) return "SetWhitePanel";
    if (i < 28) return "DelaySetWhitePanel";
    if (i < 32) return "DelaySetWhitePanel2";
    if (i < 36) return "DelaySetWhitePanel3";
    return {};
}

void GatchaItem::SetItemInfo(const std::string& itemType, const std::string& grade, int itemIndex, int itemCount) {
    // An empty state skips the animator, so item 36 still gets its sprites and texts; item 30
    // plays DelaySetWhitePanel2.
    if (const std::string state = FlashState(itemIndex); Ani && !state.empty()) Ani->Play(state, 0);
    if (GradeImage) GradeImage->SetSprite("UI/Equip/GradePanel/" + grade);
    if (GradeFrame) GradeFrame->SetSprite("UI/Equip/GradePanel/" + grade + "_frame");
    EquipItem::LightStars(Stars, itemIndex);
    if (IconImage) IconImage->SetSprite("UI/SmallEquip/" + itemType + "/" + std::to_string(EquipBand::Icon(itemIndex)));
    if (GradeText) GradeText->SetText(grade);
    if (CountText) CountText->SetText(itemCount > 0 ? std::to_string(itemCount) : std::string());
}
