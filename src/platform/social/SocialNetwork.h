#pragma once

#include "engine/async/Task.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct Sprite;
}

namespace zuviva {

/// The signed-in person as the social network describes them.
struct SocialNetworkUser {
    std::string id;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    std::string email;
    /// "male", "female" or empty.
    std::string gender;
};

/// The proof of a login that the social network hands out. It is a secret: it has no text form, and nothing may
/// log it.
struct SocialAccessToken {
    std::string token;
    std::string userId;
    std::vector<std::string> permissions;

    bool HasPermission(std::string_view name) const;
};

/// The answer to a graph request or a dialog: an error, a cancel, or the raw JSON text of the answer.
struct SocialResult {
    std::string error;
    bool cancelled = false;
    std::string rawText;

    bool Succeeded() const { return error.empty() && !cancelled && !rawText.empty(); }
};

enum class GraphMethod { Get, Post, Delete };

/// The dialogs that the social network shows on the app's behalf.
enum class SocialDialog { AppRequest, FeedShare, CanvasPayment };

/// The social network's SDK: its start, login with read permissions, graph requests, dialogs and app events.
class SocialNetwork {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    virtual ~SocialNetwork() = default;

    /// The app ids of the settings, and which of them is in use.
    virtual void SetAppIds(std::vector<std::string> appIds, int selected) = 0;
    virtual std::string AppId() const = 0;

    virtual engine::Task<> Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;

    /// Opens the login dialog unless the permissions are granted already; answers whether the user is logged in.
    virtual engine::Task<bool> LogInWithReadPermissions(std::vector<std::string> permissions) = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialAccessToken> AccessToken() const = 0;

    /// A request on a graph path such as "/me?fields=first_name,email".
    virtual engine::Task<SocialResult> Graph(GraphMethod method, std::string path, Fields form) = 0;
    virtual engine::Task<SocialResult> OpenDialog(SocialDialog dialog, Fields fields) = 0;
    /// Downloads a picture at a size; none when the address gives no picture.
    virtual engine::Task<std::shared_ptr<const engine::Sprite>> LoadPicture(std::string url, int width, int height) = 0;

    virtual void LogAppEvent(std::string name, Fields parameters, std::optional<float> valueToSum) = 0;
    virtual void SetAdvertiserIdCollection(bool enabled) = 0;
};

/// Asks the player to sign in with the social network, and names who did, or no one when they cancelled. The UI
/// supplies the real one.
class SocialSignInDialog {
public:
    virtual ~SocialSignInDialog() = default;
    virtual engine::Task<std::optional<SocialNetworkUser>> Ask(std::vector<std::string> permissions) = 0;
};

/// A dialog that signs in the desktop's own player at once.
class DesktopSignInDialog final : public SocialSignInDialog {
public:
    static SocialNetworkUser DesktopUser();
    engine::Task<std::optional<SocialNetworkUser>> Ask(std::vector<std::string> permissions) override;
};

/// The result of a Sign in with Apple attempt.
struct AppleCredential {
    std::string userId;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string identityToken;
    std::string authorizationCode;
};

/// Sign in with Apple. Platforms without it answer every request with no credential.
class AppleSignIn {
public:
    virtual ~AppleSignIn() = default;
    virtual bool IsSupported() const = 0;
    /// `requested` is true when the player asked, false for the quiet sign-in at start.
    virtual engine::Task<std::optional<AppleCredential>> SignIn(bool requested) = 0;
};

/// This platform has no Sign in with Apple.
class NoAppleSignIn final : public AppleSignIn {
public:
    bool IsSupported() const override { return false; }
    engine::Task<std::optional<AppleCredential>> SignIn(bool requested) override;
    int Requests() const { return _requests; }

private:
    int _requests = 0;
};

} // namespace zuviva
