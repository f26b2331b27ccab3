#pragma once
// The start-up world: the start-up scene with the run-wide services it brings up (clock, requests,
// sound, pools, sign-in, records, sheets) against the in-process game server. Boots the scene
// headless, runs frames until something shows (the server answers in real time), and reads what
// the screen shows: widgets, toasts, the server's stored accounts and uploads.
//
//   class IntroTest : public StartUpWorld {};

#include "support/TestWorld.h"
#include "support/ToastWatch.h"

#include "core/GameController.h"
#include "core/GameScenes.h"
#include "core/SignInService.h"
#include "data/DataController.h"
#include "startup/Intro.h"
#include "startup/StartUpScene.h"

#include "server/Server.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class StartUpWorld : public ::testing::Test {
protected:
    StartUpWorld() {
        server.Start();
        GameController::buildServerUrl = server.baseUrl();
        StartUpScene::loadSheetsAsync = false;
        Intro::version = "1.0.0";
        SignInService::dependencyStatus = "available";
    }
    ~StartUpWorld() override {
        world.reset();
        SignInService::identityHost.clear();
    }

    engine::World& W() { return world->world(); }

    void Boot() {
        GameScenes::Register(W());
        W().Scenes().LoadScene(GameScenes::StartUp);
        Frames(1);
    }
    // Frames (1/60 s of game time each) until `done` holds; the server gets real time meanwhile.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            W().Frame();
            watch.Look();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            W().Frame();
            watch.Look();
        }
    }

    engine::GameObject* Find(const char* name) { return W().Find(name); }
    bool Visible(const char* name) {
        auto* o = Find(name);
        return o && o->activeInHierarchy();
    }
    bool Press(const char* name) {
        auto* o = Find(name);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        const bool pressed = b && b->Press();
        watch.Look();
        return pressed;
    }
    std::string Label(const char* panel) {
        auto* o = Find(panel);
        if (!o) return {};
        auto* t = o->GetComponentInChildren<engine::Text>();
        return t ? t->text : std::string();
    }
    Intro& intro() { return *Intro::Instance(); }
    // Every toast shown since the start (or since the test cleared the list).
    std::vector<std::string>& toasts() {
        watch.Look();
        return watch.seen;
    }
    std::string LastToast() { return toasts().empty() ? std::string() : toasts().back(); }
    bool Toasted(const std::string& text) {
        watch.Look();
        return watch.Saw(text);
    }

    // Boots and waits for the sign-in screen.
    void BootToLogin() {
        Boot();
        ASSERT_TRUE(RunUntil([&] { return Visible("LoginPanel"); })) << "no sign-in screen";
    }
    void TypeNickname(const std::string& name) { intro().nickname->SetText(name); }
    // From the sign-in screen: Google sign-in until the nickname panel opens.
    void SignInNew() {
        ASSERT_TRUE(Press("GoogleLoginButton"));
        ASSERT_TRUE(RunUntil([&] { return Visible("SetNicknamePanel"); })) << LastToast();
    }

    gameserver::Server server;
    ToastWatch watch;
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
};
