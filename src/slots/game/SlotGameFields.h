#pragma once

#include "engine/scene/FieldCodec.h"
#include "engine/scene/FieldLists.h"
#include "engine/ui/graphics/Image.h"
#include "slots/SlotStructureClass.h"
#include "slots/game/SlotFields.h"

#include <string_view>
#include <vector>

// The lists that the slot game's content sets, written like the module's other lists: items between commas.
namespace engine {

/// Sprites of the atlas: "slots/symbols/seven, slots/symbols/bell".
template <>
struct FieldCodec<std::vector<ui::SpriteKey>> {
    static std::vector<ui::SpriteKey> Parse(std::string_view text, BindContext& context);
};

/// Win lines, each its position on every reel's stop strip: "1 1 1, 0 0 0".
template <>
struct FieldCodec<std::vector<zuviva::slots::WinLineElements>> {
    static std::vector<zuviva::slots::WinLineElements> Parse(std::string_view text, BindContext& context);
};

} // namespace engine
