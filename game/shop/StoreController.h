#pragma once
// The real-money store: the six premium-currency products, bought through the platform's
// purchase service. A paid purchase is not credited here: its receipt goes to the game server's
// check ("purchase_check.php"), which on acceptance puts the goods in the purchase mailbox; only
// then is the purchase confirmed to the service. Until then it stays pending, and the release
// pass of the next start checks it again. One scene instance, the purchase service's listener.

#include "core/Singleton.h"

#include "platform/store/PurchaseService.h"

#include "engine/Routine.h"

#include <set>
#include <string>
#include <vector>

class StoreController : public Singleton<StoreController>, public platform::StoreListener {
public:
    static constexpr const char* kCheckScript = "purchase_check.php";
    static constexpr double kCheckTimeout = 10;   // seconds
    // Receipts the server accepted in this run (the status line's `purchases=`).
    static inline int purchasesAccepted = 0;

    // A product's position here is its index everywhere (buy buttons, prices, purchase mail).
    std::vector<std::string> sProductIds = {"dia_0", "dia_1", "dia_2", "dia_3", "dia_4", "dia_5"};
    platform::PurchaseController* storeController = nullptr;   // none until the service is ready
    std::string environment = "production";

    void InitStore();
    void OnClickPurchase(int index);
    // Whole won of the price table; 0 for an id outside it.
    static int GetPrice(const std::string& productId);
    void ReleaseUnfinishedPurchases();
    engine::Routine Check(platform::Product* product);

    // ---- the purchase service's reports
    void OnInitialized(platform::PurchaseController& controller, platform::ExtensionProvider& extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason) override {}
    void OnInitializeFailed(platform::InitializationFailureReason, const std::string&) override {}
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEvent& event) override;
    void OnPurchaseFailed(platform::Product& product, platform::PurchaseFailureReason reason) override;

    int checksInFlight() const { return static_cast<int>(checking_.size()); }

private:
    void Start() override;
    void OnDestroy() override;
    engine::Routine Initialise();
    // The loading cover stays up while a purchase waits for the store or any check runs.
    void ShowCover();

    platform::PurchaseService* service_ = nullptr;   // the one this listens to
    bool purchasing_ = false;
    std::set<std::string> checking_;   // transaction ids whose check runs
};
