#pragma once
// The interface world: the battle scene's interface over the run-wide services the start-up
// scene brings up (clock, requests, sound, pools, scenes, sign-in, records, sheets), in a
// headless test world. A scripted loopback server stands in for the game server: the time
// script answers the server time at once (`timeReply`), every other script answers `answer`
// after `delay` seconds. Tests read real state: widgets, toasts, the requests the server got.
//
//   class SettingPanel : public InterfaceWorld {};

#include "support/TestWorld.h"
#include "support/LoopbackServer.h"
#include "support/ToastWatch.h"

#include "core/GameController.h"
#include "core/Noti.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "startup/BattleInterface.h"
#include "startup/StartUpScene.h"
#include "startup/SleepManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "platform/Browser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class InterfaceWorld : public ::testing::Test {
protected:
    InterfaceWorld()
        : server([this](const LoopbackServer::Request& r) {
              std::lock_guard lock(answerMutex);
              if (r.target.find("time_check.php") != std::string::npos) return LoopbackServer::Response{200, timeReply, 0};
              return LoopbackServer::Response{status, answer, delay};
          }) {}

    void SetUp() override {
        StartUpScene::loadSheetsAsync = false;
        StartUpScene::MakeServices();
        gc = GameController::Instance();
        data = DataController::Instance();
        GameController::server_url = server.Url("/");
        DataController::set_user_id("user1");
        DataController::set_inside_id("device1");
        DataController::playerData().nickname = "마법사";
        DataController::playerData().tutorialLevel = 1000;   // past every guide mission: no menu is locked by it
        platform::Browser::SetLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        BattleInterface::Build();
        ui = UIManager::Instance();
        w.Step();
    }
    void TearDown() override { platform::Browser::SetLauncher({}); }

    void Answer(std::string body, double seconds = 0) {
        std::lock_guard lock(answerMutex);
        answer = std::move(body);
        delay = seconds;
    }

    // The object of that name anywhere in the loaded scene, shown or not.
    engine::GameObject* Find(const std::string& name) {
        for (const char* rootName : {"BattleCanvas", "UIManager", "RewardManager", "SleepManager"}) {
            engine::GameObject* root = FindAny(rootName);
            if (!root) continue;
            if (root->name() == name) return root;
            if (auto* found = Below(*root, name)) return found;
        }
        return nullptr;
    }
    // The toasts on screen, in their stacking order.
    std::vector<std::string> Toasts() { return ToastWatch::OnScreen(); }
    engine::GameObject& Camera() { return *SleepManager::Instance()->MainCamera; }
    engine::GameObject* FindAny(const std::string& name) { return w.world().Find(name); }
    static engine::GameObject* Below(engine::GameObject& at, const std::string& name) {
        for (auto* child : at.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (auto* found = Below(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    engine::GameObject& Get(const std::string& name) {
        engine::GameObject* o = Find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Presses the button named so (the first one found).
    bool Press(const std::string& name) {
        auto* button = Get(name).GetComponent<engine::Button>();
        return button && button->Press();
    }
    bool Shown(const std::string& name) { return Get(name).activeInHierarchy(); }
    std::string TextOf(const std::string& name) {
        auto* text = Get(name).GetComponentInChildren<engine::Text>(true);
        return text ? text->text : std::string("<no text>");
    }
    void BackPress() {
        auto& input = engine::Input::Of(w.world());
        input.QueueKey(engine::KeyCode::Escape, true);
        w.Step();
        input.QueueKey(engine::KeyCode::Escape, false);
        w.Step();
    }

    // Frames paced at real time, so the loopback server's answers arrive, until `done` or the
    // wall-clock limit.
    template <class Pred>
    bool StepUntil(Pred done, double wallSeconds = 8) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            w.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return true;
    }
    // The requests to one script, in arrival order.
    std::vector<LoopbackServer::Request> RequestsTo(const std::string& script) {
        std::vector<LoopbackServer::Request> out;
        for (const auto& r : server.requests())
            if (r.target.find(script) != std::string::npos) out.push_back(r);
        return out;
    }
    // Requests whose form carries log_type=<tag>.
    int Uploads(const std::string& tag) {
        int n = 0;
        for (const auto& r : server.requests())
            if (r.target.find("save_data.php") != std::string::npos && r.body.find("log_type=" + tag + "&") != std::string::npos)
                ++n;
        return n;
    }

    TestWorld w;
    std::mutex answerMutex;
    std::string answer = "업데이트 성공";
    double delay = 0;
    int status = 200;
    // Monday noon; the last save a moment ago, so no offline reward interferes.
    std::string timeReply = "2026-12-21/12:00:00/1@2026-12-21 11:59:50";
    LoopbackServer server;
    GameController* gc = nullptr;
    DataController* data = nullptr;
    UIManager* ui = nullptr;
    std::vector<std::string> opened;
};
