#pragma once

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "ui/views/BgViewBehaviour.h"

#include <functional>
#include <string>

namespace zuviva {

/// A button locked until the player reaches a level, showing the level needed on its lock.
class LockedButton : public BgViewBehaviour {
public:
    static void Describe(engine::ComponentDescription<LockedButton>& description);

    void Initialize(std::string btnText, int levelNeeded, std::function<void()> onClick);

    /// The player's level; the player model installs it.
    static inline std::function<int()> playerLevel;

private:
    engine::Ref<engine::ui::Button> _btn;
    engine::Ref<engine::Node> _lockContainer;
    engine::Ref<engine::ui::Text> _lockText;
};

} // namespace zuviva
