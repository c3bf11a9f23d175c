#pragma once

#include <string>
#include <string_view>

namespace sandbox {

class Sandbox;

/// The typed commands of the stand-alone server: pushes and faults as tests make them, for walking the app by hand.
/// Pushes go to every logged-in connection.
class Console {
public:
    explicit Console(Sandbox& server) : _server(server) {}

    /// Runs one line and returns what to print.
    std::string Run(std::string_view line);

    static std::string_view Help();

    /// A line taken apart, as each command's handler sees it.
    struct Line;

private:
    Sandbox& _server;
};

} // namespace sandbox
