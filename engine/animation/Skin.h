#pragma once
// A skin: which attachment each slot shows. A look is assembled by adding part skins to an
// empty one in order (a later part wins its slots); a part that does not exist is skipped.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SkeletonData;

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetAttachment(std::string slot, std::string attachment);
    std::string_view Attachment(std::string_view slot) const;   // empty when the slot shows nothing
    const std::vector<std::pair<std::string, std::string>>& attachments() const { return attachments_; }

    void AddSkin(const Skin* part);                               // null: skipped
    bool AddSkin(const SkeletonData& data, std::string_view part); // false (and noted) when missing
    void CopySkin(const Skin* other);                             // becomes a copy, keeping its name
    const std::vector<std::string>& parts() const { return parts_; }     // added, in order
    const std::vector<std::string>& missing() const { return missing_; } // asked for, not found

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> attachments_;
    std::vector<std::string> parts_;
    std::vector<std::string> missing_;
};

}  // namespace engine
