/*
 * Sells resets of event packages. The buy button opens a confirmation once the store lock, the row
 * lookup and the remaining count allow it. Accepting pays through the base class, lets the
 * subclass restore its set of counters, saves them, and then raises the subclass's refresh event
 * and toast.
 */
#include "shop/ResetEventItem.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/sheets/MissionSheets.h"
#include "data/DataController.h"
#include "shop/ShopData.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <string>

void ResetEventRow::PurchaseButton() {
    if (StoreLocked(std::to_string(index))) return;
    if (!Lookup()) return;
    if (itemData->buy_count <= 0) {
        NotificationManager::Toast("잔여횟수가 부족합니다.");
        return;
    }
    if (ResetPanel) ResetPanel->SetActive(true);
}

void ResetEventRow::CloseResetPanel() {
    if (ResetPanel) ResetPanel->SetActive(false);
}

// IsPurchaseable charges as well as tests, so it comes last in the condition and Restore runs only
// on a paid reset.
void ResetEventRow::ResetEventPack() {
    // A refused payment keeps the confirmation open.
    if (!Lookup() || !IsPurchaseable()) return;
    Restore();
    DataController::SaveShopData();
    Announce();
    UpdateUI();
    SendLog();
    CloseResetPanel();
}

void ResetEventItem::Restore() {
    DataController::playerData().event_package_buy_index = 0;
    for (const PurchaseInfoObj& row : GameData::purchaseInfo()) {
        if (row.itemCode.find("event_pack") == std::string::npos) continue;
        // A row the player's list has no counter for is skipped.
        if (ShopDataItem* counter = FindCounter(row.index)) counter->buy_count = row.buy_count;
    }
}

void ResetEventItem::Announce() {
    EventManager::Instance().ResetEventItem();
    NotificationManager::Toast("이벤트 열쇠 패키지 구매 횟수가 초기화되었습니다.");
}

void ResetEventItem2::Announce() {
    EventManager::Instance().ResetEventItem();
    NotificationManager::Toast("이벤트 소환 패키지 구매 횟수가 초기화되었습니다.");
}

// The count is fixed, not read from the sheet: a counter at 2 or at 0 goes to 5. A row without a
// counter is logged and the others are still restored.
void ResetEventItemAll::Restore() {
    for (int row : kRows) {
        if (ShopDataItem* counter = FindCounter(row)) {
            counter->buy_count = kCount;
        } else {
            engine::Debug::LogWarning("shop: package row " + std::to_string(row) + " has no counter; not reset");
        }
    }
}

void ResetEventItemAll::Announce() {
    EventManager::Instance().RefreshShopItem();
    NotificationManager::Toast("이벤트 패키지 구매 횟수가 초기화되었습니다.");
}
