/*
 * Drives the aura screen through its buttons: wearing, reinforcing, awakening, composing and
 * decomposing, plus the option strip it shares with the equipment screen. A test builds the world,
 * gives the player auras with Own, sets balances in the record and then calls OpenAura, which
 * brings the screen in line with that state. Tests that use stones or levels compare against the
 * rows of the loaded sheets where they can. An aura moves through gates that need an awakening and
 * ends at its cap, while auras from 28 on are soul auras with no gates and no awakening tab.
 */
#include "CompanionFixture.h"

#include "core/EventManager.h"
#include "startup/EnchantTabManager.h"

#include "engine/ui/ScrollRect.h"

namespace {

using AuraScreen = CompanionFixture;

TEST_F(AuraScreen, WithNoAuraWornTheScreenOpensOnAuraZeroWithoutAWornMarker) {
    Build();
    OpenAura();
    EXPECT_EQ(aura->selectAuraIndex, 0);
    EXPECT_FALSE(Shown(aura->UseMark));
    for (CollectionItem* cell : aura->Items) EXPECT_FALSE(Shown(cell->UseMark));
    EXPECT_TRUE(Shown(aura->Items[0]->SelectMark));
    EXPECT_TRUE(Shown(aura->PreviewObjects[0]));

    Own(Aura(21));
    // The worn aura is kept twice, as an index in the record and as a flag on the aura. Both are
    // set here, as wearing through the screen would do.
    Record().equipAuraIndex = 21;
    Aura(21).isUse = true;
    // Opening again moves the selection to the worn aura. With no aura worn it had been 0.
    OpenAura();
    EXPECT_EQ(aura->selectAuraIndex, 21);
    EXPECT_TRUE(Shown(aura->UseMark));
    EXPECT_TRUE(Shown(aura->Items[21]->UseMark));
    // Aura 21 uses effect 9, twelve below its own index, and effect 0 from the first opening has
    // to go off.
    EXPECT_TRUE(Shown(aura->PreviewObjects[9]));    // from 16 on each aura has its own effect
    EXPECT_FALSE(Shown(aura->PreviewObjects[0]));
    // 32 auras in 8 rows make four to a row, and 21 / 4 is row 5 counted from 0. A value under 0.7
    // shows that the list has scrolled down to it.
    EXPECT_LT(aura->ItemScroll->verticalNormalizedPosition(), 0.7f);   // row 5 of 8
}

// One step, reinforce-all and its preview from a set start: the level reached, the toast, and
// every stone spent counted on the aura-stone track (a preview spends nothing).
TEST_F(AuraScreen, ReinforcementStopsAtGatesCapsAndBalances) {
    Build();
    const LadderRow& low = *aura->Row(0);    // gate 0 at 14, 5 stones a step
    const LadderRow& soul = *aura->Row(28);
    enum Action { Step, All, Preview };
    struct Case {
        const char* what;
        int index, level;
        double stones;
        Action action;
        int wantLevel;
        std::string toast;
        bool panelOpen;
    };
    // Each case starts from its own level and balance. Four stones do not pay for a step that
    // costs 5. Three steps cost 15, so 16 stones buy exactly three and leave one. Gates and caps
    // refuse with a different toast, and a soul aura walks past the level where aura 0 stops.
    const Case cases[] = {
        {"a step at the gate", 0, low.advUpLevel[0], 1e9, Step, low.advUpLevel[0], "각성 후 강화할 수 있습니다.", false},
        {"a soul aura has no gate", 28, soul.advUpLevel[0], 1e9, Step, soul.advUpLevel[0] + 1, "", false},
        {"a step at the cap", 28, soul.limitLv, 1e9, Step, soul.limitLv, "최대 레벨입니다", false},
        {"a step short of stones", 0, 0, 4, Step, 0, "오라스톤이 부족합니다.", false},
        {"all from 0 stops at the gate", 0, 0, 1e9, All, low.advUpLevel[0],
         "강화 성공! " + std::to_string(low.advUpLevel[0]) + " 레벨 올렸습니다.", false},
        {"all with stones for three steps", 0, 0, 3.0 * low.upgradeCost + 1, All, 3, "강화 성공! 3 레벨 올렸습니다.", false},
        {"a preview at the gate opens nothing", 0, low.advUpLevel[0], 1e9, Preview, low.advUpLevel[0],
         "각성 후 강화할 수 있습니다.", false},
        {"a preview opens its panel and spends nothing", 0, 0, 1e9, Preview, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Own(Aura(c.index), c.level);
        Record().gemData.auraStone = c.stones;
        // Set to zero for each case, so that the track can be compared with what this case alone
        // has spent.
        Record().auraStoneTimePackData.progress = 0;
        OpenAura();
        aura->SelectItem(c.index);
        ClearToast();
        if (c.action == Step) Press("AuraReinforceButton");
        // Reinforce-all first opens a preview. All and Preview share that press and differ only in
        // the confirm that follows.
        if (c.action == All || c.action == Preview) Press("AuraReinforceAllButton");
        if (c.action == All) Press("AuraReinforceAllPanelConfirm");
        EXPECT_EQ(Aura(c.index).level, c.wantLevel);
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_EQ(Shown(aura->ReinforceAllPanel), c.panelOpen);
        const double spent = c.stones - Record().gemData.auraStone;
        // Steps taken times the price of one: from 0 to the gate at 14 with 5 stones a step is 70.
        // A refusal or a preview gives 0. Comparing doubles exactly works because whole numbers of
        // this size have no rounding.
        EXPECT_EQ(spent, (c.wantLevel - c.level) * static_cast<double>(aura->Row(c.index)->upgradeCost));
        EXPECT_EQ(Record().auraStoneTimePackData.progress, spent);
        // The preview case leaves its panel open, and the aura is put back to unowned so that the
        // next case starts clean.
        aura->ReinforceAllPanel->SetActive(false);
        Aura(c.index) = {};
    }
}

TEST_F(AuraScreen, AnAwakeningLiftsTheCapForOneCopy) {
    Build();
    const LadderRow& row = *aura->Row(3);
    // Exactly at the first gate and with one copy, so both conditions of an awakening are just
    // met.
    Own(Aura(3), row.advUpLevel[0], 1);
    Record().gemData.auraStone = 1e9;
    OpenAura();
    aura->SelectItem(3);
    // At a gate the price reads MAX, the same as when there is nothing more to buy, until the
    // awakening lifts it.
    EXPECT_EQ(Text(aura->PriceText), "MAX");
    EXPECT_EQ(Text(aura->AdvConditionText), "각성 조건 : 강화 Lv." + std::to_string(row.advUpLevel[0]) + " 달성, 현재 등급 오라 1개");
    EXPECT_EQ(Sprite(aura->AdvButtonImage), "UI/Buttons/Btn_Red");
    Press("AuraOptionTab3");
    Press("AuraAdvButton");
    EXPECT_EQ(LastToast(), "각성 성공");
    EXPECT_EQ(Aura(3).AdvencedUpLevel, 1);
    // The copy is used up by the awakening. This is what makes the second attempt below fail.
    EXPECT_EQ(Aura(3).itemCount, 0);
    EXPECT_TRUE(RunUntil([&] { return !server.UploadTags().empty(); }));
    EXPECT_EQ(server.UploadTags().front(), "equipAdvUp");   // forced
    Press("AuraOptionTab0");
    Press("AuraReinforceAllButton");
    Press("AuraReinforceAllPanelConfirm");
    // The level goes from the first gate to the second and stops there, although the stones would
    // pay for more.
    EXPECT_EQ(Aura(3).level, row.advUpLevel[1]);
    ClearToast();
    Press("AuraOptionTab3");
    Press("AuraAdvButton");   // at the next gate but without a copy
    EXPECT_EQ(LastToast(), "각성 조건이 충족되지 않았습니다.");
    EXPECT_EQ(Aura(3).AdvencedUpLevel, 1);

    aura->SelectItem(28);   // soul auras have no awakening tab
    EXPECT_FALSE(aura->Tabs[3]->gameObject().activeSelf());
    // The selection was on the awakening tab, which is hidden now, so the strip has to fall back
    // to its first tab.
    EXPECT_EQ(aura->tabIndex, 0);
    EXPECT_FALSE(Shown(aura->AdvLevelText ? &aura->AdvLevelText->gameObject() : nullptr));
}

TEST_F(AuraScreen, AHoldAtZeroStonesTakesNoStepAndSaysSoOnce) {
    Build();
    Own(Aura(0));
    Record().gemData.auraStone = 0;
    OpenAura();
    engine::Button& button = ButtonOf("AuraReinforceButton");
    button.Hold();
    // Long enough for a held button to repeat its step. Without a stop after the first refusal,
    // the toast would appear several times.
    w.Run(1.5);
    button.Release();
    w.Step();
    const auto toasts = Toasts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "오라스톤이 부족합니다."), 1);
    EXPECT_EQ(Aura(0).level, 0);
}

TEST_F(AuraScreen, ComposeCountsInFoursAndGivesTheNextAuraItsCopies) {
    Build();
    Own(Aura(4), 0, 9);
    OpenAura();
    aura->SelectItem(4);
    Press("AuraOptionTab1");
    Press("AuraComposeButton");
    // Four copies make one, so 9 copies allow two rounds. The extra presses must not push the
    // count past 2.
    for (int i = 0; i < 5; ++i) Press("AuraComposePlusButton");
    EXPECT_EQ(aura->composeItemCount, 2);
    // The preview shows the copies in hand and what the two rounds would take: 2 * 4 = 8.
    EXPECT_EQ(Text(aura->ComposeCurrentCountText), "9\n<color=#FF6262>(-8)</color>");
    Press("AuraComposePanelConfirm");
    EXPECT_EQ(Aura(4).itemCount, 1);
    EXPECT_TRUE(Aura(5).isOwn);
    // A copy is added for each round, and an aura not owned before becomes owned with the same
    // step.
    EXPECT_EQ(Aura(5).itemCount, 2);
    EXPECT_FALSE(Shown(aura->ComposePanel));
    ASSERT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(Rewards()[0].itemType, EnumManager::RewardItem::AuraItem);
    EXPECT_EQ(Rewards()[0].equipIndex, 5);

    // 31 is the last aura and has no next one to become. The panel still opens, and the refusal
    // comes only with the confirm.
    aura->SelectItem(31);
    Press("AuraOptionTab1");
    Press("AuraComposeButton");
    Press("AuraComposePanelConfirm");
    EXPECT_EQ(LastToast(), "마지막 오라는 합성할 수 없습니다.");
}

TEST_F(AuraScreen, ComposeAllCascadesInOnePassAndShowsEveryStep) {
    Build();
    // 16 copies of aura 0 become 4 of aura 1, and those become 1 of aura 2 in the same pass. A
    // single copy cannot go on, so the chain ends there.
    Own(Aura(0), 0, 16);
    Own(Aura(27), 0, 8);
    OpenAura();
    aura->SelectItem(3);
    Press("AuraOptionTab1");
    Press("AuraComposeAllButton");
    Press("AuraComposeAllPanelConfirm");
    EXPECT_EQ(Aura(0).itemCount, 0);
    EXPECT_EQ(Aura(1).itemCount, 0);
    EXPECT_EQ(Aura(2).itemCount, 1);
    EXPECT_TRUE(Aura(2).isOwn);
    const auto shown = Rewards();
    // Aura 1 is listed with 4 although none of them is left, because every step of the chain is
    // reported and not just what remains.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::pair(shown[0].equipIndex, shown[0].count), std::pair(1, 4.0));
    EXPECT_EQ(std::pair(shown[1].equipIndex, shown[1].count), std::pair(2, 1.0));

    aura->SelectItem(31);   // sources end at 26
    ClearToast();
    Press("AuraOptionTab1");
    Press("AuraComposeAllButton");
    Press("AuraComposeAllPanelConfirm");
    // Aura 27 has enough copies for two rounds, but composing it would give soul aura 28, and the
    // pass does not do that. Aura 2 has just one copy, so nothing is left to compose.
    EXPECT_EQ(Aura(27).itemCount, 8);
    EXPECT_EQ(LastToast(), "합성할 수 있는 오라가 없습니다.");
}

TEST_F(AuraScreen, DecomposeAllTakesTheDecomposableCopiesUpToTheSelection) {
    Build();
    // The same three copies on either side of both limits: 5 is below the decomposable grades, 20
    // and 21 qualify, and 22 lies behind the selection.
    for (int i : {5, 20, 21, 22}) Own(Aura(i), 0, 3);
    Record().gemData.auraStone = 0;
    OpenAura();
    aura->SelectItem(21);
    Press("AuraOptionTab2");
    Press("AuraDecomposeAllButton");
    Press("AuraDecomposeAllPanelConfirm");
    EXPECT_EQ(Aura(5).itemCount, 3);     // no stone value
    EXPECT_EQ(Aura(20).itemCount, 0);
    EXPECT_EQ(Aura(21).itemCount, 0);
    EXPECT_EQ(Aura(22).itemCount, 3);    // past the selection
    // Decomposing takes the copies but not the aura itself.
    EXPECT_TRUE(Aura(21).isOwn);
    // The balance began at 0, so it equals what the two auras paid: three copies each at their own
    // value per copy.
    EXPECT_EQ(Record().gemData.auraStone, 3 * (aura->Row(20)->stoneCount + aura->Row(21)->stoneCount));

    aura->SelectItem(5);
    Press("AuraOptionTab2");
    Press("AuraDecomposeButton");
    // For a grade that cannot be decomposed the panel explains why, and confirming repeats the
    // same sentence as a toast.
    EXPECT_EQ(Text(aura->DecomposeInfoText), "신화 등급 이상부터 오라를 분해할 수 있습니다.");
    Press("AuraDecomposePanelConfirm");
    EXPECT_EQ(LastToast(), "신화 등급 이상부터 오라를 분해할 수 있습니다.");
}

TEST_F(AuraScreen, ARefusalUnderALockKeyLeavesItsPanelOpen) {
    Build();
    GameController::Instance()->menuLock = {"aura_compose", "aura_decompose"};
    GameController::Instance()->lockMessages = {"점검 중입니다."};
    // Eight copies of a decomposable aura would be enough for all four actions, so the lock is the
    // only reason left to refuse.
    Own(Aura(20), 0, 8);
    OpenAura();
    aura->SelectItem(20);
    for (const char* window : {"AuraComposePanel", "AuraComposeAllPanel", "AuraDecomposePanel", "AuraDecomposeAllPanel"}) {
        SCOPED_TRACE(window);
        // The panels are activated directly, which skips the buttons that normally open them and
        // tests the lock at the confirm alone.
        Get(window).SetActive(true);
        ClearToast();
        Press(std::string(window) + "Confirm");
        EXPECT_EQ(LastToast(), "점검 중입니다.");
        EXPECT_TRUE(Get(window).activeSelf());
        Get(window).SetActive(false);
    }
    EXPECT_EQ(Aura(20).itemCount, 8);
}

TEST_F(AuraScreen, WearingMarksTheAuraAndSavesNothing) {
    Build();
    OpenAura();
    Press("AuraAutoWearButton");
    EXPECT_EQ(LastToast(), "보유중인 오라가 없습니다.");
    Own(Aura(5));
    Own(Aura(9));
    // Aura 7 is not owned. It sits between the owned 5 and 9, so a mix-up of selection and
    // ownership would show.
    aura->SelectItem(7);
    Press("AuraWearButton");
    EXPECT_EQ(LastToast(), "보유하지 않은 오라입니다.");
    Press("AuraAutoWearButton");
    EXPECT_EQ(LastToast(), "장착되었습니다.");
    // Of the owned auras 5 and 9 auto-wear takes 9, and it moves the selection there from 7.
    EXPECT_EQ(Record().equipAuraIndex, 9);
    EXPECT_EQ(aura->selectAuraIndex, 9);
    EXPECT_TRUE(Aura(9).isUse);
    aura->SelectItem(5);
    Press("AuraWearButton");
    EXPECT_EQ(Record().equipAuraIndex, 5);
    // Only one aura may carry the flag, so wearing 5 has to take it off 9.
    EXPECT_FALSE(Aura(9).isUse);
    EXPECT_TRUE(Shown(aura->Items[5]->UseMark));
    EXPECT_FALSE(Shown(aura->Items[9]->UseMark));
    // A second is given so that an upload that is merely delayed would still be seen.
    w.Run(1.0);
    EXPECT_TRUE(server.UploadTags().empty());
}

TEST_F(AuraScreen, TheIntegratedLevelNamesTheNextThreshold) {
    Build();
    const auto& tiers = sheets.auraReinforceInfo;
    struct Case {
        int sum;
        std::string level;
    };
    // The level is the number of thresholds reached, and a sum equal to a threshold counts as
    // reached: at tiers[1] two are passed, so it shows Lv. 2 and names tiers[2] as the next. Max
    // already begins at the second-last threshold, and a sum past the last one must not read
    // beyond the table.
    const Case cases[] = {
        {0, "<size=28>통합 오라 Lv. 0</size>\n( 0 / " + std::to_string(tiers[0].sumLv) + " )"},
        {tiers[1].sumLv, "<size=28>통합 오라 Lv. 2</size>\n( " + std::to_string(tiers[1].sumLv) + " / " +
                             std::to_string(tiers[2].sumLv) + " )"},
        {tiers[tiers.size() - 2].sumLv, "<size=28>통합 오라 Lv. Max</size>"},
        {tiers.back().sumLv + 100, "<size=28>통합 오라 Lv. Max</size>"},
    };
    OpenAura();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        // Sets the sum directly in place of levelling auras, so SetReinforceAbility has to be
        // called to redraw the text.
        Record().auraSumLevel = c.sum;
        aura->SetReinforceAbility();
        EXPECT_EQ(Text(aura->ReinforceLevelText), c.level);
    }
}

TEST_F(AuraScreen, ThePreviewShowsOnlyOnTheAuraTab) {
    Build();
    OpenAura();
    auto* shell = panel->GetComponent<EnchantTabManager>();
    ASSERT_NE(shell, nullptr);
    // The preview belongs to the enclosing tab shell and not to the aura screen, so both the upper
    // tabs and the shell's own tabs have to switch it.
    engine::GameObject* preview = shell->AuraImage;
    EXPECT_TRUE(Shown(preview));
    Press("AuraTab1");
    EXPECT_EQ(aura->upTabIndex, 1);
    EXPECT_FALSE(Shown(preview));
    EXPECT_TRUE(Shown(&Get("PetScreen")));
    shell->OnClickTab(0);
    // Reads the object's own flag. Being hidden by an inactive parent would not be enough here.
    EXPECT_FALSE(preview->activeSelf());
    Press("AuraTab0");
    EXPECT_EQ(aura->upTabIndex, 0);
    EXPECT_TRUE(Shown(preview));
}

}  // namespace

namespace {

// The option strip follows the equipment screen's selection: a soul staff or book hides its
// awakening tab (and leaves it for tab 0); other kinds and lower items keep it.
TEST_F(CompanionFixture, TheOptionStripHidesItsAwakeningTabForSoulStaffsAndBooks) {
    // Builds a bare strip with four tabs and no aura screen, which leaves the equipment screen's
    // selection as its only input.
    Build();
    screen->gameObject().SetActive(true);   // the equipment screen shown
    auto& strip = engine::GameObject::Create("AuraOptionStrip").AddComponent<AuraOptionTabManager>();
    for (int t = 0; t < 4; ++t) {
        auto& tab = engine::GameObject::Create("Tab" + std::to_string(t), &strip.gameObject()).AddComponent<AuraOptionTab>();
        tab.index = t;
        strip.Tabs.push_back(&tab);
    }
    w.Step();
    struct Case {
        int index, kind;
        bool shown;
    };
    // 27 is the last index before the soul items. At 28 the kinds 0 and 1 lose the awakening tab,
    // while kind 2 keeps it.
    for (const Case& c : {Case{27, 0, true}, Case{28, 0, false}, Case{28, 1, false}, Case{28, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.index) + " of kind " + std::to_string(c.kind));
        screen->selectEquipType = c.kind;
        // Starting on the awakening tab is what makes the fall back to tab 0 visible when that tab
        // is hidden.
        strip.OnClickTab(3);
        EventManager::Instance().OnClickEquipLeftTab(c.index);
        EXPECT_EQ(strip.Tabs[3]->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(strip.tabIndex, c.shown ? 3 : 0);
        // Brings the tab back so that a hidden one does not carry over into the next case.
        strip.Tabs[3]->gameObject().SetActive(true);
    }
}

}  // namespace
