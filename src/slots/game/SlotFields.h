#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/FieldLists.h"

namespace zuviva::slots {

/// The items of a content list, "Sv, Ch, Le": split at commas, each trimmed; empty text is an empty list.
using engine::SplitList;

} // namespace zuviva::slots

namespace engine {

/// A list of texts as content writes it: "Sv, Ch, Le".
template <>
struct FieldCodec<std::vector<std::string>> {
    static std::vector<std::string> Parse(std::string_view text, BindContext&) {
        return zuviva::slots::SplitList(text);
    }
};

/// A list of whole numbers as content writes it: "1, 1, 1".
template <>
struct FieldCodec<std::vector<int>> {
    static std::vector<int> Parse(std::string_view text, BindContext&);
};

} // namespace engine
