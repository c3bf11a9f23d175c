#pragma once

#include "engine/object/Object.h"
#include "progression/EndGameData.h"

namespace engine {
class Application;
}

#include <functional>
#include <memory>
#include <string>

namespace zuviva {
struct GameModel;
class MatchAddOns;
class ZuvivaGameScreen;
} // namespace zuviva

namespace zuviva::gallery {

/// The whole match screen at the first move of a round: the dealt hand, the opponent's row and an empty table.
void MatchOpening(engine::Application& app);
/// A new match opening on the second board: the frame closes in on the table while the camera opens out.
void MatchOpeningMotion(engine::Application& app);
/// A draw: the player picks a slot and is given `tile`, which leaves the boneyard face down and turns up on its way.
/// A tile that does not fit comes greyed, and the boneyard stays open.
void MatchBoneyardDraw(engine::Application& app, std::string tile);
/// The opponent draws: a face-down tile on its way from the boneyard into the opponent's row.
void MatchOpponentDraw(engine::Application& app);
/// The player's tile on its way to the board, lifting towards the eye as it flies.
void MatchPlayerMove(engine::Application& app);
/// The whole match screen mid-round, with a spinner whose four arms are taken and the player's playable tiles lit.
void MatchCrowded(engine::Application& app);
/// A match on screen and the game it shows, for playing a move onto it.
struct ShownMatch {
    engine::Ref<ZuvivaGameScreen> screen;
    std::shared_ptr<GameModel> game;
};
/// The crowded match, given back so that a move can be played onto it; with `handleTile` the player then picks up a
/// tile that scores, and its placements light.
ShownMatch CrowdedMatch(engine::Application& app, bool handleTile = true);
/// The opening of a match, the player's turn, with the screen's add-ons of a feature; `ready` readies the
/// feature's part of the game before the screen starts.
ShownMatch OpeningMatch(engine::Application& app, const std::function<void(std::shared_ptr<GameModel>)>& ready,
                        std::shared_ptr<const MatchAddOns> addOns = nullptr);
/// A Block match mid-round whose line runs long to the right of the table and turns back over it; `dress` runs on
/// the screen after the deal and before the board is laid, as a feature puts its piece on the HUD.
ShownMatch LongLineMatch(engine::Application& app, const std::function<void(ZuvivaGameScreen&)>& dress);
/// The crowded match as a move scores 10: the points on their bending way to the player's panel.
void MatchScoreFlight(engine::Application& app);
/// A draw: the boneyard open over the table with the board's open pips.
void MatchBoneyard(engine::Application& app);
/// A long draw on the second board look: fifteen tiles in the hand and the boneyard open with its first row taken.
void MatchLongDraw(engine::Application& app);
/// A joker laid on the board while the player picks the pip of its free half.
void MatchPipChoice(engine::Application& app);
/// A round's end: both hands' remaining tiles pulled into rows over the cleared table.
void MatchRoundEnd(engine::Application& app);
/// The opponent's last tile held in the middle of the screen before it drops onto the board.
void MatchLastTile(engine::Application& app);
/// The opponent's tile on its way to the board, the face-down row closed up behind it.
void MatchOpponentMove(engine::Application& app);
/// A round won by going out: the loser's row counted, rounded up and given the domino bonus.
void MatchRoundEndDomino(engine::Application& app);
/// The match's end from either side, for the given reason.
void MatchEnd(engine::Application& app, GameEndType type, bool won);

} // namespace zuviva::gallery
