/*
 * Turns a board into its text and back, one recursive call per tile. WriteNode and BoardReader
 * share one slot table, so both use the same letters in the same order. The reader fills slots
 * through the setters, which puts each child back exactly where the text has it without matching
 * pips.
 */
#include "zuviva/match/model/board/ZuvivaTree.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace zuviva {

namespace {

constexpr char PREFIX_LEFT_CHILD = 'L';
constexpr char PREFIX_RIGHT_CHILD = 'R';
constexpr char PREFIX_UP_CHILD = 'U';
constexpr char PREFIX_DOWN_CHILD = 'D';
constexpr char PREFIX_CHILD_START = '(';
constexpr char PREFIX_CHILD_END = ')';
constexpr char PREFIX_NODE_REVERSED = 'F';
constexpr char PREFIX_NODE_SPINNER = 'S';

/// Far more than the set and its jokers. Every walk of a board is recursive, so a runaway text must not get through.
constexpr int MAX_TILES = 256;

// Ties a slot's letter to its getter and setter, so that writing and reading loop over the same
// rows.
struct ChildSlot {
    char prefix;
    const ZuvivaNodePtr& (ZuvivaNode::*get)() const;
    void (ZuvivaNode::*set)(ZuvivaNodePtr);
};

/// The text puts the head before the tail, unlike the walks over the board.
constexpr std::array SLOTS_IN_TEXT_ORDER{
    ChildSlot{PREFIX_LEFT_CHILD, &ZuvivaNode::HeadChild, &ZuvivaNode::SetHeadChild},
    ChildSlot{PREFIX_RIGHT_CHILD, &ZuvivaNode::TailChild, &ZuvivaNode::SetTailChild},
    ChildSlot{PREFIX_UP_CHILD, &ZuvivaNode::UpChild, &ZuvivaNode::SetUpChild},
    ChildSlot{PREFIX_DOWN_CHILD, &ZuvivaNode::DownChild, &ZuvivaNode::SetDownChild},
};

void WriteNode(const ZuvivaNode& node, std::string& text) {
    text += node.Tile().UniqueIndex();
    // The spinner mark has to precede the turned mark, because ReadToken looks for them in that
    // order.
    if (node.IsSpinner())
        text += PREFIX_NODE_SPINNER;
    if (node.IsReversed())
        text += PREFIX_NODE_REVERSED;

    for (const ChildSlot& slot : SLOTS_IN_TEXT_ORDER) {
        if (const ZuvivaNodePtr& child = (node.*slot.get)()) {
            text += slot.prefix;
            text += PREFIX_CHILD_START;
            WriteNode(*child, text);
            text += PREFIX_CHILD_END;
        }
    }
}

/// A cursor over a board's text.
class BoardReader {
public:
    explicit BoardReader(std::string_view text) : _text(text), _rest(text) {}

    ZuvivaNodePtr ReadNode() {
        ZuvivaNodePtr node = ReadToken();
        // In "25R(24)" the L row finds nothing and the R row takes "R(". The inner call then reads
        // 24 with its closing bracket, which leaves the cursor ready for this node's next slot.
        for (const ChildSlot& slot : SLOTS_IN_TEXT_ORDER)
            if (TakeChildStart(slot.prefix))
                ((*node).*slot.set)(ReadNode());

        // The root has no bracket around it, so finding none here is no error.
        Take(PREFIX_CHILD_END);
        return node;
    }

private:
    ZuvivaNodePtr ReadToken() {
        // The count runs across the whole recursion, so it also limits the depth: tile 256 passes
        // and tile 257 throws. The first tile read is the root.
        if (++_tileCount > MAX_TILES)
            throw std::invalid_argument(fmt::format("The board has more than {} tiles", MAX_TILES));

        ZuvivaTile tile = ReadTile();
        const bool isSpinner = Take(PREFIX_NODE_SPINNER);
        const bool isReversed = Take(PREFIX_NODE_REVERSED);
        const bool isRoot = _tileCount == 1;

        if (isRoot && isSpinner)
            return std::make_shared<SpinnerRootZuvivaNode>(std::move(tile));
        if (isRoot)
            return std::make_shared<RootZuvivaNode>(std::move(tile));
        if (isSpinner)
            return std::make_shared<SpinnerZuvivaNode>(std::move(tile), isReversed);
        return std::make_shared<RegularZuvivaNode>(std::move(tile), isReversed);
    }

    ZuvivaTile ReadTile() {
        std::size_t length = _rest.find_first_not_of("0123456789");
        // When digits run to the end of the text, length is npos and must not be used as an index;
        // substr then takes all that is left.
        if (length != std::string_view::npos && _rest[length] == ZuvivaTileFactory::JOKER_MARK)
            length += ZuvivaTileFactory::JOKER_MARK_LENGTH;

        const std::string_view uniqueIndex = _rest.substr(0, length);
        // For "25R(" nothing follows the bracket, so the message names position 4.
        if (uniqueIndex.empty())
            throw std::invalid_argument(
                fmt::format("The board \"{}\" lacks a tile at {}", _text, _text.size() - _rest.size()));

        // Uses the size of the piece, as length may be npos.
        _rest.remove_prefix(uniqueIndex.size());
        return ZuvivaTileFactory::CreateZuvivaTile(uniqueIndex);
    }

    bool TakeChildStart(char prefix) {
        // Both characters must be there before either is taken, so a failed try leaves the cursor
        // in place for the next row.
        if (_rest.size() < 2 || _rest[0] != prefix || _rest[1] != PREFIX_CHILD_START)
            return false;
        _rest.remove_prefix(2);
        return true;
    }

    bool Take(char mark) {
        if (!_rest.starts_with(mark))
            return false;
        _rest.remove_prefix(1);
        return true;
    }

    std::string_view _text;
    std::string_view _rest;
    int _tileCount = 0;
};

} // namespace

ZuvivaTree ZuvivaTree::StringToTree(std::string_view text) {
    return ZuvivaTree(BoardReader(text).ReadNode());
}

std::string ZuvivaTree::ToString() const {
    std::string text;
    WriteNode(*_rootNode, text);
    return text;
}

} // namespace zuviva
