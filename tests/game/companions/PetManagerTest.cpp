/*
 * Drives the pet screen through its buttons and checks what it draws, what it writes to the player
 * record and what it uploads. A test calls Build first, then edits the record, then OpenPets,
 * because the opening pet and the use marks are taken from the record at that point. SelectItem
 * picks the pet that the buttons act on. The slot panel edits a working copy of the four slots,
 * and equipPets2 changes only when the panel is confirmed. Uploads arrive some frames after the
 * press, so tests run the world until a tag appears.
 */
#include "CompanionFixture.h"

#include "battle/CharacterControllData.h"
#include "startup/BackKey.h"

#include "engine/ui/Input.h"

#include <array>

namespace {

using PetScreen = CompanionFixture;

TEST_F(PetScreen, PicturesAreSharedByTheFirstGradesAndToldApartByStars) {
    Build();
    OpenPets();
    struct Case {
        int pet;
        const char* picture;
        int stars;
    };
    // Stars follow pet % 4 + 1, so pet 13 has 2. Up to pet 15 four pets share picture pet / 4 (13
    // gives 3); the later cases fit pet - 12, so 16 gives 4 and 31 gives 19.
    for (const Case& c : {Case{0, "UI/Pet/0", 1}, Case{1, "UI/Pet/0", 2}, Case{2, "UI/Pet/0", 3}, Case{3, "UI/Pet/0", 4},
                          Case{13, "UI/Pet/3", 2}, Case{16, "UI/Pet/4", 1}, Case{31, "UI/Pet/19", 4}}) {
        SCOPED_TRACE(c.pet);
        CollectionItem& cell = *pets->Items[static_cast<std::size_t>(c.pet)];
        EXPECT_EQ(Sprite(cell.IconImage), c.picture);
        EXPECT_EQ(LitStars(cell.Stars), c.stars);
        pets->SelectItem(c.pet);
        EXPECT_EQ(Sprite(pets->ItemImage), c.picture);
        EXPECT_EQ(LitStars(pets->Stars), c.stars);
    }
    // Pet 6 composes into pet 7: stars go from 6 % 4 + 1 = 3 to 7 % 4 + 1 = 4, while 7 / 4 = 1
    // keeps them on the same picture.
    pets->SelectItem(6);
    Press("PetOptionTab1");
    Press("PetComposeButton");
    EXPECT_EQ(LitStars(pets->CurrentEquipStars), 3);
    EXPECT_EQ(LitStars(pets->NextEquipStars), 4);
    EXPECT_EQ(Sprite(pets->ComposeNextIcon), "UI/Pet/1");
}

TEST_F(PetScreen, TheScreenOpensOnTheHighestPetInTheSlots) {
    Build();
    OpenPets();
    EXPECT_EQ(pets->selectPetIndex, 0);
    EXPECT_FALSE(Shown(pets->UseMark));
    Own(Pet(5));
    Own(Pet(20));
    // The highest index sits in the third slot with gaps around it, so neither the first slot nor
    // the first filled one would give 20.
    Record().equipPets2 = {5, -1, 20, -1};
    OpenPets();
    EXPECT_EQ(pets->selectPetIndex, 20);
    EXPECT_TRUE(Shown(pets->UseMark));
    EXPECT_TRUE(Shown(pets->Items[5]->UseMark));
    EXPECT_FALSE(Shown(pets->Items[6]->UseMark));
}

TEST_F(PetScreen, DecomposingIsRefusedBelowLegendAndForSoulPets) {
    Build();
    struct Case {
        int pet;
        const char* toast;
    };
    // Each refusal has its own text, shown on the panel and repeated as a toast on confirm. Pet 15
    // falls in group 15 / 4 = 3 and pet 28 in 28 / 4 = 7. The four copies owned must all remain.
    for (const Case& c : {Case{15, "전설 등급 이상부터 펫을 분해할 수 있습니다."}, Case{28, "영혼 등급 펫은 분해할 수 없습니다."}}) {
        SCOPED_TRACE(c.pet);
        Own(Pet(c.pet), 0, 4);
        OpenPets();
        pets->SelectItem(c.pet);
        Press("PetOptionTab2");
        Press("PetOptionTab2");
    Press("PetDecomposeButton");
        EXPECT_EQ(Text(pets->DecomposeInfoText), c.toast);
        Press("PetDecomposeMaxButton");
        Press("PetDecomposePanelConfirm");
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_EQ(Pet(c.pet).itemCount, 4);
    }
}

TEST_F(PetScreen, ReinforcingSpendsPetStonesAndFeedsNoOfferTrack) {
    Build();
    Own(Pet(2));
    Record().gemData.petStone = 100;
    OpenPets();
    pets->SelectItem(2);
    Press("PetReinforceButton");
    EXPECT_EQ(Pet(2).level, 1);
    // The cost is read from the pet's table row, so the expectation follows the table, provided
    // the cost stays within the 100 stones given.
    EXPECT_EQ(Record().gemData.petStone, 100 - pets->Row(2)->upgradeCost);
    EXPECT_EQ(Record().auraStoneTimePackData.progress, 0);
    EXPECT_TRUE(RunUntil([&] { return !server.UploadTags().empty(); }));
    EXPECT_EQ(server.UploadTags().front(), "pet_reinforce");
}

TEST_F(PetScreen, TheWearButtonOnlyMovesTheUseFlag) {
    Build();
    Own(Pet(4));
    Own(Pet(9));
    Record().equipPets2 = {9, -1, -1, -1};
    Pet(9).isUse = true;
    OpenPets();
    pets->SelectItem(4);
    Press("PetWearButton");
    EXPECT_EQ(LastToast(), "장착되었습니다.");
    EXPECT_TRUE(Pet(4).isUse);
    EXPECT_FALSE(Pet(9).isUse);
    // Wearing moves isUse from pet 9 to pet 4 but leaves the slots alone. The use marks on the
    // cells follow the slots, not isUse, so pet 9 keeps its mark.
    EXPECT_EQ(Record().equipPets2, (std::vector<int>{9, -1, -1, -1}));
    EXPECT_FALSE(Shown(pets->Items[4]->UseMark));
    EXPECT_TRUE(Shown(pets->Items[9]->UseMark));
    pets->SelectItem(7);
    Press("PetWearButton");
    EXPECT_EQ(LastToast(), "보유하지 않은 펫입니다.");
    // For a pet that is not owned the slot panel does not open at all.
    Press("PetWearPanelButton");
    EXPECT_FALSE(Shown(pets->WearPanel));
}

// ---- the battle slots ------------------------------------------------------------------------

struct SlotCase {
    const char* what;
    // Content of equipPets2 before the screen opens; -1 is an empty slot.
    std::vector<int> slots;
    // The selected pet, called P in the case names.
    int pet;
    std::array<int, 4> shown;          // the working copy drawn
    int preselected;                   // -1: none
    int pick;                          // a slot picked after opening; -1: none
    // Content of equipPets2 after the confirm.
    std::vector<int> written;
};

// Opening the panel lifts P out of the working copy, then preselects the first empty slot, or none
// when all are taken. In the first case {5, -1, 9, 12} with P = 9 becomes {5, -1, -1, 12}, slot 1
// is preselected, and confirming writes {5, 9, -1, 12}. P therefore never stands in two slots.
TEST_F(PetScreen, TheSlotPanelPutsTheSelectedPetIntoOneSlot) {
    Build();
    const SlotCase cases[] = {
        {"P stands in a slot", {5, -1, 9, 12}, 9, {5, -1, -1, 12}, 1, -1, {5, 9, -1, 12}},
        {"every slot taken", {5, 7, 9, 12}, 3, {5, 7, 9, 12}, -1, 2, {5, 7, 3, 12}},
        {"all empty", {-1, -1, -1, -1}, 20, {-1, -1, -1, -1}, 0, -1, {20, -1, -1, -1}},
        {"a later pick moves P", {-1, -1, 6, -1}, 20, {-1, -1, 6, -1}, 0, 3, {-1, -1, 6, 20}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        Record().equipPets2 = c.slots;
        Own(Pet(c.pet));
        OpenPets();
        pets->SelectItem(c.pet);
        Press("PetWearPanelButton");
        ASSERT_TRUE(Shown(pets->WearPanel));
        EXPECT_EQ(slots->equipPets, c.shown);
        for (int k = 0; k < 4; ++k) {
            const auto K = static_cast<std::size_t>(k);
            EXPECT_EQ(Shown(slots->SelectButtonPanels[K]), k == c.preselected) << "slot " << k;
            // The preselected slot is drawn with P although the working copy still holds -1 there.
            // Empty slots get a transparent picture and no stars.
            const int drawn = k == c.preselected ? c.pet : c.shown[K];
            EXPECT_EQ(slots->PetImages[K]->color.a, drawn < 0 ? 0.0f : 1.0f) << "slot " << k;
            EXPECT_EQ(LitStars(slots->SlotStars[K]), drawn < 0 ? 0 : drawn % 4 + 1) << "slot " << k;
        }
        // With every slot taken a pick is required, and it replaces the pet there: slot 2 loses 9
        // to 3. Otherwise a pick overrides the preselection.
        if (c.pick >= 0) Press("PetSlot" + std::to_string(c.pick));
        Press("EquipPetPanelConfirm");
        EXPECT_EQ(Record().equipPets2, c.written);
        EXPECT_FALSE(Shown(pets->WearPanel));
        EXPECT_EQ(LastToast(), "장착되었습니다.");
        EXPECT_EQ(pets->selectPetIndex, c.pet);
    }
    EXPECT_TRUE(RunUntil([&] { return !server.UploadTags().empty(); }));
    EXPECT_EQ(server.UploadTags().front(), "ChangePet");
}

TEST_F(PetScreen, ResetThenConfirmEmptiesEverySlot) {
    Build();
    Own(Pet(5));
    Record().equipPets2 = {5, 8, -1, 2};
    OpenPets();
    pets->SelectItem(5);
    Press("PetWearPanelButton");
    // Opening has preselected slot 0 for pet 5, so the reset must drop that choice as well as
    // clear the slots; otherwise the confirm would write 5 back.
    Press("PetSlotReset");
    EXPECT_EQ(Record().equipPets2, (std::vector<int>{5, 8, -1, 2}));   // only confirm writes
    Press("EquipPetPanelConfirm");
    EXPECT_EQ(Record().equipPets2, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(Shown(pets->UseMark));
    for (CollectionItem* cell : pets->Items) EXPECT_FALSE(Shown(cell->UseMark));
}

TEST_F(PetScreen, TheBackKeyWaitsWhileAPanelAboveShows) {
    Build();
    Own(Pet(5));
    Record().equipPets2 = {-1, -1, -1, -1};
    OpenPets();
    pets->SelectItem(5);
    Press("PetWearPanelButton");
    engine::GameObject* above = RewardManager::Instance()->RewardPopup;
    above->SetActive(true);
    // Press and release go in separate frames, so the second call counts as a new key press.
    auto back = [this] {
        engine::Input::Of(w.world()).QueueKey(engine::KeyCode::Escape, true);
        w.Step();
        engine::Input::Of(w.world()).QueueKey(engine::KeyCode::Escape, false);
        w.Step();
    };
    back();   // closes the popup only
    EXPECT_TRUE(Shown(pets->WearPanel));
    EXPECT_FALSE(above->activeSelf());
    back();   // the slot panel, writing nothing; the menu stays
    EXPECT_FALSE(pets->WearPanel->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    // Slot 0 was preselected for pet 5, so an unchanged record shows that the back key closes
    // without confirming.
    EXPECT_EQ(Record().equipPets2, (std::vector<int>{-1, -1, -1, -1}));
}

}  // namespace
