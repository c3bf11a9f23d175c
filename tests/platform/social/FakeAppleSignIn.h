#pragma once

#include "engine/async/TaskCompletionSource.h"
#include "platform/social/SocialNetwork.h"

#include <optional>
#include <vector>

namespace zuviva::testing {

/// A platform with Sign in with Apple whose answers the test gives: at once, or held until `Answer`.
class FakeAppleSignIn final : public AppleSignIn {
public:
    bool IsSupported() const override { return true; }
    engine::Task<std::optional<AppleCredential>> SignIn(bool requested) override {
        requests.push_back(requested);
        _pending = {};
        if (!hold)
            _pending.SetResult(credential);
        return _pending.GetTask();
    }
    /// Ends a held sign-in with `credential`.
    void Answer() { _pending.SetResult(credential); }

    std::optional<AppleCredential> credential;
    bool hold = false;
    std::vector<bool> requests;

private:
    engine::TaskCompletionSource<std::optional<AppleCredential>> _pending;
};

/// What a sign-in that the player asked for brings.
inline AppleCredential AppleUser(std::string id = "001234.apple") {
    return {.userId = std::move(id),
            .firstName = "Ana",
            .lastName = "Ruiz",
            .email = "ana@apple.test",
            .identityToken = "id-token",
            .authorizationCode = "auth-code"};
}

} // namespace zuviva::testing
