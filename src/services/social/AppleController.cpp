/*
 * Runs Sign in with Apple through the platform's implementation and turns the credential into the
 * app's data. Both sign-in paths clear the last data first, refuse unsupported platforms, and pass
 * a credential to Store, which writes to the state storage and to the data kept in memory. A
 * sign-in that the player did not ask for is raced against a time limit; one that the player asked
 * for waits as long as the platform takes.
 */
#include "services/social/AppleController.h"

#include "common/result/Result.h"
#include "core/log/AppLog.h"
#include "core/storage/StateController.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"

namespace zuviva {
namespace {

/// The quiet sign-in runs during the start-up, which must not wait for ever on a platform that never answers.
constexpr engine::Seconds QuietSignInTimeOut{10};

// Ends when the sign-in ends, whether it succeeded or failed, so that a failure counts as an
// answer in the race instead of being thrown out of it.
engine::Task<> Settled(engine::Task<std::optional<AppleCredential>> signIn) {
    try {
        co_await std::move(signIn);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        // Read where the sign-in is awaited.
    }
}

engine::Task<> TimeOut(engine::CancellationToken token) {
    co_await engine::Delay(QuietSignInTimeOut, token);
}

} // namespace

AppleController::AppleController(std::shared_ptr<AppleSignIn> platform, std::shared_ptr<StateController> state)
    : _platform(std::move(platform)), _state(std::move(state)) {}

bool AppleController::IsSupported() const {
    return _platform && _platform->IsSupported();
}

std::string AppleController::StoredUserId() const {
    return _state ? _state->GetAppleUserValue(AppleUserIdKey) : std::string();
}

void AppleController::ForgetStoredUser() {
    if (!_state)
        return;
    for (auto key : {AppleUserIdKey, AppleUserGivenName, AppleUserFamilyName, AppleUserIdEmail})
        _state->DeleteAppleUserKey(key);
}

engine::Task<std::optional<AppleData>> AppleController::SignInWithApple(bool signinRequest) {
    // Cleared before anything can fail or time out, so Data does not show an earlier user after an
    // unsuccessful request.
    _appleData.reset();
    if (!IsSupported()) {
        AppLog::Report("Not an Apple device");
        co_return std::nullopt;
    }
    auto signIn = _platform->SignIn(signinRequest);
    if (!signinRequest) {
        engine::CancellationSource stop;
        // Index 0 is the sign-in. The other index means that the limit of 10 seconds came first:
        // the request ends without data, and an answer that arrives later is not stored.
        const auto first = co_await engine::WhenAny(Settled(signIn), TimeOut(stop.Token()));
        stop.Cancel();
        if (first != 0) {
            AppLog::Report("AppleController: the quick login did not answer in time");
            co_return std::nullopt;
        }
    }
    std::optional<AppleCredential> credential;
    try {
        credential = co_await std::move(signIn);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        AppLog::ReportError("AppleController: Sign in with Apple failed: " + ErrorText(std::current_exception()));
    }
    AppLog::Report(std::string("AppleController: SetCallback, is credential == null - ") + (credential ? "no" : "yes") +
                   ", signInRequest = " + (signinRequest ? "True" : "False"));
    if (!credential)
        co_return std::nullopt;
    co_return Store(*credential, signinRequest);
}

engine::Task<std::optional<AppleData>> AppleController::DeleteAppleUser() {
    _appleData.reset();
    if (!IsSupported()) {
        AppLog::Report("Not an Apple device");
        co_return std::nullopt;
    }
    // Errors are not caught here, unlike in SignInWithApple: a failed request reaches the caller
    // as an exception, and an empty result means no credential or an unsupported platform.
    const auto credential = co_await _platform->SignIn(true);
    if (!credential)
        co_return std::nullopt;
    co_return Store(*credential, true);
}

std::optional<AppleData> AppleController::Store(const AppleCredential& credential, bool signinRequest) {
    AppleData data;
    data.SignedIn = true;
    data.UserId = credential.userId;
    if (_state) {
        _state->SetAppleUserValue(AppleUserIdKey, credential.userId);
        // A quiet sign-in writes the user id alone, so the name and email kept from a requested
        // sign-in stay in storage.
        if (signinRequest) {
            _state->SetAppleUserValue(AppleUserGivenName, credential.firstName);
            _state->SetAppleUserValue(AppleUserFamilyName, credential.lastName);
            _state->SetAppleUserValue(AppleUserIdEmail, credential.email);
        }
    }
    if (signinRequest) {
        data.FirstName = credential.firstName;
        data.LastName = credential.lastName;
        data.Email = credential.email;
    }
    data.IdentityToken = credential.identityToken;
    data.AuthorizationCode = credential.authorizationCode;
    _appleData = data;
    return data;
}

} // namespace zuviva
