/*
 * Puts the battle interface into its power-saving screen and checks what it shows, how it mutes
 * sound and how the player leaves it. The sleep button turns the screen on and the camera off;
 * dragging the lever far enough, or calling ExitSleepMode, ends it. Battery readings come from a
 * replaceable static hook that the fixture points at its own field, so a test can change the level
 * while the screen is up.
 */
#include "support/InterfaceWorld.h"

#include "battle/MapController.h"
#include "core/SoundManager.h"
#include "startup/UnlockSleep.h"

#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using BattleUi = InterfaceWorld;   // the battle interface over the run-wide services

namespace {

class PowerSaving : public BattleUi {
protected:
    void SetUp() override {
        BattleUi::SetUp();
        // The lambda reads the field at each call, so assigning `battery` later takes effect at
        // the screen's next refresh.
        SleepManager::ReadBattery = [this] { return battery; };
    }
    void TearDown() override {
        // The hook is static and captures this fixture, so it must be emptied before the fixture
        // is destroyed.
        SleepManager::ReadBattery = {};
        BattleUi::TearDown();
    }
    SleepManager& sleep() { return *SleepManager::Instance(); }
    UnlockSleep& lever() { return *Get("Lever").GetComponent<UnlockSleep>(); }
    // (0.6, 0.8) has length 1, so the pointer travels exactly `distance`: 240 moves it by (144,
    // 192). The press position is fixed, so successive drags don't add up.
    void Drag(float distance) {
        engine::PointerEventData e;
        e.pressPosition = {360, 200};
        e.position = {360 + distance * 0.6f, 200 + distance * 0.8f};
        lever().OnDrag(e);
    }
    void Release() {
        // The event carries no position: the outcome depends on where the last drag left the
        // lever.
        engine::PointerEventData e;
        lever().OnEndDrag(e);
    }
    SleepManager::Battery battery{0.5f, false};
};

// 240 is short of the limit, so the lever springs back to zero and the screen stays. 260 is past
// it and ends the screen.
TEST_F(PowerSaving, LeverReleasedBeyond249UnitsEndsTheScreen) {
    Press("SleepButton");
    ASSERT_TRUE(sleep().isSleepMode);
    Drag(240);
    EXPECT_NEAR(lever().lever->anchoredPosition.magnitude(), 240, 0.01);
    Release();
    EXPECT_TRUE(sleep().isSleepMode);
    EXPECT_TRUE(Shown("SleepPanel"));
    EXPECT_EQ(lever().lever->anchoredPosition, engine::Vector2{});

    // The lever's travel is capped at 300 however far the pointer goes.
    Drag(450);
    EXPECT_NEAR(lever().lever->anchoredPosition.magnitude(), 300, 0.01);
    Drag(260);
    Release();
    EXPECT_FALSE(sleep().isSleepMode);
    EXPECT_FALSE(Shown("SleepPanel"));
    EXPECT_TRUE(Camera().activeSelf());
    EXPECT_EQ(lever().lever->anchoredPosition, engine::Vector2{});
}

TEST_F(PowerSaving, ScreenShowsStageClockBatteryAndTimeFromZero) {
    DataController::playerData().nomalStageIndex = 41;
    Press("SleepButton");
    EXPECT_FALSE(Camera().activeSelf());
    EXPECT_EQ(sleep().TimeText->text, "00:00:00");
    EXPECT_EQ(sleep().StageInfoText->text, MapController::GetStageInfo(41));
    EXPECT_EQ(sleep().BatteryInfoText->text, "50%");
    EXPECT_EQ(sleep().TimeInfoText->text.size(), 5u);
    EXPECT_EQ(sleep().ChargeStateImage->sprite, "UI/Sleep/battery_2");
    // A little over a second, so that the tick surely falls inside. Another 61 seconds make 62,
    // shown as 00:01:02.
    w.Run(1.02);
    EXPECT_EQ(sleep().TimeText->text, "00:00:01");
    w.Run(61);
    EXPECT_EQ(sleep().TimeText->text, "00:01:02");
}

// Muting must act on the sources and leave the preferences alone, or a run that ends while asleep
// would start silent the next time.
TEST_F(PowerSaving, VolumePreferencesKeepThePlayersValuesWhileMuted) {
    engine::PlayerPrefs::SetFloat("bgm_vol", 0.7f);
    engine::PlayerPrefs::SetFloat("sound_vol", 0.4f);
    auto& sound = *SoundManager::Instance();
    Press("SleepButton");
    EXPECT_TRUE(sound.muted());
    EXPECT_FLOAT_EQ(sound.MainAudio->volume(), 0);
    sound.ClickSound();
    for (auto& source : sound.ui_audioSources)
        if (source->playsStarted() > 0) {
            // Sources that never played are skipped, as they have no scale from a play to check.
            EXPECT_FLOAT_EQ(source->lastVolumeScale(), 0);
        }
    // A crash now leaves the file as it is on disk: read it as the next run would.
    engine::Log log;
    // A second reader over the same file, opened while still muted. Its fallback of 1 differs from
    // both values, so an unsaved key would fail.
    engine::Prefs nextRun(w.world().Preferences().file(), log);
    EXPECT_FLOAT_EQ(nextRun.GetFloat("bgm_vol", 1), 0.7f);
    EXPECT_FLOAT_EQ(nextRun.GetFloat("sound_vol", 1), 0.4f);
    sleep().ExitSleepMode();
    EXPECT_FALSE(sound.muted());
    EXPECT_FLOAT_EQ(sound.MainAudio->volume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("bgm_vol", 1), 0.7f);
}

TEST_F(PowerSaving, UnknownBatteryShowsDashesWithoutAnIcon) {
    // A negative level stands for an unknown battery.
    battery = {-1, false};
    Press("SleepButton");
    EXPECT_EQ(sleep().BatteryInfoText->text, "--%");
    EXPECT_FALSE(sleep().ChargeStateImage->gameObject().activeSelf());
    battery = {0.8f, false};
    // Long enough for one refresh, which must bring the hidden icon back as well as the text.
    w.Run(1.02);
    EXPECT_EQ(sleep().BatteryInfoText->text, "80%");
    EXPECT_TRUE(sleep().ChargeStateImage->gameObject().activeSelf());
    EXPECT_EQ(sleep().ChargeStateImage->sprite, "UI/Sleep/battery_4");
}

TEST_F(PowerSaving, BatteryPictureAndElapsedTime) {
    struct Case {
        float percent;
        bool charging;
        int sprite;
    };
    // 80 is the lowest value for picture 4, and 79.9 still gives 3. Above 100 there is no picture,
    // hence -1, and charging at 10 gives 5 instead of a level picture.
    for (const Case& c : std::vector<Case>{{80, false, 4}, {79.9f, false, 3}, {19.9f, false, 0}, {100, false, 4},
                                           {101, false, -1}, {10, true, 5}, {40, false, 2}})
        EXPECT_EQ(SleepManager::ChargeSprite(c.percent, c.charging), c.sprite) << c.percent;
    EXPECT_EQ(SleepManager::ElapsedText(0), "00:00:00");
    EXPECT_EQ(SleepManager::ElapsedText(3661), "01:01:01");
    // Hours don't wrap into days, and from 100 on they take a third digit.
    EXPECT_EQ(SleepManager::ElapsedText(25 * 3600), "25:00:00");
    EXPECT_EQ(SleepManager::ElapsedText(100 * 3600 + 59), "100:00:59");
}

TEST_F(PowerSaving, BackKeyDoesNothingWhileTheScreenIsOn) {
    Press("SleepButton");
    BackPress();
    EXPECT_TRUE(sleep().isSleepMode);
    EXPECT_FALSE(Shown("ExitPanel"));
}

}  // namespace
