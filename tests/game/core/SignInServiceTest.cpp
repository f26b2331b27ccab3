/*
 * Starts SignInService with the provider reported as available or missing and checks what reached
 * the analytics and push objects of the world. The status is static and the preference is stored
 * outside the component, so both are set before the service is added and given its three frames.
 */
#include "support/TestWorld.h"

#include "core/SignInService.h"

#include "platform/analytics/Analytics.h"
#include "platform/analytics/Push.h"

#include "engine/Prefs.h"

#include <gtest/gtest.h>

TEST(SignInService, PushFollowsThePreferenceOnceTheProviderIsAvailable) {
    for (int alert : {1, 0}) {
        TestWorld w;
        SignInService::dependencyStatus = "available";
        engine::PlayerPrefs::SetInt("push_alert", alert);
        auto& service = w.Add<SignInService>("SignInService");
        w.Step(3);
        auto& push = platform::Push::Of(w.world());
        EXPECT_TRUE(service.providerApp);
        EXPECT_TRUE(platform::Analytics::Of(w.world()).collectionEnabled);
        EXPECT_EQ(push.subscribed(), alert == 1) << alert;
        EXPECT_EQ(push.autoInitEnabled, alert == 1);
        // With alerts off the service goes further than staying unsubscribed: it deletes the
        // token, exactly once.
        EXPECT_EQ(push.tokensDeleted, alert == 1 ? 0 : 1);
        EXPECT_EQ(service.hostCalls, std::vector<std::string>{"UsePiPMode(true)"});
    }
}

TEST(SignInService, AnUnavailableProviderHoldsNothingAndSignOutDoesNothing) {
    TestWorld w;
    SignInService::dependencyStatus = "missing";
    auto& service = w.Add<SignInService>("SignInService");
    w.Step(3);
    // The status is static and outlives this world, so it is put back before any expectation for
    // the tests that follow.
    SignInService::dependencyStatus = "available";
    EXPECT_FALSE(service.providerApp);
    EXPECT_FALSE(platform::Push::Of(w.world()).subscribed());
    // Both calls must return quietly without a provider and leave no event behind.
    service.SignOut();
    service.SendToAnalytics("x");
    EXPECT_TRUE(platform::Analytics::Of(w.world()).events.empty());
}
