#pragma once

#include <string_view>

namespace engine {
class Json;
}

namespace zuviva::JsonTokenExtensions {

/// The value of the first member named exactly `key` among the objects of a JSON array, or none (also when `array`
/// is not an array). Nothing in the app calls it; features' hosts may.
const engine::Json* GetChildWithKey(const engine::Json& array, std::string_view key);

} // namespace zuviva::JsonTokenExtensions
