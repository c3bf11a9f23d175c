#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class ClipPlayer;
}

namespace zuviva {

class TextField;

/// A notice that the opponent has lost the connection. It closes itself a few seconds after it has come in.
class OpponentDisconnectPopup : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<OpponentDisconnectPopup>& description);

    /// Seconds it stays once in.
    static constexpr double Duration = 3;

    void Close();

protected:
    void OnStart() override;

private:
    engine::Task<> ShowThenClose();

    engine::Ref<TextField> _textDesc;
    engine::Ref<TextField> _textDesc1;
    engine::Ref<engine::ClipPlayer> _animation;
    bool _closing = false;
};

} // namespace zuviva
