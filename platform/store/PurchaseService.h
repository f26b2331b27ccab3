#pragma once
// The in-app purchase service and the platform services core it stands on. The game declares its
// products, starts the service with a listener, starts purchases by product id and confirms a
// purchase once its receipt was accepted; a paid purchase stays pending (its product holds the
// receipt) until confirmed, also across restarts. Every listener call arrives on the main
// thread, from a later frame.
//
//   platform::PlatformServices::Of(world).Initialize("production", [](bool ok, std::string error) { ... });
//   platform::PurchaseConfiguration config;
//   config.AddProduct("dia_0", platform::ProductType::Consumable, {{"dia_0", "GooglePlay"}});
//   platform::PurchaseService::Of(world).Initialize(listener, config);
//
// The world's service is the local store (LocalStore) unless another was installed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* ToString(PurchaseFailureReason reason);

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* ToString(InitializationFailureReason reason);

enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeIds;   // store-specific id -> store name
};

// A product as the service knows it. The service owns it and keeps it for the world's life, so
// a pointer to it stays good across re-initialisations.
struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    int price = 0;                 // whole won, from the store's catalogue
    bool hasReceipt = false;       // a paid purchase waits for its confirmation
    std::string receipt;           // its receipt text
    std::string transactionID;
};

struct PurchaseEvent {
    Product* purchasedProduct = nullptr;
};

class PurchaseConfiguration {
public:
    void AddProduct(std::string id, ProductType type, std::map<std::string, std::string> storeIds);
    const std::vector<ProductDefinition>& products() const { return products_; }

private:
    std::vector<ProductDefinition> products_;
};

// What an initialised service offers its listener.
class PurchaseController {
public:
    virtual ~PurchaseController() = default;
    virtual Product* WithID(const std::string& productId) = 0;      // none for an unknown id
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(Product& product) = 0;
};

// Store-specific extensions; the local store has none.
class ExtensionProvider {
public:
    virtual ~ExtensionProvider() = default;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(PurchaseController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error, const std::string& message) = 0;
    // Complete confirms the purchase at once; Pending keeps it until ConfirmPendingPurchase.
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& event) = 0;
    virtual void OnPurchaseFailed(Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    static PurchaseService& Current();
    static PurchaseService& Of(engine::World& world);
    static void Install(engine::World& world, std::shared_ptr<PurchaseService> service);

    // Reports to `listener` later; a second call replaces the listener.
    virtual void Initialize(StoreListener* listener, const PurchaseConfiguration& configuration) = 0;
    // The listener goes away: nothing more is reported to it.
    virtual void Detach(StoreListener* listener) = 0;
};

// The platform services core: started once with an environment name before the purchase service.
class PlatformServices {
public:
    static PlatformServices& Of(engine::World& world);

    using Done = std::function<void(bool ok, std::string error)>;
    // `done` runs on the main thread in a later frame.
    void Initialize(std::string environment, Done done);

    bool failInitialize = false;   // a test switch: the start reports an error
    std::string environment;       // of the last successful start
    bool initialized = false;

    explicit PlatformServices(engine::World& world) : world_(world) {}

private:
    engine::World& world_;
};

}  // namespace platform
