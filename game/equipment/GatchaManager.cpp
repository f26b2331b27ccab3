#include "equipment/GatchaManager.h"
// Sections: tabs · price · draw · reveal · levels · rewards

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "equipment/EquipManager.h"
#include "equipment/EquipWidgets.h"
#include "equipment/EquipBand.h"
#include "equipment/GatchaItem.h"
#include "equipment/GatchaRewardItem.h"
#include "equipment/GatchaRewardItem2.h"
#include "startup/GatchaSubtab.h"
#include "startup/RewardManager.h"
#include "startup/GatchaTab.h"
#include "startup/Tab.h"
#include "startup/TutorialManager.h"

#include "platform/HttpClient.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

using namespace EquipWidgets;

// ---- tabs ----------------------------------------------------------------------------------

void GatchaManager::OnClickTab(int index) {
    if (index < 0 || index > 7) return;
    if (auto refusal = EquipManager::CriLockMessage(index)) {
        Toast(*refusal);
        return;
    }
    const int group = EquipManager::GroupOf(index);
    (group == 0 ? lastShowTabIndex1 : group == 1 ? lastShowTabIndex2 : lastShowTabIndex3) = index;
    typeIndex = index;
    for (GatchaSubtab* sub : GatchaSubtabs)
        if (sub) sub->OnClickTab(group);
    for (GatchaTab* tab : GatchaTabs)
        if (tab) tab->OnClickTab(index);
    for (std::size_t i = 0; i < TypePages.size(); ++i) Tab::Show(TypePages[i], static_cast<int>(i) == index);
    SetGatchaLevel();
    SetRewarwdItem();
    SetRewarwdItem2();
    SetBubbleItem();
}

// ---- price ---------------------------------------------------------------------------------

int GatchaManager::TicketCount(int index) {
    const GemData& g = DataController::playerData().gemData;
    const std::array<int, 8> tickets{g.staffGatchaTicket, g.bookGatchaTicket,     g.HatGatchaTicket,      g.GloveGatchaTicket,
                                     g.RobeGatchaTicket,  g.RingGatchaTicket,     g.NecklaceGatchaTicket, g.EarringGatchaTicket};
    return index >= 0 && index < 8 ? tickets[static_cast<std::size_t>(index)] : 0;
}

bool GatchaManager::CheckPrice(int index, int price, bool isTicket) const {
    if (isTicket) return TicketCount(index) >= price;
    return DataController::playerData().gemData.ruby >= price;
}

bool GatchaManager::PaymentProccess(int index, int price, bool isTicket) {
    if (!CheckPrice(index, price, isTicket)) return false;
    GemData& g = DataController::playerData().gemData;
    if (!isTicket) {
        g.ruby -= price;
        EventManager::Instance().RefreshGem(EnumManager::Gems::Ruby);
        return true;
    }
    std::array<int*, 8> tickets{&g.staffGatchaTicket, &g.bookGatchaTicket,     &g.HatGatchaTicket,      &g.GloveGatchaTicket,
                                &g.RobeGatchaTicket,  &g.RingGatchaTicket,     &g.NecklaceGatchaTicket, &g.EarringGatchaTicket};
    *tickets[static_cast<std::size_t>(index)] -= price;
    EventManager::Instance().RefreshGem(EnumManager::Gems::All);
    return true;
}

void GatchaManager::SetTimePackageCount(int index, int count) {
    PlayerData& pd = DataController::playerData();
    std::array<TimePackageInfo*, 8> tracks{&pd.staffTimePackData, &pd.bookTimePackData,     &pd.hatTimePackData,
                                           &pd.gloveTimePackData, &pd.robeTimePackData,     &pd.ringTimePackData,
                                           &pd.necklaceTimePackData, &pd.earringTimePackData};
    if (index >= 0 && index < 8) tracks[static_cast<std::size_t>(index)]->progress += count;
}

// ---- draw ----------------------------------------------------------------------------------

void GatchaManager::Gatcha(int index, int count, int price, bool isTicket) {
    if (index < 0 || index > 7) return;
    if (auto* web = WebRequestManager::Instance(); web && web->isDisconnect) return;
    // One batch at a time: a second one would send the same stored experience and lose one reply's.
    if (drawing_) return;
    if (auto* game = GameController::Instance()) {
        const auto& locks = game->menuLock;
        if (std::find(locks.begin(), locks.end(), "gatcha") != locks.end()) {
            Toast(game->lockMessages.empty() ? std::string() : game->lockMessages[0]);
            return;
        }
    }
    if (SkipToggle) SkipToggle->SetIsOnWithoutNotify(DataController::playerData().isSkipGatcha);
    if (!CheckPrice(index, price, isTicket)) {
        Toast(isTicket ? "티켓이 부족합니다." : "루비가 부족합니다.");
        return;
    }
    const std::string& type = equipTypeStrings[static_cast<std::size_t>(index)];
    Show(GatchaPanel, true);
    if (AgainButton) AgainButton->onClick.SetListener([this, index, count, price, isTicket] { Gatcha(index, count, price, isTicket); });
    SetText(CountText, std::to_string(count) + "회 소환");
    SetText(PriceText, std::to_string(price));
    for (std::size_t k = 0; k < TicketViewers.size(); ++k) Show(TicketViewers[k], isTicket && static_cast<int>(k) == index);
    SetSprite(PriceIcon, isTicket ? "Gems/ticket/" + type : "Gems/Gem/ruby");
    StartCoroutine(count <= 30 ? GetGatchaData(index, count, price, isTicket) : GetGatchaDataArray(index, count, price, isTicket));
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("gatcha_" + type, count);
}

engine::Routine GatchaManager::GetGatchaData(int index, int count, int price, bool isTicket) {
    return DrawRoutine(index, count, price, isTicket, false);
}

engine::Routine GatchaManager::GetGatchaDataArray(int index, int count, int price, bool isTicket) {
    return DrawRoutine(index, count, price, isTicket, true);
}

std::vector<std::pair<int, int>> GatchaManager::GroupDraws(const std::vector<int>& draw) {
    std::vector<std::pair<int, int>> frequencyMap;   // (item, count) in first-seen order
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
    std::stable_sort(frequencyMap.begin(), frequencyMap.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return frequencyMap;
}

void GatchaManager::HideResults() {
    for (GatchaItem* cell : Items)
        if (cell) cell->gameObject().SetActive(false);
}

void GatchaManager::RepeatOff() {
    if (RepeatToggle) RepeatToggle->SetIsOn(false);
}

void GatchaManager::OnDisable() { drawing_ = false; }   // the routine stopped with the screen

void GatchaManager::OnClickSkipToggle() {
    if (SkipToggle) DataController::playerData().isSkipGatcha = SkipToggle->isOn();
}

engine::Routine GatchaManager::DrawRoutine(int index, int count, int price, bool isTicket, bool grouped) {
    drawing_ = true;
    PlayerData& pd = DataController::playerData();
    const std::string type = equipTypeStrings[static_cast<std::size_t>(index)];
    const int ladder = index <= 1 ? 44 : 40;
    bool again = false;
    while (true) {
        HideResults();
        Show(EndPanel, false);
        const int exp = pd.gatchaExps[static_cast<std::size_t>(index)];
        if (exp == -1) break;   // drawing blocked for this kind: nothing sent, the panel stays empty

        const bool loading = grouped && count == 30000;
        if (loading) Show(LoadingPanel, true);
        const std::string url = GameController::server_url + "api/draw_proc.php?draw=" + std::to_string(exp) +
                                "&count=" + std::to_string(count);
        platform::HttpFields none;
        auto request = platform::HttpClient::Current().Get(url, none, kDrawTimeout);
        platform::HttpReply reply = co_await request;
        if (loading) Show(LoadingPanel, false);

        // Read and check the whole reply before anything is paid.
        auto read = reply.ok() ? GatchaData::Read(reply.text(), count, ladder, kTopLevel)
                               : ReadResult<GatchaData>::Fail("no reply");
        if (!read) {
            Toast("인터넷 연결 상태를 확인하세요.");
            Show(EndPanel, true);
            RepeatOff();
            break;
        }
        if (!PaymentProccess(index, price, isTicket)) {
            Toast(isTicket ? "티켓이 부족합니다." : "루비가 부족합니다.");
            Show(EndPanel, true);
            RepeatOff();
            break;
        }
        data = *read;
        std::vector<EquipData>& entries = *EquipManager::DatasOf(index);
        std::vector<std::pair<int, int>> shown;   // (item, count shown on its cell)
        if (grouped) {
            shown = GroupDraws(data.draw);
            for (const auto& [item, n] : shown) {
                EquipData& e = entries[static_cast<std::size_t>(item)];
                e.isOwn = true;
                e.itemCount += n;
            }
        } else {
            for (int d : data.draw) {
                EquipData& e = entries[static_cast<std::size_t>(d)];
                e.isOwn = true;
                e.itemCount += 1;
                shown.emplace_back(d, 0);
            }
        }
        grantedDraws += count;
        auto& bus = EventManager::Instance();
        bus.DailyMission(2, count);
        bus.WeeklyMission(2, count);
        bus.RepeatMission(1, count);
        bus.GuildMission(4, count);
        SetTimePackageCount(index, count);
        pd.gatchaExps[static_cast<std::size_t>(index)] = data.draw_exp;
        pd.gatchaLevels[static_cast<std::size_t>(index)] = data.level;
        SetGatchaLevel();
        SetRewarwdItem();
        SetRewarwdItem2();
        if (auto* dc = DataController::Instance()) dc->SetAbility();
        if (auto* clock = TimeManager::Instance()) clock->Save("gatcha", true);
        bus.Gatcha();
        if (grouped && again) co_await engine::Seconds(0.1f);
        float countTime = 0;
        if (auto* sound = SoundManager::Instance()) sound->UISound(5, 1);

        // Reveal, one cell after another on game time unless skipping.
        const auto* infos = EquipManager::InfosOf(index);
        for (std::size_t i = 0; i < shown.size() && i < Items.size(); ++i) {
            GatchaItem* cell = Items[i];
            const int item = shown[i].first;
            if (cell) {
                cell->gameObject().SetActive(true);
                const std::string grade = infos && item < static_cast<int>(infos->size())
                                              ? (*infos)[static_cast<std::size_t>(item)].equipGrade
                                              : std::string();
                cell->SetItemInfo(type, grade, item, shown[i].second);
            }
            if (!pd.isSkipGatcha) {
                if (auto* sound = SoundManager::Instance()) sound->UISound(0, 1);
                countTime += 0.02f;
                co_await engine::Seconds(0.02f);
            }
        }
        const float rest = 0.75f - countTime;
        if (rest > 0) co_await engine::Seconds(rest);
        Show(EndPanel, true);

        if (!RepeatToggle || !RepeatToggle->isOn()) break;
        Show(EndPanel, false);
        auto* web = WebRequestManager::Instance();
        if ((web && web->isDisconnect) || !CheckPrice(index, price, isTicket)) {
            Show(EndPanel, true);
            RepeatOff();
            break;
        }
        again = true;
    }
    drawing_ = false;
}

// ---- levels --------------------------------------------------------------------------------

namespace {

std::vector<int> Run(int from, int to) {
    std::vector<int> t;
    for (int v = from; v <= to; ++v) t.push_back(v);
    return t;
}

std::vector<int> Then(std::vector<int> t, std::initializer_list<std::pair<int, int>> repeats) {
    for (const auto& [times, value] : repeats) t.insert(t.end(), static_cast<std::size_t>(times), value);
    return t;
}

}  // namespace

const std::vector<int> GatchaManager::levelExps =
    Then({30, 200, 500, 1000, 2000, 2500, 5000, 8000, 10000, 15000, 20000}, {{6, 25000}, {8, 50000}});
const std::vector<int> GatchaManager::levelExps_2 = Then(levelExps, {{5, 50000}, {10, 120000}, {10, 240000}});
const std::vector<int> GatchaManager::rewardLevels = Run(1, 25);
const std::vector<int> GatchaManager::rewardLevels_2 = Run(1, 50);
const std::vector<int> GatchaManager::rewardEquipIndexs{16, 20, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                                        34, 34, 34, 34, 35, 35, 35, 36, 37, 38, 39, 39};
const std::vector<int> GatchaManager::rewardEquipIndexs_2 = Then(rewardEquipIndexs, {{5, 39}, {10, 40}, {10, 41}});
const std::vector<int> GatchaManager::rewardLevels2 = Run(1, 25);
const std::vector<int> GatchaManager::rewardTicketCounts = Then({10, 25, 50, 100, 125, 250, 400, 500, 750}, {{6, 1000}, {10, 2000}});

int GatchaManager::ShownExp() const {
    const auto& exps = DataController::playerData().gatchaExps;
    return typeIndex >= 0 && typeIndex < static_cast<int>(exps.size()) ? exps[static_cast<std::size_t>(typeIndex)] : 0;
}

int GatchaManager::GetDrawLevel(int exp) const {
    const auto& table = StaffOrBook() ? levelExps_2 : levelExps;
    long long sum = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        sum += table[i];
        if (exp < sum) return static_cast<int>(i);
    }
    return static_cast<int>(table.size());
}

void GatchaManager::SetGatchaLevel() {
    const int e = ShownExp();
    const int v = GetDrawLevel(e);
    for (engine::Text* t : LevelTexts) SetText(t, std::to_string(v));
    const auto& table = StaffOrBook() ? levelExps_2 : levelExps;
    if (v >= static_cast<int>((StaffOrBook() ? rewardLevels_2 : rewardLevels).size())) {
        for (engine::Slider* s : ExpSliders)
            if (s) s->SetRange(0, 1), s->SetValueWithoutNotify(1);
        for (engine::Text* t : ExpTexts) SetText(t, "MAX");
        return;
    }
    long long before = 0;
    for (int i = 0; i < v; ++i) before += table[static_cast<std::size_t>(i)];
    const long long p = e - before;
    const int need = table[static_cast<std::size_t>(v)];
    for (engine::Slider* s : ExpSliders)
        if (s) s->SetRange(0, static_cast<float>(need)), s->SetValueWithoutNotify(static_cast<float>(p));
    for (engine::Text* t : ExpTexts) SetText(t, std::to_string(p) + " / " + std::to_string(need));
}

// ---- rewards -------------------------------------------------------------------------------

void GatchaManager::Start() {
    SetGatchaLevel();
    SetRewarwdItem();
    SetRewarwdItem2();
    SetBubbleItem();
}

int* GatchaManager::Claimed(std::vector<int>& counters) const {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(counters.size())) return nullptr;
    return &counters[static_cast<std::size_t>(typeIndex)];
}

namespace {

// The next claim of a track, or nothing once the track is paid out (or the counter is corrupt).
std::optional<std::size_t> NextClaim(const int* claimed, std::size_t length) {
    if (!claimed || *claimed < 0 || static_cast<std::size_t>(*claimed) >= length) return std::nullopt;
    return static_cast<std::size_t>(*claimed);
}

}  // namespace

void GatchaManager::SetRewarwdItem() {
    const auto& levels = StaffOrBook() ? rewardLevels_2 : rewardLevels;
    const auto& items = StaffOrBook() ? rewardEquipIndexs_2 : rewardEquipIndexs;
    const auto c = NextClaim(Claimed(DataController::playerData().getGatchaRewardLevels), levels.size());
    if (RewardItem) Show(&RewardItem->gameObject(), c.has_value());
    if (!c) return;
    SetText(RewardTitle, "Lv." + std::to_string(levels[*c]) + "\n달성 보상");
    if (RewardItem) RewardItem->SetItemInfo(typeIndex, items[*c], GetDrawLevel(ShownExp()) < levels[*c]);
}

void GatchaManager::SetRewarwdItem2() {
    const auto c = NextClaim(Claimed(DataController::playerData().getGatchaRewardLevels2), rewardLevels2.size());
    if (RewardItem2) Show(&RewardItem2->gameObject(), c.has_value());
    if (!c) return;
    SetText(RewardTitle2, "Lv." + std::to_string(rewardLevels2[*c]) + "\n달성 보너스");
    if (RewardItem2) RewardItem2->SetItemInfo(typeIndex, rewardTicketCounts[*c], GetDrawLevel(ShownExp()) < rewardLevels2[*c]);
}

void GatchaManager::SetBubbleItem() {
    const std::string type = EquipBand::TypeWord(typeIndex);
    for (std::size_t j = 0; j < BubbleIcons.size(); ++j) SetSprite(BubbleIcons[j], "UI/Equip/" + type + "/" + std::to_string(14 + j));
}

void GatchaManager::OnClickGetItem() {
    PlayerData& pd = DataController::playerData();
    const auto& levels = StaffOrBook() ? rewardLevels_2 : rewardLevels;
    int* claimed = Claimed(pd.getGatchaRewardLevels);
    const auto c = NextClaim(claimed, levels.size());
    std::vector<EquipData>* entries = EquipManager::DatasOf(typeIndex);
    if (!c || !entries) return;   // paid out: the cell is hidden
    if (GetDrawLevel(ShownExp()) < levels[*c]) {
        Toast("소환 레벨이 부족합니다.");
        return;
    }
    const int item = (StaffOrBook() ? rewardEquipIndexs_2 : rewardEquipIndexs)[*c];
    if (item >= static_cast<int>(entries->size())) return;   // a ladder shorter than the track
    *claimed = static_cast<int>(*c) + 1;
    const std::string type = EquipBand::TypeWord(typeIndex);
    if (typeIndex <= 4)
        if (auto* guide = TutorialManager::Instance()) guide->CheckCount("gatcha_" + type + "_reward", 1);
    EquipData& entry = (*entries)[static_cast<std::size_t>(item)];
    entry.isOwn = true;
    entry.itemCount += 1;
    if (auto* rewards = RewardManager::Instance()) {
        RewardItemData reward;
        reward.itemType = EnumManager::RewardItem::EquipItem;
        reward.equipType = type;
        reward.equipIndex = item;
        reward.count = 1;
        rewards->RewardItemDatas = {reward};
        rewards->SetRewardItem("getGatchaReward", true);
    }
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    SetRewarwdItem();
}

void GatchaManager::OnClickGetItem2() {
    int* claimed = Claimed(DataController::playerData().getGatchaRewardLevels2);
    const auto c = NextClaim(claimed, rewardLevels2.size());
    if (!c) return;
    if (GetDrawLevel(ShownExp()) < rewardLevels2[*c]) {
        Toast("소환 레벨이 부족합니다.");
        return;
    }
    // The counter steps before the popup's forced save, so the saved record never holds the
    // tickets without the step and a reload cannot pay the same bonus twice.
    *claimed = static_cast<int>(*c) + 1;
    if (auto* rewards = RewardManager::Instance()) {
        RewardItemData reward;
        reward.itemType = EnumManager::RewardItem::Gem;
        reward.gemType = EquipBand::TypeWord(typeIndex) + "Ticket";
        reward.count = rewardTicketCounts[*c];
        rewards->RewardItemDatas = {reward};
        rewards->SetRewardItem("getGatchaReward2", true);
    }
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    SetRewarwdItem2();
    EventManager::Instance().Gatcha();
}
