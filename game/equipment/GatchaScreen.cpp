/*
 * Builds the summon page in code and wires it to the GatchaManager component it adds to that page.
 * Build creates tabs, level panel, kind pages and reward cells, storing each widget in the
 * manager's fields, then adds the summon window with its ticket viewers and result cells. Lists
 * are filled in kind order, because the manager looks pages up by kind number. Window and Marks
 * write through references to a flow or to a cell's pointers, so they don't depend on this one
 * screen. Sprites and texts that vary with the kind or item start empty and are filled by the Set
 * methods.
 */
#include "equipment/GatchaScreen.h"
// Sections: helpers · tabs · level · kind pages · previews and reward tracks · summon window

#include "equipment/EquipWidgets.h"
#include "equipment/GatchaFlow.h"
#include "equipment/GatchaButton.h"
#include "equipment/GatchaItem.h"
#include "equipment/GatchaManager.h"
#include "equipment/GatchaRewardItem.h"
#include "equipment/GatchaRewardItem2.h"
#include "startup/GatchaSubtab.h"
#include "startup/GatchaTab.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;
using EquipWidgets::kCard;
using EquipWidgets::kGold;
using EquipWidgets::kLight;

namespace {

const Color kDim{0, 0, 0, 0.7f};
const Color kNomal{0.25f, 0.26f, 0.32f, 1};
const Color kSelect{0.45f, 0.35f, 0.75f, 1};


// A tab button with its normal, selected and lock looks; the click is the caller's.
template <class T>
T& LookTab(const std::string& name, GameObject& parent, Vector2 pos, Vector2 size, const std::string& label) {
    // The button gets an empty click handler here; Build adds the real one. The pictures laid over
    // it ignore raycasts, so a tap on them still reaches the button.
    auto& button = UI::NewButton(name, parent, pos, size, "", {});
    auto& tab = button.gameObject().AddComponent<T>();
    auto look = [&](const char* n, const char* sprite, Color c) {
        auto& image = UI::NewImage(n, button.gameObject(), {}, size, sprite, c);
        image.raycastTarget = false;
        return &image.gameObject();
    };
    tab.Nomal = look("Nomal", "UI/Tab/nomal", kNomal);
    tab.Select = look("Select", "UI/Tab/select", kSelect);
    uikit::Label("Label", button.gameObject(), {}, size, label, 22);
    tab.Lock = look("Lock", "UI/Common/lock", Color{0, 0, 0, 0.55f});
    // Made a child of the lock picture, so the word and the picture show and hide together.
    uikit::Label("LockLabel", *tab.Lock, {}, size, "잠김", 18);
    tab.Lock->SetActive(false);
    return tab;
}

}  // namespace

GatchaManager& GatchaScreen::Build(GameObject& page, GameObject* loading) {
    // The click handlers below capture this component by reference, so it must live as long as the
    // buttons; it sits on the page that holds them.
    auto& m = page.AddComponent<GatchaManager>();
    m.LoadingPanel = loading;

    // ---- tabs
    const std::array<const char*, 3> kGroups{"무기", "방어구", "장신구"};
    // Three buttons 220 wide at x -230, 0 and 230, which leaves gaps of 10.
    for (int g = 0; g < 3; ++g) {
        auto& sub = LookTab<GatchaSubtab>("GatchaSubtab" + std::to_string(g), page, {-230 + 230 * static_cast<float>(g), 445},
                                          {220, 50}, kGroups[static_cast<std::size_t>(g)]);
        sub.index = g;
        // The remembered kind is read when the click happens, not when the handler is made, so a
        // group reopens on its last used tab. Before any choice that is 0, 2 or 5. The group
        // number itself is copied, since the loop variable changes.
        sub.gameObject().GetComponent<engine::Button>()->onClick.AddListener([&m, g] {
            m.OnClickTab(g == 0 ? m.lastShowTabIndex1 : g == 1 ? m.lastShowTabIndex2 : m.lastShowTabIndex3);
        });
        m.GatchaSubtabs.push_back(&sub);
    }
    const std::array<const char*, 8> kKinds{"스태프", "마도서", "모자", "장갑", "로브", "반지", "목걸이", "귀걸이"};
    // Tabs sit 82 apart, from x -287 for kind 0 to 287 for kind 7, so the row is centred on the
    // page.
    for (int k = 0; k < 8; ++k) {
        auto& tab = LookTab<GatchaTab>("GatchaTab" + std::to_string(k), page, {-287 + 82 * static_cast<float>(k), 385}, {78, 50},
                                       kKinds[static_cast<std::size_t>(k)]);
        tab.index = k;
        tab.gameObject().GetComponent<engine::Button>()->onClick.AddListener([&m, k] { m.OnClickTab(k); });
        m.GatchaTabs.push_back(&tab);
    }

    // ---- level
    auto& level = UI::NewImage("GatchaLevelPanel", page, {0, 295}, {640, 100}, {}, kCard);
    level.raycastTarget = false;
    uikit::Label("LevelTitle", level.gameObject(), {-250, 20}, {160, 40}, "소환 레벨", 24);
    m.LevelTexts.push_back(&uikit::Label("LevelText", level.gameObject(), {-250, -20}, {160, 40}, "0", 30, kGold));
    auto& bar = UI::NewSlider("ExpSlider", level.gameObject(), {80, 0}, {440, 30});
    // The slider only displays progress; the player must not be able to drag it.
    bar.interactable = false;
    m.ExpSliders.push_back(&bar);
    m.ExpTexts.push_back(&uikit::Label("ExpText", level.gameObject(), {80, 0}, {440, 30}, "", 20));

    // ---- kind pages: five draw buttons each
    const std::array<const char*, 5> kNames{"Gatcha10Button", "Gatcha30Button", "Gatcha300Button", "Gatcha3000Button",
                                            "Gatcha30000Button"};
    for (int k = 0; k < 8; ++k) {
        auto& kindPage = UI::NewRect("GatchaPage" + std::to_string(k), page, {0, -60}, {680, 560});
        auto& buttons = kindPage.gameObject().AddComponent<GatchaButton>();
        buttons.index = k;
        for (std::size_t b = 0; b < 5; ++b) {
            // Two columns, with whole-number division giving the row: button 3 lands at (170, 70),
            // and button 4 starts the third row at (-170, -60).
            auto& button = UI::NewButton(kNames[b], kindPage.gameObject(), {b % 2 == 0 ? -170.0f : 170.0f, 200 - 130 * static_cast<float>(b / 2)},
                                         {320, 110}, "", "UI/Buttons/Btn_Purple");
            // The caption moves up by 22 to leave the lower half of the button to the price icon
            // and text, placed at -22.
            if (auto* caption = button.gameObject().GetComponentInChildren<engine::Text>()) {
                caption->SetText(std::to_string(GatchaFlow::kDraws[b]) + "회 소환");
                caption->rectTransform().anchoredPosition = {0, 22};
            }
            buttons.PriceIcons[b] = &UI::NewImage("PriceIcon", button.gameObject(), {-60, -22}, {36, 36}, {});
            buttons.PriceIcons[b]->raycastTarget = false;
            buttons.PriceTexts[b] = &uikit::Label("PriceText", button.gameObject(), {30, -22}, {160, 36}, "", 22, kGold);
            // Picks the member function for this button once; the handler keeps a copy of that
            // pointer and calls it on the page's GatchaButton, which knows the kind through its
            // index.
            void (GatchaButton::*press)() = b == 0   ? &GatchaButton::Gatcha10
                                            : b == 1 ? &GatchaButton::Gatcha30
                                            : b == 2 ? &GatchaButton::Gatcha300
                                            : b == 3 ? &GatchaButton::Gatcha3000
                                                     : &GatchaButton::Gatcha30000;
            button.onClick.AddListener([&buttons, press] { (buttons.*press)(); });
            if (b == 4) {   // shown from summon level 25 on, once the page's refresh runs
                buttons.Gatcha30000Button = &button.gameObject();
                button.gameObject().SetActive(false);
            }
        }
        // The position in this list must equal the kind, because OnClickTab shows the page whose
        // position matches the tab.
        m.TypePages.push_back(&kindPage.gameObject());
        // Kind 0 alone starts visible, in step with the manager's initial typeIndex of 0.
        kindPage.gameObject().SetActive(k == 0);
    }

    // ---- previews and reward tracks
    for (std::size_t j = 0; j < m.BubbleIcons.size(); ++j) {
        // Four previews centred at x -150, -50, 50 and 150; SetBubbleItem gives them their
        // pictures.
        auto& bubble = UI::NewImage("BubbleItem" + std::to_string(j), page, {-150 + 100 * static_cast<float>(j), -290}, {70, 70}, {});
        bubble.raycastTarget = false;
        m.BubbleIcons[j] = &bubble;
    }
    // A track cell: a button with the reward's look, its lock, red dot and pointing finger.
    auto trackCell = [&page](const std::string& name, float x, auto press) {
        auto& button = UI::NewButton(name, page, {x, -430}, {130, 130}, "", "UI/Equip/GradePanel/일반");
        button.onClick.AddListener(press);
        return &button.gameObject();
    };
    GameObject& itemCell = *trackCell("GatchaRewardItem", -170, [&m] { m.OnClickGetItem(); });
    auto& reward = itemCell.AddComponent<GatchaRewardItem>();
    // The button's own picture doubles as the grade panel, so SetItemInfo replaces the starting
    // sprite with that of the reward's grade.
    reward.GradeImage = itemCell.GetComponent<engine::Image>();
    reward.GradeFrame = &UI::NewImage("GradeFrame", itemCell, {}, {130, 130}, {}, Color{1, 1, 1, 0.08f});
    reward.IconImage = &UI::NewImage("Icon", itemCell, {0, 10}, {80, 80}, {});
    reward.GradeText = &uikit::Label("GradeText", itemCell, {0, 52}, {130, 24}, "", 16);
    for (int st = 0; st < 4; ++st) {
        auto& star = UI::NewImage("Star" + std::to_string(st), itemCell, {-30 + 20 * static_cast<float>(st), -44}, {18, 18}, "UI/Equip/star", kGold);
        star.raycastTarget = false;
        reward.Stars.push_back(&star.gameObject());
    }
    // The frame and icon let taps through to the cell's button. GradeImage is not in this list
    // because it belongs to that button and has to receive them.
    for (engine::Image* image : {reward.GradeFrame, reward.IconImage}) image->raycastTarget = false;
    Marks(itemCell, reward, 130);
    m.RewardItem = &reward;
    // Placed to the left of the cell but made its child, so the title vanishes with the cell once
    // the track is paid out.
    m.RewardTitle = &uikit::Label("RewardTitle", itemCell, {-130, 0}, {120, 70}, "", 20, kGold);

    GameObject& ticketCell = *trackCell("GatchaRewardItem2", 230, [&m] { m.OnClickGetItem2(); });
    auto& bonus = ticketCell.AddComponent<GatchaRewardItem2>();
    // This cell keeps no grade picture: its panel stays as created, and SetItemInfo changes the
    // icon, the count and the lock marks.
    bonus.IconImage = &UI::NewImage("Icon", ticketCell, {0, 10}, {80, 80}, {});
    bonus.IconImage->raycastTarget = false;
    bonus.CountText = &uikit::Label("CountText", ticketCell, {0, -44}, {130, 26}, "", 20, kGold);
    Marks(ticketCell, bonus, 130);
    m.RewardItem2 = &bonus;
    m.RewardTitle2 = &uikit::Label("RewardTitle2", ticketCell, {-130, 0}, {120, 70}, "", 20, kGold);

    // ---- summon window
    GameObject& f = Window(page, m, "");
    for (int k = 0; k < 8; ++k) {
        // All eight viewers share one spot, so they are meant to be seen one at a time; the
        // position in the list is the kind.
        auto& viewer = uikit::Label("TicketViewer" + std::to_string(k), f, {250, 450}, {160, 40}, "", 20);
        m.TicketViewers.push_back(&viewer.gameObject());
    }
    // 48 cells fill six rows of eight, enough for the longest item ladder, the 44 of staff and
    // book.
    for (int i = 0; i < 48; ++i) {
        m.Items.push_back(&AddResultCell<GatchaItem>(f, "GatchaItem" + std::to_string(i), i, 4));
    }
    return m;
}

// Builds the window on any GatchaFlow and returns its frame, to which the caller adds ticket
// viewers and cells. The prefix goes before the panel, toggle and button names, so two windows can
// be told apart by name.
GameObject& GatchaScreen::Window(GameObject& page, GatchaFlow& m, const std::string& prefix) {
    auto& dim = UI::NewImage(prefix + "GatchaPanel", page, {}, {}, {}, kDim);
    dim.rectTransform().Stretch();
    m.GatchaPanel = &dim.gameObject();
    auto& frame = UI::NewImage("Frame", dim.gameObject(), {}, {700, 1000}, "UI/Panel/window", kCard);
    GameObject& f = frame.gameObject();
    m.CountText = &uikit::Label("CountText", f, {0, 450}, {400, 50}, "", 32);
    m.PriceIcon = &UI::NewImage("PriceIcon", f, {-40, 400}, {36, 36}, {});
    m.PriceText = &uikit::Label("PriceText", f, {40, 400}, {160, 40}, "", 24, kGold);

    auto& skip = UI::NewToggle(prefix + "GatchaSkipToggle", f, {-230, -330}, {50, 50}, "건너뛰기");
    // The new toggle value is dropped and OnClickSkipToggle is called for either direction.
    skip.onValueChanged.AddListener([&m](bool) { m.OnClickSkipToggle(); });
    m.SkipToggle = &skip;
    m.RepeatToggle = &UI::NewToggle(prefix + "GatchaRepeatToggle", f, {40, -330}, {50, 50}, "반복 소환");

    auto& end = UI::NewRect(prefix + "GatchaEndPanel", f, {0, -420}, {660, 100});
    m.EndPanel = &end.gameObject();
    auto& again = UI::NewButton(prefix + "GatchaAgainButton", end.gameObject(), {-160, 0}, {280, 86}, "다시 소환", "UI/Buttons/Btn_Red");
    // No click is wired here; the flow receives the pointer instead, whereas the close button gets
    // its handler on the spot.
    m.AgainButton = &again;
    auto& close = UI::NewButton(prefix + "GatchaCloseButton", end.gameObject(), {160, 0}, {280, 86}, "닫기", "UI/Buttons/Btn_Green");
    close.onClick.AddListener([&m] {
        // The repeat choice is cleared before the panel hides, so closing the window also switches
        // repeated summoning off.
        if (m.RepeatToggle) m.RepeatToggle->SetIsOn(false);
        if (m.GatchaPanel) m.GatchaPanel->SetActive(false);
    });
    // The end panel has its own hidden state inside the hidden window, so showing the window does
    // not bring up the two closing buttons.
    end.gameObject().SetActive(false);
    dim.gameObject().SetActive(false);
    return f;
}

// Takes the three pointers by reference and sets them in the caller's cell. Positions scale with
// size: at 130 the edge is 55, which puts the red dot's centre 10 inside the top right corner.
void GatchaScreen::Marks(GameObject& o, GameObject*& lock, GameObject*& redDot, GameObject*& finger, float size) {
    const float edge = size / 2 - 10;
    lock = &UI::NewImage("LockPanel", o, {}, {size, size}, "UI/Common/lock", Color{0, 0, 0, 0.6f}).gameObject();
    redDot = &UI::NewImage("RedDot", o, {edge, edge}, {20, 20}, "UI/Common/reddot", Color{0.9f, 0.15f, 0.15f, 1}).gameObject();
    finger = &UI::NewImage("Finger", o, {size * 0.3f, -size * 0.46f}, {50, 50}, "UI/Common/finger").gameObject();
    // The marks ignore raycasts, so even a locked cell can be clicked and answer with the message
    // that the summon level is too low.
    for (GameObject* mark : {lock, redDot, finger}) mark->GetComponent<engine::Image>()->raycastTarget = false;
}

GatchaScreen::CellParts GatchaScreen::ResultCell(GameObject& f, const std::string& name, int i, int stars) {
    constexpr int kColumns = 8;
    // Cells of 80 by 100 on a grid of 85 by 105. Cell 10 is column 2, row 1, at (-127.5, 215);
    // cell 47 ends the grid at (297.5, -205), above the toggles at -330.
    const float x = -297.5f + 85 * static_cast<float>(i % kColumns), y = 320 - 105 * static_cast<float>(i / kColumns);
    auto& cellImage = UI::NewImage(name, f, {x, y}, {80, 100}, {}, Color{0.3f, 0.3f, 0.4f, 1});
    cellImage.raycastTarget = false;
    GameObject& o = cellImage.gameObject();
    // The null parts are filled in below, and the star list stays empty when stars is 0.
    CellParts parts{&o, &cellImage, nullptr, nullptr, nullptr, nullptr, {}};
    parts.frame = &UI::NewImage("GradeFrame", o, {}, {80, 100}, {}, Color{1, 1, 1, 0.08f});
    parts.icon = &UI::NewImage("Icon", o, {0, 8}, {56, 56}, {});
    parts.gradeText = &uikit::Label("GradeText", o, {0, 40}, {80, 20}, "", 14);
    parts.count = &uikit::Label("CountText", o, {0, -40}, {80, 20}, "", 16, kGold);
    for (int s = 0; s < stars; ++s) {
        auto& star = UI::NewImage("Star" + std::to_string(s), o, {-24 + 16 * static_cast<float>(s), -24}, {14, 14}, "UI/Equip/star", kGold);
        star.raycastTarget = false;
        parts.stars.push_back(&star.gameObject());
    }
    for (engine::Image* image : {parts.frame, parts.icon}) image->raycastTarget = false;
    // A cell starts hidden and appears when the manager's ShowCell activates it.
    o.SetActive(false);
    return parts;
}
