// Sections: list · rebuild · claims · settling a claim without reply · replies
#include "shop/InappPostManager.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "shop/InappPostItem.h"
#include "shop/PostManager.h"
#include "startup/CheckManager.h"
#include "startup/ShowPanel.h"

#include "platform/HttpClient.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

namespace {

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// Lowercase only: an id with "A" to "F" fails. The test also keeps commas out of ids, which the
// claim request relies on, since it joins them with commas.
bool IsUniqueId(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Added in 64 bits and capped at the int maximum, so a long list can't turn a total negative.
int SaturatingAdd(int total, int count) {
    long long sum = static_cast<long long>(total) + count;
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

std::string JoinIds(const std::vector<InappRecord>& records) {
    std::string ids;
    for (const InappRecord& mail : records) ids += (ids.empty() ? "" : ",") + mail.unique_id;
    return ids;
}

// Writes the same two keys that `RecordsOf` reads, so a claim kept in the preferences can be read
// back as records.
nlohmann::json RecordsJson(const std::vector<InappRecord>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const InappRecord& mail : records) list.push_back({{"product_id", mail.product_id}, {"unique_id", mail.unique_id}});
    return list;
}

// Records read from a JSON array; those without a usable unique_id (or repeating one) are left out.
std::vector<InappRecord> RecordsOf(const nlohmann::json& list) {
    // Serves both the server's list and the claim kept in the preferences, so both follow the same
    // rules for ids.
    std::vector<InappRecord> out;
    std::set<std::string> seen;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) continue;
        // A missing or non-string field reads as empty text instead of throwing. An empty
        // `unique_id` then drops the record, while an empty `product_id` is kept and later counts
        // for no goods.
        auto text = [&entry](const char* key) {
            auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        InappRecord mail{text("product_id"), text("unique_id")};
        // The id enters `seen` only once it is well formed, and the first record with it wins. A
        // repeat let through would be counted twice in the totals and granted twice.
        if (!IsUniqueId(mail.unique_id) || !seen.insert(mail.unique_id).second) {
            engine::Debug::LogWarning("get_inapp.php: a purchase mail without a usable unique_id is left out");
            continue;
        }
        out.push_back(std::move(mail));
    }
    return out;
}

}  // namespace

// --- List -------------------------------------------------------------------------------------

void InappPostManager::OnEnable() {
    EventManager::RefreshPostEvent.Add(this, &InappPostManager::OnRefreshPost);
    // The zero delay asks for a list as soon as the mailbox opens; the cooldown in `GetPosts` may
    // still turn that call away.
    InvokeRepeating("PostUpdate", 0.0f, kListPeriod, [this] { PostUpdate(); });
}

void InappPostManager::OnDisable() {
    EventManager::RefreshPostEvent.Remove(this, &InappPostManager::OnRefreshPost);
    CancelInvoke("PostUpdate");
}

void InappPostManager::OnRefreshPost() { PostUpdate(); }

void InappPostManager::FixedUpdate() {
    GameController* game = GameController::Instance();
    if (game && game->inappPostCooltime > 0) game->inappPostCooltime -= engine::Time::fixedDeltaTime();
}

void InappPostManager::PostUpdate() { StartCoroutine(GetPosts()); }

// Asks the server for the list, settles a claim left without reply, then stores and draws the
// result. On failure the mailbox shows as empty, but `post_list` keeps the last good records.
engine::Routine InappPostManager::GetPosts() {
    GameController* game = GameController::Instance();
    // A claim credits what it sent; a list meanwhile would only show mail on its way out.
    if (!game || game->inappPostCooltime > 0 || game->duringGetInappPost) co_return;
    ClearList();
    // Set before the wait, so a second call while the request is under way stops at the test above
    // instead of sending another.
    game->inappPostCooltime = kCooltime;
    Show(none_gift, false);
    ReturnCells();
    platform::HttpFields form{{"user_id", DataController::user_id()}};
    platform::HttpReply reply = co_await platform::HttpClient::Current().Post(GameController::server_url + kListScript,
                                                                             std::move(form));
    std::optional<std::vector<InappRecord>> records;
    if (reply.ok()) records = ParseList(reply.text());
    // Covers a failed request and an unusable reply alike. A pending claim stays pending here:
    // without a real list, its mails would all look used and be granted.
    if (!records) {
        ClearList();
        Show(none_gift, true);
        // Looked up again, since the controller found before the wait may be gone by now.
        if (GameController* g = GameController::Instance()) g->isInappPost = false;
        co_return;
    }
    // Must come before the move on the next line, which empties `records`.
    SettleUnanswered(*records);
    post_list = std::move(*records);
    Refresh();
}

void InappPostManager::ClearList() {
    allItemCount_dia = allItemCount_mileage = 0;
    // An empty code is what `GetAllPost` takes for no mail, so a claim-all pressed while a list is
    // loading only shows the toast.
    AllButtonCode.clear();
}

void InappPostManager::ReturnCells() {
    // The pointers are dropped right after the cells go back, so a cell the pool hands out again
    // is not returned a second time from here.
    for (InappPostItem* cell : InappItems) cell->PushItem();
    InappItems.clear();
}

// --- Rebuild ----------------------------------------------------------------------------------

void InappPostManager::Refresh() {
    list_count = 0;
    ClearList();
    ReturnCells();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    for (std::size_t i = 0; i < post_list.size(); ++i) {
        const InappRecord& mail = post_list[i];
        // `list_count` counts records, not cells: 40 mails give at most 30 cells but a count of
        // 40. A failed spawn uses up its place, and no later mail takes it.
        if (list_count < kMaxCells && pools) {
            if (engine::GameObject* cell = pools->Spawn("InappItem", Contents)) {
                if (auto* item = cell->GetComponent<InappPostItem>()) {
                    InappItems.push_back(item);
                    item->SetItemInfo(mail.product_id, mail.unique_id);
                }
            }
        }
        // A mail with an unknown product adds nothing to the totals, yet its id still joins
        // `AllButtonCode` and it still counts as mail.
        if (const InappPostItem::Goods* goods = InappPostItem::GoodsOf(mail.product_id)) {
            allItemCount_dia = SaturatingAdd(allItemCount_dia, goods->dia);
            allItemCount_mileage = SaturatingAdd(allItemCount_mileage, goods->mileage);
        }
        AllButtonCode += mail.unique_id;
        if (i + 1 < post_list.size()) AllButtonCode += ",";
        ++list_count;
    }
    Show(none_gift, list_count == 0);
    if (GameController* game = GameController::Instance()) game->isInappPost = list_count > 0;
}

// --- Claims -----------------------------------------------------------------------------------

InappPostManager::Totals InappPostManager::TotalsOf(const std::vector<InappRecord>& records) {
    Totals sum;
    for (const InappRecord& mail : records) {
        if (const InappPostItem::Goods* goods = InappPostItem::GoodsOf(mail.product_id)) {
            sum.dia = SaturatingAdd(sum.dia, goods->dia);
            sum.mileage = SaturatingAdd(sum.mileage, goods->mileage);
        }
    }
    return sum;
}

bool InappPostManager::ClaimUnsettled() { return engine::PlayerPrefs::HasKey(kPendingKey); }

void InappPostManager::Claim(std::vector<InappRecord> snapshot, const std::string& saveTag, Granted granted,
                             Refused refused) {
    GameController* game = GameController::Instance();
    WebRequestManager* web = WebRequestManager::Instance();
    // A claim stopped here or just below ends silently: neither callback runs, so callers can't
    // count on an answer.
    if (!game || ShowPanel::IsMenuLocked("post") || game->duringGetInappPost || snapshot.empty() || !web) return;
    // Its mails may be used already: only the next list tells.
    if (ClaimUnsettled()) return;
    const std::string ids = JoinIds(snapshot);
    // On disk before the request leaves, so a reply that never comes loses no paid goods.
    engine::PlayerPrefs::SetString(kPendingKey, nlohmann::json{{"tag", saveTag}, {"mails", RecordsJson(snapshot)}}.dump());
    // Up from before the request until one of the callbacks below runs. Meanwhile other claims and
    // new lists return at once.
    game->duringGetInappPost = true;
    // Tells the closing callback whether a reply came. It is shared because both callbacks outlive
    // this function and need the same flag.
    auto answered = std::make_shared<bool>(false);
    web->PostRequest(
        GameController::server_url + kClaimScript, {{"unique_id", ids}},
        [answered, granted = std::move(granted), refused = std::move(refused)](const std::string& text) {
            *answered = true;
            if (GameController* g = GameController::Instance()) g->duringGetInappPost = false;
            std::optional<PostManager::ClaimReply> reply = PostManager::ParseClaim(text);
            if (!reply) {
                // The preference stays, so `ClaimUnsettled` blocks new claims until a list has
                // settled this one.
                engine::Debug::LogError("use_inapp.php: an unreadable reply; the next list settles the claim");
                return;
            }
            // A refusal is an answer too, so the record goes in both cases. It goes before
            // `granted`, which may ask for a new list: that list would find the claim pending and
            // grant it again.
            engine::PlayerPrefs::DeleteKey(kPendingKey);
            if (reply->success) {
                if (granted) granted();
            } else if (refused) {
                // `GetAllPost` passes an empty function here, so a refused claim-all shows no
                // message.
                refused(reply->msg);
            }
        },
        // A failed or dropped request has no reply: the lock opens, and the next list, at once
        // when asked, settles the claim.
        [answered] {
            if (*answered) return;
            if (GameController* g = GameController::Instance()) {
                g->duringGetInappPost = false;
                g->inappPostCooltime = 0;
            }
        });
}

void InappPostManager::GetAllPost() {
    GameController* game = GameController::Instance();
    if (!game || ShowPanel::IsMenuLocked("post") || game->duringGetInappPost) return;
    if (AllButtonCode.empty()) {
        NotificationManager::Toast("받을 우편이 없습니다.");
        return;
    }
    // Totals and count come from the same `post_list` that is sent, so what is granted later
    // matches what was claimed even if the static list is replaced in between.
    const Totals totals = TotalsOf(post_list);
    const int count = static_cast<int>(post_list.size());
    // The mailbox may be closed or gone when the reply comes. Goods, count and save don't depend
    // on it; only the new list is skipped then.
    engine::Ref<InappPostManager> self(this);
    Claim(
        post_list, "get_inapp_post_all",
        [self, totals, count] {
            InappPostItem::Grant(totals.dia, totals.mileage);
            claimedThisRun += count;
            if (GameController* g = GameController::Instance()) g->inappPostCooltime = 0;
            if (InappPostManager* mailbox = self.get(); mailbox && mailbox->isActiveAndEnabled()) mailbox->PostUpdate();
            NotificationManager::Toast("수령 완료");
            if (TimeManager* clock = TimeManager::Instance()) clock->Save("get_inapp_post_all", true);
        },
        {});
}

// --- Settling a claim without reply -----------------------------------------------------------

void InappPostManager::SettleUnanswered(const std::vector<InappRecord>& listed) {
    if (!ClaimUnsettled()) return;
    const std::string kept = engine::PlayerPrefs::GetString(kPendingKey);
    // Removed whatever follows, so the claim is settled at most once and even unreadable text
    // can't block claims for good.
    engine::PlayerPrefs::DeleteKey(kPendingKey);
    // With exceptions turned off, broken text gives a discarded value, which fails the object test
    // below.
    nlohmann::json pending = nlohmann::json::parse(kept, nullptr, false);
    if (!pending.is_object() || !pending.contains("mails") || !pending["mails"].is_array()) {
        // Kept aside for a look by hand; claims go on.
        engine::PlayerPrefs::SetString(std::string(kPendingKey) + ".unreadable", kept);
        engine::Debug::LogError("purchase mail: the unanswered claim kept in the preferences is unreadable; set aside");
        return;
    }
    // Read as a JSON value, so a missing or non-string tag compares unequal instead of throwing.
    // Anything but the single-claim tag saves as claim-all.
    const std::string tag = pending.value("tag", nlohmann::json()) == "get_inapp_post" ? "get_inapp_post" : "get_inapp_post_all";
    std::set<std::string> still;
    for (const InappRecord& mail : listed) still.insert(mail.unique_id);
    std::vector<InappRecord> used;
    // If the claim named A and B and the list still holds B, only A is granted here; B stays in
    // the mailbox.
    for (InappRecord& mail : RecordsOf(pending["mails"]))
        if (!still.contains(mail.unique_id)) used.push_back(std::move(mail));
    // With every claimed mail still listed, the claim took no effect, so nothing is granted,
    // counted or saved.
    if (used.empty()) return;
    const Totals totals = TotalsOf(used);
    InappPostItem::Grant(totals.dia, totals.mileage);
    claimedThisRun += static_cast<int>(used.size());
    NotificationManager::Toast("수령 완료");
    if (CheckManager* check = CheckManager::Instance()) check->CheckNotice();
    if (TimeManager* clock = TimeManager::Instance()) clock->Save(tag, true);
}

// --- Replies ----------------------------------------------------------------------------------

std::optional<std::vector<InappRecord>> InappPostManager::ParseList(std::string_view text) {
    nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    // The JSON default keeps the comparison from throwing when `status` is missing or of another
    // type; it just counts as no success.
    if (!reply.is_object() || reply.value("status", nlohmann::json()) != "SUCCESS") return std::nullopt;
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_array()) return std::nullopt;
    return RecordsOf(*data);
}
