/*
 * Tests buttons, toggles, sliders and input fields: which events they raise, in what order, and
 * when they stay silent. Listeners write to counters or logs, which are then compared with the
 * exact sequence expected. Most tests call the widget's methods directly; the slider press and the
 * typed text go through the event system and the input queue instead. Setters ending in
 * WithoutNotify change the value and its display but raise no event.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The world is declared first, so it exists before the canvas is made in it.
struct Fixture {
    TestWorld w;
    Canvas& canvas = UI::NewCanvas("Canvas");
    GameObject& root = canvas.gameObject();
};

}  // namespace

TEST(Button, PressRaisesDownUpAndClickInThatOrder) {
    Fixture f;
    auto& b = UI::NewButton("Go", f.root, {}, {200, 80}, "출발");
    std::vector<std::string> log;
    b.onPointerDown.AddListener([&] { log.push_back("down"); });
    b.onPointerUp.AddListener([&] { log.push_back("up"); });
    b.onClick.AddListener([&] { log.push_back("click"); });
    EXPECT_TRUE(b.Press());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
    // The caption is a separate child object named "Text", not a part of the button component.
    EXPECT_EQ(b.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>()->text, "출발");
}

TEST(Button, ListenersCanBeRemovedOrReplaced) {
    Fixture f;
    auto& b = UI::NewButton("Go", f.root, {}, {200, 80});
    int a = 0, c = 0;
    // The id returned here is the only way these tests take out a single listener.
    HandlerId first = b.onClick.AddListener([&] { ++a; });
    b.onClick.AddListener([&] { ++a; });
    b.Press();
    EXPECT_EQ(a, 2);
    b.onClick.RemoveListener(first);
    b.Press();
    // One of the two listeners is left, so this press adds 1 to the earlier 2.
    EXPECT_EQ(a, 3);
    // SetListener drops the listeners already there, so a stays at 3 while c counts both presses.
    b.onClick.SetListener([&] { ++c; });
    b.Press();
    b.Press();
    EXPECT_EQ(a, 3);
    EXPECT_EQ(c, 2);
}

TEST(Button, RaisesNothingWhenItCannotBePressed) {
    struct Case {
        const char* why;
        // A plain function pointer, so the lambdas below cannot capture and get the button and its
        // group as arguments.
        void (*make)(Button&, CanvasGroup&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, CanvasGroup&) { b.interactable = false; }},
        {"group not interactable", [](Button&, CanvasGroup& g) { g.interactable = false; }},
        {"inactive", [](Button& b, CanvasGroup&) { b.gameObject().SetActive(false); }},
        {"parent inactive", [](Button&, CanvasGroup& g) { g.gameObject().SetActive(false); }},
        {"disabled", [](Button& b, CanvasGroup&) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Built anew for each case, so a button or group switched off in one does not affect the
        // next.
        Fixture f;
        auto& panel = UI::NewRect("Panel", f.root, {}, {720, 1280});
        auto& group = panel.gameObject().AddComponent<CanvasGroup>();
        auto& b = UI::NewButton("Go", panel.gameObject(), {}, {200, 80});
        int events = 0;
        b.onPointerDown.AddListener([&] { ++events; });
        b.onClick.AddListener([&] { ++events; });
        c.make(b, group);
        // Press reports whether the button took the press; here it must refuse before raising even
        // the down event.
        EXPECT_FALSE(b.Press());
        EXPECT_EQ(events, 0);
    }
}

TEST(Button, AHoldReleasedOverTheButtonStillClicks) {
    Fixture f;
    auto& b = UI::NewButton("Go", f.root, {}, {200, 80});
    int downs = 0, clicks = 0;
    b.onPointerDown.AddListener([&] { ++downs; });
    b.onClick.AddListener([&] { ++clicks; });
    b.Hold();
    f.w.Run(2.0);
    // Two seconds of frames must neither end the hold nor raise down again.
    EXPECT_TRUE(b.isPressed());
    b.Release(true);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    b.Hold();
    // Releasing off the button ends the hold without a click, so the count stays at 1.
    b.Release(false);
    EXPECT_EQ(clicks, 1);
}

TEST(Toggle, ValueChangedFiresOnlyForRealChanges) {
    Fixture f;
    auto& t = UI::NewToggle("Auto", f.root, {}, {60, 60}, "자동");
    std::vector<bool> seen;
    t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    t.SetIsOn(true);
    t.SetIsOn(true);
    t.SetIsOnWithoutNotify(false);
    t.SetIsOnWithoutNotify(false);
    t.SetIsOn(false);
    t.Press();
    t.Press();
    // Only three calls change the value with notice: the first SetIsOn(true), then the two
    // presses. SetIsOn(false) comes when the silent setter has already turned it off.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(t.graphic->fadeAlpha, 0);
    t.SetIsOnWithoutNotify(true);
    // The check mark follows the value even when no event is raised.
    EXPECT_EQ(t.graphic->fadeAlpha, 1);
}

TEST(Toggle, AGroupKeepsAtMostOneOn) {
    Fixture f;
    auto& group = f.root.AddComponent<ToggleGroup>();
    auto& a = UI::NewToggle("A", f.root, {-100, 0}, {60, 60});
    auto& b = UI::NewToggle("B", f.root, {100, 0}, {60, 60});
    a.SetGroup(&group);
    b.SetGroup(&group);
    std::vector<std::string> log;
    a.onValueChanged.AddListener([&](bool on) { log.push_back(std::string("a") + (on ? "1" : "0")); });
    b.onValueChanged.AddListener([&](bool on) { log.push_back(std::string("b") + (on ? "1" : "0")); });
    a.Press();
    b.Press();
    b.Press();                        // the one that is on stays on
    // Pressing B turns A off first, so "a0" is logged before "b1"; the second press of B logs
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a0", "b1"}));
    EXPECT_EQ(group.ActiveToggle(), &b);
}

TEST(Slider, ValuesAreClampedRoundedAndReportedOnChangeOnly) {
    Fixture f;
    auto& s = UI::NewSlider("Stage", f.root, {}, {400, 40});
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // Set before any value, so the results are rounded to whole steps: 3.4 and 3.2 both give 3,
    // and only the first is a change.
    s.SetWholeNumbers(true);
    s.SetRange(0, 12);
    s.SetValue(3.4f);
    s.SetValue(3.2f);                 // still 3
    s.SetValue(99);
    s.SetValueWithoutNotify(5);
    s.SetMaxValue(4);                 // clamps 5 to 4, and says so
    // 99 is clamped to 12, the silent 5 is missing, and lowering the maximum reports the 4 it
    // forces.
    EXPECT_EQ(seen, (std::vector<float>{3, 12, 4}));
    EXPECT_EQ(s.value(), 4);
    EXPECT_EQ(s.normalizedValue(), 1);
    EXPECT_EQ(s.fillRect->anchorMax.x, 1);
    s.SetValue(1);
    // The fill ends and the handle sits at the normalized value, here 1 / 4.
    EXPECT_EQ(s.fillRect->anchorMax.x, 0.25f);
    EXPECT_EQ(s.handleRect->anchorMin.x, 0.25f);
}

TEST(Slider, APointerPressSetsTheValueUnderIt) {
    Fixture f;
    auto& s = UI::NewSlider("Volume", f.root, {}, {400, 40});
    s.SetRange(0, 1);
    Rect r = s.gameObject().GetComponent<RectTransform>()->CanvasRect();
    // The slider spans x 160 to 560, so the press lands at 460, which is 0.75 of the range.
    EventSystem::Of(f.w.world()).Click({r.x + r.width * 0.75f, r.center().y});
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
}

TEST(InputField, TypedTextIsKeptShownLiterallyAndSubmitted) {
    Fixture f;
    auto& field = UI::NewInputField("Name", f.root, {}, {400, 80}, "Loading...");
    // The limit counts characters, not bytes: "<b>마법사" is 6 characters but 12 bytes in UTF-8 and
    // must still fit.
    field.characterLimit = 8;
    std::vector<std::string> submitted, ended;
    field.onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });
    field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    EXPECT_TRUE(field.placeholder->enabled());

    // Queued text goes to the focused field, so the click has to come first.
    EventSystem::Of(f.w.world()).ClickAt(*field.gameObject().GetComponent<RectTransform>());
    ASSERT_TRUE(field.isFocused());
    auto& in = Input::Of(f.w.world());
    in.QueueText("<b>마법사");
    f.w.Step();
    EXPECT_EQ(field.text(), "<b>마법사");
    EXPECT_FALSE(field.placeholder->enabled());
    // Typed tags must show as typed and not style the field's text.
    EXPECT_EQ(field.textComponent->PlainText(), "<b>마법사");
    in.QueueText("ABCDEF");           // over the limit of 8 characters
    in.QueueKey(KeyCode::Backspace, true);
    f.w.Step();
    // 6 + 6 characters are cut to "<b>마법사AB", then the backspace from the same frame removes the
    // B. Handling the key before the text would leave a different result.
    EXPECT_EQ(field.text(), "<b>마법사A");       // cut to 8, then one removed
    // Backspace is released before Return goes down, so the submitting frame does not still hold
    // it.
    in.QueueKey(KeyCode::Backspace, false);
    in.QueueKey(KeyCode::Return, true);
    f.w.Step();
    EXPECT_EQ(submitted, (std::vector<std::string>{"<b>마법사A"}));
    // Return both submits and ends the edit, with the same text, and the field loses its focus.
    EXPECT_EQ(ended, submitted);
    EXPECT_FALSE(field.isFocused());
}

TEST(InputField, SetTextNotifiesOnChangeOnly) {
    Fixture f;
    auto& field = UI::NewInputField("Coupon", f.root, {}, {400, 80});
    int changes = 0;
    field.onValueChanged.AddListener([&](const std::string&) { ++changes; });
    field.SetText("A");
    field.SetText("A");
    field.SetTextWithoutNotify("B");
    // Only the first SetText counts: the second sets the same text and the third call is silent.
    EXPECT_EQ(changes, 1);
    // The shown text is updated by the silent setter as well.
    EXPECT_EQ(field.textComponent->text, "B");
}
