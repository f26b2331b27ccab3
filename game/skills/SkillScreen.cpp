/*
 * Builds the skill panel's widget tree in code and wires each widget to the component that drives
 * it. Build lays out two tab pages and a layer of popups; the small helpers above it make one
 * card, view or editor each and store the widgets' pointers in its component. The popup editors
 * come first because the cards keep pointers to them, and the pages stay hidden until they are
 * fully wired. SetBackKeys runs after Build, since it looks up the popup layer by name.
 */
#include "skills/SkillScreen.h"
// Sections: widgets · skill cards · transcend cards · summon view · summon cards · editors ·
// awakening popups · the screen

#include "core/HoldToRepeat.h"
#include "core/ObjectPoolManager.h"
#include "core/UiKit.h"
#include "skills/ActiveSkillCard.h"
#include "skills/EquipSummon.h"
#include "skills/EquipSummonPanel.h"
#include "skills/SkillGrowth.h"
#include "skills/SkillPresetPanel.h"
#include "skills/SummonSkillInfo.h"
#include "skills/SummonSkillPanel.h"
#include "skills/TranscendSkillCard.h"
#include "startup/BackKey.h"
#include "startup/Tab.h"
#include "startup/TabManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace {

using uikit::Btn;
using uikit::kLight;
const Color kCard{0.16f, 0.17f, 0.24f, 1};
const Color kCover{0.03f, 0.03f, 0.05f, 0.82f};
// Partly transparent, so the screen stays visible behind a popup.
const Color kDim{0, 0, 0, 0.7f};
const Color kWindow{0.15f, 0.16f, 0.22f, 0.98f};
const Color kGold{1.0f, 0.84f, 0.35f, 1};
const Color kGrey{0.7f, 0.7f, 0.75f, 1};
const Color kMark{0.45f, 0.32f, 0.75f, 1};

constexpr int kSkills = SkillGrowth::kSkills;
// Fits the grid of GridPos: cards 350 wide centred at -178 and 178 leave a gap of 6 between the
// columns, and a step of 128 leaves 6 between rows 122 high.
constexpr Vector2 kCardSize{350, 122};

// ---- widgets -------------------------------------------------------------------------------

std::string N(const char* name, int i) { return std::string(name) + std::to_string(i); }

engine::Image& Picture(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, const std::string& sprite,
                       Color color = Color::white()) {
    auto& image = UI::NewImage(name, parent, pos, size, sprite, color);
    // Pictures are decoration. Left as a raycast target, one lying on a button could take the
    // press meant for it.
    image.raycastTarget = false;
    return image;
}

engine::Slider& Bar(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size) {
    auto& bar = UI::NewSlider(name, parent, pos, size);
    bar.SetWholeNumbers(true);
    // Relies on NewSlider putting an Image on the slider's own object, as the result is used
    // without a null check. With the raycast off, that image takes no presses, which suits a bar
    // that only displays progress.
    bar.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
    return bar;
}

// A cover that takes every press on what lies under it.
GameObject& Cover(GameObject& parent, Vector2 size, engine::Text** text, float fontSize) {
    // Made without Picture on purpose: Picture would turn the raycast off, and presses would then
    // reach the buttons underneath.
    auto& cover = UI::NewImage("UnlockPanel", parent, {}, size, "UI/Common/lockcover", kCover);
    *text = &UI::NewLabel("UnlockText", cover.gameObject(), {}, {size.x - 20, size.y - 10}, "", fontSize, kLight);
    return cover.gameObject();
}

// A dimmed popup over the whole screen with a window of `size`.
GameObject& Popup(const std::string& name, GameObject& parent, Vector2 size, GameObject** body) {
    auto& dim = UI::NewImage(name, parent, {}, {}, {}, kDim);
    // The image is created with an empty size and gets its extent here, by stretching over the
    // parent.
    dim.rectTransform().Stretch();
    *body = &UI::NewImage("Frame", dim.gameObject(), {}, size, "UI/Panel/window", kWindow).gameObject();
    // Starts hidden, so the caller can go on filling the window through `body`, and opening the
    // popup means activating the returned object.
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

// Builds the widgets of one requirement cell, scaled by `side`, and leaves their content to
// EquipNeedCell::Fill. The result is returned by value, but it holds plain pointers, so copies of
// it drive the same widgets.
EquipNeedCell NeedCell(const std::string& name, GameObject& parent, Vector2 pos, float side) {
    EquipNeedCell cell;
    auto& root = UI::NewRect(name, parent, pos, {side, side + 30}).gameObject();
    cell.root = &root;
    // The grade in this path and the next is only a starting picture; Fill replaces both with
    // those of the item's grade.
    cell.Background = &Picture("Background", root, {0, 10}, {side, side}, "UI/Equip/GradePanel/일반", kCard);
    cell.Frame = &Picture("Frame", root, {0, 10}, {side, side}, "UI/Equip/GradePanel/일반_frame", Color{1, 1, 1, 0.3f});
    cell.Icon = &Picture("Icon", root, {0, 10}, {side * 0.8f, side * 0.8f}, "");
    cell.GradeText = &UI::NewLabel("GradeText", root, {0, 10 + side * 0.35f}, {side, 14}, "", 10, kLight);
    // The four stars are centred under the icon: with side 90 they stand at x -27, -9, 9 and 27.
    // Fill shows them from the left, so the order of the push_back calls matters.
    for (int s = 0; s < 4; ++s)
        cell.Stars.push_back(&Picture(N("Star", s), root, {-side * 0.3f + side * 0.2f * static_cast<float>(s), 10 - side * 0.38f},
                                      {side * 0.18f, side * 0.18f}, "UI/Common/star", kGold)
                                  .gameObject());
    cell.CountBar = &Picture("CountBar", root, {0, -side / 2 + 2}, {side, 6}, "", Color{0.4f, 0.8f, 0.4f, 1});
    cell.CountText = &UI::NewLabel("CountText", root, {0, -side / 2 - 10}, {side + 20, 16}, "", 12, kLight);
    return cell;
}

Vector2 GridPos(int i, float top, float step) {
    // Fills two columns row by row, even indexes on the left. Index 5 with top 330 and step 128 is
    // in row 5 / 2 = 2 on the right, at (178, 74).
    return {i % 2 == 0 ? -178.0f : 178.0f, top - step * static_cast<float>(i / 2)};
}

// ---- skill cards ---------------------------------------------------------------------------

void SkillCard(GameObject& view, int i, GameObject& editor) {
    auto& root = UI::NewRect(N("ActiveSkillCard", i), view, GridPos(i, 330, 128), kCardSize).gameObject();
    Picture("Frame", root, {}, kCardSize, "UI/Skill/card", kCard);
    // Added before the widgets exist, so its pointers are unset at first. Build keeps the pages
    // inactive meanwhile, and they are shown only once the cards are wired.
    auto& card = root.AddComponent<ActiveSkillCard>();
    card.SkillEnum = static_cast<EnumManager::Skills>(i);
    card.index = i;
    card.IconImage = &Picture("IconImage", root, {-140, 22}, {56, 56}, "UI/SkillIcon/" + std::to_string(i));
    card.TitleText = &UI::NewLabel("TitleText", root, {-30, 42}, {170, 26}, "", 19, kLight);
    card.TitleText->bold = true;
    card.CurrentLevelText = &UI::NewLabel("CurrentLevelText", root, {-60, 16}, {110, 22}, "", 15, kLight);
    card.MaxLevelText = &UI::NewLabel("MaxLevelText", root, {30, 16}, {110, 22}, "", 13, kGrey);
    card.InfoText = &UI::NewLabel("InfoText", root, {-20, -24}, {200, 44}, "", 12, kLight);
    // The lambda refers to the card component itself, not to the local name, so it stays usable
    // after this function returns. Button and card sit under the same root and share its lifetime.
    auto& equip = Btn("EquipButton", root, {-140, -36}, {62, 38}, "장착", "UI/Buttons/Btn_Disable",
                      [&card] { card.SetEquipButton(); });
    card.EquipButtonImage = equip.gameObject().GetComponent<engine::Image>();
    auto& reinforce = UI::NewButton("ReinforceButton", root, {126, 0}, {92, 100}, "", "UI/Buttons/Btn_Disable");
    card.ReinforceButtonImage = reinforce.gameObject().GetComponent<engine::Image>();
    card.ReinforceButtonText = &UI::NewLabel("ReinforceButtonText", reinforce.gameObject(), {0, 22}, {90, 26}, "", 16, kLight);
    card.PriceText = &UI::NewLabel("PriceText", reinforce.gameObject(), {0, -18}, {90, 26}, "", 15, kGold);
    card.UpgradeEffectPosition = &UI::NewRect("UpgradeEffectPosition", reinforce.gameObject(), {}, {10, 10}).gameObject();
    // The press takes the step and starts the repeat; a refusal or an acquire ends it.
    auto& hold = reinforce.gameObject().AddComponent<HoldToRepeat>();
    hold.pressMayEnd = true;
    // The phase is ignored: the first press and each repeat take the same step, and the result of
    // ReinforceCor tells the repeat whether to go on.
    hold.step = [&card](HoldToRepeat::Phase) { return card.ReinforceCor(); };
    hold.Bind(reinforce);
    // One editor popup serves all the skill cards. It learns which skill it is placing from the
    // selection on SkillController, not from the card.
    card.PresetPanel = &editor;
    // Added after the card's other widgets so that it lies over them, buttons included.
    card.UnlockPanel = &Cover(root, kCardSize, &card.UnlockText, 16);
}

// ---- transcend cards -----------------------------------------------------------------------

void TranscendCard(GameObject& view, int i) {
    // Uses the same grid as the skill cards, so the two sets cover each other exactly and only one
    // may be active at a time. The switch buttons in Build see to that.
    auto& root = UI::NewRect(N("TranscendSkillCard", i), view, GridPos(i, 330, 128), kCardSize).gameObject();
    Picture("Frame", root, {}, kCardSize, "UI/Skill/card", kCard);
    auto& card = root.AddComponent<TranscendSkillCard>();
    card.SkillEnum = static_cast<EnumManager::Skills>(i);
    card.index = i;
    card.IconImage = &Picture("IconImage", root, {-148, 36}, {40, 40}, "UI/SkillIcon/" + std::to_string(i));
    card.TitleText = &UI::NewLabel("TitleText", root, {-50, 48}, {150, 22}, "", 16, kLight);
    card.TitleText->bold = true;
    card.CurrentLevelText = &UI::NewLabel("CurrentLevelText", root, {50, 48}, {60, 22}, "", 13, kLight);
    card.MaxLevelText = &UI::NewLabel("MaxLevelText", root, {125, 48}, {90, 22}, "", 12, kGrey);
    card.InfoText1 = &UI::NewLabel("InfoText1", root, {-40, 28}, {250, 16}, "", 11, kLight);
    card.InfoText2 = &UI::NewLabel("InfoText2", root, {-40, 13}, {250, 16}, "", 11, kLight);
    card.InfoText3 = &UI::NewLabel("InfoText3", root, {-40, -2}, {250, 16}, "", 11, kLight);
    card.NeedLevelInfoText = &UI::NewLabel("NeedLevelInfoText", root, {-148, 6}, {60, 16}, "", 10, kGold);
    auto& need = UI::NewRect("NeedEquipPanel", root, {-40, -36}, {250, 50}).gameObject();
    card.EquipPanel = &need;
    // Four cells of side 34 at x -90, -30, 30 and 90 within the requirement panel. The card
    // receives them in this order.
    for (int c = 0; c < 4; ++c) card.Cells.push_back(NeedCell(N("Cell", c), need, {-90.0f + 60.0f * static_cast<float>(c), 0}, 34));
    auto& button = Btn("TranscendButton", root, {130, -30}, {80, 48}, "각성", "UI/Buttons/Btn_Disable",
                       [&card] { card.Transcend(); });
    card.TranscendButtonImage = button.gameObject().GetComponent<engine::Image>();
    card.UpgradeEffectPosition = &UI::NewRect("UpgradeEffectPosition", button.gameObject(), {}, {10, 10}).gameObject();
    card.UnlockPanel = &Cover(root, kCardSize, &card.UnlockText, 16);
}

// ---- summon view ---------------------------------------------------------------------------

SummonSkillInfo& SummonView(GameObject& page) {
    // Builds the upper part of the summon page and returns its component, because AwakeningPopups
    // has to wire the remaining pointers into the same view later.
    auto& root = UI::NewRect("SummonSkillInfo", page, {0, 300}, {700, 300}).gameObject();
    Picture("Frame", root, {}, {700, 300}, "UI/Skill/summon", kCard);
    auto& view = root.AddComponent<SummonSkillInfo>();
    view.GradeText = &UI::NewLabel("GradeText", root, {-220, 130}, {220, 30}, "", 20, kLight);
    view.TitleText = &UI::NewLabel("TitleText", root, {60, 130}, {300, 30}, "", 22, kLight);
    view.TitleText->bold = true;
    // The fourteen pictures share one position and size, so they hide one another. Their place in
    // SummonObjects is also the number of their sprite, 0 to 13.
    for (int g = 0; g < 14; ++g)
        view.SummonObjects.push_back(
            &Picture(N("SummonObject", g), root, {-230, 30}, {140, 140}, "SkillIcon/Summon/" + std::to_string(g)).gameObject());
    view.LevelText = &UI::NewLabel("LevelText", root, {60, 92}, {300, 28}, "", 20, kLight);
    view.MaxLevelText = &UI::NewLabel("MaxLevelText", root, {60, 62}, {300, 26}, "", 16, kGrey);
    view.InfoText = &UI::NewLabel("InfoText", root, {60, 16}, {360, 56}, "", 15, kLight);
    auto& reinforce = UI::NewButton("ReinforceButton", root, {170, -70}, {170, 72}, "", "UI/Buttons/Btn_Disable");
    view.ReinforceButtonImage = reinforce.gameObject().GetComponent<engine::Image>();
    UI::NewLabel("ReinforceLabel", reinforce.gameObject(), {0, 16}, {160, 26}, "강화", 18, kLight);
    view.PriceText = &UI::NewLabel("PriceText", reinforce.gameObject(), {0, -14}, {160, 26}, "", 16, kGold);
    view.ReinforceEffect = &UI::NewRect("ReinforceEffect", reinforce.gameObject(), {}, {10, 10}).gameObject();
    // The same press-and-hold wiring as on the skill cards, here driving ReinforceStep of the
    // view.
    auto& hold = reinforce.gameObject().AddComponent<HoldToRepeat>();
    hold.pressMayEnd = true;
    hold.step = [&view](HoldToRepeat::Phase) { return view.ReinforceStep(); };
    hold.Bind(reinforce);
    // Lies on top of the reinforce button, which still gets the press because Picture turns the
    // raycast off.
    auto& finger = Picture("HintFinger", reinforce.gameObject(), {50, -30}, {40, 40}, "UI/Common/finger");
    view.HintFinger = &finger.gameObject();
    // Awakening is wired in two places: this button calls TranscendButton, while Transcend itself
    // hangs on the confirm button of the popup made in AwakeningPopups.
    auto& awaken = Btn("TranscendButton", root, {-10, -70}, {170, 72}, "각성", "UI/Buttons/Btn_Disable",
                       [&view] { view.TranscendButton(); });
    view.TranscendButtonImage = awaken.gameObject().GetComponent<engine::Image>();
    view.ReinforceTitleText = &UI::NewLabel("ReinforceTitleText", root, {0, -122}, {680, 26}, "", 16, kLight);
    view.ReinforceSlider = &Bar("ReinforceSlider", root, {-60, -145}, {480, 14});
    view.ReinforceExpText = &UI::NewLabel("ReinforceExpText", root, {250, -145}, {160, 20}, "", 13, kLight);
    return view;
}

void SummonTrack(GameObject& page) {
    // Fits between its neighbours: the strip covers y 70 to 140, the summon view above ends at 150
    // and the first row of summon cards begins at 58. Changing one height means moving the others.
    auto& root = UI::NewRect("SummonSkillPanel", page, {0, 105}, {700, 70}).gameObject();
    Picture("Frame", root, {}, {700, 70}, "UI/Skill/track", kCard);
    auto& track = root.AddComponent<SummonSkillPanel>();
    track.TitleText = &UI::NewLabel("TitleText", root, {-80, 12}, {520, 28}, "", 17, kLight);
    track.ExpSlider = &Bar("ExpSlider", root, {-80, -18}, {500, 12});
    auto& button = Btn("LevelUpButton", root, {270, 0}, {130, 54}, "레벨업", "UI/Buttons/Btn_Disable",
                       [&track] { track.LevelUp(); });
    track.ButtonImage = button.gameObject().GetComponent<engine::Image>();
}

// ---- summon cards --------------------------------------------------------------------------

void SummonCard(GameObject& page, int k, GameObject& editor) {
    constexpr Vector2 size{350, 76};
    // Seven rows of two, 82 apart with cards 76 high, so the last row is centred at 20 - 6 x 82 =
    // -472.
    auto& root = UI::NewRect(N("EquipSummon", k), page, GridPos(k, 20, 82), size).gameObject();
    Picture("Frame", root, {}, size, "UI/Skill/card", kCard);
    auto& card = root.AddComponent<EquipSummon>();
    card.index = k;
    // Stacked on one spot as in the summon view, with the place in Summons equal to the sprite
    // number.
    for (int g = 0; g < 14; ++g)
        card.Summons.push_back(
            &Picture(N("Summon", g), root, {-145, 0}, {56, 56}, "SkillIcon/Summon/" + std::to_string(g)).gameObject());
    card.TitleText = &UI::NewLabel("TitleText", root, {-40, 18}, {150, 24}, "", 17, kLight);
    card.InfoText = &UI::NewLabel("InfoText", root, {-40, -14}, {150, 36}, "", 11, kLight);
    auto& equip = Btn("EquipButton", root, {125, -6}, {84, 48}, "장착", "UI/Buttons/Btn_Disable",
                      [&card] { card.SetEquipButton(); });
    card.EquipButtonImage = equip.gameObject().GetComponent<engine::Image>();
    card.EquipPanel = &UI::NewLabel("EquippedMark", root, {125, 28}, {84, 18}, "장착중", 12, kGold).gameObject();
    // The summon cards share one editor as well, a different one from that of the skill cards.
    card.SummonPanel = &editor;
    // Sized to this smaller card rather than to kCardSize, and again added last to lie over the
    // equip button.
    card.LockPanel = &Cover(root, size, &card.LockText, 15);
}

// ---- editors -------------------------------------------------------------------------------

void Slots(LoadoutEditor& editor, GameObject& body, float y) {
    // Makes the row of slots for either editor, at x -210, -70, 70 and 210. The slot number ties
    // everything together: it is the argument of SelectSkillIndex and the index into both widget
    // arrays. It is captured by value because the loop variable is gone by the time of a press.
    for (int j = 0; j < LoadoutEditor::kSlots; ++j) {
        auto& slot = Btn(N("SkillSlot", j), body, {-210.0f + 140.0f * static_cast<float>(j), y}, {120, 120}, "", "UI/Skill/slot",
                         [&editor, j] { editor.SelectSkillIndex(j); });
        // Slightly larger than the slot, 128 against 120, so a rim of 4 shows around it. It starts
        // hidden because no slot is selected yet.
        auto& mark = Picture("SelectButtonPanel", slot.gameObject(), {}, {128, 128}, "UI/Skill/slot_select", Color{1, 0.84f, 0.35f, 0.5f});
        mark.gameObject().SetActive(false);
        editor.SelectButtonPanels[static_cast<std::size_t>(j)] = &mark.gameObject();
        editor.SkillImages[static_cast<std::size_t>(j)] = &Picture("SkillImage", slot.gameObject(), {}, {100, 100}, "");
    }
}

// A template, since the buttons call the handlers on the concrete editor class; SkillPresetPanel,
// for one, declares them itself and not as overrides.
template <class Editor>
void EditorButtons(Editor& editor, GameObject& body) {
    Btn("ResetButton", body, {-140, -200}, {220, 76}, "초기화", "UI/Buttons/Btn_Purple", [&editor] { editor.OnClickResetButton(); });
    Btn("CompleteButton", body, {140, -200}, {220, 76}, "완료", "UI/Buttons/Btn_Red", [&editor] { editor.OnClickCompleteButton(); });
    GameObject& panel = editor.gameObject();
    // Closing only hides the popup. Neither Complete nor Reset runs, so nothing is written to the
    // stored loadout.
    Btn("CloseButton", body, {270, 230}, {64, 64}, "X", "", [&panel] { panel.SetActive(false); });
}

GameObject& SkillEditor(GameObject& parent) {
    GameObject* body = nullptr;
    GameObject& panel = Popup("SkillPresetPanel", parent, {620, 540}, &body);
    auto& editor = panel.AddComponent<SkillPresetPanel>();
    UI::NewLabel("Title", *body, {0, 230}, {500, 50}, "스킬 장착", 30, kLight).bold = true;
    // Presets count from 0 in the code and from 1 on the label: p = 0 reads "프리셋 1" and opens
    // StoredPreset(0).
    for (int p = 0; p < 3; ++p) {
        auto& tab = Btn(N("PresetButton", p), *body, {-180.0f + 180.0f * static_cast<float>(p), 140}, {170, 60},
                        "프리셋 " + std::to_string(p + 1), "UI/Preset/Normal", [&editor, p] { editor.OnClickPresetButton(p); });
        // A thin line along the lower edge of the tab. OnClickPresetButton activates the mark
        // whose index matches the open preset and hides the others.
        auto& mark = Picture("SelectPresetPanel", tab.gameObject(), {0, -26}, {150, 6}, "", kGold);
        editor.SelectPresetPanels[static_cast<std::size_t>(p)] = &mark.gameObject();
    }
    Slots(editor, *body, 0);
    EditorButtons(editor, *body);
    return panel;
}

GameObject& SummonEditor(GameObject& parent) {
    GameObject* body = nullptr;
    GameObject& panel = Popup("EquipSummonPanel", parent, {620, 540}, &body);
    auto& editor = panel.AddComponent<EquipSummonPanel>();
    UI::NewLabel("Title", *body, {0, 230}, {500, 50}, "소환수 장착", 30, kLight).bold = true;
    // The slots sit 40 higher than in the skill editor, which needs the space above them for its
    // preset tabs.
    Slots(editor, *body, 40);
    EditorButtons(editor, *body);
    return panel;
}

// ---- awakening popups ----------------------------------------------------------------------

void AwakeningPopups(SummonSkillInfo& view, GameObject& parent) {
    // Wires the two awakening popups into a view that SummonView has already made: a preview with
    // the requirements and a confirm button, and a full-screen display for the result. Both start
    // hidden.
    GameObject* body = nullptr;
    GameObject& preview = Popup("SummonTranscendPanel", parent, {660, 760}, &body);
    view.TranscendPanel = &preview;
    UI::NewLabel("Title", *body, {0, 330}, {500, 50}, "소환수 각성", 30, kLight).bold = true;
    view.BeforeImage = &Picture("BeforeImage", *body, {-160, 220}, {150, 150}, "");
    UI::NewLabel("Arrow", *body, {0, 220}, {60, 50}, "▶", 36, kGold);
    view.AfterImage = &Picture("AfterImage", *body, {160, 220}, {150, 150}, "");
    view.BeforeStatText = &UI::NewLabel("BeforeStatText", *body, {-160, 50}, {300, 150}, "", 15, kLight);
    view.AfterStatText = &UI::NewLabel("AfterStatText", *body, {160, 50}, {300, 150}, "", 15, kLight);
    // Cells has its size already, so entries are assigned by index, not appended. They start at x
    // -240 and stand 120 apart, which leaves 30 between cells of side 90.
    for (std::size_t k = 0; k < view.Cells.size(); ++k)
        view.Cells[k] = NeedCell(N("Cell", static_cast<int>(k)), *body, {-240.0f + 120.0f * static_cast<float>(k), -120}, 90);
    Btn("TranscendConfirmButton", *body, {-130, -300}, {220, 76}, "각성", "UI/Buttons/Btn_Red", [&view] { view.Transcend(); });
    Btn("TranscendCancelButton", *body, {130, -300}, {220, 76}, "취소", "UI/Buttons/Btn_Disable",
        [&preview] { preview.SetActive(false); });

    // Built by hand and not through Popup, because this display has no window frame, just the
    // dimmed background with its pictures and texts.
    auto& show = UI::NewImage("TranscendCompletePanel", parent, {}, {}, {}, kDim);
    show.rectTransform().Stretch();
    GameObject& s = show.gameObject();
    view.TranscendCompletePanel = &s;
    // Names and sprites count from 1 while the array counts from 0: Effects[0] shows transcend_1.
    // The sizes grow from 300 to 480 in steps of 60, so the layers form rings around a common
    // centre.
    for (int k = 0; k < 4; ++k)
        view.Effects[static_cast<std::size_t>(k)] =
            &Picture(N("Effect", k + 1), s, {0, 120}, {300.0f + 60.0f * static_cast<float>(k), 300.0f + 60.0f * static_cast<float>(k)},
                     "Effect/transcend_" + std::to_string(k + 1), Color{1, 0.9f, 0.5f, 0.25f})
                 .gameObject();
    // Again one picture per sprite number on a single spot, in the order of their index.
    for (int g = 0; g < 14; ++g)
        view.TranscendSkills.push_back(&Picture(N("TranscendSkill", g), s, {0, 120}, {220, 220}, "SkillIcon/Summon/" + std::to_string(g)).gameObject());
    // Grade and title share this parent, so one SetActive call can show or hide both.
    auto& title = UI::NewRect("TitleInfoPanel", s, {0, -100}, {600, 120}).gameObject();
    view.TitleInfoPanel = &title;
    view.TranscendGrade = &UI::NewLabel("TranscendGrade", title, {0, 30}, {600, 40}, "", 28, kLight);
    view.TranscendTitle = &UI::NewLabel("TranscendTitle", title, {0, -20}, {600, 44}, "", 32, kLight);
    view.CloseButton = &Btn("CloseButton", s, {0, -300}, {240, 80}, "확인", "UI/Buttons/Btn_Purple", [&s] { s.SetActive(false); })
                            .gameObject();
    // Hidden once it is complete. The close button hides the same object, so the panel can be
    // shown again without being rebuilt.
    s.SetActive(false);
}

}  // namespace

// ---- the screen ----------------------------------------------------------------------------

void SkillScreen::Build(GameObject& skillPanel) {
    // Registers the effect that SkillGrowth::UpgradeEffect later spawns by this very name; the two
    // strings have to match.
    if (auto* pools = ObjectPoolManager::Instance()) pools->AddPool({.name = "UpgradeEffect", .startSize = 2, .isUI = true});

    auto& tabs = UI::NewRect(kTabs, skillPanel, {0, 490}, {720, 64}).gameObject();
    auto& manager = tabs.AddComponent<TabManager>();
    auto& pages = UI::NewStretched("SkillPanels", skillPanel).gameObject();
    // Built hidden: a view shown now would refresh, and the summon view recompute the stats.
    pages.SetActive(false);
    // SetBackKeys finds this layer by its name, so renaming it here alone would leave the popups
    // without back keys. It is created after the pages so that popups lie over them.
    auto& overlays = UI::NewStretched("SkillPopups", skillPanel).gameObject();
    // Both editors must exist before the cards are built, since each skill or summon card stores a
    // pointer to its editor.
    GameObject& skillEditor = SkillEditor(overlays);
    GameObject& summonEditor = SummonEditor(overlays);

    static const std::array<const char*, 2> kTitles{"스킬", "소환수"};
    for (int i = 0; i < 2; ++i) {
        auto& button = UI::NewButton(N("SkillTab", i), tabs, {-90.0f + 180.0f * static_cast<float>(i), 0}, {170, 60});
        auto& tab = button.gameObject().AddComponent<Tab>();
        // Index, place in Tabs and place in Panels have to agree: 0 is the skill page and 1 the
        // summon page.
        tab.index = i;
        tab.Nomal = &Picture("Nomal", button.gameObject(), {}, {170, 60}, "AbilityRate/Nomal", Color{0.22f, 0.23f, 0.30f, 1}).gameObject();
        tab.Select = &Picture("Select", button.gameObject(), {}, {170, 60}, "AbilityRate/Select", kMark).gameObject();
        UI::NewLabel("Title", button.gameObject(), {}, {170, 60}, kTitles[static_cast<std::size_t>(i)], 22, kLight);
        // The index is taken by value, as the loop variable ends with the loop, while the manager
        // is referred to as an object that lives on.
        button.onClick.AddListener([&manager, i] { manager.OnClickTab(i); });
        manager.Tabs.push_back(&tab);
    }

    // tab 0: the skill cards, and the transcend cards behind their switch
    auto& skillPage = UI::NewStretched("SkillPage", pages).gameObject();
    auto& cards = UI::NewStretched("ActiveSkillCards", skillPage).gameObject();
    auto& transcends = UI::NewStretched("TranscendSkillCards", skillPage).gameObject();
    for (int i = 0; i < kSkills; ++i) SkillCard(cards, i, skillEditor);
    for (int i = 0; i < kSkills; ++i) TranscendCard(transcends, i);
    // This button and the next each hide one set of cards and show the other, which keeps the two
    // overlapping grids from being visible together.
    Btn("SkillCardsButton", skillPage, {-90, 425}, {170, 52}, "강화", "UI/Buttons/Btn_Purple", [&cards, &transcends] {
        transcends.SetActive(false);
        cards.SetActive(true);
    });
    Btn("TranscendCardsButton", skillPage, {90, 425}, {170, 52}, "각성", "UI/Buttons/Btn_Purple", [&cards, &transcends] {
        cards.SetActive(false);
        transcends.SetActive(true);
    });
    // Keeps the reinforce cards as the first set shown when the page opens.
    transcends.SetActive(false);

    // tab 1: the summon line
    auto& summonPage = UI::NewStretched("SummonPage", pages).gameObject();
    SummonSkillInfo& view = SummonView(summonPage);
    SummonTrack(summonPage);
    for (int k = 0; k < 14; ++k) SummonCard(summonPage, k, summonEditor);
    // Comes after SummonView, whose component it completes, and puts its popups in the same layer
    // as the editors.
    AwakeningPopups(view, overlays);

    // Listed in the order of the tab indexes set above.
    manager.Panels = {&skillPage, &summonPage};
    // Hidden before the pages are activated. In the reverse order the summon view would come alive
    // during the build and recompute the stats.
    summonPage.SetActive(false);
    pages.SetActive(true);
    // Tells each tab that tab 0 is selected, in line with the page left active.
    for (Tab* tab : manager.Tabs) tab->SetTabInfo(0);
}

// Gives each popup in the layer a back key and reports the popups to the key of the skill panel
// itself. Call it once after Build: a second call would add another BackKey to each popup and list
// the popups twice.
void SkillScreen::SetBackKeys(GameObject& skillPanel, const std::vector<GameObject*>& above) {
    std::vector<GameObject*> editors;
    engine::Transform* overlays = skillPanel.transform().Find("SkillPopups");
    // Before Build the layer does not exist, and the call then returns without a sign.
    if (!overlays) return;
    // Walks the direct children, so besides the two editors it covers both awakening popups, and a
    // popup added to the layer in Build is picked up too.
    for (engine::Transform* child : overlays->children()) {
        GameObject& panel = child->gameObject();
        panel.AddComponent<BackKey>(above, false);
        editors.push_back(&panel);
    }
    // Appended, so entries the panel's key already has are kept. Without a BackKey on the panel
    // this step is skipped, though the popups still have theirs.
    if (auto* own = skillPanel.GetComponent<BackKey>()) own->DepthPanels.insert(own->DepthPanels.end(), editors.begin(), editors.end());
}
