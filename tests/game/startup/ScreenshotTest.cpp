#include "support/InterfaceWorld.h"

#include "core/EventManager.h"
#include "startup/RewardManager.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

#include <cstdlib>
#include <filesystem>

using BattleUi = InterfaceWorld;   // the battle interface over the run-wide services

namespace {

// Screenshots of the interface, drawn offscreen. They go to $SCREENSHOT_DIR when it is set
// (to look at them), else to the test's own folder.
class Screens : public BattleUi {
protected:
    std::filesystem::path Shot(const std::string& name) {
        const char* dir = std::getenv("SCREENSHOT_DIR");
        return (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / name;
    }
    engine::Renderer* screen = nullptr;
    void Attach() {
        screen = &engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
        if (screen->mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    }
    // Pixels inside a widget that differ from the given colour, as a share of its area.
    double Changed(const engine::PixelBuffer& px, const engine::Rect& r, std::uint32_t colour) {
        int changed = 0, all = 0;
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x) {
                ++all;
                changed += px.At(x, y) != colour ? 1 : 0;
            }
        return all ? static_cast<double>(changed) / all : 0;
    }
};

TEST_F(Screens, MainScreenAndRewardPopup) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    Attach();
    auto& gems = DataController::playerData().gemData;
    gems.gold = BigValue(123456789);
    gems.dia = 1234;
    gems.ruby = 56;
    EventManager::Instance().RefreshGem(EnumManager::Gems::All);
    ui->SetLog("골드 +1만 2345");
    w.Step();
    auto main = screen->ReadPixels();
    ASSERT_TRUE(main);
    // The menu bar and its labels are drawn at the bottom of the screen.
    auto bar = Get("MenuBar").GetComponent<engine::Image>()->rectTransform().CanvasRect();
    EXPECT_GT(Changed(*main, bar, main->At(5, 5)), 0.5);
    ASSERT_TRUE(screen->SaveScreenshot(Shot("battle_main.png")));

    auto& rewards = *RewardManager::Instance();
    RewardItemData dia;
    dia.gemType = "dia";
    dia.count = 1234;
    RewardItemData gold;
    gold.gemType = "gold";
    gold.count = 123456789;
    RewardItemData staff;
    staff.itemType = EnumManager::RewardItem::EquipItem;
    staff.equipType = "staff";
    staff.equipIndex = 23;
    staff.count = 1;
    rewards.RewardItemDatas = {dia, gold, staff};
    rewards.SetRewardItem("offline_reward", false);
    w.Step();
    auto popup = screen->ReadPixels();
    ASSERT_TRUE(popup);
    auto frame = Below(*rewards.RewardPopup, "Frame")->GetComponent<engine::Image>()->rectTransform().CanvasRect();
    EXPECT_NE(popup->At(static_cast<int>(frame.center().x), static_cast<int>(frame.yMax()) - 4),
              main->At(static_cast<int>(frame.center().x), static_cast<int>(frame.yMax()) - 4));
    ASSERT_TRUE(screen->SaveScreenshot(Shot("battle_reward_popup.png")));
    EXPECT_GT(std::filesystem::file_size(Shot("battle_reward_popup.png")), 1000u);
}

}  // namespace
