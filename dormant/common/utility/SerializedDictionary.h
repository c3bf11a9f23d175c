#pragma once

#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace zuviva {

/// A dictionary that content stores as two parallel lists, keys and values; it keeps the order of its entries.
template <typename TKey, typename TValue>
class SerializedDictionary : public nlohmann::ordered_map<TKey, TValue> {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    /// Mirrors the entries into the lists before they are stored.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    /// Rebuilds the entries from the lists: a repeated key keeps its last value, and the longer list's surplus is
    /// dropped.
    void OnAfterDeserialize() {
        this->clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
            (*this)[keyData[i]] = valueData[i];
    }
};

} // namespace zuviva
