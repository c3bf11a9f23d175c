#pragma once

#include "zuviva/match/model/board/ZuvivaMatch.h"
#include "zuviva/match/model/board/ZuvivaNode.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// The board of a round: the first tile and everything laid on it. A plain copy shares its nodes with the original.
class ZuvivaTree {
public:
    /// Throws std::invalid_argument without a root.
    explicit ZuvivaTree(ZuvivaNodePtr root);

    /// Reads the form that `ToString` writes, taking the pips on trust. Throws when the text is empty or malformed.
    static ZuvivaTree StringToTree(std::string_view text);

    /// The board as it travels to and from the server, for example "25R(24FR(9SR(8F)))". Each tile is its unique index,
    /// "S" for a spinner, "F" when it lies turned, and then its head (L), tail (R), up (U) and down (D) children.
    std::string ToString() const;

    /// A board with nodes of its own.
    ZuvivaTree GetCopyOfCurrentTree() const;

    const ZuvivaNodePtr& RootNode() const { return _rootNode; }

    /// Every node, each before its children.
    std::vector<ZuvivaNodePtr> GetNodes() const;

    /// Null when the tile is not on the board.
    ZuvivaNodePtr FindNode(std::string_view tileIndex) const;

    int SpinnerCount() const;

    /// The nodes that have an open end. A spinner comes after everything laid on it.
    std::vector<ZuvivaNodePtr> GetEdges() const;

    /// The pips that the open ends show.
    std::set<int> GetEdgesPips() const;

    /// The All Fives count of the board. The empty up and down sides of a spinner add nothing.
    int GetTotalEdgesSum() const;

    /// Where a tile fits on one node, head before tail; nothing at all when the node has no free side.
    static std::optional<std::vector<ZuvivaMatch>> GetPossibleMatch(const ZuvivaNodePtr& targetNode,
                                                                    const ZuvivaTile& sourceTile);

    /// Where a tile fits on the whole board, in the order of `GetEdges`.
    std::vector<ZuvivaMatch> GetAllPossibleMatches(const ZuvivaTile& sourceTile) const;

    /// The board as the table shows it, with its first spinner for a root. This is the board itself when there is
    /// nothing to re-root, and a copy otherwise.
    ZuvivaTree CreateTempVisualTreeForCurrentMove() const;

    /// Takes a provisionally laid tile off again. Returns false, and changes nothing, for a root: the board is then
    /// empty, and its owner drops it. Throws std::invalid_argument when the tile's parent is not on this board.
    [[nodiscard]] bool RemoveNodeFromTree(const ZuvivaNode& nodeToRemove);

private:
    ZuvivaNodePtr _rootNode;
};

} // namespace zuviva
