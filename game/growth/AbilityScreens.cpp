/*
 * Builds three hidden growth screens in code: the random abilities, the hextech cards and the
 * combined presets. Each function switches its root object off, adds the panel component, then
 * creates the widgets, stores their pointers in the panel and lets their listeners call back into
 * it. Rules and saved data stay in the panels; here are only layout and wiring. The listeners hold
 * references to panels, slots and cards, so those must live as long as the widgets. The arrays
 * filled here are indexed by the same number that the matching listener passes on.
 */
#include "growth/AbilityScreens.h"
// Sections: widgets · random abilities · hextech · combined presets

#include "core/HoldToRepeat.h"
#include "core/UiKit.h"
#include "growth/AbilitySetting.h"
#include "growth/HextechCard.h"
#include "growth/HextechPanel.h"
#include "growth/LevelStatPresetTab2.h"
#include "growth/PresetPanel.h"
#include "growth/RandAbility.h"
#include "growth/RandAbilityPanel.h"
#include "growth/RandAbilityView.h"
#include "growth/SkillPresetTab.h"
#include "startup/GemsViewer.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

#include <memory>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using uikit::Btn;
using uikit::Label;

namespace {

const Color kGold{1.0f, 0.84f, 0.35f, 1};
const Color kCover{0.03f, 0.03f, 0.05f, 0.85f};

// ---- widgets ----------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> ResetStates() {
    // Built on the first call and shared by every slot and card; each has its own Animator, so
    // they still play independently. It is handed out as const because a change would reach them
    // all.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Default", 0);
        c->defaultState = "Default";
        // Falls back to Default by itself, so each reroll can start the state again.
        c->AddState("ResetAbility", 0.3f).next = "Default";
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// A check box at the left of its `size` and its caption beside it.
engine::Toggle& Check(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, const std::string& text) {
    // `pos` and `size` describe box and caption together. At x = 0 with size 210 x 36 the box is
    // 28 wide around -89, and the caption is 178 wide around 16, so it ends at 105, the right
    // edge.
    const float box = size.y - 8;
    auto& toggle = UI::NewToggle(name, parent, {pos.x - size.x / 2 + box / 2 + 2, pos.y}, {box, box});
    // The caption is a sibling of the toggle, not its child: hiding the toggle leaves the caption
    // on the page.
    Label(name + "Label", parent, {pos.x + box / 2 + 2, pos.y}, {size.x - box - 4, size.y}, text, size.y * 0.45f);
    return toggle;
}

// A confirmation over the page: its text, the price, confirm and cancel.
GameObject& Confirmation(const std::string& name, GameObject& page, const std::string& text, engine::Text** price,
                         RandAbilityPanel& panel) {
    // The dim covers the page and takes its presses, so no slot can be rerolled behind an open
    // question.
    auto& dim = UI::NewImage(name, page, {}, {}, {}, uikit::kDim);
    dim.rectTransform().Stretch();
    auto& frame = UI::NewImage("Frame", dim.gameObject(), {0, 0}, {520, 320}, "UI/Panel/window", uikit::kWindow).gameObject();
    Label("Message", frame, {0, 80}, {480, 90}, text, 22);
    UI::NewImage("DiceIcon", frame, {-50, 0}, {36, 36}, "Gems/Gem/dice").raycastTarget = false;
    *price = &Label("PriceText", frame, {20, 0}, {120, 36}, "", 24, kGold);
    // Confirm passes the decision to the panel's ResetAbility; cancel just hides the window and
    // changes nothing.
    Btn("ResetAbilityConfirm", frame, {-110, -100}, {180, 64}, "변경", [&panel] { panel.ResetAbility(); });
    GameObject* self = &dim.gameObject();
    Btn("CancelButton", frame, {110, -100}, {180, 64}, "취소", [self] { self->SetActive(false); });
    dim.gameObject().SetActive(false);
    return dim.gameObject();
}

// ---- random abilities -------------------------------------------------------------------------

void Slot(RandAbilityPanel& panel, GameObject& grid, int i) {
    // Five slots to a row: i = 7 is column 2 of row 1, which puts it at x = -268 + 268 = 0 and y =
    // 125 - 54 = 71.
    const Vector2 at{-268.0f + 134.0f * static_cast<float>(i % 5), 125.0f - 54.0f * static_cast<float>(i / 5)};
    auto& frame = UI::NewImage("RandAbility" + std::to_string(i), grid, at, {130, 50}, "UI/Ability/panel", uikit::kCell);
    frame.raycastTarget = false;
    GameObject& root = frame.gameObject();
    auto& slot = root.AddComponent<RandAbility>();
    slot.Ani = &root.AddComponent<engine::Animator>(ResetStates());
    // `i` is the place in the grid, not the number of an ability over all pages: the grid is built
    // once, and the page tabs share its slots.
    slot.SetFirstInfo(i);
    slot.LevelText = &Label("LevelText", root, {-44, 13}, {40, 20}, "", 11);
    slot.GradeText = &Label("GradeText", root, {-8, 13}, {60, 20}, "", 11);
    slot.InfoText = &Label("InfoText", root, {-20, -10}, {90, 26}, "", 10);
    auto& reroll = UI::NewButton("ResetButton", root, {44, 0}, {40, 46}, "", "UI/Buttons/Btn_Purple");
    // The button carries its own component with a pointer to the slot it belongs to.
    reroll.gameObject().AddComponent<AbilitySetting>().Ability = &slot;
    slot.PriceText = &Label("PriceText", reroll.gameObject(), {0, -10}, {40, 20}, "", 11, kGold);
    Label("ResetLabel", reroll.gameObject(), {0, 10}, {40, 20}, "변경", 11);
    // No step on the press; the release rerolls once more, so a tap is one reroll.
    auto& hold = reroll.gameObject().AddComponent<HoldToRepeat>();
    hold.stepOnPress = false;
    // A false from ResetAbility stops the repeat, so a held button doesn't go on rerolling after
    // the slot has refused.
    hold.step = [&slot](HoldToRepeat::Phase) { return slot.ResetAbility() ? HoldToRepeat::Go : HoldToRepeat::End; };
    hold.Bind(reroll);
    reroll.onPointerUp.AddListener([&slot] { slot.ResetAbility(); });
    // The cover takes the presses meant for the slot.
    auto& cover = UI::NewImage("LockPanel", root, {}, {130, 50}, "UI/Common/lockcover", kCover);
    // Created after the reroll button, so it lies over it; with the cover on, neither a tap nor a
    // hold gets through.
    slot.LockPanel = &cover.gameObject();
    slot.LockInfoText = &Label("LockInfoText", cover.gameObject(), {}, {126, 46}, "", 10);
    cover.gameObject().SetActive(false);
    // Slots are added in grid order, so RandAbilities[i] is the slot at place i.
    panel.RandAbilities.push_back(&slot);
}

}  // namespace

GameObject& AbilityScreens::RandAbilityPage(GameObject& pages) {
    auto& page = UI::NewStretched("RandAbilityPage", pages).gameObject();
    page.SetActive(false);   // built hidden: showing it is what saves the presets in force
    // Added to an inactive page, so the component wakes only when the page is first shown, with
    // all the pointers below set.
    auto& panel = page.AddComponent<RandAbilityPanel>();

    panel.Check_1 = &Check("Check_1", page, {-220, 315}, {210, 36}, "최상급 이상 정지");
    panel.Check_2 = &Check("Check_2", page, {0, 315}, {210, 36}, "초월급 정지");
    panel.Check_3 = &Check("Check_3", page, {220, 315}, {210, 36}, "고급 변경 (x10)");
    // The panel is told of each switch by its listener; the toggle pointers are kept as well, so
    // that it can reach the boxes itself.
    panel.Check_1->onValueChanged.AddListener([&panel](bool on) { panel.ChectLevel_1(on); });
    panel.Check_2->onValueChanged.AddListener([&panel](bool on) { panel.ChectLevel_2(on); });
    panel.Check_3->onValueChanged.AddListener([&panel](bool on) { panel.CheckReate(on); });
    static const char* const kShort[] = {"공격", "생명", "관통", "방어", "일반", "보스", "경험", "골드"};
    // kShort has eight captions and its size isn't tied to kStats, so a further stat needs a
    // further caption or the loop reads past the end. The boxes run from -297 to 298, almost the
    // full width, so the spacing would have to shrink too.
    for (int s = 0; s < RandAbility::kStats; ++s) {
        auto& t = Check("StatToggle_" + std::to_string(s), page, {-297.0f + 85.0f * static_cast<float>(s), 272}, {80, 34},
                        kShort[s]);
        t.onValueChanged.AddListener([&panel, s](bool on) { panel.StatToggle(s, on); });
        // The index is the stat number, the same one the listener passes to StatToggle.
        panel.StatTypeSettings[static_cast<std::size_t>(s)] = &t;
    }
    for (int p = 0; p < RandAbilityPanel::kPresets; ++p) {
        // Names count from 0 and captions from 1: "RandAbilityPreset0" reads as preset 1. The
        // listener passes the number from 0.
        auto& b = UI::NewButton("RandAbilityPreset" + std::to_string(p), page, {-264.0f + 132.0f * static_cast<float>(p), 228},
                                {124, 40}, "프리셋 " + std::to_string(p + 1), "AbilityRate/Nomal");
        b.onClick.AddListener([&panel, p] { panel.OnClickPreset(p); });
        panel.TabImages[static_cast<std::size_t>(p)] = b.gameObject().GetComponent<engine::Image>();
    }
    for (int t = 0; t < RandAbilityPanel::kPages; ++t) {
        // -302.5 is half of eleven steps of 55, so twelve tabs stand centred, the last at 302.5.
        // With another number of pages the start has to be worked out again.
        auto& b = UI::NewButton("RandAbilityPage" + std::to_string(t), page, {-302.5f + 55.0f * static_cast<float>(t), 184},
                                {52, 36}, std::to_string(t + 1), "AbilityRate/Nomal");
        b.onClick.AddListener([&panel, t] { panel.OnClickAbilityTab(t); });
        panel.AbilityTabImages[static_cast<std::size_t>(t)] = b.gameObject().GetComponent<engine::Image>();
    }
    UI::NewImage("DiceIcon", page, {-310, -389}, {26, 26}, "Gems/Gem/dice").raycastTarget = false;
    auto& dice = Label("RandAbilityDiceText", page, {-200, -389}, {180, 28}, "", 20, kGold);
    // The viewer sits on the label itself and writes the dice count there; the panel isn't
    // involved.
    dice.gameObject().AddComponent<GemsViewer>(EnumManager::Gems::Dice).GemCountText = &dice;
    auto& grid = UI::NewRect("RandAbilities", page, {0, 14}, {680, 300}).gameObject();
    for (int i = 0; i < RandAbilityPanel::kSlotsPerPage; ++i) Slot(panel, grid, i);

    auto& totals = UI::NewImage("RandAbilityTotals", page, {0, -470}, {680, 130}, "UI/Ability/panel", uikit::kCell);
    totals.raycastTarget = false;
    for (int r = 0; r < RandAbility::kStats; ++r) {
        // Four totals to a row: r = 5 is column 1 of row 1, at x = -85 and y = -30. A third row
        // would lie at -90, outside the 130 high box.
        const Vector2 at{-255.0f + 170.0f * static_cast<float>(r % 4), 30.0f - 60.0f * static_cast<float>(r / 4)};
        auto& row = UI::NewRect("RandAbilityView" + std::to_string(r), totals.gameObject(), at, {165, 56}).gameObject();
        auto& view = row.AddComponent<RandAbilityView>();
        // Ties the row to its stat; the views are also added in stat order, so index and position
        // agree.
        view.index = r;
        view.AbilityNameText = &Label("AbilityNameText", row, {0, 13}, {165, 26}, "", 14);
        view.AbilityRateText = &Label("AbilityRateText", row, {0, -13}, {165, 26}, "", 16, kGold);
        panel.RandAbilityViews.push_back(&view);
    }

    // The two questions differ in their message and in the price label they fill, and both confirm
    // through the same ResetAbility. They are created last so that they lie over the grid and the
    // totals.
    panel.ResetAbilityPanel = &Confirmation("ResetAbilityPanel", page, "높은 등급의 능력치입니다.\n변경하시겠습니까?",
                                            &panel.PriceText, panel);
    panel.ResetAbilityPanel2 = &Confirmation("ResetAbilityPanel2", page, "설정한 능력치입니다.\n변경하시겠습니까?",
                                             &panel.PriceText2, panel);
    return page;
}

// ---- hextech ----------------------------------------------------------------------------------

GameObject& AbilityScreens::HextechPage(GameObject& pages) {
    auto& page = UI::NewStretched("HextechPage", pages).gameObject();
    // Switched off before the panel is added, so that it doesn't wake with its widget pointers
    // still null.
    page.SetActive(false);
    auto& panel = page.AddComponent<HextechPanel>();
    panel.TitleText = &Label("TitleText", page, {0, 310}, {680, 40}, "", 22, kGold);
    panel.ExpSlider = &UI::NewSlider("ExpSlider", page, {0, 272}, {560, 14});
    // Shows progress only; the player can't move it.
    panel.ExpSlider->interactable = false;
    panel.GradeText = &Label("GradeText", page, {0, 225}, {300, 40}, "", 26);
    Btn("HextechPrevButton", page, {-250, 225}, {80, 56}, "<", [&panel] { panel.PrevButton(); });
    Btn("HextechNextButton", page, {250, 225}, {80, 56}, ">", [&panel] { panel.NextButton(); });
    Btn("HextechSettingButton", page, {290, 170}, {110, 44}, "설정", [&panel] { panel.OpenSettingPanel(); });

    for (int k = 0; k < HextechPanel::kSlots; ++k) {
        // Cards stand 170 apart from -255, so four are centred, the last at 255, with gaps of 10
        // between them.
        auto& frame = UI::NewImage("HextechCard" + std::to_string(k), page, {-255.0f + 170.0f * static_cast<float>(k), 40},
                                   {160, 230}, "UI/Ability/panel", uikit::kCell);
        frame.raycastTarget = false;
        GameObject& root = frame.gameObject();
        auto& card = root.AddComponent<HextechCard>();
        // Each card has its own animator, so one card can play its reroll while a locked one stays
        // still.
        card.ResetAni = &root.AddComponent<engine::Animator>(ResetStates());
        card.GradeImage = &UI::NewImage("GradeImage", root, {0, 55}, {90, 90}, "Hextech/0");
        card.GradeImage->raycastTarget = false;
        card.GradeText = &Label("GradeText", root, {0, -10}, {150, 30}, "", 20);
        card.AbilityText = &Label("AbilityText", root, {0, -45}, {150, 40}, "", 15, kGold);
        auto& lock = UI::NewImage("LockPanel", root, {0, 55}, {90, 90}, "UI/Common/lock", kCover);
        // Unlike the cover of a random-ability slot, this one is only a mark over the picture and
        // takes no presses.
        lock.raycastTarget = false;
        Label("LockMark", lock.gameObject(), {}, {90, 40}, "잠금", 20);
        card.LockPanel = &lock.gameObject();
        lock.gameObject().SetActive(false);
        auto& effect = UI::NewImage("Effect", root, {0, 55}, {120, 120}, "Effect/upgrade", Color{1, 0.9f, 0.5f, 0.5f});
        effect.raycastTarget = false;
        card.Effect = &effect.gameObject();
        effect.gameObject().SetActive(false);
        // Below the lock mark, so it can be pressed in either state; the same call both locks and
        // unlocks.
        Btn("LockButton", root, {0, -92}, {120, 38}, "잠금/해제", [&card] { card.LockAbility(); });
        // Card k goes to entry k, and the array has a fixed size, so the loop must cover all
        // kSlots or a null pointer stays behind.
        panel.hextechCards[static_cast<std::size_t>(k)] = &card;
    }

    auto& reset = UI::NewButton("HextechResetButton", page, {0, -130}, {260, 84}, "", "UI/Buttons/Btn_Purple");
    // Kept so that the panel can change the button's picture.
    panel.ResetButtonImage = reset.gameObject().GetComponent<engine::Image>();
    Label("ResetLabel", reset.gameObject(), {0, 18}, {250, 30}, "변경", 22);
    UI::NewImage("PotionIcon", reset.gameObject(), {-60, -16}, {30, 30}, "Gems/Gem/hextechPotion").raycastTarget = false;
    panel.PriceText = &Label("PriceText", reset.gameObject(), {20, -16}, {160, 30}, "", 20, kGold);
    auto& hold = reset.gameObject().AddComponent<HoldToRepeat>();
    // With no step on the press, a tap reaches the panel through ReleaseReset alone, while a long
    // press rerolls through the steps until ResetAbility returns false.
    hold.stepOnPress = false;
    hold.step = [&panel](HoldToRepeat::Phase) { return panel.ResetAbility() ? HoldToRepeat::Go : HoldToRepeat::End; };
    hold.Bind(reset);
    // The release has a method of its own here, where a random-ability slot calls ResetAbility
    // again; it also runs at the end of a long press.
    reset.onPointerUp.AddListener([&panel] { panel.ReleaseReset(); });

    auto& totals = UI::NewImage("HextechTotals", page, {0, -380}, {680, 300}, "UI/Ability/panel", uikit::kCell);
    totals.raycastTarget = false;
    for (int j = 0; j < HextechPanel::kRows; ++j) {
        // The box is 300 high, so its lower edge is at -150. The seventh line, at -108, ends at
        // -125; an eighth would end at -163, outside the box.
        const float y = 120.0f - 38.0f * static_cast<float>(j);
        panel.AbilityNameTexts[static_cast<std::size_t>(j)] =
            &Label("AbilityNameText" + std::to_string(j), totals.gameObject(), {-150, y}, {300, 34}, "", 18);
        panel.AbilityTexts[static_cast<std::size_t>(j)] =
            &Label("AbilityText" + std::to_string(j), totals.gameObject(), {150, y}, {300, 34}, "", 18, kGold);
    }

    // The stop settings.
    auto& dim = UI::NewImage("HextechSettingPanel", page, {}, {}, {}, uikit::kDim);
    // Covers the page while the settings are open, so the reset button can't be pressed behind
    // them.
    dim.rectTransform().Stretch();
    auto& frame = UI::NewImage("Frame", dim.gameObject(), {}, {600, 560}, "UI/Panel/window", uikit::kWindow).gameObject();
    Label("SettingTitle", frame, {0, 240}, {560, 40}, "자동 잠금 설정", 26, kGold);
    // Five names for the kGrades buttons; the array's size isn't checked against that constant, so
    // both must grow together.
    static const char* const kGrades[] = {"일반", "중급", "상급", "최상급", "초월급"};
    for (int g = 0; g < HextechPanel::kGrades; ++g) {
        auto& b = Btn("StopGrade" + std::to_string(g), frame, {-220.0f + 110.0f * static_cast<float>(g), 170}, {100, 44},
                      kGrades[g], [&panel, g] { panel.StopGradeButton(g); });
        // A plain image, not a Toggle: the button takes the press, and the panel gets the image to
        // show the state. It starts with the unchecked picture.
        auto& box = UI::NewImage("CheckBox", b.gameObject(), {-38, 0}, {22, 22}, "CheckBox/off");
        box.raycastTarget = false;
        panel.StopGradeToggles[static_cast<std::size_t>(g)] = &box;
    }
    for (int s = 0; s < HextechPanel::kRows; ++s) {
        // Three to a row: s = 4 is the middle one of the second row, at x = 0 and y = 20, with the
        // caption number 5.
        const Vector2 at{-180.0f + 180.0f * static_cast<float>(s % 3), 80.0f - 60.0f * static_cast<float>(s / 3)};
        auto& b = Btn("StopAbility" + std::to_string(s), frame, at, {170, 48}, "능력치 " + std::to_string(s + 1),
                      [&panel, s] { panel.StopAbilityButton(s); });
        auto& box = UI::NewImage("CheckBox", b.gameObject(), {-70, 0}, {22, 22}, "CheckBox/off");
        box.raycastTarget = false;
        panel.StopAbilityToggles[static_cast<std::size_t>(s)] = &box;
    }
    // The stop buttons call the panel at each press; this one calls SaveSetting, which ends the
    // editing.
    Btn("HextechSettingSave", frame, {0, -220}, {220, 64}, "저장", [&panel] { panel.SaveSetting(); });
    panel.SettingPanel = &dim.gameObject();
    dim.gameObject().SetActive(false);
    return page;
}

// ---- combined presets -------------------------------------------------------------------------

GameObject& AbilityScreens::PresetScreen(GameObject& main, GameObject& popups) {
    auto& dim = UI::NewImage("PresetPanel", popups, {}, {}, {}, uikit::kDim);
    dim.rectTransform().Stretch();
    // The dim is the screen itself, so showing or hiding this one object covers the window, the
    // dialog and the panel component.
    GameObject& screen = dim.gameObject();
    screen.SetActive(false);   // built hidden: showing it switches presets and saves
    auto& frame = UI::NewImage("Frame", screen, {}, {660, 900}, "UI/Panel/window", uikit::kWindow).gameObject();
    Label("PresetTitle", frame, {0, 410}, {400, 44}, "프리셋", 30, kGold);
    // `screen` is a reference, so the capture refers to the game object and not to a local
    // variable; it stays valid after this function returns.
    Btn("CloseButton", frame, {290, 410}, {60, 60}, "X", [&screen] { screen.SetActive(false); });
    auto& panel = screen.AddComponent<PresetPanel>();

    for (int i = 0; i < PresetPanel::kPresets; ++i) {
        // Five tabs, 128 apart from -256, are centred, the last at 256. Their captions are left
        // empty and the labels go to the panel, as a player can rename these presets.
        auto& b = UI::NewButton("CombinePreset" + std::to_string(i), frame, {-256.0f + 128.0f * static_cast<float>(i), 330},
                                {120, 56}, "", "UI/Preset/Normal");
        b.onClick.AddListener([&panel, i] { panel.OnClickCombinePresetButton(i); });
        panel.TabImages[static_cast<std::size_t>(i)] = b.gameObject().GetComponent<engine::Image>();
        panel.TabTexts[static_cast<std::size_t>(i)] = &Label("Label", b.gameObject(), {}, {116, 52}, "", 18);
    }
    Btn("PresetRenameButton", frame, {230, 270}, {150, 44}, "이름 변경", [&panel] { panel.OpenChangePresetPanel(); });

    Label("SkillPresetLabel", frame, {-200, 210}, {220, 36}, "스킬 프리셋", 22, kGold);
    auto& skillRow = UI::NewRect("SkillPresetTab", frame, {0, 150}, {620, 60}).gameObject();
    // The row has its own component for the skill tabs; it was added under an inactive screen, so
    // it wakes with the buttons below already made.
    skillRow.AddComponent<SkillPresetTab>();
    for (int p = 0; p < PresetPanel::kSkillPresets; ++p) {
        auto& b = UI::NewButton("PresetSkill" + std::to_string(p), skillRow, {-200.0f + 200.0f * static_cast<float>(p), 0},
                                {180, 52}, "스킬 " + std::to_string(p + 1), "UI/Preset/Normal");
        b.onClick.AddListener([&panel, p] { panel.SelectSkillPreset(p); });
        // A thin strip at the foot of the button shows the selection. The panel keeps one object
        // per skill preset and can switch each of them.
        auto& mark = UI::NewImage("SelectPresetPanel", b.gameObject(), {0, -24}, {170, 5}, {}, kGold);
        mark.raycastTarget = false;
        panel.SelectPresetPanels[static_cast<std::size_t>(p)] = &mark.gameObject();
    }
    for (int s = 0; s < PresetPanel::kSlots; ++s) {
        // Icons stand 130 apart from -195, so four are centred, the last at 195. They show the
        // preset's skills and take no presses.
        auto& icon = UI::NewImage("PresetSkillImage" + std::to_string(s), frame, {-195.0f + 130.0f * static_cast<float>(s), 60},
                                  {100, 100});
        icon.raycastTarget = false;
        panel.SkillImages[static_cast<std::size_t>(s)] = &icon;
    }

    // Lays out one labelled row of preset tabs, used for both the stat and the ability presets.
    // `images` and `texts` are the panel's own arrays, filled in place. The prefix makes the
    // names: "PresetStat" gives "PresetStatLabel", "PresetStatTabs" and the buttons "PresetStat0"
    // onwards.
    auto tabs = [&](const char* label, const char* prefix, float y, auto& images, auto& texts, auto onClick) {
        Label(std::string(prefix) + "Label", frame, {-200, y + 55}, {220, 36}, label, 22, kGold);
        auto& row = UI::NewRect(std::string(prefix) + "Tabs", frame, {0, y}, {640, 56}).gameObject();
        for (int i = 0; i < PresetPanel::kPresets; ++i) {
            auto& b = UI::NewButton(std::string(prefix) + std::to_string(i), row, {-256.0f + 128.0f * static_cast<float>(i), 0},
                                    {120, 50}, "", "UI/Tab/Off2");
            // `onClick` is copied into each listener because the parameter is gone once the helper
            // returns; what it captures itself is the panel, which lives on.
            b.onClick.AddListener([onClick, i] { onClick(i); });
            images[static_cast<std::size_t>(i)] = b.gameObject().GetComponent<engine::Image>();
            texts[static_cast<std::size_t>(i)] = &Label("Label", b.gameObject(), {}, {116, 46}, "프리셋 " + std::to_string(i + 1), 18);
        }
        // The row is returned so that a caller can put a component on it.
        return &row;
    };
    // The stat row carries a LevelStatPresetTab2; for the ability row below, the returned pointer
    // isn't used.
    tabs("레벨 스탯 프리셋", "PresetStat", -90, panel.StatTabImages, panel.StatTabTexts,
         [&panel](int i) { panel.OnClickStatPreset(i); })
        ->AddComponent<LevelStatPresetTab2>();
    tabs("랜덤 능력치 프리셋", "PresetAbility", -230, panel.AbilityTabImages, panel.AbilityTabTexts,
         [&panel](int i) { panel.OnClickAbilityPreset(i); });

    // The rename dialog.
    auto& renameDim = UI::NewImage("ChangePresetPanel", screen, {}, {}, {}, uikit::kDim);
    // A child of the screen, created after its frame: it lies over the window and disappears with
    // the screen.
    renameDim.rectTransform().Stretch();
    auto& renameFrame =
        UI::NewImage("Frame", renameDim.gameObject(), {}, {560, 320}, "UI/Panel/window", uikit::kWindow).gameObject();
    Label("RenameTitle", renameFrame, {0, 110}, {500, 40}, "프리셋 이름 변경", 24, kGold);
    panel.ChangeNameField = &UI::NewInputField("ChangeNameField", renameFrame, {0, 20}, {460, 60}, "프리셋 이름");
    // Confirm leaves reading the field and closing the dialog to the panel; cancel hides the
    // dialog and leaves the name as it was.
    Btn("ChangeNameConfirm", renameFrame, {-110, -100}, {180, 60}, "변경", [&panel] { panel.ChangePresetName(); });
    GameObject* rename = &renameDim.gameObject();
    Btn("CancelButton", renameFrame, {110, -100}, {180, 60}, "취소", [rename] { rename->SetActive(false); });
    panel.ChangePresetPanel = rename;
    // Starts hidden; the rename button on the window opens it through the panel.
    rename->SetActive(false);

    // Beside the skill-preset buttons of the battle screen.
    Btn("CombinePresetButton", main, {295, -300}, {100, 40}, "프리셋", [&screen] { screen.SetActive(true); });
    // Returned still hidden. The button just made sits in `main`, outside the screen, so it can be
    // pressed while the screen is off.
    return screen;
}
