#pragma once

#include "platform/DataFile.h"
#include "platform/social/SocialNetwork.h"

#include "engine/object/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// The social network on a desktop: its sign-in dialog is the UI's, its graph answers come from the signed-in user
/// alone, and nothing is sent anywhere. The user stays signed in across runs, kept in the data folder; the access
/// token is made afresh in each run and never written down.
class DesktopSocialNetwork final : public engine::Object, public SocialNetwork {
public:
    /// What the app asked of the network.
    struct Record {
        int initializations = 0;
        int activations = 0;
        int dialogsShown = 0;
        std::vector<std::string> graphPaths;
        /// The picture addresses asked for.
        std::vector<std::string> pictures;
        std::vector<std::pair<SocialDialog, Fields>> dialogs;
        struct AppEvent {
            std::string name;
            Fields parameters;
            std::optional<float> valueToSum;
        };
        std::vector<AppEvent> appEvents;
        bool advertiserIdCollection = false;
    };

    DesktopSocialNetwork();

    void SetAppIds(std::vector<std::string> appIds, int selected) override;
    std::string AppId() const override;

    engine::Task<> Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override { ++_record.activations; }

    engine::Task<bool> LogInWithReadPermissions(std::vector<std::string> permissions) override;
    void LogOut() override;
    bool IsLoggedIn() const override { return _user.has_value(); }
    std::optional<SocialAccessToken> AccessToken() const override;

    engine::Task<SocialResult> Graph(GraphMethod method, std::string path, Fields form) override;
    engine::Task<SocialResult> OpenDialog(SocialDialog dialog, Fields fields) override;
    /// There is no network to download from: every picture is missing, and the caller shows its default.
    engine::Task<std::shared_ptr<const engine::Sprite>> LoadPicture(std::string url, int width, int height) override;

    void LogAppEvent(std::string name, Fields parameters, std::optional<float> valueToSum) override;
    void SetAdvertiserIdCollection(bool enabled) override { _record.advertiserIdCollection = enabled; }

    /// The UI's sign-in dialog; by default one that signs in the desktop's player at once.
    void SetSignInDialog(std::shared_ptr<SocialSignInDialog> dialog);
    /// The next graph request or dialog fails with this error.
    void FailNext(std::string error) { _failNext = std::move(error); }

    const std::optional<SocialNetworkUser>& User() const { return _user; }
    const Record& GetRecord() const { return _record; }

private:
    SocialResult Answer(GraphMethod method, const std::string& path) const;
    void Load();
    void Save() const;

    DataFile _file{"social.json"};
    std::shared_ptr<SocialSignInDialog> _dialog;
    std::vector<std::string> _appIds;
    int _selectedAppId = 0;
    bool _initialized = false;
    std::optional<SocialNetworkUser> _user;
    std::vector<std::string> _permissions;
    std::string _token;
    std::optional<std::string> _failNext;
    int _payments = 0;
    Record _record;
};

} // namespace zuviva
