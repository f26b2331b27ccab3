// Sections: reply texts | request fields | dispatch and switches | time and configuration |
//           saving and loading | account check and device | reports and coupons | ranking | guilds |
//           mail
#include "server/Scripts.h"

#include "server/Base64.h"
#include "server/RecordCheck.h"
#include "server/Validation.h"

#include <algorithm>
#include <map>

namespace gameserver {

// --- Reply texts (what the game searches for) -------------------------------------------------

namespace {

constexpr const char* kMaintenanceMarker = "DROVANER_SERVER_CHECK";
constexpr const char* kOtherDevice = "기기변경";
constexpr const char* kUpdateOk = "업데이트 성공";
constexpr const char* kNewAccountOk = "신규유저 데이터 입력 성공";
constexpr const char* kBanned = "정지당함";
constexpr const char* kExistingUser = "기존유저";
constexpr const char* kNewUser = "신규유저";
constexpr const char* kNicknameOk = "가능닉네임";
constexpr const char* kNicknameTaken = "중복닉네임";

// Refusals carry none of the markers above, so the game takes them as "anything else".
constexpr const char* kBadRequest = "잘못된 요청입니다.";
constexpr const char* kNoAccount = "존재하지 않는 계정입니다.";
constexpr const char* kAccountExists = "이미 존재하는 계정입니다.";
constexpr const char* kNicknameRefused = "사용불가닉네임";
constexpr const char* kNicknameTakenOnSave = "이미 사용 중인 닉네임입니다.";
constexpr const char* kRecordTooLarge = "데이터 크기 초과";
constexpr const char* kRecordMalformed = "데이터 형식 오류";
constexpr const char* kDone = "SUCCESS";
constexpr const char* kFailed = "FAIL";
// "purchase_check.php" answers parts joined by "▼"; the game looks for the product id or this.
constexpr const char* kPartSeparator = "▼";
constexpr const char* kReceiptRefused = "FAIL▼no_receipt!";

constexpr const char* kCouponOk = "쿠폰 보상이 지급되었습니다.";
constexpr const char* kCouponUnknown = "존재하지 않는 쿠폰입니다.";
constexpr const char* kCouponUsed = "이미 사용한 쿠폰입니다.";
constexpr const char* kCouponNoAccount = "계정 정보를 확인할 수 없습니다.";

// A configuration built in code may lack the draws: then the default's.
DrawTable ConfiguredDraw(const ServerConfig& config, const std::string& kind) {
    auto it = config.draws.find(kind);
    const DrawConfig draw = it != config.draws.end() ? it->second : ServerConfig::Default().draws.at(kind);
    return DrawTable::Fixed(draw.levelExps, draw.weights);
}

ScriptReply StatusMsg(const char* status, const char* msg) {
    return JsonReply({{"status", status}, {"msg", msg}});
}

// A successful list of the mail scripts.
ScriptReply ListReply(nlohmann::ordered_json data) {
    nlohmann::ordered_json reply;
    reply["status"] = kDone;
    reply["msg"] = "";
    reply["data"] = std::move(data);
    return JsonReply(reply);
}

}  // namespace

// --- Request fields ---------------------------------------------------------------------------

// A field given twice is ambiguous (one part of the server could read one value, another part
// the other), so such a request is refused before any script sees it.
class Scripts::Request {
public:
    // Points into `fields`, which outlive the request: a save's record is not copied again.
    explicit Request(const Fields& fields) {
        for (const auto& [name, value] : fields)
            if (!values_.emplace(name, &value).second) duplicated_ = true;
    }
    bool duplicated() const { return duplicated_; }
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    const std::string& Get(const std::string& name) const {
        static const std::string empty;
        auto it = values_.find(name);
        return it == values_.end() ? empty : *it->second;
    }

private:
    std::map<std::string, const std::string*> values_;
    bool duplicated_ = false;
};

// --- Dispatch and switches --------------------------------------------------------------------

Scripts::Scripts(Store& store, ServerClock& clock, const ServerConfig& config, std::size_t maxRecordBytes,
                 std::size_t maxErrorReports)
    : store_(store), clock_(clock), bannedWords_(config.bannedWords), maxRecordBytes_(maxRecordBytes),
      maxErrorReports_(maxErrorReports), configRecord_(config.record),
      auraDraws_(ConfiguredDraw(config, "aura"), std::random_device{}()),
      petDraws_(ConfiguredDraw(config, "pet"), std::random_device{}()) {
    for (const auto& coupon : config.coupons) store_.PutCoupon(coupon.code, coupon.reward.dump());
}

// One table for routing and for the list of names.
const std::vector<std::pair<std::string, Scripts::Handler>>& Scripts::Table() {
    static const std::vector<std::pair<std::string, Handler>> table = {
        {"time_check.php", &Scripts::TimeCheck},
        {"get_config.php", &Scripts::GetConfig},
        {"save_data.php", &Scripts::SaveData},
        {"load_data.php", &Scripts::LoadData},
        {"check_user.php", &Scripts::CheckUser},
        {"update_inside_id.php", &Scripts::UpdateInsideId},
        {"write_error_log.php", &Scripts::WriteErrorLog},
        {"coupon_proc.php", &Scripts::CouponProc},
        {"shop_log.php", &Scripts::ShopLogScript},
        {"stage_rank_up.php", &Scripts::StageRankUp},
        {"get_rank.php", &Scripts::GetRank},
        {"get_stage_rank.php", &Scripts::GetStageRank},
        {"guild/get_guild_ranking.php", &Scripts::GetGuildRanking},
        {"dragon_rank_up.php", &Scripts::DragonRankUp},
        {"get_dragon_my_rank.php", &Scripts::GetDragonMyRank},
        {"get_dragon_rank.php", &Scripts::GetDragonRank},
        {"api/draw_proc.php", &Scripts::DrawProc},
        {"api/aura_draw_proc.php", &Scripts::AuraDrawProc},
        {"api/pet_draw_proc.php", &Scripts::PetDrawProc},
        {"guild/guild_list.php", &Scripts::GuildList},
        {"guild/guild_proc.php", &Scripts::GuildProc},
        {"post_list.php", &Scripts::PostList},
        {"post_proc.php", &Scripts::PostProc},
        {"purchase_check.php", &Scripts::PurchaseCheck},
        {"get_inapp.php", &Scripts::GetInapp},
        {"use_inapp.php", &Scripts::UseInapp},
    };
    return table;
}

const std::vector<std::string>& Scripts::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& entry : Table()) list.push_back(entry.first);
        return list;
    }();
    return names;
}

ScriptReply Scripts::Handle(std::string_view script, const Fields& fields) {
    const auto& table = Table();
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == script; });
    if (it == table.end()) return ScriptReply{404, "not found"};

    Request request(fields);
    if (request.duplicated()) {
        if (script == "coupon_proc.php" || script == "guild/guild_proc.php" || script == "post_list.php" ||
            script == "post_proc.php")
            return StatusMsg(kFailed, kBadRequest);
        if (script == "purchase_check.php") return TextReply(kReceiptRefused);
        // the game reads an empty body as the failure
        if (script == "api/draw_proc.php" || script == "api/aura_draw_proc.php" || script == "api/pet_draw_proc.php")
            return TextReply("");
        return TextReply(kBadRequest);
    }
    std::lock_guard lock(mutex_);
    return (this->*(it->second))(request);
}

void Scripts::SetMaintenance(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    maintenance_ = std::move(message);
    configRecord_["gc_check"] = maintenance_ ? "Y" : "N";
    if (maintenance_) configRecord_["gc_check_msg"] = *maintenance_;
}

void Scripts::SetConfigRecord(const nlohmann::ordered_json& record) {
    std::lock_guard lock(mutex_);
    configRecord_ = record;
}

void Scripts::SetConfigValue(const std::string& key, const nlohmann::ordered_json& value) {
    std::lock_guard lock(mutex_);
    configRecord_[key] = value;
}

nlohmann::ordered_json Scripts::ConfigRecord() const {
    std::lock_guard lock(mutex_);
    return configRecord_;
}

// --- Time and configuration -------------------------------------------------------------------

// "yyyy-MM-dd/HH:mm:ss/W@<last save>"; the last save is the server time of the account's last
// stored upload, or now for an account that has none (nothing was offline).
ScriptReply Scripts::TimeCheck(const Request& request) {
    ServerClock::Time now = clock_.Now();
    std::string lastSave;
    const std::string& userId = request.Get("user_id");
    if (Validation::IsId(userId)) {
        if (auto stamp = store_.LastSave(userId)) lastSave = *stamp;
    }
    if (lastSave.empty()) lastSave = ServerClock::Format(now);
    return TextReply(ServerClock::FormatDate(now) + "/" + ServerClock::FormatTimeOfDay(now) + "/" +
                std::to_string(ServerClock::Weekday(now)) + "@" + lastSave);
}

ScriptReply Scripts::GetConfig(const Request&) {
    nlohmann::ordered_json reply;
    reply["status"] = "SUCCESS";
    reply["msg"] = "";
    reply["data"] = nlohmann::ordered_json::array({configRecord_});
    return JsonReply(reply);
}

// --- Saving and loading -----------------------------------------------------------------------

std::optional<std::string> Scripts::CheckRecord(const std::string& data) const {
    if (data.empty()) return kRecordMalformed;
    if (data.size() > maxRecordBytes_) return kRecordTooLarge;
    auto bytes = Base64::Decode(data);
    // A record the game could not read back would lose the account at its next start.
    if (!bytes || RecordCheck::Check(*bytes)) return kRecordMalformed;
    return std::nullopt;
}

// Three forms: the regular upload (with client_version), the exit panel's upload (inside_id and
// log_type but no client_version) and a new account's first save (name, user_id, data only).
ScriptReply Scripts::SaveData(const Request& request) {
    bool regular = request.Has("client_version");
    if (!regular && !request.Has("inside_id") && !request.Has("log_type")) return SaveNewAccount(request);

    const std::string& userId = request.Get("user_id");
    const std::string& insideId = request.Get("inside_id");
    const std::string& logType = request.Get("log_type");
    const std::string& name = request.Get("name");
    const std::string& clientVersion = request.Get("client_version");
    if (!Validation::IsId(userId) || (!insideId.empty() && !Validation::IsId(insideId, Validation::kMaxDeviceIdBytes)) ||
        !Validation::IsPlainText(logType, Validation::kMaxLogTypeBytes) ||
        !Validation::IsPlainText(name, Validation::kMaxNameBytes) || (regular && !Validation::IsVersion(clientVersion)))
        return TextReply(kBadRequest);

    if (maintenance_) return TextReply(std::string(kMaintenanceMarker) + "@" + *maintenance_);
    auto account = store_.FindAccountHead(userId);
    if (!account) return TextReply(kNoAccount);
    if (account->banned) return TextReply(kBanned);
    if (!account->insideId.empty() && account->insideId != insideId) return TextReply(kOtherDevice);
    const std::string& data = request.Get("data");
    if (auto refusal = CheckRecord(data)) return TextReply(*refusal);

    Upload upload;
    upload.userId = userId;
    upload.form = regular ? "regular" : "exit";
    upload.logType = logType;
    upload.clientVersion = clientVersion;
    upload.name = name;
    upload.serverTime = ServerClock::Format(clock_.Now());
    upload.dataSize = data.size();
    // The first upload that names a device binds an account made by the new-account form.
    store_.StoreRecord(userId, data, insideId, upload);
    return TextReply(kUpdateOk);
}

ScriptReply Scripts::SaveNewAccount(const Request& request) {
    const std::string& userId = request.Get("user_id");
    const std::string& name = request.Get("name");
    const std::string& data = request.Get("data");
    if (!Validation::IsId(userId)) return TextReply(kBadRequest);
    if (maintenance_) return TextReply(std::string(kMaintenanceMarker) + "@" + *maintenance_);
    if (Validation::CheckNickname(name, bannedWords_) != Validation::Nickname::Ok) return TextReply(kNicknameRefused);
    if (auto refusal = CheckRecord(data)) return TextReply(*refusal);

    // A retry of the same first save (its reply was lost) is accepted until a device is bound.
    auto existing = store_.FindAccountHead(userId);
    if (existing) {
        if (existing->banned || !existing->insideId.empty() || existing->nickname != name) return TextReply(kAccountExists);
    }
    if (auto owner = store_.NicknameOwner(name); owner && *owner != userId) return TextReply(kNicknameTakenOnSave);

    Upload upload;
    upload.userId = userId;
    upload.form = "new";
    upload.name = name;
    upload.serverTime = ServerClock::Format(clock_.Now());
    upload.dataSize = data.size();
    store_.CreateAccount(userId, name, data, upload);
    if (!existing) SendWelcomeMail(userId);
    return TextReply(kNewAccountOk);
}

// The stored Base64 text as it was uploaded; 404 with an empty body when there is none.
ScriptReply Scripts::LoadData(const Request& request) {
    const std::string& userId = request.Get("user_id");
    if (!Validation::IsId(userId)) return ScriptReply{400, ""};
    auto account = store_.FindAccount(userId);
    if (!account || account->record.empty()) return ScriptReply{404, ""};
    return TextReply(account->record);
}

// --- Account check and device -----------------------------------------------------------------

ScriptReply Scripts::CheckUser(const Request& request) {
    if (request.Has("name")) return CheckNickname(request);

    const std::string& userId = request.Get("user_id");
    const std::string& insideId = request.Get("inside_id");
    if (!Validation::IsId(userId) || (!insideId.empty() && !Validation::IsId(insideId, Validation::kMaxDeviceIdBytes)))
        return TextReply(kBadRequest);
    auto account = store_.FindAccountHead(userId);
    if (!account) return TextReply(kNewUser);
    if (account->banned) return TextReply(kBanned);
    if (!account->insideId.empty() && account->insideId != insideId) return TextReply(kOtherDevice);
    if (account->insideId.empty() && !insideId.empty()) store_.BindDevice(userId, insideId);
    return TextReply(kExistingUser);
}

// "가능닉네임" exactly when the name passes the sign-up rules and no other account holds it.
ScriptReply Scripts::CheckNickname(const Request& request) {
    const std::string& name = request.Get("name");
    const std::string& userId = request.Get("user_id");
    const std::string& insideId = request.Get("inside_id");
    if (!Validation::IsId(userId) || (!insideId.empty() && !Validation::IsId(insideId, Validation::kMaxDeviceIdBytes)))
        return TextReply(kBadRequest);
    if (Validation::CheckNickname(name, bannedWords_) != Validation::Nickname::Ok) return TextReply(kNicknameRefused);
    if (auto owner = store_.NicknameOwner(name); owner && *owner != userId) return TextReply(kNicknameTaken);
    return TextReply(kNicknameOk);
}

// Moves the account to the device that asks: the device change the game offers after "기기변경".
ScriptReply Scripts::UpdateInsideId(const Request& request) {
    const std::string& userId = request.Get("user_id");
    const std::string& insideId = request.Get("inside_id");
    if (!Validation::IsId(userId) || !Validation::IsId(insideId, Validation::kMaxDeviceIdBytes)) return TextReply(kFailed);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned) return TextReply(kFailed);
    store_.BindDevice(userId, insideId);
    return TextReply(kDone);
}

// --- Reports and coupons ----------------------------------------------------------------------

bool Scripts::TakeReportAllowance(const std::string& userId) {
    bool known = !userId.empty() && store_.FindAccountHead(userId).has_value();
    auto& times = reportTimes_[known ? userId : std::string()];
    ServerClock::Time now = clock_.Now();
    // Times outside the last hour, later ones too (a clock set back), no longer count.
    std::erase_if(times, [&](ServerClock::Time t) { return t <= now - std::chrono::hours(1) || t > now; });
    if (times.size() >= (known ? kReportsPerAccountPerHour : kReportsWithoutAccountPerHour)) return false;
    times.push_back(now);
    return true;
}

ScriptReply Scripts::WriteErrorLog(const Request& request) {
    const std::string& userId = request.Get("user_id");
    const std::string& nickname = request.Get("nickname");
    // A failure before sign-in has no account yet.
    if ((!userId.empty() && !Validation::IsId(userId)) || !Validation::IsPlainText(nickname, Validation::kMaxNameBytes))
        return TextReply(kFailed);
    if (!TakeReportAllowance(userId)) return TextReply(kFailed);
    ErrorReport report{userId, nickname, Validation::TruncateUtf8(request.Get("log_data"), Validation::kMaxErrorLogBytes),
                       ServerClock::Format(clock_.Now())};
    store_.AddErrorReport(report, maxErrorReports_);
    return TextReply(kDone);
}

// Exact match against the coupon table; each account can use a code once. The goods stay with
// the use for the mail that delivers them; the game grants nothing itself.
ScriptReply Scripts::CouponProc(const Request& request) {
    const std::string& userId = request.Get("user_id");
    const std::string& code = request.Get("code");
    if (!Validation::IsId(userId)) return StatusMsg(kFailed, kCouponNoAccount);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned) return StatusMsg(kFailed, kCouponNoAccount);
    if (!Validation::IsCouponCode(code)) return StatusMsg(kFailed, kCouponUnknown);
    auto reward = store_.FindCoupon(code);
    if (!reward) return StatusMsg(kFailed, kCouponUnknown);
    if (!store_.RedeemCoupon(CouponUse{code, userId, *reward, ServerClock::Format(clock_.Now())}))
        return StatusMsg(kFailed, kCouponUsed);
    return StatusMsg("SUCCESS", kCouponOk);
}

// The game reports every completed purchase and ignores the reply. Each field is bounded and the
// counts are whole numbers (empty for the mission totals, which have none); the row goes in with
// the server's time.
ScriptReply Scripts::ShopLogScript(const Request& request) {
    constexpr std::size_t kMaxGoodsBytes = 512;
    const std::string& userId = request.Get("user_id");
    const std::string& itemIdx = request.Get("item_idx");
    const std::string& nowCount = request.Get("now_count");
    const std::string& limitCount = request.Get("limit_count");
    auto countOrEmpty = [](const std::string& text) { return text.empty() || Validation::IsInteger(text); };
    if (!Validation::IsId(userId) || !Validation::IsInteger(itemIdx) ||
        !Validation::IsId(request.Get("use_goods"), 32) ||
        !Validation::IsPlainText(request.Get("goods_types"), kMaxGoodsBytes) ||
        !Validation::IsPlainText(request.Get("goods_counts"), kMaxGoodsBytes) || !countOrEmpty(nowCount) ||
        !countOrEmpty(limitCount))
        return TextReply(kFailed);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned) return TextReply(kFailed);
    store_.AddShopLog(ShopLog{userId, std::stoll(itemIdx), request.Get("use_goods"), request.Get("goods_types"),
                              request.Get("goods_counts"), nowCount, limitCount, ServerClock::Format(clock_.Now())});
    return TextReply(kDone);
}

// --- Ranking ----------------------------------------------------------------------------------

// Ranks under the account's own nickname only, so no one can post a score under another's name.
ScriptReply Scripts::StageRankUp(const Request& request) {
    const std::string& userId = request.Get("user_id");
    const std::string& nickname = request.Get("nickname");
    const std::string& stage = request.Get("stage");
    const std::string& level = request.Get("level");
    const std::string& skin = request.Get("skin_index");
    if (!Validation::IsId(userId) || !Validation::IsCount(stage) || !Validation::IsCount(level) ||
        (!skin.empty() && !Validation::IsSkinName(skin)))
        return TextReply(kFailed);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned || account->nickname.empty() || account->nickname != nickname)
        return TextReply(kFailed);
    store_.PutStageRank(userId, nickname, std::stoll(stage), std::stoll(level), skin, ServerClock::Format(clock_.Now()));
    return TextReply(kDone);
}

ScriptReply Scripts::GetRank(const Request& request) {
    const std::string& nickname = request.Get("nickname");
    if (!Validation::IsPlainText(nickname, Validation::kMaxNameBytes) || nickname.empty()) return TextReply("-");
    auto rank = store_.StageRank(nickname);
    return TextReply(rank ? std::to_string(*rank) : "-");
}

// The board's list time comes back in the query; anything but the current one gets the list.
ScriptReply Scripts::GetStageRank(const Request& request) {
    return TextReply(boards_.StageBoard(request.Get("date"), clock_.Now()));
}

ScriptReply Scripts::GetGuildRanking(const Request&) {
    auto list = nlohmann::ordered_json::array();
    for (const GuildRankRow& row : store_.TopGuilds(RankBoards::kBoardSize))
        list.push_back({{"gg_name", row.name}, {"gg_exp", row.exp}, {"score", row.score}, {"reward", 0},
                        {"rank", std::to_string(row.rank)}});
    nlohmann::ordered_json reply;
    reply["rankingList"] = std::move(list);
    return JsonReply(reply);
}

void Scripts::AttachWorldBoss(WorldBossScores& scores) {
    std::lock_guard lock(mutex_);
    worldBoss_ = &scores;
}

namespace {

// The worn costume and the level of a stored record, for the ranking's rows; a record that
// cannot be read gives the defaults.
void ReadRankLook(const std::string& recordBase64, WorldBossScore& score) {
    score.skin = "0";
    auto json = Base64::Decode(recordBase64);
    if (!json) return;
    nlohmann::json record = nlohmann::json::parse(*json, nullptr, false);
    if (!record.is_object()) return;
    if (auto it = record.find("equipCostumeName"); it != record.end() && it->is_string() &&
                                                   Validation::IsSkinName(it->get<std::string>()))
        score.skin = it->get<std::string>();
    if (auto it = record.find("level"); it != record.end() && it->is_number_integer()) score.level = it->get<std::int64_t>();
}

}  // namespace

// The best of the period is kept under the account's own nickname, whoever sends it; a score
// outside [1, 10) x 10^[0, kMaxExponent] is refused and stores nothing.
ScriptReply Scripts::DragonRankUp(const Request& request) {
    if (!worldBoss_) return TextReply(kFailed);
    const std::string& userId = request.Get("user_id");
    const std::string& exponentText = request.Get("score_exponent");
    const std::optional<double> mantissa = WorldBossScores::ParseMantissa(request.Get("score_mantissa"));
    if (!Validation::IsId(userId) || !mantissa || *mantissa < 1 || *mantissa >= 10 || !Validation::IsCount(exponentText))
        return TextReply(kFailed);
    const std::int64_t exponent = std::stoll(exponentText);
    if (exponent > WorldBossScores::kMaxExponent) return TextReply(kFailed);
    auto account = store_.FindAccount(userId);
    if (!account || account->banned || account->nickname.empty()) return TextReply(kFailed);
    const ServerClock::Time now = clock_.Now();
    WorldBossScore score;
    score.userId = userId;
    score.nickname = account->nickname;
    score.mantissa = *mantissa;
    score.exponent = exponent;
    score.serverTime = ServerClock::Format(now);
    ReadRankLook(account->record, score);
    worldBoss_->PutBest(score, worldBoss_->Period(now));
    return TextReply(kDone);
}

// The account's first ask of a period answers "RESET_SCORE"; later ones its rank, or "-". Only
// the account itself (its user_id beside the nickname) takes the reset: anyone else asking by
// that nickname would take the new period's entries from it.
ScriptReply Scripts::GetDragonMyRank(const Request& request) {
    const std::string& nickname = request.Get("nickname");
    if (!worldBoss_ || nickname.empty() || !Validation::IsPlainText(nickname, Validation::kMaxNameBytes))
        return TextReply("-");
    const std::optional<std::string> owner = store_.NicknameOwner(nickname);
    if (!owner) return TextReply("-");
    const std::string period = worldBoss_->Period(clock_.Now());
    if (request.Get("user_id") == *owner && worldBoss_->FirstAsk(*owner, period)) return TextReply("RESET_SCORE");
    auto rank = worldBoss_->Rank(*owner, period);
    return TextReply(rank ? std::to_string(*rank) : "-");
}

// The world-boss board of the current period, built like the stage board.
ScriptReply Scripts::GetDragonRank(const Request& request) {
    if (!worldBoss_) return TextReply("skip");
    return TextReply(boards_.DragonBoard(request.Get("date"), clock_.Now(), *worldBoss_));
}

// --- Guilds -----------------------------------------------------------------------------------

namespace {

nlohmann::ordered_json GuildJson(const GuildRow& guild) {
    return {{"gg_idx", guild.idx},           {"gg_join", guild.joinType},         {"gg_name", guild.name},
            {"gg_master", guild.master},     {"gg_exp", guild.exp},               {"gg_limitstage", guild.limitStage},
            {"gg_membercount", guild.memberCount}, {"gg_maxcount", Store::kGuildCapacity}, {"gg_channel", ""},
            {"gg_notice", guild.notice},     {"gg_info", guild.info},             {"gg_regdate", guild.regdate},
            {"gg_totalscore", guild.totalScore}};
}

nlohmann::ordered_json MemberJson(const GuildMemberRow& member) {
    return {{"gu_nick", member.nickname},     {"gu_skininfo", member.skin},     {"gg_idx", member.guildIdx},
            {"gu_idx", member.idx},           {"gu_maxstage", member.maxStage}, {"gu_gstatus", member.status},
            {"gu_gregdate", member.regdate},  {"gu_lastdate", member.lastdate}, {"gu_gcontri", member.contri},
            {"gu_mission_count", member.missionCount}, {"gu_score_all", member.scoreAll}, {"gu_score", member.score}};
}

template <typename Row, typename ToJson>
nlohmann::ordered_json JsonList(const std::vector<Row>& rows, ToJson toJson) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& row : rows) list.push_back(toJson(row));
    return list;
}

const char* GuildRefusal(GuildResult result) {
    switch (result) {
        case GuildResult::Done: return "";
        case GuildResult::NoAccount: return kCouponNoAccount;
        case GuildResult::HasGuild: return "이미 길드에 가입했거나 가입 신청 중입니다.";
        case GuildResult::NameTaken: return "이미 사용 중인 길드 이름입니다.";
        case GuildResult::NotMaster: return "길드장만 할 수 있습니다.";
        case GuildResult::NotMember: return "길드에 가입되어 있지 않습니다.";
        case GuildResult::MasterCannotLeave: return "길드장은 탈퇴할 수 없습니다.";
        case GuildResult::NotApplicant: return "가입 신청 상태가 아닙니다.";
        case GuildResult::NoGuild: return "존재하지 않는 길드입니다.";
        case GuildResult::NotTarget: return "대상 유저를 찾을 수 없습니다.";
        case GuildResult::Full: return "길드 인원이 가득 찼습니다.";
        case GuildResult::Condition: return "가입 조건을 만족하지 않습니다.";
        case GuildResult::ApplicantsWaiting: return "길드에 가입 신청한 유저가 있으면 자유가입으로 수정할 수 없습니다.";
        case GuildResult::DailyLimit: return "오늘은 더 이상 길드 미션을 완료할 수 없습니다.";
    }
    return kBadRequest;
}

ScriptReply GuildReply(GuildResult result) {
    return result == GuildResult::Done ? StatusMsg(kDone, "") : StatusMsg(kFailed, GuildRefusal(result));
}

const char* GuildTextRefusal(Validation::GuildText text) {
    switch (text) {
        case Validation::GuildText::Ok: return "";
        case Validation::GuildText::DigitsOnly: return "숫자 이외에 한 가지 이상 문자를 포함해주세요.";
        case Validation::GuildText::Length: return "글자 수가 맞지 않습니다.";
        case Validation::GuildText::Banned: return "금지된 문자가 포함되어있습니다.";
        case Validation::GuildText::Symbol:
        case Validation::GuildText::Separator: return "특수문자는 포함할 수 없습니다.";
        case Validation::GuildText::NotUtf8: return kBadRequest;
    }
    return kBadRequest;
}

constexpr std::size_t kMaxSiegeDigits = 30;   // a siege score beyond this is no real run

// A decimal index the game sends as user_idx or gidx.
std::optional<std::int64_t> ReadIndex(const std::string& text) {
    if (!Validation::IsCount(text)) return std::nullopt;
    return std::stoll(text);
}

}  // namespace

// Not a status reply: the game applies it as it comes. An id that is no account gets a status
// refusal, which the game's reader leaves unapplied.
ScriptReply Scripts::GuildList(const Request& request) {
    const std::string& userId = request.Get("user_id");
    if (!Validation::IsId(userId)) return StatusMsg(kFailed, kCouponNoAccount);
    auto view = store_.ViewGuild(userId, ServerClock::Format(clock_.Now()));
    if (!view) return StatusMsg(kFailed, kCouponNoAccount);
    bool member = view->guild && view->self;
    nlohmann::ordered_json reply;
    reply["is_guild_member"] = member;
    reply["gu_gstatus"] = view->status;
    if (member) {
        reply["guilds"] = nlohmann::ordered_json::array({GuildJson(*view->guild)});
        reply["guild_member"] = JsonList(view->members, MemberJson);
        reply["guild_wait"] = JsonList(view->waiting, MemberJson);
        auto byScore = view->members;
        std::stable_sort(byScore.begin(), byScore.end(), [](const auto& a, const auto& b) {
            return a.scoreAll.size() != b.scoreAll.size() ? a.scoreAll.size() > b.scoreAll.size() : a.scoreAll > b.scoreAll;
        });
        reply["guild_member_score"] = JsonList(byScore, MemberJson);
        reply["my_guild_member_info"] = nlohmann::ordered_json::array({MemberJson(*view->self)});
    } else {
        reply["guilds"] = JsonList(view->offered, GuildJson);
        reply["guild_member"] = nlohmann::ordered_json::array();
        reply["guild_wait"] = nlohmann::ordered_json::array();
        reply["guild_member_score"] = nlohmann::ordered_json::array();
        reply["my_guild_member_info"] = nlohmann::ordered_json::array();
    }
    return JsonReply(reply);
}

std::optional<std::string> Scripts::ReadGuildInput(const Request& request, bool withName, GuildInput& out) const {
    if (withName) {
        out.name = request.Get("guild_name");
        if (auto check = Validation::CheckGuildName(out.name, bannedWords_); check != Validation::GuildText::Ok)
            return std::string("길드 이름 : ") + GuildTextRefusal(check);
    }
    out.joinType = request.Get("guild_jointype");
    if (out.joinType != "A" && out.joinType != "D") return std::string(kBadRequest);
    const std::string& limit = request.Get("guild_limitstage");
    if (!Validation::IsCount(limit) || std::stoll(limit) > 2147483647) return std::string("가입 조건 : 숫자만 입력할 수 있습니다.");
    out.limitStage = std::stoll(limit);
    out.notice = request.Get("guild_notice");
    if (auto check = Validation::CheckGuildText(out.notice, bannedWords_); check != Validation::GuildText::Ok)
        return std::string("길드 공지 : ") + GuildTextRefusal(check);
    out.info = request.Get("guild_info");
    if (auto check = Validation::CheckGuildText(out.info, bannedWords_); check != Validation::GuildText::Ok)
        return std::string("길드 소개 : ") + GuildTextRefusal(check);
    return std::nullopt;
}

// Every operation names its caller by user_id; the store decides, in one transaction each, what
// that account may do to whom.
ScriptReply Scripts::GuildProc(const Request& request) {
    const std::string& type = request.Get("type");
    const std::string& userId = request.Get("user_id");
    if (!Validation::IsId(userId)) return StatusMsg(kFailed, kCouponNoAccount);
    std::string now = ServerClock::Format(clock_.Now());
    const std::string& skin = request.Get("skin_index");
    bool skinOk = skin.empty() || Validation::IsSkinName(skin);

    if (type == "guild_create" || type == "guild_infochange") {
        bool create = type == "guild_create";
        GuildInput input;
        if (auto refusal = ReadGuildInput(request, create, input)) return StatusMsg(kFailed, refusal->c_str());
        if (create) {
            if (!skinOk) return StatusMsg(kFailed, kBadRequest);
            input.skin = skin;
            return GuildReply(store_.CreateGuild(userId, input, now));
        }
        return GuildReply(store_.EditGuild(userId, input));
    }
    if (type == "guild_secession") return GuildReply(store_.LeaveGuild(userId));
    if (type == "guild_cancel") return GuildReply(store_.CancelJoin(userId));
    if (type == "guild_skin_change") {
        if (skin.empty() || !skinOk) return StatusMsg(kFailed, kBadRequest);
        return GuildReply(store_.ChangeGuildSkin(userId, skin));
    }
    if (type == "guild_join") {
        auto guildIdx = ReadIndex(request.Get("gidx"));
        if (!guildIdx || !skinOk) return StatusMsg(kFailed, kBadRequest);
        return GuildReply(store_.JoinGuild(userId, *guildIdx, skin, now));
    }
    if (type == "guild_mission_complete") {
        auto missions = ReadIndex(request.Get("mission_count"));
        auto contri = ReadIndex(request.Get("gcontri"));
        if (!missions || !contri || *missions < 1 || *missions > Store::kGuildMissionsPerDay ||
            *contri != Store::kGuildMissionContri * *missions)
            return StatusMsg(kFailed, kBadRequest);
        return GuildReply(store_.ReportGuildMissions(userId, *missions, ServerClock::FormatDate(clock_.Now())));
    }
    if (type == "time_check") {
        // Around midnight the day's guild tallies turn over.
        std::string time = ServerClock::FormatTimeOfDay(clock_.Now());
        if (time >= "23:50" || time < "00:10") return StatusMsg(kFailed, "00시 10분 부터 이용할 수 있습니다.");
        return GuildReply(store_.CheckGuildMember(userId));
    }
    auto target = ReadIndex(request.Get("user_idx"));
    if (type == "guild_dungeon_score_up") {
        std::string score = request.Get("gu_score");
        const bool digits = !score.empty() && score.size() <= kMaxSiegeDigits &&
                            std::all_of(score.begin(), score.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!target || !digits) return StatusMsg(kFailed, kBadRequest);
        score.erase(0, std::min(score.find_first_not_of('0'), score.size() - 1));
        std::string best;
        GuildResult result = store_.PostSiegeScore(userId, *target, score, ServerClock::FormatDate(clock_.Now()), best);
        if (result != GuildResult::Done) return GuildReply(result);
        return JsonReply({{"status", kDone}, {"msg", ""}, {"score", best}});
    }
    if (type == "guild_accept") {
        if (!target) return StatusMsg(kFailed, kBadRequest);
        return GuildReply(store_.AcceptApplicant(userId, *target, now));
    }
    auto guildIdx = ReadIndex(request.Get("gidx"));
    bool targeted = type == "guild_ben" || type == "guild_masterchange" || type == "guild_disaccpet";
    if (!targeted || !target || !guildIdx) return StatusMsg(kFailed, kBadRequest);
    if (type == "guild_ben") return GuildReply(store_.BanMember(userId, *guildIdx, *target));
    if (type == "guild_masterchange") return GuildReply(store_.HandOverMaster(userId, *guildIdx, *target));
    return GuildReply(store_.RejectApplicant(userId, *guildIdx, *target));
}

// --- Mail -------------------------------------------------------------------------------------

namespace {

constexpr const char* kMailNoAccount = "계정 정보를 확인할 수 없습니다.";
constexpr const char* kMailNothingClaimed = "이미 수령했거나 기간이 지난 우편입니다.";

}  // namespace

void Scripts::AttachMail(MailBox& mail, std::vector<WelcomeMail> welcome) {
    std::lock_guard lock(mutex_);
    mail_ = &mail;
    welcomeMails_ = std::move(welcome);
}

void Scripts::SendWelcomeMail(const std::string& userId) {
    if (!mail_) return;
    ServerClock::Time now = clock_.Now();
    for (const auto& welcome : welcomeMails_)
        mail_->Put(userId, welcome.title, welcome.code, welcome.count, now + std::chrono::days(welcome.days));
}

// Every member as text, as the game reads them; the remaining time is the server's own wording.
ScriptReply Scripts::PostList(const Request& request) {
    const std::string& userId = request.Get("user_id");
    if (!mail_ || !Validation::IsId(userId)) return StatusMsg(kFailed, kBadRequest);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned) return StatusMsg(kFailed, kMailNoAccount);
    ServerClock::Time now = clock_.Now();
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const auto& mail : mail_->Open(userId, now)) {
        data.push_back({{"title", mail.title},
                        {"item", std::to_string(mail.code)},
                        {"item_count", std::to_string(mail.count)},
                        {"idx", std::to_string(mail.idx)},
                        {"remaining_time", MailBox::RemainingText(now, mail.expires)}});
    }
    return ListReply(std::move(data));
}

// Claims only the caller's own open mail among the listed ids, at once; "claimed" names what was
// removed, so the game credits no mail that stayed on the server.
ScriptReply Scripts::PostProc(const Request& request) {
    const std::string& userId = request.Get("user_id");
    if (!mail_ || !Validation::IsId(userId)) return StatusMsg(kFailed, kBadRequest);
    auto ids = MailBox::ParseIds(request.Get("postidx"));
    if (!ids) return StatusMsg(kFailed, kBadRequest);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned) return StatusMsg(kFailed, kMailNoAccount);
    auto claimed = mail_->Claim(userId, *ids, clock_.Now());
    if (claimed.empty()) return StatusMsg(kFailed, kMailNothingClaimed);
    std::string list;
    for (std::int64_t id : claimed) list += (list.empty() ? "" : ",") + std::to_string(id);
    nlohmann::ordered_json reply;
    reply["status"] = kDone;
    reply["msg"] = "";
    reply["claimed"] = list;
    return JsonReply(reply);
}

// --- Summon draws -----------------------------------------------------------------------------

void Scripts::SetDrawSeed(std::uint64_t seed) {
    draws_.Reseed(seed);
    auraDraws_.Reseed(seed + 1);
    petDraws_.Reseed(seed + 2);
}

ScriptReply Scripts::DrawWith(DrawScript& script, const Request& request) {
    auto field = [&request](const char* name) -> std::optional<std::string> {
        if (!request.Has(name)) return std::nullopt;
        return request.Get(name);
    };
    std::string body = script.Draw(field("draw"), field("count"));
    if (body.empty()) return TextReply("");
    return ScriptReply{200, std::move(body), "application/json"};
}

ScriptReply Scripts::DrawProc(const Request& request) { return DrawWith(draws_, request); }
ScriptReply Scripts::AuraDrawProc(const Request& request) { return DrawWith(auraDraws_, request); }
ScriptReply Scripts::PetDrawProc(const Request& request) { return DrawWith(petDraws_, request); }

// --- Real-money receipts ----------------------------------------------------------------------

void Scripts::AttachPurchases(PurchaseBook& purchases, std::string receiptKey) {
    std::lock_guard lock(mutex_);
    purchases_ = &purchases;
    receiptKey_ = std::move(receiptKey);
}

// Believes only the receipt: its signature, then its product and price; the sent price is kept
// for the record. A transaction is accepted again for the account that recorded it (a check whose
// reply was lost is repeated), with no second mail.
ScriptReply Scripts::PurchaseCheck(const Request& request) {
    const std::string& userId = request.Get("user_id");
    if (!purchases_ || !Validation::IsId(userId)) return TextReply(kReceiptRefused);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned) return TextReply(kReceiptRefused);
    auto receipt = PurchaseBook::Verify(request.Get("data"), receiptKey_);
    if (!receipt) return TextReply(kReceiptRefused);
    std::string_view sentPrice = request.Get("price");
    if (sentPrice.size() > 20) sentPrice = sentPrice.substr(0, 20);
    if (purchases_->Record(userId, *receipt, sentPrice, clock_.Now()) == PurchaseBook::Outcome::OtherAccount)
        return TextReply(kReceiptRefused);
    return TextReply(std::string(kDone) + kPartSeparator + receipt->productId);
}

// --- Purchase mail ----------------------------------------------------------------------------

namespace {
constexpr const char* kInappNotClaimable = "이미 수령했거나 존재하지 않는 우편입니다.";
}  // namespace

ScriptReply Scripts::GetInapp(const Request& request) {
    const std::string& userId = request.Get("user_id");
    if (!purchases_ || !Validation::IsId(userId)) return StatusMsg(kFailed, kBadRequest);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned) return StatusMsg(kFailed, kMailNoAccount);
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const auto& mail : purchases_->Mails(userId, true))
        data.push_back({{"product_id", mail.productId}, {"unique_id", mail.uniqueId}});
    return ListReply(std::move(data));
}

// The claim names its mail by id alone: the ids are 128 random bits that only their owner's list
// shows. All of them must be unused mail of one account in good standing, or none is marked.
ScriptReply Scripts::UseInapp(const Request& request) {
    if (!purchases_) return StatusMsg(kFailed, kBadRequest);
    auto ids = PurchaseBook::ParseUniqueIds(request.Get("unique_id"));
    if (!ids) return StatusMsg(kFailed, kBadRequest);
    bool used = purchases_->Use(*ids, [this](const std::string& userId) {
        auto account = store_.FindAccountHead(userId);
        return account && !account->banned;
    });
    if (!used) return StatusMsg(kFailed, kInappNotClaimable);
    return StatusMsg(kDone, "");
}

}  // namespace gameserver
