/*
 * Builds ready-wired widgets out of game objects and components. The larger builders stack on the
 * smaller ones: NewRect makes the object, NewImage and NewText add a graphic, and the widget
 * builders add behaviour and child parts. Each returns the component a caller is most likely to
 * adjust, and the child objects hang below the widget's own object.
 */
#include "engine/ui/UI.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

const Color kLabel{0.196f, 0.196f, 0.196f, 1};

}  // namespace

Canvas& UI::NewCanvas(std::string name, int sortingOrder) {
    GameObject& o = GameObject::Create(std::move(name));
    // The canvas object has no parent and its rectangle is stretched.
    o.AddComponent<RectTransform>().Stretch();
    auto& canvas = o.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// Anchors and pivot keep the RectTransform defaults, so `position` is relative to those; callers
// that need others set them afterwards, as NewScrollView does.
RectTransform& UI::NewRect(std::string name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& o = GameObject::Create(std::move(name), &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

RectTransform& UI::NewStretched(std::string name, GameObject& parent) {
    GameObject& o = GameObject::Create(std::move(name), &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.Stretch();
    return r;
}

Image& UI::NewImage(std::string name, GameObject& parent, Vector2 position, Vector2 size, std::string sprite,
                    Color color) {
    auto& r = NewRect(std::move(name), parent, position, size);
    auto& img = r.gameObject().AddComponent<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    return img;
}

Text& UI::NewText(std::string name, GameObject& parent, Vector2 position, Vector2 size, std::string text,
                  float fontSize) {
    auto& r = NewRect(std::move(name), parent, position, size);
    auto& t = r.gameObject().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = kLabel;
    return t;
}

Text& UI::NewLabel(std::string name, GameObject& parent, Vector2 position, Vector2 size, std::string text,
                   float fontSize, Color color) {
    Text& t = NewText(std::move(name), parent, position, size, std::move(text), fontSize);
    t.color = color;
    // Unlike plain NewText, a label is not a pointer target, so it does not take presses from the
    // widget behind it.
    t.raycastTarget = false;
    return t;
}

Button& UI::NewButton(std::string name, GameObject& parent, Vector2 position, Vector2 size, std::string label,
                      std::string sprite) {
    // The background image and the Button share one object. The caption fills it but is no pointer
    // target, leaving presses to the background.
    Image& img = NewImage(std::move(name), parent, position, size, std::move(sprite));
    auto& button = img.gameObject().AddComponent<Button>();
    auto& r = NewStretched("Text", img.gameObject());
    auto& t = r.gameObject().AddComponent<Text>();
    t.text = std::move(label);
    t.color = kLabel;
    t.raycastTarget = false;
    return button;
}

Toggle& UI::NewToggle(std::string name, GameObject& parent, Vector2 position, Vector2 size, std::string label) {
    Image& box = NewImage(std::move(name), parent, position, size);
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    Image& mark = NewImage("Checkmark", box.gameObject(), {}, size * 0.7f, {}, {0.2f, 0.2f, 0.2f, 1});
    mark.raycastTarget = false;
    toggle.graphic = &mark;
    // Matches the toggle's initial off state, since the mark was assigned directly and Set has not
    // run.
    mark.fadeAlpha = 0;
    if (!label.empty()) {
        // The 110 is half the label's width of 200 plus a gap of 10. With centred anchors and
        // pivots, a box 40 wide gets its label from 30 to 230 right of the box's centre.
        Text& t = NewText("Label", box.gameObject(), {size.x * 0.5f + 110, 0}, {200, size.y}, std::move(label));
        t.alignment = TextAnchor::MiddleLeft;
    }
    return toggle;
}

Slider& UI::NewSlider(std::string name, GameObject& parent, Vector2 position, Vector2 size) {
    Image& back = NewImage(std::move(name), parent, position, size, {}, {0.3f, 0.3f, 0.3f, 1});
    auto& slider = back.gameObject().AddComponent<Slider>();
    // Fill and handle each get a stretched parent, because the slider writes anchors, which are
    // fractions of the parent's rectangle.
    auto& area = NewStretched("Fill Area", back.gameObject());
    auto& fill = NewStretched("Fill", area.gameObject());
    fill.gameObject().AddComponent<Image>().color = {0.45f, 0.75f, 0.35f, 1};
    auto& handleArea = NewStretched("Handle Slide Area", back.gameObject());
    // Anchored over the full height with no extra, the handle is as tall as the slider and size.y
    // wide, hence square. This suits the horizontal directions, where the slider moves only the x
    // anchors.
    auto& handle = NewRect("Handle", handleArea.gameObject(), {}, {size.y, 0});
    handle.anchorMin = {0, 0};
    handle.anchorMax = {0, 1};
    handle.gameObject().AddComponent<Image>();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    // The value is 0 already, so this only runs UpdateVisuals to place the parts. It has to follow
    // the two assignments above.
    slider.SetValueWithoutNotify(0);
    return slider;
}

ScrollRect& UI::NewScrollView(std::string name, GameObject& parent, Vector2 position, Vector2 size) {
    Image& back = NewImage(std::move(name), parent, position, size, {}, {1, 1, 1, 0.1f});
    auto& scroll = back.gameObject().AddComponent<ScrollRect>();
    auto& viewport = NewStretched("Viewport", back.gameObject());
    viewport.gameObject().AddComponent<RectMask>();
    // With the anchors set below, width 0 means exactly as wide as the viewport. The height starts
    // equal to the view, so there is nothing to scroll until the content is made taller.
    auto& content = NewRect("Content", viewport.gameObject(), {}, {0, size.y});
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    // A pivot on the top edge makes the content grow downwards and lets short content rest at the
    // top.
    content.pivot = {0.5f, 1};
    scroll.viewport = &viewport;
    scroll.content = &content;
    return scroll;
}

RecyclingList& UI::NewListView(std::string name, GameObject& parent, Vector2 position, Vector2 size) {
    ScrollRect& scroll = NewScrollView(std::move(name), parent, position, size);
    // The list has to share the ScrollRect's object, so a caller can reach the scroll view from
    // the returned list's own object.
    return scroll.gameObject().AddComponent<RecyclingList>();
}

InputField& UI::NewInputField(std::string name, GameObject& parent, Vector2 position, Vector2 size,
                              std::string placeholder) {
    Image& back = NewImage(std::move(name), parent, position, size);
    auto& field = back.gameObject().AddComponent<InputField>();
    // Leaves a margin of 10 at the sides and 5 above and below when centred. The typed text uses
    // the same size, so it appears where the hint was.
    Text& hint = NewText("Placeholder", back.gameObject(), {}, size - Vector2{20, 10}, std::move(placeholder));
    hint.color = {0.5f, 0.5f, 0.5f, 1};
    hint.alignment = TextAnchor::MiddleLeft;
    hint.raycastTarget = false;
    Text& shown = NewText("Text", back.gameObject(), {}, size - Vector2{20, 10}, {});
    shown.alignment = TextAnchor::MiddleLeft;
    // What a player types is shown literally, tags included.
    shown.richText = false;
    shown.raycastTarget = false;
    field.placeholder = &hint;
    field.textComponent = &shown;
    // Both text parts are connected before the field is given its empty text; the hint is then
    // switched on, as there is nothing typed yet.
    field.SetTextWithoutNotify({});
    hint.SetEnabled(true);
    return field;
}

// Stretches a fully clear image over the parent. Turning off `interactable` on the returned group
// blocks the Selectables placed under the cover, not its siblings.
CanvasGroup& UI::NewCover(std::string name, GameObject& parent) {
    auto& r = NewStretched(std::move(name), parent);
    auto& group = r.gameObject().AddComponent<CanvasGroup>();
    r.gameObject().AddComponent<Image>().color = Color::clear();
    return group;
}

}  // namespace engine
