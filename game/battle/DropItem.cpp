// Sections: launch · ground and pull · touch · grants

#include "battle/DropItem.h"

#include "battle/CharacterControllData.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Falls back to 1 outside a hot time or without a controller, so the grants can multiply by it
// unconditionally.
int HotTime() {
    GameController* game = GameController::Instance();
    return game && game->isHotTime ? game->hotTime : 1;
}

// Read at the moment of use, so a grant is worked out from the stage at pickup, not the one where
// the item dropped.
int Stage() { return DataController::playerData().nomalStageIndex; }

void Log(const std::string& line) {
    if (UIManager* ui = UIManager::Instance()) ui->SetLog(line);
}

// "{0}" and "{1}" replaced by the numbers, as the log lines are written.
std::string Format(std::string text, long long a, long long b = 0) {
    // Replaces only the first occurrence of a key and ignores a missing one, so lines with a
    // single number can leave b at its default.
    auto put = [&](const std::string& key, long long v) {
        if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), std::to_string(v));
    };
    put("{0}", a);
    put("{1}", b);
    return text;
}

void Show(engine::GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}

}  // namespace

// ---- launch -------------------------------------------------------------------------------------

engine::Vector3 DropItem::SlotForce(int index) {
    // Slot 0 goes straight up; the others fan out in pairs so that items of one drop land apart.
    if (index <= 0) return {0, 400, 0};
    // -20, 20, -40, 40, ... by slot; the pattern goes on past slot 10.
    const float step = 20.0f * static_cast<float>((index + 1) / 2);
    // Odd slots go left and even ones right: slot 3 gives (3 + 1) / 2 = 2 steps, so -40, and slot
    // 4 gives 5 / 2 = 2 by integer division, so +40.
    return {index % 2 == 1 ? -step : step, 400, 0};
}

int DropItem::EquipPicture(int e) { return EquipBand::Icon(e); }

void DropItem::SetItemData(int index) {
    // A pooled item may still show the picture of its last use, so everything is hidden before one
    // kind is switched on.
    for (engine::GameObject* o : Objects) Show(o, false);
    for (engine::GameObject* o : Words) Show(o, false);
    // An index beyond the wired objects yields null, which Show ignores.
    auto object = [this](std::size_t i) { return i < Objects.size() ? Objects[i] : nullptr; };
    if (itemName == "gold") Show(object(0), true);
    else if (itemName == "stone") Show(object(1), true);
    else if (itemName == "dice") Show(object(2), true);
    else if (itemName == "ruby") Show(object(5), true);
    else if (itemName == "costume_coin") Show(object(7), true);
    else if (itemName.rfind("word_", 0) == 0) {
        Show(object(6), true);
        // The number follows the five characters of "word_": "word_7" gives 7. Text without digits
        // reads as 0, and the clamp keeps the index within 0..11 for GetWord.
        int k = std::atoi(itemName.c_str() + 5);
        wordIndex = std::clamp(k, 0, 11);
        if (static_cast<std::size_t>(wordIndex) < Words.size()) Show(Words[static_cast<std::size_t>(wordIndex)], true);
    } else if (itemName == "hat" || itemName == "glove" || itemName == "robe") {
        if (EquipImage)
            EquipImage->SetSprite("UI/Equip/" + itemName + "/" +
                                  std::to_string(EquipPicture(DataController::GetEquipNum(Stage()))));
        Show(object(3), true);
    }
    // Launch comes after OnEnable has made the body dynamic and cleared its velocity; a body still
    // kinematic from an earlier pull would not react to the force.
    ForceVector = SlotForce(index);
    if (body_) body_->AddForce({ForceVector.x, ForceVector.y}, engine::ForceMode2D::Force);
}

// Goes back to the pool instead of being destroyed, so state that must not carry over is reset in
// OnEnable, OnDisable and SetItemData.
void DropItem::PushItem() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}

// ---- ground and pull ----------------------------------------------------------------------------

void DropItem::Awake() { body_ = gameObject().GetComponent<engine::Rigidbody2D>(); }

void DropItem::OnEnable() {
    // Undoes what GetTimer did in the previous life: the pull flag, the kinematic body and the
    // zero gravity.
    isGetting = false;
    if (body_) {
        body_->bodyType = engine::RigidbodyType2D::Dynamic;
        body_->gravityScale = 1;
        body_->velocity = {};
    }
}

void DropItem::OnDisable() {
    // Back in the pool (collected, or swept up with the stage): a pull pending from this life
    // must not reach the next one.
    CancelInvoke();
}

void DropItem::OnCollisionEnter2D(engine::Collision2D& collision) {
    // Only contact with layer 15 starts the two-second rest before the pull, and an item already
    // being pulled ignores it.
    if (isGetting || !collision.gameObject || collision.gameObject->layer != 15) return;
    Invoke("GetTimer", 2.0f, [this] { GetTimer(); });
}

void DropItem::GetTimer() {
    // From here FixedUpdate moves the item; gravity and leftover speed are removed so that they do
    // not add to that movement.
    isGetting = true;
    if (body_) {
        body_->gravityScale = 0;
        body_->velocity = {};
        // Pulled by hand from here on: nothing may push it back.
        body_->bodyType = engine::RigidbodyType2D::Kinematic;
    }
}

void DropItem::FixedUpdate() {
    if (!isGetting) return;
    CharacterControllData* character = CharacterControllData::Instance();
    engine::Transform* target = character ? character->CharacterTransform : nullptr;
    // Without a character the item waits where it is and tries again on the next physics step.
    if (!target) return;
    // Aims one unit above the character's origin, read anew on each step so the item follows a
    // moving character.
    TargetPosition = target->position() + engine::Vector3{0, 1, 0};
    const engine::Vector3 at = transform().position();
    const engine::Vector3 to = TargetPosition - at;
    const float d = to.magnitude(), step = 30.0f * engine::Time::fixedDeltaTime();
    // Moves at 30 units per second: with a 0.02 s step that is 0.6, so an item 3 units away covers
    // a fifth of the gap. Within one step it lands exactly on the target, which prevents
    // overshooting and also avoids dividing by a zero distance.
    transform().SetPosition(d <= step ? TargetPosition : at + to * (step / d));
}

// ---- touch --------------------------------------------------------------------------------------

void DropItem::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only the character's touch counts: a monster or another drop walking over a resting item
    // must not cancel its pull, or its good would be lost when the stage resets.
    if (other.gameObject().layer != 9) return;
    // The order matters: the pending pull is cancelled, the good is granted while itemName and
    // wordIndex still belong to this drop, and only then is the object released for reuse.
    CancelInvoke();
    Grant();
    PushItem();
}

// ---- grants -------------------------------------------------------------------------------------

void DropItem::Grant() {
    // A name that matches nothing grants nothing, yet the touch still sends the item back to the
    // pool.
    if (itemName == "gold") GetGold();
    else if (itemName == "stone") GetStone();
    else if (itemName == "dice") GetDice();
    else if (itemName == "hat") GetHat();
    else if (itemName == "glove") GetGlove();
    else if (itemName == "robe") GetRobe();
    else if (itemName == "ruby") GetRuby();
    else if (itemName == "costume_coin") GetCostumeCoin();
    else if (itemName.find("word") != std::string::npos) GetWord();
}

void DropItem::GetGold() {
    DataController* dc = DataController::Instance();
    // Base gold times the player's ratio times the hot-time factor: 100 at a ratio of 1.5 in a hot
    // time of 2 gives 300. Without a DataController the ratio is 1.
    const double g = DataController::GetMonsterDropGold(Stage()) * (dc ? dc->goldCountRatio : 1.0) * HotTime();
    DataController::playerData().gemData.gold += BigValue(g);
    EventManager::Instance().RefreshGem(EnumManager::Gems::Gold);
    Log("골드를 획득했습니다 [+" + DataController::FormatNumberTwo(g, true) + "G]");
}

void DropItem::GetStone() {
    // Widened before multiplying, so the product is not limited to the range of int.
    const long long a = static_cast<long long>(DataController::GetMonsterDropStone(Stage())) * HotTime();
    DataController::playerData().gemData.reinforceStone += static_cast<double>(a);
    EventManager::Instance().RefreshGem(EnumManager::Gems::ReinforceStone);
    Log(Format("강화석을 획득했습니다 [+{0}]", a));
}

void DropItem::GetDice() {
    const long long a = static_cast<long long>(DataController::GetMonsterDropDice(Stage())) * HotTime();
    DataController::playerData().gemData.dice += static_cast<double>(a);
    EventManager::Instance().RefreshGem(EnumManager::Gems::Dice);
    Log(Format("주사위를 획득했습니다 [+{0}]", a));
}

void DropItem::GetEquip(const char* kind, const char* logFormat) {
    PlayerData& pd = DataController::playerData();
    // Only the first letter of kind is tested; anything but 'h' or 'g' selects the robes.
    std::vector<EquipData>& ladder =
        kind[0] == 'h' ? pd.HatDatas : kind[0] == 'g' ? pd.GloveDatas : pd.RobeDatas;
    // Must come before the clamp, whose upper bound would be -1 for an empty ladder.
    if (ladder.empty()) return;
    const int e = std::clamp(DataController::GetEquipNum(Stage()), 0, static_cast<int>(ladder.size()) - 1);
    const int h = HotTime();
    // A hot time multiplies the number of pieces, not their grade.
    ladder[static_cast<std::size_t>(e)].itemCount += h;
    ladder[static_cast<std::size_t>(e)].isOwn = true;
    // Abilities are recalculated after the piece is marked as owned, so that the new ownership can
    // count.
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
    // The index starts at 0 but the log counts grades from 1, so index 0 reads as grade 1.
    Log(Format(logFormat, e + 1, h));
}

void DropItem::GetHat() { GetEquip("hat", "[{0}단계]모자를 {1}개를 획득했습니다."); }
void DropItem::GetGlove() { GetEquip("glove", "[{0}단계]장갑 {1}개를 획득했습니다."); }
void DropItem::GetRobe() { GetEquip("robe", "[{0}단계]로브 {1}개를 획득했습니다."); }

void DropItem::GetRuby() {
    // One roll is made and then multiplied: a roll of 20 in a hot time of 2 gives 40.
    const long long a = static_cast<long long>(engine::Random::Range(16, 25)) * HotTime();
    DataController::playerData().gemData.ruby += static_cast<double>(a);
    EventManager::Instance().RefreshGem(EnumManager::Gems::Ruby);
    Log(Format("루비를 획득했습니다 [+{0}]", a));
}

void DropItem::GetCostumeCoin() {
    const long long a = static_cast<long long>(engine::Random::Range(6, 10)) * HotTime();
    DataController::playerData().gemData.costume_coin += static_cast<int>(a);
    EventManager::Instance().RefreshGem(EnumManager::Gems::CostumeCoin);
    Log(Format("코스튬 가루를 획득했습니다 [+{0}]", a));
}

void DropItem::GetWord() {
    std::vector<bool>& words = DataController::playerData().get_event_words;
    if (wordIndex < 0 || static_cast<std::size_t>(wordIndex) >= words.size()) return;
    // A word already held changes nothing: no event is raised and nothing is saved, though the
    // touched item is still used up.
    if (words[static_cast<std::size_t>(wordIndex)]) return;
    words[static_cast<std::size_t>(wordIndex)] = true;
    EventManager::Instance().GetWord();
    // Each word is saved under its own key, such as get_word_item_7 for index 7.
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("get_word_item_" + std::to_string(wordIndex), true);
}
