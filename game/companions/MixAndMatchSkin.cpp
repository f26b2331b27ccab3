/*
 * Combines the worn costume, staff and book into one skin and sets it on the battle character's
 * skeleton. The skeleton on its own object only supplies skin data and is not dressed itself. It
 * runs once, in Start, and later changes to the record are not followed here.
 */
#include "companions/MixAndMatchSkin.h"

#include "battle/CharacterControllData.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/Skin.h"

#include <memory>

void MixAndMatchSkin::Awake() { skeletonAnimation_ = gameObject().GetComponent<engine::SkeletonAnimation>(); }

void MixAndMatchSkin::Start() {
    CharacterControllData* character = CharacterControllData::Instance();
    engine::SkeletonAnimation* battle = character ? character->CharacterAnimation : nullptr;
    if (!skeletonAnimation_ || !battle) return;
    const PlayerData& record = DataController::playerData();
    const std::string costume = "costume/" + CharacterControllData::LookName(record.equipCostumeName);
    const engine::SkeletonData* own = skeletonAnimation_->skeletonData();

    auto base = std::make_shared<engine::Skin>("character-base");
    if (own) base->AddSkin(*own, baseSkin);

    auto combined = std::make_shared<engine::Skin>("character-combined");
    // Starting from the skin in use keeps whatever the parts added below do not cover.
    combined->CopySkin(battle->skeleton().skin());
    if (const engine::SkeletonData* data = battle->skeletonData()) {
        // The raw equipped indexes, as the battle skeleton names them.
        combined->AddSkin(*data, costume);
        combined->AddSkin(*data, "weapon/" + std::to_string(record.equipStaffIndex));
        combined->AddSkin(*data, "book/" + std::to_string(record.equipBookIndex));
    }
    combined->AddSkin(base.get());
    if (own) {
        combined->AddSkin(*own, costume);
        // The two skeletons name their parts differently: the battle one by the raw index, this
        // one by what PartNumber returns, so the lookups cannot share one name.
        combined->AddSkin(*own, "weapon/" + CharacterControllData::PartNumber(-1, record.equipStaffIndex));
        combined->AddSkin(*own, "book/" + CharacterControllData::PartNumber(-1, record.equipBookIndex));
    }
    battle->skeleton().SetSkin(combined);
    battle->skeleton().SetSlotsToSetupPose();
}
