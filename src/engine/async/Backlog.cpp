#include "engine/async/Backlog.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/object/KeptRoom.h"

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<const Backlog::Source>> sources;
};

Registry& Sources() {
    static Registry registry;
    return registry;
}

} // namespace

void Backlog::Add(const std::shared_ptr<const Source>& source) {
    auto& registry = Sources();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.sources, [](const auto& entry) { return entry.expired(); });
    registry.sources.push_back(source);
}

bool Backlog::Any() {
    // The sources are asked outside the registry's lock, each kept alive meanwhile, so that one that takes a lock
    // of its own never waits on a worker that is adding a source.
    static std::vector<std::shared_ptr<const Source>> kept;
    KeptRoom live(kept);
    {
        auto& registry = Sources();
        std::lock_guard lock(registry.mutex);
        for (const auto& entry : registry.sources)
            if (auto source = entry.lock())
                live.list.push_back(std::move(source));
    }
    return std::ranges::any_of(live.list, [](const auto& source) { return source->Owes(); });
}

} // namespace engine
