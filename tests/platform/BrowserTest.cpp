/*
 * Checks which addresses the browser helper accepts, and that an accepted one reaches the launcher
 * unaltered.
 */
#include "platform/Browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Browser, OpensWebAndMailAddressesOnly) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme is compared without regard to case, while a line break is refused even behind
    // https.
    for (const Case& c : std::vector<Case>{{"https://example.org/a?b=c", true},
                                           {"HTTP://example.org", true},
                                           {"mailto:help@example.org?subject=a%20b", true},
                                           {"file:///etc/passwd", false},
                                           {"javascript:alert(1)", false},
                                           {"--help", false},
                                           {"https://example.org/\nrm", false},
                                           {"", false}})
        EXPECT_EQ(platform::Browser::Allowed(c.url), c.allowed) << c.url;
}

TEST(Browser, HandsTheAddressToTheLauncherUnchanged) {
    std::vector<std::string> seen;
    platform::Browser::SetLauncher([&](const std::string& url) {
        seen.push_back(url);
        return true;
    });
    // Spaces and shell characters must arrive as they are, with no quoting or encoding.
    EXPECT_TRUE(platform::Browser::Open("https://example.org/a b;$(x)"));
    EXPECT_FALSE(platform::Browser::Open("file:///tmp/x"));
    // The launcher captures a local by reference, so it is taken out before that local goes away.
    platform::Browser::SetLauncher({});
    EXPECT_EQ(seen, std::vector<std::string>{"https://example.org/a b;$(x)"});
}

}  // namespace
