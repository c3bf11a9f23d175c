/*
 * Runs the prison screen of the lounge and its first-time tutorial, from the camera's zoom on the
 * tile to the screen's exit. SetModel binds texts, buttons, controller events and the dice sprite
 * lookup, and must come before the rest because every other step goes through the controller it
 * stores. Redraw then follows the controller's state, while EnterPrisonRoutine and the leaving
 * routines play the animated changes. The ways out set their own message and meet in
 * GetOutOfPrisonRoutine. Two flags tie this together: _wasInPrison says that a stay has been shown
 * and still needs its exit, and _isInExitRoutine keeps redraws and the timer's end from disturbing
 * an exit under way.
 */
#include "features/tollmere/lounge/prison/TollmerePrisonView.h"

#include "comms/models/features/FeatureSkin.h"
#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/tollmere/lounge/LoungeModules.h"
#include "ui/widgets/FrameAnimations.h"

#include <algorithm>

namespace zuviva {

namespace C = TollmereLoungeConstants;

namespace {

/// A tile's anchor, where the piece stands and the camera looks: the first child of its first child.
engine::Ref<engine::Node> TileAnchor(const engine::Ref<engine::Node>& tile) {
    // Each level may be missing, so a tile without a grandchild serves as its own anchor, and an
    // empty tile gives back an empty reference, which ZoomToTile takes as a reason not to move the
    // camera.
    auto first = tile ? tile->Child(0) : engine::Ref<engine::Node>();
    auto anchor = first ? first->Child(0) : engine::Ref<engine::Node>();
    return anchor ? anchor : tile;
}

/// Face `index` of a strip of six faces side by side.
engine::Sprite DiceFace(const engine::Sprite& strip, int index) {
    // Only the horizontal range is cut; the vertical one stays the strip's. With six faces, a
    // strip from u 0.2 to 0.8 has a face width of 0.1, so index 2 covers 0.4 to 0.5, and a strip
    // 600 wide gives a face 100 wide. The index is not checked here; the lookup in SetModel has
    // already refused values outside the strip.
    engine::Sprite face = strip;
    const float width = (strip.uvMax.x - strip.uvMin.x) / TollmerePrisonView::DICE_FACES;
    face.uvMin.x = strip.uvMin.x + width * static_cast<float>(index);
    face.uvMax.x = face.uvMin.x + width;
    face.size.x = strip.size.x / TollmerePrisonView::DICE_FACES;
    face.border = glm::vec4(0);
    // Each face gets a key of its own, such as the strip's key followed by "_2", so that two faces
    // of one strip are not taken for the same sprite.
    face.key = strip.key + "_" + std::to_string(index);
    return face;
}

/// The skin's dice faces when it brings them, else the app's own, under the skin's name.
std::shared_ptr<const engine::Sprite> DiceSpriteAsset(ITollmereController& controller) {
    const auto name = std::string(BaseTollmereController::SPRITE_ASSET_PRISON_DICE);
    if (auto skin = controller.skin(); skin && skin->spriteAssets.contains(name))
        return controller.GetPrisonDiceSpriteAsset();
    auto strip = engine::Service<engine::ui::Ui>().FindSprite(TollmerePrisonView::DICE_FACES_SPRITE);
    if (!strip)
        return nullptr;
    // The app's strip takes the asset's name, so the keys that DiceFace derives from it begin the
    // same way whichever name the strip was found under.
    strip->key = name;
    return std::make_shared<const engine::Sprite>(*strip);
}

/// Whether the app has dice faces of its own, without loading their page.
bool AppHasDiceFaces() {
    const auto& ui = engine::Service<engine::ui::Ui>();
    return ui.GetAtlas() && ui.GetAtlas()->Has(TollmerePrisonView::DICE_FACES_SPRITE);
}

} // namespace

void TollmerePrisonFtueView::Describe(engine::ComponentDescription<TollmerePrisonFtueView>& description) {
    description.Field("_container", &TollmerePrisonFtueView::_container)
        .Field("_tooltipText", &TollmerePrisonFtueView::_tooltipText);
}

// Decides on each enabling whether the tutorial still has to be shown. SetTutorialActive switches
// the node on without asking, so the saved flag is read here; a player who has seen it gets a
// hidden container and no subscriptions.
void TollmerePrisonFtueView::OnEnabled() {
    auto controller = _iTollmere.Lock();
    auto host = controller ? controller->baseFeature() : nullptr;
    const bool seen = host && host->LoadKeyValue(std::string(C::FTUE_PRISON));
    auto container = _container.Lock();
    if (!container)
        return;
    container->SetActive(!seen);
    if (seen || !controller)
        return;
    // Marks the tutorial as running, which OnDisabled needs to know before it drops the
    // subscriptions. Complete clears the mark again.
    _isInitialized = true;
    SetRollButtonHand(controller, true);
    if (_tooltipText) {
        _tooltip.Bind(_tooltipText);
        const auto roll = std::to_string(controller->outOfPrisonRequiredRoll());
        // The text's own pattern is filled first, then the host is asked for the localised one
        // with the same roll as argument.
        _tooltip.Show({roll});
        host->LocaliseText(_tooltipText, std::string(C::TEXT_KEY_PRISON_FTUE_TOOLTIP), {roll});
    }
    // The ids below are overwritten, so older subscriptions have to go first; once their ids were
    // lost they could no longer be removed.
    Unsubscribe();
    // Whichever comes first of a roll, leaving the prison or the end of the timer completes the
    // tutorial. Complete then drops all three, so the others cannot complete it again.
    _onRoll = controller->onRollClick.Subscribe(*this, [this] { Complete(); });
    _onLeaving = controller->onLeavingPrison.Subscribe(*this, [this] { Complete(); });
    _onTimerEnd = controller->onPrisonTimerEnd.Subscribe(*this, [this] { Complete(); });
}

void TollmerePrisonFtueView::OnDisabled() {
    if (_isInitialized)
        Unsubscribe();
}

void TollmerePrisonFtueView::Unsubscribe() {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    // The exchange empties the stored id as it hands it over, so calling this again, as Complete
    // followed by OnDisabled might, does not present an old id a second time.
    controller->onRollClick.Unsubscribe(std::exchange(_onRoll, {}));
    controller->onLeavingPrison.Unsubscribe(std::exchange(_onLeaving, {}));
    controller->onPrisonTimerEnd.Unsubscribe(std::exchange(_onTimerEnd, {}));
}

// Ends the tutorial for good: the saved key makes later calls of OnEnabled keep the container
// hidden. Without a controller nothing is saved or hidden, and the tutorial stays due.
void TollmerePrisonFtueView::Complete() {
    auto controller = _iTollmere.Lock();
    if (!controller) {
        engine::LogError("prison ftue complete was called but tollmere is null");
        return;
    }
    if (auto container = _container.Lock())
        container->SetActive(false);
    if (auto host = controller->baseFeature())
        host->SaveKeyValue(std::string(C::FTUE_PRISON), true);
    _isInitialized = false;
    SetRollButtonHand(controller, false);
    Unsubscribe();
}

void TollmerePrisonFtueView::SetRollButtonHand(const std::shared_ptr<ITollmereController>& controller, bool isActive) {
    // Module lookup needs the concrete base class. A controller of another type ends in the same
    // error branch as a null one.
    auto base = std::dynamic_pointer_cast<BaseTollmereController>(controller);
    if (!base) {
        engine::LogError("Couldn't change ftue hand state,controller was null");
        return;
    }
    auto button = FindLoungeModule<IRollButton>(*base);
    if (!button) {
        engine::LogError("Couldn't change ftue hand state,no roll button view found");
        return;
    }
    button->SetFtueHand(isActive);
}

void TollmerePrisonView::Describe(engine::ComponentDescription<TollmerePrisonView>& description) {
    // Only _container is declared as required. Optional parts such as the ad button are tested
    // where they are used, so a screen without them still works.
    description.Field("_anim", &TollmerePrisonView::_anim)
        .Required("_container", &TollmerePrisonView::_container)
        .Field("_normalView", &TollmerePrisonView::_normalView)
        .Field("_youreFreeScreen", &TollmerePrisonView::_youreFreeScreen)
        .Field("_prisonFtue", &TollmerePrisonView::_prisonFtue)
        .Field("_rollXToBreakFree", &TollmerePrisonView::_rollXToBreakFree)
        .Field("_gemCost", &TollmerePrisonView::_gemCost)
        .Field("_timer", &TollmerePrisonView::_timer)
        .Field("_yourFreeMsg", &TollmerePrisonView::_yourFreeMsg)
        .Field("_reducedCost", &TollmerePrisonView::_reducedCost)
        .Field("_gemBalance", &TollmerePrisonView::_gemBalance)
        .Field("_payGemsButton", &TollmerePrisonView::_payGemsButton)
        .Field("_watchAdButton", &TollmerePrisonView::_watchAdButton)
        .Field("_youAreFreeMsg", &TollmerePrisonView::_youAreFreeMsg)
        .Field("_zoomTransitionDuration", &TollmerePrisonView::_zoomTransitionDuration)
        .Field("_centerTransitionDuration", &TollmerePrisonView::_centerTransitionDuration)
        .Field("_returnToNormalTransitionDuration", &TollmerePrisonView::_returnToNormalTransitionDuration)
        .Field("_priceReductionWaitWhenLeavingPrison", &TollmerePrisonView::_priceReductionWaitWhenLeavingPrison);
}

int TollmerePrisonView::RequiredRollFace(int outOfPrisonRequiredRoll) {
    // Rolls count from 1 and faces from 0, so a required roll of 6 gives face 5. The clamp keeps
    // odd values on the strip: 0 would give -1 and becomes 0, and 9 would give 8 and becomes the
    // last face.
    return std::clamp(outOfPrisonRequiredRoll - 1, 0, DICE_FACES - 1);
}

// Null when the controller is gone or is not a BaseTollmereController. Methods that need lounge
// modules go through this; those content with the interface lock _iTollmere directly.
std::shared_ptr<BaseTollmereController> TollmerePrisonView::Controller() const {
    return std::dynamic_pointer_cast<BaseTollmereController>(_iTollmere.Lock());
}

// A reference that does not keep the view alive. Routines take one before they wait and test it
// afterwards, because the view may be destroyed meanwhile and its members must then not be
// touched.
engine::Ref<TollmerePrisonView> TollmerePrisonView::Self() {
    return engine::Ref<TollmerePrisonView>(std::static_pointer_cast<TollmerePrisonView>(SharedFromThis()));
}

void TollmerePrisonView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    // The texts' template contents are their patterns: each showing fills them again from the start.
    _rollText.Bind(_rollXToBreakFree);
    _freeText.Bind(_yourFreeMsg);
    _reducedText.Bind(_reducedCost);
    if (auto button = _payGemsButton.Lock()) {
        // The earlier subscription goes first, so that setting a model again does not make one tap
        // pay twice.
        button->clicked.Unsubscribe(_payClicked);
        _payClicked = button->clicked.Subscribe(*this, [this] { OnPayGems(); });
    }
    if (auto button = _watchAdButton.Lock()) {
        button->clicked.Unsubscribe(_adClicked);
        _adClicked = button->clicked.Subscribe(*this, [this] { OnWatchAd(); });
    }
    live->onLoungeLoadingFinish.Subscribe(*this, [this] { Redraw(); });
    live->onPlanChanged.Subscribe(*this, [this] { Redraw(); });
    live->onTurnEnd.Subscribe(*this, [this] { Redraw(); });
    live->onPrisonTimerUpdate.Subscribe(*this, [this](int seconds) { ShowTimer(seconds); });
    live->onPrisonTimerEnd.Subscribe(*this, [this] { OnTimerEnd(); });
    live->onGemBalanceChange.Subscribe(*this, [this] { ShowGems(); });
    // The lookup of an earlier model would go on answering for its key, so it is removed before a
    // new one is chosen. An empty _diceFacesKey from here on means that there are no faces, and
    // ShowPrison then leaves the dice tag out.
    if (_spriteLookup)
        engine::Service<engine::ui::Ui>().RemoveSpriteAssetLookup(*_spriteLookup);
    _spriteLookup.reset();
    _diceFacesKey.clear();
    // The skin's faces are the skin's own; the app's are found when a text first shows one, so that their page loads
    // with the prison and not with the lounge.
    std::shared_ptr<const engine::Sprite> skinFaces;
    if (auto skin = live->skin();
        skin && skin->spriteAssets.contains(std::string(BaseTollmereController::SPRITE_ASSET_PRISON_DICE)))
        skinFaces = live->GetPrisonDiceSpriteAsset();
    if (skinFaces)
        _diceFacesKey = skinFaces->key;
    else if (AppHasDiceFaces())
        _diceFacesKey = std::string(BaseTollmereController::SPRITE_ASSET_PRISON_DICE);
    if (!_diceFacesKey.empty())
        _spriteLookup = engine::Service<engine::ui::Ui>().AddSpriteAssetLookup(
            [key = _diceFacesKey, faces = std::make_shared<std::shared_ptr<const engine::Sprite>>(skinFaces),
             controller](std::string_view name, int index) -> std::optional<engine::Sprite> {
                // Other names and indices outside the strip are declined, since this callback
                // answers for the dice key alone.
                if (name != key || index < 0 || index >= DICE_FACES)
                    return std::nullopt;
                // A strip that could not be found stays null, so the next request tries again.
                if (!*faces)
                    if (auto owner = controller.Lock())
                        *faces = DiceSpriteAsset(*owner);
                if (!*faces)
                    return std::nullopt;
                return DiceFace(**faces, index);
            });
    if (auto anim = Playable(_anim))
        anim->SetKeepStateOnDisable(true);
}

void TollmerePrisonView::OnDestroyed() {
    if (_spriteLookup)
        engine::Service<engine::ui::Ui>().RemoveSpriteAssetLookup(*_spriteLookup);
    _spriteLookup.reset();
}

// Brings the screen in line with the controller after loading, a plan change or a turn's end. In
// prison it shows the idle screen at once, without the entry animation; out of prison after a
// shown stay it starts the exit; otherwise the container is simply hidden. During an exit it does
// nothing, as it would undo what the exit has set.
void TollmerePrisonView::Redraw() {
    if (_isInExitRoutine)
        return;
    try {
        auto controller = Controller();
        if (!controller)
            return;
        const bool inPrison = controller->isInPrison();
        if (auto container = _container.Lock())
            container->SetActive(inPrison || _wasInPrison);
        if (inPrison) {
            ShowPrison();
            SetTutorialActive(true);
            if (auto anim = Playable(_anim))
                anim->Play(ANIMATION_IDLE);
            if (auto decoration = Playable(TileDecoration(controller->playerCurrentTile())))
                decoration->Play(TILE_IDLE_IN);
        } else if (_wasInPrison) {
            // The routine is started through the feature with a reference to the view, and becomes
            // an empty routine if the view is gone by the time it starts.
            controller->baseFeature()->StartCoroutine([self = Self()](engine::CancellationToken) {
                auto view = self.Lock();
                return view ? view->GetOutOfPrisonRoutine() : NoRoutine();
            });
        }
    } catch (const std::exception& error) {
        engine::LogError("{0} encountered an error {1}", "TollmerePrisonView", error.what());
    }
}

void TollmerePrisonView::ShowPrison() {
    auto controller = Controller();
    if (!controller)
        return;
    if (auto normal = _normalView.Lock())
        normal->SetActive(true);
    if (auto free = _youreFreeScreen.Lock())
        free->SetActive(false);
    if (auto button = _watchAdButton.Lock())
        button->GetNode()->SetActive(controller->isPrisonAdAvailable());
    const int cost = controller->prisonGemCost();
    if (auto text = _gemCost.Lock())
        text->SetText(std::to_string(cost));
    // The price drop is counted from the last shown cost, and only within one stay. From 50 to 40
    // it is 10 and the label appears; on the first showing, or when the cost stays equal or rises,
    // it is below 1 and the label is hidden.
    const int drop = _wasInPrison ? _lastGemCost - cost : 0;
    _lastGemCost = cost;
    if (auto reduced = _reducedCost.Lock()) {
        reduced->GetNode()->SetActive(drop >= 1);
        if (drop >= 1) {
            _reducedText.Show({std::to_string(drop)});
            if (auto tween = Playable(reduced->GetNode()->GetComponent<engine::Animator>()))
                tween->PlayAt(ANIMATION_ENTER, 0, 0);
        }
    }
    ShowGems();
    if (_rollText) {
        // The tag names the dice key and the face, which the lookup from SetModel turns into a
        // sprite. A required roll of 5 asks for index 4.
        const int face = RequiredRollFace(controller->outOfPrisonRequiredRoll());
        const auto tag = _diceFacesKey.empty()
                             ? std::string()
                             : "<sprite=\"" + _diceFacesKey + "\" index=" + std::to_string(face) + ">";
        _rollText.Show({tag});
        controller->baseFeature()->LocaliseText(_rollXToBreakFree, std::string(C::TEXT_KEY_PRISON_ROLL_TO_BREAK),
                                                {tag});
    }
    // Fills the timer at once, without waiting for the next timer update.
    ShowTimer(controller->prisonRemainingSeconds());
    // From now on a Redraw that finds the player free starts the exit, and the next ShowPrison
    // compares costs.
    _wasInPrison = true;
}

void TollmerePrisonView::ShowGems() {
    auto controller = Controller();
    if (auto text = _gemBalance.Lock(); text && controller)
        text->SetText(std::to_string(controller->gemBalance()));
}

void TollmerePrisonView::ShowTimer(int seconds) {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    if (auto host = controller->baseFeature())
        host->SetTimerText(_timer, seconds);
}

void TollmerePrisonView::OnPayGems() {
    auto controller = _iTollmere.Lock();
    // Taps count only while the controller accepts input and the player is still in prison.
    // TimerLeaveRoutine switches input off, so a tap during that exit does not spend gems.
    if (controller && controller->isInteractable() && controller->isInPrison())
        controller->TryPayGemsToEscapePrison();
}

void TollmerePrisonView::OnWatchAd() {
    auto controller = _iTollmere.Lock();
    if (controller && controller->isInteractable() && controller->isInPrison())
        controller->WatchPrisonAd();
}

void TollmerePrisonView::SetTutorialActive(bool active) {
    if (auto ftue = _prisonFtue.Lock())
        ftue->GetNode()->SetActive(active);
}

// Arguments fill the message's pattern, as the dice value does for an exit by roll. An empty list
// shows the fixed text instead.
void TollmerePrisonView::SetFreeMessage(const std::vector<std::string>& args) {
    if (!_yourFreeMsg) {
        engine::LogError("_yourFreeMsg is null");
        return;
    }
    if (args.empty())
        _freeText.ShowPlain(_youAreFreeMsg);
    else
        _freeText.Show(args);
}

engine::Ref<engine::Animator> TollmerePrisonView::TileDecoration(int tileId) const {
    auto controller = Controller();
    auto board = controller ? FindLoungeModule<IBoardView>(*controller) : nullptr;
    auto tile = board ? board->GetTile(tileId) : engine::Ref<engine::Node>();
    if (!tile)
        return {};
    return tile->GetComponentInChildren<engine::Animator>(true);
}

// Moves the camera to the tile, plays the tile's decoration, then starts the camera's second move.
// Without a camera, board or anchor it returns early, and the callers carry on with the screen
// unzoomed. The state name is taken by value because it is used after a wait, when a caller's
// temporary could be gone.
engine::Task<> TollmerePrisonView::ZoomToTile(int tileId, std::string decorationState, bool entering) {
    auto controller = Controller();
    auto camera = controller ? FindLoungeModule<ICameraView>(*controller) : nullptr;
    auto board = controller ? FindLoungeModule<IBoardView>(*controller) : nullptr;
    if (!camera || !board)
        co_return;
    auto anchor = TileAnchor(board->GetTile(tileId));
    if (!anchor)
        co_return;
    co_await camera->ZoomToTarget(anchor->WorldPosition(), 1, _zoomTransitionDuration, eCameraBlendStyle::EaseInOut);
    if (auto decoration = Playable(TileDecoration(tileId)); decoration && decoration->HasState(decorationState))
        co_await AnimatorExtensions::PlaySingleState(decoration, decorationState);
    // The swing back runs on while the screen comes in.
    const float duration = entering ? _centerTransitionDuration : _returnToNormalTransitionDuration;
    controller->baseFeature()->StartCoroutine([camera, duration, entering](engine::CancellationToken) {
        return entering ? camera->ChangeToCenterCamera(duration, eCameraBlendStyle::EaseInOut)
                        : camera->ReturnToPlayerFollowCam(duration, eCameraBlendStyle::EaseInOut);
    });
}

// The animated way in: the container is switched on, the camera zooms, the screen is filled and
// enters, and the tutorial comes last so that it does not cover the entry.
engine::Task<> TollmerePrisonView::EnterPrisonRoutine() {
    auto self = Self();
    if (auto container = _container.Lock())
        container->SetActive(true);
    auto controller = Controller();
    if (controller)
        co_await ZoomToTile(controller->playerCurrentTile(), TILE_TRANSITION_IN, true);
    // The zoom takes time, so the view is tested again before its members are used.
    if (!self)
        co_return;
    ShowPrison();
    if (auto anim = Playable(_anim); anim && anim->HasState(ANIMATION_ENTER))
        co_await AnimatorExtensions::PlaySingleState(anim, ANIMATION_ENTER);
    if (self)
        SetTutorialActive(true);
}

engine::Task<> TollmerePrisonView::LeavePrisonByRollRoutine(int diceValue) {
    auto self = Self();
    const auto value = std::to_string(diceValue);
    SetFreeMessage({value});
    if (auto controller = _iTollmere.Lock())
        controller->baseFeature()->LocaliseText(_yourFreeMsg, std::string(C::TEXT_KEY_PRISON_ITS_A), {value});
    co_await GetOutOfPrisonRoutine();
}

engine::Task<> TollmerePrisonView::LeavePrisonByPayingGemsOrAd() {
    // A second request during an exit is dropped, so the message and the animation are not started
    // over.
    if (_isInExitRoutine)
        co_return;
    SetFreeMessage({});
    if (auto controller = _iTollmere.Lock())
        controller->baseFeature()->LocaliseText(_yourFreeMsg, std::string(C::TEXT_KEY_PRISON_YOU_ARE_FREE));
    co_await GetOutOfPrisonRoutine();
}

engine::Task<> TollmerePrisonView::LeavePrisonByGemsReachingZeroRoutine() {
    if (_isInExitRoutine)
        co_return;
    auto self = Self();
    // Set before the price animation, not only in GetOutOfPrisonRoutine, because a Redraw or the
    // timer's end during the delay would otherwise start an exit of its own.
    _isInExitRoutine = true;
    SetFreeMessage({});
    if (auto controller = _iTollmere.Lock())
        controller->baseFeature()->LocaliseText(_yourFreeMsg, std::string(C::TEXT_KEY_PRISON_YOU_ARE_FREE));
    if (auto reduced = _reducedCost.Lock()) {
        reduced->GetNode()->SetActive(true);
        // The whole remaining price counts as the reduction: with a last cost of 30 the label
        // shows 30 while the price itself goes to 0.
        _reducedText.Show({std::to_string(_lastGemCost)});
        if (auto tween = Playable(reduced->GetNode()->GetComponent<engine::Animator>()))
            tween->PlayAt(ANIMATION_ENTER, 0, 0);
    }
    if (auto text = _gemCost.Lock())
        text->SetText("0");
    // Gives the player time to see the price fall; the wait is tied to the view's destroy token.
    co_await engine::Delay(engine::Seconds(_priceReductionWaitWhenLeavingPrison), DestroyToken());
    co_await GetOutOfPrisonRoutine();
}

void TollmerePrisonView::OnTimerEnd() {
    // When another way out is already running, the timer's end has nothing left to do.
    if (_isInExitRoutine)
        return;
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    controller->baseFeature()->StartCoroutine([self = Self()](engine::CancellationToken) {
        auto view = self.Lock();
        return view ? view->TimerLeaveRoutine() : NoRoutine();
    });
}

engine::Task<> TollmerePrisonView::TimerLeaveRoutine() {
    if (_yourFreeMsg)
        _freeText.ShowPlain({});
    // The controls come back also when the leaving is cut short.
    struct GiveBack {
        engine::Ref<ITollmereController> controller;
        ~GiveBack() {
            if (auto live = controller.Lock())
                live->SetInteractable(true);
        }
    };
    if (auto live = _iTollmere.Lock())
        live->SetInteractable(false);
    // Lives in the routine's frame, so its destructor runs on a normal end, on an exception and
    // when the routine is destroyed while waiting. It holds the controller and not the view, and
    // so works after the view is gone.
    GiveBack giveBack{_iTollmere};
    co_await GetOutOfPrisonRoutine();
}

// The common exit. It does not test _isInExitRoutine itself, since
// LeavePrisonByGemsReachingZeroRoutine arrives with it already set. The free screen replaces the
// normal one only after the zoom, and the state is reset only after the exit animation.
engine::Task<> TollmerePrisonView::GetOutOfPrisonRoutine() {
    auto self = Self();
    _isInExitRoutine = true;
    SetTutorialActive(false);
    auto controller = Controller();
    if (controller)
        co_await ZoomToTile(controller->GetPrisonTileId(), TILE_TRANSITION_OUT, false);
    if (!self)
        co_return;
    if (auto free = _youreFreeScreen.Lock())
        free->SetActive(true);
    if (auto normal = _normalView.Lock())
        normal->SetActive(false);
    if (auto anim = Playable(_anim); anim && anim->HasState(ANIMATION_EXIT))
        co_await AnimatorExtensions::PlaySingleState(anim, ANIMATION_EXIT);
    if (!self)
        co_return;
    // Fetched afresh, as the stored controller may have changed or gone during the waits.
    controller = Controller();
    if (auto camera = controller ? FindLoungeModule<ICameraView>(*controller) : nullptr)
        controller->baseFeature()->StartCoroutine([camera](engine::CancellationToken) {
            return camera->ReturnToPlayerFollowCam(1, eCameraBlendStyle::EaseIn);
        });
    SetTutorialActive(false);
    for (const auto& node : {_container, _normalView, _youreFreeScreen})
        if (auto live = node.Lock())
            live->SetActive(false);
    // Both are reset together with the exit flag. Were _wasInPrison still set once the flag is
    // cleared, the next Redraw would play the exit again; the zeroed cost lets the next stay begin
    // without an old price.
    _wasInPrison = false;
    _lastGemCost = 0;
    _isInExitRoutine = false;
    if (controller)
        controller->ReportEvent(QuorvaleTollmereEvents::TollmereExitPrison);
}

} // namespace zuviva
