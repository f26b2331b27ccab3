/*
 * Keeps a skin as a short list of slot and attachment pairs, searched from the front. Adding part
 * skins goes through SetAttachment, which keeps one entry per slot: body=a followed by a part with
 * body=b and hat=c leaves body=b, hat=c.
 */
#include "engine/animation/Skin.h"

#include "engine/animation/SkeletonData.h"

namespace engine {

void Skin::SetAttachment(std::string slot, std::string attachment) {
    for (auto& [s, a] : attachments_)
        if (s == slot) {
            a = std::move(attachment);
            return;
        }
    attachments_.emplace_back(std::move(slot), std::move(attachment));
}

// The view points into this skin's own string, so it must not outlive a change to that slot.
std::string_view Skin::Attachment(std::string_view slot) const {
    for (const auto& [s, a] : attachments_)
        if (s == slot) return a;
    return {};
}

void Skin::AddSkin(const Skin* part) {
    if (!part) return;
    for (const auto& [s, a] : part->attachments_) SetAttachment(s, a);
    parts_.push_back(part->name_);
}

bool Skin::AddSkin(const SkeletonData& data, std::string_view part) {
    const Skin* found = data.FindSkin(part);
    if (!found) {
        // A name that is not found is noted here and the look stays as it was.
        missing_.emplace_back(part);
        return false;
    }
    AddSkin(found);
    return true;
}

void Skin::CopySkin(const Skin* other) {
    if (!other || other == this) return;
    attachments_ = other->attachments_;
    parts_ = other->parts_;
    missing_ = other->missing_;
}

}  // namespace engine
