/*
 * Reports purchases to the server as a form of text fields. The public variants turn a sheet row,
 * an offer or a mission total into that shape, and all of them end in Send, which posts the form.
 * Amounts held as doubles pass through Number first, so they arrive as plain decimals.
 */
#include "shop/PurchaseLog.h"

#include "core/GameController.h"
#include "core/WebRequestManager.h"
#include "core/sheets/MissionSheets.h"
#include "data/DataController.h"

#include <charconv>
#include <cmath>

namespace {

// Every part is followed by a comma, the last included: "ruby" and "dice" give "ruby,dice,", and
// an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) out += part + ",";
    return out;
}

}  // namespace

std::string PurchaseLog::Number(double value) {
    // Infinity and NaN have no decimal form, so they are sent as zero.
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // Fixed notation with the fewest digits that read back exactly: no exponent, no separators.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // Fixed notation can outgrow the buffer: 1e70 needs 71 characters and only 64 are there. Such
    // values use the general format instead.
    if (ec != std::errc()) return DataController::GeneralFormat(value);
    std::string text(buffer, end);
    // Negative zero prints as "-0" and is reported as plain zero.
    return text == "-0" ? "0" : text;
}

void PurchaseLog::Send(int itemIdx, const std::string& useGoods, const std::string& goodsTypes,
                       const std::string& goodsCounts, const std::string& nowCount, const std::string& limitCount) {
    WebRequestManager* web = WebRequestManager::Instance();
    if (!web) return;
    // Counted after the check above, so a purchase that couldn't be reported isn't counted.
    if (GameController* game = GameController::Instance()) ++game->shopBuys;
    web->PostRequest(GameController::server_url + "shop_log.php",
                     {{"user_id", DataController::user_id()},
                      {"item_idx", std::to_string(itemIdx)},
                      {"use_goods", useGoods},
                      {"goods_types", goodsTypes},
                      {"goods_counts", goodsCounts},
                      {"now_count", nowCount},
                      {"limit_count", limitCount}});
}

void PurchaseLog::SendFirstItem(const PurchaseInfoObj& row, int nowCount) {
    // A row may have no items or counts; the field is then sent empty rather than reading past the
    // list.
    Send(row.index, row.use_goods, row.itemType.empty() ? std::string() : row.itemType[0],
         row.itemCount.empty() ? std::string() : Number(row.itemCount[0]), std::to_string(nowCount),
         std::to_string(row.buy_count));
}

void PurchaseLog::SendAllItems(const PurchaseInfoObj& row, int nowCount) {
    std::vector<std::string> counts;
    for (double count : row.itemCount) counts.push_back(Number(count));
    Send(row.index, row.use_goods, Joined(row.itemType), Joined(counts), std::to_string(nowCount),
         std::to_string(row.buy_count));
}

void PurchaseLog::SendOffer(int offerIndex, const std::vector<std::string>& types, const std::vector<int>& counts) {
    std::vector<std::string> texts;
    for (int count : counts) texts.push_back(std::to_string(count));
    Send(offerIndex, "dia", Joined(types), Joined(texts), "0", "0");
}

void PurchaseLog::SendMissionTotal(int itemIndex, const std::string& goodsCounts) {
    // The counts go out as the caller wrote them. The types have no trailing comma here, and the
    // counters are empty, where SendOffer sends zeros.
    Send(itemIndex, "dia", "ruby,dice", goodsCounts, "", "");
}
