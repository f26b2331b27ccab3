#pragma once
// The cloud chat over the server stand-in's "cloudchat/" scripts. A connect trades the account id
// for a session token and the public member; later calls carry only the token. The push is a
// pull of what came after the last message seen, every kPullPeriod of real time while
// subscribed, one request at a time. Replies come through the world's HTTP client, so every
// handler runs on the world's thread.

#include "platform/CloudChat.h"
#include "platform/HttpReply.h"

#include "engine/Delegate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace platform {

class LocalCloudChat : public CloudChat, public std::enable_shared_from_this<LocalCloudChat> {
public:
    static constexpr double kPullPeriod = 0.5;   // seconds, real time

    // `serviceUrl` ends in "/": the scripts are named after it.
    LocalCloudChat(engine::World& world, std::string serviceUrl);
    ~LocalCloudChat() override;

    void SetRegion(std::string region) override;
    void Initialize(std::string projectId) override;
    void OnMessage(MessageHandler handler) override;
    void OnError(ErrorHandler handler) override;
    void Connect(std::string memberId, MemberHandler done) override;
    void SetNickname(std::string memberId, std::string nickname, MemberHandler done) override;
    void Subscribe(std::string channelId) override;
    void GetMessages(std::string channelId, int offset, int limit, std::string search, std::string query,
                     std::string sort, ListHandler done) override;
    void SendMessage(std::string channelId, std::string content) override;
    void Disconnect() override;
    void GetSubscriptions(std::string channelId, int offset, int limit, InfoHandler done) override;
    void GetChannels(int offset, int limit, InfoHandler done) override;
    void GetChannel(std::string channelId, std::string uniqueId, InfoHandler done) override;

    bool connected() const { return !token_.empty(); }
    const std::string& region() const { return region_; }

private:
    void Call(const std::string& script, HttpFields fields, std::function<void(const HttpReply&)> done);
    void Pull();
    void Report(const std::string& payload, const std::string& error);

    engine::World& world_;
    std::string serviceUrl_;
    std::string region_;
    std::string projectId_;    // the access key: sent, never logged
    std::string token_;
    std::string channel_;      // subscribed channel; empty when none
    std::int64_t lastSeen_ = 0;
    bool pulling_ = false;
    double nextPullAt_ = 0;
    std::uint64_t session_ = 0;   // bumped by every connect and disconnect; stale replies are dropped
    MessageHandler onMessage_;
    ErrorHandler onError_;
    engine::HandlerId hook_ = 0;
};

}  // namespace platform
