/*
 * Follows a store receipt from signing to the purchase mail it earns. Tests sign receipts with the
 * platform code, post them to purchase_check.php and then read the server's recorded receipts and
 * purchase mails. The transaction is the unit that counts: a repeat from the same account is
 * accepted without a second mail, and another account is refused. The same must hold after a lost
 * reply and after a restart on the same database file. Key handling is tested separately on the
 * verifier and the configuration parser.
 */
#include "ServerClient.h"

#include "platform/store/Receipt.h"
#include "server/PurchaseBook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace servertest;

namespace {

// An accepted reply is this prefix followed by the product id, for example "SUCCESS▼dia_2"; a
// refusal is one fixed text whatever the reason.
const std::string kAccepted = "SUCCESS▼";
const std::string kRefused = "FAIL▼no_receipt!";

// Read from the default configuration and not repeated here, so the tests keep signing correctly
// when the key changes.
std::string Key() { return gameserver::ServerConfig::Default().receiptKey; }

// The default transaction id is the same on every call, so two calls with only product and price
// stand for one purchase sent twice. Pass another id to stand for a separate purchase.
std::string Receipt(const std::string& product, int price, const std::string& transaction = std::string(32, 'a'),
                    const std::string& key = Key()) {
    return platform::SignedReceipt({transaction, product, price, "2026-12-26T21:00:00Z"}, key);
}

class PurchaseCheck : public ::testing::Test {
protected:
    PurchaseCheck() {
        server.PutAccount("user01", "마법사", "dev1");
        server.PutAccount("user02", "전사", "dev2");
    }
    // The price here is the loose form field, separate from the price signed inside the receipt;
    // the two may differ on purpose.
    Reply Check(const std::string& receipt, const std::string& userId = "user01", const std::string& price = "3300") {
        return http.Post("purchase_check.php", {{"data", receipt}, {"user_id", userId}, {"price", price}, {"return_type", "post"}});
    }

    gameserver::Server server;
    ServerClient http{server.Start()};
};

TEST_F(PurchaseCheck, ASignedReceiptIsRecordedOnceWithOnePurchaseMailFromItsOwnProductAndPrice) {
    // The form says 1 while the signed receipt says 9900, so the stored price shows which of the
    // two the server used.
    Reply reply = Check(Receipt("dia_2", 9900), "user01", "1");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, kAccepted + "dia_2");

    auto receipts = server.Receipts("user01");
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].transactionId, std::string(32, 'a'));
    EXPECT_EQ(receipts[0].productId, "dia_2");
    EXPECT_EQ(receipts[0].price, 9900);
    EXPECT_EQ(receipts[0].sentPrice, "1");   // kept, not believed
    auto mails = server.PurchaseMails("user01");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].productId, "dia_2");
    EXPECT_FALSE(mails[0].used);
    EXPECT_EQ(mails[0].uniqueId.size(), 32u);
    EXPECT_EQ(mails[0].uniqueId.find_first_not_of("0123456789abcdef"), std::string::npos);

    // The same account again (its reply was lost): accepted, nothing new.
    EXPECT_EQ(Check(Receipt("dia_2", 9900)).body, kAccepted + "dia_2");
    // The repeat got the same answer as the first request, so only these counts can tell whether
    // it added a mail or a receipt.
    EXPECT_EQ(server.PurchaseMails("user01").size(), 1u);
    EXPECT_EQ(server.Receipts("user01").size(), 1u);
    // Another account with the same receipt: refused, and it gets nothing.
    EXPECT_EQ(Check(Receipt("dia_2", 9900), "user02").body, kRefused);
    EXPECT_TRUE(server.PurchaseMails("user02").empty());
}

TEST_F(PurchaseCheck, ReceiptsThatDoNotHoldAreRefusedAndRecordNothing) {
    std::string changed = Receipt("dia_0", 3300);
    // Offset 4 from the start of "dia_0" is its final digit, so the text now names dia_5 under a
    // signature made for dia_0.
    changed[changed.find("dia_0") + 4] = '5';   // one byte of the signed text
    std::string badSignature = Receipt("dia_0", 3300);
    // Turns a '0' into '1' and anything else into '0', so the character is sure to change whatever
    // the signature holds.
    badSignature[badSignature.size() - 3] = badSignature[badSignature.size() - 3] == '0' ? '1' : '0';
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> cases = {
        {"one byte changed", {changed, "user01"}},
        {"signature changed", {badSignature, "user01"}},
        {"another key", {Receipt("dia_0", 3300, std::string(32, 'b'), "another-key-of-sixteen-bytes"), "user01"}},
        {"a product outside the table", {Receipt("dia_9", 3300), "user01"}},
        {"a price that is not the product's", {Receipt("dia_5", 3300), "user01"}},
        {"a short transaction id", {Receipt("dia_0", 3300, "abc"), "user01"}},
        {"no receipt", {"", "user01"}},
        {"not a receipt", {"{\"payload\": 1}", "user01"}},
        {"an unknown account", {Receipt("dia_0", 3300), "nobody"}},
        {"no account", {Receipt("dia_0", 3300), ""}},
    };
    // Most cases carry the same transaction id, so a refused receipt that was recorded anyway
    // would show up in the checks after the loop.
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Check(c.first, c.second).body, kRefused);
    }
    EXPECT_TRUE(server.Receipts("user01").empty());
    EXPECT_TRUE(server.PurchaseMails("user01").empty());
    // A field given twice is refused whole.
    Reply twice = http.Post("purchase_check.php", {{"data", Receipt("dia_0", 3300)}, {"user_id", "user01"}, {"user_id", "user02"}});
    EXPECT_EQ(twice.body, kRefused);
    EXPECT_TRUE(server.PurchaseMails("user02").empty());
}

TEST_F(PurchaseCheck, AReplyDroppedAfterTheCommitLeavesOneMailAndTheRepeatIsAccepted) {
    gameserver::Fault drop;
    drop.dropReply = true;
    // One use only, so the first request loses its reply and the repeat below is answered
    // normally.
    drop.times = 1;
    server.SetFault("purchase_check.php", drop);
    Reply lost = Check(Receipt("dia_1", 5500));
    EXPECT_EQ(lost.status, 0);   // no answer at all
    // The mail exists although the client heard nothing: the reply is dropped after the purchase
    // is stored, which is the case a retry must survive.
    EXPECT_EQ(server.PurchaseMails("user01").size(), 1u);
    EXPECT_EQ(Check(Receipt("dia_1", 5500)).body, kAccepted + "dia_1");
    EXPECT_EQ(server.PurchaseMails("user01").size(), 1u);
}

TEST(PurchaseCheckRestart, ARecordedTransactionSurvivesARestartOfTheServer) {
    std::string dir = (std::filesystem::temp_directory_path() / "purchase-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so dir holds the real name only from here on
    // and the database path must be built afterwards.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string db = dir + "/game.sqlite";
    const Form form = {{"data", Receipt("dia_3", 33000)}, {"user_id", "user01"}, {"price", "33000"}, {"return_type", "post"}};
    {
        gameserver::Server server({.dbPath = db});
        server.PutAccount("user01", "마법사", "dev1");
        ServerClient http(server.Start());
        EXPECT_EQ(http.Post("purchase_check.php", form).body, kAccepted + "dia_3");
    }
    {
        // The block above has ended, so the first server is destroyed before this one opens the
        // same file. No account is put in here: user01, the receipt and the mail all have to come
        // from the database.
        gameserver::Server server({.dbPath = db});
        ServerClient http(server.Start());
        EXPECT_EQ(http.Post("purchase_check.php", form).body, kAccepted + "dia_3");
        EXPECT_EQ(server.PurchaseMails("user01").size(), 1u);
    }
    std::filesystem::remove_all(dir);
}

TEST(PurchaseBook, AnEmptyKeyAcceptsNoReceipt) {
    // The two receipts differ only in their key, so this success shows that product, price and
    // transaction are not the reason for the refusal below.
    EXPECT_TRUE(gameserver::PurchaseBook::Verify(Receipt("dia_0", 3300), Key()).has_value());
    EXPECT_FALSE(gameserver::PurchaseBook::Verify(Receipt("dia_0", 3300, std::string(32, 'a'), ""), "").has_value());
}

// Needs GAME_ASSETS set in the environment to the assets directory, because the store's settings
// are read from there.
TEST(PurchaseBook, TheServersKeyIsTheLocalStoresSetting) {
    // Both sides carry the one development key; a change on one side alone breaks every purchase.
    std::ifstream in(std::string(std::getenv("GAME_ASSETS")) + "/store/local_store.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(nlohmann::json::parse(text.str())["receipt_key"], Key());
}

TEST(ServerConfigReceiptKey, AShortKeyIsRefused) {
    // A key that is present but too short stops the load, whereas leaving the field out is
    // accepted.
    EXPECT_THROW(gameserver::ServerConfig::Parse(R"({"config": {}, "receipt_key": "short"})"), std::runtime_error);
    EXPECT_EQ(gameserver::ServerConfig::Parse(R"({"config": {}})").receiptKey, "");
}

}  // namespace
