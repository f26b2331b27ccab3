#pragma once
// The equipment screen inside the whole battle interface, on the shipped sheets (a copy a test
// may change before Build) and a player record the test fills, with the clock saving to the
// loopback server stand-in.
//
//   EquipFixture f;  f.sheets.equipInfo[0].limitLv = 5;  f.Build();
//   f.Own(0, 3, 10);  f.Open(0);  f.Press("ReinforceButton");

#include "support/TestWorld.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Noti.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "equipment/EquipItem.h"
#include "equipment/EquipManager.h"
#include "equipment/EquipOptionTabManager.h"
#include "server/Server.h"
#include "startup/BattleInterface.h"
#include "startup/RewardManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class EquipFixture : public ::testing::Test {
protected:
    EquipFixture() {
        w.Add<GameData>("GameData");
        sheets = GameData::tables();
    }

    void Build() {
        server.Start();
        server.PutAccount("equip01", "장비", "device01");
        GameController::buildServerUrl = server.baseUrl();
        w.Add<GameController>("GameController");
        dc = &w.Add<DataController>("DataController");
        if (auto error = dc->BuildLookupTables(sheets)) FAIL() << *error;
        w.Add<WebRequestManager>("WebRequestManager");
        clock = &w.Add<TimeManager>("TimeManager");
        DataController::set_user_id("equip01");
        DataController::set_inside_id("device01");
        Record().nickname = "장비";
        BattleInterface::Build();
        panel = UIManager::Instance()->Panels[static_cast<std::size_t>(EnumManager::UI_Panels::EquipPanel)];
        screen = panel->GetComponent<EquipManager>();
        options = panel->GetComponent<EquipOptionTabManager>();
        w.Step();
    }

    static PlayerData& Record() { return DataController::playerData(); }
    static EquipData& Entry(int kind, int index) { return (*EquipManager::DatasOf(kind))[static_cast<std::size_t>(index)]; }
    const EquipInfoObj& Row(int kind, int index) const {
        return (*EquipManager::InfosOf(kind))[static_cast<std::size_t>(index)];
    }
    // An owned item of a kind with its level and spare copies.
    static EquipData& Own(int kind, int index, int level = 0, int copies = 0) {
        EquipData& e = Entry(kind, index);
        e.isOwn = true;
        e.level = level;
        e.itemCount = copies;
        return e;
    }
    // The screen shown on a kind with an item selected.
    void Open(int kind, int index = -1) {
        panel->SetActive(true);
        screen->NavMenuOpen(kind);
        if (index >= 0) screen->SelectItem(screen->equipTypeStrings[static_cast<std::size_t>(kind)], index);
        w.Step();
    }
    // Option tab 0 reinforce, 1 compose, 2 decompose, 3 awakening.
    void ShowTab(int tab) { options->OnClickTab(tab); }
    // Every gold crit-rate tier at its maximum (or only the first `tiers`).
    void MaxCriRates(int tiers = 4) {
        int PlayerRecordFields::*levels[4] = {&PlayerRecordFields::goldCriPerLv_1, &PlayerRecordFields::goldCriPerLv_2,
                                              &PlayerRecordFields::goldCriPerLv_3, &PlayerRecordFields::goldCriPerLv_4};
        for (int t = 0; t < tiers; ++t)
            Record().*levels[t] = dc->StatInfoObjs.at("criRate_" + std::to_string(t + 1)).maxlv;
    }

    engine::GameObject& Get(const std::string& name) {
        // Under the equipment panel: other screens use some of the same button names.
        engine::GameObject* o = panel ? Below(&panel->transform(), name) : nullptr;
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    static engine::GameObject* Below(engine::Transform* at, const std::string& name) {
        if (!at) return nullptr;
        for (auto* child : at->children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (auto* found = Below(child, name)) return found;
        }
        return nullptr;
    }
    engine::Button& ButtonOf(const std::string& name) {
        auto* b = Get(name).GetComponent<engine::Button>();
        if (!b) throw std::runtime_error("no button " + name);
        return *b;
    }
    bool Press(const std::string& name) { return ButtonOf(name).Press(); }
    static std::string Text(engine::Text* t) { return t ? t->text : "<none>"; }
    static std::string Sprite(engine::Image* i) { return i ? i->sprite : "<none>"; }
    bool Shown(engine::GameObject* o) const { return o && o->activeInHierarchy(); }

    // The toasts on screen, oldest first.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        auto* toasts = NotificationManager::Instance();
        if (!toasts || !toasts->Content) return out;
        for (auto* child : toasts->Content->transform().children())
            if (child->gameObject().activeSelf()) out.push_back(child->gameObject().GetComponent<Noti>()->text->text);
        return out;
    }
    const std::string& LastToast() const { return NotificationManager::Instance()->noti_string; }
    void ClearToast() { NotificationManager::Instance()->noti_string.clear(); }

    // The reward popup's entries as shown.
    std::vector<RewardItemData> Rewards() const { return RewardManager::Instance()->RewardItemDatas; }

    // Frames with real time for the server to answer, until `done`.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 5) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < limit) {
            w.Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    GameData::Tables sheets;      // before the world: the stat model reads it to the end
    gameserver::Server server;    // outlives the world and its requests
    TestWorld w;
    DataController* dc = nullptr;
    TimeManager* clock = nullptr;
    engine::GameObject* panel = nullptr;
    EquipManager* screen = nullptr;
    EquipOptionTabManager* options = nullptr;
};
