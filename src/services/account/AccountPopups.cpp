/*
 * Runs the popups for leaving the social network, deleting an account and signing in by typed name
 * on a desktop. Whatever they need from the app goes through the shared AccountServices instance,
 * whose callbacks are tested before use because they may be unset. Deletion moves from page to
 * page through showPopup, and the last page starts its countdown by itself, then revokes the
 * account, forgets the device id and quits, in that order. Sign-in goes from PopupSignInDialog to
 * the popup queue and waits there until the dialog has an answer or is destroyed.
 */
#include "services/account/AccountPopups.h"

#include "common/result/Result.h"
#include "core/log/AppLog.h"
#include "engine/app/Application.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Text.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace zuviva {

// One instance is built on the first call and lives until the process ends, so coroutines here may
// keep a reference to it across their suspensions.
AccountServices& AccountServices::Current() {
    static AccountServices services;
    return services;
}

void FacebookLogoutPopupZuviva::Describe(engine::ComponentDescription<FacebookLogoutPopupZuviva>& description) {
    description.Action("DisconnectFromFacebook", &FacebookLogoutPopupZuviva::DisconnectFromFacebook)
        .Action("ClosePopup", &FacebookLogoutPopupZuviva::ClosePopup);
}

void FacebookLogoutPopupZuviva::DisconnectFromFacebook() {
    // A press that arrives while the popup is already closing is dropped, so it does not ask for
    // another disconnect.
    if (IsClosing())
        return;
    std::ignore = Disconnect();
}

engine::Task<> FacebookLogoutPopupZuviva::Disconnect() {
    if (const auto& disconnect = AccountServices::Current().disconnectSocial)
        disconnect();
    co_await ClosePopupAsync();
}

// These are optional fields, unlike the required one of SocialSignInPopup, because the same class
// serves several pages and a page need not have them all. Code that uses them has to allow for
// null.
void AppleDeleteAccountPopup::Describe(engine::ComponentDescription<AppleDeleteAccountPopup>& description) {
    description.Field("_codeOk", &AppleDeleteAccountPopup::_codeOk)
        .Field("_codeWrong", &AppleDeleteAccountPopup::_codeWrong)
        .Field("_secondsRemainingText", &AppleDeleteAccountPopup::_secondsRemainingText)
        .Field("_codeInput", &AppleDeleteAccountPopup::_codeInput)
        .Action("OnLearnMoreClicked", &AppleDeleteAccountPopup::OnLearnMoreClicked)
        .Action("OnDeleteButtonClickedPage1", &AppleDeleteAccountPopup::OnDeleteButtonClickedPage1)
        .Action("OnDeleteButtonClickedPage2", &AppleDeleteAccountPopup::OnDeleteButtonClickedPage2)
        .Action("ClosePopup", &AppleDeleteAccountPopup::ClosePopup);
}

// The bound fields decide what a page does. A page with a code input listens to typing, and both
// marks stay hidden until the text first changes. A page with a seconds text starts the deletion
// countdown as soon as it opens, with no further press, so binding _secondsRemainingText on
// another page would start a deletion there too.
void AppleDeleteAccountPopup::OnStart() {
    GameplayPopup::OnStart();
    if (_codeInput)
        _codeInput->valueChanged.Subscribe(*this, [this](const std::string& text) { OnCodeInputValueChanged(text); });
    if (_codeOk)
        _codeOk->SetActive(false);
    if (_codeWrong)
        _codeWrong->SetActive(false);
    if (_secondsRemainingText)
        std::ignore = Countdown();
}

void AppleDeleteAccountPopup::OnLearnMoreClicked() {
    const auto& services = AccountServices::Current();
    if (services.openUrl && !services.learnMoreUrl.empty())
        services.openUrl(services.learnMoreUrl);
}

void AppleDeleteAccountPopup::OnDeleteButtonClickedPage1() {
    if (const auto& show = AccountServices::Current().showPopup)
        show(PopupType::AppleDelteAccountCode);
}

void AppleDeleteAccountPopup::OnCodeInputValueChanged(const std::string& newValue) {
    // The whole text has to match exactly. Typing "70" shows the wrong mark, "7068" swaps it for
    // the right one, and a further character or an emptied field brings the wrong mark back.
    _isCodeValid = newValue == CORRECT_CODE;
    if (_codeOk)
        _codeOk->SetActive(_isCodeValid);
    if (_codeWrong)
        _codeWrong->SetActive(!_isCodeValid);
}

void AppleDeleteAccountPopup::OnDeleteButtonClickedPage2() {
    // The flag starts false and follows the latest text, so a press before typing, or after
    // spoiling a correct code, does nothing.
    if (!_isCodeValid)
        return;
    if (const auto& show = AccountServices::Current().showPopup)
        show(PopupType::AppleDeleteAccountStarted);
}

std::string AppleDeleteAccountPopup::SecondsText(double secondsLeft) {
    // Negative time is clamped to zero before rounding, so the text never shows a minus sign. With
    // the default rounding mode 9.6 gives "10", 2.5 gives "02" and -1 gives "00".
    return fmt::format("{:02}", static_cast<long long>(std::nearbyint(std::max(secondsLeft, 0.0))));
}

engine::Task<> AppleDeleteAccountPopup::Countdown() {
    // The end is fixed once and the remainder is worked out afresh on each pass, so delays that
    // run a little long do not add up. With 10 seconds the end lies 10000 ms ahead, and 7400 ms
    // left shows "07".
    const std::int64_t end = engine::Time::UtcMilliseconds() + DELETE_WAIT_DURATION_IN_SECONDS * 1000;
    while (true) {
        const std::int64_t now = engine::Time::UtcMilliseconds();
        if (now >= end) {
            co_await DeleteAccount();
            co_return;
        }
        _secondsRemainingText->SetText(SecondsText(static_cast<double>(end - now) / 1000.0));
        // The wait is tied to the popup's destroy token: destroying the page during the countdown
        // cancels the wait, so the loop reaches neither the text nor DeleteAccount afterwards.
        co_await engine::Delay(engine::Seconds{1}, DestroyToken());
    }
}

engine::Task<> AppleDeleteAccountPopup::DeleteAccount() {
    const auto& services = AccountServices::Current();
    const std::string appleUserId = services.storedAppleUserId ? services.storedAppleUserId() : std::string();
    AppLog::Report("Appleconnect DeleteAccount, appleUserId == " + appleUserId);
    // Without a stored Apple user there is nothing to fetch from Apple first, so the account is
    // revoked directly.
    if (appleUserId.empty()) {
        co_await ExecuteRevokeUser();
        co_return;
    }
    // An unset callback counts the same as no data. Both this case and an empty identity token end
    // the deletion before the server is asked, leaving the account and the device id as they were.
    const auto data = services.deleteAppleUser ? co_await services.deleteAppleUser() : std::nullopt;
    if (!data) {
        AppLog::Report("Appleconnect DeleteAccount appleData = null");
        AppLog::Report("Appleconnect DeleteAccount data is null");
        co_return;
    }
    AppLog::Report("Appleconnect DeleteAccount appleData.FirstName = " + data->FirstName);
    if (data->IdentityToken.empty()) {
        AppLog::Report("Appleconnect DeleteAccount data is null");
        co_return;
    }
    // This has to come before the revocation: ExecuteRevokeUser passes no Apple data of its own,
    // so the fresh data is handed over here.
    if (services.rememberAppleUser)
        services.rememberAppleUser(*data);
    co_await ExecuteRevokeUser();
}

engine::Task<> AppleDeleteAccountPopup::ExecuteRevokeUser() {
    const auto& services = AccountServices::Current();
    try {
        // Forgetting the device while the account still stands would leave it orphaned: a refusal stops here.
        if (!services.revokeUser || !co_await services.revokeUser(std::nullopt))
            throw std::runtime_error("the server did not revoke the account");
        if (services.deleteDeviceId)
            services.deleteDeviceId();
        if (services.quit)
            services.quit();
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on ahead of the general handler, which would otherwise report it
        // to the player as a failed deletion.
        throw;
    } catch (...) {
        AppLog::ReportError("Account deletion failed: " + ErrorText(std::current_exception()));
        if (services.showError)
            services.showError(std::string(ERROR_TEXT));
    }
}

void SocialSignInPopup::Describe(engine::ComponentDescription<SocialSignInPopup>& description) {
    description.Required("_nameInput", &SocialSignInPopup::_nameInput)
        .Action("SignIn", &SocialSignInPopup::SignIn)
        .Action("ClosePopup", &SocialSignInPopup::ClosePopup);
}

void SocialSignInPopup::OnDestroyed() {
    // Closing without signing in ends here: the flag releases a waiting Answer while _answer is
    // still empty, which reads as a cancel. After a successful SignIn the flag is already set and
    // the answer stays.
    _answered = true;
    GameplayPopup::OnDestroyed();
}

// Outer white space is cut first, and a name with nothing left stands for nobody. The casts to
// unsigned char matter because the character functions are undefined for negative values.
std::optional<SocialNetworkUser> SocialSignInPopup::UserNamed(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
        name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.remove_suffix(1);
    if (name.empty())
        return std::nullopt;
    // FNV-1a of the name in lower case: stable across runs and builds.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hash *= 1099511628211ull;
    }
    SocialNetworkUser user;
    // The remainder keeps the id between 100000000000 and 999999999999, which is twelve digits for
    // any name. Since the hash ignores case, "Ann Lee" and "ann lee" share an id, though the names
    // keep the case typed.
    user.id = std::to_string(100000000000ull + hash % 900000000000ull);
    // The first space splits the name: "Ann Lee Roy" becomes "Ann" and "Lee Roy". Without a space
    // the whole name is the first name and the last name stays unset.
    const auto space = name.find(' ');
    user.firstName = std::string(name.substr(0, space));
    if (space != std::string_view::npos)
        user.lastName = std::string(name.substr(space + 1));
    return user;
}

void SocialSignInPopup::SignIn() {
    if (IsClosing() || _answered)
        return;
    auto user = UserNamed(_nameInput->Value());
    // A blank name leaves the dialog open for another try.
    if (!user)
        return;
    // The answer is stored before the flag is raised, because Answer returns whatever is stored
    // once it sees the flag.
    _answer = std::move(user);
    _answered = true;
    ClosePopup();
}

engine::Task<std::optional<SocialNetworkUser>> SocialSignInPopup::Answer() {
    auto self = engine::Ref<SocialSignInPopup>::From(*this);
    co_await engine::Until([self] { return !self || self->_answered; });
    co_return _answer;
}

namespace {

engine::Task<std::optional<SocialNetworkUser>> AskOnQueue() {
    auto manager = BgPopupManager::Current().Lock();
    auto* app = engine::Application::Current();
    // Instantiating the dialog needs the application and showing it needs the queue, so both are
    // checked before either is used.
    if (!manager || !app) {
        AppLog::Report("No popup queue for the sign-in dialog: signing in the desktop's player");
        co_return DesktopSignInDialog::DesktopUser();
    }
    auto component = co_await manager->DisplayPopup(
        [] static -> engine::Task<engine::Ref<engine::Component>> {
            auto node = engine::Application::Current()->Library().Instantiate(std::string(SocialSignInPopup::TEMPLATE),
                                                                              engine::Ref<engine::Node>{});
            co_return engine::Ref<engine::Component>(node->GetComponent<SocialSignInPopup>());
        },
        PopupDisplayMode::ShowAndKeep);
    auto popup = component.As<SocialSignInPopup>();
    if (!popup)
        co_return std::nullopt;
    co_return co_await popup->Answer();
}

} // namespace

engine::Task<std::optional<SocialNetworkUser>> PopupSignInDialog::Ask(std::vector<std::string>) {
    return AskOnQueue();
}

void RegisterAccountPopups() {
    engine::RegisterComponent<FacebookLogoutPopupZuviva>("FacebookLogoutPopupZuviva");
    engine::RegisterComponent<AppleDeleteAccountPopup>("AppleDeleteAccountPopup");
    engine::RegisterComponent<SocialSignInPopup>("SocialSignInPopup");
}

} // namespace zuviva
