/*
 * Drives the store through whole purchases against a test world: start, open the pay panel, pay or
 * cancel, then confirm. A recording listener takes the reports, and the tests compare its lists
 * with the store's own pending purchases. Reports arrive as the world's frames advance, so the
 * helpers step the world after each action before anything is checked. Restarts are played by
 * building another store over the same world, which shows what survives on disk. The last test
 * covers the parsing of the settings and needs no world.
 */
#include "support/TestWorld.h"

#include "platform/store/LocalStore.h"
#include "platform/store/PurchaseService.h"
#include "platform/store/Receipt.h"

#include "engine/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::LocalStore;
using platform::PurchaseFailureReason;

// The order matters: the price test pairs these ids with its price list by index. An id outside
// the list, such as dia_9, serves as the unknown product.
const std::vector<std::string> kIds = {"dia_0", "dia_1", "dia_2", "dia_3", "dia_4", "dia_5"};

// Hears the store and answers purchases as told; notes the thread of every call.
struct Listener : platform::StoreListener {
    // Null until the store reports a successful start, so tests also use it as the sign that the
    // start has arrived.
    platform::PurchaseController* controller = nullptr;
    std::optional<platform::InitializationFailureReason> initFailure;
    std::vector<std::string> processed;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    // Must be set before the purchase is paid. Pending leaves the purchase with the store until
    // ConfirmPendingPurchase, while Complete lets the store settle it at once.
    platform::PurchaseProcessingResult answer = platform::PurchaseProcessingResult::Pending;
    std::vector<std::thread::id> threads;

    void OnInitialized(platform::PurchaseController& c, platform::ExtensionProvider&) override {
        threads.push_back(std::this_thread::get_id());
        controller = &c;
    }
    void OnInitializeFailed(platform::InitializationFailureReason error) override {
        threads.push_back(std::this_thread::get_id());
        initFailure = error;
    }
    // Forwards to the shorter overload, so a failed start is recorded once whichever of the two
    // the store calls.
    void OnInitializeFailed(platform::InitializationFailureReason error, const std::string&) override {
        OnInitializeFailed(error);
    }
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEvent& event) override {
        threads.push_back(std::this_thread::get_id());
        processed.push_back(event.purchasedProduct->definition.id);
        return answer;
    }
    void OnPurchaseFailed(platform::Product& product, PurchaseFailureReason reason) override {
        threads.push_back(std::this_thread::get_id());
        failures.emplace_back(product.definition.id, reason);
    }
};

// Each id is registered under itself as its GooglePlay store id too, so one string names a product
// everywhere in these tests.
platform::PurchaseConfiguration Catalogue() {
    platform::PurchaseConfiguration config;
    for (const auto& id : kIds) config.AddProduct(id, platform::ProductType::Consumable, {{id, "GooglePlay"}});
    return config;
}

// Reads the key from the same settings asset the store uses, so the signature check follows a
// change of that asset. The loaded text is dereferenced directly: the asset has to exist.
std::string Key(TestWorld& w) {
    return platform::LocalStoreSettings::Parse(*w.world().Assets().LoadText(platform::LocalStoreSettings::kAsset)).receiptKey;
}

// The two frames give the start report time to arrive. The store gets a bare pointer, so the
// listener must stay alive while reports can still come.
void Start(TestWorld& w, LocalStore& store, Listener& l) {
    store.Initialize(&l, Catalogue());
    w.Step(2);
}

// Frames until `done`, waiting on work posted from the store's worker.
template <class Pred>
void WaitFor(TestWorld& w, Pred done) {
    // Gives up after 200 rounds and returns without an error, so callers assert the condition
    // again afterwards. A condition that already holds costs no frame.
    for (int i = 0; i < 200 && !done(); ++i) {
        w.world().WaitForPosted(0.05);
        w.Step();
    }
}

// Needs a started store, because before the start no panel opens. What follows the payment depends
// on the listener's answer.
void Buy(TestWorld& w, LocalStore& store, const std::string& id) {
    store.InitiatePurchase(id);
    w.Step(2);
    store.Pay();
    w.Step(2);
}

TEST(LocalStore, TheWorldsServiceSellsTheSixProductsOfItsSettings) {
    TestWorld w;
    // The cast gives null if the world's service is another kind of store, and the assert then
    // stops the test before the pointer is used.
    auto* store = dynamic_cast<LocalStore*>(&platform::PurchaseService::Of(w.world()));
    ASSERT_NE(store, nullptr);
    Listener l;
    Start(w, *store, l);
    ASSERT_NE(l.controller, nullptr);
    // Matched to kIds by position: dia_0 costs 3300, dia_2 costs 9900 and dia_5 costs 110000.
    const std::vector<int> prices = {3300, 5500, 9900, 33000, 55000, 110000};
    for (std::size_t i = 0; i < kIds.size(); ++i) {
        platform::Product* product = l.controller->WithID(kIds[i]);
        ASSERT_NE(product, nullptr);
        EXPECT_TRUE(product->availableToPurchase);
        EXPECT_EQ(product->price, prices[i]);
        EXPECT_FALSE(product->hasReceipt);
    }
    EXPECT_EQ(l.controller->WithID("dia_9"), nullptr);
}

TEST(LocalStore, APaidPurchaseHoldsASignedReceiptAndStaysPendingAcrossARestart) {
    TestWorld w;
    Listener l;
    std::string receipt;
    {
        // The inner scope destroys this store before the next one is built, so whatever the next
        // one knows cannot come from this object's memory.
        LocalStore store(w.world());
        Start(w, store, l);
        store.InitiatePurchase("dia_2");
        w.Step(2);
        EXPECT_TRUE(store.showing());
        EXPECT_NE(w.world().Find("StorePay"), nullptr);
        store.Pay();
        w.Step(2);
        EXPECT_FALSE(store.showing());
        // The listener answered Pending, so the purchase has been processed but not confirmed, and
        // the product goes on holding its receipt.
        ASSERT_EQ(l.processed, std::vector<std::string>{"dia_2"});
        platform::Product* product = store.WithID("dia_2");
        ASSERT_TRUE(product->hasReceipt);
        receipt = product->receipt;
        EXPECT_EQ(product->transactionID.size(), 32u);

        // The payload is a string inside the receipt, not a nested object. The signature covers
        // exactly that text, so the HMAC is taken before parsing; writing the parsed fields out
        // again could change the bytes.
        auto doc = nlohmann::json::parse(receipt);
        const std::string payload = doc["payload"];
        EXPECT_EQ(doc["signature"], platform::HmacSha256Hex(Key(w), payload));
        auto fields = nlohmann::json::parse(payload);
        EXPECT_EQ(fields["transaction_id"], product->transactionID);
        EXPECT_EQ(fields["product_id"], "dia_2");
        EXPECT_EQ(fields["price"], 9900);
        // The value depends on the clock, so the test pins just its length.
        EXPECT_EQ(fields["time"].get<std::string>().size(), 20u);

        // An unconfirmed purchase blocks another of the same product. The refusal arrives without
        // any call to Pay.
        store.InitiatePurchase("dia_2");
        w.Step(2);
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_EQ(l.failures[0].second, PurchaseFailureReason::ExistingPurchasePending);
    }
    Listener again;
    LocalStore restarted(w.world());
    Start(w, restarted, again);
    platform::Product* product = restarted.WithID("dia_2");
    ASSERT_TRUE(product->hasReceipt);
    EXPECT_EQ(product->receipt, receipt);
    ASSERT_EQ(restarted.Pending().size(), 1u);

    // Confirming clears the receipt on the product and also removes the stored purchase. The third
    // store shows the second part: it is never initialized, so its pending list comes from
    // construction alone.
    restarted.ConfirmPendingPurchase(*product);
    EXPECT_FALSE(product->hasReceipt);
    LocalStore third(w.world());
    EXPECT_TRUE(third.Pending().empty());
}

TEST(LocalStore, ACompleteAnswerConfirmsAtOnceAndTwoPurchasesGetTwoTransactions) {
    TestWorld w;
    LocalStore store(w.world());
    Listener l;
    l.answer = platform::PurchaseProcessingResult::Complete;
    Start(w, store, l);
    Buy(w, store, "dia_0");
    // Buying the same product again works because Complete already settled the first purchase.
    // Were that one still pending, this one would end as ExistingPurchasePending and processed
    // would hold one entry.
    Buy(w, store, "dia_0");
    EXPECT_EQ(l.processed.size(), 2u);
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_TRUE(l.failures.empty());
}

TEST(LocalStore, EachFailureReachesTheListenerWithItsReason) {
    struct Case {
        const char* name;
        std::optional<PurchaseFailureReason> switched;   // the test switch, else a real refusal
        const char* product;
        bool initialise;
        PurchaseFailureReason expected;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"before the start", std::nullopt, "dia_0", false, PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
        {"unknown product", std::nullopt, "dia_9", true, PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
        {"signature", PurchaseFailureReason::SignatureInvalid, "dia_0", true, PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
        {"declined", PurchaseFailureReason::PaymentDeclined, "dia_1", true, PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
        {"duplicate", PurchaseFailureReason::DuplicateTransaction, "dia_3", true, PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
        {"unknown", PurchaseFailureReason::Unknown, "dia_4", true, PurchaseFailureReason::Unknown, "Unknown"},
        {"unavailable", PurchaseFailureReason::PurchasingUnavailable, "dia_5", true, PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps pending purchases and switches of one case out of the
        // next.
        TestWorld w;
        LocalStore store(w.world());
        Listener l;
        if (c.initialise) Start(w, store, l);
        // Set after the start and before the purchase. An empty value leaves the refusal to the
        // store's own checks, as with dia_9, which is not in the catalogue.
        store.failNextPurchase = c.switched;
        store.InitiatePurchase(c.product);
        w.Step(2);
        if (!c.initialise) {   // reported to nobody, and no panel
            EXPECT_FALSE(store.showing());
            continue;
        }
        ASSERT_EQ(l.failures.size(), 1u);
        EXPECT_EQ(l.failures[0].first, c.product);
        EXPECT_EQ(l.failures[0].second, c.expected);
        EXPECT_STREQ(platform::ToString(c.expected), c.text);
        EXPECT_FALSE(store.showing());
        EXPECT_TRUE(store.Pending().empty());
    }
}

TEST(LocalStore, CancelOnThePanelIsUserCancelledAndChargesNothing) {
    TestWorld w;
    LocalStore store(w.world());
    Listener l;
    Start(w, store, l);
    store.InitiatePurchase("dia_1");
    w.Step(2);
    // The refusal leaves the open panel alone, so the later Cancel still belongs to dia_1. That is
    // why dia_2 comes first in the failures.
    store.InitiatePurchase("dia_2");   // one panel at a time
    w.Step(2);
    store.Cancel();
    w.Step(2);
    ASSERT_EQ(l.failures.size(), 2u);
    EXPECT_EQ(l.failures[0], std::make_pair(std::string("dia_2"), PurchaseFailureReason::PurchasingUnavailable));
    EXPECT_EQ(l.failures[1], std::make_pair(std::string("dia_1"), PurchaseFailureReason::UserCancelled));
    EXPECT_TRUE(l.processed.empty());
    // A cancelled purchase must not even create the pending file.
    EXPECT_FALSE(std::filesystem::exists(w.dataDir() / LocalStore::kPendingFile));
}

TEST(LocalStore, AFailedStartIsReportedAndPurchasesStayUnavailable) {
    TestWorld w;
    LocalStore store(w.world());
    // Has to be set before Start, since Initialize is the call it makes fail.
    store.failInitialize = platform::InitializationFailureReason::PurchasingUnavailable;
    Listener l;
    Start(w, store, l);
    EXPECT_EQ(l.initFailure, platform::InitializationFailureReason::PurchasingUnavailable);
    EXPECT_EQ(l.controller, nullptr);
    EXPECT_FALSE(store.initialized());
}

TEST(LocalStore, ReportsHandedOverFromAWorkerArriveOnTheMainThread) {
    TestWorld w;
    LocalStore store(w.world());
    store.reportOffThread = true;
    Listener l;
    store.Initialize(&l, Catalogue());
    // With reports passing through a worker, no fixed number of frames is enough, so the test
    // waits for the effect itself instead of using Start.
    WaitFor(w, [&] { return l.controller != nullptr; });
    ASSERT_NE(l.controller, nullptr);
    store.InitiatePurchase("dia_0");
    store.Pay();
    WaitFor(w, [&] { return !l.processed.empty(); });
    ASSERT_EQ(l.processed.size(), 1u);
    // The listener noted the thread inside each callback. Both the start and the purchase report
    // are in the list by now, so the loop has something to compare.
    for (std::thread::id id : l.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(LocalStore, ADetachedListenerHearsNothingMore) {
    TestWorld w;
    LocalStore store(w.world());
    Listener l;
    Start(w, store, l);
    store.InitiatePurchase("dia_0");
    store.Pay();
    // Detaching comes after the payment but before any frame, while the report is still on its
    // way. The purchase is already recorded and must outlive the lost report.
    store.Detach(&l);
    w.Step(2);
    EXPECT_TRUE(l.processed.empty());
    EXPECT_EQ(store.Pending().size(), 1u);   // paid: it waits for the next listener's release pass
}

TEST(LocalStore, AnUnreadablePendingFileIsKeptAsideNotOverwritten) {
    TestWorld w;
    const auto file = w.dataDir() / LocalStore::kPendingFile;
    // This is well-formed JSON whose product_id is a number, so a wrong type counts as unreadable
    // too, not just broken syntax. The temporary stream closes at the end of the statement, which
    // puts the text on disk before the store reads it.
    std::ofstream(file) << "{\"purchases\": [{\"product_id\": 3}]}";
    LocalStore store(w.world());
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable"));
    Listener l;
    Start(w, store, l);
    Buy(w, store, "dia_0");
    // A new store finds exactly the purchase just made, so the set-aside file did not stop later
    // purchases from being saved.
    EXPECT_EQ(LocalStore(w.world()).Pending().size(), 1u);
}

TEST(LocalStoreSettings, BrokenSettingsAreRefusedWithTheReason) {
    // The second text is what the error message must contain, so that it names the offending
    // setting. A key that is too short is refused like an absent one, and a negative price like an
    // absent price.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "not a JSON object"},
        {R"({"products": []})", "receipt_key"},
        {R"({"products": [], "receipt_key": "short"})", "receipt_key"},
        {R"({"receipt_key": "0123456789abcdef0"})", "products"},
        {R"({"products": [{"id": "dia_0"}], "receipt_key": "0123456789abcdef0"})", "price"},
        {R"({"products": [{"id": "dia_0", "price": -5}], "receipt_key": "0123456789abcdef0"})", "price"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        try {
            platform::LocalStoreSettings::Parse(text);
            // Reached if Parse did not throw. The macro records a failure without throwing, so the
            // catch below does not swallow it.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
