#pragma once
// The cells of the three skin pickers of the costume screen. A staff or book cell k (0..26)
// shows look k - 1 and is owned with the items of that look (cell 0, no item, always); an aura
// cell s (1..32) is aura s - 1. Tapping an owned cell puts its skin into the preview.

#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct PlayerData;

class SkinItem : public engine::Component {
public:
    enum class Kind { Staff, Book, Aura };
    explicit SkinItem(Kind k) : kind(k) {}

    void SetItemInfo();
    void CheckEquipIndex();
    void SelectButton();

    // Whether the record owns the skin of a cell, and the cell's grade label.
    static bool Owned(Kind kind, int index, const PlayerData& record);
    static std::string Grade(Kind kind, int index);
    static std::string Icon(Kind kind, int index);

    const Kind kind;
    int index = 0;
    bool isOwn = false;
    engine::Image* BackgroundImage = nullptr;
    engine::Image* BackgroundEdge = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Text* GradeText = nullptr;
    engine::GameObject* UnlockPanel = nullptr;
    engine::GameObject* SelectPanel = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The skin index of this kind in the record or the preview.
    int RecordChoice(const PlayerData& record) const;
    int* PreviewChoice() const;   // none without the costume screen
    bool Marked(int chosen) const { return kind == Kind::Aura ? chosen != 0 && chosen == index : chosen != -1 && chosen == index; }
};

class StaffSkinItem : public SkinItem {
public:
    StaffSkinItem() : SkinItem(Kind::Staff) {}
};

class BookSkinItem : public SkinItem {
public:
    BookSkinItem() : SkinItem(Kind::Book) {}
};

class AuraSkinItem : public SkinItem {
public:
    AuraSkinItem() : SkinItem(Kind::Aura) {}
};
