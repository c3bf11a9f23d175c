#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// Opens web and mail addresses in the system's browser, and the app's page in the phone's store.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Only what `IsOpenableAddress` allows. False when the address was refused or could not be handed over.
    virtual bool Open(std::string url) = 0;
    /// The store's page of the app with that package id. False for an id that is not one, or when the page could not
    /// be opened.
    virtual bool OpenStorePage(std::string packageId) = 0;
};

/// Whether an address may be opened: a web page (http or https, with a host) or a mail address (mailto). Addresses
/// come from the server and from messages, so any other scheme, which might open a file or start a program on this
/// machine, is refused; so are control characters.
bool IsOpenableAddress(std::string_view url);

/// Whether text is a package id such as "com.example.game": letters, digits, "_" and ".".
bool IsPackageId(std::string_view id);
/// The package id of a store page address, "market://details?id=ID"; none for any other address.
std::optional<std::string> StorePagePackage(std::string_view url);
/// The store page address of a package id.
std::string StorePageAddress(std::string_view packageId);

/// Starts a program with its arguments exactly as given, each one a single argument: no shell sees them.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual bool Launch(std::vector<std::string> arguments) = 0;
};

/// Starts programs with `posix_spawnp`, and reaps them when they end.
class SpawnLauncher final : public ProcessLauncher {
public:
    bool Launch(std::vector<std::string> arguments) override;
};

/// Keeps what it was asked to start, and starts nothing.
class RecordingLauncher final : public ProcessLauncher {
public:
    bool Launch(std::vector<std::string> arguments) override {
        launches.push_back(std::move(arguments));
        return true;
    }
    std::vector<std::vector<std::string>> launches;
};

/// Hands an address to the desktop's opener (`xdg-open`) as its one argument; a store page goes as its store address.
class SystemUrlOpener final : public UrlOpener {
public:
    explicit SystemUrlOpener(std::shared_ptr<ProcessLauncher> launcher = std::make_shared<SpawnLauncher>());
    bool Open(std::string url) override;
    bool OpenStorePage(std::string packageId) override;

private:
    std::shared_ptr<ProcessLauncher> _launcher;
};

} // namespace zuviva
