/*
 * Runs one siege on events: enabling the component subscribes it to kills, the character's death
 * and the clock, loads the level's time and points and schedules the first wave. Kills add to the
 * score, and a full wave schedules the next through initMonster. The clock running out, the exit
 * button and the character's death all lead to EndGame, which does its work once, cancels a
 * pending wave and either uploads the score or shows the panel at once. The countdown it starts
 * leaves the map without waiting for the server's reply.
 */
#include "dungeons/GuildDungeon.h"
// Sections: set-up · kills · clock and end · score upload · leaving

#include "battle/CharacterControllData.h"
#include "battle/MapController.h"
#include "community/GuildManager.h"
#include "community/GuildMission.h"
#include "core/EnumManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRun.h"
#include "dungeons/KeyDungeons.h"
#include "skills/SkillController.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

using Maps = EnumManager::Maps;

namespace {

// Appended to GameController::server_url to form the request address.
constexpr const char* kProcScript = "guild/guild_proc.php";

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void Loading(bool shown) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, shown);
}

// Without a GameController nothing counts as locked. The check is silent, unlike
// KeyDungeons::MenuLocked, which also shows a toast.
bool MenuLocked(const char* menu) {
    const GameController* game = GameController::Instance();
    return game && std::find(game->menuLock.begin(), game->menuLock.end(), menu) != game->menuLock.end();
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void GuildDungeon::OnEnable() {
    // Each handler added here needs its matching Remove in OnDisable, or the events would go on
    // calling a disabled siege.
    EventManager::MonsterDieEvent.Add(this, &GuildDungeon::MonsterDie);
    EventManager::DungeonBossDieEvent.Add(this, &GuildDungeon::BossMonsterDie);
    EventManager::CharacterDieEvent.Add(this, &GuildDungeon::CharacterDie);
    EventManager::TimeEvent.Add(this, &GuildDungeon::SetTime);

    if (UIManager* ui = UIManager::Instance()) ui->SetMainUI(static_cast<int>(Maps::GuildDungeon));
    dungeonInfo = DataController::playerData().guildDungeonIndex2;
    const GuildDungeonInfoObj* row = KeyDungeons::RowOf(GameData::guildDungeonInfo(), dungeonInfo);
    // A row the sheet lacks has no time: the siege ends at its first tick.
    if (!row) engine::Debug::LogWarning("GuildDungeon: no sheet row " + std::to_string(dungeonInfo));
    // Has to be set before SetDungeonInfo, which fills the clock and the slider from it.
    limitTime = row ? row->limitTime : 0;
    monsterScore = MonsterScore(dungeonInfo);
    SetDungeonInfo();
}

void GuildDungeon::OnDisable() {
    EventManager::MonsterDieEvent.Remove(this, &GuildDungeon::MonsterDie);
    EventManager::DungeonBossDieEvent.Remove(this, &GuildDungeon::BossMonsterDie);
    EventManager::CharacterDieEvent.Remove(this, &GuildDungeon::CharacterDie);
    EventManager::TimeEvent.Remove(this, &GuildDungeon::SetTime);
}

// Level 0 gives 50 points and level 2 gives 50 x 2.25 = 112.5. The running score keeps such
// fractions; ScoreDigits rounds them for the upload.
BigValue GuildDungeon::MonsterScore(int level) { return BigValue(50) * BigValue::Pow(BigValue(1.5), level); }

void GuildDungeon::SetDungeonInfo() {
    time = static_cast<float>(limitTime);
    if (TimeSlider) {
        TimeSlider->SetMaxValue(static_cast<float>(limitTime));
        TimeSlider->SetValue(time);
    }
    score = BigValue(0);
    dieMonsterCount = 0;
    ShowScore();
    isEndGame = false;
    duaringMoveScene = false;
    if (EndPanel) EndPanel->SetActive(false);
    // EndGame cancels a pending wave by this name, so the string must stay the same here, in Kill
    // and in CancelInvoke.
    Invoke("initMonster", 0.5f, [this] { initMonster(); });
}

// Retargeting follows the two spawn events, so that the character can choose among the new wave.
void GuildDungeon::initMonster() {
    EventManager::Instance().InitDungeonMonster();
    EventManager::Instance().SpawnSummon();
    if (CharacterControllData* c = CharacterControllData::Instance()) c->ReTarget();
    if (SkillController* skills = SkillController::Instance()) skills->DelaySkillActivate();
}

// ---- kills -----------------------------------------------------------------------------------

void GuildDungeon::MonsterDie() { Kill(monsterScore); }

// At level 2 a boss brings 1125 points against 112.5 for an ordinary monster.
void GuildDungeon::BossMonsterDie() { Kill(BigValue(10) * monsterScore); }

void GuildDungeon::Kill(BigValue points) {
    // Counted whatever the end says: kills in the second after a death still score.
    score += points;
    ++dieMonsterCount;
    ShowScore();
    if (dieMonsterCount != kWaveKills) return;
    // Starts the count for the next wave; without the reset the comparison with kWaveKills would
    // not match again.
    dieMonsterCount = 0;
    EventManager::Instance().DespawnSummon();
    Invoke("initMonster", 1.0f, [this] { initMonster(); });
}

void GuildDungeon::ShowScore() { SetText(ScoreText, "점수 : " + DataController::FormatNumberTwo(score, true)); }

// ---- clock and end ---------------------------------------------------------------------------

void GuildDungeon::SetTime() {
    if (isEndGame) return;
    // A tick that still finds time left only steps the clock; the end comes with the first tick
    // that finds none.
    if (time > 0) {
        DungeonRun::StepClock(time, TimeText, TimeSlider);
        return;
    }
    isEndGame = true;
    EndGame();
}

// Ends the siege indirectly: the next SetTime finds no time left and calls EndGame, so the score
// is handled as at a normal end.
void GuildDungeon::ExitButton() {
    if (isEndGame) return;
    time = 0;
}

void GuildDungeon::CharacterDie() {
    // A siege that has ended already is not ended twice.
    if (isEndGame) return;
    // Set before the delay, so that the clock and the exit button do nothing in the second before
    // EndGame.
    isEndGame = true;
    Invoke("EndGame", 1.0f, [this] { EndGame(); });
}

// isEndGame is already true when the delayed call from CharacterDie arrives, so a flag of its own
// keeps the end from running twice.
void GuildDungeon::EndGame() {
    if (ended_) return;
    ended_ = true;
    ++ended;
    // Needed after a death: a 24th kill 0.4 s later books a wave for 1.4 s, while EndGame comes at
    // 1.0 s.
    CancelInvoke("initMonster");   // no wave after the end
    if (CharacterControllData* c = CharacterControllData::Instance()) c->StopMotion();
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DespawnAll(false);
    // A score of zero is not sent, so the panel opens at once; otherwise it waits for the server's
    // answer.
    if (score > BigValue(0)) {
        Loading(true);
        UpdateDungeonScore();
    } else {
        SetText(TotalScoreText, DataController::FormatNumberTwo(score, true));
        if (EndPanel) EndPanel->SetActive(true);
    }
    EventManager::Instance().GuildMission(kMissionIndex, 1);
    if (SoundManager* sound = SoundManager::Instance()) sound->UISound(4, 0.8f);
    StartCoroutine(RewardPanelTime());
}

// ---- score upload ----------------------------------------------------------------------------

std::string GuildDungeon::ScoreDigits(BigValue value) {
    if (!value.IsFinite() || value <= BigValue(0)) return "0";
    if (value < BigValue::Pow10(17)) {
        char text[32];
        // Rounding first sends halves away from zero: 112.5 goes out as 113, where the format
        // alone would give 112. Values below 10^17 need at most 18 digits, so the buffer has room.
        std::snprintf(text, sizeof text, "%.0f", std::round(value.ToDouble()));
        return text;
    }
    // The mantissa's shortest digits, padded with zeros to the number's length.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value.mantissa()).ptr;
    std::string digits;
    for (const char* c = text; c != end; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
    // A number with exponent 20 has 21 digits, so a mantissa of 1.25 becomes 125 followed by 18
    // zeros. This relies on the mantissa having one digit before the point.
    const auto length = static_cast<std::size_t>(value.exponent() + 1);
    if (digits.size() > length) digits.resize(length);
    digits.append(length - digits.size(), '0');
    return digits;
}

void GuildDungeon::UpdateDungeonScore() {
    // Locked: nothing goes out and the cover stays until the countdown leaves the map.
    if (MenuLocked("guild")) return;
    WebRequestManager* web = WebRequestManager::Instance();
    GuildManager* guild = GuildManager::Instance();
    if (!web || !guild || !guild->MyGuildMemberInfo) {
        // No member to credit: the score is shown alone.
        Loading(false);
        SetText(TotalScoreText, DataController::FormatNumberTwo(score, true));
        if (EndPanel) EndPanel->SetActive(true);
        return;
    }
    // The reply may come after the countdown has left the map, so the callback tests its reference
    // before using the siege.
    web->PostRequest(GameController::server_url + kProcScript,
                     {{"type", "guild_dungeon_score_up"},
                      {"user_id", DataController::user_id()},
                      {"user_idx", std::to_string(guild->MyGuildMemberInfo->gu_idx)},
                      {"gu_score", ScoreDigits(score)}},
                     [self = engine::Ref<GuildDungeon>(this)](const std::string& result) {
                         if (self) self->UpdateDungeonScoreCallback(result);
                     });
}

void GuildDungeon::UpdateDungeonScoreCallback(const std::string& result) {
    // Parsing without exceptions: malformed text gives a value that is no object, every field then
    // reads as empty and the failure branch runs.
    const nlohmann::json reply = nlohmann::json::parse(result, nullptr, false);
    auto field = [&reply](const char* name) -> std::string {
        if (!reply.is_object() || !reply.contains(name)) return {};
        const nlohmann::json& v = reply[name];
        if (v.is_string()) return v.get<std::string>();
        // Numbers are turned into text, so the server may send 12 or "12" for the same field.
        if (v.is_number()) return v.dump();
        return {};
    };
    if (field("status") == "SUCCESS") {
        SetText(TotalScoreText, DataController::FormatNumberTwo(score, true) + "( " +
                                    GuildScoreItem::FormatScore(field("score")) + " )");
        if (EndPanel) EndPanel->SetActive(true);
    } else {
        // On failure the end panel stays closed and a toast shows the server's message or a
        // general one; the countdown still leaves the map.
        const std::string msg = field("msg");
        if (!reply.is_object()) engine::Debug::LogWarning("guild siege: the score reply is no JSON object");
        NotificationManager::Toast(msg.empty() ? "잠시 후 다시 시도해주세요." : msg);
    }
    Loading(false);
}

// ---- leaving ---------------------------------------------------------------------------------

engine::Routine GuildDungeon::RewardPanelTime() {
    float remaining = kCountdown;
    do {
        // Subtracting before showing makes the first text ceil(2.9) = 3, and the number falls to 2
        // once a full second has been taken off.
        remaining -= 0.1f;
        SetText(TimeCountText, std::to_string(static_cast<int>(std::ceil(remaining))) + "초 후 자동으로 이동합니다.");
        co_await engine::Seconds(0.1f);
    } while (remaining > 0);
    GoStageMap();
}

void GuildDungeon::GoStageMap() {
    // The flag lets the scene change be asked for once, however often this is called.
    if (duaringMoveScene) return;
    duaringMoveScene = true;
    StopAllCoroutines();
    if (MapController* map = MapController::Instance()) map->MoveScene(Maps::NomalStage);
}
