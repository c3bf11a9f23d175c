/*
 * Searches the objects of a JSON array, in order, for a member by its name.
 */
#include "dormant/economy/goods/framework/JsonTokenExtensions.h"

#include "engine/json/Json.h"

namespace zuviva::JsonTokenExtensions {

const engine::Json* GetChildWithKey(const engine::Json& array, std::string_view key) {
    if (!array.IsArray())
        return nullptr;
    // In [1, {"a": 2}, {"a": 3}] the key "a" skips the 1 and finds the 2.
    for (const auto& item : array.Items()) {
        if (!item.IsObject())
            continue;
        for (const auto& [name, value] : item.Members())
            if (name == key)
                return &value;
    }
    return nullptr;
}

} // namespace zuviva::JsonTokenExtensions
