/*
 * Builds the aura and pet summon pages from one template, KindPage, which takes the manager,
 * button bar, result cell and reward types of a kind. The template creates the widgets and stores
 * pointers to them in those components, which fill and drive them later. Build creates the tabs
 * first, then both pages, and connects the tabs last, because their handlers need the finished
 * pages. A tab press shows one page and hides the other unless a draw is running.
 */
#include "companions/SummonScreen.h"
// Sections: tabs · a kind's page · its summon window

#include "companions/AuraGatchaManager.h"
#include "companions/CompanionGatchaButton.h"
#include "companions/CompanionGatchaCells.h"
#include "companions/PetGatchaManager.h"
#include "core/UiKit.h"
#include "equipment/EquipWidgets.h"
#include "equipment/GatchaScreen.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>
#include <vector>

using engine::Color;
using engine::GameObject;
using engine::UI;
using EquipWidgets::kCard;
using EquipWidgets::kGold;
using uikit::Btn;
using uikit::Label;

namespace {

// A level number, bar and bar text in a strip of the given width.
void LevelStrip(GameObject& parent, engine::Vector2 pos, float width, engine::Text*& level, engine::Slider*& bar, engine::Text*& text) {
    // The last three parameters are references to the caller's pointers, so the manager's fields
    // are set directly. With width 640 the labels sit at x -240 and the bar is 440 wide, leaving
    // the left side to the labels.
    auto& strip = UI::NewImage("GatchaLevelPanel", parent, pos, {width, 80}, {}, kCard);
    strip.raycastTarget = false;
    Label("LevelTitle", strip.gameObject(), {-width / 2 + 80, 16}, {150, 36}, "소환 레벨", 22);
    level = &Label("LevelText", strip.gameObject(), {-width / 2 + 80, -18}, {150, 36}, "0", 28, kGold);
    bar = &UI::NewSlider("ExpSlider", strip.gameObject(), {70, 0}, {width - 200, 28});
    // The bar only displays progress; the player must not be able to drag it.
    bar->interactable = false;
    text = &Label("ExpText", strip.gameObject(), {70, 0}, {width - 200, 28}, "", 18);
}

template <class Manager, class Buttons, class Item, class Reward, class Reward2>
GameObject& KindPage(GameObject& page, const std::string& prefix) {
    GameObject& kindPage = UI::NewRect(prefix + "GatchaPage", page, {0, -30}, {660, 900}).gameObject();
    // The manager sits on the page object itself, where the tab handlers look it up as a
    // GatchaFlow.
    auto& m = kindPage.AddComponent<Manager>();
    // Taken from the kind's spec; it decides whether the reward cell and the result cells get four
    // stars or none.
    const bool stars = m.spec.stars;

    LevelStrip(kindPage, {0, 360}, 640, m.LevelText, m.ExpSlider, m.ExpText);

    // ---- reward tracks: a cell each, its caption beside it and a pointer under it
    auto track = [&](const std::string& name, float x, auto press) -> GameObject& {
        // The button starts with a plain grade panel and no caption, since the reward component
        // added to it supplies the content.
        auto& button = UI::NewButton(name, kindPage, {x, 190}, {130, 130}, "", "UI/Equip/GradePanel/일반");
        button.onClick.AddListener(press);
        return button.gameObject();
    };
    auto pointer = [&](float x) {
        auto& finger = UI::NewImage("FingerObject", kindPage, {x, 100}, {44, 44}, "UI/Common/finger", kGold);
        finger.raycastTarget = false;
        return &finger.gameObject();
    };
    // The handler holds the manager by reference, which works because the manager lives on the
    // page that contains this button.
    GameObject& itemCell = track(prefix + "GatchaRewardItem", -110, [&m] { m.OnClickGetItem(); });
    auto& reward = itemCell.template AddComponent<Reward>();
    // The button's own image serves as the grade panel, so no separate background widget is
    // needed.
    reward.GradeImage = itemCell.template GetComponent<engine::Image>();
    reward.GradeFrame = &UI::NewImage("GradeFrame", itemCell, {}, {130, 130}, {}, Color{1, 1, 1, 0.08f});
    reward.IconImage = &UI::NewImage("Icon", itemCell, {0, 8}, {80, 80}, {});
    reward.GradeText = &Label("GradeText", itemCell, {0, 50}, {130, 24}, "", 16);
    // These images lie over the button and would otherwise take the touch meant for it.
    for (engine::Image* image : {reward.GradeFrame, reward.IconImage}) image->raycastTarget = false;
    // `stars` is part of the loop condition, so a kind without stars gets none. Otherwise the four
    // stand at x -30, -10, 10 and 30.
    for (int s = 0; stars && s < 4; ++s) {
        auto& star = UI::NewImage("Star" + std::to_string(s), itemCell, {-30 + 20 * static_cast<float>(s), -44}, {18, 18}, "UI/Equip/star", kGold);
        star.raycastTarget = false;
        reward.Stars.push_back(&star.gameObject());
    }
    GatchaScreen::Marks(itemCell, reward, 130);
    m.RewardItem = &reward;
    m.GatchaRewardText = &Label("GatchaRewardText", kindPage, {-250, 190}, {140, 70}, "", 20, kGold);
    m.FingerObject = pointer(-110);

    // The second track shows an icon and a count instead of a grade and stars, as its rewards are
    // tickets.
    GameObject& ticketCell = track(prefix + "GatchaRewardItem2", 230, [&m] { m.OnClickGetItem2(); });
    auto& bonus = ticketCell.template AddComponent<Reward2>();
    bonus.IconImage = &UI::NewImage("Icon", ticketCell, {0, 10}, {80, 80}, {});
    bonus.IconImage->raycastTarget = false;
    bonus.CountText = &Label("CountText", ticketCell, {0, -44}, {130, 26}, "", 20, kGold);
    GatchaScreen::Marks(ticketCell, bonus, 130);
    m.RewardItem2 = &bonus;
    m.GatchaRewardText2 = &Label("GatchaRewardText2", kindPage, {90, 190}, {140, 70}, "", 20, kGold);
    m.FingerObject2 = pointer(230);

    // ---- the five draw buttons
    auto& bar = UI::NewRect(prefix + "GatchaButtons", kindPage, {0, -180}, {680, 420});
    auto& buttons = bar.gameObject().template AddComponent<Buttons>();
    // The order has to follow CompanionGatcha::kDraws: the same index picks the handler here and
    // the draw count for the name and caption, so a swapped entry would start a different batch
    // than the button says.
    const std::array<void (CompanionGatchaButton::*)(), 5> presses{&CompanionGatchaButton::Gatcha10, &CompanionGatchaButton::Gatcha30,
                                                                   &CompanionGatchaButton::Gatcha300, &CompanionGatchaButton::Gatcha3000,
                                                                   &CompanionGatchaButton::Gatcha30000};
    for (std::size_t b = 0; b < presses.size(); ++b) {
        const int draws = CompanionGatcha::kDraws[b];
        // Two columns, with b / 2 as a whole-number row: button 1 is at (170, 140), button 2 at
        // (-170, 10), and button 4 stands alone on the left at (-170, -120).
        auto& button = UI::NewButton(prefix + "Gatcha" + std::to_string(draws) + "Button", bar.gameObject(),
                                     {b % 2 == 0 ? -170.0f : 170.0f, 140 - 130 * static_cast<float>(b / 2)}, {320, 110}, "",
                                     "UI/Buttons/Btn_Purple");
        if (auto* caption = button.gameObject().GetComponentInChildren<engine::Text>()) {
            caption->SetText(std::to_string(draws) + "회 소환");
            // Moved up to leave the lower half of the button to the gem and the price at y -22.
            caption->rectTransform().anchoredPosition = {0, 22};
        }
        buttons.GemImages[b] = &UI::NewImage("GemImage", button.gameObject(), {-60, -22}, {36, 36}, {});
        buttons.GemImages[b]->raycastTarget = false;
        buttons.PriceTexts[b] = &Label("PriceText", button.gameObject(), {30, -22}, {160, 36}, "", 22, kGold);
        // Captured by value, because the `presses` array is gone by the time the button is
        // pressed.
        const auto press = presses[b];
        button.onClick.AddListener([&buttons, press] { (buttons.*press)(); });
        if (b == 4) {   // shown from the kind's summon level on, once the bar refreshes
            buttons.Gatcha30000Button = &button.gameObject();
            button.gameObject().SetActive(false);
        }
    }

    // ---- its summon window
    GameObject& f = GatchaScreen::Window(kindPage, m, prefix);
    m.TicketViewers.push_back(&Label("TicketViewer", f, {250, 450}, {160, 40}, "티켓", 20).gameObject());
    for (int i = 0; i < 32; ++i) {
        // Pushed in index order, so m.Items[i] is the cell built with index i.
        m.Items.push_back(&GatchaScreen::AddResultCell<Item>(f, prefix + "GatchaItem" + std::to_string(i), i, stars ? 4 : 0));
    }
    // A second strip inside the window with its own set of manager fields, so the manager has two
    // level displays to keep up to date.
    LevelStrip(f, {0, -230}, 640, m.GatchaLevelText, m.GatchaExpSlider, m.GatchaExpText);
    return kindPage;
}

}  // namespace

void SummonScreen::Build(GameObject& page) {
    // ---- tabs, under the pages so an open summon window covers them
    const std::array<const char*, 2> titles{"오라 소환", "펫 소환"};
    // Underlines of the tabs; position t here matches position t in titles and pages.
    std::vector<GameObject*> selects;
    for (std::size_t t = 0; t < titles.size(); ++t) {
        auto& button = Btn("SummonTab" + std::to_string(t), page, {-160 + 320 * static_cast<float>(t), 455}, {310, 56}, titles[t], {});
        auto& select = UI::NewImage("Select", button.gameObject(), {0, -26}, {310, 4}, {}, kGold);
        select.raycastTarget = false;
        selects.push_back(&select.gameObject());
    }
    GameObject& aura = KindPage<AuraGatchaManager, AuraGatchaButton, AuraGatchaItem, AuraGatchaRewardItem, AuraGatchaRewardItem2>(page, "Aura");
    GameObject& pet = KindPage<PetGatchaManager, PetGatchaButton, PetGatchaItem, PetGatchaRewardItem, PetGatchaRewardItem2>(page, "Pet");
    const std::array<GameObject*, 2> pages{&aura, &pet};
    for (std::size_t t = 0; t < titles.size(); ++t) {
        // Looked up again by name, so this name has to stay the same as the one given when the tab
        // was made.
        auto* button = page.transform().Find("SummonTab" + std::to_string(t));
        // Pages and underlines are captured by value, since both locals end with Build while the
        // handler stays on the button.
        button->gameObject().GetComponent<engine::Button>()->onClick.AddListener([pages, selects, t] {
            // A batch on its way finishes on its own page.
            for (GameObject* p : pages)
                if (p->activeSelf() && p->GetComponent<GatchaFlow>()->drawing()) return;
            // Sets both pages and underlines on each press: tab 1 hides page 0 and shows page 1.
            // Pressing the open tab again sets the same states.
            for (std::size_t k = 0; k < pages.size(); ++k) {
                pages[k]->SetActive(k == t);
                selects[k]->SetActive(k == t);
            }
        });
    }
    // Hidden after it is built, together with its underline, so the screen opens on the aura page
    // with a matching tab.
    pet.SetActive(false);
    selects[1]->SetActive(false);
}
