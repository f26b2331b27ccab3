#include "startup/ExitButton.h"

#include "startup/InterfaceLinks.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/World.h"

void ExitButton::Exit() {
    // On the interface root: the prompt closing under the loading panel must not stop the exit.
    engine::Component* owner = UIManager::Instance();
    (owner ? owner : this)->StartCoroutine(ExitRoutine());
}

void ExitButton::NoSaveExit() { engine::Application::Quit(); }

engine::Routine ExitButton::ExitRoutine() {
    if (auto* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, true);
    auto save = InterfaceLinks::Save("Exit", true);
    const double deadline = engine::Time::realtimeSinceStartup() + kSaveWait;
    co_await engine::Until([save, deadline] { return save->done || engine::Time::realtimeSinceStartup() >= deadline; });
    if (auto* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
    engine::Application::Quit();
}
