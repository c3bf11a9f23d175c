// The match screen's HUD: its measures, the panels, titles, info bar, settings menu and pip picker.
#include "zuviva/screen/ZuvivaGameScreen.h"

#include "comms/models/game/GameModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "progression/profile/AvatarSettings.h"
#include "progression/stars/StarsModel.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/banners/GameInfoView.h"
#include "zuviva/screen/hud/banners/ZuvivaTitle.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"
#include "zuviva/screen/hud/settings/InGameSettingsView.h"
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include <algorithm>
#include <limits>

namespace zuviva {
namespace {

// A task that is already complete, for functions that return a Task without being coroutines
// themselves, such as ShowTitle when it has nothing to play.
engine::Task<> Done() {
    co_return;
}

// The avatar's sprite comes in separately because the player's and the opponent's are resolved by
// different lookups.
PlayerPanelData PanelData(const IPlayerModel& model, std::string avatarSprite) {
    return {.nickname = model.nickname(),
            .level = model.level(),
            .balance = model.balance(),
            .avatarSprite = std::move(avatarSprite),
            .country = model.country()};
}

} // namespace

// Measures the board first and then tells the hand. OnFeatureLayerChanged repeats just the board
// half.
void ZuvivaGameScreen::MeasureScreen() {
    MeasureBoardArea();
    _hand->OnScreenResized();
}

void ZuvivaGameScreen::MeasureBoardArea() {
    const glm::ivec2 size = engine::Service<engine::ui::Ui>().ScreenSize();
    _measuredSize = size;
    const engine::Rect safe = engine::Service<engine::ui::Ui>().SafeArea();
    // The frame's insets are given for a height of 720 and grow with the height alone. At
    // 1920x1080 the scale is 1.5, so the felt starts no nearer than 45 and 39 to the edges and is
    // at most 1830 by 1002. A safe area that is tighter wins on each value.
    const float scale = static_cast<float>(size.y) / 720;
    // The felt's opening inside the wooden frame.
    const engine::Rect felt{std::max(safe.x, 30 * scale), std::max(safe.y, 26 * scale),
                            std::min(safe.width, size.x - 60 * scale), std::min(safe.height, size.y - 52 * scale)};
    _board->SetScreen(size, felt, CalculateUiElementRects());
}

void ZuvivaGameScreen::OnFeatureLayerChanged() {
    MeasureBoardArea();
}

// Has a side effect despite being const: it lays the HUD out again through FitHud. That must come
// before the rectangles are read, or they would describe an outdated layout.
std::vector<engine::Rect> ZuvivaGameScreen::CalculateUiElementRects() const {
    FitHud();
    std::vector<engine::Rect> rects;
    // Only what shows counts: the boneyard's tab, say, only in a match that draws.
    for (const auto& element : GetNode()->GetComponentsInChildren<BoardBoundElement>())
        if (const auto rect = HudScreenRect(element->GetNode()))
            rects.push_back(*rect);
    return rects;
}

void ZuvivaGameScreen::FitHud() const {
    auto root = _hudCanvas;
    // Fitting applies to the outermost canvas, so nested ones are climbed until a root is reached.
    // If a nested canvas has no canvas above it, root becomes null and nothing is fitted.
    while (root && root->IsNested())
        root = root->GetNode()->Parent()->GetComponentInParent<engine::ui::Canvas>();
    if (!root)
        return;
    root->Fit(_hand->TargetSize());
    // A piece put on the HUD since the last frame stands where its anchors place it only once laid out.
    if (auto node = root->GetNode().Lock())
        engine::ui::LayoutRebuilder::ForceRebuild(*node);
}

// Projects the element's corners to the screen and returns the box around them, so a rotated
// element gets its upright bounding box. Empty when the node is null, has no RectTransform, or
// there is no HUD canvas.
std::optional<engine::Rect> ZuvivaGameScreen::HudScreenRect(const engine::Ref<engine::Node>& node) const {
    const auto rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !_hudCanvas)
        return std::nullopt;
    // The same size FitHud fits the root canvas to, so the projection agrees with the layout.
    const glm::ivec2 size = _hand->TargetSize();
    const engine::Camera camera = _hudCanvas->ViewCamera(size);
    glm::vec2 low{std::numeric_limits<float>::max()};
    // The bounds start inverted so that the first corner replaces both. It has to be lowest(),
    // since min() of a float is a tiny positive number and would be wrong for corners at negative
    // coordinates.
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& corner : rect->WorldCorners()) {
        const glm::vec2 at = camera.WorldToScreen(corner, size);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return engine::Rect::FromMinMax(low, high);
}

// Fills both panels, the game id and the info bar from the current models. If the models or the
// game are not there yet, nothing changes on screen.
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
    _playerPanel->SetTarget(game->ScoreTarget);
    _opponentPanel->SetTarget(game->ScoreTarget);
    if (auto gameId = GetNode()->GetComponentInChildren<GameIdView>(true))
        gameId->SetGameId(game->GameId);
    // A RoundIndex of 0 is shown as round 1. The stars multiplier comes from the first threshold
    // entry; -1 is passed when the settings, the list or its entries are absent.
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

// A variant that is neither AllFives nor Draw gets the Block rules, both in the popup and in the
// fallback below.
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

void ZuvivaGameScreen::SetQuitButtonInteractable(bool interactable) {
    if (_info)
        _info->SetQuitButtonInteractable(interactable);
}

std::shared_ptr<IPipSelectionView> ZuvivaGameScreen::OpenPipSelectionView(PipSelectionViewData data) {
    return _view->OpenPipSelectionView(std::move(data));
}

std::shared_ptr<IPipSelectionView> ZuvivaGameScreen::SetPipSelectionViewActions(PipSelectionViewData data) {
    return _view->SetPipSelectionViewActions(std::move(data));
}

void ZuvivaGameScreen::ShowSuperSpinnerTitle() {
    static_cast<void>(ShowTitle("SuperSpinner"));
}

// Finds the title by comparing the text with the enum's own names, so the spelling must match
// exactly, as "YourTurn" from StartRound does. An unknown name is logged and gives a finished
// task, so an awaiting caller is not held up.
engine::Task<> ZuvivaGameScreen::ShowTitle(std::string_view titleName) {
    if (!_title)
        return Done();
    for (const auto& [name, value] : engine::EnumNames<TitleType>::values)
        if (name == titleName)
            return _title->InitAndInstantiateTitle(value);
    engine::LogError("No title named {}", titleName);
    return Done();
}

// Uses the same floor as ShowPanels: index 0 shows 1, index 3 shows 3.
void ZuvivaGameScreen::UpdateRoundIndex(bool shouldAnimate) {
    if (const auto game = Game(); game && _info)
        _info->UpdateRoundIndex(std::max(game->RoundIndex, 1), shouldAnimate);
}

void ZuvivaGameScreen::UpdateStarsMultiplier() {
    if (_info)
        _info->CheckAndUpdateMultiplier();
}

// With lock false an earlier lock stays in force; it takes UnlockSettings to lift it.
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

// The two directions are not symmetrical. Turning input off also locks the hand, but turning it on
// leaves the hand locked, because whether the player may play depends on the turn; StartNormalTurn
// opens it on the player's own turn.
void ZuvivaGameScreen::SetScreenInput(bool enabled) {
    _screenInput = enabled;
    if (_hudCanvas)
        if (auto raycaster = _hudCanvas->GetNode()->GetComponent<engine::ui::GraphicRaycaster>())
            raycaster->SetEnabled(enabled);
    if (!enabled)
        _hand->SetInputLock(true);
}

// Returns a point on the vertical centre line in target pixels: for 1280x720 and a fraction of
// 0.25 that is (640, 180, 0). The fraction is not clamped.
glm::vec3 ZuvivaGameScreen::UiViewportPoint(float heightFraction) const {
    const glm::ivec2 size = _hand->TargetSize();
    return {static_cast<float>(size.x) / 2, static_cast<float>(size.y) * heightFraction, 0};
}

} // namespace zuviva
