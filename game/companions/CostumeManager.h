#pragma once
// The costume and skin screen. The selection shown on it may differ from what the player wears
// while a costume or skin is being previewed; BackSkin drops such a preview.

#include "core/Singleton.h"

#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

// Built so far: the screen selection and BackSkin; the costume screen itself is not built.
class CostumeManager : public Singleton<CostumeManager> {
public:
    // The current selection of the screen becomes what the record wears again, every skin
    // picker is told, and the character shows the worn look.
    void BackSkin();
    // Rebuilds the preview from the screen's selection: the picked staff and book skins, else
    // the worn staff's and book's pictures ("weapon/-1", "book/-1" with nothing worn).
    void SetSkin();
    // The preview's parts as last assembled ("costume/0", "weapon/3", "book/-1").
    const std::vector<std::string>& previewParts() const { return previewParts_; }

    // The screen's current selection (a preview until bought or worn).
    std::string nowCostumeName = "0";
    int nowStaffSkinIndex = -1;
    int nowBookSkinIndex = -1;
    int nowAuraSkinIndex = 0;

    engine::SkeletonAnimation* CharacterAnimation = nullptr;   // the preview; may be absent

private:
    std::vector<std::string> previewParts_;
};
