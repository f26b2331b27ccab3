// Sections: mail item codes · the cell · claiming one mail
#include "shop/PostItem.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "shop/PostManager.h"
#include "shop/PostTotals.h"
#include "startup/CheckManager.h"
#include "startup/GemsViewer.h"
#include "startup/RewardItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

// --- Mail item codes --------------------------------------------------------------------------

namespace {

// One row per mail code, tying its name and granted item to its counter in PostTotals. Goods set
// exactly one of the two member pointers, by the counter's type; resets leave both null. AddTo and
// Credit go through the same pointer, so a mail is counted and paid out from the same field.
struct MailCode {
    const char* name;
    const char* type;                          // the item code granted; null for the resets
    double PostTotals::*real = nullptr;
    int PostTotals::*whole = nullptr;
};

// R makes a row with a double counter, W one with an int counter that saturates.
MailCode R(const char* name, const char* type, double PostTotals::*total) { return {name, type, total, nullptr}; }
MailCode W(const char* name, const char* type, int PostTotals::*total) { return {name, type, nullptr, total}; }

const std::array<MailCode, PostItem::kCodeCount>& Codes() {
    using T = PostTotals;
    // The position in this table is the mail item code: 0 is gold, and 19 to 21 are the resets
    // named by the constants in the header. Inserting or reordering rows would change what
    // existing mails grant. The row count must equal kCodeCount, since a shorter list still
    // compiles and leaves trailing rows with a null name.
    static const std::array<MailCode, PostItem::kCodeCount> codes{{
        R("골드", "gold", &T::allItemCount_gold),
        W("캐시", "dia", &T::allItemCount_dia),
        W("루비", "ruby", &T::allItemCount_ruby),
        R("강화석", "reinforceStone", &T::allItemCount_stone),
        W("영혼석", "soulStone", &T::allItemCount_soulStone),
        W("주사위", "dice", &T::allItemCount_dice),
        W("드래곤 정수", "dragonExtract", &T::allItemCount_dragonExtract),
        W("소환석", "summonStone", &T::allItemCount_summonStone),
        W("강화석 광산 열쇠", "stoneKey", &T::allItemCount_stoneKey),
        W("소환수 던전 열쇠", "summonKey", &T::allItemCount_summonKey),
        W("영혼의 숲 열쇠", "skillKey", &T::allItemCount_skillKey),
        W("드래곤 성지 열쇠", "bossKey", &T::allItemCount_bossKey),
        W("스태프 소환권", "staffTicket", &T::allItemCount_staffTicket),
        W("마도서 소환권", "bookTicket", &T::allItemCount_bookTicket),
        W("모자 소환권", "hatTicket", &T::allItemCount_hatTicket),
        W("글러브 소환권", "gloveTicket", &T::allItemCount_gloveTicket),
        W("로브 소환권", "robeTicket", &T::allItemCount_robeTicket),
        W("반지 소환권", "ringTicket", &T::allItemCount_ringTicket),
        W("목걸이 소환권", "necklaceTicket", &T::allItemCount_necklaceTicket),
        {"일일 초기화", nullptr},
        {"주간 초기화", nullptr},
        {"월간 초기화", nullptr},
        W("보물 던전 열쇠", "goldKey", &T::allItemCount_goldKey),
        W("귀걸이 소환권", "earringTicket", &T::allItemCount_earringTicket),
        W("코스튬 가루", "costume_coin", &T::allItemCount_costumeCoin),
        W("오라 던전 열쇠", "auraKey", &T::allItemCount_auraKey),
        R("오라스톤", "auraStone", &T::allItemCount_auraStone),
        W("오라 소환권", "auraTicket", &T::allItemCount_auraTicket),
        W("마법공학 던전 열쇠", "hextechKey", &T::allItemCount_hextechKey),
        W("마법공학 포션", "hextechPotion", &T::allItemCount_hextechPotion),
        W("펫스톤", "petStone", &T::allItemCount_petStone),
        W("펫 소환권", "petTicket", &T::allItemCount_petTicket),
    }};
    return codes;
}

// Codes come from mail data, so a value outside the table gives null and each caller decides what
// to do about it.
const MailCode* CodeOf(int code) {
    return code >= 0 && code < PostItem::kCodeCount ? &Codes()[static_cast<std::size_t>(code)] : nullptr;
}

// The sum is made in 64 bits and then clamped, so a large mail cannot wrap the counter. For
// example, 2,147,483,000 plus 1,000 stays at 2,147,483,647.
int SaturatingAdd(int total, std::int64_t count) {
    std::int64_t sum = static_cast<std::int64_t>(total) + count;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Any code other than the three resets does nothing here, and so does a call without a
// TimeManager.
void RunReset(int code) {
    TimeManager* clock = TimeManager::Instance();
    if (!clock) return;
    if (code == PostItem::kResetDay) clock->ResetDay();
    if (code == PostItem::kResetWeek) clock->ResetWeek();
    if (code == PostItem::kResetMonth) clock->ResetMonth();
}

}  // namespace

std::string PostItem::ItemName(int code) {
    const MailCode* entry = CodeOf(code);
    return entry ? entry->name : "아이템이름";
}

std::string PostItem::GoodsText(int code, std::int64_t count) {
    return ItemName(code) + " " + GemsViewer::FormatN0(static_cast<double>(count)) + "개";
}

const std::array<std::string, PostItem::kCodeCount>& PostItem::PostIconSprite() {
    // Built once, on first use, and shared by all cells. Resets have no item sprite, so they take
    // a path made from their code, such as UI/Post/reset_19 for the daily one.
    static const std::array<std::string, kCodeCount> sprites = [] {
        std::array<std::string, kCodeCount> out;
        for (int i = 0; i < kCodeCount; ++i) {
            const MailCode& entry = Codes()[static_cast<std::size_t>(i)];
            out[static_cast<std::size_t>(i)] = entry.type ? RewardItem::GemSprite(entry.type) : "UI/Post/reset_" + std::to_string(i);
        }
        return out;
    }();
    return sprites;
}

void PostItem::GetItem(int code, std::int64_t count) {
    if (const MailCode* entry = CodeOf(code)) {
        if (entry->type) {
            if (auto* game = GameController::Instance()) game->GetItem(entry->type, static_cast<double>(count));
        } else {
            RunReset(code);
        }
    }
    // Both refreshes are raised whatever the code was, even for one outside the table that granted
    // nothing.
    EventManager::Instance().RefreshGem(EnumManager::Gems::Gold);
    EventManager::Instance().RefreshGem(EnumManager::Gems::Ruby);
}

void PostItem::AddTo(PostTotals& totals, int code, std::int64_t count) {
    const MailCode* entry = CodeOf(code);
    if (!entry) return;
    // Real counters add up as doubles, while whole ones go through the clamp. A reset row has
    // neither pointer and only raises its flag below, so two daily reset mails still lead to one
    // reset.
    if (entry->real) totals.*(entry->real) += static_cast<double>(count);
    if (entry->whole) totals.*(entry->whole) = SaturatingAdd(totals.*(entry->whole), count);
    if (code == kResetDay) totals.reset_day = true;
    if (code == kResetWeek) totals.reset_week = true;
    if (code == kResetMonth) totals.reset_month = true;
}

void PostItem::Credit(const PostTotals& totals) {
    if (auto* game = GameController::Instance()) {
        for (const MailCode& entry : Codes()) {
            // The amount comes from whichever counter the row has, or is 0 for a reset row. Zero
            // totals are skipped, so GetItem is called only for goods that some mail actually
            // added. Unlike the single claim, this raises no RefreshGem itself.
            double amount = entry.real ? totals.*(entry.real) : entry.whole ? totals.*(entry.whole) : 0;
            if (entry.type && amount != 0) game->GetItem(entry.type, amount);
        }
    }
    // Resets follow the goods and do not depend on the GameController being there.
    if (totals.reset_day) RunReset(kResetDay);
    if (totals.reset_week) RunReset(kResetWeek);
    if (totals.reset_month) RunReset(kResetMonth);
}

// --- The cell ---------------------------------------------------------------------------------

void PostItem::UpdateUI(const std::string& titleText, int item, std::int64_t count, const std::string& mailIdx,
                        const std::string& time) {
    std::string shown = titleText;
    // Each search starts again from the front, so a tag formed by a removal is caught too:
    // "<br<br/>/>" first shrinks to "<br/>" and then to nothing. This has to happen before the
    // escaping below, while the tag is still in its raw form.
    for (std::size_t at; (at = shown.find("<br/>")) != std::string::npos;) shown.erase(at, 5);
    // The server's text must not restyle the label.
    if (TitleText) TitleText->SetText(engine::RichText::Escape(shown));
    if (ItemInfoText) ItemInfoText->SetText(GoodsText(item, count));
    if (TimeText) TimeText->SetText(engine::RichText::Escape(time));
    // A code outside the table leaves the icon as it was, which on a pooled cell may be the
    // previous mail's.
    if (PostIcon && item >= 0 && item < kCodeCount) PostIcon->SetSprite(PostIconSprite()[static_cast<std::size_t>(item)]);
    // The raw values are kept for GetButton, which builds its claim from them and not from the
    // displayed text.
    title = titleText;
    code = item;
    ItemNum = std::to_string(item);
    idx = mailIdx;
    ItemCount = count;
}

void PostItem::PushItem() {
    // The cell goes back to the pool instead of being destroyed, so its fields keep their old
    // values until the next UpdateUI.
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}

// --- Claiming one mail ------------------------------------------------------------------------

void PostItem::GetButton() {
    // A copy of the mail is taken before the claim is sent. The cell may be returned to the pool
    // or filled with another mail before the answer comes, so the callbacks use this copy and
    // never the cell; the helpers they call are static for the same reason.
    PostRecord mail{title, code, ItemCount, idx, {}};
    PostManager::Claim(
        {mail},
        [mail](const std::vector<PostRecord>& confirmed) {
            // Goods are granted only after confirmation. One mail was sent, so an empty list means
            // it was not confirmed, and nothing is granted, counted or announced.
            if (confirmed.empty()) return;
            GetItem(mail.item, mail.item_count);
            if (auto* game = GameController::Instance()) {
                game->postCooltime = 0;
                ++game->mailsClaimed;
            }
            EventManager::Instance().RefreshPost();
            NotificationManager::Toast(GoodsText(mail.item, mail.item_count) + " 획득!");
            if (auto* check = CheckManager::Instance()) check->CheckNotice();
            // Saving comes last, after the goods and the claim counter have changed.
            if (auto* clock = TimeManager::Instance()) clock->Save("get_post", true);
        },
        [](const std::string& msg) { NotificationManager::Toast(msg); });
}
