/*
 * Builds the event screen's objects and wires them to their components. Each tab button gets a
 * page at the same index in EventTabManager; the first two pages are filled here with attendance
 * boards, the last two by the draw classes. Widgets are stored in the boards' public fields, which
 * their UpdateUI later fills, so texts and reward sprites start blank or disabled.
 */
#include "community/EventScreen.h"

#include "community/DayCell.h"
#include "community/EventAttendance.h"
#include "community/EventTabManager.h"
#include "community/RandomGacha.h"
#include "core/UiKit.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>

using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace {

// The 14 days of a board, five to a row.
template <class Cell>
void Days(const std::string& prefix, GameObject& page, std::vector<Cell*>& out) {
    for (int i = 0; i < 14; ++i) {
        // Column is i % 5 and row is i / 5: day index 7 lands in column 2, row 1, at x = 0, y =
        // 212. The last row holds four cells.
        const Vector2 pos{-240 + 120 * static_cast<float>(i % 5), 330 - 118 * static_cast<float>(i / 5)};
        auto under = [](Cell&, GameObject& o) { UI::NewImage("NomalPanel", o, {}, {110, 108}, {}, uikit::kCell); };
        // Appended in day order, because the board matches Items to sheet rows by position.
        out.push_back(&daycell::Build<Cell>(prefix + std::to_string(i), page, pos, {110, 108}, under));
    }
}

// Hands back the button's own image, so the board can swap its sprite; it starts with the disabled
// look until the board's UpdateUI runs.
engine::Image& RewardButton(const std::string& name, GameObject& page, float y, const std::string& caption,
                            std::function<void()> press) {
    auto& button = uikit::Btn(name, page, {0, y}, {320, 80}, caption, "UI/Buttons/Btn_Disable", std::move(press));
    return *button.gameObject().GetComponent<engine::Image>();
}

}  // namespace

EventTabManager& EventScreen::Build(GameObject& panel, GameObject& body) {
    auto& tabs = panel.AddComponent<EventTabManager>();
    const std::array<const char*, 4> kTabs{"출석 이벤트", "글자 수집", "구슬 뽑기", "행운 뽑기"};
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value, since the loop variable changes and is gone by the time
        // of a press. The tabs sit at x = -234, -78, 78 and 234.
        auto& button = uikit::Btn("EventTab" + std::to_string(t), body, {-234 + 156 * static_cast<float>(t), 420}, {150, 64},
                                  kTabs[static_cast<std::size_t>(t)], [&tabs, t] { tabs.SelectTab(t); });
        auto& tab = button.gameObject().AddComponent<EventTabItem>();
        tab.TabImage = button.gameObject().GetComponent<engine::Image>();
        tabs.Tabs.push_back(&tab);
        // Tabs and EventPanels must grow together: SelectTab uses one index for both.
        tabs.EventPanels.push_back(&UI::NewRect("EventPage" + std::to_string(t), body, {0, -60}, {640, 900}).gameObject());
    }

    // first board: the days, the first day's count and the costume it unlocks
    GameObject& first = *tabs.EventPanels[0];
    auto& one = first.AddComponent<EventAttendance>();
    Days("EventDay", first, one.Items);
    one.AttendanceCountText = &uikit::Label("AttendanceCountText", first, {0, -50}, {600, 40}, "", 26);
    uikit::Label("EventRewardTitle", first, {0, -120}, {600, 40}, "첫날 출석 보상 : 이벤트 코스튬", 24);
    UI::NewImage("EventRewardImage", first, {0, -210}, {110, 110}, "UI/Shop/Costume/event8").raycastTarget = false;
    one.GetEventRewardButtonImage = &RewardButton("EventRewardButton", first, -330, "받기", [&one] { one.GetEventReward(); });

    // second board: the days, the twelve letters and the day's reward once more
    GameObject& second = *tabs.EventPanels[1];
    auto& two = second.AddComponent<EventAttendance2>();
    Days("WordDay", second, two.Items);
    uikit::Label("WordTitle", second, {0, -50}, {600, 40}, "글자를 모두 모으면 오늘의 보상을 한 번 더!", 24);
    for (std::size_t i = 0; i < two.WordImages.size(); ++i) {
        // Six letters to a row: letter 7 lands in column 1, row 1, at x = -150, y = -220.
        const Vector2 pos{-250 + 100 * static_cast<float>(i % 6), -130 - 90 * static_cast<float>(i / 6)};
        auto& letter = UI::NewImage("Word" + std::to_string(i), second, pos, {80, 80}, {});
        letter.raycastTarget = false;
        two.WordImages[i] = &letter;
    }
    two.GetEventRewardButtonImage = &RewardButton("WordRewardButton", second, -330, "한 번 더 받기", [&two] { two.GetEventReward(); });

    // the two draw events
    RandomGacha::Build(*tabs.EventPanels[2]);
    RandomGacha2::Build(*tabs.EventPanels[3]);
    // No page is selected here; the manager's Start does that.
    return tabs;
}
