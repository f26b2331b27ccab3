#pragma once
// A skin mixer for a character placed in a scene: it dresses the skeleton on its own object in
// a base skin and three part skins (costume, staff, book), and swaps one part on request.

#include "engine/Component.h"

#include <memory>
#include <string>

namespace engine {
class SkeletonAnimation;
class Skin;
}  // namespace engine

class MisAndMatchSkin : public engine::Component {
public:
    enum class ItemType { Costume = 0, Staff = 1, Book = 2 };

    // Replaces the part of that kind and dresses the skeleton again.
    void Equip(const std::string& itemSkin, ItemType itemType);

    std::string baseSkin = "default";
    std::string costumeSkin = "costume/nomal/costume01/costume01";
    std::string staffSkin = "weapon/common weapon/commonweapon1";
    std::string bookSkin = "book/common book/commonbook1";

    void Awake() override;
    void Start() override;

private:
    void UpdateCombinedSkin();
    engine::SkeletonAnimation* skeletonAnimation_ = nullptr;
    std::shared_ptr<engine::Skin> characterSkin_;
};
