/*
 * Runs a summon from the start checks through the server's reply to the reveal, and computes the
 * level and claim displays around it. A derived summon calls MayStart and then Open, which starts
 * DrawRoutine; the routine reaches prices, records and cells only through the virtual hooks. The
 * drawing_ flag spans the whole routine, repeats included, and keeps a second batch from starting.
 * Within a round the order is reply checked, price paid, items granted, cells revealed.
 */
#include "equipment/GatchaFlow.h"
// Sections: start · batch routine · levels and tracks

#include "core/GameController.h"
#include "core/SoundManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "equipment/EquipWidgets.h"
#include "startup/RewardManager.h"

#include "platform/HttpClient.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <array>

using namespace EquipWidgets;

// ---- start ---------------------------------------------------------------------------------

bool GatchaFlow::MayStart(const Batch& batch, const char* lockKey) {
    if (auto* web = WebRequestManager::Instance(); web && web->isDisconnect) return false;
    // One batch at a time: a second one would send the same stored experience and lose one reply's.
    if (drawing_) return false;
    if (auto* game = GameController::Instance()) {
        const auto& locks = game->menuLock;
        if (std::find(locks.begin(), locks.end(), lockKey) != locks.end()) {
            Toast(game->lockMessages.empty() ? std::string() : game->lockMessages[0]);
            return false;
        }
    }
    // Set without notifying, so showing the stored choice does not fire the switch's own change
    // handler.
    if (SkipToggle) SkipToggle->SetIsOnWithoutNotify(DataController::playerData().isSkipGatcha);
    if (!CanPay(batch)) {
        Toast(batch.isTicket ? "티켓이 부족합니다." : "루비가 부족합니다.");
        return false;
    }
    return true;
}

void GatchaFlow::Open(const Batch& batch, std::function<void()> again) {
    Show(GatchaPanel, true);
    if (AgainButton) AgainButton->onClick.SetListener(std::move(again));
    SetText(CountText, std::to_string(batch.count) + "회 소환");
    SetText(PriceText, std::to_string(batch.price));
    for (std::size_t k = 0; k < TicketViewers.size(); ++k) Show(TicketViewers[k], batch.isTicket && static_cast<int>(k) == batch.kind);
    SetSprite(PriceIcon, batch.isTicket ? TicketSprite(batch.kind) : "Gems/Gem/ruby");
    // Batches of 10 and 30 get one cell per draw; from 300 on, equal items share a cell.
    StartCoroutine(DrawRoutine(batch, batch.count > 30));
}

// A stopped routine never reaches its own reset, and with the flag left set MayStart would refuse
// every later batch.
void GatchaFlow::OnDisable() { drawing_ = false; }   // the routine stopped with the screen

void GatchaFlow::OnClickSkipToggle() {
    if (SkipToggle) DataController::playerData().isSkipGatcha = SkipToggle->isOn();
}

void GatchaFlow::RepeatOff() {
    if (RepeatToggle) RepeatToggle->SetIsOn(false);
}

// ---- batch routine -------------------------------------------------------------------------

std::vector<std::pair<int, int>> GatchaFlow::GroupDraws(const std::vector<int>& draw) {
    std::vector<std::pair<int, int>> frequencyMap;   // (item, count) in first-seen order
    // Maps an item index to its position in frequencyMap, -1 while unseen. Indexes outside 0 to 63
    // are not counted, so a grouped ladder has to fit in 64 items.
    std::array<int, 64> slot;
    slot.fill(-1);
    for (int d : draw) {
        if (d < 0 || d >= static_cast<int>(slot.size())) continue;
        int& s = slot[static_cast<std::size_t>(d)];
        if (s < 0) {
            s = static_cast<int>(frequencyMap.size());
            frequencyMap.emplace_back(d, 0);
        }
        ++frequencyMap[static_cast<std::size_t>(s)].second;
    }
    // The sort must be stable to keep first-seen order among ties: draws 4, 9, 9, 2 give (9,2),
    // (4,1), (2,1).
    std::stable_sort(frequencyMap.begin(), frequencyMap.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return frequencyMap;
}

engine::Routine GatchaFlow::DrawRoutine(Batch batch, bool grouped) {
    drawing_ = true;
    bool again = false;
    bool first = true;
    while (true) {
        HideCells();
        Show(EndPanel, false);
        // Read afresh each round, so a repeat sends the experience as it stands after the previous
        // grant.
        const int exp = StoredExp(batch.kind);
        if (exp == -1) {   // drawing blocked for this kind: nothing sent
            if (endPanelWhenBlocked) Show(EndPanel, true);
            break;
        }

        const bool loading = grouped && batch.count == 30000;
        if (loading) Show(LoadingPanel, true);
        const std::string url = GameController::server_url + DrawScript() + "?draw=" + std::to_string(exp) +
                                "&count=" + std::to_string(batch.count);
        platform::HttpFields none;
        auto request = platform::HttpClient::Current().Get(url, none, kDrawTimeout);
        platform::HttpReply reply = co_await request;
        if (loading) Show(LoadingPanel, false);

        // Read and check the whole reply before anything is paid.
        auto read = reply.ok() ? GatchaData::Read(reply.text(), batch.count, Ladder(batch.kind), TopLevel())
                               : ReadResult<GatchaData>::Fail("no reply");
        // Nothing has been paid or granted yet, so a missing or rejected reply costs the player
        // nothing. Repeat is switched off along with the batch.
        if (!read) {
            Toast("인터넷 연결 상태를 확인하세요.");
            Show(EndPanel, true);
            RepeatOff();
            break;
        }
        // Payment can still fail here although the start check passed, because the balance may
        // have changed while the request was out.
        if (!Pay(batch)) {
            Toast(batch.isTicket ? "티켓이 부족합니다." : "루비가 부족합니다.");
            Show(EndPanel, true);
            RepeatOff();
            break;
        }
        Paid(batch);
        data = *read;
        std::vector<std::pair<int, int>> shown;   // (item, count shown on its cell)
        if (grouped) {
            shown = GroupDraws(data.draw);
            for (const auto& [item, n] : shown) Grant(batch.kind, item, n);
        } else {
            for (int d : data.draw) {
                Grant(batch.kind, d, 1);
                // A count of 0 marks a cell that stands for a single draw.
                shown.emplace_back(d, 0);
            }
        }
        // Runs before the reveal, so closing the window while cells are still appearing does not
        // skip the recording of items already granted.
        Granted(batch, data, first);
        first = false;
        if (grouped && again) co_await engine::Seconds(0.1f);
        float countTime = 0;
        if (auto* sound = SoundManager::Instance()) sound->UISound(5, 1);

        // Reveal, one cell after another on game time unless skipping.
        for (std::size_t i = 0; i < shown.size() && i < CellCount(); ++i) {
            ShowCell(i, batch.kind, shown[i].first, shown[i].second);
            // Read for every cell, so flipping the skip switch during the reveal takes effect from
            // the next cell on.
            if (!DataController::playerData().isSkipGatcha) {
                if (auto* sound = SoundManager::Instance()) sound->UISound(0, 1);
                countTime += 0.02f;
                co_await engine::Seconds(0.02f);
            }
        }
        // Fills the reveal up to at least 0.75 seconds: 10 cells take 0.2 and leave 0.55, a fully
        // skipped reveal waits the whole 0.75, and 38 or more timed cells add nothing.
        const float rest = 0.75f - countTime;
        if (rest > 0) co_await engine::Seconds(rest);
        Show(EndPanel, true);

        if (!RepeatToggle || !RepeatToggle->isOn()) break;
        Show(EndPanel, false);
        auto* web = WebRequestManager::Instance();
        // A repeat does not pass through MayStart, so connection and price are tested again here
        // before the next request.
        if ((web && web->isDisconnect) || !CanPay(batch)) {
            Show(EndPanel, true);
            RepeatOff();
            break;
        }
        again = true;
    }
    drawing_ = false;
}

// ---- levels and tracks ---------------------------------------------------------------------

int GatchaFlow::DrawLevel(const std::vector<int>& levelExps, int exp) {
    // With steps 100, 200, 300, experience 99 is level 0, 100 is level 1, 300 is level 2 and 600
    // or more is level 3. The sum is a long long so that a long table cannot overflow an int.
    long long sum = 0;
    for (std::size_t i = 0; i < levelExps.size(); ++i) {
        sum += levelExps[i];
        if (exp < sum) return static_cast<int>(i);
    }
    return static_cast<int>(levelExps.size());
}

void GatchaFlow::ShowLevel(const std::vector<engine::Text*>& levels, const std::vector<engine::Slider*>& bars,
                           const std::vector<engine::Text*>& barTexts, const std::vector<int>& levelExps, int maxLevel, int exp) {
    const int v = DrawLevel(levelExps, exp);
    for (engine::Text* t : levels) SetText(t, std::to_string(v));
    // The second test also protects the lookup of levelExps[v] below when maxLevel is larger than
    // the table.
    if (v >= maxLevel || v >= static_cast<int>(levelExps.size())) {
        for (engine::Slider* s : bars)
            if (s) s->SetRange(0, 1), s->SetValueWithoutNotify(1);
        for (engine::Text* t : barTexts) SetText(t, "MAX");
        return;
    }
    // Experience spent on the levels already reached is taken off: with steps 100, 200, 300 and
    // experience 150, the level is 1 and the bar reads 50 / 200.
    long long before = 0;
    for (int i = 0; i < v; ++i) before += levelExps[static_cast<std::size_t>(i)];
    const long long p = exp - before;
    const int need = levelExps[static_cast<std::size_t>(v)];
    for (engine::Slider* s : bars)
        if (s) s->SetRange(0, static_cast<float>(need)), s->SetValueWithoutNotify(static_cast<float>(p));
    for (engine::Text* t : barTexts) SetText(t, std::to_string(p) + " / " + std::to_string(need));
}

std::optional<std::size_t> GatchaFlow::NextClaim(const int* claimed, std::size_t length) {
    // The counter doubles as the index of the next reward: on a track of 3, a counter of 2 gives
    // index 2 and a counter of 3 gives nothing. The negative test has to precede the cast to an
    // unsigned size.
    if (!claimed || *claimed < 0 || static_cast<std::size_t>(*claimed) >= length) return std::nullopt;
    return static_cast<std::size_t>(*claimed);
}

void GatchaFlow::ShowLock(engine::GameObject* lock, engine::GameObject* redDot, engine::GameObject* finger, bool isLock) {
    Show(lock, isLock);
    Show(redDot, !isLock);
    Show(finger, !isLock);
}

void GatchaFlow::ShowReward(const RewardItemData& reward, const char* saveTag) {
    if (auto* rewards = RewardManager::Instance()) {
        // Replaces whatever list the popup held, and must come before SetRewardItem is called.
        // Without a reward manager the call does nothing.
        rewards->RewardItemDatas = {reward};
        rewards->SetRewardItem(saveTag, true);
    }
}
