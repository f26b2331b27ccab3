/*
 * Checks how a reward cell turns a goods code and an amount into an icon, a text and a credit on
 * the player's record. SetItemInfo both shows and credits, SetItemInfo2 only shows, and
 * SetCostumeInfo grants a costume by its name. They return false for something they do not know
 * and then leave the text as it was. The tests call them on a single cell and compare the record
 * before and after.
 */
#include "support/BattleWorldFixture.h"

#include "dungeons/DungeonRewardItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>

namespace {

class DungeonRewardItemTest : public ::testing::Test {
protected:
    // The cell is assembled by hand without entering the battle scene, so the image and text that
    // the setters write to have to be assigned here.
    DungeonRewardItemTest() {
        auto& cell = f.tw.Add<engine::Image>("Cell");
        item = &cell.gameObject().AddComponent<DungeonRewardItem>();
        item->ItemImage = &cell;
        item->CountText = &engine::GameObject::Create("Count", &cell.gameObject()).AddComponent<engine::Text>();
    }
    GemData& gems() { return f.record().gemData; }

    BattleWorldFixture f;
    DungeonRewardItem* item = nullptr;
};

// The text is rounded to a whole number for display, but the credit depends on the code. For 2.7,
// ruby shows 3 and credits 2, while reinforceStone shows 3 and credits the full 2.7.
TEST_F(DungeonRewardItemTest, EachCodeShowsItsIconAndCreditsWithItsRounding) {
    struct Case {
        const char* code;
        double count;
        const char* icon;            // null: the icon stays as it was
        const char* text;
        // Returning double lets whole-number and fractional balances share one table.
        std::function<double(GemData&)> balance;
        double credited;
    };
    const Case cases[] = {
        {"dia", 12.9, "Gems/Gem/dia", "13", [](GemData& g) { return g.dia; }, 12},
        {"ruby", 2.7, "Gems/Gem/ruby", "3", [](GemData& g) { return g.ruby; }, 2},
        {"dice", 2.7, "Gems/Gem/dice", "3", [](GemData& g) { return g.dice; }, 2},
        {"soulStone", 2.7, "Gems/Gem/soul", "3", [](GemData& g) { return g.soulStone; }, 2},
        {"reinforceStone", 2.7, "Gems/Gem/reinforce", "3", [](GemData& g) { return g.reinforceStone; }, 2.7},
        {"auraStone", 1234.5, "Gems/Gem/auraStone", "1,235", [](GemData& g) { return g.auraStone; }, 1234.5},
        {"hextechPotion", 5.5, "Gems/Gem/hextechPotion", "6", [](GemData& g) { return g.hextechPotion; }, 5},
        {"dragonExtract", 100, "Gems/Gem/dragonExtract", "100", [](GemData& g) { return g.dragonExtract; }, 100},
        {"summonStone", 9.9, "Gems/Gem/summon", "10", [](GemData& g) { return g.summonStone; }, 9},
        {"auraTicket", 3, "Gems/ticket/aura", "3", [](GemData& g) { return g.AuraGatchaTicket; }, 3},
        {"hextechKey", 2, "Gems/Key/hextechKey", "2", [](GemData& g) { return g.hextechKey; }, 2},
        // Codes outside the cell's own table that the item vocabulary grants are credited too.
        {"goldKey", 2, "Gems/Key/goldKey", "2", [](GemData& g) { return g.goldKey; }, 2},
        {"petStone", 7.5, "Gems/Gem/petStone", "8", [](GemData& g) { return g.petStone; }, 7.5},
        {"costume_coin", 40, nullptr, "40", [](GemData& g) { return g.costume_coin; }, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A known marker replaces the icon left by the previous case, so a code without an icon
        // can be seen to leave the sprite untouched.
        item->ItemImage->SetSprite("before");
        // All cases credit the same record, so the change is measured rather than the final
        // balance.
        const double before = c.balance(gems());
        EXPECT_TRUE(item->SetItemInfo(c.code, c.count));
        EXPECT_EQ(item->ItemImage->sprite, c.icon ? c.icon : "before");
        EXPECT_EQ(item->CountText->text, c.text);
        EXPECT_DOUBLE_EQ(c.balance(gems()) - before, c.credited);
    }
}

TEST_F(DungeonRewardItemTest, GoldIsABigNumberShownInKoreanUnits) {
    // Starting from 1 separates balance from reward: the record ends at 123456790 while the cell
    // shows only the 123456789 just added.
    gems().gold = BigValue(1);
    EXPECT_TRUE(item->SetItemInfo("gold", 123456789));
    EXPECT_DOUBLE_EQ(gems().gold.ToDouble(), 123456790.0);
    EXPECT_EQ(item->CountText->text, DataController::FormatNumberTwo(123456789.0, true));
    EXPECT_EQ(item->ItemImage->sprite, "Gems/Gem/gold");
}

TEST_F(DungeonRewardItemTest, ThePreviewCreditsNothingAndKnowsTheEquipmentTickets) {
    const GemData before = gems();
    EXPECT_TRUE(item->SetItemInfo2("ruby", 500));
    EXPECT_EQ(item->CountText->text, "500");
    EXPECT_TRUE(item->SetItemInfo2("earringTicket", 3));
    EXPECT_EQ(item->ItemImage->sprite, "Gems/Ticket/earring");
    // Both balances must equal the copy taken before the previews, although ruby is a code that
    // SetItemInfo does credit.
    EXPECT_EQ(gems().ruby, before.ruby);
    EXPECT_EQ(gems().EarringGatchaTicket, before.EarringGatchaTicket);
}

TEST_F(DungeonRewardItemTest, ACodeNobodyKnowsIsNeitherShownNorCredited) {
    item->CountText->SetText("old");
    const PlayerData before = f.record();
    for (const char* code : {"mystery", "pass2", ""}) {
        EXPECT_FALSE(item->SetItemInfo(code, 5)) << code;
        EXPECT_FALSE(item->SetItemInfo2(code, 5)) << code;
    }
    EXPECT_EQ(item->CountText->text, "old");
    EXPECT_EQ(f.record().gemData.dia, before.gemData.dia);
}

TEST_F(DungeonRewardItemTest, ACostumeIsGrantedByItsSheetNameAndAnUnknownNameGrantsNothing) {
    const CostumeInfoObj& row = GameData::tables().costumeInfo[5];
    EXPECT_TRUE(item->SetCostumeInfo(row.name));
    // Ownership is stored by the row's index field, so the slot is read from the row and not
    // assumed to match its position in the table.
    EXPECT_TRUE(f.record().isOwnCostumes[static_cast<std::size_t>(row.index)]);
    EXPECT_EQ(item->ItemImage->sprite, "CharacterImage/" + row.name);
    EXPECT_EQ(item->CountText->text, "1");

    // The whole ownership list is copied, so a wrong grant in any slot would be noticed.
    const std::vector<bool> owned = f.record().isOwnCostumes;
    item->CountText->SetText("old");
    EXPECT_FALSE(item->SetCostumeInfo("no-such-costume"));
    EXPECT_EQ(f.record().isOwnCostumes, owned);
    EXPECT_EQ(item->CountText->text, "old");
}

}  // namespace
