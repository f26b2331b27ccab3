// A stage in progress drawn offscreen: the character at a monster, pickups flying, a damage
// number batch, the camera following. The picture is kept in the build tree for a look.

#include "support/BattleWorldFixture.h"

#include "battle/CharacterControllData.h"
#include "battle/CombatTextManager.h"
#include "battle/FollowCamera.h"
#include "battle/CameraManager.h"

#include "engine/Transform.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <set>

TEST(BattleScreenshot, AStageInProgressIsDrawnAroundTheCharacter) {
    BattleWorldFixture f;
    f.record().nomalStageIndex = f.record().maxStageIndex = 520;   // soul orbs drop from 500 on
    engine::Renderer& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen video driver";
    f.Enter();
    f.Run(1.5);
    auto* character = CharacterControllData::Instance();
    ASSERT_TRUE(character->isTarget);
    std::vector<Monster*> living = f.Living();
    ASSERT_GE(living.size(), 3u);
    f.Kill(*living[1]);
    f.Kill(*living[2]);
    f.Run(0.4);
    CombatTextManager::Instance()->DamageText(character->TargetMonster->position() + engine::Vector3{0, 2, 0},
                                              character->TargetMonster, {BigValue(1.2e9), BigValue(3.4e9), BigValue(5e8)},
                                              0.1f, {0, 2, 4}, 0, 0, 0.3f, true);
    f.Run(0.3);

    // The view is centred near the character (framed and kept inside the map's bounds).
    const engine::Vector2 view = CameraManager::Instance()->VirtualCamera->viewCenter();
    EXPECT_LT(std::fabs(view.y - character->CharacterTransform->position().y), 9.0f);
    EXPECT_FLOAT_EQ(screen.viewCenter.x, view.x);

    const std::filesystem::path file = std::filesystem::path(GAME_TEST_OUTPUT_DIR) / "stage_in_progress.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::optional<engine::PixelBuffer> pixels = screen.ReadPixels();
    ASSERT_TRUE(pixels);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < pixels->height; y += 8)
        for (int x = 0; x < pixels->width; x += 8) colours.insert(pixels->At(x, y));
    EXPECT_GT(colours.size(), 8u);
}
