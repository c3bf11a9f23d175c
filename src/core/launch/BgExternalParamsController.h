#pragma once

#include "core/launch/ExternalParamsManager.h"

#include <functional>
#include <string>

namespace zuviva {

/// The fields of the player, device, view and connection models that a launch link sets. The owner of the models
/// points these at the current ones; a field left null is not set.
struct LaunchTargets {
    std::string* xmlVer = nullptr;
    std::string* assetVer = nullptr;
    std::string* sndVer = nullptr;
    std::string* avatarVer = nullptr;
    std::string* ip = nullptr;
    std::string* sid = nullptr;
    std::string* cid = nullptr;
    std::string* agid = nullptr;
    std::string* adid = nullptr;
    std::string* extData = nullptr;
    std::string* bonusCode = nullptr;
    int* webPlatform = nullptr;
    std::string* remoteBundlesVersionOverride = nullptr;
    std::string* qaOverrideIndex = nullptr;
};

/// The app's launch-link controller: copies the known items of a link into the models, and logs in again when a
/// notification's link arrives while the player is logged in.
class BgExternalParamsController final : public ExternalParamsManager {
public:
    struct Hooks {
        /// The fields to set, resolved at each use since the models are replaced on a restart.
        std::function<LaunchTargets()> targets;
        std::function<bool()> isLoggedIn;
        /// Starts a login and does not wait for it.
        std::function<void()> relogin;
    };

    BgExternalParamsController(std::function<std::optional<std::string>()> launchLink, Hooks hooks);

    /// The start-up step: reads the launch link and applies the items of the last link parsed.
    void Init() override;
    /// A notification's link, applied undecoded. Errors go back to the caller.
    void InitParamsWithPushUrl(std::optional<std::string> launchUrl) override;
    /// Whether the last link had "force_gameroom" set to exactly "true".
    bool IsGameRoom() const;

    /// A remote bundle folder must be one plain name, since it becomes part of a download path.
    static bool IsSafeFolderName(std::string_view name);

private:
    void ProcessExternalParams(const std::optional<QueryParams>& externalParams);

    Hooks _hooks;
};

} // namespace zuviva
