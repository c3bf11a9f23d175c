/*
 * Loads story shares from a packaged JSON file and posts one by its key, and keeps the player's
 * friends and app requests for listeners. OnStart fills the map of shares, so Share finds nothing
 * before that has succeeded. Share picks a picture, fills the tokens into the texts and hands
 * everything to the Post coroutine, which reports the result. SocialModel is independent of this:
 * its methods change a list first and then call the matching callback, if one is set.
 */
#include "services/sharing/FacebookShareManager.h"

#include "common/format/FormatUtils.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/Files.h"

#include <algorithm>

namespace zuviva {

namespace {

// Does not own the component. The first one created registers itself, and its destructor takes the
// entry out again.
FacebookShareManager* g_instance = nullptr;

/// The text with "{0}", "{1}", ... filled from the tokens; unchanged when none are given or they do not fit.
std::string FillTokens(const std::string& text, const std::vector<std::string>& tokens) {
    // Without tokens the formatter is skipped, so braces in a plain text stay as they are.
    if (tokens.empty())
        return text;
    std::vector<PluralArgument> arguments(tokens.begin(), tokens.end());
    try {
        return PluralFormat(text, arguments);
    } catch (const std::exception& error) {
        // A text that cannot be filled is posted with its placeholders, so a bad token list does
        // not stop the share.
        engine::LogWarning("Share text \"{}\" keeps its placeholders: {}", text, error.what());
        return text;
    }
}

} // namespace

FacebookShareManager::~FacebookShareManager() {
    // A later component never took the entry, so its end must not clear it. When the registered
    // one goes, a surviving component does not move up; the next one created does.
    if (g_instance == this)
        g_instance = nullptr;
}

FacebookShareManager* FacebookShareManager::Instance() {
    return g_instance;
}

void FacebookShareManager::OnCreated() {
    if (g_instance == nullptr)
        g_instance = this;
}

void FacebookShareManager::OnStart() {
    // A missing or malformed file ends here as a log entry. The map stays empty, and each Share
    // then reports an unknown key.
    try {
        ReadStaticAchievementsData();
    } catch (const std::exception& error) {
        engine::LogError("The story shares could not be read: {}", error.what());
    }
}

void FacebookShareManager::ReadStaticAchievementsData() {
    const auto text = engine::Service<engine::ContentFolder>().Read(m_static_fb_share_json_file);
    if (!text)
        throw engine::FileError("There is no file of story shares " + m_static_fb_share_json_file);
    const engine::Json shares = engine::Json::Parse(*text);
    if (!shares.IsArray())
        throw engine::JsonError("The story shares are not a JSON array");
    // Filled apart from the member and moved over only after the last item, so an exception
    // halfway leaves the earlier shares untouched.
    std::map<std::string, FBShare> items;
    for (const engine::Json& item : shares.Items()) {
        FBShare share(item["id"].AsString(), item["title"].AsString(), item["description"].AsString(),
                      item["og_action"].AsString());
        // An incomplete share is reported but still kept and can be posted.
        if (share.Id().empty() || share.Title().empty() || share.Description().empty() || share.Og_action().empty())
            engine::LogWarning("one of the keys has no value. the key is wrong or the data is incomplete");
        for (const engine::Json& image : item["images"].Items())
            share.Images().push_back(image.AsString());
        // Copied first, because the share is moved in the next statement and the error text still
        // needs its id.
        const std::string id = share.Id();
        if (!items.emplace(id, std::move(share)).second)
            throw engine::JsonError("The story share \"" + id + "\" is there twice");
    }
    m_fb_share_items = std::move(items);
}

void FacebookShareManager::Share(const std::string& shareKey, std::function<void(bool)> shareDone,
                                 const std::vector<std::string>& titleTokens,
                                 const std::vector<std::string>& descTokens) {
    const auto found = m_fb_share_items.find(shareKey);
    if (found == m_fb_share_items.end()) {
        engine::LogError("Share key doesn't exist");
        return;
    }
    const FBShare& story = found->second;
    // A share without pictures goes without one.
    std::string image;
    // Both ends of the distribution are included: three pictures give an index from 0 to 2. An
    // empty list must not get here, since size() - 1 would wrap round to a huge number.
    if (!story.Images().empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, story.Images().size() - 1);
        image = story.Images()[pick(_random)];
    }
    // Works on a copy, so the member can be set anew without affecting a post under way.
    Sharer post = share;
    if (!post) {
        // The controller is looked up when the post is made, not when this manager is created.
        post = [](std::string ogAction, std::string title, std::string description, std::string picture) {
            return FacebookController::Instance()->Share(std::move(ogAction), std::move(title), std::move(description),
                                                         std::move(picture));
        };
    }
    (void)Post(std::move(post), story.Og_action(), FillTokens(story.Title(), titleTokens),
               FillTokens(story.Description(), descTokens), std::move(image), std::move(shareDone));
}

// Static, with each argument by value: the coroutine owns its texts and callbacks and needs
// neither the manager nor the map entry after a wait.
engine::Task<void> FacebookShareManager::Post(Sharer share, std::string ogAction, std::string title,
                                              std::string description, std::string image,
                                              std::function<void(bool)> done) {
    // Stays false when the share throws, so the caller is told of a failure instead of waiting for
    // an answer.
    bool shared = false;
    try {
        shared = co_await share(std::move(ogAction), std::move(title), std::move(description), std::move(image));
    } catch (const std::exception& error) {
        engine::LogError("The story share failed: {}", error.what());
    }
    // Called outside the try block, so an exception from the callback is not logged as a failed
    // share.
    if (done)
        done(shared);
}

// The list is replaced, not extended, and is already in place when the listener reads it.
void SocialModel::SetInvitableFriends(std::vector<FacebookData> friends) {
    m_invites = std::move(friends);
    if (FBInvitableFriendsChanged)
        FBInvitableFriendsChanged("");
}

void SocialModel::SetAppFriends(std::vector<FacebookData> friends) {
    m_send_gifts = std::move(friends);
    if (FBFriendsChanged)
        FBFriendsChanged("");
}

void SocialModel::AddAppRequest(const std::vector<FBRequestData>& requests) {
    // Requests are appended without a check for duplicates. The listener gets the new total, not
    // the number added: two held and three new give 5.
    m_receive_gifts.insert(m_receive_gifts.end(), requests.begin(), requests.end());
    if (AppRequestsChanged)
        AppRequestsChanged(static_cast<int>(m_receive_gifts.size()), true);
}

void SocialModel::RemoveAppRequest(const std::string& requestId) {
    // Removes each request with that id. An unknown id changes nothing, yet the listener is still
    // called with the same count.
    std::erase_if(m_receive_gifts, [&](const FBRequestData& request) { return request.RequestId == requestId; });
    if (AppRequestsChanged)
        AppRequestsChanged(static_cast<int>(m_receive_gifts.size()), false);
}

void SocialModel::RemoveAllAppRequests() {
    m_receive_gifts.clear();
    if (AppRequestsChanged)
        AppRequestsChanged(0, false);
}

} // namespace zuviva
