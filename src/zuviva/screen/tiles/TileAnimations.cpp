/*
 * Plays a tile's recorded clips through the clip player on the same node, with the clip names
 * bound from content fields. The public methods choose a clip and hand it to one of two helpers:
 * one starts it and returns, the other gives a task that waits on it. Landings are drawn from four
 * lists by a generator seeded from the tile, so `Initialize` has to run before them for the draw
 * to depend on the tile. The player is looked up on demand and then kept.
 */
#include "zuviva/screen/tiles/TileAnimations.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "zuviva/screen/hud/HudEffects.h"
#include "zuviva/screen/tiles/GameplayTileView.h"

#include <functional>
#include <sstream>
#include <string>

// Splits on white space, so `"a b c"` gives three clips, extra spaces add none, and blank text
// gives an empty list.
zuviva::ClipList engine::FieldCodec<zuviva::ClipList>::Parse(std::string_view text, BindContext& context) {
    zuviva::ClipList list;
    std::istringstream words{std::string(text)};
    for (std::string name; words >> name;)
        list.clips.push_back(FieldCodec<ClipKey>::Parse(name, context));
    return list;
}

namespace zuviva {

// The strings are the field names that content sets, so they have to change together with it.
void TileAnimations::Describe(engine::ComponentDescription<TileAnimations>& description) {
    description.Field("_moveToHandAnimation", &TileAnimations::_moveToHandAnimation)
        .Field("_winningTileAnimation", &TileAnimations::_winningTileAnimation)
        .Field("_spinnerAnimation", &TileAnimations::_spinnerAnimation)
        .Field("_playerVerticalTileAnimations", &TileAnimations::_playerVerticalTileAnimations)
        .Field("_playerHorizontalTileAnimations", &TileAnimations::_playerHorizontalTileAnimations)
        .Field("_opponentVerticalTileAnimations", &TileAnimations::_opponentVerticalTileAnimations)
        .Field("_opponentHorizontalTileAnimations", &TileAnimations::_opponentHorizontalTileAnimations)
        .Field("_superTileSelectedFromBoneyard", &TileAnimations::_superTileSelectedFromBoneyard)
        .Field("_superTileHandIdle", &TileAnimations::_superTileHandIdle)
        .Field("_superTileMoveToBoard", &TileAnimations::_superTileMoveToBoard)
        .Field("_superTilePipsChangesSpinner", &TileAnimations::_superTilePipsChangesSpinner)
        .Field("_superTileZuvivaWin", &TileAnimations::_superTileZuvivaWin)
        .Field("_superTileHeadPipChange", &TileAnimations::_superTileHeadPipChange)
        .Field("_superTileTailPipChange", &TileAnimations::_superTileTailPipChange)
        .Field("_superTileDoublePipChange", &TileAnimations::_superTileDoublePipChange)
        .Field("_superTileOpponentJoker", &TileAnimations::_superTileOpponentJoker);
}

// Fetches the player early, because `Current` is const and reads the kept reference without
// looking it up.
void TileAnimations::OnCreated() {
    Player();
}

engine::Ref<engine::ClipPlayer> TileAnimations::Player() {
    // A lookup that finds nothing leaves the reference empty, so the next call tries again.
    if (!_animation)
        if (auto node = GetNode())
            _animation = node->GetComponent<engine::ClipPlayer>();
    return _animation;
}

void TileAnimations::Initialize(engine::Ref<GameplayTileView> tileView) {
    _tileView = std::move(tileView);
    // The remainder plus one lies in 1 to 2147483646, the states `minstd_rand` can take; a hash of
    // 0 gives seed 1, and so does 2147483646. Initializing again with the same tile restarts the
    // same sequence of picks.
    if (_tileView)
        _random.seed(static_cast<std::minstd_rand::result_type>(
            std::hash<std::string>{}(_tileView->Tile().UniqueIndex()) % 2147483646 + 1));
}

void TileAnimations::Play(const engine::ClipKey& clip) {
    // A clip that content left unnamed is skipped, as is a tile with no player, so callers need
    // not check either.
    if (auto player = Player(); player && !clip.name.empty())
        player->Play(clip);
}

// The clip is taken by value because the coroutine may still be suspended after the caller's
// argument is gone.
engine::Task<> TileAnimations::PlayAndWait(engine::ClipKey clip) {
    co_await HudClips::Play(Player(), std::move(clip));
}

engine::Task<> TileAnimations::PlayTileEntranceToPlayerHand() {
    return PlayAndWait(_moveToHandAnimation);
}

void TileAnimations::PlayWinningTileAnimation() {
    Play(_winningTileAnimation);
}

void TileAnimations::PlaySpinnerTileAnimation() {
    Play(_spinnerAnimation);
}

void TileAnimations::PlayRandomMoveToBoardAnimation(bool isMainPlayer, bool isVerticalTile) {
    // Tested before the lists, so a joker uses up no random draw.
    if (_tileView && _tileView->Tile().IsJoker()) {
        PlayPipChangeAnimation(TileSide::NONE);
        return;
    }
    const ClipList& list = isMainPlayer
                               ? (isVerticalTile ? _playerVerticalTileAnimations : _playerHorizontalTileAnimations)
                               : (isVerticalTile ? _opponentVerticalTileAnimations : _opponentHorizontalTileAnimations);
    // Has to come before the distribution: with no clips, `size() - 1` would wrap round to the
    // largest `size_t` and the pick would index past the end.
    if (list.clips.empty())
        return;
    // Both bounds are inclusive, hence the minus one: three clips give 0, 1 or 2.
    std::uniform_int_distribution<std::size_t> pick(0, list.clips.size() - 1);
    Play(list.clips[pick(_random)]);
}

void TileAnimations::PlayPipChangeAnimation(TileSide /*changedSide*/) {
    Play(_superTileDoublePipChange);
}

engine::Task<> TileAnimations::PlaySuperTileSelectedFromBoneyard() {
    return PlayAndWait(_superTileSelectedFromBoneyard);
}

void TileAnimations::PlaySuperTileIdleAnimation() {
    Play(_superTileHandIdle);
}

engine::Task<> TileAnimations::PlaySuperTileMoveToBoard() {
    return PlayAndWait(_superTileMoveToBoard);
}

engine::Task<> TileAnimations::PlaySuperTilePipsChangesSpinner() {
    return PlayAndWait(_superTilePipsChangesSpinner);
}

engine::Task<> TileAnimations::PlaySuperTileZuvivaWin() {
    return PlayAndWait(_superTileZuvivaWin);
}

engine::Task<> TileAnimations::PlayOpponentSuperAnimation() {
    // Nothing is awaited after this, so the task's completion says nothing about the clip having
    // ended.
    Play(_superTileOpponentJoker);
    co_return;
}

void TileAnimations::ResetPose() {
    // Stopping comes first, so that a running clip cannot move the body again after it is put at
    // rest.
    if (auto player = Player())
        player->Stop();
    if (auto node = GetNode())
        if (auto body = node->FindChild(GameplayTileView::BODY)) {
            // Rest is no offset, no turn and unit scale relative to the tile's node; the node's
            // own place and rotation are left alone.
            body->SetLocalPosition(glm::vec3(0));
            body->SetLocalEulerAngles(glm::vec3(0));
            body->SetLocalScale(glm::vec3(1));
        }
}

std::string_view TileAnimations::Current() const {
    return _animation ? _animation->Current() : std::string_view{};
}

} // namespace zuviva
