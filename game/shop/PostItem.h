#pragma once
// One mail of the mailbox: a pooled cell ("PostItem2") with the mail's title, goods and time left,
// and its claim button. Also the mail item codes: their names, icons and what a claim grants.

#include "engine/Component.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

struct PostTotals;

class PostItem : public engine::Component {
public:
    static constexpr int kCodeCount = 32;
    static constexpr int kResetDay = 19, kResetWeek = 20, kResetMonth = 21;

    void UpdateUI(const std::string& title, int item, std::int64_t count, const std::string& idx,
                  const std::string& time);
    void GetButton();
    void PushItem();

    // "골드" … "펫 소환권"; "아이템이름" for any other code.
    static std::string ItemName(int code);
    // Adds the count to the code's counter, or runs the code's reset whatever the count; then
    // raises RefreshGem for gold and for ruby.
    static void GetItem(int code, std::int64_t count);
    // The claim-all side of the table: adds one mail to `totals`.
    static void AddTo(PostTotals& totals, int code, std::int64_t count);
    // Grants every total and runs each flagged reset once (day, week, month).
    static void Credit(const PostTotals& totals);
    // "골드 1,234,567개"
    static std::string GoodsText(int code, std::int64_t count);
    static const std::array<std::string, kCodeCount>& PostIconSprite();

    engine::Text *TitleText = nullptr, *ItemInfoText = nullptr, *TimeText = nullptr;
    engine::Image* PostIcon = nullptr;
    std::string ItemNum;          // the code as the list gave it
    std::string idx;
    std::int64_t ItemCount = 0;
    std::string title;            // as the list gave it, for the claim's snapshot
    int code = -1;
};
