#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/object/Object.h"

namespace engine {
class Node;
}

namespace zuviva {

class CompositeParam;
class IMatchScreenPlaces;
class MMessage;

/// A match's opening: "G2" for a new match, "G1" for a return into a running one, which lays the user's block out
/// otherwise. The match's own data is already read when a reader sees it.
struct MatchOpening {
    const MMessage& message;
    /// The user's own block among the players.
    const CompositeParam& user;
    bool isReturn = false;
};

/// A round's result ("R2") or the match's ("G5"): the block of every player's results, and the user's among them,
/// none when the message lacks it.
struct MatchResult {
    const MMessage& message;
    const CompositeParam& players;
    const CompositeParam* user = nullptr;
};

/// Reads a feature's own blocks in the match's messages. The match reads its data first, then hands each reader
/// the message; what a reader throws costs only its feature's data and is reported, never the match.
class IMatchMessageReader {
public:
    virtual ~IMatchMessageReader() = default;

    virtual void ReadOpening(const MatchOpening& opening) {}
    virtual void ReadRoundResult(const MatchResult& result) {}
    virtual void ReadMatchResult(const MatchResult& result) {}
    /// A tile that the boneyard gives the user carries these marks ("P3", and "G1" on a return mid-draw).
    virtual void ReadTileMarks(const std::string& uniqueIndex, const std::vector<int>& marks) {}
    /// A return into a running match is on screen again; the return's flow waits for this before it ends.
    virtual engine::Task<> AfterReturn();
};

/// A piece of the results that a feature shows: it is given its container and the results' own way back to the
/// lobby, and returns what plays it in or takes it out, or nothing when it shows nothing this time.
using ResultsPiece =
    std::function<std::function<void()>(engine::Ref<engine::Node> container, std::function<void()> leave)>;

/// A feature's prizes in the results' row under the winnings: it is given the row and the template of one prize in
/// it, lays its prizes out in clones of the template, and returns what takes them from the row as the results close,
/// or nothing when it won nothing this time.
using ResultsRow = std::function<std::function<void()>(engine::Ref<engine::Node> row, engine::Ref<engine::Node> prize)>;

/// What a feature adds to the game screen: a banner over the match, marks on tiles, a flight from a laid tile, and a
/// piece in the results. Each call has a default that adds nothing.
class IMatchScreenAddOn {
public:
    virtual ~IMatchScreenAddOn() = default;

    /// The screen opens a match, or rebuilds one without its opening's animations (`animate` false).
    virtual void OnMatchShown(std::shared_ptr<IMatchScreenPlaces> screen, bool animate) {}
    /// A return into a running match has rebuilt the screen.
    virtual void OnMatchRebuilt(std::shared_ptr<IMatchScreenPlaces> screen) {}
    /// The user's tile has reached the board; the move's score waits for what this returns.
    virtual engine::Task<> OnTileLaid(std::shared_ptr<IMatchScreenPlaces> screen, std::string uniqueIndex);
    /// The match is over and its info bar leaves: banners leave with it.
    virtual void OnMatchEnding() {}
    /// Whether a tile's view, made now, wears the add-on's mark.
    virtual bool MarksTile(std::string_view uniqueIndex) const { return false; }
    /// The connection went during the match: true when the add-on closed a screen of its own over the match, which
    /// sends the player back to the lobby.
    virtual bool LeaveOnLostConnection() { return false; }
    /// Shown at the foot of the results as their last clips play.
    virtual ResultsPiece ResultsBanner() { return {}; }
    /// Shown in the results' side panel, brought in with them.
    virtual ResultsPiece ResultsPanel() { return {}; }
    /// The prizes the match won, laid out in the results' row under the winnings.
    virtual ResultsRow ResultsPrizes() { return {}; }
};

/// The readers and screen add-ons that features give the match, in the order they were added. The match controller
/// holds it; a feature adds to it from its `Install`.
class MatchAddOns {
public:
    void Add(std::shared_ptr<IMatchMessageReader> reader) { _readers.push_back(std::move(reader)); }
    void Add(std::shared_ptr<IMatchScreenAddOn> addOn) { _screen.push_back(std::move(addOn)); }

    const std::vector<std::shared_ptr<IMatchMessageReader>>& Readers() const { return _readers; }
    const std::vector<std::shared_ptr<IMatchScreenAddOn>>& ScreenAddOns() const { return _screen; }

    /// Hands the reader's part to every reader, each on its own: a reader that throws is reported and the rest go on.
    void ForEachReader(std::string_view what, const std::function<void(IMatchMessageReader&)>& read) const;

private:
    std::vector<std::shared_ptr<IMatchMessageReader>> _readers;
    std::vector<std::shared_ptr<IMatchScreenAddOn>> _screen;
};

} // namespace zuviva
