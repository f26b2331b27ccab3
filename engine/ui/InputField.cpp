/*
 * Holds the edited string in text_ and passes each change through Set, which limits, compares,
 * shows and, if asked, notifies. Focus lives both in focused_ and in the EventSystem's selection,
 * and DeactivateInputField lets go of both. While focused, Update turns the frame's typed text and
 * keys into calls to the same public methods that other code uses.
 */
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine {

namespace {

// Whole UTF-8 sequences only, so a limit or a backspace never leaves half a character.
std::size_t CodePoints(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "é" is two bytes and counts once.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string FirstCodePoints(const std::string& s, std::size_t limit) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The cut falls just before the first code point over the limit. With limit 2, "aéb"
            // stops at byte 3 and gives "aé".
            if (n == limit) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

void DropLastCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

}  // namespace

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::Set(std::string value, bool notify) {
    // The limit comes before the comparison, so typing at the end of a full field changes nothing
    // and raises no event.
    if (characterLimit > 0 && CodePoints(value) > static_cast<std::size_t>(characterLimit))
        value = FirstCodePoints(value, static_cast<std::size_t>(characterLimit));
    if (value == text_) return;
    text_ = std::move(value);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetPlaceholder(std::string value) {
    if (Text* p = placeholder.get()) p->text = std::move(value);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) {
        t->richText = false;
        t->text = text_;
    }
    if (Text* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    EventSystem::Of(gameObject().world()).Select(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is dropped: OnDeselect tests this flag, so a deselect raised
    // from here cannot fire onEndEdit a second time.
    focused_ = false;
    if (EventSystem::Of(gameObject().world()).selected() == this) EventSystem::Of(gameObject().world()).Select(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::Submit() {
    // A copy, so a listener that clears the field does not change the string the other listeners
    // receive. onEndEdit then gets the text as the listeners left it.
    std::string submitted = text_;
    onSubmit.Invoke(submitted);
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
    if (focused_) DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    Input& in = Input::Of(gameObject().world());
    // Text is added before the keys are checked, so text and Return arriving in one frame submit
    // the whole text, whichever was queued first.
    if (!in.typed().empty()) SetText(text_ + in.typed());
    if (in.KeyDown(KeyCode::Backspace) && !text_.empty()) {
        std::string shorter = text_;
        DropLastCodePoint(shorter);
        SetText(std::move(shorter));
    }
    if (in.KeyDown(KeyCode::Return) || in.KeyDown(KeyCode::KeypadEnter)) Submit();
    else if (in.KeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnDestroy() {
    onSubmit.RemoveAllListeners();
    onEndEdit.RemoveAllListeners();
    onValueChanged.RemoveAllListeners();
}

}  // namespace engine
