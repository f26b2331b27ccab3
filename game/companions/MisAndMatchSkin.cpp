/*
 * Dresses the skeleton on its own object in a base skin and three named parts. Start builds the
 * base once; Equip replaces one part name and then rebuilds the whole combination from the base
 * and the current names.
 */
#include "companions/MisAndMatchSkin.h"

#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/Skin.h"

void MisAndMatchSkin::Awake() { skeletonAnimation_ = gameObject().GetComponent<engine::SkeletonAnimation>(); }

void MisAndMatchSkin::Start() {
    if (!skeletonAnimation_) return;
    characterSkin_ = std::make_shared<engine::Skin>("character-base");
    if (const engine::SkeletonData* data = skeletonAnimation_->skeletonData())
        characterSkin_->AddSkin(*data, baseSkin);
    UpdateCombinedSkin();
}

void MisAndMatchSkin::Equip(const std::string& itemSkin, ItemType itemType) {
    switch (itemType) {
    case ItemType::Costume: costumeSkin = itemSkin; break;
    case ItemType::Staff: staffSkin = itemSkin; break;
    case ItemType::Book: bookSkin = itemSkin; break;
    }
    UpdateCombinedSkin();
}

void MisAndMatchSkin::UpdateCombinedSkin() {
    if (!skeletonAnimation_) return;
    // A fresh skin for each change, so nothing of the replaced part is left over.
    auto combined = std::make_shared<engine::Skin>("character-combined");
    combined->AddSkin(characterSkin_.get());
    if (const engine::SkeletonData* data = skeletonAnimation_->skeletonData())
        for (const std::string* part : {&costumeSkin, &staffSkin, &bookSkin}) combined->AddSkin(*data, *part);
    skeletonAnimation_->skeleton().SetSkin(combined);
    // Back to the setup pose, so that the slots take their attachments from the new skin instead
    // of keeping the old ones.
    skeletonAnimation_->skeleton().SetSlotsToSetupPose();
}
