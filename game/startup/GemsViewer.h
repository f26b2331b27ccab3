#pragma once
// A label that always shows the player's amount of one currency. It rewrites itself when it
// becomes active and on every RefreshGem of its kind (or All).

#include "core/EnumManager.h"

#include "engine/Component.h"

#include <string>

namespace engine {
class Text;
}

class GemsViewer : public engine::Component {
public:
    GemsViewer() = default;
    explicit GemsViewer(EnumManager::Gems type) : Type(type) {}

    void RefreshGemsCount(EnumManager::Gems type);
    void RefreshGatchaGems();
    void SetText();

    // What a viewer of `type` shows for the current record.
    static std::string TextOf(EnumManager::Gems type);
    // Thousands separators, no decimals: 1234 -> "1,234".
    static std::string FormatN0(double value);

    EnumManager::Gems Type = EnumManager::Gems::Gold;
    engine::Text* GemCountText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
