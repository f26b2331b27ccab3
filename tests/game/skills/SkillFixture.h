#pragma once
// A skill controller on a bare battle field: the shipped sheets, the game state and the stat
// model, the character at the origin facing right, and boxes standing in for monsters and bosses.
//
//   SkillFixture f;
//   f.Loadout({0, 1, -1, -1});
//   f.Cast(0);                       // skill 0 may be cast; its casts are counted
//   f.Target(8, {-5, 0});            // a monster behind the character

#include "core/GameController.h"
#include "core/GameData.h"
#include "data/DataController.h"
#include "skills/SkillController.h"
#include "skills/SkillWorld.h"

#include "support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

class SkillFixture {
public:
    explicit SkillFixture(std::uint64_t seed = 1) : tw(seed) {
        tw.Add<GameData>("GameData");
        tw.Add<GameController>("GameController");
        dc = &tw.Add<DataController>("DataController");
        if (dc->BuildLookupTables(GameData::tables())) ADD_FAILURE() << "lookup tables";
        dc->SetAbilityIntro();
        character = &engine::GameObject::Create("Character");
        character->layer = 9;
    }

    PlayerData& record() { return DataController::playerData(); }

    // Preset 0 holds `slots`; the controller is built and runs its first frame.
    SkillController& Loadout(std::vector<int> slots) {
        record().skillPreset_1 = std::move(slots);
        skills = &SkillWorld::Build(character, nullptr);
        tw.Step(1);
        return *skills;
    }
    // Skill i gets a cast that counts.
    void Cast(int i) {
        skills->SetCast(i, [this, i] { ++casts[static_cast<std::size_t>(i)]; });
    }
    // A box collider on `layer` (8 monster, 13 boss) standing on the ground at `at`.
    engine::Collider2D& Target(int layer, engine::Vector2 at) {
        engine::GameObject& o = engine::GameObject::Create(layer == 13 ? "Boss" : "Monster");
        o.layer = layer;
        o.transform().localPosition = {at.x, at.y, 0};
        auto& box = o.AddComponent<engine::BoxCollider2D>(engine::Vector2{1, 2});
        box.offset = {0, 1};
        return box;
    }
    std::vector<int> QueuedButtons() const {
        std::vector<int> out;
        for (const auto& e : skills->SkillQueue) out.push_back(e->buttonIndex);
        return out;
    }
    void Run(double seconds) { tw.Run(seconds); }
    void Step(int frames = 1) { tw.Step(frames); }

    TestWorld tw;
    DataController* dc = nullptr;
    engine::GameObject* character = nullptr;
    SkillController* skills = nullptr;
    std::array<int, SkillController::kSkills> casts{};
};
