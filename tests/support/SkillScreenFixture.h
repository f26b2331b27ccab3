#pragma once
// The battle interface with its skill screen, beside a bare skill controller (which holds the
// loadout editors' choices and reloads the skill bar), on the shipped skill sheets.
//
//   SkillScreenFixture f;   f.Build();   f.OpenSkills(0);   f.HoldReinforce("ActiveSkillCard0", 1.0);

#include "support/GrowthFixture.h"
#include "support/ToastWatch.h"

#include "core/EventManager.h"
#include "skills/SkillController.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

#include <string>

class SkillScreenFixture : public GrowthFixture {
protected:
    SkillScreenFixture() {
        skills = &w.Add<SkillController>("SkillController");
        record().tutorialLevel = 10;   // past the guide mission that opens the skill menu
    }

    // The skill menu on tab 0 (skills) or 1 (summons).
    void OpenSkills(int tab = 0) {
        ASSERT_TRUE(Press("Skill"));
        ASSERT_TRUE(Press("SkillTab" + std::to_string(tab)));
        Step();
    }
    void CloseSkills() {
        ASSERT_TRUE(PressIn("SkillPanel", "CloseButton"));
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            w.Step();
            toasts.Look();
        }
    }
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    bool PressIn(const std::string& panel, const std::string& button) {
        engine::GameObject* o = Below(Get(panel), button);
        bool pressed = o && o->GetComponent<engine::Button>()->Press();
        toasts.Look();
        return pressed;
    }
    // Holds a panel's reinforce button for `seconds` of game time, then lets go.
    void HoldReinforce(const std::string& panel, double seconds) {
        auto& button = *Below(Get(panel), "ReinforceButton")->GetComponent<engine::Button>();
        button.onPointerDown.Invoke();
        toasts.Look();
        Run(seconds);
        button.onPointerUp.Invoke();
        Step();
    }
    std::string Sprite(const std::string& panel, const std::string& child) {
        engine::GameObject* o = Below(Get(panel), child);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : "<none>";
    }
    SkillData& skill(int i) { return record().SkillDatas[static_cast<std::size_t>(i)]; }
    int Seen(const std::string& toast) const {
        int n = 0;
        for (const std::string& t : toasts.seen) n += t == toast;
        return n;
    }

    SkillController* skills = nullptr;
    ToastWatch toasts;
};
