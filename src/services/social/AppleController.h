#pragma once

#include "comms/models/player/PlayerModel.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "platform/social/SocialNetwork.h"

#include <memory>
#include <optional>
#include <string_view>

namespace zuviva {

class StateController;

/// The app's gateway to Sign in with Apple. Platforms without it answer every request at once with no data.
class AppleController final : public engine::Object {
public:
    static constexpr std::string_view AppleUserIdKey = "AppleUserId";
    static constexpr std::string_view AppleUserGivenName = "AppleFirstName";
    static constexpr std::string_view AppleUserFamilyName = "AppleFamily";
    static constexpr std::string_view AppleUserIdEmail = "AppleUserEmail";

    AppleController(std::shared_ptr<AppleSignIn> platform, std::shared_ptr<StateController> state);

    bool IsSupported() const;
    /// One sign-in; none when there was no sign-in. `signinRequest` is true when the player asked.
    engine::Task<std::optional<AppleData>> SignInWithApple(bool signinRequest);
    /// The data that an account deletion revokes with; none on platforms without Sign in with Apple.
    engine::Task<std::optional<AppleData>> DeleteAppleUser();
    /// The last data; none until a sign-in produced one.
    const std::optional<AppleData>& Data() const { return _appleData; }
    /// The user id kept from an earlier sign-in, empty without one.
    std::string StoredUserId() const;
    /// Forgets the stored user, as a revoked credential does.
    void ForgetStoredUser();

private:
    std::optional<AppleData> Store(const AppleCredential& credential, bool signinRequest);

    std::shared_ptr<AppleSignIn> _platform;
    std::shared_ptr<StateController> _state;
    std::optional<AppleData> _appleData;
};

} // namespace zuviva
