/*
 * Runs callbacks so that an exception in one is logged through `LogInvokeFailure` and goes no
 * further. The vector and single-callback overloads only wrap their argument in a span, and the
 * loop over that span does the work, in order. The span views the caller's storage, so a
 * subscriber must not make that storage reallocate during the calls.
 */
#pragma once

#include <exception>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace zuviva {

/// Calls every subscriber of a callback so that one that fails neither stops the others nor reaches the caller.
namespace ActionUtilities {

void LogInvokeFailure(std::string_view what);

template <typename... Arguments>
void SafeInvoke(std::span<const std::function<void(Arguments...)>> subscribers, const Arguments&... arguments) {
    for (const auto& subscriber : subscribers) {
        // Calling an empty `std::function` throws `std::bad_function_call`, which would be logged
        // as a failure.
        if (!subscriber)
            continue;
        try {
            subscriber(arguments...);
        } catch (const std::exception& failure) {
            LogInvokeFailure(failure.what());
        } catch (...) {
            LogInvokeFailure("unknown error");
        }
    }
}

template <typename... Arguments>
void SafeInvoke(const std::vector<std::function<void(Arguments...)>>& subscribers, const Arguments&... arguments) {
    SafeInvoke(std::span<const std::function<void(Arguments...)>>(subscribers), arguments...);
}

template <typename... Arguments>
void SafeInvoke(const std::function<void(Arguments...)>& callback, const Arguments&... arguments) {
    // Views the one callback in place, without copying it.
    SafeInvoke(std::span<const std::function<void(Arguments...)>>(&callback, 1), arguments...);
}

} // namespace ActionUtilities
} // namespace zuviva
