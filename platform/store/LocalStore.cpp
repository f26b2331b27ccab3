// Sections: settings | the service of a world | start | purchases | the pay panel | the pending file
#include "platform/store/LocalStore.h"

#include "platform/signin/GoogleSignIn.h"
#include "platform/store/Receipt.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace platform {

// --- Settings ---------------------------------------------------------------------------------

LocalStoreSettings LocalStoreSettings::Parse(const std::string& jsonText) {
    // With exceptions switched off, malformed text comes back as a discarded value, which is not
    // an object and so ends in the throw below.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (!doc.is_object()) throw std::runtime_error("local store settings: not a JSON object");
    LocalStoreSettings settings;
    const auto key = doc.find("receipt_key");
    if (key == doc.end() || !key->is_string() || key->get<std::string>().size() < 16)
        throw std::runtime_error("local store settings: \"receipt_key\" must be a text of 16 bytes or more");
    settings.receiptKey = key->get<std::string>();
    const auto products = doc.find("products");
    if (products == doc.end() || !products->is_array())
        throw std::runtime_error("local store settings: \"products\" must be a list");
    for (const auto& item : *products) {
        // The price is read as long long and capped before it is narrowed: 3,000,000,000 is
        // refused here instead of overflowing an int. One bad product rejects the whole settings
        // text.
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string() || !item.contains("price") ||
            !item["price"].is_number_integer() || item["price"].get<long long>() <= 0 ||
            item["price"].get<long long>() > 100'000'000)
            throw std::runtime_error("local store settings: each product needs an \"id\" and a whole positive \"price\"");
        settings.products.push_back({item["id"].get<std::string>(), item["price"].get<int>()});
    }
    return settings;
}

namespace {

// A missing or a broken settings file both give empty settings, so the store is still built;
// Initialize then finds nothing in the catalogue and reports NoProductsAvailable unless a forced
// failure comes first.
LocalStoreSettings LoadSettings(engine::World& world) {
    auto text = world.Assets().LoadText(LocalStoreSettings::kAsset);
    if (!text) {
        world.Messages().Write(engine::LogType::Error, "local store: no settings file, the store sells nothing");
        return {};
    }
    try {
        return LocalStoreSettings::Parse(*text);
    } catch (const std::exception& e) {
        world.Messages().Write(engine::LogType::Error, std::string(e.what()) + "; the store sells nothing");
        return {};
    }
}

// Gives a UTC time such as "hh:mm:ss" behind the date and a "T", with "Z" at the end: 20
// characters for a four-digit year, well inside the buffer.
std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

// --- The service of a world -------------------------------------------------------------------

PurchaseService& PurchaseService::Of(engine::World& world) {
    if (auto* service = world.Service<PurchaseService>()) return *service;
    return world.SetService<PurchaseService>(std::make_shared<LocalStore>(world));
}

PurchaseService& PurchaseService::Current() { return Of(engine::World::Current()); }

void PurchaseService::Install(engine::World& world, std::shared_ptr<PurchaseService> service) {
    world.SetService<PurchaseService>(std::move(service));
}

PlatformServices& PlatformServices::Of(engine::World& world) {
    if (auto* services = world.Service<PlatformServices>()) return *services;
    return world.SetService<PlatformServices>(std::make_shared<PlatformServices>(world));
}

void PlatformServices::Initialize(std::string name, Done done) {
    // The outcome is settled now, so changing failInitialize before the posted call runs has no
    // effect on it. On success the fields are set by the time done is called; a refusal leaves
    // them as they were.
    const bool ok = !failInitialize;
    if (ok) {
        environment = name;
        initialized = true;
    }
    world_.Post([ok, done = std::move(done)] {
        if (done) done(ok, ok ? "" : "platform services: start refused");
    });
}

void PurchaseConfiguration::AddProduct(std::string id, ProductType type, std::map<std::string, std::string> storeIds) {
    products_.push_back({std::move(id), type, std::move(storeIds)});
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    // A value that no case names ends here instead of running off the end of the function.
    return "Unknown";
}

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

// --- Start ------------------------------------------------------------------------------------

LocalStore::LocalStore(engine::World& world) : LocalStore(world, LoadSettings(world)) {}

LocalStore::LocalStore(engine::World& world, LocalStoreSettings settings) : world_(world), settings_(std::move(settings)) {
    // Purchases left unconfirmed by an earlier run are put back before Initialize. Their products
    // have just an id and a receipt at this point; definition and price follow when the game
    // configures them.
    for (const Kept& kept : LoadPending()) {
        Product& product = Slot(kept.productId);
        if (product.hasReceipt) continue;   // one pending purchase per product
        product.hasReceipt = true;
        product.receipt = kept.receipt;
        product.transactionID = kept.transactionId;
        pendingOrder_.push_back(kept.productId);
    }
}

LocalStore::~LocalStore() = default;

void LocalStore::Initialize(StoreListener* listener, const PurchaseConfiguration& configuration) {
    // Set before any report is queued, because Report looks up the listener at delivery.
    listener_ = listener;
    if (failInitialize) {
        InitializationFailureReason reason = *failInitialize;
        Report([reason](StoreListener& l) { l.OnInitializeFailed(reason, "local store: start refused (test switch)"); });
        return;
    }
    bool any = false;
    for (const ProductDefinition& definition : configuration.products()) {
        // Slot returns the existing product, so a receipt restored by the constructor survives;
        // just the definition, availability and price are overwritten.
        Product& product = Slot(definition.id);
        product.definition = definition;
        const LocalStoreSettings::Item* item = Catalogue(definition.id);
        // A configured product that the settings do not list stays known, but with price 0 and not
        // for sale.
        product.availableToPurchase = item != nullptr;
        product.price = item ? item->price : 0;
        any = any || item;
    }
    // One product found in the catalogue is enough to start; with none the store stays as it was
    // and purchases are not enabled.
    if (!any) {
        Report([](StoreListener& l) { l.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable); });
        return;
    }
    // Set before the report, so the listener can start a purchase from inside OnInitialized.
    // Restored purchases are not replayed through ProcessPurchase; they wait on their products and
    // are listed by Pending.
    initialized_ = true;
    Report([this](StoreListener& l) { l.OnInitialized(*this, *this); });
}

void LocalStore::Detach(StoreListener* listener) {
    // The comparison lets a listener that has already been replaced detach late without cutting
    // off its successor.
    if (listener_ == listener) listener_ = nullptr;
}

Product* LocalStore::WithID(const std::string& productId) {
    for (auto& product : products_)
        if (product->definition.id == productId) return product.get();
    return nullptr;
}

// Finds or makes the product, so a caller gets one even for an id that was never configured, and
// Fail has something to report on. Products sit on the heap and their addresses stay put while the
// list grows; buying_ and queued reports rely on that, as they hold plain pointers.
Product& LocalStore::Slot(const std::string& productId) {
    if (Product* found = WithID(productId)) return *found;
    auto product = std::make_unique<Product>();
    product->definition.id = productId;
    products_.push_back(std::move(product));
    return *products_.back();
}

const LocalStoreSettings::Item* LocalStore::Catalogue(const std::string& productId) const {
    // The first match wins when the settings name an id twice.
    for (const auto& item : settings_.products)
        if (item.id == productId) return &item;
    return nullptr;
}

// Every report reaches the listener on the main thread in a later frame; with the switch on it
// is first handed to a worker, as a real store's reports arrive.
void LocalStore::Report(std::function<void(StoreListener&)> report) {
    // The listener is read when the report runs, not when it is queued. One that detached
    // meanwhile hears nothing, and a replacement receives reports queued before it came.
    auto deliver = [this, report = std::move(report)] {
        if (listener_) report(*listener_);
    };
    if (!reportOffThread) {
        world_.Post(std::move(deliver));
        return;
    }
    engine::World* world = &world_;
    // The worker does no more than post the report back to the world. It posts a copy, since the
    // captured deliver is const inside this lambda.
    world_.RunInBackground([world, deliver = std::move(deliver)] { world->Post(deliver); }, [] {});
}

// --- Purchases --------------------------------------------------------------------------------

void LocalStore::Fail(Product& product, PurchaseFailureReason reason) {
    Product* p = &product;
    Report([p, reason](StoreListener& l) { l.OnPurchaseFailed(*p, reason); });
}

// Either opens the pay panel or reports one failure. The checks go from the store to the product,
// and the test switch comes last, so it is used up only by an attempt that would otherwise have
// opened the panel.
void LocalStore::InitiatePurchase(const std::string& productId) {
    Product& product = Slot(productId);
    // One purchase runs at a time: a second attempt fails here, and the panel already open is left
    // alone.
    if (!initialized_ || buying_) return Fail(product, PurchaseFailureReason::PurchasingUnavailable);
    if (!product.availableToPurchase) return Fail(product, PurchaseFailureReason::ProductUnavailable);
    // A product cannot be bought again until its earlier purchase is confirmed.
    if (product.hasReceipt) return Fail(product, PurchaseFailureReason::ExistingPurchasePending);
    if (failNextPurchase) {
        PurchaseFailureReason reason = *failNextPurchase;
        // The switch works once; the next attempt goes through as usual.
        failNextPurchase.reset();
        return Fail(product, reason);
    }
    buying_ = &product;
    ShowPanel(product);
}

void LocalStore::Pay() {
    if (!buying_) return;
    Product& product = *buying_;
    // Cleared first, so a second press on either button finds no purchase and returns.
    buying_ = nullptr;
    ClosePanel();
    ReceiptFields fields{RandomHex(16), product.definition.id, product.price, UtcNow()};
    // The product's fields and its place in pendingOrder_ must be filled before SavePending, which
    // reads the purchase back through Pending.
    product.hasReceipt = true;
    product.transactionID = fields.transactionId;
    product.receipt = SignedReceipt(fields, settings_.receiptKey);
    pendingOrder_.push_back(product.definition.id);
    // Saved before the listener is told, so a paid purchase is found again on the next start if
    // the game ends before handling it.
    SavePending();
    Product* p = &product;
    Report([this, p](StoreListener& l) {
        // Complete confirms at once. With another answer, or no listener at delivery, the purchase
        // stays pending until ConfirmPendingPurchase is called for it.
        if (l.ProcessPurchase(PurchaseEvent{p}) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(*p);
    });
}

void LocalStore::Cancel() {
    if (!buying_) return;
    Product& product = *buying_;
    buying_ = nullptr;
    ClosePanel();
    // Nothing was signed or saved yet, so the failure report is all that is left to do.
    Fail(product, PurchaseFailureReason::UserCancelled);
}

bool LocalStore::showing() const { return buying_ != nullptr; }

void LocalStore::ConfirmPendingPurchase(Product& product) {
    // Confirming twice is harmless: the second call returns without writing the file again.
    if (!product.hasReceipt) return;
    product.hasReceipt = false;
    product.receipt.clear();
    product.transactionID.clear();
    // Taken off the list before saving; otherwise the file would keep an entry with an empty
    // receipt.
    std::erase(pendingOrder_, product.definition.id);
    SavePending();
}

std::vector<const Product*> LocalStore::Pending() const {
    std::vector<const Product*> pending;
    // Walks pendingOrder_ first, so the result is in order of purchase and not in the order the
    // products were added.
    for (const std::string& id : pendingOrder_)
        for (const auto& product : products_)
            if (product->definition.id == id) pending.push_back(product.get());
    return pending;
}

// --- The pay panel ----------------------------------------------------------------------------

namespace {

std::string Won(int price) {
    std::string digits = std::to_string(price), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 with six left and at i = 4 with three left, giving 1,234,567; i > 0 keeps
        // 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out + "원";
}

}  // namespace

// Above the game's loading cover, which stays up while the purchase runs.
void LocalStore::ShowPanel(const Product& product) {
    using engine::UI;
    auto& canvas = UI::NewCanvas("LocalStore", 1000);
    engine::GameObject& root = canvas.gameObject();
    root.DontDestroyOnLoad();
    auto& back = UI::NewImage("StorePanel", root, {}, {}, {}, engine::Color{0, 0, 0, 0.6f});
    back.rectTransform().Stretch();
    auto& window = UI::NewImage("StoreWindow", back.gameObject(), {0, 0}, {560, 420}, {}, engine::Color{0.95f, 0.95f, 0.97f, 1});
    const engine::Color ink{0.1f, 0.1f, 0.12f, 1};
    UI::NewText("StoreTitle", window.gameObject(), {0, 150}, {500, 60}, "결제", 40).color = ink;
    UI::NewText("StoreProduct", window.gameObject(), {0, 60}, {500, 50}, product.definition.id, 30).color = ink;
    UI::NewText("StorePrice", window.gameObject(), {0, 0}, {500, 50}, Won(product.price), 34).color = ink;
    UI::NewButton("StorePay", window.gameObject(), {-120, -130}, {200, 80}, "결제").onClick.AddListener([this] { Pay(); });
    UI::NewButton("StoreCancel", window.gameObject(), {120, -130}, {200, 80}, "취소").onClick.AddListener([this] { Cancel(); });
    // Refers to the canvas root, under which the whole panel hangs, so ClosePanel has one object
    // to destroy.
    panel_ = engine::Ref<engine::GameObject>(&root);
}

void LocalStore::ClosePanel() {
    // While the world is tearing down the object is left to it, and just the reference is dropped.
    if (engine::GameObject* panel = panel_.get(); panel && !world_.tearingDown()) engine::GameObject::Destroy(panel);
    panel_ = nullptr;
}

// --- The pending file -------------------------------------------------------------------------

std::vector<LocalStore::Kept> LocalStore::LoadPending() {
    const std::filesystem::path file = world_.config().dataDir / kPendingFile;
    std::ifstream in(file, std::ios::binary);
    // No file is the normal state before the first purchase, so this is not logged.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<Kept> kept;
    // Malformed JSON is a discarded value, fails the object test and takes the same road as a
    // wrong structure.
    bool readable = doc.is_object() && doc.contains("purchases") && doc["purchases"].is_array();
    if (readable) {
        for (const auto& entry : doc["purchases"]) {
            if (!entry.is_object() || !entry.contains("product_id") || !entry["product_id"].is_string() ||
                !entry.contains("transaction_id") || !entry["transaction_id"].is_string() || !entry.contains("receipt") ||
                !entry["receipt"].is_string()) {
                // One bad entry makes the whole file unreadable; the entries gathered so far are
                // not returned.
                readable = false;
                break;
            }
            kept.push_back({entry["product_id"].get<std::string>(), entry["transaction_id"].get<std::string>(),
                            entry["receipt"].get<std::string>()});
        }
    }
    if (readable) return kept;
    // Kept aside, not overwritten: it may hold paid purchases.
    std::error_code error;
    std::filesystem::rename(file, file.string() + ".unreadable", error);
    world_.Messages().Write(engine::LogType::Error, "local store: " + file.string() +
                                                        " is unreadable; kept as .unreadable, no purchase pending");
    return {};
}

// Writes the full list each time, so the file matches the purchases in memory. After the last
// confirmation it holds an empty list, which LoadPending reads as nothing pending.
void LocalStore::SavePending() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Product* product : Pending())
        list.push_back({{"product_id", product->definition.id},
                        {"transaction_id", product->transactionID},
                        {"receipt", product->receipt}});
    nlohmann::ordered_json doc;
    doc["purchases"] = std::move(list);
    const std::filesystem::path file = world_.config().dataDir / kPendingFile;
    // A failed write is logged and nothing more: the purchase stays pending in memory, and Pay
    // still reports it.
    if (!engine::WriteFileAtomically(file, doc.dump(2)))
        world_.Messages().Write(engine::LogType::Error, "local store: could not keep the pending purchases in " + file.string());
}

}  // namespace platform
