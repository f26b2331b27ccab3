// Sections: products · the cell · claiming one purchase mail
#include "shop/InappPostItem.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "shop/InappPostManager.h"
#include "startup/CheckManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

// --- Products ---------------------------------------------------------------------------------

const std::array<InappPostItem::Goods, InappPostItem::kProductCount>& InappPostItem::Products() {
    // Order matters: `SetItemInfo` turns a position here into an icon index. The amounts granted
    // and those in the texts are separate literals, so a change to one needs the other; "dia_2"
    // grants 1485 and 990 and says so twice.
    static const std::array<Goods, kProductCount> products{{
        {"dia_0", 495, 330, "495 캐시", "495 캐시 + 마일리지 330개"},
        {"dia_1", 825, 550, "825 캐시", "825 캐시 + 마일리지 550개"},
        {"dia_2", 1485, 990, "1485 캐시", "1485 캐시 + 마일리지 990개"},
        {"dia_3", 4950, 3300, "4950 캐시", "4950 캐시 + 마일리지 3300개"},
        {"dia_4", 8250, 5500, "8250 캐시", "8250 캐시 + 마일리지 5500개"},
        {"dia_5", 16500, 11000, "16500 캐시", "16500 캐시 + 마일리지 11000개"},
    }};
    return products;
}

const InappPostItem::Goods* InappPostItem::GoodsOf(std::string_view productId) {
    for (const Goods& goods : Products())
        if (productId == goods.productId) return &goods;
    return nullptr;
}

const std::array<std::string, InappPostItem::kProductCount>& InappPostItem::PostIconSprite() {
    // Built once, on the first call, from `Products()`, so both arrays share one order.
    static const std::array<std::string, kProductCount> sprites = [] {
        std::array<std::string, kProductCount> out;
        for (std::size_t i = 0; i < kProductCount; ++i) out[i] = std::string("UI/Shop/") + Products()[i].productId;
        return out;
    }();
    return sprites;
}

void InappPostItem::Grant(int dia, int mileage) {
    if (GameController* game = GameController::Instance()) game->GetItem("dia", dia);
    // Mileage is no item code of its own; it saturates as the other whole counters do.
    int& held = DataController::playerData().gemData.mileage;
    // The sum is made in 64 bits before it is capped: 2147483000 held plus 11000 would overflow an
    // int, and here ends at 2147483647.
    held = static_cast<int>(std::min<long long>(static_cast<long long>(held) + mileage, std::numeric_limits<int>::max()));
}

void InappPostItem::GetReward(std::string_view productId) {
    if (const Goods* goods = GoodsOf(productId)) Grant(goods->dia, goods->mileage);
}

// --- The cell ---------------------------------------------------------------------------------

void InappPostItem::SetItemInfo(const std::string& productId, const std::string& uniqueId) {
    // Both ids are stored before the lookup, so a cell with an unknown product can still send its
    // claim.
    product_id = productId;
    unique_id = uniqueId;
    const Goods* goods = GoodsOf(productId);
    if (!goods) return;
    // `goods` points into the static array, so the pointer difference is the product's position: 3
    // for "dia_3".
    const auto index = static_cast<std::size_t>(goods - Products().data());
    if (PostIcon) PostIcon->SetSprite(PostIconSprite()[index]);
    if (TitleText) TitleText->SetText(goods->title);
    if (ItemInfoText) ItemInfoText->SetText(goods->text);
}

void InappPostItem::PushItem() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Despawn(&gameObject());
}

// --- Claiming one purchase mail ---------------------------------------------------------------

void InappPostItem::GetButton() {
    // The callbacks capture this copy and not the cell, so they don't depend on the cell still
    // being there when the reply comes.
    InappRecord mail{product_id, unique_id};
    InappPostManager::Claim(
        {mail}, "get_inapp_post",
        [mail] {
            GetReward(mail.product_id);
            ++InappPostManager::claimedThisRun;
            // Cleared before the refresh, because a mailbox asks for no list while the cooldown is
            // above zero. `Claim` has already released its lock, which would block the list too.
            if (GameController* game = GameController::Instance()) game->inappPostCooltime = 0;
            EventManager::Instance().RefreshPost();
            NotificationManager::Toast("수령 완료");
            if (CheckManager* check = CheckManager::Instance()) check->CheckNotice();
            // Saved after the grant, so that the save holds the new cash and mileage.
            if (TimeManager* clock = TimeManager::Instance()) clock->Save("get_inapp_post", true);
        },
        [](const std::string& msg) { NotificationManager::Toast(msg); });
}
