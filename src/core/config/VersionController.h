#pragma once

#include <functional>
#include <string>

namespace zuviva {

/// Sends the player to the app's page in the store, where an update is installed.
class VersionController {
public:
    /// `openStorePage` opens the store's page of the package id it is given.
    explicit VersionController(std::function<void(const std::string&)> openStorePage)
        : _openStorePage(std::move(openStorePage)) {}

    void OpenAppStore() const;

private:
    std::function<void(const std::string&)> _openStorePage;
};

} // namespace zuviva
