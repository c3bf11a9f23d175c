/*
 * Shows the player's switches and account links and passes each tap on to the service that does
 * the work. The start reads the connection state once, fills the controls from the stored
 * settings, decides whether the Apple row is offered, and only then listens to the switches. The
 * two sign-ins run as tasks, and each blocks its own button first so that a second tap cannot
 * start another. The remaining buttons open a web page, the support page or another popup.
 */
#include "services/profile/PlayerSettingsPopup.h"

#include "common/result/Result.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/shell/AppMessages.h"
#include "core/log/AppLog.h"
#include "engine/async/CancellationToken.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "platform/PlatformServices.h"
#include "platform/social/SocialNetwork.h"
#include "services/account/AccountPopups.h"
#include "services/profile/AccountScreens.h"
#include "services/social/AppleButton.h"
#include "services/social/FacebookButton.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/VibrationController.h"

namespace zuviva {
namespace {

void ShowInPlaceOfThisOne(PopupType type) {
    // Without a popup manager nothing replaces this popup: it stays open and an error is logged.
    if (auto manager = BgPopupManager::Current())
        manager->DisplayPopup(type, PopupDisplayMode::ShowAndRemove);
    else
        engine::LogError("No popup queue to show {} on", PopupTypeName(type));
}

} // namespace

void PlayerSettingsPopup::Describe(engine::ComponentDescription<PlayerSettingsPopup>& description) {
    // The node and component references bound with Required are used below without a test. Those
    // bound with Field may be unset, so the code tests them before it relies on them.
    description.Required("_facebookConnectText", &PlayerSettingsPopup::_facebookConnectText)
        .Required("_facebookDisconnectText", &PlayerSettingsPopup::_facebookDisconnectText)
        .Required("_facebookButton", &PlayerSettingsPopup::_facebookButton)
        .Required("_sfxToggle", &PlayerSettingsPopup::_sfxToggle)
        .Required("_musicToggle", &PlayerSettingsPopup::_musicToggle)
        .Required("_vibrationToggle", &PlayerSettingsPopup::_vibrationToggle)
        .Field("_appleConnectBtn", &PlayerSettingsPopup::_appleConnectBtn)
        .Field("_appleConnectBtnContainer", &PlayerSettingsPopup::_appleConnectBtnContainer)
        .Field("_deleteIOSAccountBtn", &PlayerSettingsPopup::_deleteIOSAccountBtn)
        .Field("_panel", &PlayerSettingsPopup::_panel)
        .Field("_privacyPolicyURL", &PlayerSettingsPopup::_privacyPolicyURL)
        .Field("_termsOfUseURL", &PlayerSettingsPopup::_termsOfUseURL)
        .Field("_faqURL", &PlayerSettingsPopup::_faqURL)
        .Action("FacebookButtonOnClick", &PlayerSettingsPopup::FacebookButtonOnClick)
        .Action("OnAppleDeleteAccountClicked", &PlayerSettingsPopup::OnAppleDeleteAccountClicked)
        .Action("InstructionsButtonOnClick", &PlayerSettingsPopup::InstructionsButtonOnClick)
        .Action("ContactUsTextOnClick", &PlayerSettingsPopup::ContactUsTextOnClick)
        .Action("PrivacyPolicyTextOnClick", &PlayerSettingsPopup::PrivacyPolicyTextOnClick)
        .Action("TermsOfUseButtonOnClick", &PlayerSettingsPopup::TermsOfUseButtonOnClick)
        .Action("FaqTextOnClick", &PlayerSettingsPopup::FaqTextOnClick)
        .Action("FeatureButtonClicked", &PlayerSettingsPopup::FeatureButtonClicked)
        .Action("ClosePopup", &PlayerSettingsPopup::ClosePopup);
}

void PlayerSettingsPopup::OnStart() {
    GameplayPopup::OnStart();
    // Read before ButtonsInit, which picks the connect or disconnect text from it.
    // FacebookButtonOnClick uses the same stored value, so the button does what its text says.
    _isUserConnectedToFacebook = Bg::instance().HasM() && Bg::M().player->HasValidFbId();
    ButtonsInit();
    HandleAppleConnect();
    // The account-deletion button belongs to the other phone platform.
    if (_deleteIOSAccountBtn)
        _deleteIOSAccountBtn->SetActive(false);
    // The handlers are attached after ButtonsInit has filled the toggles, so showing the stored
    // settings does not write them back.
    _sfxToggle->valueChanged.Subscribe(*this, [this](bool on) { SFXButtonClicked(on); });
    _musicToggle->valueChanged.Subscribe(*this, [this](bool on) { MusicButtonClicked(on); });
    _vibrationToggle->valueChanged.Subscribe(*this, [this](bool on) { VibrationButtonClicked(on); });
}

void PlayerSettingsPopup::ButtonsInit() {
    _facebookDisconnectText->SetActive(_isUserConnectedToFacebook);
    _facebookConnectText->SetActive(!_isUserConnectedToFacebook);
    // Without a sign-in to offer, the button would do nothing.
    _facebookButton->GetNode()->SetActive(_isUserConnectedToFacebook || AccountScreens::CanConnectSocial());
    const AccountScreens::Switches switches = AccountScreens::ReadSwitches();
    _sfxToggle->SetIsOn(switches.sfx, false);
    _musicToggle->SetIsOn(switches.music, false);
    _vibrationToggle->SetIsOn(switches.vibration, false);
    // Where vibration is not supported the switch still shows its stored value but cannot be
    // changed.
    _vibrationToggle->SetInteractable(switches.vibrationSupported);
}

void PlayerSettingsPopup::FeatureButtonClicked() {
    const auto& open = AccountServices::Current().openFromSettings;
    if (!open)
        return;
    // Nobody awaits this task, so its failure is reported here or it would be lost.
    open().Catch([](const std::exception_ptr& error) {
        Bg::ReportError("The settings' feature button failed: " + ErrorText(error));
    });
}

void PlayerSettingsPopup::HandleAppleConnect() {
    if (!_appleConnectBtnContainer || !_appleConnectBtn)
        return;
    // The row starts hidden and comes back only when a sign-in can be offered. Both references are
    // optional, and without either of them there is nothing to set up.
    _appleConnectBtnContainer->SetActive(false);
    const AccountServices& services = AccountServices::Current();
    // The hooks are tested for being set before appleSignInSupported is called. Support without a
    // sign-in function counts as no support.
    if (!services.appleSignInSupported || !services.signInWithApple || !services.appleSignInSupported()) {
        FitPanelWithoutAppleRow();
        return;
    }
    _appleConnectBtnContainer->SetActive(true);
    if (Bg::instance().HasM()) {
        const PlayerModel& player = *Bg::M().player;
        // A player already signed in with Apple or linked to Facebook sees the row with a disabled
        // button, and no click handler is attached. Without a player model the button is enabled.
        if ((player.appleConnectUser && player.appleConnectUser->SignedIn) || player.HasValidFbId()) {
            _appleConnectBtn->SetInteractable(false);
            return;
        }
    }
    _appleConnectBtn->SetInteractable(true);
    if (auto button = _appleConnectBtn->Button())
        button->clicked.Subscribe(*this, [this] { OnAppleConnectClick(); });
}

// Shrinks the panel by the row's preferred height plus one gap of the layout around it. A row of
// 120 with a spacing of 20 takes a panel of 1000 down to 860; without a layout group only the 120
// go. The cut is relative to the present size, so a second call would shrink the panel again.
void PlayerSettingsPopup::FitPanelWithoutAppleRow() {
    if (!_panel)
        return;
    const auto panel = _panel->GetComponent<engine::RectTransform>();
    const auto row = _appleConnectBtnContainer->GetComponent<engine::ui::LayoutElement>();
    if (!panel || !row)
        return;
    float freed = row->PreferredSize().y;
    if (auto column = _appleConnectBtnContainer->Parent())
        if (auto group = column->GetComponent<engine::ui::LayoutGroup>())
            freed += group->Spacing();
    // The panel is centred, so it gives up the row's room evenly above and below and stays in the middle.
    const glm::vec2 size = panel->SizeDelta();
    panel->SetSizeDelta({size.x, size.y - freed});
}

void PlayerSettingsPopup::OnAppleConnectClick() {
    // The disabled button doubles as the busy mark: it is switched off before the sign-in starts,
    // and a click that still arrives is dropped here.
    if (!_appleConnectBtn || !_appleConnectBtn->Interactable())
        return;
    _appleConnectBtn->SetInteractable(false);
    std::ignore = ConnectToApple();
}

engine::Task<> PlayerSettingsPopup::ConnectToApple() {
    // Held by value, so the hooks used after the wait are the ones that were current when the
    // sign-in began.
    const AccountServices services = AccountServices::Current();
    std::optional<AppleData> apple;
    try {
        apple = co_await services.signInWithApple();
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on and not reported as an error. Any other exception is reported
        // and leaves `apple` empty, which leads to the failure path below.
        throw;
    } catch (...) {
        AppLog::ReportError("Apple connect error: " + ErrorText(std::current_exception()));
    }
    if (apple && apple->SignedIn && Bg::instance().HasM()) {
        // The sign-in's tokens are secrets: only the outcome is logged.
        AppLog::Report("Apple Connect success");
        PlayerModel& player = *Bg::M().player;
        // Stored before switchUser is called, so that the player model already holds the sign-in
        // when the user is switched.
        player.appleConnectUser = std::move(apple);
        AppLog::Report("Apple Connect - Send login");
        if (services.switchUser)
            services.switchUser(player.HasValidFbId());
        co_return;
    }
    // Reached when the sign-in threw, gave no signed-in user or found no model to store it in. The
    // button is enabled again for another try.
    if (_appleConnectBtn)
        _appleConnectBtn->SetInteractable(true);
    AppLog::Report("Apple connect failed.");
}

void PlayerSettingsPopup::SFXButtonClicked(bool isOn) {
    // The toggle says that sound is on while the audio controller takes a mute flag, hence the
    // negation: on = true passes false.
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->SfxMuteSwitch(!isOn);
}

void PlayerSettingsPopup::MusicButtonClicked(bool isOn) {
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->MusicMuteSwitch(!isOn);
}

void PlayerSettingsPopup::VibrationButtonClicked(bool isOn) {
    // The controller is a temporary made for this one call, so this popup keeps no vibration state
    // of its own.
    if (Platform().haptics)
        VibrationController(*Platform().haptics).SetVibrationOn(isOn);
}

void PlayerSettingsPopup::FacebookButtonOnClick() {
    if (_isUserConnectedToFacebook) {
        ShowInPlaceOfThisOne(PopupType::Facebook_Logout);
        return;
    }
    std::ignore = ConnectToFacebook();
}

engine::Task<> PlayerSettingsPopup::ConnectToFacebook() {
    // The button waits, and takes no second tap, until the sign-in has ended and the popup goes.
    if (_facebookButton->Mode() == FacebookButton::ButtonMode::Waiting)
        co_return;
    _facebookButton->SetMode(FacebookButton::ButtonMode::Waiting);
    // The popup closes once this wait returns, with no branch on how the sign-in went.
    co_await AccountScreens::ConnectSocial();
    ClosePopup();
}

void PlayerSettingsPopup::OnAppleDeleteAccountClicked() {
    ShowInPlaceOfThisOne(PopupType::AppleDeleteAccount);
}

void PlayerSettingsPopup::InstructionsButtonOnClick() {
    ShowInPlaceOfThisOne(PopupType::Gameplay_Rules_Lobby);
}

void PlayerSettingsPopup::ContactUsTextOnClick() {
    if (Bg::HasC())
        Bg::C().OpenSupportPage();
}

void PlayerSettingsPopup::PrivacyPolicyTextOnClick() {
    app_popups::OpenPage(_privacyPolicyURL);
}

void PlayerSettingsPopup::TermsOfUseButtonOnClick() {
    app_popups::OpenPage(_termsOfUseURL);
}

void PlayerSettingsPopup::FaqTextOnClick() {
    app_popups::OpenPage(_faqURL);
}

} // namespace zuviva
