// The battle scene's builder.
//
// Sections: data reading · templates · map roots · stage widgets · the scene

#include "battle/BattleWorld.h"

#include "battle/AutoBossToggle.h"
#include "battle/BackgroundController.h"
#include "battle/BossMonsterSpawn.h"
#include "battle/CharacterWorld.h"
#include "battle/FieldBoss.h"
#include "battle/GroundController.h"
#include "battle/MapController.h"
#include "battle/MapInfo.h"
#include "battle/Monster.h"
#include "battle/MonsterSpawn.h"
#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "dungeons/DungeonWorld.h"
#include "skills/SkillWorld.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/path/PathMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

using nlohmann::json;

namespace {

// ---- data reading -----------------------------------------------------------------------------

std::optional<json> ReadData(const char* path) {
    // A missing file and text that is no JSON object are both logged and come back as an empty
    // optional, so callers have one test to make.
    std::optional<std::string> text = engine::World::Current().Assets().LoadText(path);
    if (!text) {
        engine::Debug::LogError(std::string("battle data missing: ") + path);
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad text gives a discarded value instead of a throw.
    // An array or bare number at the top is refused as well, because the callers use value(),
    // which throws on anything but an object.
    json data = json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        engine::Debug::LogError(std::string("battle data unreadable: ") + path);
        return std::nullopt;
    }
    return data;
}

engine::Vector2 Vec2(const json& j, engine::Vector2 fallback = {}) {
    // A bad pair gives the whole fallback, never a mix of the two: [3] gives the fallback, while
    // [3, 4, 9] gives (3, 4). A missing key arrives here as null and takes the same way.
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

engine::Vector3 Vec3(const json& j) {
    // x and y stand or fall together, z is read on its own: [1, 2] gives (1, 2, 0), and a bad x
    // drops y too but keeps a good z.
    engine::Vector2 v = Vec2(j);
    float z = j.is_array() && j.size() > 2 && j[2].is_number() ? j[2].get<float>() : 0.0f;
    return {v.x, v.y, z};
}

// Makes an empty child that only marks a place relative to its parent, at z 0.
engine::Transform& Point(const char* name, engine::GameObject& parent, engine::Vector2 at) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent);
    o.transform().localPosition = {at.x, at.y, 0};
    return o.transform();
}

// ---- templates --------------------------------------------------------------------------------

struct MonsterLook {
    std::string skeleton;
    engine::Vector2 size{1, 1};
    // Offsets from the monster's root, which lies at the bottom edge of its box, not at the
    // middle.
    engine::Vector2 hit, damage, hpBar, target;
};

// Missing keys are no error: the size becomes 1 by 1 and the offsets the default point, so a sheet
// without "monster" or "boss" still gives a usable look.
MonsterLook ReadLook(const json& j) {
    MonsterLook look;
    look.skeleton = j.value("skeleton", std::string());
    look.size = Vec2(j.value("size", json()), {1, 1});
    look.hit = Vec2(j.value("hitPosition", json()));
    look.damage = Vec2(j.value("damagePosition", json()));
    look.hpBar = Vec2(j.value("hpPosition", json()));
    look.target = Vec2(j.value("targetPosition", json()));
    return look;
}

// Builds common monsters, bosses and the named dungeon monsters alike. The root carries body, box
// and Monster; the skeleton, the points and the marker are its children, and their addresses go
// into Monster's fields.
engine::GameObject& BuildMonster(const std::string& name, const MonsterLook& look, float width, bool particle,
                                 bool fixTimeScale, engine::GameObject* parent) {
    // Built inactive: the pool shows it, and the components wake with their fields in place.
    engine::GameObject& root = engine::GameObject::Create(name, parent, false);
    root.layer = 8;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;   // placed and moved by velocity, never by gravity
    body.gravityScale = 0;
    body.freezeRotation = true;
    auto& box = root.AddComponent<engine::BoxCollider2D>(engine::Vector2{width, look.size.y});
    // Raising the box by half its height puts its lower edge on the root: a look 2 high gets a box
    // from y 0 to 2.
    box.offset = {0, look.size.y / 2};
    auto& m = root.AddComponent<Monster>();
    m.ObjectTransform = &root;
    m.isParticle = particle;
    m.isFixTimeScale = fixTimeScale;
    // A particle kind gets no skeleton child and its skeletonAnimation is not set here, so code
    // that uses the field has to allow for that.
    if (!particle) {
        engine::GameObject& skeleton = engine::GameObject::Create("Skeleton", &root);
        m.skeletonAnimation = &skeleton.AddComponent<engine::SkeletonAnimation>(look.skeleton);
    }
    m.HitPosition = &Point("HitPosition", root, look.hit);
    m.DamageTransform = &Point("DamageTransform", root, look.damage);
    m.HpTransform = &Point("HpTransform", root, look.hpBar);
    // Starts inactive, so a monster taken from the pool shows no marker until TargetIconObject is
    // switched on.
    engine::GameObject& marker = engine::GameObject::Create("TargetIcon", &root, false);
    marker.transform().localPosition = {look.target.x, look.target.y, 0};
    marker.AddComponent<engine::SpriteRenderer>().SetSprite("UI/TargetIcon");
    m.TargetIconObject = &marker;
    return root;
}

engine::GameObject& BuildEffect(const std::string& name, float lifeTime, engine::GameObject* parent) {
    engine::GameObject& o = engine::GameObject::Create(name, parent, false);
    // The pool key doubles as the picture's name: "DropItem" draws "Effect/DropItem", so renaming
    // a key also needs the sprite renamed.
    o.AddComponent<engine::SpriteRenderer>().SetSprite("Effect/" + name);
    // With a lifetime of 0 or less there is no timer, and whoever takes the effect has to return
    // it.
    if (lifeTime > 0) o.AddComponent<ObjectPoolTimer>().lifeTime = lifeTime;
    return o;
}

engine::GameObject& BuildHpBar(engine::GameObject* parent) {
    // NewSlider takes its parent by reference, so a null parent cannot be passed on. An inactive
    // holder is made instead, one for each such call.
    engine::GameObject* holder = parent;
    if (!holder) holder = &engine::GameObject::Create("MonsterHpBarHolder", nullptr, false);
    engine::Slider& slider = engine::UI::NewSlider("MonsterHpBar", *holder, {0, 0}, {90, 12});
    // The bar only displays a value; a press must not drag it.
    slider.interactable = false;
    slider.SetValue(1);
    return slider.gameObject();
}

// ---- map roots --------------------------------------------------------------------------------

void BuildGround(engine::GameObject& root, const json& ground) {
    // The counter serves the names alone: "Ground0", "Ground1" and so on. An empty array leaves
    // the map without ground objects.
    int i = 0;
    for (const json& g : ground) {
        engine::GameObject& o = engine::GameObject::Create("Ground" + std::to_string(i++), &root);
        o.layer = 15;
        engine::Vector2 c = Vec2(g.value("center", json()));
        o.transform().localPosition = {c.x, c.y, 0};
        // The sprite below reads the same "size" with the same fallback, so picture and collider
        // agree even when the key is missing.
        o.AddComponent<engine::BoxCollider2D>(Vec2(g.value("size", json()), {1, 1}));
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite("Map/Ground");
        sprite.size = Vec2(g.value("size", json()), {1, 1});
        o.AddComponent<GroundController>();
    }
}

// Build calls this for kind 0 alone. The spawn points may be none, but the boss object is made
// regardless, at the default point when "bossPoint" is missing.
void BuildStageObjects(engine::GameObject& root, const json& map) {
    int i = 0;
    const json points = map.value("spawnPoints", json::array());
    for (const json& p : points) {
        engine::GameObject& o = engine::GameObject::Create("MonsterSpawn" + std::to_string(i++), &root);
        engine::Vector2 at = Vec2(p);
        o.transform().localPosition = {at.x, at.y, 0};
        o.AddComponent<MonsterSpawn>();
    }
    engine::GameObject& boss = engine::GameObject::Create("BossMonsterSpawn", &root);
    engine::Vector2 b = Vec2(map.value("bossPoint", json()));
    boss.transform().localPosition = {b.x, b.y, 0};
    boss.AddComponent<BossMonsterSpawn>();

    // Region pictures: two backgrounds and the ground's look.
    engine::GameObject& look = engine::GameObject::Create("MapInfo", &root);
    auto& info = look.AddComponent<MapInfo>();
    const int regions = map.value("regions", 5);
    // The position in Objects is the region's index, so they are pushed in order. Only the first
    // starts active: with 5 regions, RegionObjects0 is on and 1 to 4 are off.
    for (int r = 0; r < regions; ++r) {
        engine::GameObject& o = engine::GameObject::Create("RegionObjects" + std::to_string(r), &look, r == 0);
        info.Objects.push_back(&o);
    }
    for (int n = 0; n < 2; ++n) {
        engine::GameObject& bg = engine::GameObject::Create("Background" + std::to_string(n), &root);
        bg.transform().localPosition = {0, 4, 10.0f + static_cast<float>(n)};
        // The renderer goes on before BackgroundController, which looks it up in OnEnable. The map
        // root is still inactive, so num is set before that runs. No sprite is given here; it
        // comes with ReplaceMapEvent.
        bg.AddComponent<engine::SpriteRenderer>();
        bg.AddComponent<BackgroundController>().num = n;
    }
}

// ---- stage widgets ----------------------------------------------------------------------------

engine::GameObject& Hidden(engine::GameObject& o) {
    // Handing the object back lets a widget be hidden in the same expression that stores its
    // address.
    o.SetActive(false);
    return o;
}

// Fills the widget fields of both components. The listeners hold mc by reference, so the
// MapController must live at least as long as the buttons and toggles made here.
void BuildStageWidgets(MapController& mc, FieldBoss& bar) {
    engine::Canvas& canvas = engine::UI::NewCanvas("StageCanvas", 1);
    engine::GameObject& top = engine::UI::NewRect("StagePanel", canvas.gameObject(), {0, 520}, {700, 200}).gameObject();

    mc.StageText = &engine::UI::NewText("StageText", top, {0, 60}, {500, 50}, "", 34);
    engine::Button& button = engine::UI::NewButton("MonsterCountButton", top, {0, -10}, {260, 70}, "", "UI/NomalFrame");
    button.onClick.AddListener([&mc] { mc.StageBossButton(); });
    mc.BossButtonImage = button.gameObject().GetComponent<engine::Image>();
    // The caption is found by the child name NewButton gives it. If that name changed,
    // MonsterCountText would stay unset without any error.
    if (engine::Transform* label = button.transform().Find("Text"))
        mc.MonsterCountText = label->gameObject().GetComponent<engine::Text>();
    mc.MonsterCountSlider = &engine::UI::NewSlider("MonsterCountSlider", top, {0, -55}, {260, 14});
    mc.MonsterCountSlider->interactable = false;
    mc.MonsterIcon = &engine::UI::NewImage("MonsterIcon", top, {-150, -10}, {50, 50}, "UI/MonsterIcon").gameObject();
    // Lies exactly over MonsterIcon, with the same place and size, so one of the two has to be
    // off; this one starts hidden.
    mc.NextIcon = &Hidden(engine::UI::NewImage("NextIcon", top, {-150, -10}, {50, 50}, "UI/NextIcon").gameObject());
    // A child of the button with the button's own size, so it covers the button and disappears
    // along with it.
    engine::GameObject& shine = engine::UI::NewImage("BossButtonShiny", button.gameObject(), {0, 0}, {260, 70},
                                                     "UI/Shine").gameObject();
    mc.BossButtonShiny = &shine.AddComponent<engine::Animator>("animation/animators/boss_button_shine");
    mc.BossFingerObject =
        &Hidden(engine::UI::NewImage("BossFingerObject", top, {120, -40}, {60, 60}, "UI/Finger").gameObject());

    // The time slider and the time text hang under this icon, so switching TimeIcon shows or hides
    // the whole timer at once.
    engine::GameObject& timeIcon =
        Hidden(engine::UI::NewImage("TimeIcon", top, {0, -90}, {300, 30}, "UI/TimeIcon").gameObject());
    mc.TimeIcon = &timeIcon;
    mc.BossTimeSlider = &engine::UI::NewSlider("BossTimeSlider", timeIcon, {0, 0}, {260, 14});
    mc.BossTimeSlider->interactable = false;
    mc.TimeText = &engine::UI::NewText("TimeText", timeIcon, {150, 0}, {100, 30}, "", 24);

    mc.isStage10Toggle = &engine::UI::NewToggle("Stage10Toggle", top, {250, 40}, {100, 40}, "x10");
    mc.isStage100Toggle = &engine::UI::NewToggle("Stage100Toggle", top, {250, -10}, {100, 40}, "x100");
    // The new value is dropped: both handlers take no argument and have to find the toggle's state
    // for themselves.
    mc.isStage10Toggle->onValueChanged.AddListener([&mc](bool) { mc.OnClickStage10Toggle(); });
    mc.isStage100Toggle->onValueChanged.AddListener([&mc](bool) { mc.OnClickStage100Toggle(); });
    Hidden(mc.isStage10Toggle->gameObject());
    Hidden(mc.isStage100Toggle->gameObject());

    engine::Toggle& autoBoss = engine::UI::NewToggle("AutoBossToggle", top, {-250, 40}, {120, 40}, "AUTO");
    // autoToggle has to be set before the component's Start runs. Start accepts a null toggle
    // silently, but then adds no listener, and presses would not reach the record.
    autoBoss.gameObject().AddComponent<AutoBossToggle>().autoToggle = &autoBoss;

    mc.TowerTipPanel = &Hidden(engine::UI::NewImage("TowerTipPanel", canvas.gameObject(), {0, 300}, {600, 120},
                                                    "UI/TowerTip").gameObject());
    engine::GameObject& warning = engine::UI::NewRect("BossEffect", canvas.gameObject(), {0, 0}, {720, 400}).gameObject();
    mc.BossEffectAni = &warning.AddComponent<engine::Animator>("animation/animators/boss_warning");
    engine::GameObject& move = engine::UI::NewRect("MoveMap", canvas.gameObject(), {0, 0}, {720, 1280}).gameObject();
    mc.MoveAnimator = &move.AddComponent<engine::Animator>("animation/animators/move_map");

    engine::GameObject& panel =
        Hidden(engine::UI::NewImage("BossHpPanel", canvas.gameObject(), {0, 420}, {600, 40}, "UI/BossHpFrame")
                   .gameObject());
    bar.BossHpPanel = &panel;
    // The three bars share one place and size. Only followHpBar gets its sprite here; the other
    // two are left bare, and FieldBoss receives the five colour sprites through HpColors.
    bar.nextHpBar = &engine::UI::NewImage("nextHpBar", panel, {0, 0}, {580, 30});
    bar.followHpBar = &engine::UI::NewImage("followHpBar", panel, {0, 0}, {580, 30}, "UI/BossHp/Follow");
    bar.curHpBar = &engine::UI::NewImage("curHpBar", panel, {0, 0}, {580, 30});
    bar.HpCountText = &engine::UI::NewText("HpCountText", panel, {260, 0}, {80, 30}, "", 24);
    bar.HpColors = {"UI/BossHp/Red", "UI/BossHp/Orange", "UI/BossHp/Yellow", "UI/BossHp/Green", "UI/BossHp/Blue"};
    bar.hpcount = 10;
}

}  // namespace

// ---- the scene --------------------------------------------------------------------------------

bool BattleWorld::RegisterTemplates() {
    // Registers a builder under each pool key; no monster is built in this method itself. The
    // builders capture by value because they can run after these locals are gone. If the sheet
    // cannot be read, nothing is registered.
    std::optional<json> data = ReadData(kMonsterData);
    if (!data) return false;
    const MonsterLook monster = ReadLook(data->value("monster", json::object()));
    const MonsterLook boss = ReadLook(data->value("boss", json::object()));
    const json kinds = data->value("kinds", json::array());
    for (const json& k : kinds) {
        const int kind = k.value("kind", 0);
        // An entry without a kind reads as 0 and is skipped, like any number outside 1 to 30, with
        // no log line.
        if (kind < 1 || kind > 30) continue;
        const bool particle = k.value("particle", false);
        const bool fix = k.value("fixTimeScale", false);
        // A kind's own width narrows or widens the common monster's box only; its height stays the
        // look's, and the boss keeps boss.size.x.
        const float width = k.value("width", monster.size.x);
        // Each entry makes two templates: kind 7 gives "m7" for the common monster and "b7" for
        // the boss.
        std::string m(1, 'm'), b(1, 'b');
        m += std::to_string(kind);
        b += std::to_string(kind);
        Pooled(m, [=](engine::GameObject* parent) -> engine::GameObject& {
            return BuildMonster(m, monster, width, particle, fix, parent);
        });
        // The boss form is never a particle one, so it has a skeleton even where the common form
        // has none. The time scale flag is shared by both.
        Pooled(b, [=](engine::GameObject* parent) -> engine::GameObject& {
            return BuildMonster(b, boss, boss.size.x, false, fix, parent);
        });
    }
    // The dungeon, tower and siege monsters: named templates with the monster's or the boss's look.
    const json named = data->value("templates", json::array());
    for (const json& t : named) {
        const std::string name = t.value("name", std::string());
        if (name.empty()) continue;
        const MonsterLook look = t.value("boss", false) ? boss : monster;
        // The default comes from the look just chosen, so a boss entry without "width" gets the
        // boss's width, not the common monster's.
        const float width = t.value("width", look.size.x);
        Pooled(name, [=](engine::GameObject* parent) -> engine::GameObject& {
            return BuildMonster(name, look, width, false, false, parent);
        });
    }
    Pooled("MonsterHpBar", [](engine::GameObject* parent) -> engine::GameObject& { return BuildHpBar(parent); });
    // Effects go back to their pools after their lifetime in seconds of game time.
    const json effects = data->value("effects", json::object());
    for (const char* name : {"MonsterDieEffect", "BossMonsterDieEffect", "DropItem", "MonsterSoulObj"}) {
        const std::string key = name;
        // A missing or non-numeric lifetime becomes 0, and BuildEffect then adds no timer; 1.5 in
        // the sheet means one and a half seconds.
        const json seconds = effects.value(key, json());
        const float life = seconds.is_number() ? seconds.get<float>() : 0.0f;
        Pooled(key, [key, life](engine::GameObject* parent) -> engine::GameObject& {
            return BuildEffect(key, life, parent);
        });
    }
    return true;
}

void BattleWorld::Pooled(const std::string& key, engine::World::Builder build) { Pooled(key, std::move(build), 0); }

void BattleWorld::Pooled(const std::string& key, engine::World::Builder build, int maxOut) {
    // The template is registered before its pool is added, so the pool never stands without a
    // builder for its key. When there is no pool manager, only the template is registered.
    engine::World::Current().RegisterTemplate(key, std::move(build));
    // Pools outlive the scene; a pool made by an earlier battle keeps serving the new template.
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        if (pools->pool() && !pools->pool()->HasPool(key))
            pools->AddPool({.name = key, .maxSize = maxOut, .maxBehavior = engine::PoolMaxBehavior::ReuseOldest});
}

// Builds the battle in a fixed order, with activation last. Both sheets are read before any scene
// object but the pool manager is made, so a false return leaves no half-built battle behind.
bool BattleWorld::Build() {
    std::optional<json> maps = ReadData(kMapData);
    if (!maps) return false;

    // The pools live for the whole run; the first battle makes them when start-up did not.
    if (!ObjectPoolManager::Instance()) engine::GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    // Has to follow the manager's creation: Pooled skips the pool when there is no manager.
    if (!RegisterTemplates()) return false;
    EventManager::Instance();

    engine::GameObject& character = CharacterWorld::BuildCharacter();

    // Stays inactive while the map roots, bounds, start positions and widgets are filled in, so
    // MapController does not wake with empty fields.
    engine::GameObject& controller = engine::GameObject::Create("MapController", nullptr, false);
    auto& mc = controller.AddComponent<MapController>();
    SkillWorld::Build(&character, nullptr);

    engine::GameObject& bounds = engine::GameObject::Create("CameraBounds");
    const json mapList = maps->value("maps", json::array());
    for (const json& map : mapList) {
        // Turns the sheet's kind name into an index that is also the slot in mapRoots, Maps and
        // startPositions: "NomalStage" is 0, "WorldBoss" 3, "HextechDungeon" 12. The order of the
        // names is therefore fixed by what MapController keeps in each slot, and the spelling must
        // match the sheet exactly.
        const int kind = [&] {
            static const char* kinds[13] = {"NomalStage",    "ReinforceStoneDungeon", "SkillDungeon", "WorldBoss",
                                            "PromotionMap",  "SummonDungeon",         "InfinityTower", "RealWorldBoss",
                                            "GuildDungeon",  "GoldDungeon",           "AuraDungeon",  "HextechTower",
                                            "HextechDungeon"};
            const std::string name = map.value("kind", std::string());
            for (int i = 0; i < 13; ++i)
                if (name == kinds[i]) return i;
            return -1;
        }();
        if (kind < 0) {
            engine::Debug::LogWarning("battle map of unknown kind skipped");
            continue;
        }
        // kind is 0 to 12 from here on, so the cast cannot turn a -1 into a huge index.
        const auto slot = static_cast<std::size_t>(kind);
        // An entry without "root" is named after its kind, such as "Map4". Roots start inactive,
        // and this method does not switch them on.
        engine::GameObject& root = engine::GameObject::Create(map.value("root", "Map" + std::to_string(kind)), nullptr,
                                                              false);
        // The sheet should name each kind once; a second entry of the same kind would take over
        // the slot.
        mc.mapRoots[slot] = &root;
        BuildGround(root, map.value("ground", json::array()));
        std::string error;
        // A bad graph does not stop the map: it is built without the "Path" child, and the warning
        // carries the reason.
        if (std::optional<engine::PathGraph> graph = engine::PathGraph::FromJson(map.value("graph", json()), &error))
            engine::GameObject::Create("Path", &root).AddComponent<engine::PathMap>().SetGraph(std::move(*graph));
        else
            engine::Debug::LogWarning("battle map path graph: " + error);
        // Spawn points and backgrounds belong to the normal stage alone, while
        // DungeonWorld::BuildMap is called for every known kind, 0 included.
        if (kind == 0) BuildStageObjects(root, map);
        DungeonWorld::BuildMap(kind, root, map);

        std::vector<engine::Vector2> points;
        const json outline = map.value("bounds", json::array());
        // A malformed point becomes the default point rather than being left out, so the outline
        // keeps as many corners as the sheet lists.
        for (const json& p : outline) points.push_back(Vec2(p));
        // Placed under CameraBounds rather than the map root, so the area does not depend on that
        // root being active.
        engine::GameObject& area = engine::GameObject::Create("Bounds" + std::to_string(kind), &bounds);
        auto& polygon = area.AddComponent<engine::PolygonCollider2D>(std::move(points));
        polygon.isTrigger = true;
        polygon.SetEnabled(false);   // read by the camera only; takes part in no contact
        mc.Maps[slot] = &polygon;
        mc.startPositions[slot] = Vec3(map.value("start", json()));
    }
    const json fixed = maps->value("fixedPoints", json::object());
    // These objects have no parent, so their local position is also their world position. A name
    // missing from the sheet still gives an object, so the three fields below are never null.
    auto fixedPoint = [&](const char* name) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.transform().localPosition = Vec3(fixed.value(name, json()));
        return &o.transform();
    };
    mc.WorldBossTransform = fixedPoint("WorldBossTransform");
    mc.RealWorldBossTransform = fixedPoint("RealWorldBossTransform");
    mc.PromotionMapTransform = fixedPoint("PromotionMapTransform");

    engine::GameObject& barObject = engine::GameObject::Create("FieldBoss");
    auto& bar = barObject.AddComponent<FieldBoss>();
    // One call serves both components because the boss's health panel sits on the same canvas as
    // the stage widgets.
    BuildStageWidgets(mc, bar);
    CharacterWorld::BuildScene(mc, character);
    // Switched on once all the fields above are set, the character first, so that it is already
    // active when MapController wakes.
    character.SetActive(true);
    controller.SetActive(true);
    return true;
}
