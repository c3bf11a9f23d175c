#include "platform/opener/UrlOpener.h"

#include "engine/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace zuviva {

bool IsOpenableAddress(std::string_view url) {
    if (std::ranges::any_of(url, [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    const auto scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front())))
        return false;
    if (!std::ranges::all_of(scheme,
                             [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return false;
    std::string lower(scheme);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower != "file";
}

bool SpawnLauncher::Launch(std::vector<std::string> arguments) {
    if (arguments.empty())
        return false;
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failure = posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), environ);
    if (failure != 0) {
        engine::LogError("Cannot start {}: {}", arguments.front(), std::strerror(failure));
        return false;
    }
    // The opener hands the address on and ends; waiting for it off the main thread keeps no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

SystemUrlOpener::SystemUrlOpener(std::shared_ptr<ProcessLauncher> launcher) : _launcher(std::move(launcher)) {}

bool SystemUrlOpener::Open(std::string url) {
    if (!IsOpenableAddress(url)) {
        engine::LogError("Refused to open an address that is not a web address");
        return false;
    }
    return _launcher->Launch({"xdg-open", std::move(url)});
}

} // namespace zuviva
