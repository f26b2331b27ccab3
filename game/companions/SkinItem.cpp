/*
 * Runs one cell of the staff, book or aura skin picker. Enabling a cell fills in its grade,
 * picture and ownership, marks it from the record and subscribes it to the event of its kind.
 * Tapping an owned cell stores its index in the costume manager's preview, redraws the preview and
 * raises that event, on which the listening cells check their marks again. The record is only read
 * here.
 */
#include "companions/SkinItem.h"

#include "companions/CostumeManager.h"
#include "core/EventManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>

namespace {

// One event per kind, so a staff choice does not re-mark book or aura cells. Add, Remove and Raise
// all go through here and so meet on the same event.
EventManager::Event& SelectEventOf(SkinItem::Kind kind) {
    switch (kind) {
    case SkinItem::Kind::Staff: return EventManager::SelectStaffSkinEvent;
    case SkinItem::Kind::Book: return EventManager::SelectBookSkinEvent;
    case SkinItem::Kind::Aura: break;
    }
    return EventManager::SelectAuraSkinEvent;
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

bool SkinItem::Owned(Kind kind, int k, const PlayerData& record) {
    // Items beyond the end of a shorter record count as not owned.
    auto has = [](const auto& datas, int i) { return i >= 0 && i < static_cast<int>(datas.size()) && datas[static_cast<std::size_t>(i)].isOwn; };
    // Aura cells count from 1: cell 1 is AuraDatas[0], and cell 0 is not owned.
    if (kind == Kind::Aura) return k >= 1 && has(record.AuraDatas, k - 1);
    const auto& datas = kind == Kind::Staff ? record.StaffDatas : record.BookDatas;
    if (k == 0) return true;
    // Owning one item of the group is enough: cell 1 covers items 0 to 3, cell 6 items 20 to 23.
    if (k >= 1 && k <= 6) {
        // One look per group of four items.
        for (int i = 4 * (k - 1); i < 4 * k; ++i)
            if (has(datas, i)) return true;
        return false;
    }
    // From here each cell stands for one item, following on from the groups: cell 7 is item 24,
    // cell 26 is item 43.
    return k >= 7 && k <= 26 && has(datas, k + 17);
}

std::string SkinItem::Grade(Kind kind, int k) {
    static const std::array<const char*, 9> kGrades{"일반", "고급", "희귀", "영웅", "전설", "신화", "초월", "영혼", "지옥"};
    int grade = 0;
    if (kind == Kind::Aura) {
        grade = k >= 1 ? (k - 1) / 4 : 0;
    } else if (k <= 2) {
        grade = 0;
    } else if (k <= 4) {
        grade = 1;
    } else if (k <= 6) {
        grade = k - 3;   // 5 희귀, 6 영웅
    } else {
        // Four cells to a grade from 전설 on: cells 7 to 10 give 4, cell 11 gives 5, cell 26 gives 4
        // + 19 / 4 = 8.
        grade = 4 + (k - 7) / 4;
    }
    if (grade < 0 || grade >= static_cast<int>(kGrades.size())) grade = static_cast<int>(kGrades.size()) - 1;
    // Auras end at 영혼: cell 32 gives 31 / 4 = 7, and a cell 33 would give 8 and is held at 7.
    if (kind == Kind::Aura && grade > 7) grade = 7;
    return kGrades[static_cast<std::size_t>(grade)];
}

std::string SkinItem::Icon(Kind kind, int k) {
    switch (kind) {
    case Kind::Staff: return "UI/Equip/staff/" + std::to_string(k - 1);
    case Kind::Book: return "UI/Equip/book/" + std::to_string(k - 1);
    case Kind::Aura: break;
    }
    return "UI/Aura/" + std::to_string(k - 1);
}

int SkinItem::RecordChoice(const PlayerData& record) const {
    switch (kind) {
    case Kind::Staff: return record.staffSkinIndex;
    case Kind::Book: return record.bookSkinIndex;
    case Kind::Aura: break;
    }
    return record.auraSkinIndex;
}

// Points into the costume manager itself, so SelectButton can write through it and CheckEquipIndex
// can read the same value.
int* SkinItem::PreviewChoice() const {
    CostumeManager* m = CostumeManager::Instance();
    if (!m) return nullptr;
    switch (kind) {
    case Kind::Staff: return &m->staffSkinIndex;
    case Kind::Book: return &m->bookSkinIndex;
    case Kind::Aura: break;
    }
    return &m->auraSkinIndex;
}

void SkinItem::SetItemInfo() {
    const std::string grade = Grade(kind, index);
    if (GradeText) GradeText->text = grade;
    if (BackgroundImage) BackgroundImage->SetSprite("UI/Equip/GradePanel/" + grade);
    if (BackgroundEdge) BackgroundEdge->SetSprite("UI/Equip/GradePanel/" + grade + "_frame");
    if (ItemImage) ItemImage->SetSprite(Icon(kind, index));
    isOwn = Owned(kind, index, DataController::playerData());
    Show(UnlockPanel, !isOwn);
}

void SkinItem::CheckEquipIndex() {
    // Compares with the preview, not the record, so the mark follows taps that have not been
    // applied.
    const int* chosen = PreviewChoice();
    Show(SelectPanel, chosen && Marked(*chosen));
}

void SkinItem::SelectButton() {
    // isOwn dates from the last SetItemInfo, normally when the cell was enabled.
    if (!isOwn) return;
    int* chosen = PreviewChoice();
    if (!chosen) return;
    *chosen = index;
    CostumeManager::Instance()->SetSkin();
    // Raised after the index is stored, because CheckEquipIndex in the listening cells reads it
    // back.
    SelectEventOf(kind).Raise();
}

void SkinItem::OnEnable() {
    SetItemInfo();
    // A cell that opens is marked from the record; the preview takes over with the next event.
    Show(SelectPanel, Marked(RecordChoice(DataController::playerData())));
    SelectEventOf(kind).Add(this, &SkinItem::CheckEquipIndex);
}

// Pairs with the Add in OnEnable, so a hidden cell is not called and showing it again does not
// subscribe it twice.
void SkinItem::OnDisable() { SelectEventOf(kind).Remove(this, &SkinItem::CheckEquipIndex); }
