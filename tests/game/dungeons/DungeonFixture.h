#pragma once
// The 던전 menu, its lobbies and the result panel in the real battle scene (BattleWorldFixture),
// found by name; toasts read off the toast manager.
//
//   DungeonFixture f;  f.record().tutorialLevel = 13;  f.Enter();
//   KeyDungeonPanel& mine = f.OpenLobby("StoneDungeonPanel");  f.Press(mine, "EnterButton");

#include "support/BattleWorldFixture.h"

#include "core/NotificationManager.h"
#include "dungeons/DungeonRewardItem.h"
#include "dungeons/DungeonRewardManager.h"
#include "dungeons/KeyDungeonPanel.h"
#include "dungeons/KeyDungeons.h"
#include "startup/GemsViewer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>

class DungeonFixture : public BattleWorldFixture {
public:
    explicit DungeonFixture(BattleOptions options = {}) : BattleWorldFixture(options) {
        record().tutorialLevel = 1000;   // past every unlock rule unless a test says otherwise
        KeyDungeons::entries = 0;
    }

    // Enters the battle scene on a map kind (the normal stage by default).
    void EnterOn(EnumManager::Maps map) {
        game->nowMap = map;
        Enter();
    }

    engine::GameObject& Menu() { return Panel(EnumManager::UI_Panels::DungeonPanel); }

    // The 던전 menu opened (or reopened) on one lobby.
    KeyDungeonPanel& OpenLobby(const std::string& panel) {
        KeyDungeonPanel* found = nullptr;
        for (KeyDungeonPanel* lobby : Menu().GetComponentsInChildren<KeyDungeonPanel>(true)) {
            lobby->gameObject().SetActive(false);
            if (panel == lobby->member.panel) found = lobby;
        }
        if (!found) throw std::runtime_error("no lobby " + panel);
        Menu().SetActive(false);
        Menu().SetActive(true);
        found->gameObject().SetActive(true);
        return *found;
    }

    static engine::GameObject* Under(engine::GameObject& root, const std::string& name) {
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (engine::GameObject* found = Under(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    // Presses a button under an object, as a tap does; false when it is hidden or missing.
    static bool Press(engine::Component& owner, const std::string& name) {
        engine::GameObject* o = Under(owner.gameObject(), name);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        return button && o->activeInHierarchy() && button->Press();
    }
    static bool PressToggle(KeyDungeonPanel& lobby) { return lobby.FastToggle->Press(); }

    DungeonRewardManager& result() { return *DungeonRewardManager::Instance(); }

    std::string Toast() {
        NotificationManager* toasts = NotificationManager::Instance();
        return toasts ? toasts->noti_string : std::string();
    }
    void ClearToast() {
        if (NotificationManager* toasts = NotificationManager::Instance()) toasts->noti_string.clear();
    }
};
