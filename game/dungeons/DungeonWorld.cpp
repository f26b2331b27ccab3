/*
 * Fills a dungeon map's root with the objects its fight needs, read from the map's JSON, and puts
 * the matching interface under that map's entry in UIManager's MainUI list. BuildMap picks the
 * builder from the map kind: three boss maps and the siege have their own, and the other kinds
 * share a general run described by a DungeonRun row. Each builder creates the fight component
 * first and then links dragons, spawn points, clocks and bars into its fields. World objects do
 * not depend on the interface: when there is no interface root, the map is still built and the
 * interface fields are left unassigned.
 */
#include "dungeons/DungeonWorld.h"

#include "core/UiKit.h"
#include "dungeons/BossManager.h"
#include "dungeons/DungeonMonsterSpawn.h"
#include "dungeons/DungeonRun.h"
#include "dungeons/GuildDungeon.h"
#include "dungeons/PromotionManager.h"
#include "dungeons/WorldBoss.h"
#include "dungeons/WorldBossManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <nlohmann/json.hpp>

#include <string>

using nlohmann::json;

namespace {

// The points of a list, each a spawn point of the named kind under `parent`.
void BuildPoints(engine::GameObject& parent, const json& points, const std::string& spawn) {
    // The kind is resolved once for the whole list. An unknown name logs a warning and creates no
    // points at all, so a misspelt kind leaves the map without those spawns.
    const DungeonMonsterSpawn::Member* member = DungeonMonsterSpawn::Named(spawn);
    if (!member) {
        engine::Debug::LogWarning("dungeon map: unknown spawn point kind '" + spawn + "'");
        return;
    }
    int i = 0;
    for (const json& p : points) {
        // An entry needs at least two numbers; others are skipped without a warning. The counter
        // moves only for accepted entries, so [[1,2],"x",[3,4]] gives points numbered 0 and 1.
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) continue;
        engine::GameObject& o = engine::GameObject::Create(spawn + std::to_string(i++), &parent);
        o.transform().localPosition = {p[0].get<float>(), p[1].get<float>(), 0};
        auto& point = o.AddComponent<DungeonMonsterSpawn>(*member);
        // An optional third element marks a boss: [4,0,true] sets the flag, while a missing or
        // non-boolean value leaves it false.
        point.isBoss = p.size() > 2 && p[2].is_boolean() && p[2].get<bool>();   // siege boss points
    }
}

// Uses the map kind as an index into MainUI, so that list must follow the order of
// EnumManager::Maps. Returns null without a UIManager or when the kind is out of range, and
// callers then skip the interface.
engine::GameObject* MainRoot(int kind) {
    UIManager* ui = UIManager::Instance();
    if (!ui || kind < 0 || kind >= static_cast<int>(ui->MainUI.size())) return nullptr;
    return ui->MainUI[static_cast<std::size_t>(kind)];
}

// A full-screen black sheet that starts fully transparent and lets presses through. Being a later
// sibling, it covers the widgets made before it under the same root, while those made afterwards
// stay on top.
engine::Image& Darkening(engine::GameObject& main) {
    auto& black = engine::UI::NewImage("BlackBackground", main, {}, {}, {}, engine::Color{0, 0, 0, 0});
    black.rectTransform().Stretch();
    black.raycastTarget = false;
    return black;
}

// Reads two numbers, or gives the fallback when the value is missing, too short or not numeric.
// Further elements are ignored: [3,4,5] reads as 3 and 4.
engine::Vector2 Pair(const json& p, engine::Vector2 fallback) {
    if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) return fallback;
    return {p[0].get<float>(), p[1].get<float>()};
}

// The clock's label and bar of every run and boss fight.
void BuildClock(engine::GameObject& main, engine::Text*& label, engine::Slider*& bar) {
    // The two pointers are passed by reference, so each fight type can have its own fields filled
    // without sharing a base class. The bar is a display and takes no input.
    label = &uikit::Label("TimeText", main, {0, 315}, {200, 40}, "", 28);
    uikit::Label("TimeCaption", main, {-300, 275}, {90, 36}, "시간", 24);
    bar = &engine::UI::NewSlider("TimeSlider", main, {0, 275}, {460, 18});
    bar->interactable = false;
}

// Needs the run to carry its row already, since run.member.map decides which extras are made.
void BuildInterface(DungeonRun& run, int kind) {
    engine::GameObject* root = MainRoot(kind);
    if (!root) return;
    engine::GameObject& main = *root;
    // Below the stage panel, which stays on screen over every map.
    run.StageInfoText = &uikit::Label("StageInfoText", main, {0, 360}, {600, 50}, "", 32);
    BuildClock(main, run.TimeText, run.TimeSlider);
    uikit::Label("KillCaption", main, {-300, 235}, {90, 36}, "처치", 24);
    run.DieMonsterSlider = &engine::UI::NewSlider("DieMonsterSlider", main, {0, 235}, {460, 18});
    run.DieMonsterSlider->interactable = false;
    if (run.member.map == EnumManager::Maps::InfinityTower)
        run.TipInfoText = &uikit::Label("TipInfoText", main, {0, 190}, {640, 40}, "", 22);
    // Created last in this interface, so the darkening lies over the labels and sliders above.
    if (run.member.map == EnumManager::Maps::ReinforceStoneDungeon) run.BlackBackground = &Darkening(main);
}

// The boss fights' clock, its bar and the stacked hit-point bar with its count.
template <class Fight>
void BuildBossInterface(Fight& fight, engine::GameObject& main) {
    // A template, so it works for any fight that has fields of these names; here that is the
    // sanctuary and the promotion trial.
    BuildClock(main, fight.TimeText, fight.TimeSlider);
    auto& frame = engine::UI::NewImage("HpBar", main, {0, 215}, {560, 36}, {}, uikit::kCell);
    // Pivot at the left end: a bar shrinks towards it.
    auto bar = [&frame](const char* name, engine::Color color) -> engine::Image& {
        // With the pivot at the left end, x -270 is the bar's left edge. At 540 wide it reaches
        // 270, leaving 10 on either side of the 560-wide frame.
        auto& image = engine::UI::NewImage(name, frame.gameObject(), {-270, 0}, {540, 26}, {}, color);
        image.rectTransform().pivot = {0, 0.5f};
        image.raycastTarget = false;
        return image;
    };
    // Creation order is drawing order: the next layer's bar lies at the bottom, the trailing bar
    // over it and the current bar on top. Swapping these lines would hide the current value.
    fight.nextHpBar = &bar("nextHpBar", engine::Color{0.55f, 0.55f, 0.6f, 1});
    fight.followHpBar = &bar("followHpBar", engine::Color{1, 0.9f, 0.6f, 1});
    fight.curHpBar = &bar("curHpBar", engine::Color::white());
    fight.HpCountText = &uikit::Label("HpCountText", frame.gameObject(), {240, 30}, {120, 30}, "", 24);
    fight.DefaultColor = "UI/Boss/HpBar_Empty";
    fight.HpColors = {"UI/Boss/HpBar_Red", "UI/Boss/HpBar_Orange", "UI/Boss/HpBar_Yellow", "UI/Boss/HpBar_Green",
                      "UI/Boss/HpBar_Blue"};
    // Comes after the bars so that it can darken them too; the sanctuary's damage label is made
    // later and stays above it.
    fight.BlackBackground = &Darkening(main);
}

// The dragon of either dragon fight: its body, target box, breath and sound.
WorldBoss& BuildDragon(DragonFight& fight, engine::GameObject& root, const json& map) {
    // Without a "boss" entry this is an empty object, and every value below takes its default. If
    // the entry is present it must be an object, because json::value throws on other types.
    const json boss = map.value("boss", json::object());
    engine::GameObject& dragon = engine::GameObject::Create("WorldBoss", &root);
    const engine::Vector2 at = Pair(boss.value("position", json()), {0, 0});
    dragon.transform().localPosition = {at.x, at.y, 0};
    auto& body = dragon.AddComponent<WorldBoss>();
    engine::GameObject& skeleton = engine::GameObject::Create("BossSkeleton", &dragon);
    fight.BossSkeleton = &skeleton.AddComponent<engine::SkeletonAnimation>("animation/skeletons/dragon");
    body.WorldBossTransform = &skeleton.transform();
    const engine::Vector2 size = Pair(boss.value("bodySize", json()), {8, 6});
    // The dragon's placeholder picture, standing on the ground.
    engine::GameObject& picture = engine::GameObject::Create("DragonSprite", &skeleton);
    // Raised by half its height so that the lower edge rests on the dragon's origin: the default
    // height of 6 gives y 3.
    picture.transform().localPosition = {0, size.y / 2, 0};
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("Boss/Dragon");
    sprite.size = size;
    sprite.color = engine::Color{0.75f, 0.3f, 0.3f, 1};

    engine::GameObject& target = engine::GameObject::Create("BossObject", &dragon);
    auto& rigid = target.AddComponent<engine::Rigidbody2D>();
    // Kinematic with no gravity, so the body stays where the map puts it and is not moved by
    // forces.
    rigid.bodyType = engine::RigidbodyType2D::Kinematic;
    rigid.gravityScale = 0;
    // The box has the picture's size and the same half-height offset, so the two line up. It hangs
    // on the dragon and not on the skeleton, so moving the skeleton's transform would not carry
    // the target along.
    target.AddComponent<engine::BoxCollider2D>(size).offset = {0, size.y / 2};
    fight.BossObjects = {&target};

    // Makes a marker as a child of the dragon, so the coordinates in the map are relative to the
    // dragon's position and move with it.
    auto point = [&dragon, &boss](const char* name, const char* key, engine::Vector2 fallback) {
        engine::GameObject& o = engine::GameObject::Create(name, &dragon);
        const engine::Vector2 p = Pair(boss.value(key, json()), fallback);
        o.transform().localPosition = {p.x, p.y, 0};
        return &o.transform();
    };
    body.HitPosition = point("HitPosition", "hitPosition", {0, 3});
    body.DamageTransform = point("DamageTransform", "damagePosition", {0, 6.5f});
    // Created inactive, so the breath is not seen until the fight turns it on.
    engine::GameObject& breath = engine::GameObject::Create("BossSkillSkeleton", &dragon, false);
    const engine::Vector2 b = Pair(boss.value("breath", json()), {-3, 2});
    breath.transform().localPosition = {b.x, b.y, 0};
    fight.BossSkillSkeleton = &breath.AddComponent<engine::SkeletonAnimation>("animation/skeletons/dragon_breath");
    auto& audio = dragon.AddComponent<engine::AudioSource>();
    audio.clip = engine::AudioClip::Load("audio/fx_breath");
    fight.Audio = &audio;
    // Handed back so each caller can finish its own part: the sanctuary takes the hit position,
    // the world boss sets a flag.
    return body;
}

void BuildSanctuary(engine::GameObject& root, const json& map) {
    auto& fight = engine::GameObject::Create("BossManager", &root).AddComponent<BossManager>();
    // The death effect uses the point where hits land, so moving "hitPosition" in the map moves
    // both.
    fight.DieEffectTransform = BuildDragon(fight, root, map).HitPosition;
    engine::GameObject* main = MainRoot(static_cast<int>(EnumManager::Maps::WorldBoss));
    if (!main) return;
    uikit::Label("StageInfoText", *main, {0, 360}, {600, 50}, "드래곤 성지", 32);
    BuildBossInterface(fight, *main);
    fight.HitDamage = &uikit::Label("HitDamage", *main, {0, 150}, {600, 50}, "", 34);
}

// The siege: its fight, the running score, the clock and the end panel with its countdown.
void BuildSiege(engine::GameObject& root, const json& run) {
    auto& siege = engine::GameObject::Create("GuildDungeon", &root).AddComponent<GuildDungeon>();
    // Built before the interface is looked for, so the siege has its spawn points even when there
    // is no root to draw on.
    BuildPoints(root, run.value("spawnPoints", json::array()), run.value("spawn", std::string()));
    engine::GameObject* main = MainRoot(static_cast<int>(EnumManager::Maps::GuildDungeon));
    if (!main) return;
    siege.ScoreText = &uikit::Label("ScoreText", *main, {0, 360}, {600, 50}, "", 32);
    BuildClock(*main, siege.TimeText, siege.TimeSlider);
    auto& panel = engine::UI::NewImage("EndPanel", *main, {0, 0}, {560, 360}, {}, uikit::kWindow);
    engine::GameObject& end = panel.gameObject();
    uikit::Label("Title", end, {0, 120}, {500, 50}, "공성전 종료", 34);
    uikit::Label("ScoreCaption", end, {0, 60}, {500, 36}, "점수", 24);
    siege.TotalScoreText = &uikit::Label("TotalScoreText", end, {0, 15}, {520, 44}, "", 28);
    siege.TimeCountText = &uikit::Label("TimeCountText", end, {0, -50}, {520, 36}, "", 22);
    GuildDungeon* self = &siege;
    uikit::Btn("GoStageMapButton", end, {0, -120}, {220, 70}, "나가기", [self] { self->GoStageMap(); });
    siege.EndPanel = &end;
    // Hidden once its texts and button are linked; the siege opens it through EndPanel.
    end.SetActive(false);
}

// The world boss: the dragon that cannot die, the map's animator, the clock and the score.
void BuildWorldBoss(engine::GameObject& root, const json& map) {
    auto& fight = engine::GameObject::Create("WorldBossManager", &root).AddComponent<WorldBossManager>();
    // The flag is set after the shared builder returns, since the sanctuary's dragon comes from
    // the same code and must not have it.
    BuildDragon(fight, root, map).isWorldBoss = true;
    fight.MapAnimator = &root.AddComponent<engine::Animator>("animation/animators/world_boss_map");
    // The interface root is that of RealWorldBoss. The WorldBoss kind belongs to the sanctuary, so
    // the two are easy to mix up.
    engine::GameObject* main = MainRoot(static_cast<int>(EnumManager::Maps::RealWorldBoss));
    if (!main) return;
    BuildClock(*main, fight.TimeText, fight.TimeSlider);
    uikit::Label("HitDamageCaption", *main, {0, 200}, {600, 40}, "누적 피해량", 26);
    fight.HitDamage = &uikit::Label("HitDamage", *main, {0, 150}, {640, 50}, "", 34);
}

// Takes no map data and builds no dragon or spawn points: the fight component and, if there is a
// root, the boss bars are all it adds.
void BuildTrial(engine::GameObject& root) {
    auto& fight = engine::GameObject::Create("PromotionManager", &root).AddComponent<PromotionManager>();
    if (engine::GameObject* main = MainRoot(static_cast<int>(EnumManager::Maps::PromotionMap)))
        BuildBossInterface(fight, *main);
}

}  // namespace

// The special kinds are tested before the row is checked, so they work whether or not DungeonRun
// has a row for them. A kind with neither a builder nor a row gets just its spawn points.
void DungeonWorld::BuildMap(int kind, engine::GameObject& root, const json& map) {
    if (kind == static_cast<int>(EnumManager::Maps::WorldBoss)) return BuildSanctuary(root, map);
    if (kind == static_cast<int>(EnumManager::Maps::PromotionMap)) return BuildTrial(root);
    if (kind == static_cast<int>(EnumManager::Maps::RealWorldBoss)) return BuildWorldBoss(root, map);
    const DungeonRun::Member* member = DungeonRun::ByMap(static_cast<EnumManager::Maps>(kind));
    const json run = map.value("run", json::object());
    if (kind == static_cast<int>(EnumManager::Maps::GuildDungeon)) return BuildSiege(root, run);
    if (!member) {
        // The unplaced points have spawn points without a run.
        if (run.contains("spawnPoints")) BuildPoints(root, run["spawnPoints"], run.value("spawn", std::string()));
        return;
    }
    // The object takes its name from the row, and the component exists before the floors are read
    // because their lists are stored in it.
    auto& manager = engine::GameObject::Create(member->manager, &root).AddComponent<DungeonRun>(*member);
    BuildInterface(manager, kind);
    BuildPoints(root, run.value("spawnPoints", json::array()), run.value("spawn", std::string()));
    // A single point is wrapped in a list so the same builder can read it, with its own kind from
    // "bossSpawn". It has the same form as the others: [x, y].
    if (run.contains("bossPoint"))
        BuildPoints(root, json::array({run["bossPoint"]}), run.value("bossSpawn", std::string()));
    int k = 0;
    for (const json& floor : run.value("floors", json::array())) {
        const std::string n = std::to_string(k++);
        // The floors wait inactive until the run shows as many as its row asks.
        auto& shown = engine::GameObject::Create("Floor" + n, &root, false);
        auto& objects = engine::GameObject::Create("Objects" + n, &root, false);
        auto& monsters = engine::GameObject::Create("Monsters" + n, &root, false);
        // A floor gives the positions, but the kind comes from the run, so all floors share one.
        // The points hang under the inactive monsters object and become active along with it.
        BuildPoints(monsters, floor.value("spawnPoints", json::array()), run.value("spawn", std::string()));
        manager.Floors.push_back(&shown);
        manager.Objects.push_back(&objects);
        manager.Monsters.push_back(&monsters);
    }
}
