#include "startup/ExitButton.h"

#include "core/TimeManager.h"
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
    TimeManager::SaveTicket save;
    if (auto* clock = TimeManager::Instance()) save = clock->Save("Exit", true);
    const double deadline = engine::Time::realtimeSinceStartup() + kSaveWait;
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::Until answered([save, deadline] {
        return !save || save->done || engine::Time::realtimeSinceStartup() >= deadline;
    });
    co_await answered;
    if (auto* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, false);
    engine::Application::Quit();
}
