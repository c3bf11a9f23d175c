#include "zuviva/screen/ZuvivaGameScreen.h"

#include "assets/skins/TileSkinsController.h"
#include "common/result/Result.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/player/UserModelExtension.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "core/app/shell/MatchShell.h"
#include "core/config/InitParams.h"
#include "core/log/AppLog.h"
#include "engine/anim/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/window/Window.h"
#include "ims/IMSController.h"
#include "ims/service/BgIMSController.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/profile/AvatarSettings.h"
#include "progression/stars/StarsModel.h"
#include "services/ads/VideoAdController.h"
#include "services/social/BgFacebookController.h"
#include "ui/popups/BgPopupManager.h"
#include "ui/popups/PopupType.h"
#include "ui/views/Cameras.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/input/PlayTileController.h"
#include "zuviva/match/model/Helper.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/SfxType.h"
#include "zuviva/match/services/VibrationController.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardCamera.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/board/BoardVisualSettings.h"
#include "zuviva/screen/board/ScorePlacementIndicatorView.h"
#include "zuviva/screen/hud/BoneyardView.h"
#include "zuviva/screen/hud/GameInfoView.h"
#include "zuviva/screen/hud/HudEffects.h"
#include "zuviva/screen/hud/InGameSettingsView.h"
#include "zuviva/screen/hud/InternalOverlayDebug.h"
#include "zuviva/screen/hud/PlayerPanelView.h"
#include "zuviva/screen/hud/ScoreTextView.h"
#include "zuviva/screen/hud/ZuvivaBonusScoreView.h"
#include "zuviva/screen/hud/ZuvivaTitle.h"
#include "zuviva/screen/tiles/HandTileView.h"
#include "zuviva/screen/tiles/PipSelectionView.h"
#include "zuviva/screen/tiles/PlayerHandView.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zuviva {
namespace {

std::optional<HapticPreset> HapticByName(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(HapticPreset::SoftImpact); ++i)
        if (ToString(static_cast<HapticPreset>(i)) == name)
            return static_cast<HapticPreset>(i);
    return std::nullopt;
}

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
    void PlaySound(HudSound sound) override { PlayAppSound(GroupName(static_cast<SfxType>(sound))); }
    void PlayHaptic(HapticPreset preset) override { PlayAppHaptic(preset); }
};

class AppHudSettings final : public HudSettings {
public:
    bool IsSfxOn() const override { return !Bg::HasC() || !Bg::C().audio || Bg::C().audio->IsSfxOn(); }
    void SetSfxOn(bool on) override {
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
        if (auto haptics = Platform().haptics)
            VibrationController(*haptics).SetVibrationOn(on);
    }
    bool IsVibrationSupported() const override {
        auto haptics = Platform().haptics;
        return haptics && haptics->IsSupported();
    }
};

engine::Task<> PulseNode(engine::Ref<engine::Node> node, float size, float seconds) {
    if (!node)
        co_return;
    auto tween = engine::Tweens::Scale(node, size, engine::Seconds(seconds / 2));
    tween.SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
    co_await tween;
}

/// Swells and comes back showing `text`: the number changes at the top, so that the change reads as one beat.
engine::Task<> SwellInto(engine::Ref<engine::Node> node, std::string text) {
    if (!node)
        co_return;
    const glm::vec3 size = node->LocalScale();
    co_await engine::Tweens::Scale(node, size * 1.25F, engine::Seconds(0.15)).SetEase(engine::Ease::OutQuad);
    if (!node)
        co_return;
    if (auto label = node->GetComponentInChildren<engine::ui::Text>(true))
        label->SetText(text);
    co_await engine::Tweens::Scale(node, size, engine::Seconds(0.15)).SetEase(engine::Ease::InQuad);
}

engine::Task<> ShrinkAndDestroy(engine::Ref<engine::Node> node) {
    if (!node)
        co_return;
    co_await engine::Tweens::Scale(node, 0.0F, engine::Seconds(0.25));
    if (node)
        node->Destroy();
}

engine::Task<> FadeOutLate(engine::Ref<engine::Node> node, engine::Seconds after, engine::Seconds duration) {
    if (!node)
        co_return;
    co_await engine::Delay(after, node->DestroyToken());
    if (!node)
        co_return;
    std::vector<engine::Task<>> fades;
    for (const auto& text : node->GetComponentsInChildren<engine::ui::Text>(true))
        fades.push_back(engine::Tweens::Fade(text, 0, duration).AsTask());
    co_await engine::WhenAll(std::move(fades));
}

engine::Task<> FlyAndHide(engine::Ref<engine::Node> node, glm::vec3 target, bool isHeadingToMainPlayer,
                          MidGameScoreSettings settings) {
    if (!node)
        co_return;
    // It melts into the panel's score as it arrives, rather than sitting over the name and the target beside it.
    const engine::Seconds flight{settings.ScoreMovementDurationToPlayerInfo};
    auto x = engine::Tweens::MoveAxis(node, engine::Axis::X, target.x, flight);
    x.SetEase(isHeadingToMainPlayer ? settings.PlayerScoreMoveEaseX : settings.OpponentScoreMoveEaseX);
    auto y = engine::Tweens::MoveAxis(node, engine::Axis::Y, target.y, flight);
    y.SetEase(isHeadingToMainPlayer ? settings.PlayerScoreMoveEaseY : settings.OpponentScoreMoveEaseY);
    auto shrink = engine::Tweens::Scale(node, settings.ScoreFinalScale, flight);
    shrink.SetEase(settings.ScoreScaleEase);
    co_await engine::WhenAll(x.AsTask(), y.AsTask(), shrink.AsTask(), FadeOutLate(node, flight * 0.6, flight * 0.4));
    if (node)
        node->SetActive(false);
}

engine::Task<> Collide(engine::Ref<engine::Node> node, glm::vec3 target, float duration, engine::Ease moveEase,
                       engine::Ease scaleEase) {
    if (!node)
        co_return;
    auto move = engine::Tweens::Move(node, target, engine::Seconds(duration));
    move.SetEase(moveEase);
    auto shrink = engine::Tweens::Scale(node, 0.0F, engine::Seconds(duration));
    shrink.SetEase(scaleEase);
    co_await engine::WhenAll(move.AsTask(), shrink.AsTask());
}

engine::Task<> Done() {
    co_return;
}

/// A number over the HUD: a move's score, a row's sum, the round's total or the domino bonus.
class ScoreText final : public IScoreText {
public:
    ScoreText(engine::Ref<engine::Node> node, MidGameScoreSettings flight) : _node(std::move(node)), _flight(flight) {}

    bool IsAlive() const override { return static_cast<bool>(_node); }
    glm::vec3 Position() const override { return _node ? _node->WorldPosition() : glm::vec3(0); }
    void SetScoreText(int score) override {
        if (!_node)
            return;
        if (auto text = _node->GetComponentInChildren<engine::ui::Text>(true))
            text->SetText(std::to_string(score));
    }
    // A score made from a template plays its own clips; a bare one swells and shrinks by tweens.
    engine::Task<> RoundScore(int roundedScore) override {
        if (auto view = View())
            return view->RoundScore(roundedScore);
        return SwellInto(_node, std::to_string(roundedScore));
    }
    engine::Task<> PlayOnZuvivaBonusReceived() override {
        if (auto view = View())
            return view->PlayOnZuvivaBonusReceived();
        return PulseNode(_node, 1.35F, 0.4F);
    }
    engine::Task<> PlayOutAnimationAndDestroy() override {
        if (auto view = View())
            return view->PlayOutAnimationAndDestroy();
        return ShrinkAndDestroy(_node);
    }
    engine::Task<> AnimateIndicatorScore(glm::vec3 target, bool isHeadingToMainPlayer) override {
        return FlyAndHide(_node, target, isHeadingToMainPlayer, _flight);
    }
    engine::Task<> CollideAt(glm::vec3 target, float duration, engine::Ease moveEase, engine::Ease scaleEase) override {
        return Collide(_node, target, duration, moveEase, scaleEase);
    }
    void Destroy() override {
        if (_node)
            _node->Destroy();
    }

private:
    engine::Ref<ScoreTextView> View() const {
        return _node ? engine::Ref<ScoreTextView>(_node->GetComponent<ScoreTextView>()) : engine::Ref<ScoreTextView>{};
    }

    engine::Ref<engine::Node> _node;
    MidGameScoreSettings _flight;
};

engine::Task<> OpenBoneyardThroughMatch(engine::Ref<ZuvivaGameController> game,
                                        std::shared_ptr<OpenBoneyardCommandData> data) {
    co_await game->OpenBoneyardAsync(std::move(data));
}

engine::Task<> CancelJokerPlay(engine::Ref<IPlayTileController> joker) {
    if (auto play = std::dynamic_pointer_cast<PlaySuperTileController>(joker.Lock()))
        co_await play->OnPipSelectionCancelled();
}

PlayerPanelData PanelData(const IPlayerModel& model, std::string avatarSprite) {
    return {.nickname = model.nickname(),
            .level = model.level(),
            .balance = model.balance(),
            .avatarSprite = std::move(avatarSprite),
            .country = model.country()};
}

/// Shows a player's social-network picture on their panel once it has come, in place of the avatar.
template <typename Panel>
void ShowPicture(const std::shared_ptr<UserModelBase>& user, engine::Ref<Panel> panel) {
    if (!user->HasValidFbId())
        return;
    if (const auto& picture = user->profilePicture()) {
        panel->SetPicture(*picture);
        return;
    }
    UserModelExtension::DownloadImage(user, Bg::C().facebook.get())
        .Then([user, panel](SpritePtr picture) {
            // A later download may have replaced this one.
            if (auto view = panel.Lock(); view && picture && picture == user->profilePicture())
                view->SetPicture(*picture);
        })
        .Catch([](std::exception_ptr error) {
            AppLog::ReportError("PlayerPanelView Couldnt download image:" + ErrorText(error));
        });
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
        const int score = game ? (_isMainPlayer ? game->CurrentPlayerScore : game->CurrentOpponentScore) : 0;
        return _panel->UpdateScore(score, shouldAnimate);
    }
    glm::vec3 ScorePosition() const override { return _panel->ScorePosition(); }
    void OnRoundEnd() override { _panel->OnRoundEnd(); }
    void PlayStartGame() override { _panel->PlayStartGame(); }
    engine::Task<> PlayEndGame() override { return _panel->PlayEndGame(); }
    engine::Task<> ShowTilesOnStartRound(bool shouldAnimate) override {
        if (_isMainPlayer)
            return _screen._hand->ShowTilesOnStartRound(shouldAnimate);
        const auto game = _screen.Game();
        auto opponent = engine::Ref<OpponentView>(_screen._opponentPanel);
        return opponent->ShowTilesOnStartRound(game ? game->OpponenInitialNumOfTiles : 0, shouldAnimate);
    }

private:
    ZuvivaGameScreen& _screen;
    engine::Ref<PlayerPanelView> _panel;
    bool _isMainPlayer;
};

void BoardTableLayer::Draw(engine::ui::DrawContext& context) {
    if (!_board)
        return;
    const glm::ivec2 target = engine::Service<engine::ui::Ui>().ScreenSize();
    _board->Draw(context.renderer, target);
    std::erase_if(held, [](const auto& view) { return !view; });
    for (const auto& view : held)
        view->Draw(context.renderer);
    if (!held.empty())
        context.renderer.Flush();
    // The canvas goes on through its own camera.
    auto canvas = GetNode()->GetComponentInParent<engine::ui::Canvas>();
    context.renderer.Begin(canvas ? canvas->ViewCamera(target) : engine::Camera::Overlay(target), target);
}

void BoardTableLayer::OnPointerClick(engine::ui::PointerData& data) {
    if (onTap)
        onTap(data.position);
}

void RegisterGameScreen() {
    BgView::boardLookCount = static_cast<int>(BoardVisualSettings::Shipped().Settings.size());
    engine::RegisterComponent<ZuvivaGameScreen>("ZuvivaGameScreen");
    engine::RegisterComponent<BoardTableLayer>("BoardTableLayer");
    engine::RegisterComponent<PlayerHandView>("PlayerHandView");
    engine::RegisterComponent<HandDragLayer>("HandDragLayer");
}

ZuvivaGameScreen::ZuvivaGameScreen() = default;
ZuvivaGameScreen::~ZuvivaGameScreen() = default;

void ZuvivaGameScreen::Describe(engine::ComponentDescription<ZuvivaGameScreen>& /*description*/) {}

void ZuvivaGameScreen::SetMatch(engine::Ref<ZuvivaGameController> controller, std::shared_ptr<MatchModels> models) {
    _controller = std::move(controller);
    _models = std::move(models);
    if (_view)
        _view->SetModels(Models());
}

std::shared_ptr<ZuvivaGameController> ZuvivaGameScreen::Controller() const {
    if (auto controller = _controller.Lock())
        return controller;
    return Bg::HasC() ? Bg::C().game : nullptr;
}

std::shared_ptr<MatchModels> ZuvivaGameScreen::Models() const {
    if (_models)
        return _models;
    auto controller = Controller();
    // The controller's models live as long as the controller.
    return controller ? std::shared_ptr<MatchModels>(controller, &controller->Models()) : nullptr;
}

std::shared_ptr<GameModel> ZuvivaGameScreen::Game() const {
    auto models = Models();
    return models ? models->game : nullptr;
}

void ZuvivaGameScreen::OnCreated() {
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
    if (!_hand || !_playerPanel || !_opponentPanel || !_table)
        throw std::runtime_error("The gameplay scene lacks its hand, panels or table");

    // The camera comes first: the board keeps it in view from its first layout on.
    auto cameraNode = engine::Node::Create("BoardCamera", root);
    _camera = cameraNode->AddComponent<BoardCamera>();
    engine::Camera lens;
    lens.projection = engine::Projection::Perspective;
    lens.fieldOfView = 24;
    lens.nearPlane = 1;
    lens.farPlane = 200;
    // A slight tilt shows the tiles' thickness below their faces.
    lens.position = {0, -7.4F, 38};
    lens.rotation = glm::angleAxis(glm::radians(11.0F), glm::vec3(1, 0, 0));
    _camera->Initialize(lens, {0, 0, 0});
    RegisterCameras(cameraNode);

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
    auto settings = std::make_shared<TileViewSettings>();
    // The hand's tiles stand in design pixels of one tile width: a lift of a third of a tile.
    settings->HeightToRaiseWhenPressed = 0.35F;
    settings->RaiseTweenDuration = 0.15F;
    settings->BackToHandTweenDuration = 0.15F;
    settings->PlayerNormalMoveSettings.MoveToBoardDurationInSeconds = 0.45F;
    settings->OpponentNormalMoveSettings.MoveToBoardDurationInSeconds = 0.6F;
    // A spinner and the hand's last tile rise to the middle of the screen, hold a moment, and drop hard.
    settings->WinningTileMoveSettingsPartA = {.MoveToBoardDurationInSeconds = 0.45F,
                                              .MoveToBoardEasingXY = engine::Ease::OutCubic,
                                              .MoveToBoardEasingZ = engine::Ease::OutQuad};
    settings->WinningTileMoveSettingsPartB = {.MoveToBoardDurationInSeconds = 0.3F,
                                              .MoveToBoardEasingXY = engine::Ease::InQuad,
                                              .MoveToBoardEasingZ = engine::Ease::InCubic};
    settings->WinningTileOnHoldDelayInMiliseconds = 450;
    settings->SpinnerTileMoveSettingsPartA = settings->WinningTileMoveSettingsPartA;
    settings->SpinnerTileMoveSettingsPartB = settings->WinningTileMoveSettingsPartB;
    settings->SpinnerTileOnHoldDelayInMiliseconds = 300;
    settings->OpponentTileHandToBoardSettings.ScaleOrigin = glm::vec3(0.5F);
    _factory = std::make_shared<TileViewFactory>(settings, _skins);

    auto boardNode = engine::Node::Create("Board", root);
    _board = boardNode->AddComponent<BoardView>();
    _board->SetCamera(_camera);
    _board->SetFactory(_factory);
    _board->onTilePlacementEffects = [](bool isWinningTileOrSpinner) {
        PlayAppSound(GroupName(SfxType::Tile_Drop));
        PlayAppHaptic(isWinningTileOrSpinner ? HapticPreset::HeavyImpact : HapticPreset::LightImpact);
    };
    _table->SetBoard(_board);
    {
        auto surface = root->FindDescendant("BoardSurface");
        _board->SetLookHolders(
            {.surface = surface ? engine::Ref<engine::ui::Image>(surface->GetComponent<engine::ui::Image>())
                                : engine::Ref<engine::ui::Image>{},
             .elements = root->FindDescendant("BoardElements"),
             .frame = root->FindDescendant("BoardFrame")},
            [](std::string_view name, const engine::Ref<engine::Node>& parent) {
                auto* app = engine::Application::Current();
                return app && app->Library().Has(name) ? app->Library().Instantiate(name, parent)
                                                       : engine::Ref<engine::Node>{};
            });
    }
    auto self = engine::Ref<ZuvivaGameScreen>::From(*this);
    // The score badges stand on the table's layer of the HUD, under the panels.
    _indicators = boardNode->AddComponent<ScorePlacementIndicatorViewHandler>();
    // Half a tile's length beyond the end: in the middle of the open end's mark, clear of the tile.
    _indicators->DistanceFromTile = 1;
    _indicators->Setup(
        [](const engine::Ref<engine::Node>& parent) {
            auto* app = engine::Application::Current();
            return app && app->Library().Has(SCORE_INDICATOR_TEMPLATE)
                       ? app->Library().Instantiate(SCORE_INDICATOR_TEMPLATE, parent)
                       : engine::Ref<engine::Node>{};
        },
        _table->GetNode(), [self](glm::vec3 boardWorld) { return self ? self->BoardToUi(boardWorld) : boardWorld; });
    _table->onTap = [self](glm::vec2 point) {
        if (self)
            self->OnTableTap(point);
    };

    _view = root->AddComponent<ZuvivaGameView>();
    _view->SetModels(Models());
    _view->SetParts(std::shared_ptr<IGameScreenParts>(SharedFromThis(), static_cast<IGameScreenParts*>(this)));
    if (_pipSelection)
        _view->SetPipSelectionView(_pipSelection);
    _mainPanel = std::make_unique<Panel>(*this, _playerPanel, true);
    _otherPanel = std::make_unique<Panel>(*this, _opponentPanel, false);

    _hand->SetFactory(_factory);
    _hand->SetGame([self] { return self ? self->Game() : nullptr; });
    _hand->SetPlayableCheck([self](const ZuvivaTile& tile) {
        auto game = self ? self->Game() : nullptr;
        return game && game->ZuvivaTree && !game->ZuvivaTree->GetAllPossibleMatches(tile).empty();
    });
    _hand->onTileReturned = [self] {
        if (auto controller = self ? self->Controller() : nullptr)
            controller->ClearScoreByMatchDictionary();
    };
    _hand->onSound = [](std::string_view sound) { PlayAppSound(sound); };
    _hand->onTapBesideTiles = [self](glm::vec2 point) {
        if (self && self->IsWaitingForBoardPick())
            self->OnTableTap(point);
    };

    if (Bg::HasC()) {
        Bg::V().game = root;
        Bg::V().gameScreen =
            std::shared_ptr<IZuvivaGameScreen>(SharedFromThis(), static_cast<IZuvivaGameScreen*>(this));
    }
}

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
    auto hand = _hand;
    _factory->SetPlayControllers(_regularPlay, _jokerPlay,
                                 {.camera = [hand]() -> const engine::Camera& {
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
            self->_boneyard->SetInputLock(true);
            self->_boneyardPickedOffer = self->_boneyardOffers;
            static_cast<void>(controller->OnTileTakenFromBoneyard(slot));
        });
    }
    MeasureScreen();
}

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
            auto view = _view;
            *subscription = timer->OnTimeUp.Subscribe(*this, [view] {
                if (view)
                    static_cast<void>(view->TimeUpSequence());
            });
        }
}

void ZuvivaGameScreen::OnDisabled() {
    for (const auto& [timer, subscription] : {std::pair{_playerPanel->TurnTimer(), &_playerTimeUp},
                                              std::pair{_opponentPanel->TurnTimer(), &_opponentTimeUp}})
        if (timer)
            timer->OnTimeUp.Unsubscribe(std::exchange(*subscription, 0));
}

void ZuvivaGameScreen::OnDestroyed() {
    if (_screenSleepBefore)
        engine::Window::SetScreenSleep(*_screenSleepBefore);
    if (Bg::HasC() && Bg::V().game == GetNode())
        Bg::V().gameScreen.reset();
    if (_boardPick)
        _boardPick->SetResult(BoardPick{});
    _boardPick.reset();
}

void ZuvivaGameScreen::OnUpdate(float /*deltaSeconds*/) {
    if (engine::Service<engine::ui::Ui>().ScreenSize() != _measuredSize)
        MeasureScreen();
}

void ZuvivaGameScreen::MeasureScreen() {
    const glm::ivec2 size = engine::Service<engine::ui::Ui>().ScreenSize();
    _measuredSize = size;
    const engine::Rect safe = engine::Service<engine::ui::Ui>().SafeArea();
    const float scale = static_cast<float>(size.y) / 720;
    // The felt's opening inside the wooden frame, and what of the HUD stands over the table: the panels and info bar
    // in the corners, the opponent's row on top, the hand at the bottom and the boneyard's tab.
    const engine::Rect felt{std::max(safe.x, 30 * scale), std::max(safe.y, 26 * scale),
                            std::min(safe.width, size.x - 60 * scale), std::min(safe.height, size.y - 52 * scale)};
    const auto width = static_cast<float>(size.x);
    const auto height = static_cast<float>(size.y);
    _board->SetScreen(size, felt,
                      {{0, 0, 330 * scale, 150 * scale},
                       {width / 2 - 330 * scale, 0, 660 * scale, 215 * scale},
                       {width - 200 * scale, 0, 200 * scale, 110 * scale},
                       {0, height - 110 * scale, 420 * scale, 110 * scale},
                       {width / 2 - 200 * scale, height - 120 * scale, 400 * scale, 120 * scale},
                       {width - 300 * scale, height - 150 * scale, 300 * scale, 150 * scale}});
    _hand->OnScreenResized();
}

glm::vec3 ZuvivaGameScreen::UiToBoard(glm::vec3 uiPosition) const {
    const glm::ivec2 size = _hand->TargetSize();
    const engine::Camera ui = _hand->HandCamera();
    const glm::vec3 screen = ui.WorldToScreen(uiPosition, size);
    const engine::Camera& camera = _camera->Camera();
    const float depth = camera.WorldToScreen(_board->GetNode()->WorldPosition(), size).z;
    return camera.ScreenToWorld({screen.x, screen.y, depth}, size);
}

glm::vec3 ZuvivaGameScreen::BoardToUi(glm::vec3 boardPosition) const {
    const glm::ivec2 size = _hand->TargetSize();
    const glm::vec3 screen = _camera->Camera().WorldToScreen(boardPosition, size);
    const engine::Camera ui = _hand->HandCamera();
    return ui.ScreenToWorld({screen.x, screen.y, ui.WorldToScreen(glm::vec3(0), size).z}, size);
}

void ZuvivaGameScreen::ShowPanels(bool shouldAnimate) {
    const auto models = Models();
    const auto game = Game();
    if (!models || !game)
        return;
    const auto playerAvatar = models->player->GetAvatarId().value_or("");
    _playerPanel->Show(PanelData(*models->player, AvatarSettings::AppAvatarSprite(playerAvatar)),
                       game->CurrentPlayerScore);
    const auto& opponent = *models->opponent;
    _opponentPanel->Show(
        PanelData(opponent, AvatarSettings::AppOpponentAvatarSprite(opponent.GetAvatarId().value_or(""),
                                                                    opponent.nickname(), playerAvatar)),
        game->CurrentOpponentScore);
    ShowPicture(models->player, _playerPanel);
    ShowPicture(models->opponent, _opponentPanel);
    _playerPanel->SetTarget(game->ScoreTarget);
    _opponentPanel->SetTarget(game->ScoreTarget);
    if (auto gameId = GetNode()->GetComponentInChildren<GameIdView>(true))
        gameId->SetGameId(game->GameId);
    if (_info)
        _info->StartGame({.variant = game->Variant,
                          .isJoker = GameVariantCodeTool::IsVariantCodeJoker(game->VariantCode),
                          .bet = game->Bet,
                          .target = game->ScoreTarget,
                          .round = std::max(game->RoundIndex, 1),
                          .starsMultiplier = game->StarsSettings && game->StarsSettings->MultiplierThresholdData &&
                                                     !game->StarsSettings->MultiplierThresholdData->empty()
                                                 ? game->StarsSettings->MultiplierThresholdData->front().Multiplier
                                                 : -1},
                         shouldAnimate);
}

void ZuvivaGameScreen::ShowRules() {
    const auto game = Game();
    if (!game)
        return;
    const bool allFives = game->Variant == ZuvivaGameVariant::AllFives;
    const bool draw = game->Variant == ZuvivaGameVariant::Draw;
    if (auto popups = BgPopupManager::Current()) {
        popups->DisplayPopup(allFives ? PopupType::Gameplay_Rules_All5s
                             : draw   ? PopupType::Gameplay_Rules_Draw
                                      : PopupType::Gameplay_Rules_Block,
                             PopupDisplayMode::ShowAndRemove);
        return;
    }
    // Without the popup queue the rules stand on the popup layer and close themselves.
    const std::string_view name = allFives ? "lobby/ingame/rules_all_fives"
                                  : draw   ? "lobby/ingame/rules_draw"
                                           : "lobby/ingame/rules_block";
    if (Bg::HasC() && Bg::V().PopupsLayer)
        engine::Application::Current()->Library().Instantiate(name, Bg::V().PopupsLayer);
}

void ZuvivaGameScreen::ShowBoneyardOnlyWhereDrawn() {
    if (!_boneyard)
        return;
    const bool drawn = HasBoneyard();
    _boneyard->GetNode()->SetActive(drawn);
    if (auto tab = _boneyard->Tab())
        tab->SetActive(drawn);
}

// The match controller's calls.

engine::Task<> ZuvivaGameScreen::StartGame(bool shouldAnimate) {
    DressBoard();
    ShowPanels(shouldAnimate);
    ShowBoneyardOnlyWhereDrawn();
    _board->Initialize();
    // The table swings open while the hand's stand comes up; the deal waits for both.
    std::optional<engine::Task<>> opening;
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

void ZuvivaGameScreen::RegisterCameras(const engine::Ref<engine::Node>& boardCameraNode) {
    // Tiles in flight and dragged tiles are drawn with the hand, above the HUD: the screen has no effects camera.
    CameraReference::Add(boardCameraNode, CameraType::Board,
                         [camera = _camera](glm::ivec2) { return camera ? camera->Camera() : engine::Camera{}; });
    CameraReference::Add(_hand->GetNode(), CameraType::Player,
                         [hand = _hand](glm::ivec2) { return hand ? hand->HandCamera() : engine::Camera{}; });
    if (_hudCanvas)
        CameraReference::Add(_hudCanvas->GetNode(), CameraType::UI, [canvas = _hudCanvas](glm::ivec2 size) {
            return canvas ? canvas->ViewCamera(size) : engine::Camera{};
        });
}

void ZuvivaGameScreen::DressBoard() {
    // The view root has already reported a board id without a look and chosen the first.
    const auto game = Game();
    const auto& looks = BoardVisualSettings::Shipped();
    const int id =
        game && game->BoardId >= 1 && game->BoardId <= static_cast<int>(looks.Settings.size()) ? game->BoardId : 1;
    const auto& look = looks.GetLook(id);
    _board->LoadBoardVisuals(look, id - 1);
    // The HUD's surface wears the material; a screen without one lets the board draw it.
    auto settings = _board->GetSettings();
    settings.tableSprite = GetNode()->FindDescendant("BoardSurface") ? std::string() : look.BoardMaterial;
    _board->SetSettings(settings);
}

engine::Task<> ZuvivaGameScreen::StartRound() {
    return _view->StartRound();
}

engine::Task<> ZuvivaGameScreen::StartTurn(bool isMainPlayerTurn, ZuvivaTurnType turnType, bool animate,
                                           TurnTime time) {
    return _view->StartTurn(isMainPlayerTurn, turnType, animate, time);
}

engine::Task<> ZuvivaGameScreen::ReconnectToGame(std::shared_ptr<ReconnectGameData> data) {
    DressBoard();
    ShowPanels();
    ShowBoneyardOnlyWhereDrawn();
    MeasureScreen();
    co_await _view->ReconnectToGame(std::move(data));
}

void ZuvivaGameScreen::FillTilePlacementDetailsForNodesInTree(ZuvivaNodePtr visualRoot) {
    _board->FillTilePlacementDetailsForNodesInTree(visualRoot);
}

int ZuvivaGameScreen::GetTileHandIndex(const ZuvivaTile& tile) {
    return _hand->GetTileHandIndex(tile);
}

DistanceToMatch ZuvivaGameScreen::DistanceFromTile(const ZuvivaTile& tile) {
    auto view = _hand->FindTile(tile);
    const glm::ivec2 size = _hand->TargetSize();
    const glm::vec2 at = view ? glm::vec2(_hand->HandCamera().WorldToScreen(view->GetNode()->WorldPosition(), size))
                              : glm::vec2(size) / 2.0F;
    auto board = _board;
    auto camera = _camera;
    return [board, camera, at, size](const ZuvivaMatch& match) {
        if (!board || !camera || !match.MatchingNode)
            return 0.0F;
        const std::string index = match.MatchingNode->Tile().UniqueIndex();
        std::optional<glm::vec3> place;
        for (const BoardView::OpenEnd& end : board->OpenEnds())
            if (end.Match.MatchingNode && end.Match.Type == match.Type &&
                end.Match.MatchingNode->Tile().UniqueIndex() == index)
                place = end.Placement.Position;
        if (!place) {
            try {
                place = board->GetPlacementDetails(index).Position;
            } catch (const std::out_of_range&) {
                AppLog::ReportError("Could not find tile view on board for tile: " + index);
                return 1e9F;
            }
        }
        const glm::vec3 world = board->GetNode()->TransformPoint(*place);
        return glm::distance(glm::vec2(camera->Camera().WorldToScreen(world, size)), at);
    };
}

void ZuvivaGameScreen::PrepareTileForPlacement(ZuvivaNodePtr node, bool shouldRemoveTilePlayComponent) {
    auto view = _hand->TakeTile(node->Tile());
    if (!view)
        throw std::runtime_error("Tile " + node->Tile().UniqueIndex() + " is not in the player's hand");
    if (shouldRemoveTilePlayComponent)
        if (auto play = view->GetNode()->GetComponent<TilePlay>())
            play->Destroy();
    auto tileNode = view->GetNode();
    const glm::vec3 from = UiToBoard(tileNode->WorldPosition());
    tileNode->SetParent(_board->GetNode(), false);
    engine::Tweens::Kill(*tileNode);
    if (auto animations = view->Animations())
        animations->ResetPose();
    tileNode->SetLocalScale(glm::vec3(1));
    tileNode->SetLocalRotation(glm::quat(1, 0, 0, 0));
    tileNode->SetWorldPosition(from);
    _factory->SetTileViewDetails(*view, {.Tile = node->Tile()});
    view->Enable(false);
    view->DisableHighlight();
    _placing.insert_or_assign(node->Tile().UniqueIndex(), view);
}

void ZuvivaGameScreen::DisablePlayerHandAndTurnTimer() {
    _view->DisablePlayerHandAndTurnTimer();
}

engine::Task<> ZuvivaGameScreen::AddMainPlayerTileToBoard(ZuvivaNodePtr node) {
    const auto found = _placing.find(node->Tile().UniqueIndex());
    if (found == _placing.end())
        throw std::logic_error("Tile " + node->Tile().UniqueIndex() + " was not made ready for the board");
    auto view = found->second;
    _placing.erase(found);
    static_cast<void>(_hand->UpdateLayout());
    co_await MoveTileToBoardFlow(true, view, node->IsSpinner());
}

glm::vec3 ZuvivaGameScreen::BoardScreenCentre() const {
    const glm::ivec2 size = _hand->TargetSize();
    const engine::Camera& camera = _camera->Camera();
    // Raised a third of the way towards the camera, so that a tile held there shows over the board's own.
    const float depth = camera.WorldToScreen(_board->GetNode()->WorldPosition(), size).z * 2 / 3;
    return camera.ScreenToWorld({static_cast<float>(size.x) / 2, static_cast<float>(size.y) / 2, depth}, size);
}

engine::Task<> ZuvivaGameScreen::MoveTileToBoardFlow(bool isMainPlayerTile, engine::Ref<GameplayTileView> view,
                                                     bool isSpinner) {
    const TileViewSettings& settings = *_factory->Settings();
    // The played tile has left its hand already: none left means it goes out.
    const bool isWinningMove = isMainPlayerTile ? _hand->Tiles().empty() : _opponentPanel->TilesCount() == 0;
    TileMoveToBoardSettings lastLeg =
        isMainPlayerTile ? settings.PlayerNormalMoveSettings : settings.OpponentNormalMoveSettings;
    bool shake = false;
    const auto animations = view->Animations();
    if (view->Tile().IsJoker()) {
        engine::LogInfo("Final Tile Animation: joker");
        // The player's own joker has had its show in the pip choice, its spinner title with it.
        if (!isMainPlayerTile) {
            if (isSpinner)
                static_cast<void>(ShowTitle("SuperSpinner"));
            if (animations)
                co_await animations->PlayOpponentSuperAnimation();
            co_await PlaySpecialTileAnimation(view, settings.SpinnerTileMoveSettingsPartA, 0);
        }
    } else if (isWinningMove) {
        engine::LogInfo("Final Tile Animation: winning move");
        shake = true;
        lastLeg = settings.WinningTileMoveSettingsPartB;
        if (isMainPlayerTile)
            _playerPanel->PlayZuvivaMoveAnimation();
        else
            _opponentPanel->PlayZuvivaMoveAnimation();
        PlayAppSound(GroupName(SfxType::Final_Tile));
        if (animations)
            animations->PlayWinningTileAnimation();
        co_await PlaySpecialTileAnimation(view, settings.WinningTileMoveSettingsPartA,
                                          settings.WinningTileOnHoldDelayInMiliseconds);
    } else if (isSpinner) {
        engine::LogInfo("Final Tile Animation: spinner");
        shake = true;
        lastLeg = settings.SpinnerTileMoveSettingsPartB;
        static_cast<void>(ShowTitle("Spinner"));
        if (animations)
            animations->PlaySpinnerTileAnimation();
        co_await PlaySpecialTileAnimation(view, settings.SpinnerTileMoveSettingsPartA,
                                          settings.SpinnerTileOnHoldDelayInMiliseconds);
    } else {
        engine::LogInfo("Final Tile Animation: regular");
        if (animations)
            animations->PlayRandomMoveToBoardAnimation(
                isMainPlayerTile, _board->GetPlacementDetails(view->Tile().UniqueIndex()).IsVertical());
    }
    co_await _board->PlaceTile(view, lastLeg, shake, isWinningMove || isSpinner);
}

engine::Task<> ZuvivaGameScreen::PlaySpecialTileAnimation(engine::Ref<GameplayTileView> view,
                                                          TileMoveToBoardSettings settings,
                                                          int onHoldDelayInMilliseconds) {
    // The board draws the tile once it flies it onto its place; until then the table draws it.
    auto table = _table;
    table->held.push_back(view);
    const auto release = engine::ScopeGuard([table, view] {
        if (table)
            std::erase(table->held, view);
    });
    co_await view->MoveToAsync(BoardScreenCentre(), settings);
    const auto controller = Controller();
    co_await engine::Delay(engine::Seconds(onHoldDelayInMilliseconds / 1000.0),
                           controller ? controller->GameCancellationToken() : engine::CancellationToken{});
}

engine::Task<> ZuvivaGameScreen::TryPlayTollmereUIBubble(ZuvivaNodePtr node) {
    return _view->TryPlayTollmereUIBubble(std::move(node));
}

engine::Task<> ZuvivaGameScreen::HandleMidGameScore(int score, bool isMainPlayer, ZuvivaNodePtr node) {
    return _view->HandleMidGameScore(score, isMainPlayer, std::move(node));
}

engine::Task<> ZuvivaGameScreen::AddOpponentTileToBoard(int handIndex, ZuvivaNodePtr node) {
    return _view->AddOpponentTileToBoard(handIndex, std::move(node));
}

engine::Task<> ZuvivaGameScreen::OpenBoneyardAsync(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                                   bool animate) {
    return _view->OpenBoneyardAsync(std::move(slots), std::move(openPips), isMainPlayer, animate);
}

engine::Task<> ZuvivaGameScreen::GiveBoneyardTileToMainPlayer(int slot) {
    const auto game = Game();
    if (!game || !game->BoneyardGivenTileIndex)
        throw std::logic_error("A boneyard tile is given with none chosen");
    PlayAppSound(GroupName(SfxType::Boneyard_Tile_Taken));
    const ZuvivaTile tile = ZuvivaTileFactory::CreateZuvivaTile(*game->BoneyardGivenTileIndex);
    const glm::vec3 from = _boneyard ? _boneyard->SelectTileAtIndex(slot) : UiViewportPoint(0.5F);
    auto view = _hand->InstantiateTileForPlayerHand(from, tile);
    // It leaves the slot face down, as it lay there, and turns up on its way to the hand.
    view->GetNode()->SetLocalEulerAngles({0, 180, 0});
    PlayAppSound(GroupName(SfxType::Boneyard_Drag));
    const bool playable = tile.IsJoker() || !game->ZuvivaTree || !game->ZuvivaTree->GetAllPossibleMatches(tile).empty();
    // A tile that fits ends the drawing: the boneyard slides away while the tile comes to the hand.
    std::optional<engine::Task<>> closing;
    if (playable)
        closing = CloseBoneyard();
    if (tile.IsJoker()) {
        static_cast<void>(ShowTitle("SuperTile"));
        co_await OnSuperTileSelectedFromBoneyard(view);
    }
    co_await _hand->AddTileToHand(view);
    if (playable) {
        co_await std::move(*closing);
        _hand->UpdateTilesAvailability();
        _hand->SetInputLock(false);
    } else {
        // It waits in the hand, greyed, for the next draw.
        view->Disable();
    }
}

engine::Task<> ZuvivaGameScreen::OnSuperTileSelectedFromBoneyard(engine::Ref<GameplayTileView> view) {
    const SuperTileBoneyardSettings& settings = _superTileSettings.SuperTileBoneyardSettings;
    if (auto animations = view->Animations())
        static_cast<void>(animations->PlaySuperTileSelectedFromBoneyard());
    auto node = view->GetNode();
    // Over the middle of the screen, above the joker's title that shows there at the same time.
    const glm::vec3 centre = UiViewportPoint(0.72F);
    const engine::Seconds toCentre(settings.TileToScreenCenterDuration);
    // It turns face up on the way, so that its clip shows it off face up.
    auto move = engine::Tweens::Move(node, {centre.x, centre.y, node->WorldPosition().z}, toCentre);
    move.SetEase(engine::Ease::OutCubic);
    auto turn = engine::Tweens::Rotate(node, glm::vec3(0), toCentre);
    co_await engine::WhenAll(move.AsTask(), turn.AsTask());
    const auto controller = Controller();
    co_await engine::Delay(engine::Seconds(settings.DelayBetweenTweens),
                           controller ? controller->GameCancellationToken() : engine::CancellationToken{});
}

engine::Task<> ZuvivaGameScreen::GiveBoneyardTileToOpponent(int slot, bool isTilePlayable) {
    return _view->GiveBoneyardTileToOpponent(slot, isTilePlayable);
}

engine::Task<> ZuvivaGameScreen::EndRound(std::shared_ptr<EndRoundData> data) {
    return _view->EndRound(std::move(data));
}

engine::Task<> ZuvivaGameScreen::EndGame(std::shared_ptr<EndGameData> data, PlayerViewData before) {
    // Kept for the results popup, which follows the match's closing animations.
    _endGameData = data;
    _endGameBefore = before;
    return _view->EndGame(std::move(data));
}

void ZuvivaGameScreen::SetBoardTilesTappable(const CandidateMatches& candidates, bool tappable) {
    for (const ZuvivaMatch& match : candidates.Matches())
        if (match.MatchingNode)
            if (auto view = _board->TryGetTileViewFromBoard(match.MatchingNode->Tile().UniqueIndex()))
                view->SetColliderEnabled(tappable);
    if (!tappable && _boardPick) {
        _boardPick->SetResult(BoardPick{});
        _boardPick.reset();
    }
}

void ZuvivaGameScreen::ShowOnlySelectedTileEnabled(const ZuvivaTile& tile) {
    _hand->DisableAllTiles();
    _hand->EnableTileByIndex(tile.UniqueIndex(), false);
}

engine::Task<BoardPick> ZuvivaGameScreen::WaitForBoardPick() {
    if (_boardPick)
        _boardPick->SetResult(BoardPick{});
    _boardPick.emplace();
    return _boardPick->GetTask();
}

void ZuvivaGameScreen::OnTableTap(glm::vec2 screenPoint) {
    if (!_boardPick)
        return;
    BoardPick pick;
    if (auto view = _board->BoardTileAt(screenPoint)) {
        pick.kind = BoardPick::Kind::Tile;
        pick.uniqueIndex = view->Tile().UniqueIndex();
    } else if (auto end = LitOpenEndAt(screenPoint)) {
        // A tap on a lit end means the board tile whose end it is.
        pick.kind = BoardPick::Kind::Tile;
        pick.uniqueIndex = *end;
    }
    auto waiting = *_boardPick;
    _boardPick.reset();
    waiting.SetResult(std::move(pick));
}

std::optional<std::string> ZuvivaGameScreen::LitOpenEndAt(glm::vec2 screenPoint) const {
    const glm::ivec2 size = _hand->TargetSize();
    const engine::Camera& camera = _camera->Camera();
    // Within half a tile's width of the mark's centre, as the screen shows it.
    const glm::vec3 origin = _board->GetNode()->WorldPosition();
    const float reach = glm::distance(glm::vec2(camera.WorldToScreen(origin, size)),
                                      glm::vec2(camera.WorldToScreen(origin + glm::vec3(1, 0, 0), size)));
    for (const BoardView::OpenEnd& end : _board->OpenEnds()) {
        if (!end.IsLit || !end.Match.MatchingNode)
            continue;
        const glm::vec3 at = camera.WorldToScreen(_board->GetNode()->TransformPoint(end.Placement.Position), size);
        if (glm::distance(glm::vec2(at), screenPoint) <= reach)
            return end.Match.MatchingNode->Tile().UniqueIndex();
    }
    return std::nullopt;
}

engine::Task<> ZuvivaGameScreen::ReturnTileToHand(ZuvivaTile tile) {
    if (auto view = _hand->FindTile(tile)) {
        co_await view->PlayReturnTileToHandTween();
        co_return;
    }
    // A joker laid for its pip choice leaves the board from where it shows and slides back into its place.
    auto view = _board->TakeTileOffBoard(tile);
    if (!view) {
        engine::LogWarning("Tile {} is neither in the hand nor on the board", tile.ToString());
        co_return;
    }
    auto tileNode = view->GetNode();
    engine::Tweens::Kill(*tileNode);
    const glm::vec3 at = BoardToUi(tileNode->WorldPosition());
    tileNode->SetParent(_hand->TilesParent(), false);
    tileNode->SetLocalScale(glm::vec3(1));
    tileNode->SetWorldPosition(at);
    if (!tileNode->GetComponent<TilePlay>())
        _factory->TryAddPlayCapabilities(*view, true);
    co_await _hand->AddTileToHand(view);
    _hand->UpdateTilesAvailability();
}

void ZuvivaGameScreen::UpdateTilesAvailability() {
    _hand->UpdateTilesAvailability();
}

void ZuvivaGameScreen::ShowHighlights(std::vector<MatchHighlight> highlights) {
    _board->ShowPossibleMatches(std::make_shared<const std::vector<MatchHighlight>>(std::move(highlights)));
}

void ZuvivaGameScreen::ShowScoreIndicators(const CandidateMatches& candidates) {
    const auto game = Game();
    if (!game)
        return;
    _indicators->ShowScoreIndicators(
        candidates.Matches(),
        [&candidates](const ZuvivaMatch& match) { return candidates.TryGetScoreByMatch(match).value_or(0); },
        game->Variant, game->VariantScoreDivider);
}

void ZuvivaGameScreen::ClearScoreIndicators() {
    _indicators->DisableIndicators();
}

void ZuvivaGameScreen::DisableHighlightsAndScoreIndicators() {
    _board->DisableMatchHighlights();
    ClearScoreIndicators();
}

void ZuvivaGameScreen::SetQuitButtonInteractable(bool interactable) {
    if (_info)
        _info->SetQuitButtonInteractable(interactable);
}

void ZuvivaGameScreen::SetHandInputLock(bool locked) {
    _hand->SetInputLock(locked);
}

int ZuvivaGameScreen::BoardTileCount() const {
    return _board->TilesCount();
}

engine::Task<bool> ZuvivaGameScreen::TryReturnTileToHand(glm::vec3 position) {
    return _hand->TryReturnTileToHand(position);
}

void ZuvivaGameScreen::CheckTilesOnEffectsLayerAndSetEffectsCameraState() {
    // A dragged tile is drawn by the hand's drag layer, over the HUD, until its drop is played out: no camera of its
    // own to switch, only the tile to settle.
    _hand->SettleLiftedTile();
}

void ZuvivaGameScreen::DisableAllHandTiles() {
    _hand->DisableAllTiles();
}

std::shared_ptr<IPipSelectionView> ZuvivaGameScreen::OpenPipSelectionView(PipSelectionViewData data) {
    return _view->OpenPipSelectionView(std::move(data));
}

std::shared_ptr<IPipSelectionView> ZuvivaGameScreen::SetPipSelectionViewActions(PipSelectionViewData data) {
    return _view->SetPipSelectionViewActions(std::move(data));
}

void ZuvivaGameScreen::UpdateSuperTileDetailsOnBoard(std::shared_ptr<IHandTileView> view) {
    if (auto hand = std::dynamic_pointer_cast<HandTileView>(view))
        _board->UpdateSuperTileDetailsOnBoard(hand->View());
}

engine::Task<> ZuvivaGameScreen::MoveBoardTilesToNewPositions(bool animate, float duration) {
    return _board->MoveBoardTilesToNewPositions(animate, duration);
}

engine::Task<> ZuvivaGameScreen::ZoomOutAndCenterBoardCamera(bool animate) {
    return _board->ZoomOutAndCenterBoardCamera(animate);
}

void ZuvivaGameScreen::ZoomInAndCenterBoardCamera() {
    static_cast<void>(_board->ZoomInAndCenterBoardCamera());
}

void ZuvivaGameScreen::ShowSuperSpinnerTitle() {
    static_cast<void>(ShowTitle("SuperSpinner"));
}

// The pieces that the screen's root drives.

IGamePanel& ZuvivaGameScreen::MainPlayerPanel() {
    return *_mainPanel;
}

IGamePanel& ZuvivaGameScreen::OpponentPanel() {
    return *_otherPanel;
}

void ZuvivaGameScreen::InitializeBoard(bool resetCamera) {
    _board->Initialize(resetCamera);
}

engine::Task<> ZuvivaGameScreen::ClearBoard(bool shouldAnimate) {
    return _board->ClearAllTiles(shouldAnimate);
}

engine::Task<> ZuvivaGameScreen::CreateBoardFromTree(ZuvivaNodePtr root) {
    return _board->CreateAndPlaceBoardTilesFromTreeRoot(std::move(root));
}

std::optional<glm::vec3> ZuvivaGameScreen::BoardTileUiPosition(std::string_view uniqueIndex) const {
    auto view = _board->TryGetTileViewFromBoard(uniqueIndex);
    if (!view)
        return std::nullopt;
    return BoardToUi(view->GetNode()->WorldPosition());
}

void ZuvivaGameScreen::LockHand(bool locked) {
    _hand->SetInputLock(locked);
}

void ZuvivaGameScreen::EnableAllHandTiles() {
    _hand->EnableAllTiles();
}

void ZuvivaGameScreen::DropRaisedTile() {
    // Answered with nothing, the pick gives the raised tile back to the hand.
    if (!_boardPick)
        return;
    auto waiting = *_boardPick;
    _boardPick.reset();
    waiting.SetResult(BoardPick{});
}

void ZuvivaGameScreen::OnHandRoundEnd() {
    DropRaisedTile();
    _hand->OnEndRound();
}

engine::Task<> ZuvivaGameScreen::ShowHandOnGameStart() {
    return _hand->ShowOnGameStart();
}

engine::Task<> ZuvivaGameScreen::PlayHandEndGame() {
    return _hand->PlayEndGame();
}

bool ZuvivaGameScreen::HasBoneyard() const {
    const auto game = Game();
    return _boneyard && game && game->BoneyardSettings.HasBoneyard;
}

bool ZuvivaGameScreen::IsBoneyardOpen() const {
    return _boneyard && _boneyard->IsOpen();
}

void ZuvivaGameScreen::MakeBoneyard(int initialTilesCount) {
    if (_boneyard)
        _boneyard->Initialize(initialTilesCount);
}

void ZuvivaGameScreen::SetBoneyardCount(int count) {
    if (_boneyard)
        _boneyard->UpdateAvailableTilesAmountText(count);
}

engine::Task<> ZuvivaGameScreen::CloseBoneyard() {
    if (!_boneyard || !_boneyard->IsOpen())
        co_return;
    // The board comes back to the middle as the panel slides away.
    co_await engine::WhenAll(_boneyard->CloseAsync(), _board->KeepClearOf(std::nullopt, true));
}

std::optional<engine::Rect> ZuvivaGameScreen::BoneyardScreenRect() const {
    if (!_boneyard || !_hudCanvas)
        return std::nullopt;
    const glm::ivec2 size = _hand->TargetSize();
    // A match rebuilt at once may open the boneyard before the screen has first been laid out.
    auto root = _hudCanvas;
    while (root && root->IsNested())
        root = root->GetNode()->Parent()->GetComponentInParent<engine::ui::Canvas>();
    if (root)
        root->Fit(size);
    const engine::Camera camera = _hudCanvas->ViewCamera(size);
    // A node's rectangle on the screen, as its lowest and highest corners.
    const auto onScreen = [&](const engine::Ref<engine::Node>& node) -> std::optional<std::pair<glm::vec2, glm::vec2>> {
        const auto rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect)
            return std::nullopt;
        glm::vec2 low{std::numeric_limits<float>::max()};
        glm::vec2 high{std::numeric_limits<float>::lowest()};
        for (const glm::vec3& corner : rect->WorldCorners()) {
            const glm::vec2 at = camera.WorldToScreen(corner, size);
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        return std::pair{low, high};
    };
    const auto panel = onScreen(_boneyard->GetNode());
    if (!panel)
        return std::nullopt;
    auto [low, high] = *panel;
    // The ribbon stands above the panel on the sliding holder: only how far it rises over the holder counts.
    if (const auto ribbon = _boneyard->GetNode()->FindDescendant("Ribbon")) {
        const auto ribbonRect = onScreen(ribbon);
        const auto holderRect = onScreen(ribbon->Parent());
        if (ribbonRect && holderRect)
            high.y += std::max(0.0F, ribbonRect->second.y - holderRect->second.y);
    }
    // And a tile's breadth of air around it.
    const float air = 24 * static_cast<float>(size.y) / 720;
    return engine::Rect{low.x - air, low.y - air, high.x - low.x + 2 * air, high.y - low.y + 2 * air};
}

engine::Task<> ZuvivaGameScreen::OpenBoneyard(std::vector<bool> slots, std::set<int> openPips, bool isMainPlayer,
                                              bool shouldAnimate) {
    if (!_boneyard)
        co_return;
    const int left = static_cast<int>(std::ranges::count(slots, true));
    _boneyard->UpdateAvailableTilesAmountText(left);
    const int offer = ++_boneyardOffers;
    _boneyard->SetInputLock(!isMainPlayer);
    // The board steps aside as the panel slides in, so that no tile lies under it; both measured on this screen.
    if (engine::Service<engine::ui::Ui>().ScreenSize() != _measuredSize)
        MeasureScreen();
    auto makeRoom = _board->KeepClearOf(BoneyardScreenRect(), shouldAnimate);
    co_await _boneyard->OpenForDraw(std::move(slots), std::move(openPips), isMainPlayer, shouldAnimate);
    co_await std::move(makeRoom);
    // Each pick locks the boneyard; the next offer opens it again. A pick made while this one slid in has taken it.
    if (_boneyard && _boneyardPickedOffer != offer)
        _boneyard->SetInputLock(!isMainPlayer);
}

engine::Task<> ZuvivaGameScreen::PlayBoneyardEndGame() {
    if (_boneyard)
        co_await _boneyard->PlayEndGameAnimation();
}

engine::Task<> ZuvivaGameScreen::ShowTitle(std::string_view titleName) {
    if (!_title)
        return Done();
    for (const auto& [name, value] : engine::EnumNames<TitleType>::values)
        if (name == titleName)
            return _title->InitAndInstantiateTitle(value);
    engine::LogError("No title named {}", titleName);
    return Done();
}

void ZuvivaGameScreen::UpdateRoundIndex(bool shouldAnimate) {
    if (const auto game = Game(); game && _info)
        _info->UpdateRoundIndex(std::max(game->RoundIndex, 1), shouldAnimate);
}

void ZuvivaGameScreen::UpdateStarsMultiplier() {
    if (_info)
        _info->CheckAndUpdateMultiplier();
}

void ZuvivaGameScreen::RelayoutHand() {
    static_cast<void>(_hand->UpdateLayout());
}

engine::Task<> ZuvivaGameScreen::PlayInfoBarEndGame() {
    if (_info)
        co_await _info->PlayEndGame();
}

void ZuvivaGameScreen::CloseSettings(bool lock) {
    if (!_settings)
        return;
    _settings->CloseSettingsMenu();
    if (lock)
        _settings->LockInput(true);
}

void ZuvivaGameScreen::UnlockSettings() {
    if (_settings)
        _settings->LockInput(false);
}

void ZuvivaGameScreen::LockSettingsInput() {
    if (_settings)
        _settings->LockInput(true);
}

engine::Task<> ZuvivaGameScreen::PlaySettingsEndGame() {
    if (_settings)
        co_await _settings->PlayEndGame();
}

void ZuvivaGameScreen::SetScreenInput(bool enabled) {
    _screenInput = enabled;
    if (_hudCanvas)
        if (auto raycaster = _hudCanvas->GetNode()->GetComponent<engine::ui::GraphicRaycaster>())
            raycaster->SetEnabled(enabled);
    if (!enabled)
        _hand->SetInputLock(true);
}

void ZuvivaGameScreen::RestartEndGameCameraTween() {
    // The board camera keeps its place at the match's end; the results cover it.
}

void ZuvivaGameScreen::PlaySound(std::string_view sfx) {
    PlayAppSound(sfx);
}

void ZuvivaGameScreen::PlayHaptic(std::string_view preset) {
    if (const auto haptic = HapticByName(preset))
        PlayAppHaptic(*haptic);
    else
        engine::LogWarning("No haptic named {}", preset);
}

int ZuvivaGameScreen::OpponentHandCount() const {
    return _opponentPanel->TilesCount();
}

glm::vec3 ZuvivaGameScreen::TakeOpponentHandTile(std::optional<int> index) {
    const auto& tiles = _opponentPanel->Tiles();
    if (!index || *index < 0 || *index >= static_cast<int>(tiles.size()) || !tiles[*index]) {
        // No such face-down tile: the tile rises from the middle of the row.
        auto row = _opponentPanel->GetNode()->Parent()->FindDescendant("OpponentHand");
        return (row ? row : _opponentPanel->GetNode())->WorldPosition();
    }
    auto tile = tiles[*index];
    const glm::vec3 at = tile->WorldPosition();
    _opponentPanel->RemoveAndDestroyTile(tile);
    return at;
}

engine::Task<> ZuvivaGameScreen::PlayOpponentTileOntoBoard(ZuvivaNodePtr node, glm::vec3 from) {
    auto view = _factory->GetGameplayTileView({.Tile = node->Tile()}, false, _board->GetNode());
    auto tileNode = view->GetNode();
    tileNode->SetWorldPosition(UiToBoard(from));
    // Out of the small face-down tile of the row it grows and turns face up on its way; a flight's own turn takes
    // the turn over from there.
    const OpponentTileHandToBoardSettings& grow = _factory->Settings()->OpponentTileHandToBoardSettings;
    tileNode->SetLocalScale(grow.ScaleOrigin);
    engine::Tweens::Scale(tileNode, glm::vec3(1), engine::Seconds(grow.SacleDuration)).SetEase(grow.ScaleEasing);
    tileNode->SetLocalEulerAngles({0, 180, 0});
    engine::Tweens::Rotate(tileNode, glm::vec3(0), engine::Seconds(_opponentPanel->RotationDuration))
        .SetEase(_opponentPanel->RotationEasing);
    co_await MoveTileToBoardFlow(false, view, node->IsSpinner());
    _opponentPanel->RecalculatePositionsAndMoveTiles(_opponentPanel->TilesCount(), true);
}

engine::Task<> ZuvivaGameScreen::GiveBoneyardTileToOpponentHand(int slot) {
    const glm::vec3 from = _boneyard ? _boneyard->SelectTileAtIndex(slot) : UiViewportPoint(0.5F);
    PlayAppSound(GroupName(SfxType::Boneyard_Drag));
    // Which tile the opponent drew is not told: a face-down tile leaves the slot, at about the slot's size.
    auto view = MakeRowTile(ZuvivaTileFactory::CreateZuvivaTile("0"), from);
    auto node = view->GetNode();
    node->SetLocalEulerAngles({0, 180, 0});
    node->SetLocalScale(glm::vec3(DRAWN_TILE_SCALE));
    co_await _opponentPanel->AddTileToHand(node);
}

glm::vec3 ZuvivaGameScreen::UiViewportPoint(float heightFraction) const {
    const glm::ivec2 size = _hand->TargetSize();
    return {static_cast<float>(size.x) / 2, static_cast<float>(size.y) * heightFraction, 0};
}

float ZuvivaGameScreen::RowTileWidth() const {
    return GameplayTileView::Size.x * glm::length(glm::vec3(_hand->TilesParent()->WorldMatrix()[0]));
}

engine::Ref<GameplayTileView> ZuvivaGameScreen::MakeRowTile(const ZuvivaTile& tile, glm::vec3 position) {
    auto view = _factory->GetGameplayTileView({.Tile = tile}, false, _hand->TilesParent());
    view->GetNode()->SetWorldPosition(position);
    return view;
}

engine::Task<> ZuvivaGameScreen::PullOpponentTile(std::string uniqueIndex, glm::vec3 from, glm::vec3 target,
                                                  glm::vec3 scale, glm::vec3 rotation) {
    const EndRoundAnimationSettings& settings = _view->EndRoundSettings();
    auto view = MakeRowTile(ZuvivaTileFactory::CreateZuvivaTile(uniqueIndex), from);
    _opponentRow.push_back(view);
    auto node = view->GetNode();
    // It grows out of the small face-down tile of the row and turns face up on its way.
    node->SetLocalScale(settings.OpponentTilesScaleFrom);
    auto move = engine::Tweens::Move(node, target, engine::Seconds(settings.OpponentTilesMovementDurationInSeconds));
    move.SetEase(settings.OpponentTilesMovementEasing);
    auto grow = engine::Tweens::Scale(node, scale, engine::Seconds(settings.OpponentTilesScaleDuration));
    grow.SetEase(settings.OpponentTilesScaleEase);
    auto turn = engine::Tweens::Rotate(node, rotation + glm::vec3(0, 180, 0),
                                       engine::Seconds(_opponentPanel->RotationDuration));
    turn.SetEase(_opponentPanel->RotationEasing).From();
    co_await engine::WhenAll(move.AsTask(), grow.AsTask(), turn.AsTask());
}

namespace {

engine::Task<> PullRowTile(engine::Ref<engine::Node> node, glm::vec3 target, glm::vec3 scale, glm::vec3 rotation,
                           engine::Seconds delay, EndRoundAnimationSettings settings) {
    if (delay.count() > 0)
        co_await engine::Delay(delay, node->DestroyToken());
    if (!node)
        co_return;
    const engine::Seconds flight{settings.PlayerTilesMovementDurationInSeconds};
    const engine::Seconds resize{settings.MainPLayerTilesScaleDuration};
    auto x = engine::Tweens::MoveAxis(node, engine::Axis::X, target.x, flight);
    x.SetEase(settings.PlayerTilesMovementEasingXY);
    auto y = engine::Tweens::MoveAxis(node, engine::Axis::Y, target.y, flight);
    y.SetEase(settings.PlayerTilesMovementEasingXY);
    auto z = engine::Tweens::MoveAxis(node, engine::Axis::Z, target.z, flight);
    z.SetEase(settings.PlayerTilesMovementEasingZ);
    auto size = engine::Tweens::Scale(node, scale, resize);
    size.SetEase(settings.MainPLayerTilesScaleEase);
    co_await engine::WhenAll(x.AsTask(), y.AsTask(), z.AsTask(), size.AsTask(),
                             engine::Tweens::Rotate(node, rotation, resize).AsTask());
}

} // namespace

engine::Task<> ZuvivaGameScreen::PullMainPlayerTiles(std::vector<glm::vec3> targets, glm::vec3 scale,
                                                     glm::vec3 rotation, int delayMilliseconds) {
    std::vector<engine::Task<>> moves;
    const auto tiles = _hand->OrderTilesByXPosition();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        auto view = _hand->TakeTile(tiles[i]->Tile());
        if (!view)
            continue;
        if (auto play = view->GetNode()->GetComponent<TilePlay>())
            play->Destroy();
        view->Enable(false);
        _mainRow.push_back(view);
        if (i >= targets.size())
            continue;
        // Left to right, one after the other.
        moves.push_back(PullRowTile(view->GetNode(), targets[i], scale, rotation,
                                    engine::Seconds(delayMilliseconds * static_cast<double>(i) / 1000),
                                    _view->EndRoundSettings()));
    }
    co_await engine::WhenAll(std::move(moves));
}

engine::Task<> ZuvivaGameScreen::CollideRow(bool isMainPlayer, glm::vec3 target) {
    const EndRoundAnimationSettings& settings = _view->EndRoundSettings();
    const engine::Seconds duration{settings.TilesCollideAnimationDuration};
    auto row = std::exchange(isMainPlayer ? _mainRow : _opponentRow, {});
    std::vector<engine::Task<>> moves;
    // The row folds into its middle: each tile slides along it, turns edge on and shrinks away.
    for (const auto& view : row) {
        if (!view)
            continue;
        auto node = view->GetNode();
        const glm::vec3 size = node->LocalScale();
        auto move = engine::Tweens::MoveAxis(node, engine::Axis::X, target.x, duration);
        move.SetEase(settings.TilesCollideMovementEase);
        auto turn = engine::Tweens::Rotate(node, {0, settings.TilesCollideFinalRotationY, 0}, duration);
        turn.SetEase(settings.TilesCollideRotationEase);
        auto flatten =
            engine::Tweens::Scale(node,
                                  size * glm::vec3(settings.TilesCollideFinalScaleXY, settings.TilesCollideFinalScaleXY,
                                                   settings.TilesCollideFinalScaleZ),
                                  duration);
        flatten.SetEase(settings.TilesCollideScaleXYEase);
        moves.push_back(move.AsTask());
        moves.push_back(turn.AsTask());
        moves.push_back(flatten.AsTask());
    }
    co_await engine::WhenAll(std::move(moves));
    for (const auto& view : row)
        if (view)
            view->GetNode()->Destroy();
}

engine::Task<std::shared_ptr<IScoreText>> ZuvivaGameScreen::InstantiateScore(std::string templateName,
                                                                             glm::vec3 position, int score) {
    auto& library = engine::Application::Current()->Library();
    engine::Ref<engine::Node> node;
    if (library.Has(templateName)) {
        node = library.Instantiate(templateName, _hudCanvas ? _hudCanvas->GetNode() : GetNode());
    } else {
        engine::LogError("No score template {}", templateName);
        node = engine::Node::Create("Score", _hudCanvas ? _hudCanvas->GetNode() : GetNode());
        node->AddComponent<engine::RectTransform>()->SetSizeDelta({160, 80});
        node->AddComponent<engine::ui::Text>()->SetStyle("amount");
    }
    node->SetWorldPosition(position);
    auto text = std::make_shared<ScoreText>(node, _factory->Settings()->MidGameScoreSettings);
    text->SetScoreText(score);
    // It pops up where it was made before anything takes it further.
    if (auto view = node->GetComponent<ScoreTextView>())
        co_await view->PlayDefaultClip();
    co_return text;
}

engine::Task<> ZuvivaGameScreen::PlayBonus(int bonusDelta, glm::vec3 scorePosition, ZuvivaBonusView settings) {
    auto& library = engine::Application::Current()->Library();
    if (!library.Has(settings.BonusScoreTemplate)) {
        engine::LogError("No bonus template {}", settings.BonusScoreTemplate);
        co_return;
    }
    const auto parent = _hudCanvas ? _hudCanvas->GetNode() : GetNode();
    // The distance is in the canvas's own units, whatever the screen's size.
    const float unit = glm::length(glm::vec3(parent->WorldMatrix()[0]));
    auto node = library.Instantiate(settings.BonusScoreTemplate, parent);
    node->SetWorldPosition(scorePosition + glm::vec3(settings.InstantiationDistanceFromScoreObject * unit, 0, 0));
    auto bonus = node->GetComponent<ZuvivaBonusScoreView>();
    if (!bonus) {
        engine::LogError("The bonus template {} has no bonus view", settings.BonusScoreTemplate);
        node->Destroy();
        co_return;
    }
    bonus->SetBonusText(bonusDelta);
    co_await bonus->PlayInAnimation();
    auto move =
        engine::Tweens::Move(node, scorePosition, engine::Seconds(settings.CollideWithScoreObjectTweenDuration));
    move.SetEase(settings.CollideWithScoreObjectTweenEase);
    co_await engine::WhenAll(bonus->PlayOnBonusGivenAnimation(), move.AsTask());
    if (node)
        node->Destroy();
}

engine::Task<> ZuvivaGameScreen::TryShowInterstitialAd() {
    if (!Bg::HasC() || !Bg::C().ads || !Bg::C().ims || !Bg::C().ims->imsHandler())
        co_return;
    // The server asks for one interstitial with an event and a zone of its template; the showing uses up both.
    auto handler = Bg::C().ims->imsHandler();
    const auto& zones = handler->InteractionZones();
    const bool hasZone = std::ranges::any_of(zones, [](const auto& entry) {
        return entry.second && entry.second->templateId == VideoAdController::INTERSTITIAL_TEMPLATE;
    });
    const bool hasEvent = handler->HasEvent(std::string(VideoAdController::TRIGGER_INTERSTITIAL_ADS));
    if (auto overlay = InternalOverlayDebug::Instance()) {
        overlay->Log(
            fmt::format("Event {0}: {1}", VideoAdController::TRIGGER_INTERSTITIAL_ADS, hasEvent ? "True" : "False"));
        overlay->Log(fmt::format("IA: {0}", hasZone ? "True" : "False"));
    }
    if (!hasZone || !hasEvent)
        co_return;
    handler->RemoveEvent(std::string(VideoAdController::TRIGGER_INTERSTITIAL_ADS));
    handler->RemoveZoneByTemplateId(VideoAdController::INTERSTITIAL_TEMPLATE);
    std::ignore = co_await Bg::C().ads->ShowInterstitialAd();
}

void ZuvivaGameScreen::StartEndGamePopupFlow() {
    engine::LogInfo("[EndGame] the match is over on screen");
    if (!Bg::HasC() || !Bg::C().matchShell)
        return;
    if (!_endGameData) {
        engine::LogError("[EndGame] no results to show; back to the lobby");
        static_cast<void>(Bg::C().matchShell->ShowLobby(true));
        return;
    }
    static_cast<void>(Bg::C().matchShell->ShowEndGamePopupFlow(std::move(_endGameData), _endGameBefore));
}

} // namespace zuviva
