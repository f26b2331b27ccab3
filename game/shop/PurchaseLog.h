#pragma once
// The purchase report "shop_log.php": sent once after every completed purchase, never resent,
// its reply ignored (a lost report does not undo the purchase). Fields in the server's order:
// user_id, item_idx, use_goods, goods_types, goods_counts, now_count, limit_count.

#include <string>
#include <vector>

struct PurchaseInfoObj;

class PurchaseLog {
public:
    // Shop rows, guild rows and reset packages: the first item only, the counter after the
    // purchase and the sheet's limit.
    static void SendFirstItem(const PurchaseInfoObj& row, int nowCount);
    // Event chains and the cash buy panel: every code and count, each followed by ",".
    static void SendAllItems(const PurchaseInfoObj& row, int nowCount);
    // The time store: every code and count, each followed by ","; paid in "dia", no counters.
    static void SendOffer(int offerIndex, const std::vector<std::string>& types, const std::vector<int>& counts);
    // The mission totals: "dia", "ruby,dice" and the caller's counts, no counters.
    static void SendMissionTotal(int itemIndex, const std::string& goodsCounts);

    static void Send(int itemIdx, const std::string& useGoods, const std::string& goodsTypes,
                     const std::string& goodsCounts, const std::string& nowCount, const std::string& limitCount);

    // A count as plain decimal text: 1000 as "1000", 0.5 as "0.5".
    static std::string Number(double value);
};
