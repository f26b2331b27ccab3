#pragma once
// Builders for the usual widgets, each a game object (with its rectangle) under `parent`,
// placed by anchored position from the parent's centre with the given size. They set up the
// child objects a widget needs, named as a layout editor would name them:
//   Button:      Image + Button, child "Text"
//   Toggle:      Image + Toggle, child "Checkmark" (Image), child "Label"
//   Slider:      Image + Slider, children "Fill Area"/"Fill" and "Handle Slide Area"/"Handle"
//   Scroll view: Image + ScrollRect, child "Viewport" (RectMask) / "Content" (top-anchored)
//   Input field: Image + InputField, children "Placeholder" and "Text"
//
//   auto& canvas = engine::UI::NewCanvas("Canvas");
//   auto& panel  = engine::UI::NewImage("ShopPanel", canvas, {0, 0}, {680, 900}, "UI/Panel");
//   auto& buy    = engine::UI::NewButton("BuyButton", panel, {0, -380}, {240, 90}, "구매");
//   buy.onClick.AddListener([] { ... });
//   panel.gameObject().SetActive(false);           // shown later with SetActive(true)

#include "engine/Math.h"

#include <string>

namespace engine {

class GameObject;
class Component;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class ScrollRect;
class RecyclingList;
class InputField;
class CanvasGroup;

class UI {
public:
    static Canvas& NewCanvas(std::string name, int sortingOrder = 0);

    static RectTransform& NewRect(std::string name, GameObject& parent, Vector2 position = {},
                                  Vector2 size = {100, 100});
    static RectTransform& NewStretched(std::string name, GameObject& parent);
    static Image& NewImage(std::string name, GameObject& parent, Vector2 position, Vector2 size,
                           std::string sprite = {}, Color color = Color::white());
    static Text& NewText(std::string name, GameObject& parent, Vector2 position, Vector2 size,
                         std::string text, float fontSize = 30);
    // A text that lets presses through to what lies under it (captions on buttons and panels).
    static Text& NewLabel(std::string name, GameObject& parent, Vector2 position, Vector2 size, std::string text,
                          float fontSize, Color color);
    static Button& NewButton(std::string name, GameObject& parent, Vector2 position, Vector2 size,
                             std::string label = {}, std::string sprite = {});
    static Toggle& NewToggle(std::string name, GameObject& parent, Vector2 position, Vector2 size,
                             std::string label = {});
    static Slider& NewSlider(std::string name, GameObject& parent, Vector2 position, Vector2 size);
    static ScrollRect& NewScrollView(std::string name, GameObject& parent, Vector2 position, Vector2 size);
    static RecyclingList& NewListView(std::string name, GameObject& parent, Vector2 position, Vector2 size);
    static InputField& NewInputField(std::string name, GameObject& parent, Vector2 position, Vector2 size,
                                     std::string placeholder = {});
    // A full-size group with a clear image that takes every press while blocksRaycasts is on.
    static CanvasGroup& NewCover(std::string name, GameObject& parent);

};

}  // namespace engine
