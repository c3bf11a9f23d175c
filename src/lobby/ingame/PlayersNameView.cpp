#include "lobby/ingame/PlayersNameView.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/ui/text/Text.h"

#include <fmt/format.h>

namespace zuviva {

void PlayersNameView::Describe(engine::ComponentDescription<PlayersNameView>& description) {
    description.Required("_text", &PlayersNameView::_text)
        .Field("_prefix", &PlayersNameView::_prefix)
        .Field("_playerNameSubstitute", &PlayersNameView::_playerNameSubstitute);
}

std::string PlayersNameView::Label(std::string_view prefix, std::string_view nickname, std::string_view substitute) {
    return fmt::format("{} {}", prefix, HasNickname(nickname) ? nickname : substitute);
}

void PlayersNameView::OnStart() {
    // Outside a started app there is no player to name, and the label keeps its template's text.
    if (!Bg::HasC())
        return;
    _text->SetText(Label(_prefix, Bg::M().player->nickname(), _playerNameSubstitute));
}

} // namespace zuviva
