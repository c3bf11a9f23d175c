// The match screen's scores, and the end of a round and of the match.
#include "zuviva/screen/ZuvivaGameScreen.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/shell/MatchShell.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Text.h"
#include "ims/IMSController.h"
#include "ims/service/BgIMSController.h"
#include "services/ads/VideoAdController.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/banners/GameInfoView.h"
#include "zuviva/screen/hud/banners/InternalOverlayDebug.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/hud/players/ScoreTextView.h"
#include "zuviva/screen/hud/players/ZuvivaBonusScoreView.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"
#include "zuviva/screen/tiles/TileViewFactory.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace zuviva {
namespace {

// Plays the end of a round and of the match: numbers over the HUD pop up, swell, fly and vanish,
// the tiles are laid out in rows and folded away, and an interstitial ad or the results popup can
// follow. EndRound and EndGame pass the data to the view, while the other screen methods are
// single steps of the sequence. PullOpponentTile and PullMainPlayerTiles fill the two rows that
// CollideRow empties, so pulling comes before colliding. EndGame stores the results that
// StartEndGamePopupFlow hands on. Animation helpers that touch a node again after a wait test it
// first, since it may have been destroyed meanwhile.
engine::Task<> PulseNode(engine::Ref<engine::Node> node, float size, float seconds) {
    if (!node)
        co_return;
    // Two yoyo loops of half the time each give one swell and return: 1.35 over 0.4 seconds grows
    // for 0.2 and shrinks back for 0.2. The size is an absolute scale here, whereas SwellInto
    // multiplies the node's own.
    auto tween = engine::Tweens::Scale(node, size, engine::Seconds(seconds / 2));
    tween.SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
    co_await tween;
}

/// Swells and comes back showing `text`: the number changes at the top, so that the change reads as one beat.
engine::Task<> SwellInto(engine::Ref<engine::Node> node, std::string text) {
    if (!node)
        co_return;
    // Remembered before the swell so that the second tween comes back to the node's own scale and
    // not to 1: a node at 0.8 grows to 1.0 and returns to 0.8.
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
    // The node is destroyed only once it has shrunk to nothing, so it does not vanish at full
    // size.
    co_await engine::Tweens::Scale(node, 0.0F, engine::Seconds(0.25));
    if (node)
        node->Destroy();
}

engine::Task<> FadeOutLate(engine::Ref<engine::Node> node, engine::Seconds after, engine::Seconds duration) {
    if (!node)
        co_return;
    // The wait is bound to the node's destroy token, so it does not outlast a node destroyed
    // early.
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
    // The node ends up hidden, not destroyed, so whoever holds the score must still destroy it.
    // The settings come by value because the coroutine may outlive the caller's copy.
    if (!node)
        co_return;
    // It melts into the panel's score as it arrives, rather than sitting over the name and the target beside it.
    const engine::Seconds flight{settings.ScoreMovementDurationToPlayerInfo};
    // X and Y are tweened apart so that each can have its own easing. With different easings the
    // number flies along a curve instead of a straight line.
    auto x = engine::Tweens::MoveAxis(node, engine::Axis::X, target.x, flight);
    x.SetEase(isHeadingToMainPlayer ? settings.PlayerScoreMoveEaseX : settings.OpponentScoreMoveEaseX);
    auto y = engine::Tweens::MoveAxis(node, engine::Axis::Y, target.y, flight);
    y.SetEase(isHeadingToMainPlayer ? settings.PlayerScoreMoveEaseY : settings.OpponentScoreMoveEaseY);
    auto shrink = engine::Tweens::Scale(node, settings.ScoreFinalScale, flight);
    shrink.SetEase(settings.ScoreScaleEase);
    // The fade fills the last two fifths of the flight and ends with it: for a flight of 1 second
    // the texts stay solid for 0.6 and fade over the remaining 0.4.
    co_await engine::WhenAll(x.AsTask(), y.AsTask(), shrink.AsTask(), FadeOutLate(node, flight * 0.6, flight * 0.4));
    if (node)
        node->SetActive(false);
}

engine::Task<> Collide(engine::Ref<engine::Node> node, glm::vec3 target, float duration, engine::Ease moveEase,
                       engine::Ease scaleEase) {
    if (!node)
        co_return;
    // Movement and shrinking share one duration, so the node reaches zero scale just as it
    // arrives. It stays in the scene at that scale until its owner destroys it.
    auto move = engine::Tweens::Move(node, target, engine::Seconds(duration));
    move.SetEase(moveEase);
    auto shrink = engine::Tweens::Scale(node, 0.0F, engine::Seconds(duration));
    shrink.SetEase(scaleEase);
    co_await engine::WhenAll(move.AsTask(), shrink.AsTask());
}

/// A number over the HUD: a move's score, a row's sum, the round's total or the domino bonus.
class ScoreText final : public IScoreText {
public:
    ScoreText(engine::Ref<engine::Node> node, MidGameScoreSettings flight) : _node(std::move(node)), _flight(flight) {}

    // The node can be destroyed while this object is still held through its shared pointer. After
    // that the position reads as zero and the other calls do nothing.
    bool IsAlive() const override { return static_cast<bool>(_node); }
    glm::vec3 Position() const override { return _node ? _node->WorldPosition() : glm::vec3(0); }
    void SetScoreText(int score) override {
        // Changes the number at once, without animation; RoundScore is the animated way.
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
        // The flight is done by tweens even for a score made from a template, unlike the rounding,
        // bonus and closing animations.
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
        // Looked up on each call and empty when the node is gone or has no such component. Callers
        // then fall back to the tween helpers, which return at once for a dead node.
        return _node ? engine::Ref<ScoreTextView>(_node->GetComponent<ScoreTextView>()) : engine::Ref<ScoreTextView>{};
    }

    engine::Ref<engine::Node> _node;
    MidGameScoreSettings _flight;
};

} // namespace

engine::Task<> ZuvivaGameScreen::EndRound(std::shared_ptr<EndRoundData> data) {
    return _view->EndRound(std::move(data));
}

engine::Task<> ZuvivaGameScreen::EndGame(std::shared_ptr<EndGameData> data, PlayerViewData before) {
    // Kept for the results popup, which follows the match's closing animations.
    _endGameData = data;
    _endGameBefore = before;
    // The pointer is moved only here, after the copy above was kept, so the view and the later
    // popup share the same results object.
    return _view->EndGame(std::move(data));
}

engine::Task<> ZuvivaGameScreen::PlayInfoBarEndGame() {
    // The add-ons' banners leave with the info bar.
    if (const auto addOns = AddOns())
        for (const auto& addOn : addOns->ScreenAddOns())
            addOn->OnMatchEnding();
    if (_info)
        co_await _info->PlayEndGame();
}

engine::Task<> ZuvivaGameScreen::PlaySettingsEndGame() {
    if (_settings)
        co_await _settings->PlayEndGame();
}

void ZuvivaGameScreen::RestartEndGameCameraTween() {
    // The task is dropped, so the caller goes on without waiting for the camera.
    static_cast<void>(_board->PlayEndGameCameraMove());
}

engine::Task<> ZuvivaGameScreen::PullOpponentTile(std::string uniqueIndex, glm::vec3 from, glm::vec3 target,
                                                  glm::vec3 scale, glm::vec3 rotation) {
    const EndRoundAnimationSettings& settings = _view->EndRoundSettings();
    auto view = MakeRowTile(ZuvivaTileFactory::CreateZuvivaTile(uniqueIndex), from);
    // Entered in the row before the first wait, so that CollideRow can find the tile even if its
    // flight is still under way.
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
    // From() makes the given angle the start of the turn instead of its end: for a rotation of (0,
    // 0, 0) the tile begins at (0, 180, 0).
    turn.SetEase(_opponentPanel->RotationEasing).From();
    co_await engine::WhenAll(move.AsTask(), grow.AsTask(), turn.AsTask());
}

namespace {

engine::Task<> PullRowTile(engine::Ref<engine::Node> node, glm::vec3 target, glm::vec3 scale, glm::vec3 rotation,
                           engine::Seconds delay, EndRoundAnimationSettings settings) {
    // The first tile has no delay and starts at once. The others wait on the node's destroy token,
    // and the node is tested again afterwards.
    if (delay.count() > 0)
        co_await engine::Delay(delay, node->DestroyToken());
    if (!node)
        co_return;
    const engine::Seconds flight{settings.PlayerTilesMovementDurationInSeconds};
    const engine::Seconds resize{settings.MainPlayerTilesScaleDuration};
    // The axes are tweened singly because Z has its own easing, so a tile can change depth at
    // another pace than it crosses the screen. Scale and rotation run on the separate resize time,
    // and the task ends with the longer of the two.
    auto x = engine::Tweens::MoveAxis(node, engine::Axis::X, target.x, flight);
    x.SetEase(settings.PlayerTilesMovementEasingXY);
    auto y = engine::Tweens::MoveAxis(node, engine::Axis::Y, target.y, flight);
    y.SetEase(settings.PlayerTilesMovementEasingXY);
    auto z = engine::Tweens::MoveAxis(node, engine::Axis::Z, target.z, flight);
    z.SetEase(settings.PlayerTilesMovementEasingZ);
    auto size = engine::Tweens::Scale(node, scale, resize);
    size.SetEase(settings.MainPlayerTilesScaleEase);
    co_await engine::WhenAll(x.AsTask(), y.AsTask(), z.AsTask(), size.AsTask(),
                             engine::Tweens::Rotate(node, rotation, resize).AsTask());
}

} // namespace

engine::Task<> ZuvivaGameScreen::PullMainPlayerTiles(std::vector<glm::vec3> targets, glm::vec3 scale,
                                                     glm::vec3 rotation, int delayMilliseconds) {
    std::vector<engine::Task<>> moves;
    // The order is fixed before the loop starts taking tiles from the hand. The tile at place i
    // goes to targets[i] and starts i delays late: with 100 milliseconds the fourth tile sets off
    // after 0.3 seconds. A tile that cannot be taken is skipped, and its target and its turn stay
    // empty.
    const auto tiles = _hand->OrderTilesByXPosition();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        auto view = _hand->TakeTile(tiles[i]->Tile());
        if (!view)
            continue;
        if (auto play = view->GetNode()->GetComponent<TilePlay>())
            play->Destroy();
        view->Enable(false);
        // Added before the check on targets, so a tile with no target stays where it is but is
        // still folded away and destroyed by CollideRow.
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
    // The row is taken out of the member before the first wait. Tiles pulled meanwhile gather in a
    // fresh row, and a second call finds nothing to fold or destroy twice.
    auto row = std::exchange(isMainPlayer ? _mainRow : _opponentRow, {});
    std::vector<engine::Task<>> moves;
    // The row folds into its middle: each tile slides along it, turns edge on and shrinks away.
    for (const auto& view : row) {
        if (!view)
            continue;
        auto node = view->GetNode();
        // The final scale is a share of each tile's present one: a tile at 2 with a factor of 0.5
        // ends at 1.
        const glm::vec3 size = node->LocalScale();
        // Only X of the target is used; the tiles keep their height and depth.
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
    // Tiles are destroyed only after the whole row has finished, so none disappears while its
    // neighbours are still moving.
    co_await engine::WhenAll(std::move(moves));
    for (const auto& view : row)
        if (view)
            view->GetNode()->Destroy();
}

engine::Task<std::shared_ptr<IScoreText>> ZuvivaGameScreen::InstantiateScore(std::string templateName,
                                                                             glm::vec3 position, int score) {
    auto& library = engine::Application::Current()->Library();
    engine::Ref<engine::Node> node;
    // A missing template is logged and replaced by a plain label, so the caller still gets a
    // usable score. That label has no ScoreTextView, so it skips the opening clip and is animated
    // by tweens later.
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
    // Set before the clip plays, so that the score pops up already showing its number.
    text->SetScoreText(score);
    // It pops up where it was made before anything takes it further.
    if (auto view = node->GetComponent<ScoreTextView>())
        co_await view->PlayDefaultClip();
    co_return text;
}

engine::Task<> ZuvivaGameScreen::PlayBonus(int bonusDelta, glm::vec3 scorePosition, ZuvivaBonusView settings) {
    auto& library = engine::Application::Current()->Library();
    // A missing template costs only the animation: the method logs it and returns, and the closing
    // sequence can go on.
    if (!library.Has(settings.BonusScoreTemplate)) {
        engine::LogError("No bonus template {}", settings.BonusScoreTemplate);
        co_return;
    }
    const auto parent = _hudCanvas ? _hudCanvas->GetNode() : GetNode();
    // The distance is in the canvas's own units, whatever the screen's size.
    const float unit = glm::length(glm::vec3(parent->WorldMatrix()[0]));
    auto node = library.Instantiate(settings.BonusScoreTemplate, parent);
    // The bonus starts beside the score along X and later flies into it. With a canvas scale of
    // 0.5, a distance of 200 becomes 100 in world units.
    node->SetWorldPosition(scorePosition + glm::vec3(settings.InstantiationDistanceFromScoreObject * unit, 0, 0));
    auto bonus = node->GetComponent<ZuvivaBonusScoreView>();
    // Without the view there is nothing to play, so the new node is destroyed at once instead of
    // being left on the HUD.
    if (!bonus) {
        engine::LogError("The bonus template {} has no bonus view", settings.BonusScoreTemplate);
        node->Destroy();
        co_return;
    }
    bonus->SetBonusText(bonusDelta);
    // The opening clip is awaited first, so the number can be read in place before it flies off.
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
    // Zone entries can be null, hence the test before the template is compared.
    const bool hasZone = std::ranges::any_of(zones, [](const auto& entry) {
        return entry.second && entry.second->templateId == VideoAdController::INTERSTITIAL_TEMPLATE;
    });
    const bool hasEvent = handler->HasEvent(std::string(VideoAdController::TRIGGER_INTERSTITIAL_ADS));
    if (auto overlay = InternalOverlayDebug::Instance()) {
        overlay->Log(
            fmt::format("Event {0}: {1}", VideoAdController::TRIGGER_INTERSTITIAL_ADS, hasEvent ? "True" : "False"));
        overlay->Log(fmt::format("IA: {0}", hasZone ? "True" : "False"));
    }
    // Both are needed. If only one is there, nothing is removed and it stays for a later call.
    if (!hasZone || !hasEvent)
        co_return;
    // Both are removed before the ad is awaited, so a call made while the ad is showing does not
    // start another for the same request.
    handler->RemoveEvent(std::string(VideoAdController::TRIGGER_INTERSTITIAL_ADS));
    handler->RemoveZoneByTemplateId(VideoAdController::INTERSTITIAL_TEMPLATE);
    std::ignore = co_await Bg::C().ads->ShowInterstitialAd();
}

void ZuvivaGameScreen::StartEndGamePopupFlow() {
    engine::LogInfo("[EndGame] the match is over on screen");
    if (!Bg::HasC() || !Bg::C().matchShell)
        return;
    // EndGame must have run first, as it is what stores the results. Without them the player is
    // taken to the lobby and not left on a finished match.
    if (!_endGameData) {
        engine::LogError("[EndGame] no results to show; back to the lobby");
        static_cast<void>(Bg::C().matchShell->ShowLobby(true));
        return;
    }
    // The results are given away here, not copied. The task is dropped, so the popup flow runs on
    // after this method has returned.
    static_cast<void>(Bg::C().matchShell->ShowEndGamePopupFlow(std::move(_endGameData), _endGameBefore));
}

} // namespace zuviva
