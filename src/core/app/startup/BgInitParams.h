#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/config/InitParams.h"
#include "engine/object/Object.h"

namespace engine {
class Node;
}

namespace zuviva {

/// What the scene "Main" hands to the start-up: the shipped settings, what the launch said, and where the
/// controllers' own scene objects go.
struct BgInitParams {
    InitParams params;
    /// The launch link, as a phone hands it to the app; empty for none.
    std::string launchLink;
    /// Test builds start outside production, which opens the debug overlay and the other address sets.
    bool testBuild = false;
    engine::Ref<engine::Node> controllersRoot;
    /// Told of a start-up that cannot go on before anything can be shown; by default only the log hears of it.
    std::function<void(const std::string& line)> onFatalError;
};

/// Points every service address of every environment at `base` (which ends in "/"), in place of the shipped host.
void RebaseServices(InitParams& params, std::string_view base);

} // namespace zuviva
