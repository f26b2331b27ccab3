#pragma once
// Push messages of this machine: there is no push service, so the calls are recorded (token
// registration, the two handlers, token deletions) and a test can hand a message in.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace platform {

class Push {
public:
    static Push& Of(engine::World& world);

    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const std::string& title, const std::string& body)>;

    void SetAutoInitEnabled(bool enabled) { autoInitEnabled = enabled; }
    void Subscribe(TokenHandler onToken, MessageHandler onMessage);
    void Unsubscribe();
    void DeleteToken() { ++tokensDeleted; }
    // Hands a message to the subscribed handler, as the service would.
    void Deliver(const std::string& title, const std::string& body);

    bool autoInitEnabled = false;
    bool subscribed() const { return static_cast<bool>(onMessage_); }
    int tokensDeleted = 0;

private:
    TokenHandler onToken_;
    MessageHandler onMessage_;
};

}  // namespace platform
