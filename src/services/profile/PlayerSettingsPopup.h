#pragma once

#include "ui/popups/base/GameplayPopup.h"

#include <string>

namespace engine::ui {
class Toggle;
}

namespace zuviva {

class AppleButton;
class FacebookButton;

/// The player's device and account settings: effects, music and vibration switches, the social network's connect
/// or disconnect, Sign in with Apple where the platform has it, the rules, and the help, support, privacy and terms
/// pages.
class PlayerSettingsPopup : public GameplayPopup {
public:
    static void Describe(engine::ComponentDescription<PlayerSettingsPopup>& description);

    void SFXButtonClicked(bool isOn);
    void MusicButtonClicked(bool isOn);
    void VibrationButtonClicked(bool isOn);
    /// Connected: the logout question in place of this popup; else the social network's sign-in.
    void FacebookButtonOnClick();
    /// Bound in code, and only where the platform has Sign in with Apple.
    void OnAppleConnectClick();
    /// The first page of the account deletion in place of this popup.
    void OnAppleDeleteAccountClicked();
    void InstructionsButtonOnClick();
    void ContactUsTextOnClick();
    void PrivacyPolicyTextOnClick();
    void TermsOfUseButtonOnClick();
    void FaqTextOnClick();
    /// Opens what a feature shows from the settings, in their place.
    void FeatureButtonClicked();

    bool IsUserConnectedToFacebook() const { return _isUserConnectedToFacebook; }

protected:
    void OnStart() override;

private:
    void ButtonsInit();
    void HandleAppleConnect();
    void FitPanelWithoutAppleRow();
    engine::Task<> ConnectToFacebook();
    engine::Task<> ConnectToApple();

    engine::Ref<engine::Node> _facebookConnectText;
    engine::Ref<engine::Node> _facebookDisconnectText;
    engine::Ref<FacebookButton> _facebookButton;
    engine::Ref<engine::ui::Toggle> _sfxToggle;
    engine::Ref<engine::ui::Toggle> _musicToggle;
    engine::Ref<engine::ui::Toggle> _vibrationToggle;
    engine::Ref<AppleButton> _appleConnectBtn;
    engine::Ref<engine::Node> _appleConnectBtnContainer;
    engine::Ref<engine::Node> _deleteIOSAccountBtn;
    /// The popup's panel, which loses the Apple row's height when that row stays hidden.
    engine::Ref<engine::Node> _panel;
    std::string _privacyPolicyURL = "https://zuviva.example/privacy";
    std::string _termsOfUseURL = "https://zuviva.example/terms";
    std::string _faqURL = "https://help.zuviva.example";
    bool _isUserConnectedToFacebook = false;
};

} // namespace zuviva
