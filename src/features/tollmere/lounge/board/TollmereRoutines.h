#pragma once

#include "common/frame/Ticker.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

#include <type_traits>
#include <utility>

namespace zuviva {

namespace detail {
inline engine::Task<> NoRoutine() {
    co_return;
}
} // namespace detail

/// A routine of `view` for the host's runner: it runs the member routine while the view lives, and a member that
/// takes a token last gets one that stops with the host's routine or with the view, whichever goes first.
template <typename View, typename Member, typename... Args>
Routine ViewRoutine(View& view, Member routine, Args... args) {
    return Routine([self = engine::Ref<View>::From(view), routine,
                    ... args = std::move(args)](engine::CancellationToken token) -> engine::Task<> {
        auto live = self.Lock();
        if (!live)
            return detail::NoRoutine();
        if constexpr (std::is_invocable_v<Member, View*, Args..., engine::CancellationToken>)
            return (live.get()->*routine)(args..., engine::CancellationToken::Linked({token, live->DestroyToken()}));
        else
            return (live.get()->*routine)(args...);
    });
}

} // namespace zuviva
