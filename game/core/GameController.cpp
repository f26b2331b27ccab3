/*
 * Sets up the run-wide controller, turns the first logged exception into a report, switches the
 * monsters' shared materials, and writes grants and test values into the player record. Awake sets
 * the server address and subscribes to the log, so reporting works only between Awake and
 * OnDestroy. A logged exception passes through HandleLog to ErrorLogWrite, which posts it or
 * queues it in unsentReports. Item grants change the record first and then trigger the stat or
 * experience follow-up they need.
 */
#include "core/GameController.h"

#include "core/EventManager.h"
#include "core/WebRequestManager.h"

#include "core/ItemCode.h"
#include "data/DataController.h"
#include "engine/Prefs.h"
#include "engine/World.h"

bool GameController::IsTestBuild() {
    // An empty test_version never matches, even if appVersion is empty too, so a configuration
    // that names no test build marks none.
    return !DataController::test_version.empty() && DataController::test_version == appVersion;
}

// ---- lifetime --------------------------------------------------------------------------

void GameController::Awake() {
    server_url = buildServerUrl;
    if (FpsObj) FpsObj->SetActive(false);
    if (DebugConsoleObj) DebugConsoleObj->SetActive(false);
    // One zeroed slot per key dungeon, so the indices 0 to 6 listed in the header are valid from
    // here on.
    enterDungeonLevels.assign(7, 0);
    logHandler_ = engine::World::Current().Messages().messageReceived.Add(
        [this](const engine::LogMessage& m) { HandleLog(m); });
}

void GameController::Start() {
    gameObject().DontDestroyOnLoad();
    ChangeMonsterColor(0);
}

// The materials are shared, so a keyword left on would outlast this component; switching it off
// here undoes that.
void GameController::OnDisable() { ChangeMonsterColor(0); }

void GameController::OnDestroy() {
    // The handler captures this, so it must be removed before the object goes. A zero id means
    // nothing is subscribed, and resetting it makes a second call harmless.
    if (logHandler_) engine::World::Current().Messages().messageReceived.Remove(logHandler_);
    logHandler_ = 0;
}

void GameController::SetConfig(ConfigData config) {
    lockMessages = SplitLockList(config.lock_msg);
    menuLock = SplitLockList(config.menu_lock);
    storeLock = SplitLockList(config.store_lock);
    // The move comes last because the three splits above still read the strings inside config.
    configData = std::move(config);
}

// The result always has at least one piece: empty text gives one empty string. For "a||b" the bars
// at 1 and 2 give "a", "" and then "b" as the remainder. A trailing bar leaves start equal to the
// length, which substr accepts and returns as empty.
std::vector<std::string> GameController::SplitLockList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

// ---- failure report --------------------------------------------------------------------

void GameController::HandleLog(const engine::LogMessage& message) {
    // Only the first exception gets through, since ErrorLogWrite sets _once; later ones are
    // dropped.
    if (message.type != engine::LogType::Exception || _once) return;
    ErrorLogWrite(message.stackTrace.empty() ? message.text : message.text + "\n" + message.stackTrace);
}

void GameController::ErrorLogWrite(const std::string& errorlog) {
    // A report that cannot be sent is lost: nothing retries it and _once stays set.
    _once = true;
    Form form{
        {"user_id", engine::PlayerPrefs::GetString("user_id")},
        {"nickname", DataController::playerData().nickname},
        {"log_data", errorlog},
    };
    // Before the HTTP client's manager exists the report waits; it sends what waits when it starts.
    if (auto* web = WebRequestManager::Instance()) {
        web->PostRequest(server_url + "write_error_log.php", std::move(form));
    } else {
        unsentReports.push_back(std::move(form));
    }
}

// ---- colour shift ----------------------------------------------------------------------

int GameController::HsvShift() {
    // The id is looked up on the first call and kept for the rest of the process.
    static const int id = engine::Shader::PropertyToID("_HsvShift");
    return id;
}
int GameController::HsvSaturation() {
    static const int id = engine::Shader::PropertyToID("_HsvSaturation");
    return id;
}
int GameController::HsvBrightness() {
    static const int id = engine::Shader::PropertyToID("_HsvBrightness");
    return id;
}

// Index 0 only drops the keyword and leaves the three property values in place; index 1 writes
// them again each time. Null entries are skipped in both cases.
void GameController::ChangeMonsterColor(int index) {
    if (index == 0) {
        for (engine::Material* m : MonsterMaterials)
            if (m) m->DisableKeyword("HSV_ON");
    } else if (index == 1) {
        for (engine::Material* m : MonsterMaterials) {
            if (!m) continue;
            m->EnableKeyword("HSV_ON");
            m->SetInt(HsvShift(), 287);
            m->SetFloat(HsvSaturation(), 1.579f);
            m->SetFloat(HsvBrightness(), 1.0f);
        }
    }
}

// ---- item codes ------------------------------------------------------------------------

void GameController::GetItem(const std::string& type, double count) {
    // Grant updates the record and returns what must follow: new stat totals, experience handed to
    // the event bus, or nothing.
    switch (ItemCode::Grant(DataController::playerData(), type, count)) {
        case ItemCode::Effect::Recompute: RecomputeStats(); break;
        case ItemCode::Effect::Experience: GrantExperience(count); break;
        case ItemCode::Effect::Granted:
        case ItemCode::Effect::None: break;
    }
}

std::string GameController::GetItemName(const std::string& type) const { return ItemCode::Name(type); }

// The stat model (DataController::SetAbility) and the event bus (GetExp) plug in here.
void GameController::RecomputeStats() {
    // Without a DataController instance the recompute is skipped, while the grant stays in the
    // record.
    if (auto* stats = DataController::Instance()) stats->SetAbility();
}

void GameController::GrantExperience(double count) { EventManager::Instance().GetExp(count); }

// ---- test-data setter ------------------------------------------------------------------

void GameController::SetAdmSetting() {
    if (!isAdmData) return;
    PlayerData& r = DataController::playerData();
    auto& p = r.PromotionStat;
    p.attackLevel = p.hpLevel = p.basicDmgLevel = p.skillDmgLevel = p.extraDmgLevel = p.bossDmgLevel = 15900;
    SetEquip(700, 10, 39, 6);
    r.worldBossCount = 10;
    // The sum is rebuilt from zero to match the levels set in the loop: 10 skills would give
    // 60000.
    r.sumSkillLevel = 0;
    for (auto& skill : r.SkillDatas) {
        skill.isOwn = true;
        skill.level = 6000;
        skill.transcendLevel = 3;
        r.sumSkillLevel += 6000;
    }
    r.summonSkillIndex = 12;
    r.summonSkillLevel = 29990;
    r.randomEventCount2 = 0;
    r.randomEventMonsterCount = 0;
    // Runs last so that the totals are computed from the finished record.
    RecomputeStats();
}

void GameController::SetEquip(int level, int count, int equipIndex, int advLevel) {
    PlayerData& r = DataController::playerData();
    // Every entry of a ladder gets ownership, level and count, but only indices below awakened get
    // advLevel. With 40, entry 39 is changed and entry 40 is not.
    auto fill = [&](std::vector<EquipData>& ladder, std::size_t awakened) {
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            ladder[i].isOwn = true;
            ladder[i].level = level;
            ladder[i].itemCount = count;
            if (i < awakened) ladder[i].AdvencedUpLevel = advLevel;
        }
    };
    // The special staffs and books (40 and up) keep their awakening step.
    fill(r.StaffDatas, 40);
    fill(r.BookDatas, 40);
    for (auto* ladder : {&r.HatDatas, &r.GloveDatas, &r.RobeDatas, &r.RingDatas, &r.NecklaceDatas, &r.EarringDatas})
        fill(*ladder, ladder->size());
    // Index 43 lies in the special range, so the equipped staff and book are ones whose awakening
    // step was left alone. The other six slots take equipIndex.
    r.equipStaffIndex = r.equipBookIndex = 43;
    r.equipHatIndex = r.equipGloveIndex = r.equipRobeIndex = equipIndex;
    r.equipRingIndex = r.equipNecklaceIndex = r.equipEarringIndex = equipIndex;
}

void GameController::SetAura(bool isOwn, int level, int count, int equipAuraIndex) {
    PlayerData& r = DataController::playerData();
    // Stops at the shorter of the list and 28 entries: with 30 auras, indices 28 and 29 stay as
    // they were.
    for (std::size_t i = 0; i < r.AuraDatas.size() && i < 28; ++i) {
        r.AuraDatas[i].isOwn = isOwn;
        r.AuraDatas[i].level = level;
        r.AuraDatas[i].itemCount = count;
        r.AuraDatas[i].AdvencedUpLevel = 6;
    }
    r.equipAuraIndex = equipAuraIndex;
}

void GameController::PlaySpineAni(engine::SkeletonAnimation& animation, std::string_view animationName, bool loop) {
    // Clearing the tracks first leaves no earlier animation to mix from. The setup pose then
    // resets whatever the old animation moved, and it has to precede Apply, or it would overwrite
    // the new pose. Update(0) advances no time, so Apply poses the skeleton at the animation's
    // start.
    animation.state().ClearTracks();
    animation.state().SetAnimation(0, animationName, loop);
    animation.skeleton().SetToSetupPose();
    animation.state().Update(0);
    animation.state().Apply(animation.skeleton());
}
