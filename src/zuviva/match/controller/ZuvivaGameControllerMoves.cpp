/*
 * Carries out single moves in a running match: the player's own, the opponent's as the server
 * reports them, and draws from the boneyard. A tile first gets a node, the node joins the shared
 * board tree, and then the screen lays the board out and shows the tile. The player's path chooses
 * and scores from the candidates kept for the handled tile and ends in a play command, while the
 * opponent's path takes parent, side and score from the message. The candidates must be those of
 * the tile being played, and the tree must hold the new node before the board is laid out or sent.
 */
#include "zuviva/match/controller/Bound.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include "comms/codec/BgMessages.h"
#include "core/log/AppLog.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/model/rules/Rules.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace zuviva {

// Replaces the whole tree with one that has the tile as its root, so an earlier board is dropped.
// A joker laid first comes through here again when its first pip is picked and when it is
// approved.
ZuvivaNodePtr ZuvivaGameController::PlayFirstMove(const ZuvivaTile& tile) {
    auto root = Rules::MakeRootNode(tile, Game().Variant);
    Game().ZuvivaTree = std::make_shared<ZuvivaTree>(root);
    return root;
}

// Builds a node without attaching it; the tile joins the board in ActivateMatch.
// GetMatchWithTileFromBoard relies on this to describe a move that may yet be given up.
ZuvivaNodePtr ZuvivaGameController::GetNewNodeForMatch(const ZuvivaTile& tile, const ZuvivaMatch& match) const {
    const auto& tree = Game().ZuvivaTree;
    if (!tree)
        throw std::logic_error("A tile is matched on an empty board");
    return Rules::MakeNodeForMatch(tile, match, *tree, Game().SpinnersSettings.value_or(SpinnersSettings{}));
}

// The match must name a board tile, since the new node is hung under it. A first move has none and
// goes through PlayFirstMove instead.
TileMatchDetails ZuvivaGameController::ActivateMatch(ZuvivaNodePtr newNode, const ZuvivaMatch& match) {
    // The board counts its spinners from its nodes, so attaching a spinner is all it takes.
    match.MatchingNode->AddChild(newNode, match.Type);
    return TileMatchDetails{match, std::move(newNode)};
}

std::optional<ZuvivaMatch> ZuvivaGameController::GetClosestMatch(const ZuvivaTile& tile) {
    return _matchesForCurrentTile.GetClosestMatch(View()->DistanceFromTile(tile));
}

// Chooses a place and attaches the tile there at once, so the tree has already changed when this
// returns.
TileMatchDetails ZuvivaGameController::GetMatchForTile(const ZuvivaTile& tile, bool isTileTap) {
    const auto distance = View()->DistanceFromTile(tile);
    std::optional<ZuvivaMatch> chosen;
    // A tap says nothing about where the tile should go, so the best-scoring place is tried first;
    // a dragged tile skips this and takes the closest place.
    if (isTileTap)
        chosen = _matchesForCurrentTile.GetBestScoreMatch(Game().VariantScoreDivider, distance);
    if (!chosen) {
        chosen = _matchesForCurrentTile.GetClosestMatch(distance);
        if (!chosen)
            throw std::logic_error(fmt::format("Tile {} has no place on the board", tile.ToString()));
        AppLog::Report("[DistanceFromBoardMatch from GetMatchForTile] for tile: " +
                       chosen->MatchingNode->Tile().UniqueIndex());
    }
    return ActivateMatch(GetNewNodeForMatch(tile, *chosen), *chosen);
}

// On an empty board the details carry an empty match, and its null `MatchingNode` is what later
// tells SendPlayCommand that this is a first move.
engine::Task<> ZuvivaGameController::GetMatchAndPlayMainPlayerTurn(ZuvivaTile tile, bool isTileTap) {
    auto details = Game().ZuvivaTree ? GetMatchForTile(tile, isTileTap) : TileMatchDetails{{}, PlayFirstMove(tile)};
    co_await PlayMainPlayerTurn(std::move(tile), std::move(details));
}

void ZuvivaGameController::LayOutBoard(IZuvivaGameScreen& view) const {
    if (const auto& tree = Game().ZuvivaTree)
        view.FillTilePlacementDetailsForNodesInTree(tree->CreateTempVisualTreeForCurrentMove().RootNode());
}

// Expects the new node to be in the tree already: both the layout and the command below read the
// board from it.
engine::Task<> ZuvivaGameController::PlayMainPlayerTurn(ZuvivaTile tile, TileMatchDetails details) {
    MainPlayerMoved.Raise();
    auto game = _services.models->game;
    auto view = View();
    // Read before the tile is moved to the board, because the command needs the place it had in
    // the hand.
    const int handIndex = view->GetTileHandIndex(tile);
    if (game->PlayerTiles)
        game->PlayerTiles->erase(tile.UniqueIndex());
    // The score comes from the candidates, so they must not be cleared before this point.
    const int score = _matchesForCurrentTile.GetMoveScore(*details.NewNode, details.Match);
    ValidateAndAddScore(score);
    LayOutBoard(*view);

    // Whatever ends the move, the queue must not stay locked: this lock has no time-out.
    auto hold = Commander().Hold();
    // The command goes out before the first wait, so the server has the move even if the match is
    // left during the animation.
    SendPlayCommand(*details.NewNode, details.Match, handIndex);
    view->PrepareTileForPlacement(details.NewNode, true);
    view->DisablePlayerHandAndTurnTimer();
    const auto token = GameCancellationToken();
    co_await Bound(view->AddMainPlayerTileToBoard(details.NewNode), token);
    co_await View()->OnTileLaid(details.NewNode);
    co_await Bound(View()->HandleMidGameScore(score, true, details.NewNode), token);
}

// Sends the board as it stands after the move, along with the tile and where it was laid.
void ZuvivaGameController::SendPlayCommand(const ZuvivaNode& newNode, const ZuvivaMatch& match, int handIndex) {
    const auto& tree = Game().ZuvivaTree;
    if (!tree)
        throw std::logic_error("A move is sent without a board");
    // A first move has no parent to name: it goes out with side 0 and `NO_MATCHING_TILE`. Later
    // moves send the number behind `match.Type` and the parent's index.
    const bool isFirst = match.MatchingNode == nullptr;
    const int side = isFirst ? 0 : std::to_underlying(match.Type);
    const std::string matched =
        isFirst ? std::string(PlayTurnData::NO_MATCHING_TILE) : match.MatchingNode->Tile().UniqueIndex();
    Send(BgMessages::Create<PlayCommand>(Models().player->user_id(), tree->ToString(), newNode.Tile().UniqueIndex(),
                                         side, matched, handIndex));
}

// Remembers the raised tile before waiting, since GetMatchWithTileFromBoard reads it once a board
// tile is picked. After a valid pick it stays set; otherwise the return to the hand clears it.
engine::Task<std::optional<std::string>> ZuvivaGameController::OnTileSelectedFromPlayerHand(ZuvivaTile tile) {
    Game().CurrentlyPressedTile = std::make_shared<ZuvivaTile>(tile);
    auto view = View();
    view->SetBoardTilesTappable(_matchesForCurrentTile, true);
    view->ShowOnlySelectedTileEnabled(tile);
    const auto pick = co_await Bound(view->WaitForBoardPick(), GameCancellationToken());
    // Leaving the match answers a raised tile's wait with nothing, and there is no hand left to put it back into.
    view = _services.screen ? _services.screen() : nullptr;
    // The screen is asked for directly above, as View() would throw when the scene is gone.
    if (!view)
        co_return std::nullopt;
    std::optional<std::string> picked;
    if (pick.kind != BoardPick::Kind::Nothing)
        view->SetBoardTilesTappable(_matchesForCurrentTile, false);
    if (pick.kind == BoardPick::Kind::Tile) {
        picked = pick.uniqueIndex;
    } else {
        if (pick.kind == BoardPick::Kind::NotATile)
            AppLog::ReportError("Could not get tile view from hit. You have hit a game object named: " +
                                pick.uniqueIndex);
        // A raised tile with the rest of the hand disabled would lock the player out until the turn ran out.
        static_cast<void>(OnSelectedTileReturnToPlayerHand());
    }
    view->DisableHighlightsAndScoreIndicators();
    co_return picked;
}

// Does nothing when no tile is raised, so a repeated call after the return has finished is
// harmless.
engine::Task<> ZuvivaGameController::OnSelectedTileReturnToPlayerHand() {
    auto pressed = Game().CurrentlyPressedTile;
    if (!pressed)
        co_return;
    co_await View()->ReturnTileToHand(*pressed);
    auto view = View();
    view->SetBoardTilesTappable(_matchesForCurrentTile, false);
    view->UpdateTilesAvailability();
    // Cleared after the board tiles are made untappable, because that call still reads the
    // candidates.
    ClearScoreByMatchDictionary();
    Game().CurrentlyPressedTile.reset();
}

// Looks the move up from the raised tile and the tree, not from the stored candidates. The node it
// returns is not on the board yet, so the caller has to activate it.
std::optional<TileMatchDetails>
ZuvivaGameController::GetMatchWithTileFromBoard(const std::string& boardTileIndex) const {
    const auto& pressed = Game().CurrentlyPressedTile;
    const auto& tree = Game().ZuvivaTree;
    // If one board tile offers several places, the first in the tree's order is taken.
    if (pressed && tree)
        for (const auto& match : tree->GetAllPossibleMatches(*pressed))
            if (match.MatchingNode->Tile().UniqueIndex() == boardTileIndex)
                return TileMatchDetails{match, GetNewNodeForMatch(*pressed, match)};
    const auto boardNode = tree ? tree->FindNode(boardTileIndex) : nullptr;
    AppLog::ReportError(fmt::format("Invalid match between tile in hane (index: {}) and tile on board (index: {})",
                                    pressed ? pressed->ToString() : std::string("none"),
                                    boardNode ? boardNode->Tile().ToString() : boardTileIndex));
    return std::nullopt;
}

// Puts the raised tile back when the tapped board tile does not fit it; otherwise attaches the
// node and plays the move.
engine::Task<> ZuvivaGameController::PlayTurnWithSelectedTileFromBoard(std::string boardTileIndex) {
    auto details = GetMatchWithTileFromBoard(boardTileIndex);
    if (!details) {
        co_await OnSelectedTileReturnToPlayerHand();
        co_return;
    }
    // Details exist only when a tile is raised, so the pointer is set here.
    auto tile = *Game().CurrentlyPressedTile;
    ActivateMatch(details->NewNode, details->Match);
    co_await PlayMainPlayerTurn(std::move(tile), std::move(*details));
}

// The player's own move was laid when it was made, so its message merely ends the turn.
engine::Task<> ZuvivaGameController::PlayTurn(PlayTurnData turnData) {
    if (turnData.PlayerId != Models().player->user_id())
        co_await Bound(PlayOpponentTurn(turnData), GameCancellationToken());
    OnTurnEnd.Raise();
}

engine::Task<> ZuvivaGameController::PlayOpponentTurn(PlayTurnData turnData) {
    auto game = _services.models->game;
    const auto tile = ZuvivaTileFactory::CreateZuvivaTile(turnData.NewTileIndex);
    ZuvivaNodePtr node;
    if (turnData.MatchingTileIndex == PlayTurnData::NO_MATCHING_TILE) {
        node = PlayFirstMove(tile);
    } else {
        // An unknown parent stops the move here, before the tree or the opponent's score has
        // changed.
        const auto parent = game->ZuvivaTree ? game->ZuvivaTree->FindNode(turnData.MatchingTileIndex) : nullptr;
        if (!parent)
            throw std::runtime_error("The opponent's tile was laid against " + turnData.MatchingTileIndex +
                                     ", which is not on the board");
        const ZuvivaMatch match{parent, turnData.MatchType};
        node = GetNewNodeForMatch(tile, match);
        ActivateMatch(node, match);
    }
    // The server's score is added as it is; nothing is calculated locally for the opponent.
    game->CurrentOpponentScore += turnData.MoveScore;
    auto view = View();
    LayOutBoard(*view);
    const auto token = GameCancellationToken();
    co_await Bound(view->AddOpponentTileToBoard(turnData.HandIndex, node), token);
    co_await Bound(View()->HandleMidGameScore(turnData.MoveScore, false, node), token);
}

// Keeps the tile the server has given until the player takes one, when OnTileTakenFromBoneyard
// adds it to the hand.
engine::Task<> ZuvivaGameController::OpenBoneyardAsync(std::shared_ptr<OpenBoneyardCommandData> data) {
    Game().BoneyardGivenTileIndex = data->GivenTileIndex;
    const bool isMainPlayer = data->PlayerId == Models().player->user_id();
    if (!data->GivenTileMarks.empty())
        AddOns().ForEachReader("the given tile's marks", [&data](IMatchMessageReader& reader) {
            reader.ReadTileMarks(data->GivenTileIndex, data->GivenTileMarks);
        });
    co_await Bound(View()->OpenBoneyardAsync(data->BoneyardTiles, GetEdgesPips(), isMainPlayer, data->Animate),
                   GameCancellationToken());
}

std::set<int> ZuvivaGameController::GetEdgesPips() const {
    const auto& tree = Game().ZuvivaTree;
    return tree ? tree->GetEdgesPips() : std::set<int>{};
}

// The index says which boneyard tile was touched, but the tile that enters the hand is the one the
// server gave beforehand, whichever was touched.
engine::Task<> ZuvivaGameController::OnTileTakenFromBoneyard(int boneyardIndex) {
    auto game = _services.models->game;
    if (!game->BoneyardGivenTileIndex)
        throw std::logic_error("A tile is taken from a boneyard that was never opened");
    if (!game->PlayerTiles)
        game->PlayerTiles.emplace();
    game->PlayerTiles->insert(*game->BoneyardGivenTileIndex);
    co_await Bound(View()->GiveBoneyardTileToMainPlayer(boneyardIndex), GameCancellationToken());
    // Sent once the tile has been shown moving to the hand, unlike a played tile, whose command
    // precedes its animation.
    Send(BgMessages::Create<TakeTileFromBoneyardCommand>(game->GameId, Models().player->user_id(), boneyardIndex));
}

} // namespace zuviva
