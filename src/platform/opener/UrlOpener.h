#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// Opens a web address in the system's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// False when the address was refused or could not be handed over.
    virtual bool Open(std::string url) = 0;
};

/// Whether an address may be opened: it names a scheme, and that scheme is not `file`, so that text from a server can
/// never open a file on this machine. Control characters are refused as well.
bool IsOpenableAddress(std::string_view url);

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

/// Hands an address to the desktop's opener (`xdg-open`) as its one argument.
class SystemUrlOpener final : public UrlOpener {
public:
    explicit SystemUrlOpener(std::shared_ptr<ProcessLauncher> launcher = std::make_shared<SpawnLauncher>());
    bool Open(std::string url) override;

private:
    std::shared_ptr<ProcessLauncher> _launcher;
};

} // namespace zuviva
