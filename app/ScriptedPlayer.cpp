#include "ScriptedPlayer.h"

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
constexpr double kPause = 0.25;    // seconds between two actions, as a quick player would
}

ScriptedPlayer::ScriptedPlayer(engine::World& world, Options options) : world_(world), options_(std::move(options)) {}

bool ScriptedPlayer::Visible(const char* objectName) const {
    engine::GameObject* object = world_.Find(objectName);
    return object && object->activeInHierarchy();
}

void ScriptedPlayer::TapAt(float x, float y) {
    auto& input = engine::Input::Of(world_);
    input.QueuePointer(engine::Input::PointerAction::Down, {x, y});
    pointerDown_ = true;
}

// A tap at the centre of the widget; whatever lies on top of it takes the tap, as on a phone.
bool ScriptedPlayer::Tap(const char* objectName) { return TapObject(world_.Find(objectName)); }

// The close button of an open panel.
bool ScriptedPlayer::Close(const char* panelName) {
    engine::GameObject* panel = world_.Find(panelName);
    if (!panel || !panel->activeInHierarchy()) return false;
    return TapObject(app::FindUnder(panel->transform(), "CloseButton"));
}

bool ScriptedPlayer::TapObject(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    auto* rect = object->GetComponent<engine::RectTransform>();
    auto* button = object->GetComponent<engine::Button>();
    if (!rect || (button && !button->IsInteractable())) return false;
    engine::Vector2 centre = rect->CanvasRect().center();
    TapAt(centre.x, centre.y);
    return true;
}

bool ScriptedPlayer::AutoBossOff() const {
    engine::GameObject* object = world_.Find("AutoBossToggle");
    if (!object || !object->activeInHierarchy()) return false;
    auto* toggle = object->GetComponent<engine::Toggle>();
    return toggle && toggle->IsInteractable() && !toggle->isOn();
}

bool ScriptedPlayer::BossButtonReady() const {
    engine::GameObject* object = world_.Find("MonsterCountButton");
    if (!object || !object->activeInHierarchy()) return false;
    auto* label = object->GetComponentInChildren<engine::Text>();
    // "BOSS" calls the stage boss; "최대 스테이지" leads back to the best stage after a fall.
    return label && (label->text == "BOSS" || label->text == "최대 스테이지");
}

void ScriptedPlayer::Act() {
    auto& input = engine::Input::Of(world_);
    if (pointerDown_) {
        // Release where the press went down, one frame later.
        input.QueuePointer(engine::Input::PointerAction::Up, input.pointerPosition());
        pointerDown_ = false;
        return;
    }
    double now = world_.ClockState().realtime;
    if (now < nextActionAt_ || Visible("LoadingPanel")) return;

    bool acted = false;
    if (Visible("StoryPanel") || Visible("NpcPanel")) {
        // The lines wait for a tap anywhere; taps while a line types are ignored by the game.
        TapAt(360, 300);
        acted = true;
    } else if (Visible("SetNicknamePanel")) {
        if (!options_.nickname.empty() && nicknameTries_ < 3) {
            if (auto* field = world_.Find("NicknameInput")) {
                if (auto* input_field = field->GetComponent<engine::InputField>()) input_field->SetText(options_.nickname);
            }
            ++nicknameTries_;
            acted = Tap("NicknameConfirmButton");
        }
    } else if (Visible("ChangeDevicePanel")) {
        acted = Tap("ChangeDeviceButton");
    } else if (Visible("UpdatePanel")) {
        acted = Tap("LaterButton");
    } else if (Visible("GameStartButton")) {
        acted = Tap("GameStartButton");
    } else if (Visible("LoginPanel") && !options_.login.empty()) {
        acted = Tap(options_.login == "guest" ? "GuestLoginButton" : "GoogleLoginButton");
    } else if (Visible("DiePanel")) {
        acted = Close("DiePanel");
    } else if (AutoBossOff()) {
        // A death, a time-out or a guide step switches it off; the player switches it on again.
        acted = Tap("AutoBossToggle");
    } else if (BossButtonReady()) {
        acted = Tap("MonsterCountButton");
    }
    if (acted) nextActionAt_ = now + kPause;
}
