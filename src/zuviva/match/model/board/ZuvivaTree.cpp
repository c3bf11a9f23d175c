/*
 * Walks, copies and re-roots a board from its root node, and takes a laid tile off again. The
 * searches, the spinner count and the sum go through GetNodes, while GetEdges feeds the open pips
 * and the possible matches. Copies use Clone and the slot setters instead of AddChild, so each
 * child keeps its slot and no pips are checked. Nothing is cached: a call sees the nodes as they
 * stand, including changes made through another tree that shares them.
 */
#include "zuviva/match/model/board/ZuvivaTree.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace zuviva {

namespace {

void CollectNodes(const ZuvivaNodePtr& node, std::vector<ZuvivaNodePtr>& nodes) {
    nodes.push_back(node);
    for (const ZuvivaNodePtr& child : node->GetChildren())
        CollectNodes(child, nodes);
}

void CollectEdges(const ZuvivaNodePtr& node, std::vector<ZuvivaNodePtr>& edges) {
    for (const ZuvivaNodePtr& child : node->GetChildren())
        CollectEdges(child, edges);

    const bool isOpenSpinner = node->IsSpinner() && node->GetFreeSides() != TileSide::NONE;
    // GetEdges may have put the root in the list already, and the search keeps it from appearing
    // twice. A spinner with children still counts while an arm is empty.
    if ((node->HasNoChildren() || isOpenSpinner) && std::ranges::find(edges, node) == edges.end())
        edges.push_back(node);
}

/// What the end of a line counts: its outer pip, or the whole tile when that is a double or lies alone.
int CountOpenEnd(const ZuvivaNode& node) {
    const TileSide open = node.GetFreeSides();
    // A root with head 6 and tail 4 whose head is covered is open on TAIL and counts 4; lying
    // alone it counts 10.
    return node.Tile().IsDouble() || open == TileSide::BOTH ? node.Tile().PipsSum() : node.GetPip(open);
}

const ZuvivaNodePtr& NextInLine(const ZuvivaNode& node, TileSide side) {
    return side == TileSide::HEAD ? node.HeadChild() : node.TailChild();
}

void ContinueLine(ZuvivaNode& node, ZuvivaNodePtr next, TileSide side) {
    if (side == TileSide::HEAD)
        node.SetHeadChild(std::move(next));
    else
        node.SetTailChild(std::move(next));
}

ZuvivaNodePtr CopyBranch(const ZuvivaNode& node);

void CopyChildren(const ZuvivaNode& from, ZuvivaNode& to) {
    if (from.HeadChild())
        to.SetHeadChild(CopyBranch(*from.HeadChild()));
    if (from.TailChild())
        to.SetTailChild(CopyBranch(*from.TailChild()));
    if (from.UpChild())
        to.SetUpChild(CopyBranch(*from.UpChild()));
    if (from.DownChild())
        to.SetDownChild(CopyBranch(*from.DownChild()));
}

ZuvivaNodePtr CopyBranch(const ZuvivaNode& node) {
    ZuvivaNodePtr copy = node.Clone();
    // A clone has no links, so the setters rebuild the parent link and facing end of every copied
    // child.
    CopyChildren(node, *copy);
    return copy;
}

/// Hangs the line that leads from the spinner back through the old root, and on to its far end, on the new root.
void CopyLineBehind(const ZuvivaNode& spinner, const ZuvivaNodePtr& newRoot) {
    // The spinner must have a parent. No ancestor of the first spinner is a spinner itself, so the
    // way back is one straight line. If the spinner's head faces its parent, the copies hang on
    // HEAD one after another, and the old root's own head side continues them.
    const TileSide side = spinner.MatchType();
    ZuvivaNodePtr last = newRoot;
    const auto append = [&](const ZuvivaNode& node) {
        // The old root becomes a regular tile too, since the new tree has its root already.
        auto copy = std::make_shared<RegularZuvivaNode>(node.Tile(), node.IsReversed());
        ContinueLine(*last, copy, side);
        last = std::move(copy);
    };

    ZuvivaNodePtr oldRoot;
    for (ZuvivaNodePtr node = spinner.Parent(); node; node = node->Parent()) {
        append(*node);
        oldRoot = node;
    }

    for (ZuvivaNodePtr node = NextInLine(*oldRoot, side); node; node = NextInLine(*node, side)) {
        // A second spinner stays one once it has arms, or their tiles would have no place on the table.
        if (node->UpChild() || node->DownChild()) {
            // CopyBranch also takes everything beyond this spinner, so the walk must stop here.
            ContinueLine(*last, CopyBranch(*node), side);
            return;
        }
        append(*node);
    }
}

} // namespace

ZuvivaTree::ZuvivaTree(ZuvivaNodePtr root) : _rootNode(std::move(root)) {
    if (!_rootNode)
        throw std::invalid_argument("A board needs a first tile");
}

ZuvivaTree ZuvivaTree::GetCopyOfCurrentTree() const {
    return ZuvivaTree(CopyBranch(*_rootNode));
}

std::vector<ZuvivaNodePtr> ZuvivaTree::GetNodes() const {
    std::vector<ZuvivaNodePtr> nodes;
    CollectNodes(_rootNode, nodes);
    return nodes;
}

ZuvivaNodePtr ZuvivaTree::FindNode(std::string_view tileIndex) const {
    for (const ZuvivaNodePtr& node : GetNodes())
        if (node->Tile().UniqueIndex() == tileIndex)
            return node;
    return nullptr;
}

int ZuvivaTree::SpinnerCount() const {
    return static_cast<int>(std::ranges::count_if(GetNodes(), &ZuvivaNode::IsSpinner));
}

std::vector<ZuvivaNodePtr> ZuvivaTree::GetEdges() const {
    std::vector<ZuvivaNodePtr> edges;
    if (_rootNode->GetNumOfChildren() < 2)
        edges.push_back(_rootNode);

    CollectEdges(_rootNode, edges);
    return edges;
}

std::set<int> ZuvivaTree::GetEdgesPips() const {
    std::set<int> pips;
    for (const ZuvivaNodePtr& edge : GetEdges())
        for (const TileSide side : {TileSide::HEAD, TileSide::TAIL})
            if (Includes(edge->GetFreeSides(), side))
                pips.insert(edge->GetPip(side));
    return pips;
}

int ZuvivaTree::GetTotalEdgesSum() const {
    // A root with one child is not childless, so the loop misses its open end. Root 6-4 with 6-2
    // laid on its 6 gives 4 here and 2 in the loop, 6 in all. A lone root is counted by the loop
    // alone.
    int sum = _rootNode->GetNumOfChildren() == 1 ? CountOpenEnd(*_rootNode) : 0;
    for (const ZuvivaNodePtr& node : GetNodes())
        if (node->HasNoChildren())
            sum += CountOpenEnd(*node);
    return sum;
}

std::optional<std::vector<ZuvivaMatch>> ZuvivaTree::GetPossibleMatch(const ZuvivaNodePtr& targetNode,
                                                                     const ZuvivaTile& sourceTile) {
    const TileSide freeSides = targetNode->GetFreeSides();
    if (freeSides == TileSide::NONE)
        return std::nullopt;

    std::vector<ZuvivaMatch> matches;
    for (const TileSide side : {TileSide::HEAD, TileSide::TAIL})
        if (Includes(freeSides, side) && (sourceTile.IsJoker() || sourceTile.HasPip(targetNode->GetPip(side))))
            matches.push_back({targetNode, side});
    // An empty list means that a side is free but the tile does not fit, which differs from the
    // nullopt above.
    return matches;
}

std::vector<ZuvivaMatch> ZuvivaTree::GetAllPossibleMatches(const ZuvivaTile& sourceTile) const {
    std::vector<ZuvivaMatch> matches;
    for (const ZuvivaNodePtr& edge : GetEdges())
        if (const auto onEdge = GetPossibleMatch(edge, sourceTile))
            matches.insert(matches.end(), onEdge->begin(), onEdge->end());
    return matches;
}

ZuvivaTree ZuvivaTree::CreateTempVisualTreeForCurrentMove() const {
    // The list needs a name because firstSpinner points into it.
    const std::vector<ZuvivaNodePtr> nodes = GetNodes();
    const auto firstSpinner = std::ranges::find_if(nodes, &ZuvivaNode::IsSpinner);
    if (firstSpinner == nodes.end() || *firstSpinner == _rootNode)
        return *this;

    const ZuvivaNode& spinner = **firstSpinner;
    const ZuvivaNodePtr newRoot = std::make_shared<SpinnerRootZuvivaNode>(spinner.Tile());
    CopyLineBehind(spinner, newRoot);
    // CopyLineBehind filled only the slot on the side of the old parent, where the spinner has no
    // child of its own, so the setters find their slots empty.
    CopyChildren(spinner, *newRoot);
    return ZuvivaTree(newRoot);
}

bool ZuvivaTree::RemoveNodeFromTree(const ZuvivaNode& nodeToRemove) {
    if (nodeToRemove.IsRoot())
        return false;

    const ZuvivaNodePtr formerParent = nodeToRemove.Parent();
    // The node may come from a copy of the board, so its parent is looked up here by tile index,
    // and the slots below are compared by tile.
    const ZuvivaNodePtr parent = formerParent ? FindNode(formerParent->Tile().UniqueIndex()) : nullptr;
    if (!parent)
        throw std::invalid_argument(fmt::format("{} lies on no tile of this board", nodeToRemove.Tile().ToString()));

    const auto holdsNode = [&](const ZuvivaNodePtr& slot) { return slot && *slot == nodeToRemove; };
    // Resetting a slot may destroy nodeToRemove itself, so the chain stops at the first hit and
    // nothing reads the node afterwards. Tiles laid behind it leave the board with it.
    if (holdsNode(parent->HeadChild()))
        parent->RemoveHeadChild();
    else if (holdsNode(parent->TailChild()))
        parent->RemoveTailChild();
    else if (holdsNode(parent->UpChild()))
        parent->RemoveUpChild();
    else if (holdsNode(parent->DownChild()))
        parent->RemoveDownChild();
    return true;
}

} // namespace zuviva
