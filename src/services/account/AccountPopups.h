#pragma once

#include "comms/models/player/PlayerModel.h"
#include "engine/async/Promise.h"
#include "engine/async/Task.h"
#include "platform/social/SocialNetwork.h"
#include "ui/popups/base/GameplayPopup.h"
#include "ui/popups/manager/PopupType.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::ui {
class InputField;
class Text;
} // namespace engine::ui

namespace zuviva {

/// What the account popups ask of the app. The app fills it at start-up.
struct AccountServices {
    /// The help-desk article on account deletion.
    std::string learnMoreUrl;
    std::function<void(const std::string& url)> openUrl;
    /// Shows a popup by type in place of the current one.
    std::function<void(PopupType type)> showPopup;
    /// The Apple data to revoke with; none where there is no Sign in with Apple.
    std::function<engine::Task<std::optional<AppleData>>()> deleteAppleUser;
    std::function<std::string()> storedAppleUserId;
    /// Makes the Apple data that is about to be revoked the player's Apple user.
    std::function<void(const AppleData& apple)> rememberAppleUser;
    /// Asks the server to revoke the account; false when it did not.
    std::function<engine::Task<bool>(std::optional<AppleData> apple)> revokeUser;
    std::function<void()> deleteDeviceId;
    std::function<void()> quit;
    std::function<void(const std::string& message)> showError;
    /// Forgets the social data and logs in again as a guest.
    std::function<void()> disconnectSocial;
    /// Asks the player to sign in with the social network, then logs in again with the social data or says that it
    /// failed: true once the player is connected. Unset where no sign-in is offered.
    std::function<engine::Task<bool>()> connectSocial;
    /// Whether this platform has Sign in with Apple.
    std::function<bool()> appleSignInSupported;
    /// One Sign in with Apple that the player asked for; none when it did not happen.
    std::function<engine::Task<std::optional<AppleData>>()> signInWithApple;
    /// Logs in again as the same device, with or without the social data, and rebuilds the lobby.
    std::function<void(bool isConnectedToFb)> switchUser;
    /// What the settings' feature button opens in place of the settings, such as the albums' trophies room; the
    /// feature sets it, and the button does nothing while it is unset.
    std::function<engine::Promise<>()> openFromSettings;

    static AccountServices& Current();
};

/// Disconnects the social network and logs in again as a guest.
class FacebookLogoutPopupZuviva final : public GameplayPopup {
public:
    static void Describe(engine::ComponentDescription<FacebookLogoutPopupZuviva>& description);
    void DisconnectFromFacebook();

private:
    engine::Task<> Disconnect();
};

/// One of the three pages of an account deletion: the warning, the typed confirmation code and the countdown,
/// after which the account is revoked, the device id forgotten and the app quits.
class AppleDeleteAccountPopup final : public GameplayPopup {
public:
    static constexpr std::string_view CORRECT_CODE = "7068";
    static constexpr int DELETE_WAIT_DURATION_IN_SECONDS = 10;
    static constexpr std::string_view ERROR_TEXT = "An error has occurred, please try again later";

    static void Describe(engine::ComponentDescription<AppleDeleteAccountPopup>& description);

    void OnLearnMoreClicked();
    void OnDeleteButtonClickedPage1();
    void OnCodeInputValueChanged(const std::string& newValue);
    void OnDeleteButtonClickedPage2();
    bool IsCodeValid() const { return _isCodeValid; }
    /// The seconds left, rounded half to even, in at least two digits.
    static std::string SecondsText(double secondsLeft);

protected:
    void OnStart() override;

private:
    engine::Task<> Countdown();
    engine::Task<> DeleteAccount();
    engine::Task<> ExecuteRevokeUser();

    engine::Ref<engine::Node> _codeOk;
    engine::Ref<engine::Node> _codeWrong;
    engine::Ref<engine::ui::Text> _secondsRemainingText;
    engine::Ref<engine::ui::InputField> _codeInput;
    bool _isCodeValid = false;
};

/// The desktop's sign-in dialog for the social network: the player types a name and signs in, or cancels.
class SocialSignInPopup final : public GameplayPopup {
public:
    static constexpr std::string_view TEMPLATE = "services/account/social_sign_in";

    static void Describe(engine::ComponentDescription<SocialSignInPopup>& description);

    void SignIn();
    /// The person signed in, or none when the dialog closed without it.
    engine::Task<std::optional<SocialNetworkUser>> Answer();
    /// The person a name stands for: the same name gives the same id in every run.
    static std::optional<SocialNetworkUser> UserNamed(std::string_view name);

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::ui::InputField> _nameInput;
    std::optional<SocialNetworkUser> _answer;
    bool _answered = false;
};

/// Asks through `SocialSignInPopup` on the popup queue; without a queue it signs in the desktop's player at once.
class PopupSignInDialog final : public SocialSignInDialog {
public:
    engine::Task<std::optional<SocialNetworkUser>> Ask(std::vector<std::string> permissions) override;
};

void RegisterAccountPopups();

} // namespace zuviva
