#pragma once

#include <functional>
#include <string>

namespace zuviva {

/// Sends the player to the app's page in the store, where an update is installed.
class VersionController {
public:
    /// `openUrl` hands an address to the system, which opens it.
    explicit VersionController(std::function<void(const std::string&)> openUrl) : _openUrl(std::move(openUrl)) {}

    static std::string AppStoreUrl();
    void OpenAppStore() const;

private:
    std::function<void(const std::string&)> _openUrl;
};

} // namespace zuviva
