// Sections: list · rebuild · claims · replies
#include "shop/PostManager.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "shop/PostItem.h"
#include "startup/ShowPanel.h"

#include "platform/HttpClient.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <set>

namespace {

constexpr const char* kListScript = "post_list.php";
constexpr const char* kClaimScript = "post_proc.php";

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// A member read as text: strings as they are, numbers as their decimal text.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* key) {
    // A missing key and a value of another kind, such as a fraction, a boolean or null, both come
    // back as nothing, so callers handle one case. An idx sent as 12 or as "12" gives the same
    // text.
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
}

std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use without reporting an error, so the end
    // check is what rejects "12a". Empty text, a leading space or plus sign, and values beyond 64
    // bits give nothing as well; "-5" parses as -5.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Leading zeros are refused although they parse: "007" would be 7. Each id therefore has a single
// spelling, which lets ParseList find duplicates and Confirmed match mails by comparing text.
bool IsId(const std::string& text) {
    auto value = WholeNumber(text);
    return value && *value > 0 && text.front() != '0' && text.front() != '-' && text.front() != '+';
}

}  // namespace

// --- List -------------------------------------------------------------------------------------

void PostManager::OnEnable() {
    EventManager::RefreshPostEvent.Add(this, &PostManager::OnRefreshPost);
    // The name is the key OnDisable cancels by, so both must use the same text. The first run has
    // no delay; GetPosts still refuses it while the cool-down from an earlier list is running.
    InvokeRepeating("PostUpdate", 0.0f, kListPeriod, [this] { PostUpdate(); });
}

void PostManager::OnDisable() {
    EventManager::RefreshPostEvent.Remove(this, &PostManager::OnRefreshPost);
    CancelInvoke("PostUpdate");
}

void PostManager::OnRefreshPost() { PostUpdate(); }

void PostManager::FixedUpdate() {
    GameController* game = GameController::Instance();
    // The last step may take the value slightly below zero, so readers test for > 0 rather than
    // for equality.
    if (game && game->postCooltime > 0) game->postCooltime -= engine::Time::fixedDeltaTime();
}

void PostManager::PostUpdate() { StartCoroutine(GetPosts()); }

engine::Routine PostManager::GetPosts() {
    GameController* game = GameController::Instance();
    // A claim credits what it sent; a list meanwhile would only show mail on its way out.
    if (!game || game->postCooltime > 0 || game->duringGetPost) co_return;
    ClearList();
    // Set before the request is awaited, so a second PostUpdate arriving meanwhile is refused at
    // the check above. A failed request keeps the cool-down too, and the next attempt waits it
    // out.
    game->postCooltime = kCooltime;
    Show(none_gift, false);
    ReturnCells();
    platform::HttpFields form{{"user_id", DataController::user_id()}};
    platform::HttpReply reply = co_await platform::HttpClient::Current().Post(GameController::server_url + kListScript,
                                                                             std::move(form));
    std::optional<std::vector<PostRecord>> records;
    if (reply.ok()) records = ParseList(reply.text());
    // On failure post_list keeps the last good records, but the cells are already returned and
    // AllButtonCode is empty, so GetAllPost stops at its toast instead of claiming from the old
    // list.
    if (!records) {
        ClearList();
        Show(none_gift, true);
        // The controller is looked up again because the pointer taken at the top dates from before
        // the wait.
        if (GameController* g = GameController::Instance()) g->isPost = false;
        co_return;
    }
    post_list = std::move(*records);
    Refresh();
}

// Resets what Refresh derives from post_list; the records themselves stay, as do the cells, which
// ReturnCells handles.
void PostManager::ClearList() {
    totals = {};
    AllButtonCode.clear();
}

void PostManager::ReturnCells() {
    // Cells go back before the pointers are dropped; once the vector is cleared nothing here could
    // return them.
    for (PostItem* cell : PostItems) cell->PushItem();
    PostItems.clear();
}

// --- Rebuild ----------------------------------------------------------------------------------

void PostManager::Refresh() {
    // Rebuilds everything from post_list, starting from zero, so repeated calls don't add up
    // totals or leave old cells behind.
    list_count = 0;
    ClearList();
    ReturnCells();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    for (std::size_t i = 0; i < post_list.size(); ++i) {
        const PostRecord& mail = post_list[i];
        // The limit applies to cells alone. With 35 records, 30 get a cell, while totals,
        // AllButtonCode and list_count cover all 35, so claim-all also takes the mails that aren't
        // shown.
        if (list_count < kMaxCells && pools) {
            if (engine::GameObject* cell = pools->Spawn("PostItem2", Contents)) {
                if (auto* item = cell->GetComponent<PostItem>()) {
                    PostItems.push_back(item);
                    item->UpdateUI(mail.title, mail.item, mail.item_count, mail.idx, mail.remaining_time);
                }
            }
        }
        PostItem::AddTo(totals, mail.item, mail.item_count);
        AllButtonCode += mail.idx;
        // Commas go between ids only: mails 4, 7 and 9 give "4,7,9".
        if (i + 1 < post_list.size()) AllButtonCode += ",";
        ++list_count;
    }
    Show(none_gift, list_count == 0);
    if (GameController* game = GameController::Instance()) game->isPost = list_count > 0;
}

// --- Claims -----------------------------------------------------------------------------------

PostTotals PostManager::TotalsOf(const std::vector<PostRecord>& records) {
    PostTotals sum;
    for (const PostRecord& mail : records) PostItem::AddTo(sum, mail.item, mail.item_count);
    return sum;
}

// Builds the id list, takes the duringGetPost lock and posts the claim. When a check below stops
// it, neither callback runs, so callers can't count on hearing back.
void PostManager::Claim(std::vector<PostRecord> snapshot, Granted granted, Refused refused) {
    GameController* game = GameController::Instance();
    WebRequestManager* web = WebRequestManager::Instance();
    if (!game || ShowPanel::IsMenuLocked("post") || game->duringGetPost || snapshot.empty() || !web) return;
    std::string ids;
    // The ids are joined before the snapshot is moved into the reply handler, where it is kept for
    // Confirmed.
    for (const PostRecord& mail : snapshot) ids += (ids.empty() ? "" : ",") + mail.idx;
    // One lock covers claims and lists: while it is set, another Claim returns at once and
    // GetPosts doesn't start.
    game->duringGetPost = true;
    auto release = [] {
        if (GameController* g = GameController::Instance()) g->duringGetPost = false;
    };
    web->PostRequest(
        GameController::server_url + kClaimScript, {{"user_id", DataController::user_id()}, {"postidx", ids}},
        [snapshot = std::move(snapshot), granted = std::move(granted), refused = std::move(refused),
         release](const std::string& text) {
            // Must come before the callbacks: GetAllPost's handler calls PostUpdate, and GetPosts
            // would return straight away if the lock were still held.
            release();
            std::optional<ClaimReply> reply = ParseClaim(text);
            // Without a readable reply there is no telling what the server removed, so neither
            // callback runs and nothing is credited.
            if (!reply) {
                engine::Debug::LogError("post_proc.php: an unreadable reply; nothing is granted");
                return;
            }
            if (reply->success) {
                if (granted) granted(Confirmed(snapshot, *reply));
            } else if (refused) {
                refused(reply->msg);
            }
        },
        // Also on a failed or dropped request, which has no reply: the next claim can be made.
        release);
}

void PostManager::GetAllPost() {
    GameController* game = GameController::Instance();
    // Claim repeats these checks; they stand here too so that a locked menu or a waiting claim
    // ends silently instead of showing the empty-mailbox toast.
    if (!game || ShowPanel::IsMenuLocked("post") || game->duringGetPost) return;
    if (AllButtonCode.empty()) {
        NotificationManager::Toast("받을 우편이 없습니다.");
        return;
    }
    // The reply may arrive after the mailbox is gone or disabled. Crediting and saving don't
    // depend on it; only the new listing does, and that tests self first.
    engine::Ref<PostManager> self(this);
    Claim(
        post_list,
        [self](const std::vector<PostRecord>& confirmed) {
            PostItem::Credit(TotalsOf(confirmed));
            EventManager::Instance().RefreshGem(EnumManager::Gems::All);
            if (GameController* g = GameController::Instance()) {
                // Cleared so that the PostUpdate below isn't refused by the cool-down and the
                // claimed mails leave the list at once.
                g->postCooltime = 0;
                g->mailsClaimed += static_cast<int>(confirmed.size());
            }
            if (PostManager* mailbox = self.get(); mailbox && mailbox->isActiveAndEnabled()) mailbox->PostUpdate();
            NotificationManager::Toast("수령 완료");
            // Saved after the credit, so the save includes the goods.
            if (TimeManager* clock = TimeManager::Instance()) clock->Save("get_post_all", true);
        },
        {});
}

// --- Replies ----------------------------------------------------------------------------------

std::optional<std::vector<PostRecord>> PostManager::ParseList(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test. An empty data array is a success with no mails, distinct from the nullopt of
    // a failed reply.
    nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object() || reply.value("status", nlohmann::json()) != "SUCCESS") return std::nullopt;
    auto data = reply.find("data");
    if (data == reply.end() || !data->is_array()) return std::nullopt;
    std::vector<PostRecord> out;
    out.reserve(data->size());
    std::set<std::string> seen;
    for (const nlohmann::json& entry : *data) {
        if (!entry.is_object()) continue;
        auto idx = TextMember(entry, "idx");
        auto count = TextMember(entry, "item_count");
        // Stays -1 for a missing or unreadable count, so those cases and negative counts fall to
        // the same test below.
        std::int64_t amount = -1;
        if (count)
            if (auto parsed = WholeNumber(*count)) amount = *parsed;
        // The insert runs last, so an idx is remembered only once its record is otherwise usable.
        // Of two usable records with the same idx the first is kept; one dropped for its count
        // doesn't block a later one.
        if (!idx || !IsId(*idx) || amount < 0 || !seen.insert(*idx).second) {
            engine::Debug::LogWarning("post_list.php: a mail without a usable idx or count is left out");
            continue;
        }
        PostRecord mail;
        mail.title = TextMember(entry, "title").value_or("");
        auto code = WholeNumber(TextMember(entry, "item").value_or(""));
        // An unknown code doesn't drop the mail: text that is no number, a negative value or one
        // at or above kCodeCount becomes -1, and the mail is still listed and claimable.
        mail.item = code && *code >= 0 && *code < PostItem::kCodeCount ? static_cast<int>(*code) : -1;
        mail.item_count = amount;
        mail.idx = std::move(*idx);
        mail.remaining_time = TextMember(entry, "remaining_time").value_or("");
        out.push_back(std::move(mail));
    }
    return out;
}

std::optional<PostManager::ClaimReply> PostManager::ParseClaim(std::string_view text) {
    nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object()) return std::nullopt;
    ClaimReply out;
    // An object without a status counts as a refusal, not as unreadable, so Claim passes its msg
    // to the refused callback.
    out.success = reply.value("status", nlohmann::json()) == "SUCCESS";
    out.msg = TextMember(reply, "msg").value_or("");
    if (auto claimed = TextMember(reply, "claimed")) {
        std::vector<std::string> ids;
        std::string_view rest = *claimed;
        // Cuts at each comma: "4,7" gives "4" and "7", and a trailing comma adds nothing. Without
        // a comma, substr up to npos takes the whole rest and the loop ends.
        while (!rest.empty()) {
            std::size_t comma = rest.find(',');
            ids.emplace_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        out.claimed = std::move(ids);
    }
    return out;
}

std::vector<PostRecord> PostManager::Confirmed(const std::vector<PostRecord>& snapshot, const ClaimReply& reply) {
    if (!reply.claimed) return snapshot;
    // Walking the snapshot rather than the reply keeps list order, ignores ids that weren't in
    // this claim and returns a mail once even if the reply names it twice.
    std::set<std::string> removed(reply.claimed->begin(), reply.claimed->end());
    std::vector<PostRecord> out;
    for (const PostRecord& mail : snapshot)
        if (removed.contains(mail.idx)) out.push_back(mail);
    return out;
}
