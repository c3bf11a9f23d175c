/*
 * Keeps the referee's copy of a domino board as a tree in which each tile owns the tiles laid on
 * it. Lay is the way a move gets in: it finds the target, checks that the end is free and that the
 * pips meet, and only then hooks the new tile on. FreeSides holds the rule of which ends are open,
 * and OpenEnds, Placements and Lay all rest on it. Text and Parse turn the tree into a line of
 * text and back, so that two boards can be compared, and EdgeSum adds up the open ends for
 * scoring.
 */
#include "sandbox/match/Board.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace sandbox {
namespace {

// Copies a whole subtree recursively, since the unique_ptr links cannot be copied. A field added
// to BoardNode has to be copied here too, or copied boards lose it.
std::unique_ptr<BoardNode> Clone(const BoardNode* node) {
    if (node == nullptr)
        return nullptr;
    auto copy = std::make_unique<BoardNode>();
    copy->tile = node->tile;
    copy->reversed = node->reversed;
    copy->root = node->root;
    copy->spinner = node->spinner;
    copy->matchType = node->matchType;
    copy->head = Clone(node->head.get());
    copy->tail = Clone(node->tail.get());
    copy->up = Clone(node->up.get());
    copy->down = Clone(node->down.get());
    return copy;
}

// Writes the tile's id, S for a spinner, F for a reversed tile, then each child in brackets behind
// its letter. A spinner root with one reversed tile on its tail reads as the root's id, SR(, the
// child's id, F). Children go head, tail, up, down here, unlike the order of Children, and Reader
// accepts them in this order only.
void Write(const BoardNode& node, std::string& out) {
    out += node.tile.Id();
    if (node.spinner)
        out += 'S';
    if (node.reversed)
        out += 'F';
    const std::pair<char, const BoardNode*> children[] = {
        {'L', node.head.get()}, {'R', node.tail.get()}, {'U', node.up.get()}, {'D', node.down.get()}};
    for (const auto& [prefix, child] : children) {
        if (child == nullptr)
            continue;
        out += prefix;
        out += '(';
        Write(*child, out);
        out += ')';
    }
}

/// As many tiles as the players' reader takes: far more than a set and its jokers, and few enough that a runaway
/// text cannot nest deep enough to exhaust the stack of the reading or of any later walk over the board.
constexpr int MaxTiles = 256;

/// Reads the text form with one cursor; stops at the first fault and keeps its description.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    std::unique_ptr<BoardNode> Node(bool isRoot, int matchType, int& spinners) {
        if (!error.empty())
            return nullptr;
        const std::size_t start = _position;
        while (_position < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_position])))
            ++_position;
        // A joker's id ends in J and one more character. The min keeps the cursor inside the text
        // when J is its last character.
        if (At('J'))
            _position = std::min(_position + 2, _text.size());
        const std::string_view id = _text.substr(start, _position - start);
        auto tile = Tile::Parse(id);
        if (!tile)
            return Fail(fmt::format("no tile \"{}\" at position {}", id, start));
        if (++_tiles > MaxTiles)
            return Fail(fmt::format("more than {} tiles", MaxTiles));
        auto node = std::make_unique<BoardNode>();
        node->tile = std::move(*tile);
        node->root = isRoot;
        node->matchType = matchType;
        if (At('S')) {
            ++_position;
            node->spinner = true;
            ++spinners;
        }
        if (At('F')) {
            ++_position;
            // The first tile is never reversed: an F on it is read but dropped, so writing the
            // board again leaves it out.
            node->reversed = !isRoot;
        }
        const std::pair<char, std::unique_ptr<BoardNode> BoardNode::*> slots[] = {
            {'L', &BoardNode::head}, {'R', &BoardNode::tail}, {'U', &BoardNode::up}, {'D', &BoardNode::down}};
        // A letter counts only with a bracket behind it. Children out of order stay unread and end
        // as an error, at the parent's closing bracket or in Parse as left-over text.
        for (const auto& [prefix, slot] : slots) {
            if (!At(prefix) || _position + 1 >= _text.size() || _text[_position + 1] != '(')
                continue;
            _position += 2;
            const int childMatch = prefix == 'L' || prefix == 'U' ? TailSide : HeadSide;
            (*node).*slot = Node(false, childMatch, spinners);
            if (!error.empty())
                return nullptr;
            if (!At(')'))
                return Fail(fmt::format("expected \")\" at position {}", _position));
            ++_position;
        }
        return node;
    }

    bool AtEnd() const { return _position == _text.size(); }
    std::size_t Position() const { return _position; }

    std::string error;

private:
    bool At(char c) const { return _position < _text.size() && _text[_position] == c; }
    std::unique_ptr<BoardNode> Fail(std::string why) {
        error = std::move(why);
        return nullptr;
    }

    std::string_view _text;
    std::size_t _position = 0;
    int _tiles = 0;
};

const BoardNode* FindIn(const BoardNode* node, std::string_view tileId) {
    if (node == nullptr)
        return nullptr;
    if (node->tile.Id() == tileId)
        return node;
    for (const BoardNode* child : node->Children())
        if (const BoardNode* found = FindIn(child, tileId))
            return found;
    return nullptr;
}

void CollectOpenEnds(const BoardNode* node, std::vector<const BoardNode*>& ends) {
    const auto children = node->Children();
    if (children.empty()) {
        ends.push_back(node);
        return;
    }
    for (const BoardNode* child : children)
        CollectOpenEnds(child, ends);
    // A spinner that has children can still have free sides. The find keeps out a second entry for
    // a spinner root with one child, which OpenEnds has already added.
    if (node->spinner && node->FreeSides() != NoSide && std::ranges::find(ends, node) == ends.end())
        ends.push_back(node);
}

// Adds the outward pips of the leaves under a node. A double counts both halves, so 5-5 gives 10;
// another tile counts the end away from its parent; a lone first tile counts both its pips.
int LeafSum(const BoardNode* node) {
    const auto children = node->Children();
    if (children.empty()) {
        if (node->tile.IsDouble())
            return 2 * node->tile.low;
        if (node->matchType == HeadSide)
            return node->BoardTail();
        if (node->matchType == TailSide)
            return node->BoardHead();
        return node->tile.low + node->tile.high;
    }
    int sum = 0;
    for (const BoardNode* child : children)
        sum += LeafSum(child);
    return sum;
}

bool Fits(const BoardNode& node, int side, const Tile& tile) {
    if (tile.IsWild())
        return true;
    const int pip = side == HeadSide ? node.BoardHead() : node.BoardTail();
    return tile.low == pip || tile.high == pip;
}

} // namespace

int BoardNode::ChildCount() const {
    return static_cast<int>(Children().size());
}

std::vector<const BoardNode*> BoardNode::Children() const {
    std::vector<const BoardNode*> children;
    for (const auto* slot : {&tail, &head, &up, &down})
        if (*slot)
            children.push_back(slot->get());
    return children;
}

// A plain tile has its two line ends, less the one facing its parent. A spinner opens its arms
// only when both line ends are covered: a root one goes from both ends to the one left, then to
// both arms, then to the last arm; a later one starts with a single line end, as its parent covers
// the other. Arms go by the same two sides, head for up and tail for down.
int BoardNode::FreeSides() const {
    const int count = ChildCount();
    const int mainFree = head ? TailSide : HeadSide;
    const int armFree = up ? TailSide : HeadSide;
    const int lineFree = matchType == HeadSide ? TailSide : HeadSide;
    if (root && !spinner)
        return count == 0 ? BothSides : count == 1 ? mainFree : NoSide;
    if (root)
        return count == 0 || count == 2 ? BothSides : count == 1 ? mainFree : count == 3 ? armFree : NoSide;
    if (!spinner)
        return count == 0 ? lineFree : NoSide;
    return count == 0 ? lineFree : count == 1 ? BothSides : count == 2 ? armFree : NoSide;
}

Board::Board(const Board& other) : _root(Clone(other._root.get())), _spinners(other._spinners) {}

Board& Board::operator=(const Board& other) {
    if (this != &other) {
        _root = Clone(other._root.get());
        _spinners = other._spinners;
    }
    return *this;
}

Board Board::Parse(std::string_view text, std::string& error) {
    Board board;
    Reader reader(text);
    int spinners = 0;
    auto root = reader.Node(true, NoSide, spinners);
    if (reader.error.empty() && !reader.AtEnd())
        reader.error = fmt::format("unexpected text at position {}", reader.Position());
    error = reader.error;
    if (!error.empty())
        return board;
    board._root = std::move(root);
    board._spinners = spinners;
    return board;
}

std::string Board::Text() const {
    std::string out;
    if (_root)
        Write(*_root, out);
    return out;
}

const BoardNode* Board::Find(std::string_view tileId) const {
    return FindIn(_root.get(), tileId);
}

std::vector<const BoardNode*> Board::OpenEnds() const {
    std::vector<const BoardNode*> ends;
    if (!_root)
        return ends;
    if (_root->ChildCount() < 2)
        ends.push_back(_root.get());
    if (_root->ChildCount() == 0)
        return ends;
    CollectOpenEnds(_root.get(), ends);
    return ends;
}

std::vector<Placement> Board::Placements(const Tile& tile) const {
    if (!_root)
        return {Placement{"-1", NoSide}};
    std::vector<Placement> placements;
    for (const BoardNode* node : OpenEnds())
        for (const int side : {HeadSide, TailSide})
            if ((node->FreeSides() & side) != 0 && Fits(*node, side, tile))
                placements.push_back(Placement{node->tile.Id(), side});
    return placements;
}

std::string Board::Lay(const Tile& tile, std::string_view target, int side, const BoardRules& rules) {
    if (tile.IsWild())
        return "a joker is laid with both of its pips chosen";
    if (!_root) {
        if (target != "-1")
            return fmt::format("the board is empty, so the tile goes first, not on \"{}\"", target);
        _root = std::make_unique<BoardNode>();
        _root->tile = tile;
        _root->root = true;
        _root->spinner = rules.firstDoubleSpins && tile.IsDouble();
        _spinners = _root->spinner ? 1 : 0;
        return {};
    }
    auto* node = const_cast<BoardNode*>(Find(target));
    if (node == nullptr)
        return fmt::format("no tile \"{}\" on the board", target);
    if ((side != HeadSide && side != TailSide) || (node->FreeSides() & side) == 0)
        return fmt::format("end {} of \"{}\" is not free", side, target);
    auto child = std::make_unique<BoardNode>();
    child->tile = tile;
    // Turns the tile so that its matching pip faces the target. On a head end showing 3, tile 3-6
    // is reversed, so its tail is 3 and 6 becomes the new open end, while 1-3 lies as it is.
    // Doubles read the same both ways and are never marked.
    child->reversed = !tile.IsDouble() && ((side == HeadSide && tile.low == node->BoardHead()) ||
                                           (side == TailSide && tile.high == node->BoardTail()));
    const bool fits =
        side == HeadSide ? child->BoardTail() == node->BoardHead() : child->BoardHead() == node->BoardTail();
    if (!fits)
        return fmt::format("\"{}\" does not fit end {} of \"{}\"", tile.Id(), side, target);
    child->spinner = tile.IsDouble() && rules.spinners && _spinners < rules.maxSpinners;
    child->matchType = side == HeadSide ? TailSide : HeadSide;
    std::unique_ptr<BoardNode>* slot = nullptr;
    // On a spinner the head side means the up arm once the head is covered, by a child or by the
    // parent, and the tail side means the down arm in the same way.
    if (side == HeadSide)
        slot = node->head || (node->spinner && !node->root && node->matchType == HeadSide) ? &node->up : &node->head;
    else
        slot = node->tail || (node->spinner && !node->root && node->matchType == TailSide) ? &node->down : &node->tail;
    if (!node->spinner)
        slot = side == HeadSide ? &node->head : &node->tail;
    if (*slot)
        return fmt::format("end {} of \"{}\" is taken", side, target);
    // Counted only after the last check, so that a refused tile leaves the board as it was.
    if (child->spinner)
        ++_spinners;
    *slot = std::move(child);
    return {};
}

int Board::EdgeSum() const {
    if (!_root)
        return 0;
    int sum = 0;
    // LeafSum skips a root that has children, yet with a single child its other end is still open.
    // With 5-5 first and 0-5 on its tail, the root adds 10 and the leaf 0, which scores 10 in All
    // Fives.
    if (_root->ChildCount() == 1) {
        const BoardNode* child = _root->Children().front();
        if (_root->tile.IsDouble())
            sum += 2 * _root->tile.low;
        else
            sum += child->matchType == TailSide ? _root->BoardTail() : _root->BoardHead();
    }
    return sum + LeafSum(_root.get());
}

} // namespace sandbox
