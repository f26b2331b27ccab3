#include "dungeons/DungeonWorld.h"

#include "core/UiKit.h"
#include "dungeons/DungeonMonsterSpawn.h"
#include "dungeons/DungeonRun.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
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
    const DungeonMonsterSpawn::Member* member = DungeonMonsterSpawn::Named(spawn);
    if (!member) {
        engine::Debug::LogWarning("dungeon map: unknown spawn point kind '" + spawn + "'");
        return;
    }
    int i = 0;
    for (const json& p : points) {
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) continue;
        engine::GameObject& o = engine::GameObject::Create(spawn + std::to_string(i++), &parent);
        o.transform().localPosition = {p[0].get<float>(), p[1].get<float>(), 0};
        auto& point = o.AddComponent<DungeonMonsterSpawn>(*member);
        point.isBoss = p.size() > 2 && p[2].is_boolean() && p[2].get<bool>();   // siege boss points
    }
}

void BuildInterface(DungeonRun& run, int kind) {
    UIManager* ui = UIManager::Instance();
    if (!ui || kind >= static_cast<int>(ui->MainUI.size()) || !ui->MainUI[static_cast<std::size_t>(kind)]) return;
    engine::GameObject& main = *ui->MainUI[static_cast<std::size_t>(kind)];
    // Below the stage panel, which stays on screen over every map.
    run.StageInfoText = &uikit::Label("StageInfoText", main, {0, 360}, {600, 50}, "", 32);
    run.TimeText = &uikit::Label("TimeText", main, {0, 315}, {200, 40}, "", 28);
    uikit::Label("TimeCaption", main, {-300, 275}, {90, 36}, "시간", 24);
    run.TimeSlider = &engine::UI::NewSlider("TimeSlider", main, {0, 275}, {460, 18});
    run.TimeSlider->interactable = false;
    uikit::Label("KillCaption", main, {-300, 235}, {90, 36}, "처치", 24);
    run.DieMonsterSlider = &engine::UI::NewSlider("DieMonsterSlider", main, {0, 235}, {460, 18});
    run.DieMonsterSlider->interactable = false;
    if (run.member.map == EnumManager::Maps::InfinityTower)
        run.TipInfoText = &uikit::Label("TipInfoText", main, {0, 190}, {640, 40}, "", 22);
    if (run.member.map == EnumManager::Maps::ReinforceStoneDungeon) {
        auto& black = engine::UI::NewImage("BlackBackground", main, {}, {}, {}, engine::Color{0, 0, 0, 0});
        black.rectTransform().Stretch();
        black.raycastTarget = false;
        run.BlackBackground = &black;
    }
}

}  // namespace

void DungeonWorld::BuildMap(int kind, engine::GameObject& root, const json& map) {
    const DungeonRun::Member* member = DungeonRun::ByMap(static_cast<EnumManager::Maps>(kind));
    const json run = map.value("run", json::object());
    if (!member) {
        // The siege and the unplaced points have spawn points without a run of this frame.
        if (run.contains("spawnPoints")) BuildPoints(root, run["spawnPoints"], run.value("spawn", std::string()));
        return;
    }
    auto& manager = engine::GameObject::Create(member->manager, &root).AddComponent<DungeonRun>(*member);
    BuildInterface(manager, kind);
    BuildPoints(root, run.value("spawnPoints", json::array()), run.value("spawn", std::string()));
    if (run.contains("bossPoint"))
        BuildPoints(root, json::array({run["bossPoint"]}), run.value("bossSpawn", std::string()));
    int k = 0;
    for (const json& floor : run.value("floors", json::array())) {
        const std::string n = std::to_string(k++);
        // The floors wait inactive until the run shows as many as its row asks.
        auto& shown = engine::GameObject::Create("Floor" + n, &root, false);
        auto& objects = engine::GameObject::Create("Objects" + n, &root, false);
        auto& monsters = engine::GameObject::Create("Monsters" + n, &root, false);
        BuildPoints(monsters, floor.value("spawnPoints", json::array()), run.value("spawn", std::string()));
        manager.Floors.push_back(&shown);
        manager.Objects.push_back(&objects);
        manager.Monsters.push_back(&monsters);
    }
}
