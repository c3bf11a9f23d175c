#pragma once

#include <functional>
#include <map>
#include <ranges>
#include <vector>

namespace zuviva {

/// One-shot callbacks waiting for the answer to a keyed request: every callback stored under a key is called once
/// when that key's answer arrives, and the key is forgotten first, so a callback that adds under the same key waits
/// for the next answer. A callback that throws reaches the caller of `Invoke`, and those after it are lost.
template <typename TKey, typename TEvent>
class CallbackMap {
public:
    using Handler = std::function<void(const TEvent&)>;

    void AddCallback(const TKey& key, Handler callback) {
        auto& list = _callbackMap[key];
        if (callback)
            list.push_back(std::move(callback));
    }

    /// False when nothing waited for `key`.
    bool Invoke(const TKey& key, const TEvent& data) {
        auto entry = _callbackMap.extract(key);
        if (entry.empty())
            return false;
        for (const auto& callback : entry.mapped())
            callback(data);
        return true;
    }

    bool Contains(const TKey& key) const { return _callbackMap.contains(key); }
    /// A copy, so that a caller can invoke the keys while walking them.
    std::vector<TKey> GetKeys() const {
        std::vector<TKey> keys;
        for (const auto& [key, callbacks] : _callbackMap)
            keys.push_back(key);
        return keys;
    }
    bool IsEmpty() const { return _callbackMap.empty(); }
    bool isEmpty() const { return IsEmpty(); }
    void Clear() { _callbackMap.clear(); }

private:
    std::map<TKey, std::vector<Handler>> _callbackMap;
};

} // namespace zuviva
