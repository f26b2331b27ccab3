#pragma once
// The cloud chat service: one project, channels of members, messages pushed to subscribers. Every
// handler runs on the world's thread, during a frame.
//
//   auto& chat = platform::CloudChat::Of(world);
//   chat.SetRegion("kr");
//   chat.Initialize(projectId);
//   chat.OnMessage([](const platform::CloudChatMessage& m) { ... });
//   chat.Connect(userId, [](const platform::CloudChatMember& me, const std::string& error) { ... });
//
// Member ids are the service's own: the id handed to Connect names the account, the member that
// comes back carries the public id the other members see.
//
// The world's service is the one installed (LocalCloudChat over the server stand-in); none until
// one is.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace platform {

struct CloudChatMember {
    std::string id;
    std::string nickname;
};

struct CloudChatMessage {
    std::string content;
    CloudChatMember sender;
};

class CloudChat {
public:
    // `error` is empty on success.
    using MemberHandler = std::function<void(const CloudChatMember& member, const std::string& error)>;
    using MessageHandler = std::function<void(const CloudChatMessage& message)>;
    using ErrorHandler = std::function<void(const std::string& payload, const std::string& error)>;
    using ListHandler = std::function<void(const std::vector<CloudChatMessage>& messages, const std::string& error)>;
    // What the service said, as its text (JSON).
    using InfoHandler = std::function<void(const std::string& answer, const std::string& error)>;

    virtual ~CloudChat() = default;

    static CloudChat* Of(engine::World& world);
    static CloudChat& Install(engine::World& world, std::shared_ptr<CloudChat> service);

    virtual void SetRegion(std::string region) = 0;
    virtual void Initialize(std::string projectId) = 0;
    virtual void OnMessage(MessageHandler handler) = 0;
    virtual void OnError(ErrorHandler handler) = 0;
    virtual void Connect(std::string memberId, MemberHandler done) = 0;
    virtual void SetNickname(std::string memberId, std::string nickname, MemberHandler done) = 0;
    virtual void Subscribe(std::string channelId) = 0;
    // `sort` "desc": newest first.
    virtual void GetMessages(std::string channelId, int offset, int limit, std::string search, std::string query,
                             std::string sort, ListHandler done) = 0;
    virtual void SendMessage(std::string channelId, std::string content) = 0;
    virtual void Disconnect() = 0;
    virtual void GetSubscriptions(std::string channelId, int offset, int limit, InfoHandler done) = 0;
    virtual void GetChannels(int offset, int limit, InfoHandler done) = 0;
    virtual void GetChannel(std::string channelId, std::string uniqueId, InfoHandler done) = 0;
};

}  // namespace platform
