/*
 * Runs two free prize draws that share one weighted table, from the button press to the credited
 * prize. DrawEvent holds the table, the roll, the labels and the crediting; its two subclasses add
 * their own conditions and show. A press passes the checks, sets isRunning and starts the
 * GetReward routine, which plays the show, rolls, credits, raises the day's counter in the player
 * data and refreshes the labels. Closing the panel clears isRunning and resets the show, so a
 * later press can start again. The Build functions at the end lay out the pages and connect the
 * buttons.
 */
#include "community/RandomGacha.h"

#include "core/EnumManager.h"
#include "core/EventManager.h"
#include "core/ItemCode.h"
#include "core/NotificationManager.h"
#include "core/UiKit.h"
#include "data/DataController.h"
#include "startup/CheckManager.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"
#include "startup/ShowPanel.h"

#include "engine/GameObject.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

using engine::GameObject;
using engine::UI;
using engine::Vector2;

// Row i here, in probabilities and in kBallAmounts describes one prize, so the three tables must
// keep the same order. Row 19, for instance, is 10000 costume_coin at 5 percent. Ruby fills three
// rows because its amounts have different chances.
const std::array<const char*, DrawEvent::kRows> DrawEvent::items{
    "ruby",        "ruby",       "ruby",           "staffTicket",   "bookTicket", "hatTicket",  "gloveTicket",
    "robeTicket",  "ringTicket", "necklaceTicket", "earringTicket", "auraTicket", "stoneKey",   "skillKey",
    "summonKey",   "bossKey",    "goldKey",        "auraKey",       "hextechKey", "costume_coin", "hextechPotion"};
// The ruby rows make 1 + 3 + 6 = 10 and the other 18 rows 18 * 5 = 90. A change to one chance
// needs a matching change elsewhere: a sum below 100 would send the missing share to the last row,
// and rows past 100 could not be reached in full.
const std::array<float, DrawEvent::kRows> DrawEvent::probabilities{1, 3, 6, 5, 5, 5, 5, 5, 5, 5, 5,
                                                                   5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

namespace {
// Amounts before scaling. The constructor multiplies them as int, so a larger scale has to keep
// the million rows within int range; a scale of 5 gives 5000000.
constexpr std::array<int, DrawEvent::kRows> kBallAmounts{1000000, 500000, 100000, 100, 100, 100, 100, 100, 100, 100, 100,
                                                          60,      6,      6,      6,   6,   2,   3,   3,   10000, 1000000};
// The balls share a layer that meets nothing of the battle.
constexpr int kMachineLayer = 16;
// Build spaces the balls 30 apart from x = -105, so eight of them end at x = 105, inside walls
// whose inner faces stand at -150 and 150.
constexpr int kBalls = 8;

void Toast(const char* text) { NotificationManager::Toast(text); }

// Without a precision argument, to_chars writes the fewest characters that read back as the same
// float, so 5.0f becomes "5" and 2.2f becomes "2.2". to_string would give six decimals and serves
// just as the fallback.
std::string Shortest(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}
}  // namespace

// The scaled amounts are stored per event, so the prize list and the credited prize read the same
// numbers.
DrawEvent::DrawEvent(int amountScale) {
    for (int i = 0; i < kRows; ++i) itemCounts[static_cast<std::size_t>(i)] = kBallAmounts[static_cast<std::size_t>(i)] * amountScale;
}

// Walks the running sums 1, 4, 10, 15 and so on up to 100. A roll of 3.5 passes the first sum and
// stops at 4, row 1; a roll of exactly 4 goes on to row 2, since the comparison is strict.
int DrawEvent::DrawRow(float r) {
    float sum = 0;
    for (int i = 0; i < kRows; ++i) {
        sum += probabilities[static_cast<std::size_t>(i)];
        if (sum > r) return i;
    }
    // With the present table the last sum is exactly 100, so a roll from 0 to below 100 has
    // already returned.
    engine::Debug::LogWarning("Probability error: rand=" + Shortest(r));
    return kRows - 1;
}

std::pair<std::string, int> DrawEvent::DrawItem() const {
    const int row = DrawRow(engine::Random::value() * 100.0f);
    return {items[static_cast<std::size_t>(row)], itemCounts[static_cast<std::size_t>(row)]};
}

// A chance of 2.25 becomes 22.5 tenths, rounds to the even 22 and reads "2.2%".
std::string DrawEvent::RateText(float percent) {
    // Rounded to a tenth, halves to even, then written as short as it reads back.
    const float tenths = std::nearbyint(percent * 10.0f);
    return Shortest(tenths / 10.0f) + "%";
}

// Fills the labels that PrizeList added in row order. The size and null tests let an event without
// a list, or with a shorter one, start as well.
void DrawEvent::Start() {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kRows); ++i) {
        if (i < ItemTitleTexts.size() && ItemTitleTexts[i])
            ItemTitleTexts[i]->SetText(ItemCode::Name(items[i]) + " " + GemsViewer::FormatN0(itemCounts[i]) + "개");
        if (i < ItemRateTexts.size() && ItemRateTexts[i]) ItemRateTexts[i]->SetText(RateText(probabilities[i]));
    }
}

// Replaces the reward list with this single prize, so entries left from an earlier reward are not
// paid again. Without a RewardManager it returns before touching the list or draws.
void DrawEvent::Credit(const std::pair<std::string, int>& prize, const std::string& tag) {
    auto* rewards = RewardManager::Instance();
    if (!rewards) return;
    rewards->RewardItemDatas.clear();
    RewardItemData entry;
    entry.itemType = EnumManager::RewardItem::Gem;
    entry.gemType = prize.first;
    entry.count = prize.second;
    rewards->RewardItemDatas.push_back(entry);
    rewards->SetRewardItem(tag, true);
    ++draws;
}

// ---- the ball machine

void RandomGacha::OnEnable() {
    // Kills made while the panel was closed did not reach UpdateUI, so the labels are brought up
    // to date on opening.
    UpdateUI();
    // The flag keeps a single subscription, which OnDisable takes back.
    if (!listening_) EventManager::MonsterDieEvent.Add(this, &RandomGacha::UpdateUI);
    listening_ = true;
}

void RandomGacha::OnDisable() {
    if (listening_) EventManager::MonsterDieEvent.Remove(this, &RandomGacha::UpdateUI);
    listening_ = false;
    // The draw's routine stops with the panel: nothing is drawn or counted.
    if (isRunning) {
        RestoreGravity();
        PutBackDropped();
        // Engage refuses to start while this is set, and the stopped routine can no longer clear
        // it itself.
        isRunning = false;
    }
}

// Checks the menu lock, the event period, a running draw, the day's limit and then the kills. The
// first failing check ends the press, and a locked menu or a running draw ends it without a toast
// from here.
void RandomGacha::Engage() {
    if (ShowPanel::IsMenuLocked("random_event")) return;
    if (!CheckManager::ServerTimeBefore(1)) return Toast("종료된 이벤트입니다. (이벤트 기간 : 07/31 ~ 09/30)");
    if (isRunning) return;
    const PlayerData& p = DataController::playerData();
    if (p.randomEventCount > kDrawsPerDay - 1) return Toast("뽑기 횟수가 부족합니다.");
    // The limit check above must come first: it keeps the counter below 5, the size of
    // monsterCounts. A negative counter is caught here before it is used as an index. With 2 draws
    // made, the third needs 2000 kills.
    if (p.randomEventCount < 0 || p.randomEventMonsterCount < monsterCounts[static_cast<std::size_t>(p.randomEventCount)])
        return Toast("몬스터 처치 수가 부족합니다.");
    // Set before the routine starts, so a second press during the show returns above.
    isRunning = true;
    StartCoroutine(GetReward());
}

// Gives back the gravity saved by GetReward. Clearing the list makes a second call harmless, which
// matters because both the routine and OnDisable call this.
void RandomGacha::RestoreGravity() {
    for (auto& [body, gravity] : gravityByBody)
        if (body) body->gravityScale = gravity;
    gravityByBody.clear();
}

// Hides the falling picture and returns it to its stored place. The null pointer then tells a
// later call that nothing is falling.
void RandomGacha::PutBackDropped() {
    if (!dropped_) return;
    dropped_->SetActive(false);
    dropped_->transform().localPosition = droppedFrom_;
    dropped_ = nullptr;
}

// A routine in four stages: shuffle the balls without gravity, pick a picture, let it fall, then
// roll and credit the prize. It can be stopped at its waits, so what it changes before them must
// be undone by OnDisable.
engine::Routine RandomGacha::GetReward() {
    for (const Option& o : options)
        if (o.Visuals) o.Visuals->SetActive(false);
    gravityByBody.clear();
    for (engine::Rigidbody2D* ball : balls) {
        if (!ball) continue;
        // Saved before it is zeroed; the other way round RestoreGravity would bring back 0.
        gravityByBody.emplace_back(ball, ball->gravityScale);
        ball->gravityScale = 0;
    }

    for (int k = 0; k < shufflesCount; ++k) {
        // With five shuffles k / shufflesCount runs 0, 0.2, 0.4, 0.6, 0.8, so the linear curve
        // from 1 to 0.4 gives powers of 1, 0.88, 0.76, 0.64 and 0.52. The pushes weaken toward the
        // end.
        const float power = powerOverIteration.Evaluate(static_cast<float>(k) / static_cast<float>(shufflesCount));
        for (engine::Rigidbody2D* ball : balls) {
            if (!ball || ball->bodyType == engine::RigidbodyType2D::Static) continue;
            // The bound is a full turn in radians, so a push can go in any direction, and cosine
            // and sine give it length 1.
            const float angle = engine::Random::Range(0.0f, 6.2831853f);
            const Vector2 direction{std::cos(angle), std::sin(angle)};
            ball->AddForce(direction * (engine::Random::Range(minShuffleSpeed, maxShuffleSpeed) * power),
                           engine::ForceMode2D::Impulse);
        }
        co_await engine::Seconds(shufflesInterval);
    }

    if (!options.empty()) {
        const Option& picked = options[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(options.size())))];
        dropped_ = picked.Visuals;
    }
    if (dropped_) {
        dropped_->SetActive(true);
        // Taken before the fall moves the picture: PutBackDropped needs the old position, and the
        // fall keeps its z.
        droppedFrom_ = dropped_->transform().localPosition;
    }
    // Gravity returns before the fall, so the balls settle while the picture drops.
    RestoreGravity();

    float ratio = 0;
    // The position is set before the exit test, so the frame that reaches ratio 1 still shows the
    // end of the fall. At dropSpeed 1 this takes about one second of game time. It runs without a
    // picture too, keeping the same timing.
    while (true) {
        // The clamp holds the picture between its two points even if the curve overshoots. Halfway
        // along, y is 130 between 150 and 110, and the shadow's alpha is 0.3.
        const float along = std::clamp(dropAnimationCurve.Evaluate(ratio), 0.0f, 1.0f);
        if (dropped_) {
            const Vector2 at = Vector2::Lerp(startDropPosition, endDropPosition, along);
            dropped_->transform().localPosition = {at.x, at.y, droppedFrom_.z};
        }
        if (shadow) shadow->SetAlpha(shadowAlphaOverDrop.Evaluate(along));
        if (ratio >= 1) break;
        co_await engine::NextFrame();
        ratio += engine::Time::deltaTime() * dropSpeed;
    }
    PutBackDropped();

    // No wait follows until the end, so the routine cannot be stopped between the credit and the
    // counters.
    Credit(DrawItem(), "random_gatcha");
    PlayerData& p = DataController::playerData();
    // Surplus kills are not carried over: after a first draw with 650 kills, the next one counts
    // its 1000 from zero.
    p.randomEventMonsterCount = 0;
    p.randomEventCount += 1;
    isRunning = false;
    UpdateUI();
}

void RandomGacha::UpdateUI() {
    const PlayerData& p = DataController::playerData();
    // Clamping keeps the remaining draws between 0 and 5 and the index below valid. With 2 draws
    // made the label reads "3 / 5".
    const int count = std::clamp(p.randomEventCount, 0, kDrawsPerDay);
    if (GachaCountText) GachaCountText->SetText(std::to_string(kDrawsPerDay - count) + " / " + std::to_string(kDrawsPerDay));
    // Just the picture changes; a press on the grey button still reaches Engage, which answers
    // with the reason.
    std::string button = "UI/Buttons/Btn_Disable";
    if (count < kDrawsPerDay) {
        const int need = monsterCounts[static_cast<std::size_t>(count)];
        const int kills = p.randomEventMonsterCount;
        if (MonsterCountSlider) {
            // The range goes first, so the new value is set against this draw's requirement and
            // not the previous one. The text caps the kills: 2600 of 2000 reads 2000/2000.
            MonsterCountSlider->SetRange(0, static_cast<float>(need));
            MonsterCountSlider->SetValueWithoutNotify(static_cast<float>(kills));
        }
        if (MonsterCountInfo)
            MonsterCountInfo->SetText("몬스터 처치 시 뽑기 가능 <size=20><color=#7961B7>(" + std::to_string(std::min(kills, need)) +
                                      "/" + std::to_string(need) + ")");
        if (kills >= need) button = "UI/Buttons/Btn_Purple";
    } else {
        if (MonsterCountInfo) MonsterCountInfo->SetText("내일 다시 도전할 수 있어요!");
        if (MonsterCountSlider) MonsterCountSlider->SetNormalizedValue(1);
    }
    if (GachaButtonImage) GachaButtonImage->SetSprite(button);
}

// ---- the animated event

void RandomGacha2::OnEnable() { UpdateUI(); }

void RandomGacha2::OnDisable() {
    if (!isRunning) return;
    // Takes the animator out of the interrupted show, so the next opening begins at rest.
    if (GachaAni) GachaAni->Play("Default");
    isRunning = false;
}

// The same gate as the ball machine, without a kill requirement and with its own day counter.
void RandomGacha2::GachaButton() {
    if (ShowPanel::IsMenuLocked("random_event2")) return;
    if (!CheckManager::ServerTimeBefore(4)) return Toast("종료된 이벤트입니다. (이벤트 기간 : 09/11 ~ 10/10)");
    if (isRunning) return;
    if (DataController::playerData().randomEventCount2 > kDrawsPerDay - 1) return Toast("뽑기 횟수가 부족합니다.");
    isRunning = true;
    StartCoroutine(GetReward());
}

engine::Routine RandomGacha2::GetReward() {
    // The names "0" to "3" must match the states added in Build.
    if (GachaAni) GachaAni->Play(std::to_string(engine::Random::Range(0, 4)));
    // Build gives the four states this same length, so the prize comes as the animation ends.
    co_await engine::Seconds(kAnimationSeconds);
    Credit(DrawItem(), "random_gatcha2");
    DataController::playerData().randomEventCount2 += 1;
    isRunning = false;
    UpdateUI();
}

void RandomGacha2::UpdateUI() {
    const int count = DataController::playerData().randomEventCount2;
    if (GachaCountText) GachaCountText->SetText("남은 횟수 : " + std::to_string(kDrawsPerDay - std::clamp(count, 0, kDrawsPerDay)));
    if (GachaButtonImage) GachaButtonImage->SetSprite(count < kDrawsPerDay ? "UI/Buttons/Btn_Purple" : "UI/Buttons/Btn_Disable");
}

// ---- layout

namespace {
// The prize list, three columns of seven rows: title over rate.
void PrizeList(DrawEvent& event, GameObject& page) {
    auto& list = UI::NewRect("PrizeList", page, {0, -190}, {640, 420});
    // Fills column by column: i = 9 is column 1, row 2, at x = 0 and y = 60. The labels are
    // appended in row order, which Start relies on.
    for (int i = 0; i < DrawEvent::kRows; ++i) {
        const Vector2 pos{-210 + 210 * static_cast<float>(i / 7), 180 - 60 * static_cast<float>(i % 7)};
        auto& cell = UI::NewImage("Prize" + std::to_string(i), list.gameObject(), pos, {204, 56}, {}, uikit::kCell);
        cell.raycastTarget = false;
        event.ItemTitleTexts.push_back(&uikit::Label("ItemTitleText", cell.gameObject(), {0, 10}, {200, 26}, "", 17));
        event.ItemRateTexts.push_back(&uikit::Label("ItemRateText", cell.gameObject(), {0, -14}, {200, 22}, "", 15));
    }
}

// Returns the button's picture so that UpdateUI can swap its sprite. The button object must carry
// an Image, since the result is dereferenced unchecked.
engine::Image& DrawButton(const std::string& name, GameObject& page, std::function<void()> press) {
    auto& button = uikit::Btn(name, page, {0, 60}, {300, 76}, "뽑기", "UI/Buttons/Btn_Disable", std::move(press));
    return *button.gameObject().GetComponent<engine::Image>();
}
}  // namespace

RandomGacha& RandomGacha::Build(GameObject& page) {
    auto& g = page.AddComponent<RandomGacha>();
    g.minShuffleSpeed = 120;
    g.maxShuffleSpeed = 260;
    g.powerOverIteration = engine::AnimationCurve::Linear(0, 1, 1, 0.4f);
    g.dropAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    g.shadowAlphaOverDrop = engine::AnimationCurve::Linear(0, 0, 1, 0.6f);

    // The machine: a box of four walls holding the balls, the chute below it.
    auto& machine = UI::NewImage("BallMachine", page, {0, 300}, {300, 240}, {}, uikit::kCell);
    machine.raycastTarget = false;
    GameObject& m = machine.gameObject();
    // Switches off contact with the 31 other layers and leaves the machine's own, so balls still
    // hit each other and the walls.
    for (int other = 0; other < 32; ++other)
        if (other != kMachineLayer) engine::Physics2D::IgnoreLayerCollision(kMachineLayer, other);
    auto wall = [&](const char* name, Vector2 pos, Vector2 size) {
        GameObject& w = UI::NewRect(name, m, pos, size).gameObject();
        w.layer = kMachineLayer;
        w.AddComponent<engine::BoxCollider2D>().size = size;
    };
    // The walls stand just outside the 300 by 240 box: the floor is centred at -125 and 10 high,
    // so its top lies at -120, the box's lower edge.
    wall("Floor", {0, -125}, {300, 10});
    wall("Roof", {0, 125}, {300, 10});
    wall("WallLeft", {-155, 0}, {10, 240});
    wall("WallRight", {155, 0}, {10, 240});
    for (int i = 0; i < kBalls; ++i) {
        // The 30 spacing exceeds the 28 diameter, so no two balls start overlapping. The heights
        // cycle through -95, -81 and -67.
        const Vector2 pos{-105 + 30 * static_cast<float>(i), -95 + 14 * static_cast<float>(i % 3)};
        auto& ball = UI::NewImage("Ball" + std::to_string(i), m, pos, {28, 28}, "UI/Event/ball" + std::to_string(i % 4));
        ball.raycastTarget = false;
        ball.gameObject().layer = kMachineLayer;
        ball.gameObject().AddComponent<engine::CircleCollider2D>().radius = 14;
        auto& body = ball.gameObject().AddComponent<engine::Rigidbody2D>();
        body.freezeRotation = true;
        g.balls.push_back(&body);
    }
    // In page coordinates the floor's underside is at 300 - 130 = 170, which is also the top of a
    // 40 high picture at 150, so it appears to leave the machine from below.
    g.startDropPosition = {0, 150};
    g.endDropPosition = {0, 110};
    for (int i = 0; i < 4; ++i) {
        auto& picture = UI::NewImage("Option" + std::to_string(i), page, g.startDropPosition, {40, 40}, "UI/Event/ball" + std::to_string(i));
        picture.raycastTarget = false;
        picture.gameObject().SetActive(false);
        g.options.push_back({&picture.gameObject()});
    }
    // Starts fully transparent; the fall raises its alpha through shadowAlphaOverDrop.
    g.shadow = &UI::NewImage("Shadow", page, {0, 96}, {44, 12}, {}, engine::Color{0, 0, 0, 0});
    g.shadow->raycastTarget = false;

    g.GachaCountText = &uikit::Label("GachaCountText", page, {220, 160}, {160, 36}, "", 24);
    g.MonsterCountInfo = &uikit::Label("MonsterCountInfo", page, {0, 160}, {620, 34}, "", 20);
    g.MonsterCountInfo->richText = true;
    g.MonsterCountSlider = &UI::NewSlider("MonsterCountSlider", page, {0, 120}, {460, 20});
    g.MonsterCountSlider->interactable = false;
    g.GachaButtonImage = &DrawButton("GachaButton", page, [&g] { g.Engage(); });
    PrizeList(g, page);
    return g;
}

RandomGacha2& RandomGacha2::Build(GameObject& page) {
    auto& g = page.AddComponent<RandomGacha2>();
    auto& stage = UI::NewImage("GachaStage", page, {0, 300}, {300, 240}, "UI/Event/gacha2", uikit::kCell);
    stage.raycastTarget = false;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->defaultState = "Default";
    // Play looks states up by name, so "Default" here and in OnDisable must stay the same.
    controller->AddState("Default", 0);
    for (int i = 0; i < 4; ++i) controller->AddState(std::to_string(i), kAnimationSeconds);
    g.GachaAni = &stage.gameObject().AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
    g.GachaCountText = &uikit::Label("GachaCountText", page, {0, 140}, {400, 36}, "", 24);
    g.GachaButtonImage = &DrawButton("GachaButton", page, [&g] { g.GachaButton(); });
    PrizeList(g, page);
    return g;
}
