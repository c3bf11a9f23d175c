/*
 * Joins a match's controller and models to the views of the gameplay scene. OnCreated finds the
 * scene's parts and builds the camera, tile factory, board and flow view; OnStart then ties them
 * to the controller's clock, tokens and requests. Calls about the running match mostly pass on to
 * _view, which is given this screen back as its IGameScreenParts, and the nested Panel adapts each
 * side's panel for the same flows. App services are tested for before use, so the screen also runs
 * bare, without the app.
 */
#include "zuviva/screen/ZuvivaGameScreen.h"

#include "assets/skins/TileSkinsController.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "core/config/InitParams.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/window/Window.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/stars/StarsModel.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/input/PlayTileController.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/SfxType.h"
#include "zuviva/match/services/VibrationController.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/board/BoardVisualSettings.h"
#include "zuviva/screen/hud/HudEffects.h"
#include "zuviva/screen/hud/banners/GameInfoView.h"
#include "zuviva/screen/hud/banners/ZuvivaTitle.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"
#include "zuviva/screen/tiles/TileViewFactory.h"
#include "zuviva/screen/tiles/hand/PipSelectionView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <algorithm>
#include <utility>

namespace zuviva {
namespace {

// Tries the presets by number from 0 up to SoftImpact and compares names exactly. A preset
// numbered above SoftImpact would not be found, so the bound has to move if one is added after it.
std::optional<HapticPreset> HapticByName(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(HapticPreset::SoftImpact); ++i)
        if (ToString(static_cast<HapticPreset>(i)) == name)
            return static_cast<HapticPreset>(i);
    return std::nullopt;
}

// Without the app or its audio the sound is dropped silently, which lets a bare screen run the
// same code.
void PlayAppSound(std::string_view name) {
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->PlaySoundNamed(name);
}

void PlayAppHaptic(HapticPreset preset) {
    if (auto haptics = Platform().haptics)
        haptics->Play(preset);
}

// The panels' sounds are the effects of the same number.
static_assert(GroupName(static_cast<SfxType>(HudSound::Boneyard_Close)) == "Boneyard_Close");
static_assert(GroupName(static_cast<SfxType>(HudSound::Boneyard_Open)) == "Boneyard_Open");
static_assert(GroupName(static_cast<SfxType>(HudSound::Global_Timer_Start)) == "Global_Timer_Start");
static_assert(GroupName(static_cast<SfxType>(HudSound::Global_Timer_End)) == "Global_Timer_End");
static_assert(GroupName(static_cast<SfxType>(HudSound::Global_Timer_10_Sec)) == "Global_Timer_10_Sec");
static_assert(GroupName(static_cast<SfxType>(HudSound::Player_Blocked)) == "Player_Blocked");
static_assert(GroupName(static_cast<SfxType>(HudSound::End_Round_Board_Clearance)) == "End_Round_Board_Clearance");

/// The app's audio and haptics for the match screen's panels, and its switches for the settings menu.
class AppHudEffects final : public HudEffects {
public:
    // The cast is sound only while both enums give an effect the same number. The assertions above
    // hold them together, so renumbering one of those effects stops the build instead of playing
    // another sound.
    void PlaySound(HudSound sound) override { PlayAppSound(GroupName(static_cast<SfxType>(sound))); }
    void PlayHaptic(HapticPreset preset) override { PlayAppHaptic(preset); }
};

class AppHudSettings final : public HudSettings {
public:
    // With no audio to ask, the switch reads as on. The vibration switch goes the other way and
    // reads as off when there are no haptics.
    bool IsSfxOn() const override { return !Bg::HasC() || !Bg::C().audio || Bg::C().audio->IsSfxOn(); }
    void SetSfxOn(bool on) override {
        // The audio takes a mute flag, the opposite of the menu's switch, hence the negation.
        if (Bg::HasC() && Bg::C().audio)
            Bg::C().audio->SfxMuteSwitch(!on);
    }
    bool IsMusicOn() const override { return !Bg::HasC() || !Bg::C().audio || Bg::C().audio->IsMusicOn(); }
    void SetMusicOn(bool on) override {
        if (Bg::HasC() && Bg::C().audio)
            Bg::C().audio->MusicMuteSwitch(!on);
    }
    bool IsVibrationOn() const override {
        auto haptics = Platform().haptics;
        return haptics && haptics->IsEnabled();
    }
    void SetVibrationOn(bool on) override {
        // The short-lived controller first brings the haptics to the stored value in its
        // constructor, then applies the new one. With 1 stored and the haptics on, switching off
        // leaves the first step without effect and the second disables them and stores 0.
        if (auto haptics = Platform().haptics)
            VibrationController(*haptics).SetVibrationOn(on);
    }
    bool IsVibrationSupported() const override {
        auto haptics = Platform().haptics;
        return haptics && haptics->IsSupported();
    }
};

// A free coroutine rather than a coroutine lambda: its parameters are kept in the coroutine's own
// frame, while a lambda's captures would go with the lambda even if the task were still suspended.
engine::Task<> OpenBoneyardThroughMatch(engine::Ref<ZuvivaGameController> game,
                                        std::shared_ptr<OpenBoneyardCommandData> data) {
    co_await game->OpenBoneyardAsync(std::move(data));
}

engine::Task<> CancelJokerPlay(engine::Ref<IPlayTileController> joker) {
    // Only a PlaySuperTileController has a pip selection to cancel; a controller that is gone or
    // of another kind ends the task at once. The locked pointer lasts across the await, so the
    // controller cannot be destroyed halfway through.
    if (auto play = std::dynamic_pointer_cast<PlaySuperTileController>(joker.Lock()))
        co_await play->OnPipSelectionCancelled();
}

} // namespace

/// One side's panel for the screen's flows: the panel itself, with the player's hand or the opponent's row.
class ZuvivaGameScreen::Panel final : public IGamePanel {
public:
    Panel(ZuvivaGameScreen& screen, engine::Ref<PlayerPanelView> panel, bool isMainPlayer)
        : _screen(screen), _panel(std::move(panel)), _isMainPlayer(isMainPlayer) {}

    void EnableTurnTimer(TurnTime turnTime) override { _panel->EnableTurnTimer(turnTime); }
    engine::Task<> DisableTurnTimer(bool shouldAnimate) override { return _panel->DisableTurnTimer(shouldAnimate); }
    engine::Task<> PlayOwnTurnAnimation(bool shouldAnimate) override {
        return _panel->PlayOwnTurnAnimation(shouldAnimate);
    }
    engine::Task<> PlayOtherTurnAnimation(bool shouldAnimate) override {
        return _panel->PlayOtherTurnAnimation(shouldAnimate);
    }
    engine::Task<> PlayBlockedAnimation() override { return _panel->PlayBlockedAnimation(); }
    engine::Task<> UpdateScore(bool shouldAnimate) override {
        const auto game = _screen.Game();
        // The score is read from the game model at the moment of the call, so the model has to be
        // updated before the panel is asked to show it. Without a game it shows 0.
        const int score = game ? (_isMainPlayer ? game->CurrentPlayerScore : game->CurrentOpponentScore) : 0;
        return _panel->UpdateScore(score, shouldAnimate);
    }
    glm::vec3 ScorePosition() const override { return _panel->ScorePosition(); }
    void OnRoundEnd() override { _panel->OnRoundEnd(); }
    void PlayStartGame() override { _panel->PlayStartGame(); }
    engine::Task<> PlayEndGame() override { return _panel->PlayEndGame(); }
    engine::Task<> ShowTilesOnStartRound(bool shouldAnimate) override {
        // The two sides differ here: the user's tiles belong to the hand view, while the
        // opponent's face-down row belongs to the panel itself and needs only a count, 0 when
        // there is no game.
        if (_isMainPlayer)
            return _screen._hand->ShowTilesOnStartRound(shouldAnimate);
        const auto game = _screen.Game();
        auto opponent = engine::Ref<OpponentView>(_screen._opponentPanel);
        return opponent->ShowTilesOnStartRound(game ? game->OpponentInitialNumOfTiles : 0, shouldAnimate);
    }

private:
    // A plain reference is enough because the screen makes and owns both panels, so neither is
    // meant to be kept beyond it.
    ZuvivaGameScreen& _screen;
    engine::Ref<PlayerPanelView> _panel;
    bool _isMainPlayer;
};

void RegisterGameScreen() {
    // The number of board looks is taken from the shipped settings, so adding a look there needs
    // no second count kept in step.
    BgView::boardLookCount = static_cast<int>(BoardVisualSettings::Shipped().Settings.size());
    engine::RegisterComponent<ZuvivaGameScreen>("ZuvivaGameScreen");
    engine::RegisterComponent<BoardTableLayer>("BoardTableLayer");
    engine::RegisterComponent<BoardBoundElement>("BoardBoundElement");
    engine::RegisterComponent<PlayerHandView>("PlayerHandView");
    engine::RegisterComponent<HandDragLayer>("HandDragLayer");
}

// Defaulted here, below the definition of Panel, because destroying a unique_ptr to it takes the
// complete type.
ZuvivaGameScreen::ZuvivaGameScreen() = default;
ZuvivaGameScreen::~ZuvivaGameScreen() = default;

void ZuvivaGameScreen::Describe(engine::ComponentDescription<ZuvivaGameScreen>& description) {
    description.Field("_cameraFieldOfView", &ZuvivaGameScreen::_cameraFieldOfView)
        .Field("_cameraNearPlane", &ZuvivaGameScreen::_cameraNearPlane)
        .Field("_cameraFarPlane", &ZuvivaGameScreen::_cameraFarPlane)
        .Field("_cameraPosition", &ZuvivaGameScreen::_cameraPosition)
        .Field("_cameraTilt", &ZuvivaGameScreen::_cameraTilt)
        .Field("_endGameCameraFieldOfViewChange", &ZuvivaGameScreen::_endGameCameraFieldOfViewChange)
        .Field("_endGameCameraDuration", &ZuvivaGameScreen::_endGameCameraDuration)
        .Field("_endGameCameraEase", &ZuvivaGameScreen::_endGameCameraEase)
        .Field("_heightToRaiseWhenPressed", &ZuvivaGameScreen::_heightToRaiseWhenPressed)
        .Field("_raiseTweenDuration", &ZuvivaGameScreen::_raiseTweenDuration)
        .Field("_backToHandTweenDuration", &ZuvivaGameScreen::_backToHandTweenDuration)
        .Field("_playerNormalMove", &ZuvivaGameScreen::_playerNormalMove)
        .Field("_opponentNormalMove", &ZuvivaGameScreen::_opponentNormalMove)
        .Field("_winningTileRise", &ZuvivaGameScreen::_winningTileRise)
        .Field("_winningTileDrop", &ZuvivaGameScreen::_winningTileDrop)
        .Field("_winningTileHoldInMilliseconds", &ZuvivaGameScreen::_winningTileHoldInMilliseconds)
        .Field("_spinnerTileRise", &ZuvivaGameScreen::_spinnerTileRise)
        .Field("_spinnerTileDrop", &ZuvivaGameScreen::_spinnerTileDrop)
        .Field("_spinnerTileHoldInMilliseconds", &ZuvivaGameScreen::_spinnerTileHoldInMilliseconds)
        .Field("_opponentTileScaleOrigin", &ZuvivaGameScreen::_opponentTileScaleOrigin);
}

// Can run before or after OnCreated. Before it there is no view or factory yet, so the match is
// only kept, and OnCreated passes it on when it calls SetModels and WireAddOns itself.
void ZuvivaGameScreen::SetMatch(engine::Ref<ZuvivaGameController> controller, std::shared_ptr<MatchModels> models,
                                std::shared_ptr<const MatchAddOns> addOns) {
    _controller = std::move(controller);
    _models = std::move(models);
    _addOns = std::move(addOns);
    if (_view)
        _view->SetModels(Models());
    WireAddOns();
}

// Add-ons handed to SetMatch win over the controller's own; with neither the result is null.
std::shared_ptr<const MatchAddOns> ZuvivaGameScreen::AddOns() const {
    if (_addOns)
        return _addOns;
    const auto controller = Controller();
    return controller ? controller->SharedAddOns() : nullptr;
}

void ZuvivaGameScreen::WireAddOns() {
    const auto addOns = AddOns();
    if (_view)
        _view->SetAddOns(addOns);
    // The factory's callback holds the add-ons weakly, so it does not keep them alive after the
    // match lets go of them. Once they are gone, no tile is marked. A tile is marked as soon as
    // one add-on claims it.
    if (_factory && addOns)
        _factory->SetTileMarks([weak = std::weak_ptr(addOns)](std::string_view uniqueIndex) {
            const auto live = weak.lock();
            return live && std::ranges::any_of(live->ScreenAddOns(), [uniqueIndex](const auto& addOn) {
                       return addOn->MarksTile(uniqueIndex);
                   });
        });
}

// The controller given to SetMatch comes first; if none was given, or it has since gone, the app's
// current game stands in. On a bare screen the result can be null, so callers test it.
std::shared_ptr<ZuvivaGameController> ZuvivaGameScreen::Controller() const {
    if (auto controller = _controller.Lock())
        return controller;
    return Bg::HasC() ? Bg::C().game : nullptr;
}

std::shared_ptr<MatchModels> ZuvivaGameScreen::Models() const {
    if (_models)
        return _models;
    // The returned pointer aims at the models but shares ownership of the controller. Whoever
    // holds it therefore keeps the whole controller alive, not just the models.
    auto controller = Controller();
    // The controller's models live as long as the controller.
    return controller ? std::shared_ptr<MatchModels>(controller, &controller->Models()) : nullptr;
}

std::shared_ptr<GameModel> ZuvivaGameScreen::Game() const {
    auto models = Models();
    return models ? models->game : nullptr;
}

// The order matters: the view and the add-ons' marks need the factory and board made before them,
// and the app learns of the screen last, when its parts are in place.
void ZuvivaGameScreen::OnCreated() {
    // Effects installed earlier are left alone, so a host can supply its own before the screen is
    // created. The settings below are replaced each time instead.
    if (!engine::Services::Has<HudEffects>())
        engine::Services::Install<HudEffects>(std::make_shared<AppHudEffects>());
    // The menu's switches are always the stored ones that the settings popup shows, never a default made earlier.
    engine::Services::Install<HudSettings>(std::make_shared<AppHudSettings>());
    auto root = GetNode();
    _hudCanvas = root->GetComponentInChildren<engine::ui::Canvas>(true);
    _hand = root->GetComponentInChildren<PlayerHandView>(true);
    _playerPanel = root->GetComponentInChildren<MainPlayerView>(true);
    _opponentPanel = root->GetComponentInChildren<OpponentView>(true);
    _boneyard = root->GetComponentInChildren<BoneyardView>(true);
    _settings = root->GetComponentInChildren<InGameSettingsView>(true);
    _info = root->GetComponentInChildren<GameInfoView>(true);
    _title = root->GetComponentInChildren<ZuvivaTitle>(true);
    _pipSelection = root->GetComponentInChildren<PipSelectionView>(true);
    _table = root->GetComponentInChildren<BoardTableLayer>(true);
    // These four are used without a test from here on, so a scene lacking one fails at once.
    // Others, such as the settings menu, the boneyard and the info bar, may be missing and are
    // tested where they are used.
    if (!_hand || !_playerPanel || !_opponentPanel || !_table)
        throw std::runtime_error("The gameplay scene lacks its hand, panels or table");

    // The camera comes first: the board keeps it in view from its first layout on.
    RegisterCameras(CreateBoardCamera(root));

    // Match tiles wear the player's selected skin; without the app's skins (a bare screen) they wear the default.
    if (Bg::HasC() && Bg::C().TileSkins) {
        _skins = Bg::C().TileSkins;
    } else {
        _skins = engine::Object::Create<TileSkinsController>(
            std::make_shared<TileSkinsModel>(),
            TileSkinsController::Materials{
                .defaultMaterial = TileSkinsController::LoadDefaultTileSkin(),
                .superTileMaterial = TileSkinsController::LoadSuperTileMaterial(AppTileAssets().SuperTileMaterial)},
            TileSkinsController::SkinLoader{});
        _skins->Model()->SetTileSkinMaterial(TileSkinsController::LoadDefaultTileSkin());
    }
    _factory = std::make_shared<TileViewFactory>(MakeTileViewSettings(), _skins);
    CreateBoard(root);
    _board->onTilePlacementEffects = [](bool isWinningTileOrSpinner) {
        PlayAppSound(GroupName(SfxType::Tile_Drop));
        PlayAppHaptic(isWinningTileOrSpinner ? HapticPreset::HeavyImpact : HapticPreset::LightImpact);
    };

    _view = root->AddComponent<ZuvivaGameView>();
    _view->SetModels(Models());
    // The pointer is given as the IGameScreenParts base but shares the screen's own ownership
    // count, so no second owner is created for the same object.
    _view->SetParts(std::shared_ptr<IGameScreenParts>(SharedFromThis(), static_cast<IGameScreenParts*>(this)));
    if (_pipSelection)
        _view->SetPipSelectionView(_pipSelection);
    // Has to follow the making of both the factory and the view: WireAddOns skips whichever is
    // missing, and add-ons set before this point would otherwise reach neither.
    WireAddOns();
    _mainPanel = std::make_unique<Panel>(*this, _playerPanel, true);
    _otherPanel = std::make_unique<Panel>(*this, _opponentPanel, false);

    WireHand();
    _hand->onSound = [](std::string_view sound) { PlayAppSound(sound); };

    if (Bg::HasC()) {
        Bg::V().game = root;
        Bg::V().gameScreen =
            std::shared_ptr<IZuvivaGameScreen>(SharedFromThis(), static_cast<IZuvivaGameScreen*>(this));
    }
}

// Ties the parts to the match. Without a controller the clock, tokens and boneyard request stay
// unset, while the hand's drag settings, the menu and the screen's measures are still set up.
void ZuvivaGameScreen::OnStart() {
    auto controller = Controller();
    if (controller) {
        auto game = engine::Ref<ZuvivaGameController>(controller);
        // The tile-play controllers are the app's, made once with the match controller.
        if (Bg::HasC()) {
            _regularPlay = Bg::C().PlayTileController;
            _jokerPlay = Bg::C().PlaySuperTileController;
        }
        // The turn timers run on the match's clock, which the server's time corrects.
        for (PlayerPanelView* panel : {static_cast<PlayerPanelView*>(_playerPanel.Get().get()),
                                       static_cast<PlayerPanelView*>(_opponentPanel.Get().get())})
            if (auto timer = panel->TurnTimer())
                timer->SetClock([game] { return game ? game->GetUtcTime() : engine::Time::Utc(); });
        _board->SetMatchToken(controller->GameCancellationToken());
        _hand->SetMatchToken(controller->GameCancellationToken());
        _view->openBoneyardThroughMatch = [game](std::shared_ptr<OpenBoneyardCommandData> data) {
            return OpenBoneyardThroughMatch(game, std::move(data));
        };
        _view->cancelJokerPlay = [joker = engine::Ref<IPlayTileController>(_jokerPlay)] {
            return CancelJokerPlay(joker);
        };
    }
    // The callbacks below capture this copy of the reference instead of the screen and test it on
    // each call, so a hand that has gone yields defaults.
    auto hand = _hand;
    _factory->SetPlayControllers(_regularPlay, _jokerPlay,
                                 {.camera = [hand]() -> const engine::Camera& {
                                      // The callback returns a reference, so the camera needs
                                      // storage that lasts after the call. Each call overwrites
                                      // that one object: a caller that needs an earlier camera has
                                      // to copy it.
                                      static engine::Camera camera;
                                      camera = hand ? hand->HandCamera() : engine::Camera{};
                                      return camera;
                                  },
                                  .targetSize = [hand] { return hand ? hand->TargetSize() : glm::ivec2(1280, 720); },
                                  // While the line is down a drag moves nothing.
                                  .isConnected = [] { return !(Bg::HasC() && Bg::C().IsDisconnected); },
                                  .onLiftAboveHud =
                                      [hand](const engine::Ref<GameplayTileView>& view) {
                                          if (hand)
                                              hand->LiftAboveHud(view);
                                      }});
    if (_info && controller) {
        auto game = engine::Ref<ZuvivaGameController>(controller);
        // The quit is started and its result dropped, as an event handler has nothing to await it
        // with.
        _info->QuitRequested.Subscribe(*this, [game] {
            if (game)
                static_cast<void>(game->QuitGameplay());
        });
        _info->visualStars = [game]() -> std::shared_ptr<const StarsBarData> {
            return game ? game->Game().VisualStarsData : nullptr;
        };
        _info->matchToken = [game] { return game ? game->GameCancellationToken() : engine::CancellationToken{}; };
    }
    if (_settings) {
        auto self = engine::Ref<ZuvivaGameScreen>::From(*this);
        _settings->InstructionsRequested.Subscribe(*this, [self] {
            if (self)
                self->ShowRules();
        });
    }
    // A level-up lands over the results, in front of the player's panel: the panel takes the new level too.
    if (auto models = Models(); models && models->player) {
        // The handler captures the panel and not the screen, and tests it, since the player's
        // model may raise the event after the panel has gone.
        auto panel = _playerPanel;
        models->player->LevelUpdated.Subscribe(*this, [panel](int level) {
            if (panel)
                panel->SetLevel(level);
        });
    }
    if (_boneyard) {
        if (_settings)
            _boneyard->FollowSettingsMenu(_settings);
        auto self = engine::Ref<ZuvivaGameScreen>::From(*this);
        _boneyard->TileSelected.Subscribe(*this, [self](int slot) {
            auto controller = self ? self->Controller() : nullptr;
            if (!controller)
                return;
            // Input is locked before the pick goes out, so a second tap cannot send another slot
            // while the first is being handled. The check for a controller comes earlier, so a
            // pick nobody would take does not leave the boneyard locked.
            self->_boneyard->SetInputLock(true);
            // Records which offer this pick answers, before the controller is called: if the call
            // led to a new offer, the pick would otherwise be counted against that one.
            self->_boneyardPickedOffer = self->_boneyardOffers;
            static_cast<void>(controller->OnTileTakenFromBoneyard(slot));
        });
    }
    MeasureScreen();
}

// The earlier sleep setting is saved only the first time. On a second enabling it would read back
// the false set here, and OnDestroyed would then restore that and leave the phone awake.
void ZuvivaGameScreen::OnEnabled() {
    // Nobody touches the screen while the opponent thinks: it must not dim in the middle of a match.
    if (!_screenSleepBefore)
        _screenSleepBefore = engine::Window::IsScreenSleepAllowed();
    engine::Window::SetScreenSleep(false);
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->ReapplySwitches();
    // Either clock running out ends what may be played until the server says what follows.
    for (const auto& [timer, subscription] : {std::pair{_playerPanel->TurnTimer(), &_playerTimeUp},
                                              std::pair{_opponentPanel->TurnTimer(), &_opponentTimeUp}})
        if (timer && *subscription == 0) {
            // A subscription of 0 means there is none, so enabling the screen twice in a row does
            // not make one run-out clock start the sequence twice. The handler holds the view
            // alone and starts the sequence without waiting for it.
            auto view = _view;
            *subscription = timer->OnTimeUp.Subscribe(*this, [view] {
                if (view)
                    static_cast<void>(view->TimeUpSequence());
            });
        }
}

void ZuvivaGameScreen::OnDisabled() {
    // The exchange hands the old subscription over and leaves 0 behind, which is what lets the
    // next OnEnabled subscribe again.
    for (const auto& [timer, subscription] : {std::pair{_playerPanel->TurnTimer(), &_playerTimeUp},
                                              std::pair{_opponentPanel->TurnTimer(), &_opponentTimeUp}})
        if (timer)
            timer->OnTimeUp.Unsubscribe(std::exchange(*subscription, 0));
}

void ZuvivaGameScreen::OnDestroyed() {
    // Sleep is given back here and not in OnDisabled, so a screen that is only disabled for a
    // while still keeps the phone awake.
    if (_screenSleepBefore)
        engine::Window::SetScreenSleep(*_screenSleepBefore);
    // The app's entry is cleared only while it still names this node. If another game screen has
    // registered in the meantime, its entry stays.
    if (Bg::HasC() && Bg::V().game == GetNode())
        Bg::V().gameScreen.reset();
    // A board pick still being waited for is answered with an empty one before it is dropped;
    // otherwise the waiting flow would have no result to go on with.
    if (_boardPick)
        _boardPick->SetResult(BoardPick{});
    _boardPick.reset();
}

void ZuvivaGameScreen::OnUpdate(float /*deltaSeconds*/) {
    // The size is compared on each update, so a turned or resized window is measured again without
    // needing an event.
    if (engine::Service<engine::ui::Ui>().ScreenSize() != _measuredSize)
        MeasureScreen();
}

// Dresses and measures the scene first, because the board is initialised within the area that the
// panels and the boneyard leave it. Only then do the opening animations and the view's own start
// follow.
engine::Task<> ZuvivaGameScreen::StartGame(bool shouldAnimate) {
    DressBoard();
    ShowPanels(shouldAnimate);
    ShowBoneyardOnlyWhereDrawn();
    // The boneyard's tab now bounds the board, where the match draws.
    MeasureBoardArea();
    _board->Initialize();
    // The table swings open while the hand's stand comes up; the deal waits for both.
    std::optional<engine::Task<>> opening;
    // The camera's task is kept and not awaited on the spot, since waiting here would hold back
    // the view's start until the swing had finished. It stays empty when nothing is animated, and
    // the end of the method then has nothing to wait for.
    if (shouldAnimate) {
        opening = _camera->PlayStartGameAnimation(Controller() ? Controller()->GameCancellationToken()
                                                               : engine::CancellationToken{});
        _board->PlayStartGame();
        if (_settings)
            _settings->PlayStartGameAnimation();
        // The boneyard's tab waits off the edge a moment, then slides in while the rest opens.
        if (_boneyard && HasBoneyard())
            _boneyard->PlayStartGameAnimation();
    }
    co_await _view->StartGame(shouldAnimate);
    if (opening)
        co_await std::move(*opening);
}

engine::Task<> ZuvivaGameScreen::StartRound() {
    return _view->StartRound();
}

engine::Task<> ZuvivaGameScreen::StartTurn(bool isMainPlayerTurn, ZuvivaTurnType turnType, bool animate,
                                           TurnTime time) {
    return _view->StartTurn(isMainPlayerTurn, turnType, animate, time);
}

// Takes the same first three steps as StartGame, then measures the whole screen and leaves the
// state of the running match to the view. The measuring comes after the boneyard is shown or
// hidden, as its tab bounds the board. No opening is played here.
engine::Task<> ZuvivaGameScreen::ReconnectToGame(std::shared_ptr<ReconnectGameData> data) {
    DressBoard();
    ShowPanels();
    ShowBoneyardOnlyWhereDrawn();
    MeasureScreen();
    co_await _view->ReconnectToGame(std::move(data));
}

// Empty when the scene has no canvas, so callers need to test it.
engine::Ref<engine::Node> ZuvivaGameScreen::FeatureLayer() const {
    return _hudCanvas ? _hudCanvas->GetNode() : engine::Ref<engine::Node>();
}

// Found by name on each call, so renaming the node in the scene makes this return an empty
// reference.
engine::Ref<engine::Node> ZuvivaGameScreen::BannerSlot() const {
    const auto node = GetNode();
    return node ? node->FindDescendant("BannerSlot") : engine::Ref<engine::Node>();
}

// The view's task is returned as it is, here and in the three methods below, so the caller waits
// for the view's own work and the screen adds no step.
engine::Task<> ZuvivaGameScreen::OnTileLaid(ZuvivaNodePtr node) {
    return _view->OnTileLaid(std::move(node));
}

engine::Task<> ZuvivaGameScreen::HandleMidGameScore(int score, bool isMainPlayer, ZuvivaNodePtr node) {
    return _view->HandleMidGameScore(score, isMainPlayer, std::move(node));
}

engine::Task<> ZuvivaGameScreen::HandleMidGameScore(int score, bool isMainPlayer, glm::vec3 position) {
    return _view->HandleMidGameScore(score, isMainPlayer, position);
}

engine::Task<> ZuvivaGameScreen::AddOpponentTileToBoard(int handIndex, ZuvivaNodePtr node) {
    return _view->AddOpponentTileToBoard(handIndex, std::move(node));
}

// The panel is made in OnCreated, so this and OpponentPanel must not be called before it.
IGamePanel& ZuvivaGameScreen::MainPlayerPanel() {
    return *_mainPanel;
}

IGamePanel& ZuvivaGameScreen::OpponentPanel() {
    return *_otherPanel;
}

void ZuvivaGameScreen::PlaySound(std::string_view sfx) {
    PlayAppSound(sfx);
}

// Presets arrive as text here, so a name that matches none, even by letter case alone, plays
// nothing and leaves a warning in the log.
void ZuvivaGameScreen::PlayHaptic(std::string_view preset) {
    if (const auto haptic = HapticByName(preset))
        PlayAppHaptic(*haptic);
    else
        engine::LogWarning("No haptic named {}", preset);
}

} // namespace zuviva
