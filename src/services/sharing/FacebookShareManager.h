#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "services/social/FacebookController.h"

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zuviva {

/// One story share of the social network: its action, texts and the pictures to pick from.
class FBShare {
public:
    FBShare(std::string id, std::string title, std::string description, std::string ogAction)
        : m_id(std::move(id)),
          m_title(std::move(title)),
          m_description(std::move(description)),
          m_og_action(std::move(ogAction)) {}

    const std::string& Id() const { return m_id; }
    const std::string& Title() const { return m_title; }
    const std::string& Description() const { return m_description; }
    const std::string& Og_action() const { return m_og_action; }
    const std::vector<std::string>& Images() const { return m_images; }
    std::vector<std::string>& Images() { return m_images; }

private:
    std::string m_id;
    std::string m_title;
    std::string m_description;
    std::string m_og_action;
    std::vector<std::string> m_images;
};

/// The story shares of a packaged file, posted through the social network by key. A share screen places it, naming
/// the file; the first one made is `Instance` while it lives.
class FacebookShareManager final : public engine::Component {
public:
    /// The social network's share: action, title, description, picture address (empty for none).
    using Sharer = std::function<engine::Task<bool>(std::string, std::string, std::string, std::string)>;

    static void Describe(engine::ComponentDescription<FacebookShareManager>& description) {
        description.Required("shareFile", &FacebookShareManager::m_static_fb_share_json_file);
    }
    ~FacebookShareManager() override;

    static FacebookShareManager* Instance();

    /// Reads the shares of the packaged file. Throws `engine::FileError` for a file that is not there, and
    /// `engine::JsonError` for one that is not a JSON array of shares or repeats an id; the shares then stay as they
    /// were.
    void ReadStaticAchievementsData();
    /// Posts the share of that key with its tokens filled in, and calls `shareDone` with the result. A key that is
    /// unknown is logged and calls nothing.
    void Share(const std::string& shareKey, std::function<void(bool)> shareDone,
               const std::vector<std::string>& titleTokens = {}, const std::vector<std::string>& descTokens = {});

    const std::map<std::string, FBShare>& Shares() const { return m_fb_share_items; }

    /// The content name of the JSON file of shares, such as "services/sharing/story_shares.json".
    std::string m_static_fb_share_json_file;
    /// How a share is posted; the social-network controller's unless set.
    Sharer share;

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    static engine::Task<void> Post(Sharer share, std::string ogAction, std::string title, std::string description,
                                   std::string image, std::function<void(bool)> done);

    std::map<std::string, FBShare> m_fb_share_items;
    std::mt19937 _random{std::random_device{}()};
};

/// The social network's friends and app requests of the player.
class SocialModel {
public:
    const std::vector<FacebookData>& InvitableFriends() const { return m_invites; }
    void SetInvitableFriends(std::vector<FacebookData> friends);
    const std::vector<FacebookData>& AppFriends() const { return m_send_gifts; }
    void SetAppFriends(std::vector<FacebookData> friends);
    const std::vector<FBRequestData>& App_Requests() const { return m_receive_gifts; }
    void AddAppRequest(const std::vector<FBRequestData>& requests);
    void RemoveAppRequest(const std::string& requestId);
    void RemoveAllAppRequests();

    std::function<void(int, bool)> AppRequestsChanged;
    std::function<void(const std::string&)> FBFriendsChanged;
    std::function<void(const std::string&)> FBInvitableFriendsChanged;

private:
    std::vector<FacebookData> m_invites;
    std::vector<FacebookData> m_send_gifts;
    std::vector<FBRequestData> m_receive_gifts;
};

} // namespace zuviva
