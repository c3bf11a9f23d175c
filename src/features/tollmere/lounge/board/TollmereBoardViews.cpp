/*
 * Shows the board world: the tiles with their goods, the piece that moves over them, and the die.
 * Each of these views takes the controller in SetModel and locks it again at each use. A plan
 * change rebuilds the goods and puts the piece straight on its tile. A walk reports passed tiles
 * to the board through OnTileSkip, which may queue closing effects, and OnTileLand runs that
 * queue. The routines hold cancellation tokens, so that a view destroyed during a wait is not used
 * afterwards.
 */
#include "features/tollmere/lounge/board/TollmereBoardViews.h"

#include "comms/models/features/FeatureSkin.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/tollmere/lounge/board/TollmereRoutines.h"
#include "ui/assets/images/DynamicImage.h"
#include "ui/widgets/FrameAnimations.h"

#include <cmath>

namespace zuviva {

namespace C = TollmereLoungeConstants;

namespace {

// Reaches receivers on inactive nodes too, as a template may come with parts switched off.
void GiveHost(const engine::Ref<engine::Node>& root, const std::shared_ptr<IBaseFeature>& host) {
    if (!root || !host)
        return;
    for (const auto& receiver : root->GetComponentsInChildren<IBaseFeatureReceiver>(true))
        receiver->SetBaseFeature(host);
}

/// Puts a node at a place in its parent, keeping its rectangle's place in step so that layout does not move it back.
void PlaceAt(const engine::Ref<engine::Node>& node, glm::vec3 local) {
    auto live = node.Lock();
    if (!live)
        return;
    live->SetLocalPosition(local);
    if (auto rect = live->GetComponent<engine::RectTransform>().Lock())
        rect->AdoptPosition();
}

// A duration of zero or less finishes without suspending and without looking at the token, so a
// routine that has to stop there must check the token itself.
engine::Task<> Wait(float seconds, engine::CancellationToken token) {
    if (seconds > 0)
        co_await engine::Delay(engine::Seconds(seconds), token);
}

} // namespace

// Prepares what it makes in two steps: the skin's sprites go into the dynamic images, then the
// base feature goes to its receivers. An empty name gives an empty reference, which BuildBoard
// takes as a missing template. Skin entries without a sprite are left out of the list.
engine::Ref<engine::Node> InstantiateTollmereSkinTemplate(ITollmereController& controller, const std::string& name,
                                                          const engine::Ref<engine::Node>& parent) {
    if (name.empty())
        return {};
    auto made = controller.InstantiateSkinTemplate(name, parent);
    auto node = made.Lock();
    if (!node)
        return made;
    Skin images;
    if (auto skin = controller.skin())
        for (const auto& [key, sprite] : skin->sprites)
            if (sprite)
                images.emplace_back(key, *sprite);
    FeatureImageUtils::PopulateDynamicImages(*node, &images);
    GiveHost(made, controller.baseFeature());
    return made;
}

// ---- the board -----------------------------------------------------------------------------------------------

void TollmereBoardView::Describe(engine::ComponentDescription<TollmereBoardView>& description) {
    description.Field("_waitBeforeDoubleEffect", &TollmereBoardView::_waitBeforeDoubleEffect)
        .Field("_waitBetweenDoubleEffect", &TollmereBoardView::_waitBetweenDoubleEffect);
}

// The order matters at the end: UpdateView dresses the tiles that BuildBoard has listed, and
// before that it would find none.
void TollmereBoardView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    live->onPlanChanged.Subscribe(*this, [this] { UpdateView(); });
    // The start lights the tiles one after another in a coroutine run by the host, while the end
    // of the timer clears them all in one pass.
    live->onDoublePrizeStart.Subscribe(*this, [this] {
        if (auto host = _iTollmere ? _iTollmere.Lock()->baseFeature() : nullptr)
            host->StartCoroutine(ViewRoutine(*this, &TollmereBoardView::DoubleHighlightWave));
    });
    // With playIdle false this only lowers the flag and forces no state on layer 1; what follows
    // is up to the animators.
    live->onDoublePrizeTimerEnd.Subscribe(*this, [this] { SetDoubleHighlight(false, false); });
    BuildBoard();
    UpdateView();
}

// Retries a highlight that SetDoubleHighlight has put aside. Each try either applies it and clears
// the pending pair, or stores it again for the next update.
void TollmereBoardView::OnUpdate(float) {
    if (_pendingHighlight)
        SetDoubleHighlight(_pendingHighlight->first, _pendingHighlight->second);
}

// The queued effects capture this view by raw pointer, so they must not outlive it.
void TollmereBoardView::OnDestroyed() {
    // The subscriptions end with this view, which owns them.
    _onPostMove.clear();
}

// Makes the tiles once. _built is set before the template is asked for, so a skin without one
// leaves a built board of zero tiles: TilesAmount then returns 0 and MoveCharacter skips the move,
// whereas a board not yet built throws.
void TollmereBoardView::BuildBoard() {
    auto controller = _iTollmere.Lock();
    if (!controller || _built)
        return;
    _built = true;
    _tilesRoot = InstantiateTollmereSkinTemplate(*controller, controller->GetTilesPrefab(), GetNode());
    _tilesObjects.clear();
    auto root = _tilesRoot.Lock();
    if (!root) {
        engine::LogError("{0} : the skin has no tiles template", "TollmereBoardView");
        return;
    }
    for (const auto& tile : root->Children()) {
        // A tile's anchor is the first child of its first child.
        auto face = tile->ChildCount() > 0 ? tile->Child(0) : engine::Ref<engine::Node>();
        // Three cases: the grandchild if there is one, else the child, else the tile itself. Each
        // tile thus adds exactly one entry, and the index in _tilesObjects is the tile id.
        auto anchor = face && face.Lock()->ChildCount() > 0 ? face.Lock()->Child(0) : face;
        _tilesObjects.push_back(anchor ? anchor : tile);
    }
    // Both lists run parallel to _tilesObjects, with one slot for each tile id; later code indexes
    // them without growing them.
    _tilesInstances.assign(_tilesObjects.size(), {});
    _decorations.assign(_tilesObjects.size(), {});
}

int TollmereBoardView::TilesAmount() {
    if (!_built)
        throw std::logic_error("TollmereBoardView: the board is asked for its tiles before it was built");
    return static_cast<int>(_tilesObjects.size());
}

// An id out of range falls back to tile 0: with 40 tiles, both -1 and 40 give the first one. The
// two animator lookups below answer the same ids with an empty reference instead.
engine::Ref<engine::Node> TollmereBoardView::GetTile(int tileId) {
    if (_tilesObjects.empty())
        return {};
    if (tileId < 0 || tileId >= static_cast<int>(_tilesObjects.size()))
        tileId = 0;
    return _tilesObjects[static_cast<std::size_t>(tileId)];
}

// Searches upward from the anchor, so it finds the tile's animator and not that of the goods hung
// under the anchor, which GetTileGoodsAnimator returns.
engine::Ref<engine::Animator> TollmereBoardView::TileAnimator(int tileId) const {
    if (tileId < 0 || tileId >= static_cast<int>(_tilesObjects.size()))
        return {};
    auto anchor = _tilesObjects[static_cast<std::size_t>(tileId)].Lock();
    return anchor ? anchor->GetComponentInParent<engine::Animator>(true) : engine::Ref<engine::Animator>();
}

engine::Ref<engine::Animator> TollmereBoardView::GetTileGoodsAnimator(int tileId) {
    if (tileId < 0 || tileId >= static_cast<int>(_tilesInstances.size()))
        return {};
    const auto index = static_cast<std::size_t>(tileId);
    // _tilesInstances keeps its old entry when a tile loses its goods, so the decoration slot
    // decides whether that entry still counts.
    return _decorations[index] ? _tilesInstances[index] : engine::Ref<engine::Animator>();
}

void TollmereBoardView::UpdateView() {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    // This also runs as a handler of onPlanChanged, so a failure is logged here and does not
    // travel to whoever raised the event.
    try {
        UpdateTileGoodsPrefabs();
        const bool doubled = controller->isDoublePrizeActive();
        SetDoubleHighlight(doubled, true);
    } catch (const std::exception& error) {
        engine::LogError("{0} encountered an error {1}", "TollmereBoardView", error.what());
    }
}

void TollmereBoardView::SetDoubleHighlight(bool on, bool playIdle) {
    // The tiles' animators take their states when the board world wakes: until then the highlight waits.
    for (int tile = 0; tile < static_cast<int>(_tilesInstances.size()); ++tile)
        if (auto animator = TileAnimator(tile).Lock(); animator && !animator->Controller()) {
            // One tile whose animator is not ready holds back the whole pass, so that it does not
            // light just a part of the board. A tile with no animator at all holds back nothing. A
            // newer request overwrites the waiting one.
            _pendingHighlight = std::pair{on, playIdle};
            return;
        }
    _pendingHighlight.reset();
    for (int tile = 0; tile < static_cast<int>(_tilesInstances.size()); ++tile) {
        auto animator = TileAnimator(tile).Lock();
        if (!animator)
            continue;
        animator->SetBool(PARAMETER_DOUBLE, on);
        if (playIdle)
            animator->Play(on ? ANIMATION_DOUBLE_IDLE : ANIMATION_OFF, 1);
    }
}

// Rebuilds the goods from scratch on every update: the old ones go first, then the controller is
// asked tile by tile. An empty name means a tile without goods, whose slot stays empty.
void TollmereBoardView::UpdateTileGoodsPrefabs() {
    auto controller = _iTollmere.Lock();
    for (auto& decoration : _decorations)
        if (auto live = decoration.Lock())
            live->DestroyAndDetach();
    for (int tile = 0; tile < static_cast<int>(_tilesObjects.size()); ++tile) {
        const auto index = static_cast<std::size_t>(tile);
        _decorations[index] = {};
        const auto name = controller->GetTileGoodsPrefab(tile);
        if (name.empty())
            continue;
        auto made = InstantiateTollmereSkinTemplate(*controller, name, _tilesObjects[index]);
        auto node = made.Lock();
        if (!node)
            continue;
        _decorations[index] = made;
        if (auto animator = node->GetComponent<engine::Animator>())
            _tilesInstances[index] = animator;
        else
            engine::LogError("{0} :: no animator on tile goods prefab. index: {1}", "UpdateTileGoodsPrefabs", tile);
    }
}

// WalkTo calls this for each tile it passes, but not for the one it ends on. A go tile also gets a
// waiting state on layer 1, which the effect queued here ends after the landing.
void TollmereBoardView::OnTileSkip(int tileId) {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    const auto type = controller->GetTileType(tileId).first;
    auto animator = TileAnimator(tileId).Lock();
    if (!animator) {
        engine::LogError("Missing animator on tile with id:{0} of type:{1}", tileId, TileTypeName(type));
        return;
    }
    animator->Play(ANIMATION_PASSED, 0);
    if (type != eTileType::go)
        return;
    animator->Play(ANIMATION_GO_AWAIT_DELIVERY, 1);
    // Captures the tile id and not the animator, and looks up both the tile and the controller
    // when it runs, since either may be gone by then.
    _onPostMove.emplace_back([this, tileId] {
        if (auto tile = TileAnimator(tileId).Lock())
            tile->Play(ANIMATION_GO_OFF, 1);
        if (auto live = _iTollmere.Lock())
            live->onGoBarParticleRequest.Raise(false);
    });
}

// Plays the tile's landing, then a part chosen by type, then the queued effects. Teleport and
// prison add nothing of their own, go requests the bar's particles, and the other types play the
// landing of their goods. So a piece that passes go and lands on goods raises
// onGoBarParticleRequest with false, after the goods have played.
engine::Task<> TollmereBoardView::OnTileLand(int tileId, eTileType tileType) {
    const auto alive = DestroyToken();
    auto animator = TileAnimator(tileId);
    if (!animator) {
        engine::LogError("Missing animator on tile with id:{0} of type:{1}", tileId, TileTypeName(tileType));
        co_return;
    }
    co_await AnimatorExtensions::PlaySingleState(animator, ANIMATION_LAND, 0);
    // PlaySingleState is given no token, so cancellation is checked by hand before the view's
    // members are used again.
    alive.ThrowIfCanceled();
    switch (tileType) {
    case eTileType::teleport:
    case eTileType::prison:
        break;
    case eTileType::go:
        if (auto controller = _iTollmere.Lock())
            controller->onGoBarParticleRequest.Raise(true);
        break;
    default:
        co_await TileGoodsActivationRoutine(tileId);
        alive.ThrowIfCanceled();
        break;
    }
    // The queue is emptied before its entries run, so each runs once and one that queued another
    // would not disturb the loop.
    auto bursts = std::exchange(_onPostMove, {});
    for (const auto& burst : bursts)
        burst();
}

engine::Task<> TollmereBoardView::TileGoodsActivationRoutine(int tileId) {
    if (auto decoration = GetTileGoodsAnimator(tileId))
        co_await AnimatorExtensions::PlaySingleState(decoration, ANIMATION_LAND, 0);
}

// Lights the tiles in the order of their ids. With a first wait of 0.5 seconds and a gap of 0.1,
// tile 3 lights about 0.8 seconds after the start. The sound is asked for at every tile, even
// where the animator is not ready and is passed over.
engine::Task<> TollmereBoardView::DoubleHighlightWave() {
    const auto alive = DestroyToken();
    co_await Wait(_waitBeforeDoubleEffect, alive);
    for (int tile = 0; tile < static_cast<int>(_tilesInstances.size()); ++tile) {
        if (auto animator = TileAnimator(tile).Lock(); animator && animator->Controller())
            animator->SetBool(PARAMETER_DOUBLE, true);
        if (auto controller = _iTollmere.Lock())
            controller->baseFeature()->PlaySound(std::string(C::SOUND_DOUBLE_PRIZE_TILE), false);
        co_await Wait(_waitBetweenDoubleEffect, alive);
    }
}

// ---- the piece -----------------------------------------------------------------------------------------------

void TollmerePlayerCharacterView::Describe(engine::ComponentDescription<TollmerePlayerCharacterView>& description) {
    using Self = TollmerePlayerCharacterView;
    description.Field("_anim", &Self::_anim)
        .Field("_goodsContainer", &Self::_goodsContainer)
        .Field("_userImage", &Self::_userImage)
        .Field("_avatarContainer", &Self::_avatarContainer)
        .Field("_goodsAnim", &Self::_goodsAnim)
        .Field("_goodsDeliveryDuration", &Self::_goodsDeliveryDuration)
        .Field("_regularSingleTileWalkDuration", &Self::_regularSingleTileWalkDuration)
        .Field("_walkEase", &Self::_walkEase)
        .Field("_waitBeforeBanana", &Self::_waitBeforeBanana)
        .Field("_bananaWalkDuration", &Self::_bananaWalkDuration)
        .Field("_bananaEase", &Self::_bananaEase)
        .Field("_offsetFromTilePosition", &Self::_offsetFromTilePosition)
        .Field("_waitBeforeCharacterStartTeleport", &Self::_waitBeforeCharacterStartTeleport)
        .Field("_waitBeforeCharacterEndTeleport", &Self::_waitBeforeCharacterEndTeleport)
        .Action("AnimationEventPlayReceiveGoodsSound", &Self::AnimationEventPlayReceiveGoodsSound);
}

void TollmerePlayerCharacterView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    // The board makes its tiles in the same binding pass, perhaps after this view: the piece waits a frame.
    if (auto host = live->baseFeature())
        host->StartCoroutine(ViewRoutine(*this, &TollmerePlayerCharacterView::PlaceAfterAFrame));
    live->onPlanChanged.Subscribe(*this, [this] { UpdateView(); });
    SetAvatar();
}

engine::Task<> TollmerePlayerCharacterView::PlaceAfterAFrame() {
    // The board world sleeps until the lounge has its texture, and its tiles stand in place once it is laid out.
    const auto alive = DestroyToken();
    co_await engine::NextFrame(alive);
    while (!GetNode()->ActiveInHierarchy())
        co_await engine::NextFrame(alive);
    co_await engine::NextFrame(alive);
    UpdateView();
}

std::shared_ptr<IBoardView> TollmerePlayerCharacterView::Board() const {
    // The board of this piece's own world, awake or not; the controller's lookup sees only a world that is awake.
    auto root = GetNode().Lock();
    while (root && root->Parent())
        root = root->Parent().Lock();
    if (root)
        if (auto board = root->GetComponentInChildren<IBoardView>(true))
            return board;
    auto controller = _iTollmere.Lock();
    return controller ? controller->GetBoardView() : nullptr;
}

// The result of GetUserImage picks one of two looks: true leaves the picture to the callback,
// false hides what the container holds and has the controller put an avatar there. The callback
// captures the image reference and not this view, so a picture that arrives late cannot touch a
// destroyed view.
void TollmerePlayerCharacterView::SetAvatar() {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    const bool hasImage = controller->GetUserImage([image = _userImage](std::shared_ptr<const engine::Sprite> picture) {
        if (auto live = image.Lock(); live && picture)
            live->SetSprite(*picture);
    });
    if (hasImage)
        return;
    if (auto container = _avatarContainer.Lock()) {
        for (const auto& child : container->Children())
            child->SetActive(false);
        controller->SetUserAvatar(_avatarContainer);
    }
}

// Takes the controller's tile as the truth and jumps there without a walk. If StandingPlace finds
// no tile it throws, and the piece stays where it was with a line in the log.
void TollmerePlayerCharacterView::UpdateView() {
    try {
        auto controller = _iTollmere.Lock();
        if (!controller)
            return;
        _lastTileId = controller->playerCurrentTile();
        PlaceAt(GetNode(), StandingPlace(_lastTileId));
    } catch (const std::exception& error) {
        engine::LogError("{0} failed to update. exception: {1}", "TollmerePlayerCharacterView", error.what());
    }
}

// The offset is added after the conversion, so it counts in the parent's units: a tile at (2, 0,
// 0) in that space with an offset of (0, 0.5, 0) gives (2, 0.5, 0).
glm::vec3 TollmerePlayerCharacterView::StandingPlace(int tileId) const {
    auto board = Board();
    auto tile = board ? board->GetTile(tileId).Lock() : nullptr;
    if (!tile)
        throw std::runtime_error("the board has no tiles");
    // In the board's own space, which the cameras move and scale while the piece walks.
    auto parent = GetNode()->Parent().Lock();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(tile->WorldPosition()) : tile->WorldPosition();
    return local + _offsetFromTilePosition;
}

void TollmerePlayerCharacterView::PlaySound(std::string_view name) const {
    if (auto controller = _iTollmere.Lock())
        if (auto host = controller->baseFeature())
            host->PlaySound(std::string(name), false);
}

void TollmerePlayerCharacterView::AnimationEventPlayReceiveGoodsSound() {
    PlaySound(C::SOUND_RECEIVE_GOODS);
}

// The range check serves the slide and the teleport as well: GetTile answers a bad id with tile 0,
// so the piece would go there while _lastTileId held the bad id.
engine::Task<> TollmerePlayerCharacterView::MoveCharacter(int tileId, eMoveType moveType) {
    auto board = Board();
    const int tiles = board ? board->TilesAmount() : 0;
    if (tileId < 0 || tileId >= tiles) {
        // A walk toward a tile that is not on the board would never arrive: the piece stays, and the turn goes on.
        engine::LogError("TollmerePlayerCharacterView: tile {0} is not on the board of {1} tiles; the move is skipped",
                         tileId, tiles);
        co_return;
    }
    switch (moveType) {
    case eMoveType::regular:
        co_await WalkTo(tileId);
        break;
    case eMoveType::banana:
        co_await SlideTo(tileId);
        break;
    case eMoveType::teleport:
        co_await TeleportTo(tileId);
        break;
    }
}

// Walks forward only, one tile at a time, and wraps after the last: on 40 tiles, from 38 to 1, it
// visits 39, 0 and 1 and reports 39 and 0 as passed. A target equal to _lastTileId ends at once,
// without a full lap.
engine::Task<> TollmerePlayerCharacterView::WalkTo(int tileId) {
    const auto alive = engine::CancellationToken::Linked({DestroyToken(), _moves->Token()});
    while (_lastTileId != tileId) {
        auto board = Board();
        if (!board)
            co_return;
        const int tiles = board->TilesAmount();
        // The id moves on before the step is shown, so a walk cancelled in mid-step leaves it at
        // the tile being entered. The lower bound of 1 keeps the remainder from dividing by zero.
        _lastTileId = (_lastTileId + 1) % std::max(tiles, 1);
        engine::LogInfo("Move to tile {0}", _lastTileId);
        if (auto anim = _anim.Lock())
            anim->Play("walk", 0);
        // The tween itself is not awaited; a delay of the same length stands for its end. The
        // floor of 0.01 seconds keeps both positive when the configured duration is zero.
        const auto step = engine::Seconds(std::max(_regularSingleTileWalkDuration, 0.01F));
        engine::Tweens::MoveLocal(GetNode(), StandingPlace(_lastTileId), step).SetEase(_walkEase);
        co_await engine::Delay(step, alive);
        PlaySound(C::SOUND_TILE_SKIP);
        if (_lastTileId != tileId)
            board->OnTileSkip(_lastTileId);
    }
}

// Goes straight to the target in a single tween, so the tiles between are not reported to the
// board.
engine::Task<> TollmerePlayerCharacterView::SlideTo(int tileId) {
    const auto alive = engine::CancellationToken::Linked({DestroyToken(), _moves->Token()});
    _lastTileId = tileId;
    co_await Wait(_waitBeforeBanana, alive);
    if (auto anim = _anim.Lock())
        anim->Play("banana", 0);
    PlaySound(C::SOUND_TILE_BANANA);
    const auto slide = engine::Seconds(std::max(_bananaWalkDuration, 0.01F));
    engine::Tweens::MoveLocal(GetNode(), StandingPlace(tileId), slide).SetEase(_bananaEase);
    co_await engine::Delay(slide, alive);
}

// The goods on the old tile play "enter", the piece vanishes through its first animation, is
// placed on the target, and the goods there play "exit" before its second animation. A tile
// without a goods animator drops its part together with the wait for it.
engine::Task<> TollmerePlayerCharacterView::TeleportTo(int tileId) {
    const auto alive = engine::CancellationToken::Linked({DestroyToken(), _moves->Token()});
    auto board = Board();
    if (auto from = board ? board->GetTileGoodsAnimator(_lastTileId).Lock() : nullptr) {
        from->Play("enter", 0);
        // Released before the wait, so that the suspended routine does not keep the animator alive
        // if the goods are replaced meanwhile.
        from.reset();
        co_await Wait(_waitBeforeCharacterStartTeleport, alive);
    }
    if (_anim)
        co_await AnimatorExtensions::PlaySingleState(_anim, "teleportStart", 0);
    alive.ThrowIfCanceled();
    _lastTileId = tileId;
    PlaceAt(GetNode(), StandingPlace(tileId));
    if (auto to = board ? board->GetTileGoodsAnimator(tileId).Lock() : nullptr) {
        to->Play("exit", 0);
        to.reset();
        co_await Wait(_waitBeforeCharacterEndTeleport, alive);
    }
    if (_anim)
        co_await AnimatorExtensions::PlaySingleState(_anim, "teleportEnd", 0);
}

// The new source is in place before the old one is cancelled, so a move begun in answer to the
// cancellation is not stopped with it. Moves under way hold tokens of the old source, which the
// exchanged pointer keeps alive during the call. The delivery of goods does not listen to it.
void TollmerePlayerCharacterView::StopMoving() {
    std::exchange(_moves, std::make_shared<engine::CancellationSource>())->Cancel();
}

// The container is filled before the delivery animation starts. With no goods to show, the
// animation and its wait still run, so the routine takes the same time.
engine::Task<> TollmerePlayerCharacterView::OnTileGoodsReceived() {
    const auto alive = DestroyToken();
    auto controller = _iTollmere.Lock();
    auto goods = controller ? controller->GetTileGoods() : nullptr;
    if (auto host = controller ? controller->baseFeature() : nullptr; host && goods && _goodsContainer)
        host->PopulateGoods(_goodsContainer, *goods, eGoodsPrize::character);
    // Let go before suspending, so that the wait does not prolong the controller's life.
    controller.reset();
    if (auto anim = _goodsAnim.Lock())
        anim->Play("deliver", 0);
    co_await Wait(_goodsDeliveryDuration, alive);
}

// ---- the die -------------------------------------------------------------------------------------------------

void TollmereDiceRollerView::Describe(engine::ComponentDescription<TollmereDiceRollerView>& description) {
    using Self = TollmereDiceRollerView;
    description.Required("_diceDisplay", &Self::_diceDisplay)
        .Field("_anim", &Self::_anim)
        .Required("_dice1CodeRotation", &Self::_dice1CodeRotation)
        .Field("_waitDurationAfterRollDiceEnded", &Self::_waitDurationAfterRollDiceEnded)
        .Action("PlayDiceSound", &Self::PlayDiceSound);
}

// One table for both kinds of die: RollDiceRoutine turns the node by it, and ShownFace reads it
// backwards. The six turns must therefore stay distinct, or ShownFace would return the lowest
// value that matches.
std::optional<glm::vec3> TollmereDiceRollerView::FaceRotation(int value) {
    switch (value) {
    case 1:
        return glm::vec3(0, 0, 0);
    case 2:
        return glm::vec3(0, 90, 0);
    case 3:
        return glm::vec3(90, 0, 0);
    case 4:
        return glm::vec3(-90, 0, 0);
    case 5:
        return glm::vec3(0, -90, 0);
    case 6:
        return glm::vec3(0, 180, 90);
    default:
        return std::nullopt;
    }
}

void TollmereDiceRollerView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto display = _diceDisplay.Lock();
    if (!display)
        return;
    // Above the board and everything on it.
    if (auto canvas = display->GetComponent<engine::ui::Canvas>().Lock()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(DICE_DISPLAY_SORT_ORDER);
    }
    display->SetActive(false);
}

// The result is set before the roll starts, so it is already in place when the animation ends. A
// value outside 1 to 6 keeps the earlier turn, and the roll plays all the same. The wait for the
// animator gives up after three frames and goes on to play.
engine::Task<> TollmereDiceRollerView::RollDiceRoutine(int dice1, bool) {
    const auto alive = DestroyToken();
    if (auto display = _diceDisplay.Lock())
        display->SetActive(true);
    if (auto face = FaceRotation(dice1))
        if (auto inner = _dice1CodeRotation.Lock()) {
            if (auto flat = inner->GetComponent<TollmereDieFaces>())
                flat->SetTurn(*face);
            else
                inner->SetLocalEulerAngles(*face);
        }
    // The die was hidden: its animator takes its states when it starts, in a coming frame's update.
    for (int frame = 0; frame < 3 && _anim && !_anim.Lock()->HasStarted(); ++frame)
        co_await engine::NextFrame(alive);
    if (_anim)
        co_await AnimatorExtensions::PlayStates(_anim, ANIMATION_ROLL, 2, 0);
    alive.ThrowIfCanceled();
    co_await Wait(_waitDurationAfterRollDiceEnded, alive);
    if (auto display = _diceDisplay.Lock())
        display->SetActive(false);
    if (auto anim = _anim.Lock())
        anim->Play(ANIMATION_EMPTY, 0);
}

void TollmereDiceRollerView::PlayDiceSound() {
    if (auto controller = _iTollmere.Lock())
        if (auto host = controller->baseFeature())
            host->PlaySound(std::string(C::SOUND_ROLL_DICE), false);
}

void TollmereDieFaces::Describe(engine::ComponentDescription<TollmereDieFaces>& description) {
    description.Required("_face", &TollmereDieFaces::_face).Field("_spritePrefix", &TollmereDieFaces::_spritePrefix);
}

// For a roll of 2 the roller passes (0, 90, 0), ShownFace finds 2, and the sprite is the prefix
// followed by "2". A turn that matches no face leaves the sprite as it was.
void TollmereDieFaces::SetTurn(glm::vec3 degrees) {
    _turn = glm::quat(glm::radians(degrees));
    auto face = _face.Lock();
    if (auto shown = ShownFace(); face && shown)
        face->SetSprite(_spritePrefix + std::to_string(*shown));
}

// Compares rotations as quaternions, so different angles for the same turn still match. The
// absolute value is needed because q and -q are one rotation. A limit of 0.999 accepts a
// difference of about 5 degrees, twice the arc cosine of 0.999.
std::optional<int> TollmereDieFaces::ShownFace() const {
    for (int value = 1; value <= 6; ++value) {
        const glm::quat wanted(glm::radians(*TollmereDiceRollerView::FaceRotation(value)));
        if (std::abs(glm::dot(_turn, wanted)) > 0.999F)
            return value;
    }
    return std::nullopt;
}

} // namespace zuviva
