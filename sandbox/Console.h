#pragma once

#include <string>
#include <string_view>

#include "sandbox/ConsoleLine.h"

namespace sandbox {

class Sandbox;

/// The typed commands of the stand-alone server: pushes and faults as tests make them, for walking the app by hand.
/// Pushes go to every logged-in connection.
class Console {
public:
    explicit Console(Sandbox& server) : _server(server) {}

    /// Runs one line and returns what to print.
    std::string Run(std::string_view line);

    /// The console's own commands, then those of the services.
    std::string Help() const;

    using Line = ConsoleLine;

private:
    static std::string_view OwnHelp();

    Sandbox& _server;
};

} // namespace sandbox
