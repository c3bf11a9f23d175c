#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine::ui {
class Image;
}

namespace zuviva {

/// One avatar of the profile editor's grid: its face, a mark while it is the picked one, and a tap.
class SelectableAvatarView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SelectableAvatarView>& description);

    /// The avatar id is the name of its sprite.
    void SetAvatar(std::string avatarId);
    const std::string& AvatarId() const { return _avatarId; }
    void SetCheckerAndEffectState(bool selected);
    bool IsSelected() const { return _selected; }
    void Press();

    engine::Event<std::string> AvatarPressed;

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::Node> _checker;
    std::string _avatarId;
    bool _selected = false;
};

/// The sprite that shows an avatar id.
std::string AvatarSpriteKey(std::string_view avatarId);

} // namespace zuviva
