#pragma once
// The mailbox: the mail the game server holds for the player, listed in the post panel, claimed
// one by one or all at once. The server confirms a claim first; the goods are granted only then,
// and only for the mails its reply names.
//
// Sections: list · rebuild · claims · replies

#include "shop/PostTotals.h"

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

class PostItem;

// One mail of the list reply, parsed.
struct PostRecord {
    std::string title;
    int item = -1;                // the mail item code; -1 for a text that is no number
    std::int64_t item_count = 0;
    std::string idx;              // decimal digits, as the server's claim script reads them
    std::string remaining_time;   // the server's wording, shown as it is
};

class PostManager : public engine::Component {
public:
    static constexpr int kMaxCells = 30;
    static constexpr float kListPeriod = 60;     // seconds of game time while the mailbox is open
    static constexpr float kCooltime = 10;       // seconds the mailbox is open between two lists

    // The records of the last successful list reply, in reply order, for every mailbox.
    static inline std::vector<PostRecord> post_list;

    void PostUpdate();
    // Cells for the first kMaxCells records; totals and AllButtonCode over all of them.
    void Refresh();
    void GetAllPost();

    int list_count = 0;
    engine::GameObject* Contents = nullptr;
    std::vector<PostItem*> PostItems;
    engine::GameObject* none_gift = nullptr;
    PostTotals totals;
    std::string AllButtonCode;

    // ---- replies
    // The mails of a "post_list.php" reply; none unless it is a JSON object with status
    // "SUCCESS" and an array `data`. A record without a decimal idx, or with a count that is no
    // whole number of 0 or more, is left out (the server keeps it): a claim-all naming it would
    // be refused whole.
    static std::optional<std::vector<PostRecord>> ParseList(std::string_view text);
    struct ClaimReply {
        bool success = false;
        std::string msg;
        std::optional<std::vector<std::string>> claimed;   // the ids the server says it removed
    };
    static std::optional<ClaimReply> ParseClaim(std::string_view text);
    // The mails of `snapshot` a successful reply confirms: those `claimed` names, or all when
    // the reply does not say.
    static std::vector<PostRecord> Confirmed(const std::vector<PostRecord>& snapshot, const ClaimReply& reply);
    static PostTotals TotalsOf(const std::vector<PostRecord>& records);

    // Sends one claim of `snapshot` unless the menu is locked or a claim waits. `granted` runs
    // with the confirmed mails on success, `refused` with the server's message otherwise; the
    // claim lock is released before either runs, and on a failed request too.
    using Granted = std::function<void(const std::vector<PostRecord>&)>;
    using Refused = std::function<void(const std::string&)>;
    static void Claim(std::vector<PostRecord> snapshot, Granted granted, Refused refused);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    engine::Routine GetPosts();
    void ClearList();
    void ReturnCells();
    void OnRefreshPost();
};
