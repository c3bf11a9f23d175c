/*
 * Answers sign-in, graph and dialog requests from one user held in memory and mirrored to a file.
 * Initialize loads that user once; until it has run, login is refused and graph requests get an
 * error. A login updates the user, the permissions and the token together, and Save writes the
 * first two so that a later Load restores them. Graph and OpenDialog note the request in the
 * record, wait a frame, and use up an error set by FailNext before they look at who is signed in.
 */
#include "platform/social/DesktopSocialNetwork.h"

#include "engine/async/Waits.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <random>
#include <ranges>

namespace zuviva {
namespace {

std::string NewToken() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token = "desktop-";
    for (int i = 0; i < 32; ++i)
        token += "0123456789abcdef"[digit(device)];
    return token;
}

// These keys serve twice: Load reads them back from the file, and Answer matches them against the
// fields that a graph path asks for. A key renamed here alone would lose saved values.
engine::Json ToJson(const SocialNetworkUser& user) {
    return engine::Json::Object({{"id", user.id},
                                 {"first_name", user.firstName},
                                 {"middle_name", user.middleName},
                                 {"last_name", user.lastName},
                                 {"email", user.email},
                                 {"gender", user.gender}});
}

bool Contains(const std::vector<std::string>& values, std::string_view value) {
    return std::ranges::find(values, value) != values.end();
}

/// The fields of a graph path's query, such as "first_name,email" in "/me?fields=first_name,email".
std::vector<std::string> RequestedFields(std::string_view path) {
    std::vector<std::string> fields;
    auto start = path.find("fields=");
    // No list gives no fields, which Answer takes as a request for all of them.
    if (start == std::string_view::npos)
        return fields;
    // 7 is the length of "fields=". In "/me?fields=first_name,email&limit=5" the list starts at
    // 11, and the cut at "&" leaves "first_name,email"; without an "&" the rest of the path is
    // kept.
    auto list = path.substr(start + 7);
    list = list.substr(0, list.find('&'));
    for (auto part : std::views::split(list, ','))
        fields.emplace_back(std::string_view(part));
    return fields;
}

/// The dialog's answer, or no one when the dialog fails.
engine::Task<std::optional<SocialNetworkUser>> Ask(std::shared_ptr<SocialSignInDialog> dialog,
                                                   std::vector<std::string> permissions) {
    // The dialog is held by value, so it outlives the wait even if SetSignInDialog replaces it
    // meanwhile. A throw ends as no user, which login treats like a cancel.
    try {
        co_return co_await dialog->Ask(std::move(permissions));
    } catch (const std::exception& error) {
        engine::LogError("Desktop social network: the sign-in dialog failed: {}", error.what());
    }
    co_return std::nullopt;
}

} // namespace

DesktopSocialNetwork::DesktopSocialNetwork() : _dialog(std::make_shared<DesktopSignInDialog>()) {
    SetProcessWide(true);
}

void DesktopSocialNetwork::SetSignInDialog(std::shared_ptr<SocialSignInDialog> dialog) {
    // Null brings back the default dialog, so login can use _dialog without a check.
    _dialog = dialog ? std::move(dialog) : std::make_shared<DesktopSignInDialog>();
}

void DesktopSocialNetwork::SetAppIds(std::vector<std::string> appIds, int selected) {
    _appIds = std::move(appIds);
    _selectedAppId = selected;
}

std::string DesktopSocialNetwork::AppId() const {
    // A selection outside the list, such as -1 or 2 with two ids, gives an empty id.
    if (_selectedAppId < 0 || static_cast<std::size_t>(_selectedAppId) >= _appIds.size())
        return {};
    return _appIds[static_cast<std::size_t>(_selectedAppId)];
}

engine::Task<> DesktopSocialNetwork::Initialize() {
    ++_record.initializations;
    co_await engine::NextFrame();
    // Tested after the wait, so of two overlapping calls only the first to resume loads. A second
    // Load would append the saved permissions again.
    if (!_initialized) {
        Load();
        _initialized = true;
    }
    engine::LogInfo("Desktop social network ready; signed in: {}", IsLoggedIn());
}

engine::Task<bool> DesktopSocialNetwork::LogInWithReadPermissions(std::vector<std::string> permissions) {
    co_await engine::NextFrame();
    if (!_initialized) {
        engine::LogWarning("Desktop social network: login before initialisation");
        co_return false;
    }
    const bool granted =
        std::ranges::all_of(permissions, [this](const auto& permission) { return Contains(_permissions, permission); });
    if (IsLoggedIn() && granted)
        co_return true;

    ++_record.dialogsShown;
    // The dialog gets a copy, because the list is still needed for the merge below.
    auto user = co_await Ask(_dialog, permissions);
    // An empty id counts as no user, as it does in Load. The earlier user is untouched, so a
    // cancelled request for more permissions still answers true when someone was signed in.
    if (!user || user->id.empty()) {
        engine::LogInfo("Desktop social network: sign-in cancelled");
        co_return IsLoggedIn();
    }
    // Grants belong to one user: another id starts from none, while the same id adds to what it
    // had. With "email" held, a request for "email" and "gender" leaves both, each once.
    if (!_user || _user->id != user->id)
        _permissions.clear();
    for (auto& permission : permissions)
        if (!Contains(_permissions, permission))
            _permissions.push_back(std::move(permission));
    _user = std::move(user);
    _token = NewToken();
    Save();
    engine::LogInfo("Desktop social network: user {} signed in", _user->id);
    co_return true;
}

void DesktopSocialNetwork::LogOut() {
    _user.reset();
    _permissions.clear();
    _token.clear();
    // Writes loggedIn as false, so the next run starts with no one signed in.
    Save();
}

std::optional<SocialAccessToken> DesktopSocialNetwork::AccessToken() const {
    if (!_user)
        return std::nullopt;
    return SocialAccessToken{_token, _user->id, _permissions};
}

engine::Task<SocialResult> DesktopSocialNetwork::Graph(GraphMethod method, std::string path, Fields) {
    _record.graphPaths.push_back(path);
    co_await engine::NextFrame();
    // The exchange clears the error as it takes it, so one FailNext fails one request, whichever
    // of Graph and OpenDialog gets here first.
    if (auto error = std::exchange(_failNext, std::nullopt))
        co_return SocialResult{.error = *error};
    co_return Answer(method, path);
}

engine::Task<std::shared_ptr<const engine::Sprite>> DesktopSocialNetwork::LoadPicture(std::string url, int, int) {
    _record.pictures.push_back(std::move(url));
    co_await engine::NextFrame();
    co_return nullptr;
}

SocialResult DesktopSocialNetwork::Answer(GraphMethod method, const std::string& path) const {
    if (!_initialized)
        return {.error = "The social network has not started"};
    if (!_user)
        return {.error = "No user is signed in"};
    // Posts and deletes succeed whatever their path; only reads are matched against the paths
    // below.
    if (method != GraphMethod::Get)
        return {.rawText = R"({"success":true})"};
    if (path.starts_with("/me?") || path == "/me") {
        const auto all = ToJson(*_user);
        auto fields = RequestedFields(path);
        // The id is in the answer even when it was not requested. Other fields need both a value
        // and a request: for "/me?fields=first_name,gender" a user without a gender gets id and
        // first_name.
        auto answer = engine::Json::Object({{"id", _user->id}});
        for (const auto& member : all.Members())
            if (!member.second.AsString().empty() && (fields.empty() || Contains(fields, member.first)))
                answer.Set(member.first, member.second);
        return {.rawText = answer.Dump()};
    }
    // Prefixes are compared, so "/me/friends?limit=5" gets the empty list too.
    if (path.starts_with("/me/friends") || path.starts_with("/me/invitable_friends") ||
        path.starts_with("/me/apprequests"))
        return {.rawText = R"({"data":[]})"};
    return {.error = "Unknown graph path"};
}

engine::Task<SocialResult> DesktopSocialNetwork::OpenDialog(SocialDialog dialog, Fields fields) {
    _record.dialogs.emplace_back(dialog, std::move(fields));
    co_await engine::NextFrame();
    if (auto error = std::exchange(_failNext, std::nullopt))
        co_return SocialResult{.error = *error};
    if (!_user)
        co_return SocialResult{.error = "No user is signed in"};
    // Two dialogs answer inside the switch; a payment leaves it and gets a numbered id below,
    // "desktop-payment-1" for the first.
    switch (dialog) {
    case SocialDialog::AppRequest:
        co_return SocialResult{.rawText = R"({"request":"desktop-request","to":[]})"};
    case SocialDialog::FeedShare:
        co_return SocialResult{.rawText = R"({"postId":"desktop-post"})"};
    case SocialDialog::CanvasPayment:
        break;
    }
    // A test payment: the signed request says so instead of carrying a signature.
    auto payment = engine::Json::Object({{"payment_id", fmt::format("desktop-payment-{}", ++_payments)},
                                         {"status", "completed"},
                                         {"signed_request", "TEST_PURCHASE"}});
    co_return SocialResult{.rawText = payment.Dump()};
}

void DesktopSocialNetwork::LogAppEvent(std::string name, Fields parameters, std::optional<float> valueToSum) {
    _record.appEvents.push_back({std::move(name), std::move(parameters), valueToSum});
}

void DesktopSocialNetwork::Load() {
    const auto saved = _file.Read();
    const auto& user = saved["user"];
    // Both are needed: a file marked as logged in but without an id leaves no one signed in.
    if (!saved["loggedIn"].AsBool() || user["id"].AsString().empty())
        return;
    _user = SocialNetworkUser{.id = user["id"].AsString(),
                              .firstName = user["first_name"].AsString(),
                              .middleName = user["middle_name"].AsString(),
                              .lastName = user["last_name"].AsString(),
                              .email = user["email"].AsString(),
                              .gender = user["gender"].AsString()};
    for (const auto& permission : saved["permissions"].Items())
        _permissions.push_back(permission.AsString());
    _token = NewToken();
}

void DesktopSocialNetwork::Save() const {
    auto permissions = engine::Json::ArrayOf(_permissions);
    _file.Write(engine::Json::Object({{"loggedIn", _user.has_value()},
                                      {"user", _user ? ToJson(*_user) : engine::Json()},
                                      {"permissions", permissions}}));
}

} // namespace zuviva
