/*
 * Carries a real-money purchase from the button press to the confirmed receipt. Start brings up
 * the platform services, InitStore registers this object as listener, and OnInitialized delivers
 * the controller that buying depends on. A paid purchase arrives in ProcessPurchase, stays pending
 * and goes to Check, which posts the receipt and confirms only on an accepting reply. purchasing_
 * and checking_ record what is still running, and ShowCover derives the loading panel's state from
 * both.
 */
#include "shop/StoreController.h"

#include "core/EnumManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "startup/UIManager.h"

#include "platform/HttpClient.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, int>, 6> kPrices = {{
    {"dia_0", 3300}, {"dia_1", 5500}, {"dia_2", 9900}, {"dia_3", 33000}, {"dia_4", 55000}, {"dia_5", 110000},
}};

// Splits the server's reply into parts. A part equal to the product id means accepted, kRefused
// means refused, and other parts are passed over.
constexpr std::string_view kPartSeparator = "▼";
constexpr std::string_view kRefused = "no_receipt!";

}  // namespace

// ---- start -----------------------------------------------------------------------------------

void StoreController::Start() { StartCoroutine(Initialise()); }

void StoreController::OnDestroy() {
    // Detaches so that the service does not go on reporting to a destroyed listener.
    if (service_) service_->Detach(this);
}

// No retry on an error here: the first buy press starts InitStore again.
engine::Routine StoreController::Initialise() {
    // Shared with the callback, so the result stays valid whichever of the two ends first. The
    // optional is empty until an answer comes, which keeps "not answered yet" apart from "failed".
    auto started = std::make_shared<std::optional<bool>>();
    platform::PlatformServices::Of(engine::World::Current()).Initialize(environment, [started](bool ok, std::string error) {
        if (!ok) engine::Debug::LogWarning("store: " + error);
        *started = ok;
    });
    auto ready = engine::Until([started] { return started->has_value(); });
    co_await ready;
    if (!**started) co_return;
    // A buy press during the wait may already have set up the store; a controller that is present
    // is kept.
    if (!storeController) {
        sProductIds = {"dia_0", "dia_1", "dia_2", "dia_3", "dia_4", "dia_5"};
        InitStore();
    }
}

void StoreController::InitStore() {
    platform::PurchaseConfiguration configuration;
    for (const std::string& id : sProductIds)
        configuration.AddProduct(id, platform::ProductType::Consumable, {{id, "GooglePlay"}});
    service_ = &platform::PurchaseService::Current();
    service_->Initialize(this, configuration);
}

void StoreController::OnInitialized(platform::PurchaseController& controller, platform::ExtensionProvider&) {
    storeController = &controller;
    ReleaseUnfinishedPurchases();
}

// A purchase left from an earlier run is checked again; it is confirmed only when the server
// accepts it, never before (else a refused or lost check would take the money for nothing).
void StoreController::ReleaseUnfinishedPurchases() {
    if (!storeController) return;
    for (const std::string& id : sProductIds) {
        platform::Product* product = storeController->WithID(id);
        if (product && product->hasReceipt) StartCoroutine(Check(product));
    }
}

// ---- buying ----------------------------------------------------------------------------------

void StoreController::OnClickPurchase(int index) {
    if (!storeController) {
        // This press only starts the set-up and buys nothing; the player has to press again once
        // OnInitialized has delivered the controller.
        InitStore();
        return;
    }
    if (index < 0 || index >= static_cast<int>(sProductIds.size())) {
        engine::Debug::LogWarning("store: no product " + std::to_string(index));
        return;
    }
    // Set before ShowCover, which reads it. Either ProcessPurchase or OnPurchaseFailed clears it
    // again.
    purchasing_ = true;
    ShowCover();
    storeController->InitiatePurchase(sProductIds[static_cast<std::size_t>(index)]);
}

platform::PurchaseProcessingResult StoreController::ProcessPurchase(const platform::PurchaseEvent& event) {
    purchasing_ = false;
    ShowCover();
    StartCoroutine(Check(event.purchasedProduct));
    // Pending keeps the purchase open at the service until Check calls ConfirmPendingPurchase, so
    // a check that is lost or refused can be repeated from the same receipt.
    return platform::PurchaseProcessingResult::Pending;
}

void StoreController::OnPurchaseFailed(platform::Product&, platform::PurchaseFailureReason reason) {
    purchasing_ = false;
    ShowCover();
    NotificationManager::Toast(platform::ToString(reason));
}

int StoreController::GetPrice(const std::string& productId) {
    for (const auto& [id, price] : kPrices)
        if (id == productId) return price;
    return 0;
}

void StoreController::ShowCover() {
    // Computed from both states at each call, so a check that ends does not lift the cover while
    // another check or a purchase is still running.
    if (UIManager* ui = UIManager::Instance())
        ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, purchasing_ || !checking_.empty());
}

// ---- the receipt check -----------------------------------------------------------------------

engine::Routine StoreController::Check(platform::Product* product) {
    if (!product || !product->hasReceipt) co_return;
    // One check per transaction: the release pass and a late report may name the same one.
    const std::string transaction = product->transactionID;
    if (!checking_.insert(transaction).second) co_return;
    ShowCover();
    const std::string id = product->definition.id;
    // The price comes from the table by product id, not from the store's product data; an id
    // outside the table would send 0.
    platform::HttpFields form{{"data", product->receipt},
                              {"user_id", DataController::user_id()},
                              {"price", std::to_string(GetPrice(id))},
                              {"return_type", "post"}};
    platform::HttpReply reply = co_await platform::HttpClient::Current().Post(GameController::server_url + kCheckScript,
                                                                             std::move(form), kCheckTimeout);
    if (!reply.ok()) {
        NotificationManager::Toast("서버 오류");
    } else if (reply.text().empty()) {
        NotificationManager::Toast("인터넷 연결이 불안정합니다.");
    } else {
        bool accepted = false;
        // Walks the parts of the reply: "x▼dia_2" gives "x", then "dia_2", and the second accepts
        // a dia_2 purchase. The last part has no mark after it, so find returns npos, substr takes
        // the whole rest and the loop ends.
        std::string_view rest = reply.text();
        while (true) {
            const std::size_t end = rest.find(kPartSeparator);
            const std::string_view part = rest.substr(0, end);
            // The accepted flag lets a reply that repeats the id confirm and count the purchase
            // just once.
            if (part == id && !accepted) {
                accepted = true;
                NotificationManager::Toast("구매 완료! 우편함을 확인하세요.");
                // The same product may hold a newer purchase by now; only this one is confirmed.
                if (storeController && product->hasReceipt && product->transactionID == transaction)
                    storeController->ConfirmPendingPurchase(*product);
                if (GameController* game = GameController::Instance()) game->inappPostCooltime = 0;
                EventManager::Instance().RefreshPost();
                ++purchasesAccepted;
            } else if (part == kRefused) {
                NotificationManager::Toast("잘못된 영수증 입니다.");
            }
            if (end == std::string_view::npos) break;
            // The mark takes several bytes in UTF-8, so its size is skipped rather than one
            // character.
            rest.remove_prefix(end + kPartSeparator.size());
        }
    }
    // Reached after error replies too. An id left in the set would keep the cover up and turn away
    // later checks of the same transaction.
    checking_.erase(transaction);
    ShowCover();
}
