#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace zuviva::gallery {

/// One picture of the gallery: a screen or popup set up with believable data.
struct Entry {
    std::string name;
    /// Builds the screen in a fresh app; the gallery then runs the frames it asks for and takes the picture.
    std::function<void(engine::Application&)> build;
    /// Seconds of simulated time to let entry clips and tweens finish.
    double settle = 1.0;
};

/// A file that the sandbox's content server serves, as the build made it; empty when there is none.
std::string SandboxFile(const std::string& source);

/// Every entry, in the order the gallery draws them.
std::vector<Entry> Entries();

} // namespace zuviva::gallery
