#pragma once
// A one-line text entry. A tap focuses it; while focused it takes typed text, Backspace
// removes the last character, Return submits, Escape or a tap elsewhere ends editing.
// What the player typed is shown literally (never as tags). The placeholder shows while empty.
//
//   field.onSubmit.AddListener([this](const std::string& s) { Send(s); });
//   field.SetText("...");  field.Submit();      // tests

#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

class InputField : public Selectable {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit;      // Return, or Submit()
    UIEvent<const std::string&> onEndEdit;     // editing ended, by submit or focus loss
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;                    // code points; 0 = none

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    void SetPlaceholder(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Submits the current text as Return would.
    void Submit();

    void OnPointerClick(PointerEventData&) override;
    void OnDeselect() override;
    void Awake() override { Show(); }
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(std::string value, bool notify);
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
