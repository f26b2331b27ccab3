#pragma once
// The local stand-in for the platform store. Its catalogue (product ids and prices) and the key
// it signs receipts with are settings: assets/store/local_store.json, whose key the game server's
// configuration carries too. A purchase shows a pay/cancel panel above every other panel; a paid
// purchase gets a transaction id of 128 random bits and a signed receipt, and stays pending until
// confirmed. Pending purchases are kept in the data folder ("store_purchases.json", written
// atomically), so after a restart their products hold the receipts again.
//
// Test switches: a failed start, a failure reason for the next purchase, reports that are handed
// over from a worker thread.

#include "platform/store/PurchaseService.h"

#include "engine/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace platform {

struct LocalStoreSettings {
    struct Item {
        std::string id;
        int price = 0;   // whole won
    };
    std::vector<Item> products;
    std::string receiptKey;   // never logged

    static constexpr const char* kAsset = "store/local_store";
    // Throws std::runtime_error naming what is wrong.
    static LocalStoreSettings Parse(const std::string& jsonText);
};

class LocalStore : public PurchaseService, public PurchaseController, public ExtensionProvider {
public:
    // The settings from the world's assets; a missing or broken file leaves the store without
    // products (its start then fails) and says why in the log.
    explicit LocalStore(engine::World& world);
    LocalStore(engine::World& world, LocalStoreSettings settings);
    ~LocalStore() override;

    static constexpr const char* kPendingFile = "store_purchases.json";

    std::optional<InitializationFailureReason> failInitialize;
    std::optional<PurchaseFailureReason> failNextPurchase;   // once
    bool reportOffThread = false;

    // The buyer's answer on the pay panel (nothing happens when none shows).
    void Pay();
    void Cancel();
    bool showing() const;
    // Purchases paid and not confirmed, oldest first.
    std::vector<const Product*> Pending() const;
    bool initialized() const { return initialized_; }

    void Initialize(StoreListener* listener, const PurchaseConfiguration& configuration) override;
    void Detach(StoreListener* listener) override;

    Product* WithID(const std::string& productId) override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(Product& product) override;

private:
    struct Kept {
        std::string productId, transactionId, receipt;
    };
    Product& Slot(const std::string& productId);
    const LocalStoreSettings::Item* Catalogue(const std::string& productId) const;
    void Fail(Product& product, PurchaseFailureReason reason);
    void Report(std::function<void(StoreListener&)> report);
    std::vector<Kept> LoadPending();
    void SavePending();
    void ShowPanel(const Product& product);
    void ClosePanel();

    engine::World& world_;
    LocalStoreSettings settings_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    std::vector<std::unique_ptr<Product>> products_;   // never removed: the game keeps pointers
    std::vector<std::string> pendingOrder_;            // product ids with a receipt, oldest first
    Product* buying_ = nullptr;                        // the product on the pay panel
    engine::Ref<engine::GameObject> panel_;
};

}  // namespace platform
