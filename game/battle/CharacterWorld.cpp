// Sections: templates · the character · camera and numbers · stage panels

#include "battle/CharacterWorld.h"

#include "battle/BackgroundController.h"
#include "battle/BattleWorld.h"
#include "battle/CameraManager.h"
#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "battle/CombatTextManager.h"
#include "battle/DamageText.h"
#include "battle/DiePanel.h"
#include "battle/DropItem.h"
#include "battle/FollowCamera.h"
#include "battle/MapController.h"
#include "battle/MonsterSoulObj.h"
#include "battle/StageClearPanel.h"
#include "battle/StagePanel.h"
#include "battle/TransformBasedMovementFix.h"
#include "core/ObjectPoolTimer.h"
#include "core/ShakeTool.h"
#include "core/UiKit.h"
#include "dungeons/DungeonRewardItem.h"
#include "skills/SkillController.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/path/PathAgent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <string>

using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace {

using uikit::Label;

// RegisterTemplates switches off contacts for these two layers, so a pickup placed on another
// layer would lose that filtering.
constexpr int kDropLayer = 10, kOrbLayer = 11;
constexpr int kAuraObjects = 20;   // aura skins and equipped auras map onto 0..19
constexpr int kPets = 32;

// Returns the renderer so that a builder can keep a pointer to it, as BuildDrop does for
// EquipImage and BuildNumber for Glyphs.
engine::SpriteRenderer& Sprite(GameObject& o, const std::string& name, Vector2 size, engine::Color color, int order,
                               bool round = false) {
    (void)round;
    auto& s = o.AddComponent<engine::SpriteRenderer>();
    s.SetSprite(name);
    s.size = size;
    s.color = color;
    s.sortingOrder = order;
    return s;
}

// The position is relative to the parent, so the child moves with it. Pass false for objects that
// are to be switched on later.
GameObject& Child(const std::string& name, GameObject& parent, Vector2 at, bool active = true) {
    GameObject& o = GameObject::Create(name, &parent, active);
    o.transform().localPosition = {at.x, at.y, 0};
    return o;
}

// ---- templates ----------------------------------------------------------------------------------

GameObject& BuildDrop(GameObject* parent) {
    // Created inactive, so its components do not wake while the fields below are still being
    // filled.
    GameObject& root = GameObject::Create("DropItem", parent, false);
    root.layer = kDropLayer;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.freezeRotation = true;
    // Two circles share the object: the small solid one lets the drop land and bounce, and the
    // wider trigger reports overlap without pushing anything.
    auto& solid = root.AddComponent<engine::CircleCollider2D>(0.15f);
    solid.bounciness = 0.4f;
    root.AddComponent<engine::CircleCollider2D>(0.35f).isTrigger = true;
    auto& drop = root.AddComponent<DropItem>();
    // The position of a name is its index in drop.Objects, so a name inserted in the middle would
    // shift the kinds after it.
    static const char* kKinds[8] = {"gold", "stone", "dice", "equip", "", "ruby", "word", "costume_coin"};
    for (int i = 0; i < 8; ++i) {
        GameObject& o = Child(std::string("Object") + std::to_string(i), root, {}, false);
        auto& s = Sprite(o, std::string("Drop/") + kKinds[i], {0.4f, 0.4f}, {1, 0.85f, 0.2f, 1}, 5);
        // Index 3, the equipment kind, also hands over its renderer, so its picture can be changed
        // without a lookup.
        if (i == 3) drop.EquipImage = &s;
        drop.Objects.push_back(&o);
    }
    // The words have their own list, separate from Objects. They sit 0.3 above the drop's centre
    // and sort one step in front of the kind icons.
    for (int i = 0; i < 12; ++i) {
        GameObject& o = Child("Word" + std::to_string(i), root, {0, 0.3f}, false);
        Sprite(o, "Drop/word_" + std::to_string(i), {0.3f, 0.3f}, {0.8f, 0.6f, 1, 1}, 6);
        drop.Words.push_back(&o);
    }
    return root;
}

GameObject& BuildOrb(GameObject* parent) {
    GameObject& root = GameObject::Create("MonsterSoulObj", parent, false);
    root.layer = kOrbLayer;
    // The orb gets a trigger but no solid circle and no Rigidbody2D, so as built here it neither
    // falls nor bounces the way a drop does.
    root.AddComponent<engine::CircleCollider2D>(0.3f).isTrigger = true;
    Sprite(root, "Effect/MonsterSoul", {0.4f, 0.4f}, {0.5f, 0.9f, 1, 1}, 6);
    root.AddComponent<MonsterSoulObj>();
    return root;
}

// The key is the object's name and also selects the animated variant below. The timer gives each
// number a life of one second.
GameObject& BuildNumber(const std::string& key, GameObject* parent, engine::Color color) {
    GameObject& root = GameObject::Create(key, parent, false);
    root.AddComponent<ObjectPoolTimer>().lifeTime = 1.0f;
    auto& number = root.AddComponent<DamageText>();
    number.Glyphs = &Sprite(root, "", {0.3f, 0.5f}, color, 20);
    // Only the number for damage to the character gets an animator; for the other keys
    // TextAnimator keeps its default, so code using it must allow for that.
    if (key == "CharacterDamageText")
        number.TextAnimator = &root.AddComponent<engine::Animator>("animation/animators/combat_text");
    return root;
}

// The key names both the object and its picture: HitEffect2 draws Effect/HitEffect2. A new effect
// therefore needs a sprite under the same name as its pool.
GameObject& BuildEffectSprite(const std::string& key, GameObject* parent, Vector2 size, engine::Color color,
                              float lifeTime) {
    GameObject& root = GameObject::Create(key, parent, false);
    Sprite(root, "Effect/" + key, size, color, 15);
    root.AddComponent<ObjectPoolTimer>().lifeTime = lifeTime;
    return root;
}

// The index goes into both the object name and the sprite name, so index 3 gives Pet_3 in each.
// The skeleton is a child, while the sprite sits on the root.
GameObject& BuildPet(int index, GameObject* parent) {
    GameObject& root = GameObject::Create("Pet_" + std::to_string(index), parent, false);
    GameObject& skeleton = Child("Skeleton", root, {});
    skeleton.AddComponent<engine::SkeletonAnimation>("animation/skeletons/pet");
    Sprite(root, "Pet_" + std::to_string(index), {0.6f, 0.6f}, {0.6f, 1, 0.6f, 1}, 8);
    return root;
}

// ---- stage panels -------------------------------------------------------------------------------

void FillClearPanel(GameObject& panel) {
    // The animator wakes first: the panel plays "Clear" as it opens.
    auto& animator = panel.AddComponent<engine::Animator>("animation/animators/stage_clear");
    // Created after the animator, which is handed over right away, so the panel has it in place
    // before it wakes.
    auto& clear = panel.AddComponent<StageClearPanel>();
    clear.Ani = &animator;
    clear.TitleText = &Label("TitleText", panel, {0, 220}, {500, 50}, "", 34);
    clear.InfoText = &Label("InfoText", panel, {0, 160}, {560, 40}, "", 26);
    clear.PanelTimeText = &Label("PanelTimeText", panel, {0, -200}, {560, 40}, "", 24);
    // This order fixes the order of RewardItems: gold, ruby, dice. Code that fills the counts by
    // index depends on it.
    static const char* kIcons[3] = {"Gems/Gem/gold", "Gems/Gem/ruby", "Gems/Gem/dice"};
    for (int i = 0; i < 3; ++i) {
        // The cells are centred on the panel: i = 0, 1, 2 gives x = -160, 0, 160.
        auto& cell = UI::NewImage("RewardItem" + std::to_string(i), panel, {-160.0f + 160 * i, 20}, {130, 130},
                                  "UI/ItemFrame");
        auto& item = cell.gameObject().AddComponent<DungeonRewardItem>();
        item.ItemImage = &UI::NewImage("Icon", cell.gameObject(), {0, 15}, {70, 70}, kIcons[i]);
        item.CountText = &Label("CountText", cell.gameObject(), {0, -45}, {130, 30}, "", 22);
        clear.RewardItems.push_back(&item);
    }
    auto& next = UI::NewButton("NextStage", panel, {0, -280}, {240, 70}, "다음");
    // The listener holds a reference to the panel's component. Button and component belong to the
    // same panel object, so the reference lasts as long as the button can be pressed there.
    next.onClick.AddListener([&clear] { clear.NextStage(); });
}

void FillDiePanel(GameObject& panel) {
    auto& die = panel.AddComponent<DiePanel>();
    die.StageInfoText = &Label("StageInfoText", panel, {0, 0}, {560, 50}, "", 30);
}

// Builds the widgets and stores pointers to them in p, which the caller has already added to this
// same panel. It should run once per panel, since several lists are appended to and a second run
// would double them.
void FillStagePanel(StagePanel& p, GameObject& panel) {
    p.Panel = &panel;
    p.StageText = &Label("StageText", panel, {0, 360}, {560, 50}, "", 32);
    p.SubStageText = &Label("SubStageText", panel, {0, 310}, {400, 36}, "", 24);
    p.StageCountText = &Label("StageCountText", panel, {0, 250}, {200, 40}, "", 28);
    p.StageSlider = &UI::NewSlider("StageSlider", panel, {0, 200}, {520, 30});
    // The slider's new value is dropped here, because OnChangeStageValue takes no argument.
    p.StageSlider->onValueChanged.AddListener([&p](float) { p.OnChangeStageValue(); });
    p.RecommendStatInfoText = &Label("RecommendStatInfoText", panel, {0, 140}, {640, 36}, "", 22);
    p.GoldText = &Label("GoldText", panel, {-200, 80}, {200, 36}, "", 22);
    p.ExpText = &Label("ExpText", panel, {0, 80}, {200, 36}, "", 22);
    p.ReinforceStoneText = &Label("ReinforceStoneText", panel, {-200, 30}, {200, 36}, "", 22);
    p.ReinforceStoneRateText = &Label("ReinforceStoneRateText", panel, {0, 30}, {200, 36}, "", 22);
    p.DiceText = &Label("DiceText", panel, {-200, -20}, {200, 36}, "", 22);
    p.DiceRateText = &Label("DiceRateText", panel, {0, -20}, {200, 36}, "", 22);
    // An empty rectangle wraps the label, so hiding MonsterSoulObject hides its text too. The
    // label's position is relative to that rectangle.
    p.MonsterSoulObject = &UI::NewRect("MonsterSoulObject", panel, {200, 30}, {200, 80}).gameObject();
    p.MonsterSoulText = &Label("MonsterSoulText", *p.MonsterSoulObject, {}, {200, 36}, "", 22);
    static const char* kSlots[3] = {"Hat", "Glove", "Robe"};
    // Pointers to the three star arrays let one loop fill them. Their order must match kSlots, or
    // the hat's stars would land on another slot.
    std::array<std::array<GameObject*, 4>*, 3> stars{&p.HatStars, &p.GloveStars, &p.RobeStars};
    for (int i = 0; i < 3; ++i) {
        // The three slots stand side by side at x = -200, 0 and 200.
        const float x = -200.0f + 200 * i;
        auto& bg = UI::NewImage(std::string(kSlots[i]) + "Background", panel, {x, -120}, {120, 120});
        // The backgrounds, edges, grades and rates are appended, so index i matches slot i only if
        // those lists start empty. EquipImage is written by index instead and must already have
        // room for three.
        p.BackgroundImage.push_back(&bg);
        p.BackgroundEdge.push_back(&UI::NewImage("Edge", bg.gameObject(), {}, {120, 120}));
        p.EquipImage[static_cast<std::size_t>(i)] = &UI::NewImage("EquipImage", bg.gameObject(), {}, {90, 90});
        p.GradeText.push_back(&Label("GradeText", panel, {x, -195}, {150, 30}, "", 22));
        p.RateText.push_back(&Label("RateText", panel, {x, -225}, {150, 30}, "", 20));
        // Four stars, 24 apart and centred on the slot: k = 0 to 3 gives x = -36, -12, 12, 36.
        for (int k = 0; k < 4; ++k)
            (*stars[static_cast<std::size_t>(i)])[static_cast<std::size_t>(k)] =
                &UI::NewImage("Star" + std::to_string(k), bg.gameObject(), {-36.0f + 24 * k, 50}, {20, 20},
                              "UI/Common/star")
                     .gameObject();
    }
    // One row per button: object name, caption, the StagePanel method it calls and its position. A
    // member pointer lets a single loop wire them all up.
    struct B {
        const char* name;
        const char* label;
        void (StagePanel::*press)();
        float x, y;
    };
    const B buttons[] = {{"MinButton", "<<<", &StagePanel::MinButton, -300, 260},
                         {"Prev100Button", "-100", &StagePanel::Prev100Button, -300, 200},
                         {"Prev10Button", "-10", &StagePanel::Prev10Button, -230, 260},
                         {"PrevButton", "<", &StagePanel::PrevButton, -160, 260},
                         {"NextButton", ">", &StagePanel::NextButton, 160, 260},
                         {"Next10Button", "+10", &StagePanel::Next10Button, 230, 260},
                         {"Next100Button", "+100", &StagePanel::Next100Button, 300, 200},
                         {"MaxButton", ">>>", &StagePanel::MaxButton, 300, 260},
                         {"MoveButton", "이동", &StagePanel::MoveButton, 0, -300}};
    for (const B& b : buttons) {
        // Testing two letters picks out MoveButton, which becomes 240 wide; MinButton and
        // MaxButton also start with M but differ in the second letter and stay 64. Renaming a
        // button can therefore change its width.
        auto& button = UI::NewButton(b.name, panel, {b.x, b.y}, {b.name[0] == 'M' && b.name[1] == 'o' ? 240.0f : 64.0f, 50},
                                     b.label);
        // Copied out of the row, because the table is a local array that is gone by the time a
        // button is pressed. The panel itself is captured by reference and outlives this function.
        auto press = b.press;
        button.onClick.AddListener([&p, press] { (p.*press)(); });
    }
}

}  // namespace

// Gives BattleWorld one builder for each pool key. The keys are what spawning code asks for, so
// changing one here means changing it wherever that object is requested.
void CharacterWorld::RegisterTemplates() {
    // Pickups go back to their pools when collected, never on a timer: that would lose goods.
    BattleWorld::Pooled("DropItem", [](GameObject* parent) -> GameObject& { return BuildDrop(parent); });
    BattleWorld::Pooled("MonsterSoulObj", [](GameObject* parent) -> GameObject& { return BuildOrb(parent); });
    // The teleport effect has no cap on its number; its half-second timer ends each one.
    BattleWorld::Pooled("Teleport", [](GameObject* parent) -> GameObject& {
        return BuildEffectSprite("Teleport", parent, {1.2f, 1.6f}, {0.7f, 0.4f, 1, 0.8f}, 0.5f);
    });
    // Numbers and hit effects past this many of a kind on screen are unreadable: the oldest makes way.
    constexpr int kMostOnScreen = 200;
    // Colour i belongs to key i in the list below, so both arrays must be kept in the same order
    // and at the same length.
    const engine::Color kNumbers[5] = {{1, 1, 1, 1}, {1, 0.85f, 0.3f, 1}, {1, 0.5f, 0.2f, 1}, {1, 0.3f, 0.6f, 1},
                                       {0.6f, 0.4f, 1, 1}};
    const char* kKeys[5] = {"DamageText", "DamageText1", "DamageText2", "DamageText3", "DamageText4"};
    for (int i = 0; i < 5; ++i) {
        // Key and colour are captured by value, so the builder does not depend on these loop
        // variables still existing when it runs.
        const std::string key = kKeys[i];
        const engine::Color color = kNumbers[i];
        BattleWorld::Pooled(key, [key, color](GameObject* p) -> GameObject& { return BuildNumber(key, p, color); },
                            kMostOnScreen);
    }
    // Registered apart from the five above: its key makes BuildNumber add the animator, and no cap
    // is passed.
    BattleWorld::Pooled("CharacterDamageText", [](GameObject* p) -> GameObject& {
        return BuildNumber("CharacterDamageText", p, {1, 0.25f, 0.25f, 1});
    });
    // These keys count from 1, HitEffect1 to HitEffect4, unlike the damage numbers, whose first
    // key has no digit.
    for (int i = 1; i <= 4; ++i) {
        const std::string key = "HitEffect" + std::to_string(i);
        BattleWorld::Pooled(key, [key](GameObject* p) -> GameObject& {
            return BuildEffectSprite(key, p, {0.8f, 0.8f}, {1, 1, 0.7f, 0.7f}, 0.4f);
        }, kMostOnScreen);
    }
    // Makes the pools Pet_0 to Pet_31, so a pet index of 32 or more has no pool until kPets is
    // raised.
    for (int i = 0; i < kPets; ++i)
        BattleWorld::Pooled("Pet_" + std::to_string(i), [i](GameObject* p) -> GameObject& { return BuildPet(i, p); });

    // Drops and orbs take part in no contact with monsters or each other.
    for (int other : {7, 8, 13, kDropLayer, kOrbLayer}) {
        // Layer 9, which BuildCharacter gives the character, is not in the list, so pickups can
        // still touch the character. Adding it would stop them from being noticed on contact.
        engine::Physics2D::IgnoreLayerCollision(kDropLayer, other);
        engine::Physics2D::IgnoreLayerCollision(kOrbLayer, other);
    }
}

// ---- the character ------------------------------------------------------------------------------

GameObject& CharacterWorld::BuildCharacter() {
    // Built inactive so every component wakes with its fields in place.
    GameObject& character = GameObject::Create("Character", nullptr, false);
    character.layer = 9;
    // The offset of 0.9 is half the height of 1.8, so the box reaches from the object's origin at
    // the feet up to the head. As a trigger it detects monsters without blocking them, and it
    // feeds CharacterHp::OnTriggerStay2D.
    auto& touch = character.AddComponent<engine::BoxCollider2D>(Vector2{0.8f, 1.8f});
    touch.offset = {0, 0.9f};
    touch.isTrigger = true;
    character.AddComponent<engine::PathAgent>();
    character.AddComponent<TransformBasedMovementFix>();

    GameObject& skeleton = Child("Skeleton", character, {});
    auto& animation = skeleton.AddComponent<engine::SkeletonAnimation>("animation/skeletons/character");
    // The costume, weapon and book hang below the skeleton, so they vanish with it when
    // CharacterHp hides SkeletonObject on death.
    GameObject& parts = Child("Parts", skeleton, {});
    // Sorting orders stack the figure: auras 9, costume 10, weapon and book 11, heal effect 12 in
    // front.
    auto& costume = Sprite(Child("Costume", parts, {0, 0.8f}), "costume/0", {0.9f, 1.6f}, {0.35f, 0.3f, 0.6f, 1}, 10);
    auto& weapon = Sprite(Child("Weapon", parts, {0.45f, 0.9f}), "weapon/-1", {0.25f, 1.2f}, {0.8f, 0.7f, 0.3f, 1}, 11);
    auto& book = Sprite(Child("Book", parts, {-0.4f, 1.0f}), "book/-1", {0.4f, 0.4f}, {0.3f, 0.6f, 0.9f, 1}, 11);

    GameObject& auras = Child("Auras", character, {0, 0.9f});
    std::vector<GameObject*> auraObjects;
    // The position in auraObjects equals the number in the sprite name, so an aura index can be
    // used directly on both. Each one starts hidden.
    for (int i = 0; i < kAuraObjects; ++i) {
        GameObject& a = Child("Aura" + std::to_string(i), auras, {}, false);
        Sprite(a, "Aura/" + std::to_string(i), {1.6f, 2.0f}, {0.9f, 0.3f, 0.9f, 0.35f}, 9);
        auraObjects.push_back(&a);
    }
    std::vector<engine::Transform*> slots;
    // Offsets from the character, mirrored left and right: the outer pair is low and the inner
    // pair high. As children, the slots follow the character.
    const Vector2 kSlots[4] = {{-1.6f, 0.4f}, {-1.0f, 1.6f}, {1.0f, 1.6f}, {1.6f, 0.4f}};
    for (int i = 0; i < 4; ++i) slots.push_back(&Child("PetSlot" + std::to_string(i), character, kSlots[i]).transform());
    // BuildScene looks these two up by name, so the strings here and there must stay the same. As
    // children they remain three units to either side of the character.
    GameObject& right = Child("RightTeleportPosition", character, {3, 1});
    GameObject& left = Child("LeftTeleportPosition", character, {-3, 1});
    GameObject& damageAt = Child("DamageTranform", character, {0, 2.2f});
    // Starts hidden; CharacterHp::HealRoof switches it on at each tick that heals.
    GameObject& heal = Child("HealEffect", character, {0, 0.9f}, false);
    Sprite(heal, "Effect/Heal", {1.2f, 1.2f}, {0.4f, 1, 0.5f, 0.4f}, 12);

    auto& controll = character.AddComponent<CharacterControllData>();
    controll.CharacterAnimation = &animation;
    controll.CostumePart = &costume;
    controll.WeaponPart = &weapon;
    controll.BookPart = &book;
    controll.AuraObjects = auraObjects;
    controll.petSlots = slots;
    // HpSlider is still null here, since the bar belongs to the canvas made in BuildScene. Until
    // then CharacterHp skips drawing it.
    auto& hp = character.AddComponent<CharacterHp>();
    hp.DamageTranform = &damageAt.transform();
    // The hit animator sits on the skeleton, but the death animator sits on the root, which stays
    // active when the skeleton is hidden on death. Moved onto the skeleton, the death animation
    // would be switched off with it.
    hp.CharacterAni = &skeleton.AddComponent<engine::Animator>("animation/animators/character_hit");
    hp.DieAni = &character.AddComponent<engine::Animator>("animation/animators/character_die");
    hp.HealEffect = &heal;
    hp.SkeletonObject = &skeleton;
    // Skipped if the skill controller does not exist yet; BuildScene sets the same two positions
    // again later.
    if (SkillController* skills = SkillController::Instance()) {
        skills->RightTeleportPosition = &right.transform();
        skills->LeftTeleportPosition = &left.transform();
    }
    // Handed back still inactive, so the caller has to activate it before any component wakes.
    return character;
}

// ---- camera, numbers and panels -----------------------------------------------------------------

void CharacterWorld::BuildScene(MapController& map, GameObject& character) {
    // The pools are registered first, so that their keys are known before the scene objects below
    // exist.
    RegisterTemplates();
    // Repeats the hookup from BuildCharacter for the case where the skill controller was created
    // in between.
    if (SkillController* skills = SkillController::Instance()) {
        skills->RightTeleportPosition = character.transform().Find("RightTeleportPosition");
        skills->LeftTeleportPosition = character.transform().Find("LeftTeleportPosition");
    }

    // Kept inactive until the camera's target and backgrounds are set. The virtual camera below it
    // is active in itself but sleeps as long as its parent does.
    GameObject& cameraObject = GameObject::Create("CameraManager", nullptr, false);
    GameObject& virtualCamera = GameObject::Create("VirtualCamera", &cameraObject);
    auto& follow = virtualCamera.AddComponent<FollowCamera>();
    follow.Follow = &character.transform();
    // Half the screen width keeps the character in the middle horizontally.
    follow.framing.m_ScreenX = 0.5f;
    auto& cameras = cameraObject.AddComponent<CameraManager>();
    cameras.VirtualCamera = &follow;
    // Only the first map root is searched. The argument true includes backgrounds that are
    // currently hidden, which would otherwise be missing from the camera's list.
    if (map.mapRoots[0])
        for (BackgroundController* bg : map.mapRoots[0]->GetComponentsInChildren<BackgroundController>(true))
            cameras.Backgrounds.push_back(&bg->transform());
    // From here on the camera components wake, with the follow target and the background list
    // complete.
    cameraObject.SetActive(true);

    // These two have no fields to fill, so they are created active and wake at once.
    GameObject::Create("CombatTextManager").AddComponent<CombatTextManager>();
    GameObject::Create("ShakeTool").AddComponent<ShakeTool>();

    // The character's bar, and the stage's clear and defeat panels filled in on the interface root.
    engine::Canvas& canvas = UI::NewCanvas("CharacterCanvas", 5);
    GameObject& root = canvas.gameObject();
    auto& hpBar = UI::NewSlider("CharacterHpSlider", root, {0, 380}, {220, 18});
    // The bar is for display: a touch must not drag it and show a false value.
    hpBar.interactable = false;
    hpBar.SetValue(1);
    // From now on CharacterHp::ShowBar has a bar to draw on. The bar starts full, and the next
    // change in hit points sets the true ratio.
    if (auto* hp = character.GetComponent<CharacterHp>()) hp->HpSlider = &hpBar;

    using P = EnumManager::UI_Panels;
    UIManager* ui = UIManager::Instance();
    auto fill = [](GameObject* panel, void (*build)(GameObject&)) {
        if (!panel) return;
        // Filled hidden, so its components wake with their fields in place.
        const bool wasActive = panel->activeSelf();
        // The previous state is put back afterwards, so a panel that was open stays open and a
        // hidden one stays hidden.
        panel->SetActive(false);
        build(*panel);
        panel->SetActive(wasActive);
    };
    // Without an interface manager, or without the panel, null is passed and fill leaves that
    // panel out, while the rest of the scene is still built.
    fill(ui ? ui->Panel(P::StageClearPanel) : nullptr, &FillClearPanel);
    fill(ui ? ui->Panel(P::DiePanel) : nullptr, &FillDiePanel);

    // The selection panel opens above the interface's own panels and menus.
    GameObject& top = UI::NewCanvas("StagePanelCanvas", 12).gameObject();
    GameObject& stage = UI::NewImage("StagePanel", top, {0, 0}, {700, 900}, "UI/Panel").gameObject();
    // Hidden before the component is added, for the same reason as the panels above; it stays
    // hidden until the stage button opens it.
    stage.SetActive(false);
    auto& stagePanel = stage.AddComponent<StagePanel>();
    FillStagePanel(stagePanel, stage);
    auto& close = UI::NewButton("CloseButton", stage, {300, 420}, {60, 60}, "X");
    // The name stage refers to the panel object itself and not to a local copy, so the listener
    // still reaches it after this function has returned.
    close.onClick.AddListener([&stage] { stage.SetActive(false); });
    // This button sits on the character canvas at order 5, so the opened panel at order 12 covers
    // it and is closed with its own X.
    auto& open = UI::NewButton("StageButton", root, {290, 330}, {130, 50}, "스테이지");
    open.onClick.AddListener([&stage] { stage.SetActive(true); });
}
