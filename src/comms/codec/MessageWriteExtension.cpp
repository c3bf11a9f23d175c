/*
 * Appends typed values to a parameter list, turning each into a text item or a nested block. The
 * text and number forms of Add all end in the one that takes a ParamPtr, while the block builders
 * fill a new block first and attach it last. A returned pointer refers to the same object the list
 * now holds, so changes made through it show in the list.
 */
#include "comms/codec/MessageWriteExtension.h"

#include <fmt/format.h>

namespace zuviva {

const std::shared_ptr<CompositeParam> Params::EMPTY_COMP = std::make_shared<CompositeParam>();
const std::string Params::EMPTY;

namespace MessageWriteExtension {

ParamPtr Add(ParamList& list, ParamPtr param) {
    list.push_back(param);
    return param;
}

ParamPtr Add(ParamList& list, std::string_view text) {
    return Add(list, std::make_shared<SimpleParam>(std::string(text)));
}

ParamPtr Add(ParamList& list, int value) {
    return Add(list, std::make_shared<SimpleParam>(value));
}

ParamPtr Add(ParamList& list, std::int64_t value) {
    return Add(list, std::make_shared<SimpleParam>(value));
}

// Widened to 64 bits because a cast to int would turn 4294967295 into -1.
ParamPtr Add(ParamList& list, std::uint32_t value) {
    return Add(list, static_cast<std::int64_t>(value));
}

// The text is the shortest that reads back as the same float, so 0.1f becomes "0.1".
ParamPtr Add(ParamList& list, float value) {
    return Add(list, std::make_shared<SimpleParam>(fmt::format("{}", value)));
}

std::shared_ptr<CompositeParam> AddComp(ParamList& list, std::shared_ptr<CompositeParam> block) {
    list.push_back(block);
    return block;
}

std::shared_ptr<CompositeParam> AddComp(ParamList& list, std::span<const std::string> texts) {
    auto block = std::make_shared<CompositeParam>();
    for (const auto& text : texts)
        block->AddValueParam(text);
    return AddComp(list, block);
}

std::shared_ptr<CompositeParam> AddComp(ParamList& list, std::span<const int> values) {
    auto block = std::make_shared<CompositeParam>();
    for (const int value : values)
        block->AddValueParam(value);
    return AddComp(list, block);
}

// An empty row still gets a block of its own: rows {1,2} and {} display as {{1,2},{}}.
std::shared_ptr<CompositeParam> AddMatrix(ParamList& list, const std::vector<std::vector<int>>& rows) {
    auto block = std::make_shared<CompositeParam>();
    for (const auto& row : rows)
        AddComp(block->Params(), std::span<const int>(row));
    return AddComp(list, block);
}

// Returns nothing, unlike AddComp, because an item added to this shared block would show up in
// every list that holds it.
void AddEmptyComp(ParamList& list) {
    list.push_back(Params::EMPTY_COMP);
}

void AddEmpty(ParamList& list) {
    Add(list, std::string_view(Params::EMPTY));
}

} // namespace MessageWriteExtension

} // namespace zuviva
