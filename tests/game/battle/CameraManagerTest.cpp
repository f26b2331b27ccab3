// The battle view's size, framing and shakes.

#include "support/BattleWorldFixture.h"

#include "battle/CameraManager.h"
#include "battle/CharacterControllData.h"
#include "battle/FollowCamera.h"
#include "skills/SkillController.h"

#include "engine/Prefs.h"
#include "engine/Transform.h"

// The size is a constant divided by the aspect ratio, with the ratio raised to at least 1.667.
// 1920x1080 gives 1.778 and 8.31, and 2400x1080 gives 2.222 and 6.65. 1024x768 (1.333) and
// 720x1280 (0.5625) both count as 1.667 and so share 8.86.
TEST(Camera, TheFirstScreenSizeComesFromTheAspectRatioRaisedToOnePointSixSixSeven) {
    struct Case {
        float w, h, size;
    };
    for (const Case& c : {Case{1920, 1080, 8.31f}, Case{1024, 768, 8.86f}, Case{2400, 1080, 6.65f}, Case{720, 1280, 8.86f}})
        EXPECT_NEAR(CameraManager::FirstScreenSize(1920, c.w, c.h), c.size, 0.005f) << c.w << "x" << c.h;
    // A smaller view gets a larger background scale, so the two values move in opposite
    // directions.
    EXPECT_NEAR(CameraManager::BackgroundScale(8.31f), 1.036f, 0.001f);
    EXPECT_NEAR(CameraManager::BackgroundScale(5), 1.2627f, 0.0001f);
}

TEST(Camera, TheFirstRunStoresTheSizeAndLaterRunsKeepThePlayersChoice) {
    BattleWorldFixture f;
    f.Enter();
    auto* camera = CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(DataController::CurrentScreenSize(), 8.86f, 0.005f);   // the portrait frame
    EXPECT_NEAR(DataController::BaseScreenSize(), 8.86f, 0.005f);
    EXPECT_NEAR(camera->VirtualCamera->orthographicSize, 8.86f, 0.005f);
    // With a size already stored, SettingScreenSize must apply the 5 instead of deriving 8.86
    // again from the frame.
    DataController::set_CurrentScreenSize(5);
    camera->SettingScreenSize();
    EXPECT_FLOAT_EQ(camera->VirtualCamera->orthographicSize, 5);
    ASSERT_FALSE(camera->Backgrounds.empty());
    EXPECT_NEAR(camera->Backgrounds[0]->localScale.x, 1.2627f, 0.0001f);
}

// The first shake would end at 0.50 s. The second starts at 0.05 s and lasts 0.5 s, so the gain
// must survive the check at 0.52 s and be gone by 0.57 s.
TEST(Camera, ASecondSkillShakeRestartsTheTimer) {
    BattleWorldFixture f;
    f.Enter();
    auto* camera = CameraManager::Instance();
    auto& noise = camera->VirtualCamera->noise;
    camera->CameraShakeWithGain(0.05f, 0.5f);
    EXPECT_FLOAT_EQ(noise.m_AmplitudeGain, 0.05f);
    f.Run(0.05);
    camera->CameraShakeWithGain(0.03f, 0.5f);
    f.Run(0.47);
    EXPECT_FLOAT_EQ(noise.m_AmplitudeGain, 0.03f);   // 0.52 s after the first: still shaking
    f.Run(0.05);
    EXPECT_FLOAT_EQ(noise.m_AmplitudeGain, 0);
    EXPECT_FLOAT_EQ(noise.m_FrequencyGain, 0);
}

TEST(Camera, ShakeLevelOneSilencesSkillShakesButNotTheBossEntrance) {
    BattleWorldFixture f;
    f.Enter();
    SkillController::Instance()->gameObject().SetActive(false);   // nobody fights: no kill re-targets
    f.Run(1.0);
    auto* camera = CameraManager::Instance();
    auto* character = CharacterControllData::Instance();
    auto& noise = camera->VirtualCamera->noise;
    f.record().ShakeLevel = 1;
    camera->CameraShakeWithGain(0.05f, 0.5f);
    EXPECT_FLOAT_EQ(noise.m_AmplitudeGain, 0);

    // Dropping the target first makes the final isTarget check meaningful: it can only turn true
    // again through the search that follows the shake.
    character->StopMotion();
    camera->InitBossCameraShake(1.2f);
    EXPECT_FLOAT_EQ(noise.m_AmplitudeGain, 0.03f);
    EXPECT_FLOAT_EQ(noise.m_FrequencyGain, 5);
    f.Run(1.1);
    EXPECT_FALSE(character->isTarget);
    f.Run(0.45);   // stopped, and the character looks for a target again
    EXPECT_FLOAT_EQ(noise.m_AmplitudeGain, 0);
    EXPECT_TRUE(character->isTarget);
}

TEST(Camera, TheFollowedObjectSitsAtItsScreenPositionInsideTheBounds) {
    BattleWorldFixture f;
    f.Enter();
    f.Step();
    auto* camera = CameraManager::Instance();
    FollowCamera& view = *camera->VirtualCamera;
    view.orthographicSize = 4;
    // Half height 4 at aspect 1 makes the view 8 units wide and 4 to each side, which the expected
    // values below rely on.
    view.aspect = 1;
    camera->SetCameraLeft();
    const engine::Vector2 c = view.FramedCenter({0, 2});
    // Screen position 0.31 lies 0.19 of the width left of the middle, so the centre moves 0.19 * 8
    // = 1.52 units right of the followed point.
    EXPECT_NEAR(c.x, 0 + (0.5f - 0.31f) * 8, 1e-4f);
    // The stage's bounds run from x -22 to 22: the view stops at the edge.
    camera->SetCameraMiddle();
    // The right edge at 22 minus the half width of 4 leaves 18 as the furthest centre, although
    // the followed point is at 21.
    EXPECT_NEAR(view.FramedCenter({21, 2}).x, 18, 1e-4f);
    camera->SetCameraRight();
    EXPECT_FLOAT_EQ(view.framing.m_ScreenX, 0.69f);
}
