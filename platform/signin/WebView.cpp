/*
 * Walks a chain of pages over HTTP and reports each step to the caller's callback. Every Open
 * makes a new session, and open_ marks the current one; replies and posted work compare their
 * session with it, so those of a closed or replaced view do nothing.
 */
#include "platform/signin/WebView.h"

#include "platform/HttpClient.h"

#include "engine/World.h"

namespace platform {

WebView& WebView::Of(engine::World& world) {
    if (auto* view = world.Service<WebView>()) return *view;
    return world.SetService(std::make_shared<WebView>(world));
}

std::string AddressOrigin(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return {};
    auto end = url.find_first_of("/?#", scheme + 3);
    std::string origin = url.substr(0, end);
    if (origin.size() == scheme + 3) return {};
    return origin;
}

void WebView::Open(std::string url, WebViewOptions viewOptions, Callback callback) {
    // A view still open reports closed to its own callback before the new session starts.
    Close();
    options = std::move(viewOptions);
    lastOpened = url;
    auto session = std::make_shared<Session>();
    session->callback = std::move(callback);
    session->host = AddressOrigin(url);
    open_ = session;
    if (behaviour == SignInBehaviour::Cancel) {
        // The player closes the view in the next frame.
        world_.Post([this, session] {
            if (open_ == session) Close();
        });
        return;
    }
    if (behaviour == SignInBehaviour::Fail) url += "&standin_outcome=fail";
    // Joined with "&", so the address passed in must already carry a query.
    url += "&login_hint=" + HttpClient::Encode(account);
    // Four further hops, so at most five pages are loaded even if they name each other in a
    // circle.
    Load(session, std::move(url), 4);
}

void WebView::Close() {
    // open_ is emptied before the report, so the callback sees a closed view and may call Open
    // again.
    auto session = std::move(open_);
    open_.reset();
    if (session) Report(session, kClosed, {}, {});
}

void WebView::Report(const std::shared_ptr<Session>& session, const char* type, const std::string& data,
                     const std::string& error) {
    if (session->callback) session->callback(type, data, error);
}

void WebView::Load(std::shared_ptr<Session> session, std::string url, int hopsLeft) {
    HttpClient::Of(world_).Get(url, {}, [this, session, url, hopsLeft](const HttpReply& reply) {
        if (open_ != session) return;   // closed meanwhile
        if (!reply.ok()) {
            Report(session, kError, url, reply.error.empty() ? ToString(reply.failure) : reply.error);
            return;
        }
        Report(session, kPageLoaded, url, {});
        if (open_ != session) return;   // the caller closed it on this page
        std::string next = reply.text();
        while (!next.empty() && (next.back() == '\n' || next.back() == '\r')) next.pop_back();
        // A page that names another address of the same host leads there, as a form post would.
        if (hopsLeft > 0 && !session->host.empty() && AddressOrigin(next) == session->host)
            Load(session, std::move(next), hopsLeft - 1);
    });
}

}  // namespace platform
