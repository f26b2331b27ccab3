/*
 * Keeps what a skeleton shows and notes its calls in an optional journal. Setting a skin by name
 * looks it up in the skeleton's data and passes a copy to the overload that stores it.
 */
#include "engine/animation/Skeleton.h"

#include "engine/Log.h"

namespace engine {

// Without a journal this does nothing. Past 256 entries the oldest drops out, so a long run cannot
// grow it.
void Skeleton::Note(std::string what) {
    if (!journal) return;
    journal->push_back(std::move(what));
    if (journal->size() > 256) journal->pop_front();
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    // The name is read before the next line moves the skin away.
    Note("SetSkin " + (skin ? skin->name() : std::string("-")));
    skin_ = std::move(skin);
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* found = data_ ? data_->FindSkin(name) : nullptr;
    if (!found) {
        Debug::LogWarning("skeleton has no skin " + std::string(name));
        return false;
    }
    // An unknown name has returned by now with the current skin untouched.
    auto copy = std::make_shared<Skin>(found->name());
    copy->CopySkin(found);
    SetSkin(std::move(copy));
    return true;
}

void Skeleton::SetToSetupPose() {
    Note("SetToSetupPose");
    ++setupPoses_;
    poseAnimation.clear();
    poseTime = 0;
}

void Skeleton::SetBonesToSetupPose() {
    Note("SetBonesToSetupPose");
    ++setupPoses_;
}

void Skeleton::SetSlotsToSetupPose() {
    Note("SetSlotsToSetupPose");
    ++setupPoses_;
}

}  // namespace engine
