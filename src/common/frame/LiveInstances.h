#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace zuviva {

/// The live objects of one kind in the order they were made, for a class whose first live object serves everyone:
/// a newer one waits until the older has gone, and one that is going no longer serves, even while a late holder keeps
/// its memory. `T` answers `IsDestroyRequested()`.
template <typename T>
class LiveInstances {
public:
    /// The oldest object that is not going, or none.
    std::shared_ptr<T> First() const {
        for (const auto& weak : _instances)
            if (auto instance = weak.lock(); instance && !instance->IsDestroyRequested())
                return instance;
        return nullptr;
    }

    void Add(const std::shared_ptr<T>& instance) {
        std::erase_if(_instances, [](const auto& weak) { return weak.expired(); });
        _instances.push_back(instance);
    }

    void Remove(const T* gone) {
        std::erase_if(_instances, [gone](const auto& weak) {
            auto instance = weak.lock();
            return !instance || instance.get() == gone;
        });
    }

private:
    std::vector<std::weak_ptr<T>> _instances;
};

} // namespace zuviva
