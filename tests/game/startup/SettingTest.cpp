/*
 * Drives the settings panel through its buttons, sliders and text field, then checks where each
 * change lands. Values go to the player record or to the preferences, the screen size also reaches
 * the camera, and coupons and logout go out as requests to a loopback server. Server replies are
 * queued with Answer before the press that needs them, and StepUntil runs the world until the
 * effect appears. Opened links are collected in a list instead of being followed.
 */
#include "data/DataController.h"
#include "support/InterfaceWorld.h"

#include "battle/CameraManager.h"
#include "battle/FollowCamera.h"

#include "startup/Setting.h"

#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

using BattleUi = InterfaceWorld;   // the battle interface over the run-wide services

namespace {

// The panel is opened through its real button but closed by deactivating the object, so a
// reopening has to fill the widgets again from stored values.
class SettingPanel : public BattleUi {
protected:
    // Looked up afresh at each call and dereferenced at once, so the panel object must exist,
    // though it may be hidden.
    Setting& setting() { return *Get("SettingPanel").GetComponent<Setting>(); }
    void Open() { Press("Setting"); }
    void Close() { Get("SettingPanel").SetActive(false); }
    // Exact comparison with opaque white, the tint of the chosen half of an on/off pair; the other
    // half has some other colour.
    static bool White(engine::Image* i) { return i->color == engine::Color{1, 1, 1, 1}; }
};

// Level 1 means off for the game log and level 0 means on for damage numbers, so after the changes
// the log's off image and the damage's on image are white.
TEST_F(SettingPanel, ReopeningShowsTheSameValues) {
    Open();
    setting().BgmSlider->SetValue(0.3f);
    setting().SoundSlider->SetValue(0.6f);
    setting().OnClickGameLogSetting(1);
    setting().PushButton();
    Close();
    // Two rounds, because filling the widgets on opening could itself write values back; a drift
    // would show in the second round.
    for (int round = 0; round < 2; ++round) {
        Open();
        EXPECT_FLOAT_EQ(setting().BgmSlider->value(), 0.3f);
        EXPECT_FLOAT_EQ(setting().SoundSlider->value(), 0.6f);
        EXPECT_FLOAT_EQ(setting().ScreenSizeSlider->value(), 1.0f);
        EXPECT_EQ(setting().PushOnOffText->text, "OFF");
        EXPECT_EQ(setting().NotiOnOffText->text, "ON");
        EXPECT_TRUE(White(setting().GameLogOffImage));
        EXPECT_FALSE(White(setting().GameLogOnImage));
        EXPECT_TRUE(White(setting().DamageOnImage));
        EXPECT_FALSE(White(setting().DamageOffImage));
        Close();
    }
    // The fallback of 1 differs from the expected 0.3, so a missing key fails here too.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("bgm_vol", 1), 0.3f);
    EXPECT_EQ(DataController::playerData().GameLogLevel, 1);
}

TEST_F(SettingPanel, SwitchButtonsWriteTheRecord) {
    Open();
    Press("ShakeOff");
    Press("EffectOff");
    // Off and then on again, so the damage level must come back to 0 while shake and effect stay
    // at 1.
    Press("DamageOff");
    Press("DamageOn");
    const PlayerData& r = DataController::playerData();
    EXPECT_EQ(r.ShakeLevel, 1);
    EXPECT_EQ(r.EffectLevel, 1);
    EXPECT_EQ(r.DamageGraphicLevel, 0);
    // The setter writes the record alone; the button press is what repaints the images.
    setting().SetDamageGraphicLevel(1);
    EXPECT_EQ(r.DamageGraphicLevel, 1);
    EXPECT_TRUE(White(setting().DamageOnImage));   // the images stay as they were
}

TEST_F(SettingPanel, PushToggleOnlyFlipsZeroAndOne) {
    // 2 is neither on nor off. The press must leave both the number and the text untouched instead
    // of forcing it to 0 or 1.
    engine::PlayerPrefs::SetInt("push_alert", 2);
    Open();
    std::string before = setting().PushOnOffText->text;
    setting().PushButton();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("push_alert"), 2);
    EXPECT_EQ(setting().PushOnOffText->text, before);
    // Changed while the panel is open: the press reads the preference at that moment, so 0 becomes
    // 1 and the text turns to ON.
    engine::PlayerPrefs::SetInt("push_alert", 0);
    setting().PushButton();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("push_alert"), 1);
    EXPECT_EQ(setting().PushOnOffText->text, "ON");
}

TEST_F(SettingPanel, NoticeToggleRefreshesTheNoticePanel) {
    ConfigData c;
    c.check_notice = "Y";
    c.notice_msg = "공지";
    gc->SetConfig(c);
    ui->SetNotice();
    // The notice has to be visible first, otherwise the hidden panel at the end would prove
    // nothing.
    ASSERT_TRUE(Shown("NoticePanel"));
    Open();
    Press("NotiButton");
    // The flag is inverted: true means that notices are switched off, which is why the text reads
    // OFF.
    EXPECT_TRUE(DataController::playerData().notiSetting);
    EXPECT_EQ(setting().NotiOnOffText->text, "OFF");
    EXPECT_FALSE(Shown("NoticePanel"));
}

TEST_F(SettingPanel, ScreenSizeIsTheBaseTimesTheFactorAndReachesTheCamera) {
    auto& follow = w.Add<FollowCamera>("VirtualCamera");
    auto& camera = w.Add<CameraManager>("CameraManager");
    camera.VirtualCamera = &follow;
    Open();
    // The slider holds a factor, not a size: base 8 times 1.25 gives 10. The preference keeps the
    // factor 1.25, so it stays valid when the base changes.
    DataController::set_BaseScreenSize(8);
    setting().ScreenSizeSlider->SetValue(1.25f);
    EXPECT_FLOAT_EQ(DataController::CurrentScreenSize(), 10.0f);
    EXPECT_FLOAT_EQ(follow.orthographicSize, 10.0f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("screen_size"), 1.25f);
    // With a base of 0 the product is 0 whatever the factor.
    DataController::set_BaseScreenSize(0);
    setting().ScreenSizeSlider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(DataController::CurrentScreenSize(), 0.0f);
}

// The build counts as the test build when the configured test_version equals the app's own
// version. "other" does not match, so the coupon and cafe entries show and withdrawal is hidden;
// the matching value turns all three round.
TEST_F(SettingPanel, TheTestBuildHidesTheCouponAndShowsWithdrawal) {
    ConfigData c;
    c.test_version = "other";
    gc->SetConfig(c);
    DataController::test_version = c.test_version;   // as start-up sets it from the configuration
    Open();
    EXPECT_TRUE(Shown("CouponItem"));
    EXPECT_TRUE(Shown("CafeButton"));
    EXPECT_FALSE(Shown("WithdrawOption"));
    Close();
    c.test_version = GameController::appVersion;
    gc->SetConfig(c);
    DataController::test_version = c.test_version;
    Open();
    EXPECT_FALSE(Shown("CouponItem"));
    EXPECT_FALSE(Shown("CafeButton"));
    EXPECT_TRUE(Shown("WithdrawOption"));
    Press("WithdrawOption");
    EXPECT_EQ(opened, std::vector<std::string>{Setting::withdrawUrl});
}

TEST_F(SettingPanel, CouponRefusedKeepsThePanelAndShowsTheServersMessage) {
    Answer(R"({"status":"FAIL","msg":"이미 사용된 쿠폰입니다."})");
    Open();
    setting().CouponInputField->SetText("ABC 123");
    Press("CouponButton");
    // The field is emptied by the press itself, before the test waits for the reply, so a refused
    // code has to be typed again.
    EXPECT_EQ(setting().CouponInputField->text(), "");
    ASSERT_TRUE(StepUntil([&] { return !Toasts().empty(); }));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"이미 사용된 쿠폰입니다."});
    EXPECT_TRUE(Shown("SettingPanel"));
    auto requests = RequestsTo("coupon_proc.php");
    ASSERT_EQ(requests.size(), 1u);
    // The space in the code travels as %20, not as a plus sign.
    EXPECT_EQ(requests[0].body, "user_id=user1&code=ABC%20123");
}

// A SUCCESS status closes the panel as well as showing the server's message; the refusal above
// shows the message alone.
TEST_F(SettingPanel, CouponAcceptedClosesThePanel) {
    Answer(R"({"status":"SUCCESS","msg":"쿠폰이 사용되었습니다."})");
    Open();
    setting().CouponInputField->SetText("GIFT");
    Press("CouponButton");
    ASSERT_TRUE(StepUntil([&] { return !Toasts().empty(); }));
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_EQ(Toasts().back(), "쿠폰이 사용되었습니다.");
}

TEST_F(SettingPanel, CouponWithoutACodeOrWithABadReply) {
    Open();
    Press("CouponButton");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"쿠폰 코드를 입력해주세요."});
    // An empty code is turned down locally, without any request.
    EXPECT_TRUE(server.requests().empty());

    Answer("<html>oops</html>");
    setting().CouponInputField->SetText("GIFT");
    Press("CouponButton");
    ASSERT_TRUE(StepUntil([&] { return RequestsTo("coupon_proc.php").size() == 1; }));
    // The condition never holds, so this just lets frames pass for the reply to be handled. The
    // toast count must then still be 1, the one from the empty code: a reply that can't be parsed
    // shows nothing and keeps the panel open.
    StepUntil([] { return false; }, 0.3);
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_TRUE(Shown("SettingPanel"));
}

TEST_F(SettingPanel, SupportMailEscapesSpacesAsPercentTwenty) {
    // Space, plus and slash become %20, %2B and %2F. Mail programs may show a plus in a mailto
    // link literally, hence no plus for a space.
    EXPECT_EQ(Setting::EscapeURL("a b+c/"), "a%20b%2Bc%2F");
    Open();
    Press("EmailButton");
    ASSERT_EQ(opened.size(), 1u);
    const std::string& mail = opened[0];
    EXPECT_EQ(mail.rfind("mailto:" + Setting::supportAddress + "?subject=", 0), 0u);
    // Cuts out what lies between "subject=", 8 characters long, and "&body=".
    const std::string subject = mail.substr(mail.find("subject=") + 8, mail.find("&body=") - mail.find("subject=") - 8);
    EXPECT_EQ(subject, Setting::EscapeURL("버그 리포트 / 기타 문의사항"));
    EXPECT_NE(subject.find("%20%2F%20"), std::string::npos);
    EXPECT_EQ(mail.find('+'), std::string::npos);
    EXPECT_EQ(mail.find(' '), std::string::npos);
    EXPECT_NE(mail.find(Setting::EscapeURL("UID : user1")), std::string::npos);
}

TEST_F(SettingPanel, LogoutWaitsForItsSaveThenClearsTheIdsAndQuits) {
    // The reply is held back for 1.5 seconds, so at 1.1 the save is still under way and the ids
    // must still be there.
    Answer("업데이트 성공", 1.5);
    Open();
    Press("LogoutButton");
    EXPECT_TRUE(Shown("LoadingPanel"));
    w.Run(1.1);   // the old one-second wait would have cleared the ids here
    EXPECT_EQ(DataController::user_id(), "user1");
    EXPECT_FALSE(w.world().quitRequested());
    ASSERT_TRUE(StepUntil([&] { return w.world().quitRequested(); }));
    EXPECT_EQ(Uploads("logout"), 1);
    // The clock's save path: the time check first, then the upload with the ids taken at the press.
    // (The guild refresh of the scene's start goes its own way.)
    std::vector<LoopbackServer::Request> saving;
    for (const auto& r : server.requests())
        if (r.target.find("guild/") == std::string::npos) saving.push_back(r);
    // Guards the indexing below: a time check and an upload at the least.
    ASSERT_GE(saving.size(), 2u);
    EXPECT_NE(saving[0].target.find("time_check.php"), std::string::npos);
    // The body still names user1 although the id is empty by now, so it was built before the ids
    // were cleared.
    EXPECT_NE(RequestsTo("save_data.php")[0].body.find("user_id=user1&"), std::string::npos);
    EXPECT_EQ(DataController::user_id(), "");
    EXPECT_EQ(DataController::inside_id(), "");
    EXPECT_FALSE(Shown("LoadingPanel"));
}

}  // namespace
