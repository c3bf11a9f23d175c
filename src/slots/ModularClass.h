#pragma once

#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Bundle;
}

namespace zuviva::slots {

/// What the slot module keeps across scene loads: the bundle of the game shown or last loaded, its name, and the
/// login token that the game sends to its service. One lives at a time; a second one destroys its own node.
class ModularClass : public engine::Component {
public:
    /// The one that lives; absent when there is none.
    static engine::Ref<ModularClass> _Inst();

    std::shared_ptr<const engine::Bundle> SelectedGame;
    /// The game name that a start compares with; empty when none is recorded.
    std::string SelectedGameName;
    std::string AccessToken;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace zuviva::slots
