#pragma once

#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace zuviva::fuzz {

/// The fuzzer's bytes as the text that a file or a reply would carry.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs one step as the app's own callers do: a failure that bad input may cause is logged and the app goes on.
/// Whatever escapes as something other than `std::exception` still ends the run, as it would end the app.
template <typename F>
void AsTheAppDoes(std::string_view what, F&& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        engine::LogError("{} failed: {}", what, failure.what());
    }
}

} // namespace zuviva::fuzz
