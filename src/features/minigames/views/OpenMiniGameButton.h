#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace zuviva {

/// A tester's button that starts the mini-games once the player has logged in, and opens the current plan's game
/// when pressed. It belongs to test scenes only.
class OpenMiniGameButton : public engine::Component {
public:
    /// True once there is a player with a login token that is not empty.
    static bool IsLoginTokenReady();
    bool Ready() const { return _ready; }

protected:
    void OnStart() override;

private:
    engine::Task<> Start();
    engine::Task<> InitializeMiniGame();
    engine::Task<> OpenMiniGame();

    engine::Ref<engine::ui::Button> _button;
    bool _ready = false;
};

} // namespace zuviva
