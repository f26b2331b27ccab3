/*
 * Runs the world-boss lobby: it shows the stored record, asks the server for the rank and lets the
 * player enter or sweep. Becoming active and pressing the entry button share one request path, and
 * the reply either refreshes the texts or carries on with the entry that was waiting for it.
 * enableEnter is the gate between the two: a request closes it, an applied reply opens it. The
 * entry count and the best damage live in the player record, so the texts are redrawn from there.
 */
#include "dungeons/WorldBossPanel.h"
// Sections: becoming active · the rank request · entry and sweep

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonClearManager.h"
#include "dungeons/DungeonRewardManager.h"
#include "dungeons/KeyDungeons.h"
#include "dungeons/WorldBossManager.h"
#include "dungeons/WorldBossMyRank.h"
#include "startup/GemsViewer.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <string>

namespace {

constexpr const char* kLockKey = "worldboss_dungeon";
constexpr const char* kNoKey = "열쇠가 부족합니다.";

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void ShowLoading(bool shown) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, shown);
}

// Returns a reference, so the case without a TimeManager needs an empty value that outlives the
// call; hence the static.
const std::optional<DateTime>& ServerNow() {
    static const std::optional<DateTime> none;
    const TimeManager* clock = TimeManager::Instance();
    return clock ? clock->currentTime : none;
}

}  // namespace

// ---- becoming active -------------------------------------------------------------------------

WorldBossPanel::WorldBossPanel() {
    // The device's time: never a server reading, so the first activation asks.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    myTime = DateTime{now.time_since_epoch().count()};
}

void WorldBossPanel::OnEnable() {
    EventManager::RefreshGemEvent.Add(this, &WorldBossPanel::SetEnterCount);
    ShowRecord();
    StartCoroutine(GetMyRank());
    // A best the ranking never received goes again.
    if (WorldBossManager::bestUnsent) WorldBossManager::PostBest({}, {});
}

void WorldBossPanel::OnDisable() {
    EventManager::RefreshGemEvent.Remove(this, &WorldBossPanel::SetEnterCount);
    // Its wait stops with the lobby: the panel must not stay up.
    if (loading_) ShowLoading(false);
    // requesting_ stays set here, because the reply still comes and clears it. Showing the lobby
    // again before then sends no second request.
    loading_ = false;
}

void WorldBossPanel::SetEnterCount(EnumManager::Gems) {
    SetText(EnterCountText, std::to_string(DataController::playerData().worldBossCount) + " / 10");
}

void WorldBossPanel::ShowRecord() {
    const PlayerData& pd = DataController::playerData();
    // "-" means no rank and goes without the suffix; a rank of "12" reads "순위 : 12위".
    SetText(RankText, pd.worldBossRank == "-" ? "순위 : -" : "순위 : " + pd.worldBossRank + "위");
    SetText(BestText, "최고 피해량 : " + DataController::FormatNumberTwo(pd.bossMaxDamage, true));
}

// ---- the rank request ------------------------------------------------------------------------

engine::Routine WorldBossPanel::GetMyRank() {
    // Asked within this reading of the server clock, or still waiting for the answer.
    if (myTime == ServerNow() || requesting_) co_return;
    RankRequest(false);
}

engine::Routine WorldBossPanel::GetMyRankOnEnterButton() {
    // A press while a request is under way is dropped, not queued: the running request keeps the
    // onEnter it was started with.
    if (!requesting_) RankRequest(true);
    co_return;
}

void WorldBossPanel::RankRequest(bool onEnter) {
    requesting_ = true;
    // The gate closes before the request leaves, so an entry has to wait for this answer even if
    // an earlier one had opened it.
    enableEnter = false;
    loading_ = true;
    ShowLoading(true);
    minimumLoadingTime = 0.5f;
    startTime = engine::Time::time();
    // The reply can arrive after the lobby is gone. The Ref is tested in the callback, where a
    // captured this would dangle.
    engine::Ref<WorldBossPanel> self(this);
    WorldBossMyRank::Send([self, onEnter](bool applied) {
        if (self) {
            self->RankAnswered(applied, onEnter);
        } else {
            ShowLoading(false);   // the lobby went with its scene
        }
    });
}

void WorldBossPanel::RankAnswered(bool applied, bool onEnter) {
    requesting_ = false;
    if (applied) {
        // Must come before EnterButton below: with the gate still closed, that call would start
        // another request instead of entering.
        enableEnter = true;
        ShowRecord();
        if (onEnter) {
            // Goes through the whole button again, so the lock, the closing time and the count are
            // checked against the record as the reply left it, including the fresh entries of a
            // reset.
            EnterButton();
        } else {
            SetEnterCount(EnumManager::Gems::Dia);
            // Marks this clock reading as answered, so GetMyRank skips activations until the
            // reading changes. A failed request leaves the mark alone, and the next activation
            // asks again.
            myTime = ServerNow();
        }
    } else {
        // Changes the text alone. The stored count is kept, and the next SetEnterCount shows it
        // again.
        SetText(EnterCountText, "0 / 10");
        NotificationManager::Toast("인터넷이 불안정합니다. 잠시후에 다시 시도해주세요.");
    }
    // The sweep's pay follows from the best damage, which a reset may just have set to zero. A
    // tier outside the table shows "-" instead of an amount.
    const int tier = DungeonRewardManager::WorldBossTier(DataController::playerData().bossMaxDamage);
    const auto& rows = GameData::tables().worldBossInfo;
    SetText(ClearText, tier < 0 || tier >= static_cast<int>(rows.size())
                           ? std::string("소탕 시 획득 드래곤 정수 : -")
                           : "소탕 시 획득 드래곤 정수 : " +
                                 GemsViewer::FormatN0(rows[static_cast<std::size_t>(tier)].goods_count));
    if (isActiveAndEnabled()) {
        StartCoroutine(HideLoading());
    } else {
        loading_ = false;
        ShowLoading(false);
    }
}

engine::Routine WorldBossPanel::HideLoading() {
    const double waited = engine::Time::time() - startTime;
    // Keeps the loading panel from flickering on a quick reply: one after 0.2 s waits another 0.3
    // s, one after 0.8 s hides it at once.
    if (waited < minimumLoadingTime) co_await engine::Seconds(static_cast<float>(minimumLoadingTime - waited));
    loading_ = false;
    ShowLoading(false);
}

// ---- entry and sweep -------------------------------------------------------------------------

void WorldBossPanel::EnterButton() {
    // Stops a second press from spending another entry while the map switch is under way.
    if (isMoved) return;
    if (KeyDungeons::MenuLocked(kLockKey)) return;
    if (!enableEnter) {
        StartCoroutine(GetMyRankOnEnterButton());
        return;
    }
    const std::optional<DateTime>& now = ServerNow();
    // Entry is still open at 23:44 and closed from 23:45 until the hour changes.
    if (now && now->hour() == 23 && now->minute() > 44) {
        NotificationManager::Toast("00시 00분 부터 이용할 수 있습니다.");
        return;
    }
    PlayerData& pd = DataController::playerData();
    if (pd.worldBossCount <= 0) {
        NotificationManager::Toast(kNoKey);
        return;
    }
    isMoved = true;
    // Taken off before the save at the end, so the saved count already lacks this entry.
    --pd.worldBossCount;
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("worldBoss", 1);
    if (MapController* map = MapController::Instance()) map->MoveScene(EnumManager::Maps::RealWorldBoss);
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("world_boss_count", true);
}

void WorldBossPanel::ClearDungeon() {
    if (KeyDungeons::MenuLocked(kLockKey)) return;
    const PlayerData& pd = DataController::playerData();
    // A best of zero leaves nothing to base a sweep's pay on, so it is refused before the entries
    // are looked at. No entry is spent here; this step just opens the sweep panel.
    if (pd.bossMaxDamage == BigValue(0)) {
        NotificationManager::Toast("월드보스 1회 이상 참여 후 소탕할 수 있습니다.");
    } else if (pd.worldBossCount > 0) {
        if (DungeonClearManager* sweep = DungeonClearManager::Instance()) sweep->OpenClearPanel(DungeonClearManager::kWorldBoss);
    } else {
        NotificationManager::Toast(kNoKey);
    }
}
