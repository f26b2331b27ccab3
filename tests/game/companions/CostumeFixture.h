/*
 * Drives the costume manager of a running battle world frame by frame for the costume tests. SetUp
 * enters the battle and fetches the manager, Own and Record change the stored data, and Open,
 * Select and Press act on the screen and then run a frame. Frames should go through Step or Run,
 * because stepping the inner world directly would miss toasts.
 */
#pragma once
// The costume screen in the battle scene as the game builds it (interface and battle character),
// with the toasts watched after every frame and press.
//
//   CostumeFixture f;  f.Open();  f.Own(0, 3);  f.Select(0, "3");  f.Press("WearButton");

#include "support/BattleWorldFixture.h"
#include "support/ToastWatch.h"

#include "battle/CharacterControllData.h"
#include "companions/CostumeItem.h"
#include "companions/CostumeManager.h"
#include "companions/SkinItem.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

class CostumeFixture : public ::testing::Test {
protected:
    explicit CostumeFixture(BattleOptions options = {}) : f(options) {}

    void SetUp() override {
        f.Enter();
        m = CostumeManager::Instance();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->CostumePanel, nullptr);
    }

    static PlayerData& Record() { return DataController::playerData(); }
    // Owns a costume of a sheet at a level.
    static void Own(int sheet, int index, int level = 0) {
        // The order of these member pointers is the sheet number, 0 to 3, so it has to match the
        // sheets of CostumeManager.
        static constexpr std::vector<bool> PlayerData::*own[] = {&PlayerData::isOwnCostumes, &PlayerData::isOwnSkins,
                                                                 &PlayerData::isOwnEventSkins, &PlayerData::isOwnOldCostumes};
        (Record().*own[sheet])[static_cast<std::size_t>(index)] = true;
        *CostumeManager::LevelOf(Record(), sheet, index) = level;
    }
    void Open() {
        m->OpenPanel();
        Step();
    }
    void Select(int sheet, const std::string& name) {
        m->SelectCostume(sheet, name);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            f.Step();
            toasts.Look();
        }
    }
    // Counts 60 frames to a second and cuts off fractions, so 2.0 runs 120 frames.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60)); }

    engine::GameObject& Get(const std::string& name) {
        engine::GameObject* o = Below(&m->CostumePanel->transform(), name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Searches depth first and returns the first match, without testing the starting object
    // itself. Where a name occurs more than once, start below the right parent.
    static engine::GameObject* Below(engine::Transform* at, const std::string& name) {
        for (auto* child : at->children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (auto* found = Below(child, name)) return found;
        }
        return nullptr;
    }
    // Looks for toasts right after the press and again after the frame, so one that the frame
    // replaces is still recorded. A missing object or button throws with its name.
    bool Press(const std::string& name) {
        auto* button = Get(name).GetComponent<engine::Button>();
        if (!button) throw std::runtime_error("no button " + name);
        const bool pressed = button->Press();
        toasts.Look();
        Step();
        return pressed;
    }
    template <class Cell>
    Cell& CellOf(const std::string& name) {
        auto* cell = Get(name).GetComponent<Cell>();
        if (!cell) throw std::runtime_error("no cell " + name);
        return *cell;
    }
    static std::string Text(engine::Text* t) { return t ? t->text : "<none>"; }
    static std::string Sprite(engine::Image* i) { return i ? i->sprite : "<none>"; }
    // True when the object and its parents are active; null counts as not shown.
    static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    const std::string& LastToast() { return toasts.seen.empty() ? none_ : toasts.seen.back(); }

    BattleWorldFixture f;
    ToastWatch toasts;
    CostumeManager* m = nullptr;

private:
    // LastToast returns a reference, so the empty answer needs a string that outlives the call.
    std::string none_;
};
