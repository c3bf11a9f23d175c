/*
 * Reads a comma-separated list of whole numbers, all or nothing: "1, 12" gives two numbers, while
 * "1, 2x", an empty item or a number too large for int throws BindError.
 */
#include "slots/game/SlotFields.h"

#include <charconv>

namespace engine {

std::vector<int> FieldCodec<std::vector<int>>::Parse(std::string_view text, BindContext&) {
    std::vector<int> numbers;
    for (const auto& item : zuviva::slots::SplitList(text)) {
        int number = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
        if (item.empty() || error != std::errc{} || end != item.data() + item.size())
            throw BindError("'" + item + "' is not a whole number");
        numbers.push_back(number);
    }
    return numbers;
}

} // namespace engine
