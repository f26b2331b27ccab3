/*
 * Fills one reward cell with a currency, equipment, aura, pet, skill or relic, and builds the
 * cell's template. Every fill runs through Begin, directly or by way of another setter, then sets
 * background, picture, texts and stars anew, because a pooled cell still carries its last reward.
 * Build wires the widgets, and the setters skip those that are null. Only a currency cell touches
 * game state: it can credit the amount, and it announces a gem refresh.
 */
#include "startup/RewardItem.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "startup/GemsViewer.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <charconv>
#include <memory>
#include <string_view>

namespace {

const std::string kItemPanel = "UI/Equip/GradePanel/item";
const std::string kItemFrame = "UI/Equip/GradePanel/item_frame";

bool OneOf(std::string_view code, std::initializer_list<std::string_view> list) {
    for (auto c : list)
        if (c == code) return true;
    return false;
}

}  // namespace

// ---- pictures, grades and numbers ----------------------------------------------------------

std::string RewardItem::GemSprite(const std::string& code) {
    // Currencies whose picture name can differ from the code: "exp" gives "Gems/Gem/exp_icon", and
    // "ruby_payback" shares the picture of "ruby". A currency without a row here falls through to
    // the shop pictures at the end.
    static const std::array<std::pair<std::string_view, std::string_view>, 15> kGems{{
        {"gold", "gold"}, {"exp", "exp_icon"}, {"monsterSoul", "monsterSoul"}, {"dia", "dia"},
        {"ruby", "ruby"}, {"ruby_payback", "ruby"}, {"reinforceStone", "reinforce"}, {"soulStone", "soul"},
        {"dice", "dice"}, {"dragonExtract", "dragonExtract"}, {"summonStone", "summon"},
        {"auraStone", "auraStone"}, {"hextechPotion", "hextechPotion"}, {"costume_coin", "costume_coin"},
        {"guild_coin", "guild_coin"},
    }};
    for (const auto& [key, picture] : kGems)
        if (key == code) return "Gems/Gem/" + std::string(picture);
    // The six letters of "Ticket" are cut off: "staffTicket" has 11, so 5 remain and the path is
    // "Gems/Ticket/staff". The cut relies on each listed code having that ending.
    if (OneOf(code, {"staffTicket", "bookTicket", "hatTicket", "gloveTicket", "robeTicket", "ringTicket",
                     "necklaceTicket", "earringTicket", "auraTicket"}))
        return "Gems/Ticket/" + code.substr(0, code.size() - std::string_view("Ticket").size());
    if (OneOf(code, {"stoneKey", "summonKey", "skillKey", "bossKey", "auraKey", "hextechKey"})) return "Gems/Key/" + code;
    if (code == "pass") return "UI/Shop/pass2";
    return "UI/Shop/" + code;
}

std::string RewardItem::EquipGrade(int i) { return EquipBand::Grade(i); }

std::string RewardItem::AuraGrade(int i) {
    static const std::array<const char*, 8> kGrades{"일반", "고급", "희귀", "영웅", "전설", "신화", "초월", "영혼"};
    // The sign is tested first because -1 / 4 is 0 in C++ and would pass as the first grade. Index
    // 5 gives 5 / 4 = 1, "고급"; 31 is the last index with a grade, and 32 gives 8, past the table,
    // so the result is empty.
    if (i < 0 || i / 4 >= static_cast<int>(kGrades.size())) return {};
    return kGrades[static_cast<std::size_t>(i / 4)];
}

std::string RewardItem::PlainNumber(double count) {
    char digits[32];
    // The shortest text that reads back as the same double, so 3.0 becomes "3" and 2.5 stays
    // "2.5". It needs at most 24 characters, so the buffer cannot overflow and the error code is
    // not looked at.
    auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    return std::string(digits, end);
}

// ---- the cell ------------------------------------------------------------------------------

void RewardItem::Begin(Picture picture) {
    // This state passes on to "Default" by itself after the length set in Build. The lines below
    // leave at most one picture active, so the picture of an earlier reward does not show through.
    if (Ani) Ani->Play("SetWhitePanel", 0);
    if (GemImage) GemImage->gameObject().SetActive(picture == Picture::Gem);
    if (ItemImage) ItemImage->gameObject().SetActive(picture == Picture::Item);
    if (AuraImage) AuraImage->gameObject().SetActive(picture == Picture::Aura);
}

void RewardItem::ShowStars(int count) {
    // Stars past the count are switched off, not left alone, so a reused cell loses its old ones.
    // A count of 2 shows the first two, 0 none.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < count);
}

void RewardItem::SetGradePanel(const std::string& grade) {
    if (BackgroundImage) BackgroundImage->SetSprite("UI/Equip/GradePanel/" + grade);
    if (BackgroundEdge) BackgroundEdge->SetSprite("UI/Equip/GradePanel/" + grade + "_frame");
}

// For kinds without a grade; it also replaces the graded background of an earlier use.
void RewardItem::SetItemPanel() {
    if (BackgroundImage) BackgroundImage->SetSprite(kItemPanel);
    if (BackgroundEdge) BackgroundEdge->SetSprite(kItemFrame);
}

void RewardItem::SetGemItemInfo(const std::string& gemType, double count, bool isGetItem) {
    Begin(Picture::Gem);
    ShowStars(0);
    if (GradeText) GradeText->SetText("");
    SetItemPanel();
    // The credit comes before the refresh at the end, so listeners that read the balance find the
    // new amount. With isGetItem false nothing is credited, but the refresh is still sent.
    if (isGetItem)
        if (auto* game = GameController::Instance()) game->GetItem(gemType, count);
    if (GemImage) GemImage->SetSprite(GemSprite(gemType));
    if (CountText) {
        if (OneOf(gemType, {"gold", "exp", "monsterSoul"}))
            CountText->SetText(DataController::FormatNumberTwo(count, true));
        else
            CountText->SetText(GemsViewer::FormatN0(count));
    }
    EventManager::Instance().RefreshGem(EnumManager::Gems::All);
}

void RewardItem::SetEquipItemInfo(const std::string& equipType, int equipIndex, double count) {
    Begin(Picture::Item);
    if (CountText) CountText->SetText(PlainNumber(count));
    std::string grade = EquipGrade(equipIndex);
    if (GradeText) GradeText->SetText(grade);
    SetGradePanel(grade);
    if (ItemImage) ItemImage->SetSprite(EquipBand::IconPath(equipType, equipIndex));
    // A negative index never reaches EquipBand::Stars and shows no stars.
    ShowStars(equipIndex >= 0 ? EquipBand::Stars(equipIndex) : 0);
}

void RewardItem::SetAuraItemInfo(int equipIndex, double count) {
    Begin(Picture::Aura);
    if (CountText) CountText->SetText(PlainNumber(count));
    std::string grade = AuraGrade(equipIndex);
    if (GradeText) GradeText->SetText(grade);
    SetGradePanel(grade);
    if (AuraImage) AuraImage->SetSprite("UI/Aura/" + std::to_string(equipIndex));
    ShowStars(0);
}

void RewardItem::SetPetItemInfo(int equipIndex, double count) {
    Begin(Picture::Aura);
    if (CountText) CountText->SetText(PlainNumber(count));
    std::string grade = AuraGrade(equipIndex);
    if (GradeText) GradeText->SetText(grade);
    SetGradePanel(grade);
    // The first 16 indices share a picture in fours, later ones have their own: 6 gives 1, 15
    // gives 3, 16 gives 4 and 17 gives 5, so the picture numbers run on without a gap.
    int picture = equipIndex < 16 ? equipIndex / 4 : equipIndex - 12;
    if (AuraImage) AuraImage->SetSprite("UI/Pet/" + std::to_string(picture));
    // The place within the group of four, counted from 1: index 6 has 6 % 4 + 1 = 3 stars.
    ShowStars(equipIndex >= 0 ? equipIndex % 4 + 1 : 0);
}

void RewardItem::SetSkillItemInfo(int skillIndex) {
    // The skill icon is drawn as the background, so all three pictures stay off.
    Begin(Picture::None);
    ShowStars(0);
    if (GradeText) GradeText->SetText("");
    if (CountText) CountText->SetText("");
    if (BackgroundImage) BackgroundImage->SetSprite("UI/SkillIcon/" + std::to_string(skillIndex));
    if (BackgroundEdge) BackgroundEdge->SetSprite(kItemFrame);
}

void RewardItem::SetTranscendSkillItemInfo(int skillIndex, int transcendLevel) {
    // This must come first, because it clears CountText and would wipe the level.
    SetSkillItemInfo(skillIndex);
    if (CountText) CountText->SetText("Lv. " + std::to_string(transcendLevel));
}

void RewardItem::SetRelicItemInfo(int relicIndex, double count) {
    Begin(Picture::Gem);
    ShowStars(0);
    if (GradeText) GradeText->SetText("");
    if (CountText) CountText->SetText(PlainNumber(count));
    SetItemPanel();
    if (GemImage) GemImage->SetSprite("Relic/" + std::to_string(relicIndex));
}

void RewardItem::SetAdvRelicItemInfo(int relicIndex, double count) {
    // Fills the whole cell with the plain relic picture, which the next line then replaces; in the
    // other order the plain one would win.
    SetRelicItemInfo(relicIndex, count);
    if (GemImage) GemImage->SetSprite("AdvRelic/" + std::to_string(relicIndex));
}

void RewardItem::SetHextechRelicItemInfo(int relicIndex, double count) {
    SetRelicItemInfo(relicIndex, count);
    if (GemImage) GemImage->SetSprite("HextechRelic/" + std::to_string(relicIndex));
}

void RewardItem::PushItem() {
    if (auto* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}

// ---- template ------------------------------------------------------------------------------

engine::GameObject& RewardItem::Build(engine::GameObject* parent) {
    using engine::UI;
    auto& root = parent ? UI::NewRect("RewardItem", *parent, {}, {150, 170}).gameObject()
                        : engine::GameObject::Create("RewardItem");
    auto& back = UI::NewImage("BackgroundImage", root, {0, 10}, {140, 140}, kItemPanel);
    auto& edge = UI::NewImage("BackgroundEdge", root, {0, 10}, {140, 140}, kItemFrame, engine::Color{1, 1, 1, 0.6f});
    auto& item = UI::NewImage("ItemImage", root, {0, 15}, {100, 100});
    auto& gem = UI::NewImage("GemImage", root, {0, 15}, {90, 90});
    auto& aura = UI::NewImage("AuraImage", root, {0, 15}, {100, 100});
    auto& grade = UI::NewText("GradeText", root, {0, 65}, {140, 30}, "", 20);
    auto& count = UI::NewText("CountText", root, {0, -70}, {150, 30}, "", 22);
    count.color = engine::Color{0.95f, 0.95f, 0.95f, 1};   // under the cell, on the dark popup
    count.wrap = false;
    std::vector<engine::GameObject*> stars;
    // Four stars 30 apart, centred on the cell: x is -45, -15, 15 and 45.
    for (int i = 0; i < 4; ++i)
        stars.push_back(&UI::NewImage("Star" + std::to_string(i), root, {-45.0f + 30.0f * static_cast<float>(i), -40},
                                      {24, 24}, "UI/Equip/star", engine::Color{1, 0.85f, 0.2f, 1})
                             .gameObject());

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->defaultState = "Default";
    controller->AddState("Default", 0);
    // The name must match the one Begin plays.
    controller->AddState("SetWhitePanel", 0.3f).next = "Default";

    // The setters pass over an unset pointer without a word, so a new widget has to be wired here
    // as well.
    auto& cell = root.AddComponent<RewardItem>();
    cell.BackgroundImage = &back;
    cell.BackgroundEdge = &edge;
    cell.ItemImage = &item;
    cell.GemImage = &gem;
    cell.AuraImage = &aura;
    cell.GradeText = &grade;
    cell.CountText = &count;
    cell.Stars = std::move(stars);
    cell.Ani = &root.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
    return root;
}
