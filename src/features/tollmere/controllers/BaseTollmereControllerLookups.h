/*
 * Finds a component of the requested type below the lounge's node or, when asked, below the
 * external view, and returns a shared pointer to it.
 */
#pragma once

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

#include <typeinfo>

namespace zuviva {

namespace detail {
template <typename Found>
auto SharedOf(Found found) {
    // A result with a Lock member is locked first; any other passes through unchanged.
    if constexpr (requires { found.Lock(); })
        return found.Lock();
    else
        return found;
}
} // namespace detail

template <typename T>
std::shared_ptr<T> BaseTollmereController::GetSubView(bool includeInactive, bool lookInExternalViewAlso) {
    // No lounge ends the search here, so the external view is consulted only beside a live lounge.
    auto root = GetTollmereView().Lock();
    if (!root) {
        engine::LogError("Couldn't find tollmere view popup");
        return nullptr;
    }
    if (auto found = root->template GetComponentInChildren<T>(includeInactive))
        return detail::SharedOf(found);
    if (lookInExternalViewAlso)
        if (auto external = GetExternalView().Lock())
            if (auto found = external->template GetComponentInChildren<T>(includeInactive))
                return detail::SharedOf(found);
    engine::LogError("{} : Could not find a suitable {}", ClassName(), typeid(T).name());
    return nullptr;
}

} // namespace zuviva
