/*
 * Both sign-in classes answer without showing anything: each sets the result on a
 * TaskCompletionSource and returns its task, so a caller awaits them like any other
 * implementation. One names a fixed desktop user, the other gives no credential.
 */
#include "platform/social/SocialNetwork.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace zuviva {

bool SocialAccessToken::HasPermission(std::string_view name) const {
    // Names are compared exactly, so "Email" does not match "email".
    return std::ranges::find(permissions, name) != permissions.end();
}

SocialNetworkUser DesktopSignInDialog::DesktopUser() {
    // The middle name stays empty, so a "/me" answer leaves it out.
    return {.id = "100000000000001",
            .firstName = "Desktop",
            .lastName = "Player",
            .email = "player@desktop.invalid",
            .gender = "female"};
}

engine::Task<std::optional<SocialNetworkUser>> DesktopSignInDialog::Ask(std::vector<std::string>) {
    engine::TaskCompletionSource<std::optional<SocialNetworkUser>> answer;
    answer.SetResult(DesktopUser());
    return answer.GetTask();
}

engine::Task<std::optional<AppleCredential>> NoAppleSignIn::SignIn(bool) {
    ++_requests;
    engine::LogInfo("Sign in with Apple is not available on this platform");
    engine::TaskCompletionSource<std::optional<AppleCredential>> answer;
    answer.SetResult(std::nullopt);
    return answer.GetTask();
}

} // namespace zuviva
