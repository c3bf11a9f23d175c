/*
 * Links the tiles of a board and decides where a new one may go. AddChild checks the pips, SlotFor
 * picks a line slot or a spinner's arm, and Adopt sets the parent link, the facing end and the
 * slot together. The four slot setters skip the pips and the choice of slot. Each kind's
 * GetFreeSides has to agree with SlotFor, because the one offers the sides that the other turns
 * into slots.
 */
#include "zuviva/match/model/board/ZuvivaNode.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace zuviva {

namespace {

std::string_view ClassName(ZuvivaNodeType type) {
    switch (type) {
    case ZuvivaNodeType::ROOT:
        return "Zuviva.Model.RootZuvivaNode";
    case ZuvivaNodeType::SPINNER_ROOT:
        return "Zuviva.Model.SpinnerRootZuvivaNode";
    case ZuvivaNodeType::SPINNER:
        return "Zuviva.Model.SpinnerZuvivaNode";
    case ZuvivaNodeType::REGULAR:
        break;
    }
    return "Zuviva.Model.RegularZuvivaNode";
}

} // namespace

ZuvivaNode::ZuvivaNode(ZuvivaTile tile, bool isReversed) : _tile(std::move(tile)), _isReversed(isReversed) {}

bool ZuvivaNode::IsSpinner() const {
    return Type() == ZuvivaNodeType::SPINNER || Type() == ZuvivaNodeType::SPINNER_ROOT;
}

bool ZuvivaNode::IsRoot() const {
    return Type() == ZuvivaNodeType::ROOT || Type() == ZuvivaNodeType::SPINNER_ROOT;
}

void ZuvivaNode::SetTile(ZuvivaTile tile, bool isReversed) {
    _tile = std::move(tile);
    _isReversed = isReversed;
}

// The newcomer's tail touches this head, so opposite ends are compared: with 6 here, the newcomer
// needs 6 or the wildcard at its tail.
bool ZuvivaNode::IsHeadMatch(const ZuvivaNode& other) const {
    return other.GetTail() == WILDCARD_PIP || other.GetTail() == GetHead();
}

bool ZuvivaNode::IsTailMatch(const ZuvivaNode& other) const {
    return other.GetHead() == WILDCARD_PIP || other.GetHead() == GetTail();
}

int ZuvivaNode::GetSelectedPip() const {
    return GetHead() == WILDCARD_PIP ? GetTail() : GetHead();
}

TileSide ZuvivaNode::GetAvailableSide() const {
    return GetHead() == WILDCARD_PIP ? TileSide::HEAD : TileSide::TAIL;
}

// Looks at the tile's own head and ignores _isReversed, unlike GetAvailableSide. For a tile with
// head 2 and tail 5, pip 2 gives TAIL; a pip on neither half gives HEAD.
TileSide ZuvivaNode::GetAvailableSideForOccupiedPip(int occupiedPip) const {
    return occupiedPip == _tile.Head() ? TileSide::TAIL : TileSide::HEAD;
}

std::vector<ZuvivaNodePtr> ZuvivaNode::GetChildren() const {
    std::vector children{_tailChild, _headChild, _upChild, _downChild};
    std::erase(children, nullptr);
    return children;
}

int ZuvivaNode::GetNumOfChildren() const {
    return static_cast<int>(GetChildren().size());
}

bool ZuvivaNode::IsUpOrDownChildOfSpinner() const {
    const ZuvivaNodePtr parent = Parent();
    // Compares addresses, because operator== also holds for a copy on another board. A removed
    // child keeps its parent link, but no slot points to it any more, so it gets false.
    return parent && parent->IsSpinner() && (parent->_upChild.get() == this || parent->_downChild.get() == this);
}

bool ZuvivaNode::IsSecondChildOfUpOrDownSpinner() const {
    const ZuvivaNodePtr parent = Parent();
    return parent && parent->IsUpOrDownChildOfSpinner();
}

bool ZuvivaNode::IsUpOrDownAncestorOfSpinner() const {
    const ZuvivaNodePtr parent = Parent();
    // The first arm tile answers by its own slot; later ones climb parent by parent to it. A root
    // ends the climb with false.
    return parent && (IsUpOrDownChildOfSpinner() || parent->IsUpOrDownAncestorOfSpinner());
}

bool ZuvivaNode::IsNonSecondUpOrDownAncestorOfSpinner() const {
    return IsUpOrDownAncestorOfSpinner() && !IsSecondChildOfUpOrDownSpinner();
}

void ZuvivaNode::AddChild(ZuvivaNodePtr child, TileSide side) {
    // Runs before any link changes, so a throw leaves both nodes as they were. The child must not
    // be null.
    ValidateChild(*child, side);
    Adopt(SlotFor(side), std::move(child), side);
}

void ZuvivaNode::SetHeadChild(ZuvivaNodePtr child) {
    RequireEmpty(_headChild, "head", *child);
    Adopt(_headChild, std::move(child), TileSide::HEAD);
}

void ZuvivaNode::SetTailChild(ZuvivaNodePtr child) {
    RequireEmpty(_tailChild, "tail", *child);
    Adopt(_tailChild, std::move(child), TileSide::TAIL);
}

void ZuvivaNode::SetUpChild(ZuvivaNodePtr child) {
    RequireEmpty(_upChild, "up", *child);
    Adopt(_upChild, std::move(child), TileSide::HEAD);
}

void ZuvivaNode::SetDownChild(ZuvivaNodePtr child) {
    if (_downChild)
        throw std::logic_error(
            fmt::format("down Child child already exists for node {}current down child is {} new one is {}",
                        _tile.ToString(), _downChild->_tile.ToString(), ClassName(child->Type())));
    Adopt(_downChild, std::move(child), TileSide::TAIL);
}

TileSide ZuvivaNode::SidesWithout(const ZuvivaNodePtr& onHead, const ZuvivaNodePtr& onTail) {
    if (onHead)
        return onTail ? TileSide::NONE : TileSide::TAIL;
    return onTail ? TileSide::HEAD : TileSide::BOTH;
}

bool ZuvivaNode::AcceptsChildOn(TileSide side) const {
    return side == TileSide::HEAD || side == TileSide::TAIL;
}

void ZuvivaNode::ValidateChild(const ZuvivaNode& child, TileSide side) const {
    if (!AcceptsChildOn(side))
        throw std::invalid_argument(fmt::format("Not match node {} to {}", _tile.ToString(), child._tile.ToString()));
    if (side == TileSide::HEAD && !IsHeadMatch(child))
        throw std::invalid_argument("No head match");
    if (side == TileSide::TAIL && !IsTailMatch(child))
        throw std::invalid_argument("No tail match");
}

ZuvivaNodePtr& ZuvivaNode::SlotFor(TileSide side) {
    ZuvivaNodePtr& line = side == TileSide::HEAD ? _headChild : _tailChild;
    ZuvivaNodePtr& arm = side == TileSide::HEAD ? _upChild : _downChild;

    // A spinner's side is covered by a line child or by the parent, which fills no slot. If its
    // head faces the parent, a tile on HEAD goes to the up arm, the first on TAIL continues the
    // line and the next on TAIL goes to the down arm. A root's _matchType is NONE, so only its
    // line slots count.
    const bool isSideCovered = line || side == _matchType;
    return IsSpinner() && isSideCovered ? arm : line;
}

void ZuvivaNode::Adopt(ZuvivaNodePtr& slot, ZuvivaNodePtr child, TileSide side) {
    // The link is empty unless a shared_ptr already owns this node. It is weak because the parent
    // owns the child, and two owning links would keep both alive.
    child->_parent = weak_from_this();
    // A child laid on TAIL faces back with its HEAD, so its own FarSide is TAIL and the line runs
    // on the same way.
    child->_matchType = Helper::ReverseSide(side);
    slot = std::move(child);
}

void ZuvivaNode::RequireEmpty(const ZuvivaNodePtr& slot, std::string_view slotName, const ZuvivaNode& newcomer) const {
    if (slot)
        throw std::logic_error(
            fmt::format("{0} child already exists for node {1} current {0} child is {2} new one is {3}", slotName,
                        _tile.ToString(), slot->_tile.ToString(), ClassName(newcomer.Type())));
}

RootZuvivaNode::RootZuvivaNode(ZuvivaTile tile, bool isReversed) : ZuvivaNode(std::move(tile), isReversed) {}

TileSide RootZuvivaNode::GetFreeSides() const {
    return SidesWithout(HeadChild(), TailChild());
}

ZuvivaNodePtr RootZuvivaNode::Clone() const {
    return std::make_shared<RootZuvivaNode>(Tile());
}

SpinnerRootZuvivaNode::SpinnerRootZuvivaNode(ZuvivaTile tile) : RootZuvivaNode(std::move(tile)) {}

TileSide SpinnerRootZuvivaNode::GetFreeSides() const {
    const TileSide lineSides = RootZuvivaNode::GetFreeSides();
    // The arms open only when both line slots are taken, in step with SlotFor. If the up arm is
    // then laid, TAIL remains and means the down arm.
    return lineSides != TileSide::NONE ? lineSides : SidesWithout(UpChild(), DownChild());
}

ZuvivaNodePtr SpinnerRootZuvivaNode::Clone() const {
    return std::make_shared<SpinnerRootZuvivaNode>(Tile());
}

RegularZuvivaNode::RegularZuvivaNode(ZuvivaTile tile, bool isReversed) : ZuvivaNode(std::move(tile), isReversed) {}

TileSide RegularZuvivaNode::GetFreeSides() const {
    return HasNoChildren() ? FarSide() : TileSide::NONE;
}

ZuvivaNodePtr RegularZuvivaNode::Clone() const {
    return std::make_shared<RegularZuvivaNode>(Tile(), IsReversed());
}

SpinnerZuvivaNode::SpinnerZuvivaNode(ZuvivaTile tile, bool isReversed) : ZuvivaNode(std::move(tile), isReversed) {}

TileSide SpinnerZuvivaNode::GetFreeSides() const {
    // Once the line has gone on, HEAD stands for the up arm and TAIL for the down arm, so two
    // empty arms give BOTH.
    return HasNoChildren() ? FarSide() : SidesWithout(UpChild(), DownChild());
}

ZuvivaNodePtr SpinnerZuvivaNode::Clone() const {
    return std::make_shared<SpinnerZuvivaNode>(Tile(), IsReversed());
}

} // namespace zuviva
