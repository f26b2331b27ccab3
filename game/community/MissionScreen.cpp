/*
 * Creates the widgets of the mission panel and stores pointers to them in a MissionManager or in
 * the rows. No mission data is read here: titles, counts and reward pictures start empty and are
 * filled in later by those components. Build makes the tab buttons and pages first, because the
 * headers, rows and claim-all buttons are then placed on the pages it finds in the manager's
 * Panels. Clicks run the other way, from a button's handler into the manager or row it was built
 * for, so these must live as long as their buttons.
 */
#include "community/MissionScreen.h"

#include "community/MissionManager.h"
#include "core/UiKit.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"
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
using uikit::Btn;
using uikit::Label;

namespace {

constexpr const char* kGet = "UI/Buttons/Btn_Purple";
constexpr const char* kGo = "UI/Buttons/Btn_Blue";
constexpr const char* kGrey = "UI/Buttons/Btn_Grey";
// Flat fill for the states that cannot be clicked: a finished row, and the header while in
// progress or already taken.
const Color kDone{0.35f, 0.35f, 0.4f, 1};

// A row 680 wide; `k` scales its height (1: 96) for the summon screen's narrower strip.
template <class Row>
Row& MakeRow(MissionManager* m, GameObject& list, int i, Vector2 pos, float k = 1) {
    // Only heights and vertical offsets follow `k`; the columns keep their x positions. With k =
    // 0.8 the strip is 76.8 high and the reward picture 48 by 48.
    auto& back = UI::NewImage("Mission" + std::to_string(i), list, pos, {680, 96 * k}, {}, uikit::kCell);
    GameObject& o = back.gameObject();
    Row& row = o.AddComponent<Row>();
    row.index = i;
    row.manager = m;
    row.RewardImage = &UI::NewImage("RewardImage", o, {-290, 8 * k}, {60 * k, 60 * k}, {});
    row.RewardCountText = &Label("RewardCountText", o, {-290, -34 * k}, {90, 24}, "", 18);
    row.TitleText = &Label("TitleText", o, {-70, 28 * k}, {340, 32 * k}, "", 24 * k);
    row.InfoText = &Label("InfoText", o, {-70, 0}, {340, 26 * k}, "", 18 * k);
    row.ProgressBar = &UI::NewSlider("ProgressBar", o, {-90, -30 * k}, {300, 16 * k});
    row.CountText = &Label("CountText", o, {130, -30 * k}, {130, 24}, "", 18);
    const Vector2 buttonSize{130, 60 * k};
    // The go, claim and done widgets share one spot and size, so at most one of them should be
    // active. This button gets an empty handler; the row keeps the Button itself as well as its
    // object, so a target can be attached later.
    auto& go = Btn("NavButton", o, {260, 0}, buttonSize, "이동", kGo, {});
    row.NavButton = &go;
    row.NavButtonObject = &go.gameObject();
    // The handler copies this pointer. The row sits on the object that is also the button's
    // parent.
    Row* r = &row;
    row.GetButtonObject = &Btn("GetButton", o, {260, 0}, buttonSize, "받기", kGet, [r] { r->GetRewawrd(); }).gameObject();
    row.CompleteButtonObject = &UI::NewImage("CompleteButton", o, {260, 0}, buttonSize, {}, kDone).gameObject();
    Label("CompleteText", *row.CompleteButtonObject, {}, buttonSize, "완료", 22);
    return row;
}

// The total reward of the daily or weekly tab: icons, progress, and the three states.
void MakeHeader(MissionManager& m, GameObject& page, bool weekly) {
    auto& box = UI::NewImage("TotalReward", page, {0, 330}, {680, 140}, {}, uikit::kCard);
    GameObject& o = box.gameObject();
    Label("TotalTitle", o, {-170, 45}, {320, 32}, weekly ? "주간 미션 완료 보상" : "일일 미션 완료 보상", 24);
    // References to the manager's own arrays, so the loop below fills the daily or weekly members
    // directly.
    auto& images = weekly ? m.WeeklyMissionRewardImages : m.DailyMissionRewardImages;
    auto& texts = weekly ? m.WeeklyMissionRewardCountTexts : m.DailyMissionRewardCountTexts;
    for (std::size_t i = 0; i < 2; ++i) {
        const float x = -290 + 110 * static_cast<float>(i);
        images[i] = &UI::NewImage("TotalRewardImage" + std::to_string(i), o, {x, -5}, {56, 56}, {});
        texts[i] = &Label("TotalRewardCount" + std::to_string(i), o, {x, -48}, {100, 24}, "", 18);
    }
    (weekly ? m.WeeklyProgressBar : m.DailyProgressBar) = &UI::NewSlider("TotalProgressBar", o, {30, -20}, {200, 16});
    (weekly ? m.WeeklyCountText : m.DailyCountText) = &Label("TotalCountText", o, {30, 10}, {200, 28}, "", 22);
    // Disable, GetReward and Complete overlap at x = 240; the manager gets all three objects and
    // shows the one that fits.
    GameObject& disable = UI::NewImage("Disable", o, {240, 0}, {170, 110}, {}, kDone).gameObject();
    Label("DisableText", disable, {}, {170, 110}, "미션 진행 중", 20);
    // A bare rectangle as parent of both buttons, so one SetActive shows or hides claiming and
    // buying together.
    GameObject& ready = UI::NewRect("GetReward", o, {240, 0}, {170, 120}).gameObject();
    Btn("GetTotalButton", ready, {0, 30}, {170, 54}, "받기", kGet, [&m, weekly] {
        if (weekly)
            m.GetTotalWeeklyReward();
        else
            m.GetTotalDailyReward();
    });
    // The price is fixed label text and the handler passes no amount, so a price change must touch
    // both this label and the BuyTotal methods.
    Btn("BuyTotalButton", ready, {0, -30}, {170, 54}, weekly ? "3,000 다이아" : "300 다이아", kGo, [&m, weekly] {
        if (weekly)
            m.BuyTotalWeeklyReward();
        else
            m.BuyTotalDailyReward();
    });
    GameObject& complete = UI::NewImage("Complete", o, {240, 0}, {170, 110}, {}, kDone).gameObject();
    Label("CompleteText", complete, {}, {170, 110}, "수령 완료", 22);
    (weekly ? m.WeeklyDisable : m.DailyDisable) = &disable;
    (weekly ? m.WeeklyGetReward : m.DailyGetReward) = &ready;
    (weekly ? m.WeeklyComplete : m.DailyComplete) = &complete;
}

// Returns the live button first and its grey twin second; Build unpacks them in that order. Both
// have the same place and caption, but the grey one has no action.
std::array<GameObject*, 2> MakeClaimAll(GameObject& page, std::function<void()> claim) {
    GameObject& on = Btn("GetRewardAll", page, {0, -470}, {300, 64}, "모두 받기", kGet, std::move(claim)).gameObject();
    GameObject& off = Btn("NotRewardAll", page, {0, -470}, {300, 64}, "모두 받기", kGrey, {}).gameObject();
    return {&on, &off};
}

}  // namespace

MissionManager& MissionScreen::Build(GameObject& panel) {
    MissionManager& m = panel.AddComponent<MissionManager>();
    const std::array<const char*, 3> kTabs{"일일", "주간", "반복"};
    for (int t = 0; t < 3; ++t) {
        Tab& tab = Tab::NewButton("MissionTab" + std::to_string(t), panel, {-230 + 230 * static_cast<float>(t), 480},
                                  {220, 60}, kTabs[static_cast<std::size_t>(t)], 26, t);
        // `t` is captured by value because the loop goes on changing it. The same number indexes
        // Tabs and Panels: 0 daily, 1 weekly, 2 repeat.
        tab.gameObject().GetComponent<engine::Button>()->onClick.AddListener([&m, t] { m.OnClickTab(t); });
        m.Tabs.push_back(&tab);
        m.Panels.push_back(&UI::NewRect("MissionPage" + std::to_string(t), panel, {0, -40}, {700, 1000}).gameObject());
    }
    // daily and weekly: header, six rows, claim-all
    GameObject& daily = *m.Panels[0];
    GameObject& weekly = *m.Panels[1];
    MakeHeader(m, daily, false);
    MakeHeader(m, weekly, true);
    for (int i = 0; i < 6; ++i) {
        // Rows 96 high at a step of 104 leave a gap of 8: the first is at y = 200, the sixth at
        // -320, above the claim-all button at -470.
        const float y = 200 - 104 * static_cast<float>(i);
        m.DailyMissions.push_back(&MakeRow<DailyMission>(&m, daily, i, {0, y}));
        m.WeeklyMissions.push_back(&MakeRow<WeeklyMission>(&m, weekly, i, {0, y}));
    }
    auto [dOn, dOff] = MakeClaimAll(daily, [&m] { m.GetDailyRewardAll(); });
    m.DailyGetRewardAll = dOn;
    m.DailyNotRewardAll = dOff;
    auto [wOn, wOff] = MakeClaimAll(weekly, [&m] { m.GetWeeklyRewardAll(); });
    m.WeeklyGetRewardAll = wOn;
    m.WeeklyNotRewardAll = wOff;
    // repeat: seven rows, claim-all
    GameObject& repeat = *m.Panels[2];
    // This tab has no total reward, so its rows start higher, at y = 400, and end at -260.
    for (int i = 0; i < 7; ++i)
        m.RepeatMissions.push_back(&MakeRow<RepeatMission>(&m, repeat, i, {0, 400 - 110 * static_cast<float>(i)}));
    auto [rOn, rOff] = MakeClaimAll(repeat, [&m] { m.GetRepeatRewardAll(); });
    m.RepeatGetRewardAll = rOn;
    m.RepeatNotRewardAll = rOff;
    return m;
}

// Passes no manager, as there is no panel header to refresh from this screen, and shrinks the
// row's height to 0.8.
GatchaMission& MissionScreen::BuildGatchaRow(GameObject& page, int index, Vector2 pos) {
    GatchaMission& row = MakeRow<GatchaMission>(nullptr, page, index, pos, 0.8f);
    // MakeRow has already named the object "Mission" plus the index, so the name is replaced
    // afterwards.
    row.gameObject().SetName("GatchaMission" + std::to_string(index));
    return row;
}
