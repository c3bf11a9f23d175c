/*
 * Turns a content string into flight settings by splitting it at spaces and handing each word to
 * the codec of its own type, duration first.
 */
#include "zuviva/screen/tiles/TileViewSettings.h"

#include "ui/ContentLists.h"

#include <string>
#include <vector>

namespace engine {

zuviva::TileMoveToBoardSettings FieldCodec<zuviva::TileMoveToBoardSettings>::Parse(std::string_view text,
                                                                                   BindContext& context) {
    const std::vector<std::string> words = zuviva::ContentLists::Split(text, ' ');
    if (words.empty() || words.size() > 3)
        throw BindError("'" + std::string(text) + "' is not a duration followed by up to two eases");
    zuviva::TileMoveToBoardSettings settings;
    settings.MoveToBoardDurationInSeconds = FieldCodec<float>::Parse(words[0], context);
    // Traced with "0.45 OutCubic": two words pass the check, the XY ease is read, and the Z ease
    // stays `InOutQuad`.
    if (words.size() > 1)
        settings.MoveToBoardEasingXY = FieldCodec<Ease>::Parse(words[1], context);
    if (words.size() > 2)
        settings.MoveToBoardEasingZ = FieldCodec<Ease>::Parse(words[2], context);
    return settings;
}

} // namespace engine
