#pragma once
// The purchase mailbox: the mail the game server made for each accepted store receipt, listed on
// the mail panel's purchase tab and claimed one by one or all at once. The server confirms a claim
// first; the goods are granted only then. A claim is written to the preferences before it is sent,
// so that one whose reply never came (a lost connection, the game stopped) is settled by the next
// list: a mail no longer listed was used by that claim and is granted then, one still listed can
// be claimed again.
//
// Sections: list · rebuild · claims · settling a claim without reply · replies

#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

class InappPostItem;

// One purchase mail of the list reply.
struct InappRecord {
    std::string product_id;
    std::string unique_id;   // 32 hex digits
    bool operator==(const InappRecord&) const = default;
};

class InappPostManager : public engine::Component {
public:
    static constexpr int kMaxCells = 30;
    static constexpr float kListPeriod = 60;   // seconds of game time while the mailbox is open
    static constexpr float kCooltime = 10;     // seconds the mailbox is open between two lists
    static constexpr const char* kListScript = "get_inapp.php";
    static constexpr const char* kClaimScript = "use_inapp.php";
    // Preference holding the claim sent and not yet answered: its save tag and its mails.
    static constexpr const char* kPendingKey = "inapp_claim_pending";

    // The records of the last successful list reply, in reply order, for every purchase mailbox.
    static inline std::vector<InappRecord> post_list;
    // Purchase mails the server confirmed claimed in this run (the status line's `inapp_claimed=`).
    static inline int claimedThisRun = 0;

    void PostUpdate();
    // Cells for the first kMaxCells records; totals and AllButtonCode over all of them.
    void Refresh();
    void GetAllPost();

    int list_count = 0;
    engine::GameObject* Contents = nullptr;
    std::vector<InappPostItem*> InappItems;
    engine::GameObject* none_gift = nullptr;
    int allItemCount_dia = 0, allItemCount_mileage = 0;
    std::string AllButtonCode;

    // ---- claims
    struct Totals {
        int dia = 0, mileage = 0;
    };
    static Totals TotalsOf(const std::vector<InappRecord>& records);
    // Sends one claim of `snapshot` unless the menu is locked, a claim waits or one without reply
    // is still to be settled. `granted` runs on success, `refused` with the server's message
    // otherwise; the claim lock is released before either, and on a failed request too. `saveTag`
    // is the save a late settlement of this claim makes.
    using Granted = std::function<void()>;
    using Refused = std::function<void(const std::string&)>;
    static void Claim(std::vector<InappRecord> snapshot, const std::string& saveTag, Granted granted, Refused refused);
    // Whether a claim waits to be settled by a list.
    static bool ClaimUnsettled();
    // Settles the claim without reply against a successful list: grants the mails it named that
    // `listed` no longer holds, saves with its tag, forced, and forgets it.
    static void SettleUnanswered(const std::vector<InappRecord>& listed);

    // ---- replies
    // The purchase mails of a "get_inapp.php" reply; none unless it is a JSON object with status
    // "SUCCESS" and an array `data`. A record whose unique_id is not 32 hex digits is left out: a
    // claim-all naming it would be refused whole.
    static std::optional<std::vector<InappRecord>> ParseList(std::string_view text);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    engine::Routine GetPosts();
    void ClearList();
    void ReturnCells();
    void OnRefreshPost();
};
