/*
 * Fills a player's panel with its identity and score, plays the animator states that react to the
 * match, and for the opponent also lays out a row of face-down tiles. Awaited animations run
 * through one helper that starts a state and waits for its clip's length, while the domino,
 * round-end and game-start reactions return without waiting. The opponent's row rests on two
 * shared values, the list of tiles and the current gap: dealing resets both, removing a tile
 * widens the gap and drawing one narrows it. Positions and the parent's scale are worked out from
 * these two.
 */
#include "zuviva/screen/hud/players/PlayerPanelView.h"

#include "common/format/Currency.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/log/Log.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "zuviva/screen/hud/HudEffects.h"
#include "zuviva/screen/hud/players/TurnTimersView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zuviva {

void PlayerPanelView::OnCreated() {
    _animator = GetNode()->GetComponent<engine::Animator>();
}

std::string PlayerPanelView::FlagSprite(std::string_view country) {
    // `all_of` is true for an empty string, hence the separate empty test below. The cast matters
    // because `std::isalpha` is undefined for a negative `char`.
    const bool letters =
        std::ranges::all_of(country, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (country.empty() || !letters)
        return std::string(UNKNOWN_FLAG);
    std::string key = "flags/";
    for (char letter : country)
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // The length is not checked: "fr" looks up "flags/FR", and a longer word is left for the atlas
    // to turn down. Without an application or an atlas the key goes back unchecked.
    const auto* app = engine::Application::Current();
    if (app && app->GetAtlas() && !app->GetAtlas()->Has(key))
        return std::string(UNKNOWN_FLAG);
    return key;
}

void PlayerPanelView::Show(const PlayerPanelData& data, int score) {
    _playerNameText->SetText(data.nickname);
    SetLevel(data.level);
    if (_coinsBalanceText)
        _coinsBalanceText->SetText(Currency::Format(static_cast<double>(data.balance), "", CurrencyFormat::SHORT));
    if (_playerAvatarImage && !data.avatarSprite.empty())
        _playerAvatarImage->SetSprite(data.avatarSprite);
    if (_countryFlag)
        _countryFlag->SetSprite(FlagSprite(data.country));
    (void)UpdateScore(score, false);
}

void PlayerPanelView::SetLevel(int level) {
    if (_levelText)
        _levelText->SetText(std::to_string(level));
}

void PlayerPanelView::SetTarget(int target) {
    if (_targetText)
        _targetText->SetText("/ " + std::to_string(target));
}

// The text changes before the vibration and the clip, so `ShownScore` already gives the new score
// while the gain is still playing.
engine::Task<> PlayerPanelView::UpdateScore(int score, bool shouldAnimate) {
    _scoreText->SetText(std::to_string(score));
    if (!shouldAnimate)
        co_return;
    if (_vibratesOnScore)
        HudEffects::Current().PlayHaptic(HapticPreset::HeavyImpact);
    co_await PlayScoreAddedAnimation();
}

// The name is taken by value so that the coroutine owns it across its waits.
engine::Task<> PlayerPanelView::PlayAndWait(std::string state, std::size_t layer) {
    if (!_animator)
        co_return;
    // An unknown state ends the task at once, so a sequence that awaits it goes on instead of
    // stalling.
    if (!_animator->Play(state, layer)) {
        engine::LogError("{} has no state {} on layer {}", DebugName(), state, layer);
        co_return;
    }
    // The waits are tied to the animator's lifetime, and the reference is tested again after the
    // frame because the node may have gone meanwhile.
    auto token = _animator->DestroyToken();
    co_await engine::NextFrame(token);
    if (!_animator)
        co_return;
    // The length is read a frame after `Play`, once the layer has moved to the new state, and
    // rounded up to whole milliseconds: 0.3334 s becomes 334 ms, so the wait does not end short of
    // the clip.
    const double milliseconds = std::ceil(_animator->StateLength(layer) * 1000);
    co_await engine::Delay(engine::Seconds(milliseconds / 1000), token);
}

engine::Task<> PlayerPanelView::PlayScoreAddedAnimation() {
    co_await PlayAndWait(std::string(_states.scoreAdded), 0);
}

engine::Task<> PlayerPanelView::PlayBlockedAnimation() {
    HudEffects::Current().PlaySound(HudSound::Player_Blocked);
    HudEffects::Current().PlayHaptic(HapticPreset::Warning);
    co_await PlayAndWait(std::string(_states.blocked), 1);
}

engine::Task<> PlayerPanelView::PlayTurnState(std::string state, bool shouldAnimate) {
    if (shouldAnimate) {
        co_await PlayAndWait(state, 0);
    } else if (_animator) {
        _animator->PlayAt(state, 0, 1);
    }
}

engine::Task<> PlayerPanelView::PlayOwnTurnAnimation(bool shouldAnimate) {
    co_await PlayTurnState(std::string(_states.ownTurn), shouldAnimate);
}

engine::Task<> PlayerPanelView::PlayOtherTurnAnimation(bool shouldAnimate) {
    co_await PlayTurnState(std::string(_states.otherTurn), shouldAnimate);
}

void PlayerPanelView::PlayZuvivaMoveAnimation() {
    if (_animator)
        _animator->Play(_states.domino, 1);
}

void PlayerPanelView::OnRoundEnd() {
    if (_animator)
        _animator->SetTrigger(ANIMATION_TRIGGER_ROUND_END);
}

void PlayerPanelView::PlayStartGame() {
    if (!_animator || !_animator->Controller())
        return;
    // Layers are tried from 0 upwards and the first that accepts the state ends the search; if
    // none does, nothing plays and nothing is logged.
    for (std::size_t layer = 0; layer < _animator->Controller()->layers.size(); ++layer)
        if (_animator->Play(_states.gameStart, layer))
            return;
}

engine::Task<> PlayerPanelView::PlayEndGame() {
    co_await PlayAndWait(std::string(_states.gameEnd), 0);
}

void PlayerPanelView::EnableTurnTimer(TurnTime turnTime) {
    _turnTimer->SetTurnTime(turnTime);
}

engine::Task<> PlayerPanelView::DisableTurnTimer(bool shouldAnimate) {
    co_await _turnTimer->CloseTimer(shouldAnimate);
}

const std::string& PlayerPanelView::ShownScore() const {
    return _scoreText->Value();
}

glm::vec3 PlayerPanelView::ScorePosition() const {
    // The middle of the score's box, wherever its pivot sits.
    const auto node = _scoreText->GetNode();
    if (const auto rect = node->GetComponent<engine::RectTransform>()) {
        const auto corners = rect->WorldCorners();
        // Corners 0 and 2 are diagonally opposite, so half their sum is the centre: (100, 40) and
        // (160, 80) give (130, 60).
        return (corners[0] + corners[2]) / 2.0F;
    }
    return node->WorldPosition();
}

void OpponentView::Describe(engine::ComponentDescription<OpponentView>& description) {
    DescribePanel(description);
    description.Required("_handTileTemplate", &OpponentView::_handTileTemplate)
        .Required("_tilesParent", &OpponentView::_tilesParent)
        .Field("_durationInSeconds", &OpponentView::_durationInSeconds)
        .Field("_delayBetweenTilesInMiliSeconds", &OpponentView::_delayBetweenTilesInMiliSeconds)
        .Field("_duration", &OpponentView::_duration)
        .Field("_spaceBetweenTiles", &OpponentView::_spaceBetweenTiles)
        .Field("_spacingDiff", &OpponentView::_spacingDiff)
        .Field("_boneyardDrawDuration", &OpponentView::_boneyardDrawDuration)
        .Field("_boneyardDrawEaseX", &OpponentView::_boneyardDrawEaseX)
        .Field("_boneyardDrawEaseY", &OpponentView::_boneyardDrawEaseY)
        .Field("_scaleAtEnd", &OpponentView::_scaleAtEnd)
        .Field("RotationDuration", &OpponentView::RotationDuration)
        .Field("RotationEasing", &OpponentView::RotationEasing);
}

std::vector<float> OpponentView::CalculateTilesPositions(int numberOfTiles) const {
    std::vector<float> positions;
    if (_handTiles.empty() || numberOfTiles <= 0)
        return positions;
    // The first tile sets the size for the whole row.
    const float width = _handTiles.front()->GetComponent<engine::RectTransform>()->Size().x;
    // A row of n tiles has n - 1 gaps: three tiles of width 60 with a gap of 8 take 180 + 16 =
    // 196.
    const float rowWidth =
        static_cast<float>(numberOfTiles) * width + static_cast<float>(numberOfTiles - 1) * _currentSpacing;
    // Offsets are centres measured from the middle of the row. For that row of 196 the first is
    // -98 + 30 = -68, and steps of 68 lead to 0 and 68.
    for (int i = 0; i < numberOfTiles; ++i)
        positions.push_back(-rowWidth / 2 + width / 2 + static_cast<float>(i) * (width + _currentSpacing));
    return positions;
}

void OpponentView::FitRow(int numberOfTiles) {
    auto parent = _tilesParent ? _tilesParent->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!parent || _handTiles.empty() || !_handTiles.front() || numberOfTiles <= 0)
        return;
    const float width = _handTiles.front()->GetComponent<engine::RectTransform>()->Size().x;
    const float rowWidth =
        static_cast<float>(numberOfTiles) * width + static_cast<float>(numberOfTiles - 1) * _currentSpacing;
    // The row is shrunk but not enlarged: 196 units in a parent 98 wide give 0.5, in a parent 400
    // wide 1. Scaling the parent leaves the tiles' local positions as computed.
    const float scale = rowWidth > parent->Size().x ? parent->Size().x / rowWidth : 1.0F;
    // This runs on every update, so the scale is written only when it changes.
    if (_tilesParent->LocalScale() != glm::vec3(scale, scale, 1))
        _tilesParent->SetLocalScale({scale, scale, 1});
}

// Fits to the tiles really in the row, so a scale that `RecalculatePositionsAndMoveTiles` set for
// another count lasts until the next update.
void OpponentView::OnUpdate(float /*deltaSeconds*/) {
    // The row's room is laid out after the frame's updates: a screen of a new width refits the row a frame later.
    FitRow(TilesCount());
}

void OpponentView::RecalculatePositionsAndMoveTiles(int numberOfTiles, bool isAnimated) {
    FitRow(numberOfTiles);
    const auto positions = CalculateTilesPositions(numberOfTiles);
    // The count may differ from the row's size. A larger one leaves free places at the right end;
    // with a smaller one the tiles past it stay where they are.
    for (std::size_t i = 0; i < _handTiles.size() && i < positions.size(); ++i) {
        auto rect = _handTiles[i]->GetComponent<engine::RectTransform>();
        if (isAnimated)
            (void)engine::Tweens::MoveAnchoredAxis(rect, engine::Axis::X, positions[i], engine::Seconds(_duration));
        else
            rect->SetAnchoredPosition({positions[i], 0});
    }
}

void OpponentView::ClearRow() {
    for (auto& tile : _handTiles)
        if (tile)
            tile->Destroy();
    _handTiles.clear();
}

engine::Task<> OpponentView::ShowTilesOnStartRound(int numberOfTiles, bool shouldAnimate) {
    ClearRow();
    // Removals and draws have shifted the gap during the last round, so each deal starts again
    // from the configured one.
    _currentSpacing = _spaceBetweenTiles;
    for (int i = 0; i < numberOfTiles; ++i) {
        auto tile = _handTileTemplate->Clone(_tilesParent);
        tile->SetName("HandTile" + std::to_string(i));
        // Tiles stay inactive until the whole row is laid out, so none shows up at the template's
        // position.
        tile->SetActive(false);
        _handTiles.push_back(tile);
    }
    RecalculatePositionsAndMoveTiles(numberOfTiles, false);
    auto token = DestroyToken();
    // The loop walks a copy because the row can change during the delays, which would invalidate
    // iterators into `_handTiles`. Tiles destroyed meanwhile are skipped by the null test.
    for (auto& tile : std::vector(_handTiles)) {
        if (!tile)
            continue;
        tile->SetActive(true);
        if (!shouldAnimate)
            continue;
        auto rect = tile->GetComponent<engine::RectTransform>();
        // The slot is read before the tween starts, as `From` makes the offset position the start
        // and the slot the end: a tile at (-68, 0) sets out from (572, -180).
        const glm::vec2 slot = rect->AnchoredPosition();
        // Each tile comes in from the screen's right edge, turning upright on the way.
        (void)engine::Tweens::MoveAnchored(rect, slot + glm::vec2{640, -180}, engine::Seconds(_durationInSeconds))
            .From();
        (void)engine::Tweens::Rotate(tile, {0, 0, 0}, engine::Seconds(_durationInSeconds));
        tile->SetLocalEulerAngles({0, 0, -45});
        // Dividing by 1000.0 keeps the fraction: 80 gives 0.08 s, where integer division would
        // give 0. The flights are not awaited, so with the default times the task ends about 0.27
        // s before the last tile lands.
        co_await engine::Delay(engine::Seconds(_delayBetweenTilesInMiliSeconds / 1000.0), token);
    }
}

void OpponentView::RemoveAndDestroyTile(const engine::Ref<engine::Node>& tile) {
    // One removal undoes the narrowing of one draw: from 8 with a difference of 1, two removals
    // give 10 and a draw then gives 9.
    _currentSpacing += _spacingDiff;
    std::erase(_handTiles, tile);
    if (tile)
        tile->Destroy();
}

engine::Task<> OpponentView::AddTileToHand(engine::Ref<engine::Node> drawnTile) {
    _currentSpacing -= _spacingDiff;
    auto tile = _handTileTemplate->Clone(_tilesParent);
    // Numbered by the current size, so names can repeat once a tile has been removed; don't use
    // them to identify a tile.
    tile->SetName("HandTile" + std::to_string(_handTiles.size()));
    tile->SetActive(true);
    // The row's new tile shows once the drawn one has reached it.
    auto image = tile->GetComponent<engine::ui::Image>();
    // Only the image is hidden; the node stays active and holds its place in the row.
    if (image)
        image->SetEnabled(false);
    _handTiles.push_back(tile);
    // The new tile is already counted here, and the scale has to be set before the slot's world
    // position is read below, since it shifts that position.
    FitRow(TilesCount());
    const auto positions = CalculateTilesPositions(TilesCount());
    // The older tiles slide over, while the last one is left out and put straight into its place
    // as the target of the flight.
    for (std::size_t i = 0; i + 1 < _handTiles.size(); ++i)
        (void)engine::Tweens::MoveAnchoredAxis(_handTiles[i]->GetComponent<engine::RectTransform>(), engine::Axis::X,
                                               positions[i], engine::Seconds(_duration));
    auto rect = tile->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({positions.back(), 0});
    const glm::vec3 slot = tile->WorldPosition();
    if (drawnTile) {
        const engine::Seconds duration(_boneyardDrawDuration);
        // X and Y run as separate tweens so that each has its own ease; different eases bend the
        // path.
        auto x = engine::Tweens::MoveAxis(drawnTile, engine::Axis::X, slot.x, duration);
        x.SetEase(_boneyardDrawEaseX);
        auto y = engine::Tweens::MoveAxis(drawnTile, engine::Axis::Y, slot.y, duration);
        y.SetEase(_boneyardDrawEaseY);
        auto shrink = engine::Tweens::Scale(drawnTile, drawnTile->LocalScale() * _scaleAtEnd, duration);
        co_await engine::WhenAll(x.AsTask(), y.AsTask(), shrink.AsTask());
        // The drawn tile and the new image are tested again after the flight, because either may
        // have been destroyed while it ran, for instance by `ClearRow`.
        if (drawnTile)
            drawnTile->Destroy();
    }
    if (image)
        image->SetEnabled(true);
}

} // namespace zuviva
