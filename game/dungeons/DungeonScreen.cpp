/*
 * Builds the dungeon menu and its result and sweep windows as trees of widgets in code. Each
 * builder makes a panel, attaches the component that runs it, and stores the addresses of its
 * labels, images and toggles in that component's public fields. Presses travel the other way,
 * through lambdas that hold a reference to the component, so a component has to live as long as
 * the buttons that call it. Rows of data from KeyDungeons and TowerLobby decide how many lobbies
 * are made and which optional parts they get. Labels for changing values start empty or with a
 * starting number, and the components write them later.
 */
#include "dungeons/DungeonScreen.h"
// Sections: the menu · the lobbies · the challenges · the result panel · the sweep panel

#include "core/UiKit.h"
#include "dungeons/DungeonAutoToggle.h"
#include "dungeons/DungeonClearManager.h"
#include "dungeons/DungeonMainTab.h"
#include "dungeons/DungeonRewardItem.h"
#include "dungeons/DungeonRewardManager.h"
#include "dungeons/DungeonRewardPanel.h"
#include "dungeons/KeyDungeonPanel.h"
#include "dungeons/KeyDungeons.h"
#include "dungeons/TowerLobby.h"
#include "dungeons/WorldBossPanel.h"
#include "startup/NavManager.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::UI;
using engine::Vector2;
using uikit::Btn;
using uikit::Label;

namespace {

// Returns the object it was given, so a creation call can be wrapped in it and the result still
// stored or linked in the same expression.
engine::GameObject& Hidden(engine::GameObject& o) {
    o.SetActive(false);
    return o;
}

// A check box button with its caption; the press is the caller's.
struct CheckBoxRow {
    // Both pointers refer to widgets in the scene tree; the row itself is a plain value that can
    // be dropped once they are wired.
    engine::Button* button;
    engine::Image* box;
};
// The caption is a separate label rather than the button's own text, because it has to sit to the
// right of the box. An empty onClick is passed when the listener needs a component that can be
// added only after the button exists, as BuildLobbies does.
CheckBoxRow CheckBoxButton(const std::string& name, GameObject& parent, Vector2 pos, std::function<void()> onClick) {
    auto& button = Btn(name, parent, pos, {280, 56}, "", std::move(onClick));
    auto& box = UI::NewImage("CheckBox", button.gameObject(), {-105, 0}, {40, 40}, "CheckBox/off");
    // The picture ignores presses, so a tap on the box itself still lands on the button behind it.
    box.raycastTarget = false;
    Label("Caption", button.gameObject(), {30, 0}, {200, 44}, "반복 도전", 26, uikit::kDark);
    return {&button, &box};
}

// The icons of each lobby's reward pairs, by slot; the rows' own codes are not read here.
constexpr std::array<std::array<const char*, 2>, 7> kLobbyIcons{{
    {"Gems/Gem/reinforce", nullptr},
    {"Gems/Gem/soul", nullptr},
    {"Gems/Gem/summon", nullptr},
    {"Gems/Gem/dragonExtract", nullptr},
    {"Gems/Gem/gold", "Gems/Gem/GoldDungeonReward"},
    {"Gems/Gem/auraStone", "Gems/ticket/aura"},
    {"Gems/Gem/hextechPotion", nullptr},
}};

}  // namespace

// ---- the menu --------------------------------------------------------------------------------

void DungeonScreen::Build(GameObject& menu, GameObject& popups) {
    // The tab component sits on its own small object beside the pages, not on one of them, so
    // switching a page off does not switch off the tabs.
    auto& tabs = UI::NewRect("DungeonMainTab", menu).gameObject().AddComponent<DungeonMainTab>();
    const std::array<const char*, 2> kTabs{"일반 던전", "도전"};
    for (int i = 0; i < 2; ++i) {
        // The two tabs stand at x -170 and 170. The index is captured by value, so each button
        // keeps its own number after the loop ends.
        auto& tab = Btn("DungeonTab" + std::to_string(i), menu, {-170.0f + 340 * i, 480}, {320, 70}, "",
                        [&tabs, i] { tabs.Tab(i); });
        auto* image = tab.gameObject().GetComponent<engine::Image>();
        // The starting look has tab 0 selected and must agree with the pages below, where page 0
        // is left active and page 1 is hidden.
        image->SetSprite(i == 0 ? "AbilityRate/Select" : "AbilityRate/Nomal");
        tabs.TabImages.push_back(image);
        auto& text = Label("Text", tab.gameObject(), {}, {300, 60}, kTabs[static_cast<std::size_t>(i)], 30, uikit::kDark);
        text.SetAlpha(i == 0 ? 1.0f : 0.5f);
        tabs.TabTexts.push_back(&text);
    }
    auto& keyPage = UI::NewStretched("DungeonPage0", menu).gameObject();
    auto& challengePage = Hidden(UI::NewStretched("DungeonPage1", menu).gameObject());
    // TabImages, TabTexts and Panels are parallel lists: position i has to mean the same tab in
    // all three. A third tab needs an entry in each.
    tabs.Panels = {&keyPage, &challengePage};
    BuildLobbies(keyPage);

    BuildChallenges(challengePage);

    BuildResultPanel(popups);
    BuildClearPanel(popups);
}

// ---- the lobbies -----------------------------------------------------------------------------

void DungeonScreen::BuildLobbies(GameObject& page) {
    // Collects the frames in the order of KeyDungeons::All(), so the picker buttons below can
    // address a lobby by its index.
    std::vector<GameObject*> lobbies;
    const auto& all = KeyDungeons::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const KeyDungeon& d = all[i];
        // All frames share one position and size, so they lie on top of one another and rely on a
        // single one being active.
        auto& frame = UI::NewImage(d.panel, page, {0, -150}, {680, 820}, "UI/Panel/dungeon", uikit::kCell);
        GameObject& o = frame.gameObject();
        // The component is constructed with its dungeon's row, so one panel class serves every key
        // dungeon.
        auto& lobby = o.AddComponent<KeyDungeonPanel>(d);
        lobby.TitleText = &Label("TitleText", o, {0, 360}, {600, 56}, "", 36);
        Label("LevelCaption", o, {-90, 300}, {200, 44}, "다음 단계", 28);
        lobby.LevelText = &Label("LevelText", o, {80, 300}, {140, 44}, "", 30);
        // The fourteen pictures are stacked on one spot and kept in number order, so Summons[g] is
        // the picture g. Lobbies of other maps get no entries.
        if (d.map == EnumManager::Maps::SummonDungeon)
            for (int g = 0; g < 14; ++g)
                lobby.Summons.push_back(
                    &UI::NewImage("Summon" + std::to_string(g), o, {0, 200}, {120, 120}, "UI/Summon/" + std::to_string(g))
                         .gameObject());
        lobby.InfoText = &Label("InfoText", o, {0, 90}, {640, 90}, "", 24);
        lobby.TipText = &Label("TipText", o, {0, 20}, {600, 40}, "", 24);
        Label("NowCaption", o, {-160, -50}, {300, 40}, "현재 보상", 24);
        Label("NextCaption", o, {160, -50}, {300, 40}, "다음 보상", 24);
        // Pointers to the text fields let the loop below fill the numbered members by index:
        // now[0] writes NowRewardText1 and now[1] writes NowRewardText2.
        engine::Text** now[2] = {&lobby.NowRewardText1, &lobby.NowRewardText2};
        engine::Text** next[2] = {&lobby.NextRewardText1, &lobby.NextRewardText2};
        for (std::size_t p = 0; p < 2; ++p) {
            // The slot is used as an unchecked index, so it must lie within the table's seven
            // rows, 0 to 6. A new dungeon needs its own row there first.
            const char* icon = kLobbyIcons[static_cast<std::size_t>(d.slot)][p];
            // A lobby with one reward has a null second icon. Its second pair of texts is then not
            // created and the two fields are not assigned here.
            if (!icon) continue;
            // Pair 0 is placed at y -110 and pair 1 at -170, with the current reward on the left
            // and the next on the right.
            const float row = -110.0f - 60 * static_cast<float>(p);
            const std::string n = std::to_string(p + 1);
            UI::NewImage("NowIcon" + n, o, {-270, row}, {50, 50}, icon).raycastTarget = false;
            *now[p] = &Label("NowRewardText" + n, o, {-140, row}, {200, 44}, "", 26);
            UI::NewImage("NextIcon" + n, o, {50, row}, {50, 50}, icon).raycastTarget = false;
            *next[p] = &Label("NextRewardText" + n, o, {180, row}, {200, 44}, "", 26);
        }
        lobby.FastToggle = &UI::NewToggle("FastToggle", o, {-140, -250}, {56, 56}, "빠른 도전 (+9단계)");
        // The caption belongs to the toggle's own children, so it is looked up afterwards to
        // recolour it; a toggle without a text is left as it is.
        if (auto* caption = lobby.FastToggle->gameObject().GetComponentInChildren<engine::Text>()) {
            caption->color = uikit::kLight;
            caption->raycastTarget = false;
        }
        // The new value is not passed on: OnClickFastToggle takes no argument, so the listener
        // tells the panel just that the toggle changed.
        lobby.FastToggle->onValueChanged.AddListener([&lobby](bool) { lobby.OnClickFastToggle(); });
        Btn("EnterButton", o, {-150, -340}, {260, 80}, "입장", [&lobby] { lobby.EnterDungeon(); });
        Btn("ClearButton", o, {150, -340}, {260, 80}, "소탕", [&lobby] { lobby.ClearDungeon(); });
        // The pointing finger is made for rows that carry the hint flag. It ignores presses
        // because it overlaps the enter button, and it starts hidden.
        if (d.hint) {
            auto& finger = UI::NewImage("Finger", o, {-60, -300}, {60, 60}, "UI/Tutorial/finger");
            finger.raycastTarget = false;
            lobby.Finger = &Hidden(finger.gameObject());
        }
        // Last, so it lies over the buttons and takes their presses.
        auto& cover = UI::NewImage("LockPanel", o, {}, {680, 820}, {}, engine::Color{0, 0, 0, 0.85f});
        // The text is a child of the cover, so showing or hiding LockPanel takes the message with
        // it.
        lobby.LockText = &Label("LockText", cover.gameObject(), {}, {600, 120}, "", 32);
        lobby.LockPanel = &Hidden(cover.gameObject());

        // Leaves the first lobby active, which keeps the one-at-a-time rule before any picker
        // button has been pressed.
        o.SetActive(i == 0);
        lobbies.push_back(&o);
    }
    // One lobby shown at a time, picked by the buttons above it.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The first four buttons fill the upper row at x -255, -85, 85 and 255. The rest go into a
        // lower row that starts at -170, so with seven dungeons buttons 4 to 6 stand at -170, 0
        // and 170.
        const float x = i < 4 ? -255.0f + 170 * static_cast<float>(i) : -170.0f + 170 * static_cast<float>(i - 4);
        const float y = i < 4 ? 395.0f : 325.0f;
        // The list is captured by copy because the local vector is gone when the button is
        // pressed. Each press sets every lobby, so the result does not depend on which one was
        // open before.
        Btn("LobbyButton" + std::to_string(i), page, {x, y}, {160, 60}, all[i].title, [lobbies, i] {
            for (std::size_t k = 0; k < lobbies.size(); ++k) lobbies[k]->SetActive(k == i);
        });
    }

    // Made without a press handler, since the component that handles it is added to this same
    // button on the next line. The box belongs to the page, not to a lobby, and stays while
    // lobbies are switched.
    CheckBoxRow repeat = CheckBoxButton("RepeatToggle", page, {0, -600}, {});
    auto& toggle = repeat.button->gameObject().AddComponent<DungeonAutoToggle>();
    toggle.CheckBox = repeat.box;
    repeat.button->onClick.AddListener([&toggle] { toggle.AutoDungeonButton(); });
}

// ---- the challenges --------------------------------------------------------------------------

void DungeonScreen::BuildChallenges(GameObject& page) {
    // The tab row and the pages, in the order of the challenge unlock rules; the router finds
    // them by these names and judges their locks.
    auto& tabs = UI::NewRect("ChallengeTabs", page, {0, 395}, {680, 70}).gameObject();
    // Filled with the three pages and nothing else, because the pages are later found by their
    // position among its children.
    auto& pages = UI::NewRect("ChallengePanels", page, {0, -150}, {680, 820}).gameObject();
    const std::array<const char*, 3> kTitles{"무한의 탑", "월드 보스", "연구기지"};
    for (int i = 0; i < 3; ++i) {
        Tab& tab = Tab::NewButton("ChallengeTab" + std::to_string(i), tabs, {-220.0f + 220 * i, 0}, {210, 64},
                                  kTitles[static_cast<std::size_t>(i)], 26, i);
        // The press goes through the navigation route rather than switching pages directly. Routes
        // count from one: tab 0 opens "dungeon,1" and tab 2 opens "dungeon,3". The manager is
        // looked up at the press, so it need not exist while the menu is built, and without one
        // the press does nothing.
        tab.gameObject().GetComponent<engine::Button>()->onClick.AddListener([i] {
            if (NavManager* nav = NavManager::Instance()) nav->OpenPanel("dungeon," + std::to_string(i + 1));
        });
        auto& p = UI::NewStretched("ChallengePage" + std::to_string(i), pages).gameObject();
        p.SetActive(i == 0);
    }
    // Finds a page by child index, so it holds as long as the pages are created in tab order and
    // no other child is put before them.
    auto pageOf = [&pages](int i) { return &pages.transform().children()[static_cast<std::size_t>(i)]->gameObject(); };
    BuildWorldBoss(*pageOf(1));

    const auto& members = TowerLobby::Members();
    for (std::size_t m = 0; m < members.size(); ++m) {
        const TowerLobby::Member& member = members[m];
        // The Infinity layout goes to page 0 and both research layouts share page 2; page 1
        // already belongs to the world boss.
        GameObject& host = *pageOf(member.layout == TowerLobby::Layout::Infinity ? 0 : 2);
        const bool compact = member.layout == TowerLobby::Layout::ResearchStage;
        const Vector2 size = compact ? Vector2{680, 240} : Vector2{680, 560};
        // The two research panels divide the 820-high page. The large one, 560 high at y 130,
        // covers 410 down to -150; the compact one, 240 high at -290, covers -170 down to -410.
        // That leaves a gap of 20, so a change to one size or position has to be matched in the
        // other.
        const float y = member.layout == TowerLobby::Layout::Research ? 130.0f : compact ? -290.0f : 0.0f;
        auto& frame = UI::NewImage(member.panel, host, {0, y}, size, "UI/Panel/dungeon", uikit::kCell);
        GameObject& o = frame.gameObject();
        auto& lobby = o.AddComponent<TowerLobby>(member);
        // Offsets are measured from the panel's top edge so both sizes work: the title is at y 240
        // in a 560-high panel and at 80 in a 240-high one.
        lobby.TitleText = &Label("TitleText", o, {0, size.y / 2 - 40}, {600, 50}, "", 32);
        // A compact panel gets a single stage line in place of the floor, info and reward widgets,
        // so those fields are not assigned for it.
        if (compact) {
            lobby.StageText = &Label("StageText", o, {0, 40}, {600, 40}, "", 24);
        } else {
            lobby.FloorText = &Label("FloorText", o, {0, size.y / 2 - 95}, {300, 44}, "", 28);
            lobby.InfoText = &Label("InfoText", o, {0, 130}, {640, 40}, "", 24);
            // The tip and the penetration line take the same place at y 80, and a panel has one or
            // the other, never both.
            if (member.layout == TowerLobby::Layout::Infinity)
                lobby.TipText = &Label("TipText", o, {0, 80}, {640, 40}, "", 22);
            else
                lobby.PenetText = &Label("PenetText", o, {0, 80}, {640, 40}, "", 24);
            lobby.DefText = &Label("DefText", o, {0, 35}, {640, 40}, "", 24);
            // Four cells are made at x -225, -75, 75 and 225, and all start hidden. A member with
            // fewer rewards can leave the spare ones that way.
            for (int c = 0; c < 4; ++c) {
                auto& cell = UI::NewImage("RewardItem" + std::to_string(c), o, {-225.0f + 150 * c, -80}, {120, 120},
                                          "UI/ItemFrame");
                auto& item = cell.gameObject().AddComponent<DungeonRewardItem>();
                item.ItemImage = &UI::NewImage("Icon", cell.gameObject(), {0, 12}, {64, 64});
                item.ItemImage->raycastTarget = false;
                item.CountText = &Label("CountText", cell.gameObject(), {0, -42}, {120, 28}, "", 20);
                lobby.RewardItems.push_back(&item);
                Hidden(cell.gameObject());
            }
        }
        // Placed 55 above the bottom edge, which is y -225 in a large panel and -65 in a compact
        // one. Its image and text are kept in fields so the lobby can change how the button looks.
        auto& enter = Btn("EnterButton", o, {0, -size.y / 2 + 55}, {260, 76}, "", "UI/Buttons/Btn_Purple",
                          [&lobby] { lobby.EnterButton(); });
        lobby.EnterButtonImage = enter.gameObject().GetComponent<engine::Image>();
        lobby.EnterButtonText = enter.gameObject().GetComponentInChildren<engine::Text>(true);
    }
    // Attached under the tab row rather than the page container, so it does not shift the child
    // indexes that pageOf relies on.
    GameObject::Create("TowerCheckLock", &tabs).AddComponent<TowerCheckLock>();
}

// Fills challenge page 1. Unlike the key lobbies there is one fixed panel and no data row, so the
// title and the rules are written here as constant text; the sixty seconds in it are wording and
// set no clock.
void DungeonScreen::BuildWorldBoss(GameObject& page) {
    auto& frame = UI::NewImage("WorldBossPanel", page, {}, {680, 820}, "UI/Panel/dungeon", uikit::kCell);
    GameObject& o = frame.gameObject();
    auto& lobby = o.AddComponent<WorldBossPanel>();
    Label("TitleText", o, {0, 360}, {600, 56}, "월드 보스", 36);
    Label("InfoText", o, {0, 280}, {640, 90}, "60초 동안 쓰러지지 않는 드래곤에게\n최대한 많은 피해를 입히세요.", 24);
    lobby.RankText = &Label("RankText", o, {0, 190}, {600, 44}, "", 28);
    lobby.BestText = &Label("BestText", o, {0, 140}, {600, 44}, "", 26);
    Label("EnterCountCaption", o, {-90, 40}, {220, 44}, "입장 횟수", 28);
    lobby.EnterCountText = &Label("EnterCountText", o, {90, 40}, {160, 44}, "", 30);
    lobby.ClearText = &Label("ClearText", o, {0, -60}, {640, 44}, "", 26);
    Btn("EnterButton", o, {-150, -340}, {260, 80}, "입장", [&lobby] { lobby.EnterButton(); });
    Btn("ClearButton", o, {150, -340}, {260, 80}, "소탕", [&lobby] { lobby.ClearDungeon(); });
}

// ---- the result panel ------------------------------------------------------------------------

void DungeonScreen::BuildResultPanel(GameObject& popups) {
    // The manager gets an object of its own outside the panel, so hiding the result window does
    // not deactivate the manager that has to show it again.
    auto& manager = GameObject::Create("DungeonRewardManager").AddComponent<DungeonRewardManager>();
    auto& dim = UI::NewImage("DungeonResultPanel", popups, {}, {}, {}, uikit::kDim);
    // Stretched over the whole popup layer, so the dimming covers the menu and not just the area
    // of the window.
    dim.rectTransform().Stretch();
    GameObject& panel = dim.gameObject();
    panel.AddComponent<DungeonRewardPanel>();
    auto& frame = UI::NewImage("Frame", panel, {}, {620, 780}, "UI/Panel/window", uikit::kWindow);
    GameObject& f = frame.gameObject();
    manager.ResultPanel = &panel;
    // The animator is on the frame, not on the dimmed backdrop, so the backdrop is not part of the
    // animated object's tree.
    manager.ResultAni = &f.AddComponent<engine::Animator>("animation/animators/dungeon_result");
    Label("ResultTitle", f, {0, 330}, {560, 56}, "전투 결과", 36);
    manager.ResultInfoText = &Label("ResultInfoText", f, {0, 260}, {580, 50}, "", 30);
    for (int i = 0; i < 4; ++i) {
        auto& cell = UI::NewImage("DungeonRewardItem" + std::to_string(i), f, {-225.0f + 150 * i, 110}, {130, 130},
                                  "UI/ItemFrame");
        auto& item = cell.gameObject().AddComponent<DungeonRewardItem>();
        item.ItemImage = &UI::NewImage("Icon", cell.gameObject(), {0, 15}, {70, 70});
        item.ItemImage->raycastTarget = false;
        item.CountText = &Label("CountText", cell.gameObject(), {0, -45}, {130, 30}, "", 22);
        manager.DungeonRewardItems.push_back(&item);
        Hidden(cell.gameObject());
    }
    manager.TimeCountText = &Label("TimeCountText", f, {0, -60}, {560, 44}, "", 26);
    // One key icon per dungeon, all on the same spot beside the next button and all hidden. Their
    // order follows KeyDungeons::All(), so an index into KeyIcons is an index into that list.
    for (const KeyDungeon& d : KeyDungeons::All()) {
        auto& icon = UI::NewImage(std::string("KeyIcon_") + d.keyCode, f, {-170, -160}, {50, 50},
                                  std::string("Gems/Key/") + d.keyCode);
        icon.raycastTarget = false;
        manager.KeyIcons.push_back(&Hidden(icon.gameObject()));
    }
    auto& next = Btn("DungeonNextButton", f, {0, -160}, {240, 80}, "다음 단계", [&manager] { manager.NextButton(); });
    manager.NextButtonText = next.gameObject().GetComponentInChildren<engine::Text>(true);
    // The next button and the repeat box start hidden, while the exit button below is always
    // there, so the window can be left even if neither is shown.
    manager.NextButtonObj = &Hidden(next.gameObject());
    // The manager exists already, so the press can be passed in directly, unlike the lobby page's
    // box.
    CheckBoxRow repeat = CheckBoxButton("DungeonRepeatToggle", f, {0, -245}, [&manager] { manager.OnClickCheckBox(); });
    manager.CheckBox = repeat.box;
    manager.ToggleObject = &Hidden(repeat.button->gameObject());
    Btn("DungeonExitButton", f, {0, -330}, {240, 80}, "나가기", [&manager] { manager.ExitButton(); });
    // Closed after everything is linked; the window stays out of sight until something activates
    // ResultPanel.
    panel.SetActive(false);
}

// ---- the sweep panel -------------------------------------------------------------------------

void DungeonScreen::BuildClearPanel(GameObject& popups) {
    // Built like the result manager: its own object holds the logic, and the panel is just what it
    // shows and fills.
    auto& sweep = GameObject::Create("DungeonClearManager").AddComponent<DungeonClearManager>();
    auto& dim = UI::NewImage("DungeonClearPanel", popups, {}, {}, {}, uikit::kDim);
    dim.rectTransform().Stretch();
    GameObject& panel = dim.gameObject();
    auto& frame = UI::NewImage("Frame", panel, {}, {600, 660}, "UI/Panel/window", uikit::kWindow);
    GameObject& f = frame.gameObject();
    sweep.ClearPanel = &panel;
    sweep.TitleText = &Label("TitleText", f, {0, 270}, {500, 56}, "", 34);
    sweep.TopGemImage = &UI::NewImage("TopGemImage", f, {-60, 200}, {50, 50});
    sweep.TopGemCountText = &Label("TopGemCountText", f, {40, 200}, {160, 44}, "", 28);
    sweep.RewardImage = &UI::NewImage("RewardImage", f, {0, 90}, {110, 110});
    // The plus and blank pictures occupy the same place. The blank one starts hidden, so the plus
    // is the one seen until they are swapped.
    sweep.PlusImage = &UI::NewImage("PlusImage", f, {90, 60}, {40, 40}, "UI/Common/plus").gameObject();
    sweep.BlankImage = &Hidden(UI::NewImage("BlankImage", f, {90, 60}, {40, 40}, "UI/Common/blank").gameObject());
    sweep.ItemNameText = &Label("ItemNameText", f, {0, 10}, {500, 44}, "", 30);
    Btn("SweepMinButton", f, {-230, -80}, {100, 64}, "MIN", [&sweep] { sweep.MinButton(); });
    Btn("SweepPrevButton", f, {-120, -80}, {90, 64}, "-", [&sweep] { sweep.PrevButton(); });
    // The count and the price below both start at the text "1", which must agree with the amount
    // the manager starts from.
    sweep.CountText = &Label("CountText", f, {0, -80}, {120, 50}, "1", 32);
    Btn("SweepNextButton", f, {120, -80}, {90, 64}, "+", [&sweep] { sweep.NextButton(); });
    Btn("SweepMaxButton", f, {230, -80}, {100, 64}, "MAX", [&sweep] { sweep.MaxButton(); });
    sweep.GemImage = &UI::NewImage("GemImage", f, {-50, -170}, {40, 40});
    sweep.PriceText = &Label("PriceText", f, {20, -170}, {100, 44}, "1", 28);
    Btn("SweepButton", f, {-120, -255}, {220, 76}, "소탕하기", [&sweep] { sweep.GetRewardButton(); });
    Btn("SweepShopButton", f, {120, -255}, {220, 76}, "상점", [&sweep] { sweep.GoShop(); });
    // Closing hides the panel directly without telling the manager, so the chosen count is not
    // reset here.
    Btn("CloseButton", f, {260, 290}, {64, 64}, "X", [&panel] { panel.SetActive(false); });
    panel.SetActive(false);
}
