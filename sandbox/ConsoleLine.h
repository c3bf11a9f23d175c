#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace sandbox {

class Sandbox;

/// One line of the console, taken apart as each command sees it: its command, the rest of the line, and the
/// accounts logged in.
struct ConsoleLine {
    Sandbox& server;
    std::string command;
    std::string rest;
    std::vector<std::int64_t> accounts;

    /// Runs the action for each logged-in account, and says so.
    template <typename Action>
    std::string ToEach(Action action) const {
        for (const auto id : accounts)
            action(id);
        return fmt::format("{} to {} account(s)", command, accounts.size());
    }

    /// The text as a whole number, or none when it is not one.
    static std::optional<long> Number(const std::string& text);
};

} // namespace sandbox
