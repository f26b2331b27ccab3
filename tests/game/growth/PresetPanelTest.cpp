/*
 * Exercises the screen where one combined preset bundles a skill, a stat and an ability choice
 * under a name. The tests fill the record, build the world, open the screen by its button and
 * press tabs. They then compare the record, the derived ability totals and the drawn sprites and
 * labels. Preset 0 is the one in use at the start, so tabs pressed before a switch write to its
 * entry. The last test adds a server and counts uploads by tag.
 */
#include "support/GrowthFixture.h"

#include "core/EventManager.h"
#include "growth/PresetPanel.h"

#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

namespace {

class Presets : public GrowthFixture {
protected:
    // ASSERT_TRUE leaves only this helper when it fails, so the calling test carries on and fails
    // at its later checks.
    void Open() {
        ASSERT_TRUE(Press("CombinePresetButton"));
        w.Step();
    }
    // The reference points into the record: writing through it before Build prepares a preset, and
    // reading it after a press shows what the screen stored.
    PresetData& Combined(int i) { return record().combinePresetDatas[static_cast<std::size_t>(i)]; }
    PresetPanel& Panel() { return *Get("PresetPanel").GetComponent<PresetPanel>(); }
    bool Toasted(const std::string& text) {
        auto t = Toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    struct Counter {
        int changes = 0;
        void Hit() { ++changes; }
    } counter;
};

TEST_F(Presets, ASwitchAppliesTheThreeChoicesOfTheChosenPreset) {
    // A -1 marks an empty skill slot. The field ending in _2 is the loadout with index 1, which
    // Combined(1) selects below.
    record().skillPreset_2 = {3, -1, 5, -1};
    // The values after the name are the skill, stat and ability index in that order. Preset 1
    // therefore picks skill loadout 1, stat row 3 and ability preset 4, and each differs so that a
    // mix-up would show.
    Combined(1) = {"", 1, 3, 4};
    record().LevelStats[3].attackLevel = 7;
    record().AbilityDataPresets[4].AbilityDatas[0] = {"addAtk", "초월급", 0};
    Build();
    Open();
    EventManager::ChangePresetEvent.Add(&counter, &Counter::Hit);
    ASSERT_TRUE(Press("CombinePreset1"));
    // The event is static while counter dies with the fixture, so the handler is taken off as soon
    // as the press is done.
    EventManager::ChangePresetEvent.Remove(&counter, &Counter::Hit);
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(record().combinePresetIndex, 1);
    EXPECT_EQ(DataController::CurrentLevelStat(), &record().LevelStats[3]);
    // The only source prepared for this total is the addAtk line in ability preset 4, so a
    // positive value shows that the switch recomputed the totals.
    EXPECT_GT(dc->randAbility_addAtk, 0);
    EXPECT_EQ(Panel().selectSkillPreset, (std::array<int, 4>{3, -1, 5, -1}));
    EXPECT_TRUE(Below(Get("PresetSkill1"), "SelectPresetPanel")->activeInHierarchy());
    EXPECT_FALSE(Below(Get("PresetSkill0"), "SelectPresetPanel")->activeInHierarchy());
    EXPECT_EQ(Get("PresetSkillImage0").GetComponent<engine::Image>()->sprite, "UI/SkillIcon/3");
    // Slot 1 of the loadout is -1. An empty slot keeps its image but is drawn with alpha 0.
    EXPECT_EQ(Get("PresetSkillImage1").GetComponent<engine::Image>()->color.a, 0);
    EXPECT_EQ(Get("CombinePreset1").GetComponent<engine::Image>()->sprite, "UI/Preset/Select");
    EXPECT_EQ(Get("PresetStat3").GetComponent<engine::Image>()->sprite, "UI/Tab/On2");
    EXPECT_EQ(Get("PresetAbility4").GetComponent<engine::Image>()->sprite, "UI/Tab/On2");
    EXPECT_EQ(Get("PresetAbility0").GetComponent<engine::Image>()->sprite, "UI/Tab/Off2");

    // Back to preset 0 and its all-empty loadout: four transparent icons, nothing of preset 1 left.
    ASSERT_TRUE(Press("CombinePreset0"));
    EXPECT_EQ(dc->randAbility_addAtk, 0);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(Get("PresetSkillImage" + std::to_string(s)).GetComponent<engine::Image>()->color.a, 0) << s;
}

TEST_F(Presets, ATabInsideTheScreenChangesOnlyTheCurrentPreset) {
    // Preset 2 starts with values other than the default, so the loop below would notice both a
    // stray tab write and a reset to default.
    Combined(2) = {"", 2, 2, 2};
    Build();
    Open();
    ASSERT_TRUE(Press("PresetStat4"));
    ASSERT_TRUE(Press("PresetAbility3"));
    ASSERT_TRUE(Press("PresetSkill2"));
    EXPECT_EQ(Combined(0).statPresetIndex, 4);
    EXPECT_EQ(Combined(0).abilityPresetIndex, 3);
    EXPECT_EQ(Combined(0).skillPresetIndex, 2);
    for (int i = 1; i < 5; ++i) {
        const PresetData expected = i == 2 ? PresetData{"", 2, 2, 2} : PresetData{};
        EXPECT_EQ(Combined(i).statPresetIndex, expected.statPresetIndex) << i;
        EXPECT_EQ(Combined(i).abilityPresetIndex, expected.abilityPresetIndex) << i;
        EXPECT_EQ(Combined(i).skillPresetIndex, expected.skillPresetIndex) << i;
    }
}

TEST_F(Presets, ARenameIsCleanedShownAndToastedAndAnEmptyNameGivesBackTheDefault) {
    struct Case {
        std::string typed, kept;
    };
    // Each name goes through the cleaning: complete tags vanish, control characters such as tab,
    // newline and 0x7f are dropped, and a lone < is removed while its text stays. The length limit
    // counts characters, not bytes, as each of these syllables takes three bytes in UTF-8.
    const Case cases[] = {
        {"보스용", "보스용"},
        {"<color=red>빨강</color>", "빨강"},
        {"a\tb\nc\x7f", "abc"},
        {"가나다라마바사아자차카타파하가나다라마바사", "가나다라마바사아자차카타파하가나다라마바"},   // 21 -> 20
        {"<b", "b"},
        {"", ""},
    };
    Build();
    Open();
    EXPECT_EQ(Text("CombinePreset3", "Label"), "프리셋 4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(Press("PresetRenameButton"));
        ASSERT_TRUE(Shown("ChangePresetPanel"));
        Get("ChangeNameField").GetComponent<engine::InputField>()->SetText(c.typed);
        ASSERT_TRUE(Press("ChangeNameConfirm"));
        EXPECT_FALSE(Shown("ChangePresetPanel"));
        // An empty name is stored as empty. The default is only made for the label, from the index
        // plus one: preset 0 reads 프리셋 1 and preset 3 reads 프리셋 4.
        EXPECT_EQ(Combined(0).name, c.kept);
        EXPECT_EQ(Text("CombinePreset0", "Label"), c.kept.empty() ? "프리셋 1" : c.kept);
    }
    EXPECT_TRUE(Toasted("프리셋 이름이 변경되었습니다."));
    // A stored name from elsewhere is cleaned when drawn.
    Combined(2).name = "<size=90>큰</size>";
    Panel().SetPresetInfo();
    EXPECT_EQ(Text("CombinePreset2", "Label"), "큰");
}

TEST_F(Presets, ShowingAndSwitchingSaveForcedAndARenameSavesNothing) {
    Serve();
    Build();
    Open();
    // Opening the screen already uploads once. Waiting for it here keeps it apart from the upload
    // that the switch causes later.
    ASSERT_TRUE(RunUntil([&] { return Uploads("change_preset") == 1; }));
    ASSERT_TRUE(Press("PresetRenameButton"));
    Get("ChangeNameField").GetComponent<engine::InputField>()->SetText("새 이름");
    ASSERT_TRUE(Press("ChangeNameConfirm"));
    ASSERT_TRUE(Press("PresetStat1"));
    ASSERT_TRUE(Press("CombinePreset0"));   // the same preset again still saves
    ASSERT_TRUE(RunUntil([&] { return Uploads("change_preset") == 2; }));
    // Comparing the whole list of tags also rules out an upload under another tag from the rename
    // or the stat tab pressed in between.
    EXPECT_EQ(server.UploadTags(), (std::vector<std::string>{"change_preset", "change_preset"}));
}

}  // namespace
