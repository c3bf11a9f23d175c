#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The items of a content list, "Sv, Ch, Le": split at commas, each trimmed; empty text is an empty list.
std::vector<std::string> SplitList(std::string_view text);

/// Nodes or components by reference: "#Reel1, #Reel2, #Reel3".
template <typename T>
struct FieldCodec<std::vector<Ref<T>>> {
    static std::vector<Ref<T>> Parse(std::string_view text, BindContext& context) {
        std::vector<Ref<T>> items;
        for (const auto& item : SplitList(text))
            items.push_back(FieldCodec<Ref<T>>::Parse(item, context));
        return items;
    }
};

} // namespace engine
