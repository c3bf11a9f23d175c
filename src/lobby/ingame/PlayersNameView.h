#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}

namespace zuviva {

/// A label that names the player after a prefix, such as a greeting; a player without a name of their own (none, or
/// a generated one) is called by the substitute.
class PlayersNameView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PlayersNameView>& description);

    /// The label's text for a nickname.
    static std::string Label(std::string_view prefix, std::string_view nickname, std::string_view substitute);

protected:
    void OnStart() override;

private:
    engine::Ref<engine::ui::Text> _text;
    std::string _prefix;
    std::string _playerNameSubstitute = "VIP Player";
};

} // namespace zuviva
