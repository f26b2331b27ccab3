#pragma once
// The in-app web view of this machine. It has no screen of its own: it loads the address it is
// opened with and follows the pages the way a browser follows a form post, reporting each page
// it finishes loading. A page of the stand-in sign-in host answers with the next address as
// plain text; the view loads that next (within the same host only) until a page answers with
// anything else. Closing reports "closed".
//
//   view.Open(url, [](const std::string& type, const std::string& data, const std::string& error) {
//       if (type == platform::WebView::kPageLoaded) ... data is the page address ...
//   });
//
// Options the caller asks for (full screen, no cookies, the bar's colour and title, no back and
// forward buttons, no second window) are kept in `options` for the screen a real view would draw.

#include "platform/signin/SignInProvider.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace platform {

struct WebViewOptions {
    bool fullScreen = true;
    bool clearCookies = true;
    bool clearCache = true;
    std::string barColor = "#000000";
    std::string barTitle;
    bool showBackForward = false;
    bool allowSecondWindow = false;
};

class WebView {
public:
    static constexpr const char* kPageLoaded = "pageLoaded";
    static constexpr const char* kClosed = "closed";
    static constexpr const char* kError = "error";
    using Callback = std::function<void(const std::string& type, const std::string& data, const std::string& error)>;

    static WebView& Of(engine::World& world);
    explicit WebView(engine::World& world) : world_(world) {}

    void Open(std::string url, WebViewOptions options, Callback callback);
    void Close();
    bool isOpen() const { return open_ != nullptr; }

    WebViewOptions options;
    std::string lastOpened;                          // the address of the last Open
    // Complete: follow the pages. Fail: the provider refuses (the host reports a failure).
    // Cancel: the player closes the view before the provider answers.
    SignInBehaviour behaviour = SignInBehaviour::Complete;
    std::string account = "local-apple-account";     // who signs in at the provider's page

private:
    struct Session {
        Callback callback;
        std::string host;                            // scheme://host:port of the first address
    };
    void Load(std::shared_ptr<Session> session, std::string url, int hopsLeft);
    void Report(const std::shared_ptr<Session>& session, const char* type, const std::string& data,
                const std::string& error);

    engine::World& world_;
    std::shared_ptr<Session> open_;
};

// "scheme://host[:port]" of an absolute address, or "" when it has none.
std::string AddressOrigin(const std::string& url);

}  // namespace platform
