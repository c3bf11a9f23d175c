#pragma once

#include "engine/anim/animator/Animator.h"
#include "features/tollmere/controllers/BaseTollmereController.h"

#include <memory>

namespace zuviva {

/// The first module of that interface in the open lounge and then in its board world, or none, without a word:
/// the lounge's pieces that only dress a scene do without the others.
template <typename T>
std::shared_ptr<T> FindLoungeModule(BaseTollmereController& controller) {
    for (const auto& root : {controller.GetTollmereView(), controller.GetExternalView()})
        if (auto live = root.Lock())
            if (auto found = live->template GetComponentInChildren<T>(true))
                return detail::SharedOf(found);
    return nullptr;
}

/// The animator with its controller loaded, so that a state plays at once even on the frame it was made.
inline std::shared_ptr<engine::Animator> Playable(const engine::Ref<engine::Animator>& anim) {
    auto live = anim.Lock();
    if (live)
        live->LoadController();
    return live;
}

/// A routine that does nothing, for a runner whose view has gone.
inline engine::Task<> NoRoutine() {
    co_return;
}

} // namespace zuviva
