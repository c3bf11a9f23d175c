#pragma once

#include "zuviva/match/model/tiles/TileSide.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <memory>
#include <string_view>
#include <vector>

namespace zuviva {

enum class ZuvivaNodeType { ROOT = 0, SPINNER_ROOT = 1, REGULAR = 2, SPINNER = 3 };

class ZuvivaNode;
using ZuvivaNodePtr = std::shared_ptr<ZuvivaNode>;

/// One tile on the board. A node owns its children and may outlive its tree, in which case it has no parent any more.
class ZuvivaNode : public std::enable_shared_from_this<ZuvivaNode> {
public:
    ZuvivaNode(const ZuvivaNode&) = delete;
    ZuvivaNode& operator=(const ZuvivaNode&) = delete;
    virtual ~ZuvivaNode() = default;

    virtual ZuvivaNodeType Type() const = 0;
    bool IsSpinner() const;
    bool IsRoot() const;

    const ZuvivaTile& Tile() const { return _tile; }

    /// Whether the tile lies turned, with its tail pips on the node's head end.
    bool IsReversed() const { return _isReversed; }

    /// Changes the tile in place, as when a joker's pip is chosen.
    void SetTile(ZuvivaTile tile, bool isReversed);

    /// The pips at the node's ends, as the tile lies.
    int GetHead() const { return _isReversed ? _tile.Tail() : _tile.Head(); }
    int GetTail() const { return _isReversed ? _tile.Head() : _tile.Tail(); }
    int GetPip(TileSide side) const { return side == TileSide::TAIL ? GetTail() : GetHead(); }

    /// Only the newcomer's facing pip may be the wildcard.
    bool IsHeadMatch(const ZuvivaNode& other) const;
    bool IsTailMatch(const ZuvivaNode& other) const;

    /// The decided pip of a half-chosen joker.
    int GetSelectedPip() const;

    /// The undecided end of a half-chosen joker.
    TileSide GetAvailableSide() const;

    /// The half of the unturned tile that does not hold the given pip.
    TileSide GetAvailableSideForOccupiedPip(int occupiedPip) const;

    ZuvivaNodePtr Parent() const { return _parent.lock(); }

    /// The end of this node that faces its parent; `NONE` for a root.
    TileSide MatchType() const { return _matchType; }

    const ZuvivaNodePtr& HeadChild() const { return _headChild; }
    const ZuvivaNodePtr& TailChild() const { return _tailChild; }

    /// A spinner's second tile on its head side.
    const ZuvivaNodePtr& UpChild() const { return _upChild; }

    /// A spinner's second tile on its tail side.
    const ZuvivaNodePtr& DownChild() const { return _downChild; }

    /// In the order of every walk over the board: tail, head, up, down.
    std::vector<ZuvivaNodePtr> GetChildren() const;
    int GetNumOfChildren() const;
    bool HasNoChildren() const { return GetNumOfChildren() == 0; }

    /// Whether this is the first tile of a spinner's up or down arm.
    bool IsUpOrDownChildOfSpinner() const;
    bool IsSecondChildOfUpOrDownSpinner() const;

    /// Whether this tile lies anywhere on a spinner's up or down arm.
    bool IsUpOrDownAncestorOfSpinner() const;

    /// These tiles turn the other way at a corner.
    bool IsNonSecondUpOrDownAncestorOfSpinner() const;

    /// The ends on which a tile may still be laid.
    virtual TileSide GetFreeSides() const = 0;

    /// Lays a tile on one of this node's ends. Throws std::invalid_argument, and changes nothing, when it does not fit.
    void AddChild(ZuvivaNodePtr child, TileSide side);

    /// These fill a slot without looking at the pips. They throw std::logic_error when it is taken.
    void SetHeadChild(ZuvivaNodePtr child);
    void SetTailChild(ZuvivaNodePtr child);
    void SetUpChild(ZuvivaNodePtr child);
    void SetDownChild(ZuvivaNodePtr child);

    /// These leave the removed child's link to this node as it was.
    void RemoveHeadChild() { _headChild.reset(); }
    void RemoveTailChild() { _tailChild.reset(); }
    void RemoveUpChild() { _upChild.reset(); }
    void RemoveDownChild() { _downChild.reset(); }

    /// A node of the same kind with the same tile, linked to nothing.
    virtual ZuvivaNodePtr Clone() const = 0;

    /// Nodes are equal when they hold the same tile, even on different copies of a board.
    bool operator==(const ZuvivaNode& other) const { return _tile == other._tile; }

protected:
    ZuvivaNode(ZuvivaTile tile, bool isReversed);

    /// The end that continues the line, away from the parent.
    TileSide FarSide() const { return Helper::ReverseSide(_matchType); }

    /// The free sides of a pair of slots, given which of the two are taken.
    static TileSide SidesWithout(const ZuvivaNodePtr& onHead, const ZuvivaNodePtr& onTail);

private:
    virtual bool AcceptsChildOn(TileSide side) const;

    void ValidateChild(const ZuvivaNode& child, TileSide side) const;
    ZuvivaNodePtr& SlotFor(TileSide side);
    void Adopt(ZuvivaNodePtr& slot, ZuvivaNodePtr child, TileSide side);
    void RequireEmpty(const ZuvivaNodePtr& slot, std::string_view slotName, const ZuvivaNode& newcomer) const;

    ZuvivaTile _tile;
    bool _isReversed;
    ZuvivaNodePtr _headChild;
    ZuvivaNodePtr _tailChild;
    ZuvivaNodePtr _upChild;
    ZuvivaNodePtr _downChild;
    std::weak_ptr<ZuvivaNode> _parent;
    TileSide _matchType = TileSide::NONE;
};

/// The first tile of a round. It takes one tile on each end.
class RootZuvivaNode : public ZuvivaNode {
public:
    explicit RootZuvivaNode(ZuvivaTile tile, bool isReversed = false);

    ZuvivaNodeType Type() const override { return ZuvivaNodeType::ROOT; }
    TileSide GetFreeSides() const override;
    ZuvivaNodePtr Clone() const override;
};

/// A first tile that is a spinner. Its up and down arms open once both of its ends are covered.
class SpinnerRootZuvivaNode final : public RootZuvivaNode {
public:
    explicit SpinnerRootZuvivaNode(ZuvivaTile tile);

    ZuvivaNodeType Type() const override { return ZuvivaNodeType::SPINNER_ROOT; }
    TileSide GetFreeSides() const override;
    ZuvivaNodePtr Clone() const override;
};

/// A later tile that continues its line on its free end.
class RegularZuvivaNode final : public ZuvivaNode {
public:
    RegularZuvivaNode(ZuvivaTile tile, bool isReversed);

    ZuvivaNodeType Type() const override { return ZuvivaNodeType::REGULAR; }
    TileSide GetFreeSides() const override;
    ZuvivaNodePtr Clone() const override;

private:
    bool AcceptsChildOn(TileSide side) const override { return side == FarSide(); }
};

/// A later double that is a spinner. Its up and down arms open once its line has gone on past it.
class SpinnerZuvivaNode final : public ZuvivaNode {
public:
    SpinnerZuvivaNode(ZuvivaTile tile, bool isReversed);

    ZuvivaNodeType Type() const override { return ZuvivaNodeType::SPINNER; }
    TileSide GetFreeSides() const override;
    ZuvivaNodePtr Clone() const override;
};

} // namespace zuviva
