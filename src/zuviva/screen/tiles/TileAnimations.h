#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "zuviva/match/model/tiles/TileSide.h"

#include <random>
#include <string_view>
#include <vector>

namespace engine {
class ClipPlayer;
class Node;
} // namespace engine

namespace zuviva {

class GameplayTileView;

/// Clips of which one is picked at each use, named in content as a list: `"a b c"`.
struct ClipList {
    std::vector<engine::ClipKey> clips;
};

} // namespace zuviva

template <>
struct engine::FieldCodec<zuviva::ClipList> {
    static zuviva::ClipList Parse(std::string_view text, BindContext& context);
};

namespace zuviva {

/// A tile's own motions, recorded as clips on its body: the entrance into the hand, the landings (one picked at
/// random by owner and by how the tile lies), the spinner's and the winning tile's, and the joker's. The clips move
/// the body under the tile's node, so that they play on top of the flights and turns that move the node itself.
class TileAnimations final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TileAnimations>& description);

    void Initialize(engine::Ref<GameplayTileView> tileView);

    engine::Task<> PlayTileEntranceToPlayerHand();
    void PlayWinningTileAnimation();
    void PlaySpinnerTileAnimation();
    /// A joker plays its pip change instead. An empty list plays nothing.
    void PlayRandomMoveToBoardAnimation(bool isMainPlayer, bool isVerticalTile);
    /// The double's change, whatever side changed.
    void PlayPipChangeAnimation(TileSide changedSide);
    engine::Task<> PlaySuperTileSelectedFromBoneyard();
    void PlaySuperTileIdleAnimation();
    engine::Task<> PlaySuperTileMoveToBoard();
    engine::Task<> PlaySuperTilePipsChangesSpinner();
    engine::Task<> PlaySuperTileZuvivaWin();
    /// Starts the opponent's joker clip and completes at once.
    engine::Task<> PlayOpponentSuperAnimation();

    /// Stops whatever plays and puts the body back at rest, as when the tile changes hands mid-clip.
    void ResetPose();
    /// The clip playing, or empty.
    std::string_view Current() const;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ClipPlayer> Player();
    void Play(const engine::ClipKey& clip);
    engine::Task<> PlayAndWait(engine::ClipKey clip);

    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<GameplayTileView> _tileView;
    engine::ClipKey _moveToHandAnimation;
    engine::ClipKey _winningTileAnimation;
    engine::ClipKey _spinnerAnimation;
    ClipList _playerVerticalTileAnimations;
    ClipList _playerHorizontalTileAnimations;
    ClipList _opponentVerticalTileAnimations;
    ClipList _opponentHorizontalTileAnimations;
    engine::ClipKey _superTileSelectedFromBoneyard;
    engine::ClipKey _superTileHandIdle;
    engine::ClipKey _superTileMoveToBoard;
    engine::ClipKey _superTilePipsChangesSpinner;
    engine::ClipKey _superTileZuvivaWin;
    engine::ClipKey _superTileHeadPipChange;
    engine::ClipKey _superTileTailPipChange;
    engine::ClipKey _superTileDoublePipChange;
    engine::ClipKey _superTileOpponentJoker;
    // Seeded per tile, so that a replayed match lands alike.
    std::minstd_rand _random{1};
};

} // namespace zuviva
