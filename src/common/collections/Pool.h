#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zuviva {

/// A free store of reusable objects: the last one given back is the next one lent, and the factory makes one when
/// the store is empty. The pool does not track what it has lent; each object is given back once.
template <typename T>
class Pool {
public:
    using Pointer = std::shared_ptr<T>;
    using Hook = std::function<void(T&)>;

    /// `capacity` is a starting size, not a limit.
    explicit Pool(std::function<Pointer()> create, int capacity = 0, Hook onSpawned = {}, Hook onDespawned = {})
        : onSpawned(std::move(onSpawned)), onDespawned(std::move(onDespawned)), _factory(std::move(create)) {
        if (!_factory)
            throw std::invalid_argument("create");
        if (capacity >= 1)
            _free.reserve(static_cast<std::size_t>(capacity));
    }
    virtual ~Pool() = default;

    Pointer Spawn() {
        Pointer object;
        if (_free.empty()) {
            object = _factory();
        } else {
            object = std::move(_free.back());
            _free.pop_back();
        }
        if (onSpawned)
            onSpawned(*object);
        return object;
    }

    /// Refuses an empty target and one already given back.
    virtual void Despawn(Pointer target) {
        if (!target)
            throw std::invalid_argument("target");
        if (std::ranges::find(_free, target) != _free.end())
            throw std::invalid_argument("Target is already despawned! (target)");
        if (onDespawned)
            onDespawned(*target);
        _free.push_back(std::move(target));
    }

    /// Makes objects until the store holds `targetCount`.
    void Prewarm(int targetCount) {
        while (static_cast<int>(_free.size()) < targetCount)
            _free.push_back(_factory());
    }
    int FreeCount() const { return static_cast<int>(_free.size()); }
    bool IsFree(const Pointer& object) const { return std::ranges::find(_free, object) != _free.end(); }

    Hook onSpawned;
    Hook onDespawned;

private:
    std::vector<Pointer> _free;
    std::function<Pointer()> _factory;
};

} // namespace zuviva
