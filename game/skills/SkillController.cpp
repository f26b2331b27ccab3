// Sections: loadout · cycle · targets · damage relay · basic attack · teleports · the character

#include "skills/SkillController.h"

#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "battle/Monster.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "dungeons/WorldBoss.h"
#include "skills/RangeSkill.h"
#include "skills/TeleportCollider.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/path/PathAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// Bosses and monsters are queried separately, so CheckMonster and GetRangeMonster can give bosses
// precedence over the monsters in the same box.
constexpr engine::LayerMask kMonsterMask = engine::LayerBit(8);
constexpr engine::LayerMask kBossMask = engine::LayerBit(13);

// Looks on the collider's own object first and then below it, whereas BossOf searches upwards.
// Null means the collider carries no monster, and the damage relay then tries BossOf.
Monster* MonsterOf(engine::Collider2D* col) {
    if (!col) return nullptr;
    engine::GameObject& object = col->gameObject();
    if (auto* m = object.GetComponent<Monster>()) return m;
    return object.GetComponentInChildren<Monster>();
}

// The dragon's body a boss collider belongs to (the collider sits on the body or under it).
WorldBoss* BossOf(engine::Collider2D* col) {
    if (!col) return nullptr;
    // Climbs from the collider's own transform to the root and stops at the first WorldBoss, so
    // the nearest one wins.
    for (engine::Transform* t = &col->transform(); t; t = t->parent())
        if (auto* boss = t->gameObject().GetComponent<WorldBoss>()) return boss;
    return nullptr;
}

// Turns the raw results of a physics query into Refs, the form in which target lists are held
// while casts wait between strikes.
std::vector<engine::Ref<engine::Collider2D>> Refs(const std::vector<engine::Collider2D*>& list) {
    return {list.begin(), list.end()};
}

// With no character in the scene this answers false, so a missing character does not stop
// UseSkill.
bool CharacterIsDead() {
    const CharacterControllData* character = CharacterControllData::Instance();
    return character && character->isDie;
}

// Casts 3 units straight down against layer 15 only. An anchor that is not set gives an empty hit,
// which callers treat just like finding no ground.
engine::RaycastHit2D GroundUnder(engine::Transform* point) {
    if (!point) return {};
    return engine::Physics2D::Raycast(point->position().xy(), {0, -1}, 3, engine::LayerBit(15));
}

// Called after Place in the teleports that use it, so the link is ended once the character already
// stands at the new spot.
void CompleteLink() {
    CharacterControllData* character = CharacterControllData::Instance();
    if (character && character->CharacterNavAgent) character->CharacterNavAgent->CompleteLinkTraversal();
}

// Widgets are optional scene fields; this and SetLabel let the cycle code run without testing each
// one.
void SetFill(engine::Image* image, float amount) {
    if (image) image->SetFillAmount(amount);
}

void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

// One row per skill index, in the order of CastOf's table. y0 moves the box's lower edge from the
// character's y: a height of 20 with -10 is centred on the character, while 15.6 with -4.4 reaches
// from 4.4 below to 11.2 above.
const std::array<SkillController::CheckBox, SkillController::kSkills> SkillController::kCheckBoxes{{
    {7.5f, 3, 0, true},        // WolfClaw
    {20, 8, 0, false},         // Thunderbolt
    {25, 20, -10, false},      // DimensionOrb
    {20, 8, 0, false},         // LaserScroll
    {24, 10, 0, false},        // ShockWave
    {25, 8.4f, 0, false},      // ShadowAssault
    {10, 8.4f, 0, true},       // DragonBlast
    {36, 15.6f, -4.4f, true},  // DragonRoar
    {7.5f, 8.4f, -4.4f, true}, // ThunderBall
    {10, 12.8f, 0, true},      // Tonado
    {25, 8.4f, -4.4f, true},   // DimensionMateor
    {10, 12.8f, 0, true},      // Blackhole
    {24, 13.2f, -8.8f, true},  // DevilJudgment
    {25, 20, -10, false},      // DimensionMissile
}};

// Loads the preset with every filled slot ready at once, then ties the basic attack to the
// character's animation. Cooldowns do not run and nothing is cast until ActivateSkillUseable is
// called.
void SkillController::Start() {
    isReadyTeleport = true;
    SetStageSkillPreset(true);
    // The character's attack animation strikes once per pass.
    if (auto* anim = CharacterAnimationObject ? CharacterAnimationObject->GetComponent<engine::SkeletonAnimation>() : nullptr) {
        // The callback belongs to the animation state, which may outlive this controller. Holding
        // a Ref and testing it keeps a late event from reaching a destroyed object.
        engine::Ref<SkillController> self(this);
        anim->state().onEvent.Add([self](const std::string&, const std::string& event) {
            if (self && event == "SkillAttack") self->SkillAttack();
        });
    }
    if (LeftTeleportPosition) leftTeleportCollider = LeftTeleportPosition->gameObject().GetComponent<TeleportCollider>();
    if (RightTeleportPosition)
        rightTeleportCollider = RightTeleportPosition->gameObject().GetComponent<TeleportCollider>();
}

// ---- loadout ----------------------------------------------------------------------------------

void SkillController::SetStageSkillPreset(bool isStart) {
    PlayerData& pd = DataController::playerData();
    // Stays -1 when the saved combine index points at no entry. All panels are then hidden and
    // SkillInfos is left empty, so no new skill is queued.
    int p = -1;
    if (pd.combinePresetIndex >= 0 && static_cast<std::size_t>(pd.combinePresetIndex) < pd.combinePresetDatas.size())
        p = pd.combinePresetDatas[static_cast<std::size_t>(pd.combinePresetIndex)].skillPresetIndex;
    for (std::size_t i = 0; i < SelectPresetPanels.size(); ++i)
        if (SelectPresetPanels[i]) SelectPresetPanels[i]->SetActive(static_cast<int>(i) == p);

    // The queue keeps its entries: skills of the previous loadout still cast when their turn comes.
    SkillInfos.clear();
    const std::vector<int>* preset = p == 0 ? &pd.skillPreset_1 : p == 1 ? &pd.skillPreset_2 : p == 2 ? &pd.skillPreset_3
                                                                                                        : nullptr;
    if (!preset) return;
    for (int i = 0; i < kButtons; ++i) {
        // A preset with fewer than four entries is filled up with empty slots, so SkillInfos
        // always ends with kButtons entries here.
        int skill = static_cast<std::size_t>(i) < preset->size() ? (*preset)[static_cast<std::size_t>(i)] : -1;
        if (skill < -1 || skill >= kSkills) {
            engine::Debug::LogWarning("skill preset " + std::to_string(p) + " names no skill " + std::to_string(skill) +
                                      "; the slot is left empty");
            skill = -1;
        }
        // SetSkillButton must run first: it appends the entry that ShowButton reads at index i.
        // Position and button number agree only because the list was cleared and is filled in
        // order.
        SetSkillButton(i, skill, isStart);
        ShowButton(i);
    }
}

// Appends a new entry and never replaces one, so the caller has to clear SkillInfos first. A new
// entry is a new identity: Queued does not match it with an older entry for the same skill.
void SkillController::SetSkillButton(int buttonIndex, int skillIndex, bool isStart) {
    auto entry = std::make_shared<SkillInfo>();
    entry->buttonIndex = buttonIndex;
    entry->skillIndex = skillIndex;
    SkillInfos.push_back(entry);
    if (skillIndex == -1 || buttonIndex < 0 || buttonIndex >= kButtons) return;
    // At the start a skill is ready at once; after a change of preset it begins on its full
    // cooldown, so switching back and forth yields no free casts.
    ButtonCooltimes[static_cast<std::size_t>(buttonIndex)] = isStart ? 0.0f : FullCooltime(skillIndex);
}

void SkillController::ShowButton(int i) {
    engine::Image* icon = SkillImages[static_cast<std::size_t>(i)];
    if (!icon) return;
    // Needs SkillInfos to hold an entry at i already; there is no bounds test here.
    const int skill = SkillInfos[static_cast<std::size_t>(i)]->skillIndex;
    if (skill == -1) {
        // An empty slot is hidden through zero alpha; the image object itself stays active.
        icon->color = {1, 1, 1, 0};
        return;
    }
    icon->color = engine::Color::white();
    icon->SetSprite("UI/SkillIcon/" + std::to_string(skill));
}

// Stores the choice in the current combine preset and then reloads the slots from it. An index
// outside 0..2, or a combine index without an entry, changes nothing.
void SkillController::SelectPreset(int index) {
    if (index < 0 || index > 2) return;
    PlayerData& pd = DataController::playerData();
    if (pd.combinePresetIndex < 0 || static_cast<std::size_t>(pd.combinePresetIndex) >= pd.combinePresetDatas.size())
        return;
    pd.combinePresetDatas[static_cast<std::size_t>(pd.combinePresetIndex)].skillPresetIndex = index;
    SetStageSkillPreset(false);
}

// ---- cycle ------------------------------------------------------------------------------------

float SkillController::FullCooltime(int skillIndex) {
    const auto& rows = GameData::skillInfo();
    // An unknown skill or a missing row counts as no cooldown. Otherwise the row's time is scaled:
    // 20 s with a factor of 0.8 gives 16 s, and without a DataController the factor is 1.
    if (skillIndex < 0 || static_cast<std::size_t>(skillIndex) >= rows.size()) return 0;
    const DataController* dc = DataController::Instance();
    const float factor = dc ? dc->cooldown : 1.0f;
    return rows[static_cast<std::size_t>(skillIndex)].cooltime * factor;
}

std::string SkillController::CooltimeLabel(float seconds) {
    // The default rounding mode rounds ties to even: 2.25 -> 2.2, 2.75 -> 2.8.
    const long long tenths = std::llrint(static_cast<double>(seconds) * 10.0);
    // Whole and tenth are split from the absolute value and the sign comes from the rounded
    // tenths, so there is no "-0": -0.04 gives "0" and -0.06 gives "-0.1". A zero tenth is
    // dropped, so 3.04 reads "3".
    const long long whole = std::llabs(tenths) / 10, tenth = std::llabs(tenths) % 10;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(whole);
    if (tenth != 0) text += "." + std::to_string(tenth);
    return text;
}

bool SkillController::Queued(const SkillInfoPtr& entry) const {
    // Compares pointers, not skill numbers. FixedUpdate asks this so that a ready entry waits in
    // the queue only once.
    return std::find(SkillQueue.begin(), SkillQueue.end(), entry) != SkillQueue.end();
}

// Counts the slot cooldowns and queues the ready skills, but only while useableSkill is set; the
// gap between casts runs down regardless. UseSkill takes from the other end of the queue on its
// own tick.
void SkillController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (!SkillInfos.empty() && useableSkill) {
        const int n = std::min<int>(kButtons, static_cast<int>(SkillInfos.size()));
        for (int i = 0; i < n; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            const SkillInfoPtr& e = SkillInfos[slot];
            // A reference, so the subtraction below writes straight back into ButtonCooltimes.
            float& r = ButtonCooltimes[slot];
            if (e->skillIndex == -1) {
                r = 0;
                SetFill(SkillCooltimeImages[slot], 0);
                SetLabel(SkillCooltimeTexts[slot], "");
            } else if (r > 0) {
                // The step that brings r to zero or below only updates the display; the skill
                // joins the queue in the next step at the earliest. The division is guarded
                // because a full cooldown may be 0.
                r -= dt;
                const float full = FullCooltime(e->skillIndex);
                SetFill(SkillCooltimeImages[slot], full > 0 ? r / full : 0);
                SetLabel(SkillCooltimeTexts[slot], CooltimeLabel(r));
            } else {
                SetFill(SkillCooltimeImages[slot], 0);
                SetLabel(SkillCooltimeTexts[slot], "");
                // A ready skill joins only after the gap has run out, while entries already
                // waiting keep their place. First ready, first in line, and slot order decides
                // between skills ready in the same step.
                if (!Queued(e) && betweenSkillCool <= 0) SkillQueue.push_back(e);
            }
        }
    }
    // The test includes 0, so the value ends just below zero and then rests there. UseSkill and
    // the queue test above both accept zero and less.
    if (betweenSkillCool >= 0) {
        betweenSkillCool -= dt;
        for (int i = 0; i < kButtons; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            // SkillInfos can be shorter than the button count, or empty, so the size is tested
            // before the entry is read.
            const bool empty = slot >= SkillInfos.size() || SkillInfos[slot]->skillIndex == -1;
            const bool cooling = ButtonCooltimes[slot] > 0;
            // The gap lasts 1 s, so the seconds left serve directly as the fill fraction; another
            // gap length would need a division. A button on its own cooldown shows that one
            // instead.
            SetFill(BetweenCooltimeImages[slot], empty || cooling ? 0 : betweenSkillCool);
        }
    }
}

void SkillController::DelaySkillActivate() {
    // A repeated call starts the 0.5 s again instead of stacking a second activation. The first
    // cast tick then comes about 1.5 s after the last call.
    CancelInvoke("ActivateSkillUseable");
    Invoke("ActivateSkillUseable", 0.5f, [this] { ActivateSkillUseable(); });
}

void SkillController::ActivateSkillUseable() {
    // Set at once although the first tick is 1 s away, so cooldowns run and ready skills line up
    // during that second.
    useableSkill = true;
    // One tick at a time, however often casting is switched on.
    CancelInvoke("UseSkill");
    InvokeRepeating("UseSkill", 1.0f, 0.1f, [this] { UseSkill(); });
}

// One tick handles at most one entry: it is taken off the queue, its target box is checked, and
// then it is either cast or sent to the back.
void SkillController::UseSkill() {
    if (betweenSkillCool > 0 || !useableSkill || CharacterIsDead() || SkillQueue.empty()) return;
    SkillInfoPtr e = SkillQueue.front();
    SkillQueue.pop_front();
    const CastFn cast = CastOf(e->skillIndex);
    if (!cast) return;   // slots hold -1..13 only; an empty slot never queues
    const auto skill = static_cast<std::size_t>(e->skillIndex);
    const CheckBox& box = kCheckBoxes[skill];
    // The check also refills hitMonsters and, for boxes ahead, turns this object the character's
    // way, so it has to come before the cast.
    if (!CheckMonster(box.w, box.h, box.y0, box.ahead)) {
        // Going to the back lets the others try: with A and B waiting and no target for A, the
        // order becomes B, A and the next tick tries B.
        SkillQueue.push_back(e);   // no target: its turn comes again, nothing spent
        return;
    }
    (this->*cast)();
    if (GameController* game = GameController::Instance()) {
        ++game->skillCasts;
        ++game->skillCastsOf[skill];
    }
    // The cooldown starts at the cast, not when the skill was queued, so time spent waiting for a
    // target costs nothing extra.
    if (e->buttonIndex >= 0 && e->buttonIndex < kButtons)
        ButtonCooltimes[static_cast<std::size_t>(e->buttonIndex)] = FullCooltime(e->skillIndex);
    // Together with the 0.1 s tick this holds the next cast back for at least a second.
    betweenSkillCool = 1;
}

void SkillController::CancelSkill() {
    // First of all, so that no routine spawns another strike or tints the background again after
    // it is cleared below.
    StopAllCoroutines();
    if (ThunderBallAni && ThunderBallAni->HasState("Effect")) ThunderBallAni->Play("Effect", 1.0f);
    if (SkillBackground) SkillBackground->color = engine::Color::clear();
    EventManager::Instance().PushSkillObject();
    // Switched off before the reset: zeroed cooldowns count as ready, and with the flag still set
    // the next fixed step would fill the emptied queue again.
    useableSkill = false;
    CancelInvoke("UseSkill");
    SkillQueue.clear();
    ResetSkillCooltime();
}

// Leaves the queue alone. If casting is switched on, every filled slot counts as ready in the next
// fixed step.
void SkillController::ResetSkillCooltime() {
    betweenSkillCool = 0;
    for (int i = 0; i < kButtons; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        ButtonCooltimes[slot] = 0;
        SetFill(SkillCooltimeImages[slot], 0);
        SetLabel(SkillCooltimeTexts[slot], "");
    }
}

// ---- targets ----------------------------------------------------------------------------------

bool SkillController::CheckMonster(float attack_x, float attack_y, float hitPosition_y, bool isForward) {
    // Tells UseSkill whether a skill has anything to hit. All bosses in the box become the
    // targets; without a boss a single random monster is enough, since skills that strike several
    // make their own pick afterwards.
    const bool right = CharacterFacesRight();
    const engine::Vector3 p = CharacterPosition();
    float x = p.x;
    if (isForward) {
        // The box starts at the character and extends forward: at x = 10 facing right, a width of
        // 7.5 gives a centre of 13.75 and covers 10 to 17.5.
        x = right ? p.x + attack_x / 2 : p.x - attack_x / 2;
        transform().localScale = right ? rightVector3 : leftVector3;
    }
    // Half the height is added, so hitPosition_y moves the lower edge and not the centre.
    const engine::Vector2 centre{x, p.y + attack_y / 2 + hitPosition_y};
    const engine::Vector2 size{attack_x, attack_y};
    std::vector<engine::Collider2D*> bosses = engine::Physics2D::OverlapBoxAll(centre, size, 0, kBossMask);
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapBoxAll(centre, size, 0, kMonsterMask);
    // Shuffled so that the single monster kept below does not depend on the order of the physics
    // query.
    GameController::Shuffle(found);
    monsters = Refs(found);
    if (!bosses.empty())
        hitMonsters = Refs(bosses);
    else
        hitMonsters = Refs(GameController::GetObjectCount(found, 1));
    return !hitMonsters.empty();
}

// The pick for skills with several targets. Unlike CheckMonster's forward boxes, this box is
// always centred on the character, and it refills the shared monsters and hitMonsters lists.
void SkillController::GetRangeMonster(float attack_x, float attack_y, float hitPosition_y, int MaxMonsterCount) {
    const engine::Vector3 p = CharacterPosition();
    const engine::Vector2 centre{p.x, p.y + attack_y / 2 + hitPosition_y};
    const engine::Vector2 size{attack_x, attack_y};
    std::vector<engine::Collider2D*> bosses = engine::Physics2D::OverlapBoxAll(centre, size, 0, kBossMask);
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapBoxAll(centre, size, 0, kMonsterMask);
    GameController::Shuffle(found);
    monsters = Refs(found);
    // Bosses take their places first: with a limit of 8 and 2 bosses, up to 6 monsters follow.
    // Bosses are never cut, so more of them than the limit leaves no room for monsters but keeps
    // them all.
    const int room = std::max(0, MaxMonsterCount - static_cast<int>(bosses.size()));
    hitMonsters = Refs(bosses);
    for (engine::Collider2D* m : GameController::GetObjectCount(found, room)) hitMonsters.emplace_back(m);
}

// ---- damage relay -----------------------------------------------------------------------------

void SkillController::SetDamage(engine::Collider2D* col, float damagePer, int MaxHitCount, float delayTextTime,
                                bool isNomalSkill, int soundNum, int skillIndex) {
    // A monster is tried first, then a world boss, which receives the same values without the
    // attacker's x. A collider belonging to neither takes nothing.
    if (Monster* m = MonsterOf(col))
        m->MonsterHit(damagePer, MaxHitCount, delayTextTime, isNomalSkill, soundNum, skillIndex, CharacterPosition().x);
    else if (WorldBoss* boss = BossOf(col))
        boss->DamageText(damagePer, MaxHitCount, delayTextTime, isNomalSkill, soundNum, skillIndex);
}

void SkillController::SetSummonDamage(engine::Collider2D* col, float damagePer, int MaxHitCount, float delayTextTime,
                                      bool isNomalSkill, int soundNum, int skillIndex, float position_x) {
    // The target is settled before the counter moves, so summonStrikes counts only strikes that
    // reach a monster or a world boss.
    Monster* m = MonsterOf(col);
    WorldBoss* boss = m ? nullptr : BossOf(col);
    if (!m && !boss) return;
    if (GameController* game = GameController::Instance()) ++game->summonStrikes;
    if (m)
        m->MonsterHit(damagePer, MaxHitCount, delayTextTime, isNomalSkill, soundNum, skillIndex, position_x);
    else
        boss->DamageText(damagePer, MaxHitCount, delayTextTime, isNomalSkill, soundNum, skillIndex);
}

// ---- basic attack -----------------------------------------------------------------------------

void SkillController::SkillAttack() {
    // The animation event still arrives while this component is off, so the test has to be made
    // here.
    if (!isActiveAndEnabled()) return;
    // Forces the saved grade into 0..13 before it chooses a template, so a negative value strikes
    // with grade 0.
    const int grade = std::clamp(DataController::playerData().summonSkillIndex, 0, kSkills - 1);
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* strike = pools ? pools->Spawn(RangeSkill::TemplateName(grade)) : nullptr;
    if (!strike) return;
    strike->transform().SetPosition(CharacterPosition());
    if (auto* range = strike->GetComponent<RangeSkill>()) range->StartAttack(CharacterFacesRight());
}

// ---- teleports -------------------------------------------------------------------------------

void SkillController::Place(float x, float y, float cool, bool sound) {
    // Common end of the teleports: it takes the ready flag, moves the character and shows the
    // effect. It does not ask whether a teleport is allowed; that is up to the caller.
    isReadyTeleport = false;
    // Drops a timer still running from an earlier teleport. BossTeleport may come 0.1 s after a
    // 0.35 s teleport, and the old timer would then give the flag back long before the new 0.7 s
    // are over.
    CancelInvoke("SetTeleportCool");
    Invoke("SetTeleportCool", cool, [this] { SetTeleportCool(); });
    if (SoundManager* manager = SoundManager::Instance(); manager && sound) manager->Teleport();
    CharacterControllData* character = CharacterControllData::Instance();
    if (character && character->CharacterTransform) character->CharacterTransform->SetPosition({x, y, 0});
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (engine::GameObject* effect = pools ? pools->Spawn("Teleport") : nullptr) effect->transform().SetPosition({x, y, 0});
}

void SkillController::Teleport() {
    if (!isReadyTeleport) return;
    const CharacterControllData* character = CharacterControllData::Instance();
    const bool right = !character || character->isFaceRight;
    // Only the anchor on the facing side is tried. Without ground there, the character stays put
    // and no teleport cooldown is spent.
    engine::RaycastHit2D hit = GroundUnder(right ? RightTeleportPosition : LeftTeleportPosition);
    if (!hit) return;
    GameController* game = GameController::Instance();
    // The normal stage, or no GameController, means a wait of 0.7 s; other maps allow the next
    // teleport after 0.35 s.
    const bool stage = !game || game->nowMap == EnumManager::Maps::NomalStage;
    Place(hit.point.x, hit.point.y, stage ? 0.7f : 0.35f, true);
    CompleteLink();
}

void SkillController::NearMonsterTeleport2(int index) {
    // The index is checked as well because the two lines below would treat anything but 2 as the
    // left side.
    if (!isReadyTeleport || (index != 1 && index != 2)) return;
    engine::Transform* first = index == 2 ? RightTeleportPosition : LeftTeleportPosition;
    engine::Transform* other = index == 2 ? LeftTeleportPosition : RightTeleportPosition;
    engine::RaycastHit2D hit = GroundUnder(first);
    // The second ray is cast only if the first finds no ground. With neither side usable nothing
    // moves and the ready flag stays set.
    if (!hit) hit = GroundUnder(other);
    if (!hit) return;
    Place(hit.point.x, hit.point.y, 0.7f, true);
}

void SkillController::BossTeleport() {
    // Read before Place moves the character. From x = 3 it lands at 7 facing left; exactly 0
    // counts as the left half and leads to -7.
    const bool fromRight = CharacterPosition().x > 0;
    if (CharacterControllData* character = CharacterControllData::Instance()) character->Face(!fromRight);
    // Runs whatever isReadyTeleport says and casts no ray for ground, as the spot is fixed at y =
    // 0. The teleport sound is left out.
    Place(fromRight ? 7.0f : -7.0f, 0, 0.7f, false);
    CompleteLink();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->invincibility = false;
    // Skips the 0.5 s of DelaySkillActivate; the first cast tick still comes 1 s later.
    ActivateSkillUseable();
}

// ---- the character ----------------------------------------------------------------------------

engine::Vector3 SkillController::CharacterPosition() {
    const CharacterControllData* character = CharacterControllData::Instance();
    engine::Transform* c = character ? character->CharacterTransform : nullptr;
    // Without a character the origin is returned, so callers get a usable position and need no
    // test of their own.
    return c ? c->position() : engine::Vector3{};
}

bool SkillController::CharacterFacesRight() const {
    // Right is the default when no animation object is set, as it is in Teleport when there is no
    // character.
    if (!CharacterAnimationObject) return true;
    // A skeleton turns by its own horizontal scale; anything else by its transform's.
    if (auto* anim = CharacterAnimationObject->GetComponent<engine::SkeletonAnimation>())
        return anim->skeleton().scaleX > 0;
    return CharacterAnimationObject->transform().localScale.x > 0;
}
