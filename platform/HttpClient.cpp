#include "platform/HttpClient.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <curl/curl.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <iterator>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <mutex>
#include <stdexcept>

// Sections: address policy and encoding | the client | transfers | hand-out

namespace platform {

const char* ToString(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None: return "none";
        case HttpFailure::Refused: return "refused";
        case HttpFailure::Connection: return "connection";
        case HttpFailure::Timeout: return "timeout";
        case HttpFailure::Status: return "status";
        case HttpFailure::Oversized: return "oversized";
        case HttpFailure::Aborted: return "aborted";
    }
    return "unknown";
}

// ---- address policy and encoding -------------------------------------------------------

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl did not start");
    });
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsLoopbackHost(const std::string& rawHost) {
    std::string host = Lower(rawHost);
    if (host == "localhost") return true;
    unsigned char v4[4];
    if (inet_pton(AF_INET, host.c_str(), v4) == 1) return v4[0] == 127;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        std::string inner = host.substr(1, host.size() - 2);
        if (inet_pton(AF_INET6, inner.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

// A parsed address and whether it may be used. The same parsed handle is given to libcurl, so
// the host that was checked is the host that is reached.
struct CheckedUrl {
    CURLU* handle = nullptr;
    bool loopback = false;
    std::string problem;       // empty: usable
};

std::string Part(CURLU* u, CURLUPart part) {
    char* out = nullptr;
    if (curl_url_get(u, part, &out, 0) != CURLUE_OK || !out) return {};
    std::string s(out);
    curl_free(out);
    return s;
}

CheckedUrl Check(std::string_view url) {
    CheckedUrl c;
    if (url.find('\0') != std::string_view::npos) {
        c.problem = "the address holds a NUL byte";
        return c;
    }
    c.handle = curl_url();
    if (!c.handle) {
        c.problem = "out of memory";
        return c;
    }
    std::string text(url);
    if (curl_url_set(c.handle, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        c.problem = "not a valid address";
        return c;
    }
    std::string scheme = Lower(Part(c.handle, CURLUPART_SCHEME));
    std::string host = Part(c.handle, CURLUPART_HOST);
    if (host.empty()) {
        c.problem = "the address names no host";
        return c;
    }
    c.loopback = IsLoopbackHost(host);
    if (scheme == "https") return c;
    if (scheme != "http") {
        c.problem = "only http and https addresses are allowed";
    } else if (!c.loopback) {
        c.problem = "plain http is allowed to loopback addresses only; use https";
    }
    return c;
}

// RFC 3986 unreserved characters, by byte; a table, as a saved record is a few hundred KB.
constexpr std::array<bool, 256> kUnreserved = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    return t;
}();

bool IsUnreserved(unsigned char c) { return kUnreserved[c]; }

constexpr std::size_t kSendBufferBytes = 64 * 1024;          // libcurl's own
constexpr std::size_t kMaxSendBufferBytes = 2 * 1024 * 1024;  // the most libcurl takes

}  // namespace

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

#if defined(__SSE2__)
// Bit i set where byte i of the 16 at `p` must be escaped. A saved record is a few hundred KB of
// Base64 in which only '+', '/' and '=' need escaping, so runs of 16 clean bytes are the rule.
unsigned ReservedMask(const char* p) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    auto within = [](__m128i v, char low, char span) {   // low <= v <= low + span, unsigned
        const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(span)), d);
    };
    __m128i ok = within(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 'z' - 'a');   // letters either case
    ok = _mm_or_si128(ok, within(x, '0', 9));
    ok = _mm_or_si128(ok, within(x, '-', 1));                                        // '-' and '.'
    ok = _mm_or_si128(ok, _mm_cmpeq_epi8(x, _mm_set1_epi8('_')));
    ok = _mm_or_si128(ok, _mm_cmpeq_epi8(x, _mm_set1_epi8('~')));
    return ~static_cast<unsigned>(_mm_movemask_epi8(ok)) & 0xFFFFu;
}
#endif

std::size_t EncodedSize(std::string_view text) {
    std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= text.size(); i += 16) size += 2 * static_cast<std::size_t>(__builtin_popcount(ReservedMask(text.data() + i)));
#endif
    for (; i < text.size(); ++i) size += IsUnreserved(static_cast<unsigned char>(text[i])) ? 0 : 2;
    return size;
}

// Writes the encoding of `text` at `o`, which has EncodedSize(text) bytes of room; returns the end.
char* EncodeInto(std::string_view text, char* o) {
    std::size_t i = 0;
    auto escape = [&o](unsigned char c) {
        *o++ = '%';
        *o++ = kHex[c >> 4];
        *o++ = kHex[c & 15];
    };
#if defined(__SSE2__)
    // Sixteen bytes are stored at once even when fewer are clean: the room left is never less
    // than the input left, and the bytes past the clean run are written over next.
    while (i + 16 <= text.size()) {
        const char* p = text.data() + i;
        const unsigned reserved = ReservedMask(p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (reserved == 0) {
            o += 16;
            i += 16;
            continue;
        }
        const auto clean = static_cast<std::size_t>(__builtin_ctz(reserved));
        o += clean;
        escape(static_cast<unsigned char>(p[clean]));
        i += clean + 1;
    }
#endif
    for (; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (IsUnreserved(c)) {
            *o++ = static_cast<char>(c);
        } else {
            escape(c);
        }
    }
    return o;
}

}  // namespace

std::string HttpClient::Encode(std::string_view text) {
    std::string out(EncodedSize(text), '\0');
    EncodeInto(text, out.data());
    return out;
}

std::string HttpClient::FormBody(const HttpFields& fields) {
    // Sized first, then written in place: the record's field is most of a save's body.
    std::size_t size = fields.empty() ? 0 : fields.size() * 2 - 1;
    for (const auto& [key, value] : fields) size += EncodedSize(key) + EncodedSize(value);
    std::string out(size, '\0');
    char* o = out.data();
    for (const auto& [key, value] : fields) {
        if (o != out.data()) *o++ = '&';
        o = EncodeInto(key, o);
        *o++ = '=';
        o = EncodeInto(value, o);
    }
    return out;
}

std::string HttpClient::WithQuery(std::string url, const HttpFields& query) {
    if (query.empty()) return url;
    std::string fragment;
    if (auto hash = url.find('#'); hash != std::string::npos) {
        fragment = url.substr(hash);
        url.resize(hash);
    }
    if (url.find('?') == std::string::npos) {
        url += '?';
    } else if (url.back() != '?' && url.back() != '&') {
        url += '&';
    }
    return url + FormBody(query) + fragment;
}

std::optional<std::string> HttpClient::AddressProblem(std::string_view url) {
    CheckedUrl c = Check(url);
    if (c.handle) curl_url_cleanup(c.handle);
    if (c.problem.empty()) return std::nullopt;
    return c.problem;
}

// ---- the client ------------------------------------------------------------------------

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    std::string request;        // the POST body, read by libcurl in place
    std::string body;
    std::size_t limit = 0;
    bool oversized = false;
    int sends = 0;              // times the request was about to go out
    bool resendRefused = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::uint64_t serial = 0, frame = 0;
    std::shared_ptr<Outcome> outcome;
    Callback done;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        if (headers) curl_slist_free_all(headers);
    }
};

HttpClient& HttpClient::Of(engine::World& world) {
    if (auto* client = world.Service<HttpClient>()) return *client;
    return world.SetService(std::make_shared<HttpClient>(world));
}

HttpClient& HttpClient::Current() { return Of(engine::World::Current()); }

HttpClient::HttpClient(engine::World& world) : world_(world) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl: no multi handle");
    hook_ = world_.AddHook(engine::Stage::Network, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    world_.RemoveHook(engine::Stage::Network, hook_);
    // Requests still out end with the client; nobody is left to hear them.
    for (auto& [easy, transfer] : running_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    running_.clear();
    finished_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient::Request HttpClient::Post(std::string url, HttpFields form, double timeout) {
    return Request(Start(std::move(url), FormBody(form), timeout, {}));
}

HttpClient::Request HttpClient::Get(std::string url, HttpFields query, double timeout) {
    return Request(Start(WithQuery(std::move(url), query), std::nullopt, timeout, {}));
}

void HttpClient::Post(std::string url, HttpFields form, Callback done, double timeout) {
    Start(std::move(url), FormBody(form), timeout, std::move(done));
}

void HttpClient::Get(std::string url, HttpFields query, Callback done, double timeout) {
    Start(WithQuery(std::move(url), query), std::nullopt, timeout, std::move(done));
}

void HttpClient::RouteLocal(std::string prefix, std::string socketPath) {
    localPrefix_ = std::move(prefix);
    localSocket_ = std::move(socketPath);
}

std::size_t HttpClient::pending() const { return running_.size() + finished_.size(); }

void HttpClient::Request::await_suspend(engine::Routine::Handle h) const {
    engine::SuspendUntil(h, [o = outcome_] { return o->delivered; });
}

// ---- transfers -------------------------------------------------------------------------

std::shared_ptr<HttpClient::Outcome> HttpClient::Start(std::string url, std::optional<std::string> body,
                                                       double timeout, Callback done) {
    auto outcome = std::make_shared<Outcome>();
    const std::uint64_t serial = ++started_;
    const std::uint64_t frame = world_.ClockState().frameCount;
    auto fail = [&](HttpFailure kind, std::string why) {
        engine::Debug::LogWarning("http: " + why);
        Queue(Finished{serial, frame, outcome, HttpReply{kind, 0, {}, std::move(why)}, std::move(done)});
        return outcome;
    };

    CheckedUrl checked = Check(url);
    auto transfer = std::make_unique<Transfer>();
    transfer->url = checked.handle;
    if (!checked.problem.empty()) return fail(HttpFailure::Refused, checked.problem);

    // Every request ends: a time-out that is missing or nonsensical becomes the default.
    if (!(timeout > 0) || !std::isfinite(timeout)) timeout = kDefaultTimeout;
    auto ms = static_cast<long>(std::ceil(timeout * 1000.0));

    CURL* easy = curl_easy_init();
    if (!easy) return fail(HttpFailure::Connection, "libcurl: no transfer handle");
    transfer->easy = easy;
    transfer->limit = maxReplyBytes;
    transfer->serial = serial;
    transfer->frame = frame;
    transfer->outcome = outcome;
    transfer->done = std::move(done);

    curl_easy_setopt(easy, CURLOPT_CURLU, transfer->url);
    if (!localSocket_.empty() && url.starts_with(localPrefix_)) {
        curl_easy_setopt(easy, CURLOPT_UNIX_SOCKET_PATH, localSocket_.c_str());
        // A local socket's send buffer is a fixed 208 KB by default (TCP's grows by itself): a
        // save would go in two sends with a wait for the server to drain the first between them.
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, +[](void*, curl_socket_t fd, curlsocktype) -> int {
            int bytes = static_cast<int>(kMaxSendBufferBytes);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);   // the system's cap may lower it
            return CURL_SOCKOPT_OK;
        });
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (checked.loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");   // loopback never goes through a proxy
    // Connections are kept for the next request, but only while idle well below the usual
    // server idle limits (the stand-in's is 5 s), so a kept connection is rarely closed under a
    // request. When one is, libcurl would send the request again on a new connection; a save or a
    // draw the server may already have done must not be done twice, so a request goes out once.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, kMaxIdleReuseSeconds);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, +[](void* user, char*, char*, int, int) -> int {
        auto& t = *static_cast<Transfer*>(user);
        if (++t.sends == 1) return CURL_PREREQFUNC_OK;
        t.resendRefused = true;
        return CURL_PREREQFUNC_ABORT;
    });
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION,
                     +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
                         auto& t = *static_cast<Transfer*>(user);
                         std::size_t n = size * count;
                         if (t.body.size() + n > t.limit) {
                             t.oversized = true;
                             return 0;          // stops the transfer
                         }
                         t.body.append(data, n);
                         return n;
                     });
    if (body) {
        transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/x-www-form-urlencoded");
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The transfer owns the body; libcurl reads it in place instead of copying it.
        transfer->request = std::move(*body);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->request.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->request.data());
        // A save is a few hundred KB: sent in one piece rather than in 64 KB turns of the loop.
        if (transfer->request.size() > kSendBufferBytes)
            curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE,
                             static_cast<long>(std::min(transfer->request.size(), kMaxSendBufferBytes)));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        done = std::move(transfer->done);
        return fail(HttpFailure::Connection, "libcurl: the transfer could not be queued");
    }
    running_.emplace(easy, std::move(transfer));
    return outcome;
}

void HttpClient::Finish(Transfer& t, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    HttpReply reply;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &reply.status);
    if (code == CURLE_OK) {
        reply.body = std::move(t.body);
        if (reply.status >= 400) {
            reply.failure = HttpFailure::Status;
            reply.error = "the server answered " + std::to_string(reply.status);
        }
    } else if (code == CURLE_WRITE_ERROR && t.oversized) {
        reply.failure = HttpFailure::Oversized;
        reply.error = "the reply is larger than " + std::to_string(t.limit) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK && t.resendRefused) {
        reply.failure = HttpFailure::Connection;
        reply.error = "the connection closed before the reply came (the request is not sent again)";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        reply.failure = HttpFailure::Timeout;
        reply.error = "no reply in time";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        reply.failure = HttpFailure::Refused;
        reply.error = curl_easy_strerror(code);
    } else {
        reply.failure = HttpFailure::Connection;
        reply.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    }
    Queue(Finished{t.serial, t.frame, std::move(t.outcome), std::move(reply), std::move(t.done)});
}

// Replies are handed out in the order their requests were made, not the order the server happened
// to finish them in, and never in the frame their request was made in, however fast the server
// answered: a fast run, whose transfers all end before the next frame, then plays the same each time.
void HttpClient::Queue(Finished finished) {
    auto at = finished_.end();
    while (at != finished_.begin() && std::prev(at)->serial > finished.serial) --at;
    finished_.insert(at, std::move(finished));
}

// ---- hand-out --------------------------------------------------------------------------

void HttpClient::Poll() {
    Drive();
    Deliver();
}

bool HttpClient::Wait(double seconds) {
    if (!finished_.empty()) return true;
    if (running_.empty()) return false;
    auto ms = static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 0.0, 60000.0));
    // Returns on socket activity, on libcurl's own timer (a time-out due) or after `ms`.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
    Drive();
    return !finished_.empty();
}

bool HttpClient::Settle(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!running_.empty()) {
        const auto left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        const auto ms = static_cast<int>(std::clamp(std::ceil(left * 1000.0), 1.0, 60000.0));
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
        Drive();
    }
    return !running_.empty();
}

void HttpClient::Drive() {
    if (running_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = running_.find(easy);
        curl_multi_remove_handle(multi, easy);
        if (it == running_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        running_.erase(it);
        Finish(*transfer, result);
    }
}

void HttpClient::Deliver() {
    if (finished_.empty() || finished_.front().frame >= world_.ClockState().frameCount) return;
    Finished f = std::move(finished_.front());
    finished_.pop_front();
    f.outcome->reply = std::move(f.reply);
    f.outcome->delivered = true;
    if (!f.done) return;
    try {
        f.done(f.outcome->reply);
    } catch (const std::exception& e) {
        engine::Debug::LogException("http reply handler: " + std::string(e.what()), engine::CurrentStackTrace());
    } catch (...) {
        engine::Debug::LogException("http reply handler: unknown exception", engine::CurrentStackTrace());
    }
}

}  // namespace platform
