/*
 * Boots the title screen against the game server and checks which panel it ends on: login, one of
 * the update panels, the notice panel or the sheet error panel. Server settings and faults are put
 * in place before the boot, because the configuration is read on the way to the login. The gate
 * table instead boots once and calls ServerCheck again for each row. The sheet test builds a World
 * of its own, since it needs a damaged copy of the assets.
 */
#include "support/StartUpWorld.h"

#include "engine/GameObject.h"
#include "platform/Browser.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using StartUpFixture = StartUpWorld;   // the start-up scene, its services, the game server

namespace {

// One row of inputs to ServerCheck and the screen state it must leave. A row can show a panel and
// still let sign-in run, so the two are stated separately.
struct GateCase {
    const char* version;       // configured list
    const char* build;         // V
    const char* check;
    const char* testVersion;
    const char* panel;         // what shows, "" for none
    bool signInRuns;
    bool guest;
};

}  // namespace

TEST_F(StartUpFixture, TheVersionAndMaintenanceGateShowsThePanelOfEachCase) {
    BootToLogin();
    // The build is looked up in the list split at '|'. With 1.0.1|1.0.2|1.0.3, build 1.0.3 matches
    // the last entry and shows nothing, 1.0.2 matches an earlier one and gets UpdatePanel with
    // sign-in still open, and 1.0.4 matches none and is stopped by ForceUpdatePanel. In
    // 1.0.3|1.0.2|1.0.3 the last entry wins over its duplicate. An exact "Y" stops a current build
    // at NotiPanel, but a forced update takes precedence over it.
    const std::vector<GateCase> cases = {
        {"1.0.1|1.0.2|1.0.3", "1.0.3", "N", "0.0.0", "", true, false},
        {"1.0.1|1.0.2|1.0.3", "1.0.2", "N", "0.0.0", "UpdatePanel", true, false},
        {"1.0.1|1.0.2|1.0.3", "1.0.4", "N", "0.0.0", "ForceUpdatePanel", false, false},
        {"1.0.1|1.0.2| 1.0.3 ", "1.0.3", "N", "0.0.0", "", true, false},
        {"1.0.3|1.0.2|1.0.3", "1.0.3", "N", "0.0.0", "", true, false},
        {"1.0.1|1.0.2|1.0.3", "1.0.3", "Y", "0.0.0", "NotiPanel", false, false},
        {"1.0.1|1.0.2|1.0.3", "1.0.4", "Y", "0.0.0", "ForceUpdatePanel", false, false},
        {"1.0.1|1.0.2|1.0.3", "1.0.3", "y", "0.0.0", "", true, false},
        {"1.0.1|1.0.2|1.0.3", "1.0.3", "Yes", "0.0.0", "", true, false},
        {"1.0.1", "9.9.9", "Y", "9.9.9", "", true, true},            // the test build skips both gates
        {"", "1.0.0", "N", "0.0.0", "ForceUpdatePanel", false, false},
        {"1.0.0", " 1.0.0", "N", " 1.0.0", "", true, true},           // the test version is not trimmed
    };
    for (const auto& c : cases) {
        // The scene is shared by all rows, so a panel left open by the previous row would be read
        // as the result of this one.
        intro().LoginPanel->SetActive(false);
        intro().UpdatePanel->SetActive(false);
        intro().ForceUpdatePanel->SetActive(false);
        intro().NotiPanel->SetActive(false);
        intro().GuestLoginButton->SetActive(false);
        Intro::version = c.build;
        intro().system.version = c.version;
        intro().system.check = c.check;
        intro().system.test_version = c.testVersion;
        intro().ServerCheck();
        SCOPED_TRACE(std::string(c.version) + " V=" + c.build + " check=" + c.check);
        EXPECT_EQ(intro().UpdatePanel->activeSelf(), std::string(c.panel) == "UpdatePanel");
        EXPECT_EQ(intro().ForceUpdatePanel->activeSelf(), std::string(c.panel) == "ForceUpdatePanel");
        EXPECT_EQ(intro().NotiPanel->activeSelf(), std::string(c.panel) == "NotiPanel");
        EXPECT_EQ(intro().LoginPanel->activeSelf(), c.signInRuns);
        EXPECT_EQ(intro().GuestLoginButton->activeSelf(), c.guest);
        // The configured test version is published whether or not it matches the build, with its
        // leading blank kept.
        EXPECT_EQ(DataController::test_version, c.testVersion);
    }
}

TEST_F(StartUpFixture, TheStartUpConfigurationFillsTheLockListsKeepingEmptyPieces) {
    // Splitting an empty value gives one empty piece, and the trailing '|' of the next value gives
    // a second, empty message. Code that walks these lists therefore has to cope with empty
    // strings.
    server.SetConfigValue("gc_lock_menu", "");
    server.SetConfigValue("gc_lock_msg", "잠김|");
    BootToLogin();
    auto* game = GameController::Instance();
    EXPECT_EQ(game->menuLock, std::vector<std::string>{""});
    EXPECT_EQ(game->lockMessages, (std::vector<std::string>{"잠김", ""}));
    EXPECT_TRUE(game->configData.has_value());
}

TEST_F(StartUpFixture, AnUnreachableServerShowsTheServerMessage) {
    // Must be set before Boot, which sends the configuration request to this address. The test
    // relies on nothing listening on that local port.
    GameController::buildServerUrl = "http://127.0.0.1:1/";
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Visible("NotiPanel"); }));
    EXPECT_EQ(intro().NotiContent->text, Intro::kServerUnstable);
    EXPECT_FALSE(Visible("LoginPanel"));
}

// Whatever the server answers, the title screen never stays blank: a reply that is not a
// configuration shows the same message as a failed request.
TEST_F(StartUpFixture, AConfigurationReplyThatIsNotAConfigurationShowsTheServerMessage) {
    struct Case {
        int status;
        const char* body;
    };
    // The replies fail at different depths: the HTTP status, the status field, the JSON syntax, an
    // empty data array, and a row that lacks most of its settings.
    const Case cases[] = {
        {500, "boom"},
        {200, R"({"status":"FAIL"})"},
        {200, "<html>gateway</html>"},
        {200, ""},
        {200, R"({"status":"SUCCESS","data":[{"gc_check":"N","gc_ver)"},
        {200, R"({"status":"SUCCESS","data":[]})"},
        {200, R"({"status":"SUCCESS","data":[{"gc_check":"N"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        world.reset();   // one world at a time: the old one hands the thread back as it goes
        world = std::make_unique<TestWorld>();
        // Set before Boot, so that the new world's first configuration request already meets the
        // fault.
        server.SetFault("get_config.php", gameserver::Fault{.status = c.status, .body = c.body});
        Boot();
        ASSERT_TRUE(RunUntil([&] { return Visible("NotiPanel"); }));
        EXPECT_EQ(intro().NotiContent->text, Intro::kServerUnstable);
        EXPECT_FALSE(Visible("LoginPanel"));
    }
}

// A broken sheet names itself on a panel that offers only the exit.
TEST(IntroSheets, ABrokenSheetIsNamedOnTheErrorPanel) {
    namespace fs = std::filesystem;
    const char* env = std::getenv("GAME_ASSETS");
    if (!env) env = GAME_ASSETS_DIR;
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    fs::path dir = fs::temp_directory_path() / ("intro-sheets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    // The real sheets are copied, so the one overwritten below is the one that differs from a
    // normal start.
    fs::copy(fs::path(env) / "sheets", dir / "assets" / "sheets", fs::copy_options::recursive);
    fs::copy(fs::path(env) / "_words_filter", dir / "assets" / "_words_filter");
    // Opening the stream truncates the copied sheet, and the temporary closes at the end of the
    // statement, so the cut-off JSON is on disk before the world reads it.
    std::ofstream(dir / "assets" / "sheets" / "EquipInfo" / "EquipInfo.json") << "{\"Items\": [";
    {
        engine::WorldConfig config;
        config.dataDir = dir / "data";
        config.assetsDir = dir / "assets";
        engine::World world(config);
        // Loading in step with the frames lets a fixed number of them reach the error panel, with
        // no waiting on another thread.
        StartUpScene::loadSheetsAsync = false;
        GameScenes::Register(world);
        world.Scenes().LoadScene(GameScenes::StartUp);
        for (int i = 0; i < 30; ++i) world.Frame();
        auto* panel = world.Find("ErrorPanel");
        ASSERT_TRUE(panel);
        EXPECT_NE(Intro::Instance()->ErrorContent->text.find("EquipInfo"), std::string::npos);
        EXPECT_TRUE(world.Find("ExitButton"));
        EXPECT_FALSE(world.Find("LoginPanel"));
        auto* exit = world.Find("ExitButton")->GetComponent<engine::Button>();
        exit->Press();
        EXPECT_TRUE(world.quitRequested());
    }
    // Runs after the block above has destroyed the world that used this directory.
    fs::remove_all(dir);
}

TEST_F(StartUpFixture, TheUpdateButtonsOpenTheStorePage) {
    BootToLogin();
    std::vector<std::string> opened;
    // Stands in for the real browser and records the address. It holds a reference to the local
    // vector, so it has to be removed before the test returns.
    platform::Browser::SetLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    intro().UpdatePanel->SetActive(true);
    EXPECT_TRUE(Press("UpdateButton"));
    platform::Browser::SetLauncher({});
    EXPECT_EQ(opened, std::vector<std::string>{Intro::storePageUrl});
}
