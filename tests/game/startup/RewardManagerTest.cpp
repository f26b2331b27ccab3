/*
 * Fills the reward list, calls SetRewardItem and checks the popup's cells, the credited currencies
 * and the uploads. The name passed in identifies the save, and the flag decides whether the
 * rewards are credited and saved or merely shown. Cells come from the object pool and are replaced
 * on each call, so a cell from an earlier call must not be relied on. The picture tests go through
 * Show, which puts up one entry without crediting it.
 */
#include "support/InterfaceWorld.h"

#include "core/EventManager.h"
#include "core/ObjectPoolManager.h"
#include "startup/RewardItem.h"
#include "startup/RewardManager.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"

using BattleUi = InterfaceWorld;   // the battle interface over the run-wide services

namespace {

using Kind = EnumManager::RewardItem;

// Counts refreshes sent for all currencies together and ignores those for a single one.
struct AllCounter {
    int all = 0;
    void On(EnumManager::Gems type) { all += type == EnumManager::Gems::All ? 1 : 0; }
};

RewardItemData Gem(std::string code, double count) {
    RewardItemData d;
    d.itemType = Kind::Gem;
    d.gemType = std::move(code);
    d.count = count;
    return d;
}

RewardItemData Entry(Kind kind, int index, double count = 1, std::string equipType = "staff") {
    RewardItemData d;
    d.itemType = kind;
    // Each kind of reward reads its own index field, so filling all three lets one helper serve
    // them all.
    d.equipIndex = d.skillIndex = d.relicIndex = index;
    d.equipType = std::move(equipType);
    d.count = count;
    return d;
}

class RewardPopup : public BattleUi {
protected:
    RewardManager& rewards() { return *RewardManager::Instance(); }
    // Replaces the list with one entry and returns its cell. Finish with the reference before the
    // next call, which may reuse the same cell for another reward.
    RewardItem& Show(RewardItemData entry) {
        rewards().RewardItemDatas = {std::move(entry)};
        rewards().SetRewardItem("offline_reward", false);
        return *rewards().RewardItems.at(0);
    }
    static int StarsShown(const RewardItem& cell) {
        int n = 0;
        for (auto* s : cell.Stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(RewardPopup, ThreeCurrenciesAreCreditedRefreshedAndSavedOnce) {
    AllCounter counter;
    // The event keeps the address of a local object, so the handler is removed again right after
    // the call.
    EventManager::RefreshGemEvent.Add(&counter, &AllCounter::On);
    auto& gems = DataController::playerData().gemData;
    rewards().RewardItemDatas = {Gem("gold", 1000), Gem("dia", 1234), Gem("ruby", 5)};
    rewards().SetRewardItem("mission_reward", true);
    EventManager::RefreshGemEvent.Remove(&counter, &AllCounter::On);

    EXPECT_TRUE(rewards().RewardPopup->activeSelf());
    EXPECT_EQ(rewards().RewardItems.size(), 3u);
    EXPECT_EQ(gems.gold, BigValue(1000));
    EXPECT_EQ(gems.dia, 1234);
    EXPECT_EQ(gems.ruby, 5);
    // Each of the three entries raises its own refresh, while the checks below expect a single
    // save for the whole list.
    EXPECT_EQ(counter.all, 3);
    ASSERT_TRUE(StepUntil([&] { return !RequestsTo("save_data.php").empty(); }));
    // The first request has arrived by now. Running on gives a second one time to appear before
    // the count is checked.
    w.Run(0.2);
    EXPECT_EQ(Uploads("mission_reward"), 1);
    EXPECT_EQ(RequestsTo("save_data.php").size(), 1u);
    EXPECT_EQ(rewards().RewardItemDatas.size(), 3u);   // the list is the caller's to empty
}

TEST_F(RewardPopup, OfflineRewardShowsButNeitherCreditsNorSaves) {
    rewards().RewardItemDatas = {Gem("dia", 50), Gem("gold", 10)};
    rewards().SetRewardItem("offline_reward", false);
    EXPECT_EQ(rewards().RewardItems.size(), 2u);
    EXPECT_EQ(DataController::playerData().gemData.dia, 0);
    EXPECT_EQ(DataController::playerData().gemData.gold, BigValue(0));
    // The condition is never met, so this steps through the full 0.3 seconds and would catch a
    // late save.
    StepUntil([] { return false; }, 0.3);
    EXPECT_TRUE(RequestsTo("save_data.php").empty());
}

TEST_F(RewardPopup, EmptyListShowsAnEmptyPopupAndStillSaves) {
    rewards().RewardItemDatas.clear();
    // An empty list does not cut the call short: with the flag set, the popup opens and the save
    // goes out under the given name.
    rewards().SetRewardItem("empty_reward", true);
    EXPECT_TRUE(rewards().RewardPopup->activeSelf());
    EXPECT_TRUE(rewards().RewardItems.empty());
    ASSERT_TRUE(StepUntil([&] { return Uploads("empty_reward") == 1; }));
}

TEST_F(RewardPopup, ASecondCallReplacesTheCellsAndReusesThem) {
    rewards().RewardItemDatas = {Gem("dia", 1), Gem("dia", 2), Gem("dia", 3)};
    rewards().SetRewardItem("offline_reward", false);
    rewards().RewardItemDatas = {Gem("dia", 9)};
    rewards().SetRewardItem("offline_reward", false);
    int shown = 0;
    // Counts active children, so that cells returned to the pool do not matter even if they still
    // hang under Contents.
    for (auto* c : rewards().Contents->transform().children()) shown += c->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ObjectPoolManager::Instance()->GetActiveCount("RewardItem"), 1);
    // The first call needed three cells and the second needs one, so at least two must be waiting
    // in the pool.
    EXPECT_GE(ObjectPoolManager::Instance()->GetAvailableCount("RewardItem"), 2);
    EXPECT_EQ(rewards().RewardItems[0]->CountText->text, "9");
    rewards().CloseButton();
    EXPECT_FALSE(rewards().RewardPopup->activeSelf());
}

TEST_F(RewardPopup, EquipmentAuraAndPetCellsShowGradePictureAndStars) {
    struct Case {
        Kind kind;
        int index;
        std::string grade, picture;
        int stars;
    };
    // Up to 24, the staff rows show four steps to a picture: 23 / 4 gives picture 5 and the
    // remainder 3 gives four stars, while 24 starts picture 6 with one star. Index 44 leaves this
    // pattern, with picture 26 and no grade. The pet rows divide the same way: 7 gives picture 1
    // and four stars. Auras use the index itself and show no stars.
    const std::vector<Case> cases{
        {Kind::EquipItem, 23, "영웅", "UI/Equip/staff/5", 4},
        {Kind::EquipItem, 24, "전설", "UI/Equip/staff/6", 1},
        {Kind::EquipItem, 0, "일반", "UI/Equip/staff/0", 1},
        {Kind::EquipItem, 44, "", "UI/Equip/staff/26", 1},
        {Kind::PetItem, 16, "전설", "UI/Pet/4", 1},
        {Kind::PetItem, 7, "고급", "UI/Pet/1", 4},
        {Kind::AuraItem, 15, "영웅", "UI/Aura/15", 0},
        {Kind::AuraItem, 32, "", "UI/Aura/32", 0},
    };
    for (const Case& c : cases) {
        RewardItem& cell = Show(Entry(c.kind, c.index, 1));
        EXPECT_EQ(cell.GradeText->text, c.grade) << c.index;
        // Equipment is drawn in ItemImage, pets and auras in AuraImage.
        engine::Image* picture = c.kind == Kind::EquipItem ? cell.ItemImage : cell.AuraImage;
        EXPECT_TRUE(picture->gameObject().activeSelf()) << c.index;
        EXPECT_FALSE(cell.GemImage->gameObject().activeSelf()) << c.index;
        EXPECT_EQ(picture->sprite, c.picture) << c.index;
        EXPECT_EQ(StarsShown(cell), c.stars) << c.index;
        // With no grade the path simply ends after the slash.
        EXPECT_EQ(cell.BackgroundImage->sprite, "UI/Equip/GradePanel/" + c.grade) << c.index;
        EXPECT_EQ(cell.Ani->currentState(), "SetWhitePanel");
    }
}

TEST_F(RewardPopup, CountsAndPicturesOfCurrencies) {
    struct Case {
        std::string code;
        double count;
        std::string text, picture;
    };
    // Whole counts get thousands separators, but gold goes through the shared number format. The
    // code ruby_payback borrows the ruby picture.
    const std::vector<Case> cases{
        {"dia", 1234, "1,234", "Gems/Gem/dia"},
        {"gold", 123456789, DataController::FormatNumberTwo(123456789.0, true), "Gems/Gem/gold"},
        {"ruby_payback", 1000000, "1,000,000", "Gems/Gem/ruby"},
        {"hatTicket", 10, "10", "Gems/Ticket/hat"},
        {"bossKey", 2, "2", "Gems/Key/bossKey"},
        {"pass", 1, "1", "UI/Shop/pass2"},
        {"petStone", 3, "3", "UI/Shop/petStone"},
    };
    for (const Case& c : cases) {
        RewardItem& cell = Show(Gem(c.code, c.count));
        EXPECT_EQ(cell.CountText->text, c.text) << c.code;
        EXPECT_EQ(cell.GemImage->sprite, c.picture) << c.code;
        EXPECT_TRUE(cell.GemImage->gameObject().activeSelf());
        EXPECT_EQ(cell.GradeText->text, "");
        EXPECT_EQ(StarsShown(cell), 0);
    }
    // The gold text above is computed by the same formatter the cell is compared against, so this
    // separately checks that it really shortens 123456789 with the unit for a hundred million.
    EXPECT_NE(cases[1].text.find("억"), std::string::npos);
}

TEST_F(RewardPopup, SkillAndRelicCells) {
    RewardItem& skill = Show(Entry(Kind::Skill, 7));
    // A skill's icon takes the place of the background, and the other three pictures are hidden.
    EXPECT_EQ(skill.BackgroundImage->sprite, "UI/SkillIcon/7");
    EXPECT_FALSE(skill.GemImage->gameObject().activeSelf());
    EXPECT_FALSE(skill.ItemImage->gameObject().activeSelf());
    EXPECT_FALSE(skill.AuraImage->gameObject().activeSelf());
    EXPECT_EQ(skill.CountText->text, "");

    RewardItemData transcend = Entry(Kind::TranscendSkill, 3);
    // The cell prints this level and not the count, which is 1 here.
    transcend.transcendSkillLevel = 2;
    EXPECT_EQ(Show(transcend).CountText->text, "Lv. 2");

    RewardItem& relic = Show(Entry(Kind::HextechRelic, 4, 1));
    // Unlike a skill, a relic shows its count even when it is 1.
    EXPECT_EQ(relic.CountText->text, "1");
    EXPECT_EQ(relic.GemImage->sprite, "HextechRelic/4");
    EXPECT_EQ(Show(Entry(Kind::AdvRelic, 2, 3)).GemImage->sprite, "AdvRelic/2");
}

}  // namespace
