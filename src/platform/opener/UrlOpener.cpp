/*
 * Checks addresses and package ids, then hands the accepted ones to xdg-open through a
 * ProcessLauncher. SystemUrlOpener does the checking before it calls the launcher; SpawnLauncher
 * itself only starts what it is given. A true result means that the program started, not that a
 * page appeared.
 */
#include "platform/opener/UrlOpener.h"

#include "engine/log/Log.h"
#include "engine/net/Url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace zuviva {

namespace {

constexpr std::string_view STORE_PAGE = "market://details?id=";

} // namespace

bool IsOpenableAddress(std::string_view url) {
    // Bytes are read as unsigned, so those of UTF-8 text, 0x80 and above, are not taken for
    // negative values below 0x20.
    if (std::ranges::any_of(url, [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return false;
    const auto scheme = engine::UrlScheme(url);
    // A bare "mailto:" is refused; at least one character must follow its seven.
    if (scheme == "mailto")
        return url.size() > std::string_view("mailto:").size();
    if (scheme != "http" && scheme != "https")
        return false;
    const auto parts = engine::ParseUrl(url);
    return parts && parts->scheme == *scheme;
}

bool IsPackageId(std::string_view id) {
    return !id.empty() && id.front() != '.' &&
           std::ranges::all_of(id, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
}

std::optional<std::string> StorePagePackage(std::string_view url) {
    if (!url.starts_with(STORE_PAGE) || !IsPackageId(url.substr(STORE_PAGE.size())))
        return std::nullopt;
    return std::string(url.substr(STORE_PAGE.size()));
}

std::string StorePageAddress(std::string_view packageId) {
    return std::string(STORE_PAGE) + std::string(packageId);
}

bool SpawnLauncher::Launch(std::vector<std::string> arguments) {
    if (arguments.empty())
        return false;
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    // posix_spawnp finds the end of the arguments by this null. The other pointers refer into the
    // strings of arguments, which must stay unchanged until the call returns.
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failure = posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), environ);
    // The error number is the return value itself, so it is this and not errno that gets logged.
    if (failure != 0) {
        engine::LogError("Cannot start {}: {}", arguments.front(), std::strerror(failure));
        return false;
    }
    // The opener hands the address on and ends; waiting for it off the main thread keeps no zombie behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other result ends it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

SystemUrlOpener::SystemUrlOpener(std::shared_ptr<ProcessLauncher> launcher) : _launcher(std::move(launcher)) {}

bool SystemUrlOpener::Open(std::string url) {
    if (!IsOpenableAddress(url)) {
        engine::LogError("Refused to open an address of scheme '{}': only http, https and mailto addresses open",
                         engine::UrlScheme(url).value_or(""));
        return false;
    }
    return _launcher->Launch({"xdg-open", std::move(url)});
}

bool SystemUrlOpener::OpenStorePage(std::string packageId) {
    if (!IsPackageId(packageId)) {
        engine::LogError("Refused to open the store page of {:?}, which is not a package id", packageId);
        return false;
    }
    return _launcher->Launch({"xdg-open", StorePageAddress(packageId)});
}

} // namespace zuviva
