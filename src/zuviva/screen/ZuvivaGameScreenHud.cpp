// The match screen's HUD: its measures, the panels, titles, info bar, settings menu and pip picker.
#include "zuviva/screen/ZuvivaGameScreen.h"

#include "common/result/Result.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/player/UserModelExtension.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "core/log/AppLog.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "progression/profile/AvatarSettings.h"
#include "progression/stars/StarsModel.h"
#include "services/social/BgFacebookController.h"
#include "ui/popups/BgPopupManager.h"
#include "ui/popups/PopupType.h"
#include "zuviva/match/model/Helper.h"
#include "zuviva/screen/ZuvivaGameView.h"
#include "zuviva/screen/board/BoardView.h"
#include "zuviva/screen/hud/GameInfoView.h"
#include "zuviva/screen/hud/InGameSettingsView.h"
#include "zuviva/screen/hud/PlayerPanelView.h"
#include "zuviva/screen/hud/ZuvivaTitle.h"
#include "zuviva/screen/tiles/PlayerHandView.h"

#include <algorithm>

namespace zuviva {
namespace {

engine::Task<> Done() {
    co_return;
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

void ZuvivaGameScreen::SetScreenInput(bool enabled) {
    _screenInput = enabled;
    if (_hudCanvas)
        if (auto raycaster = _hudCanvas->GetNode()->GetComponent<engine::ui::GraphicRaycaster>())
            raycaster->SetEnabled(enabled);
    if (!enabled)
        _hand->SetInputLock(true);
}

glm::vec3 ZuvivaGameScreen::UiViewportPoint(float heightFraction) const {
    const glm::ivec2 size = _hand->TargetSize();
    return {static_cast<float>(size.x) / 2, static_cast<float>(size.y) * heightFraction, 0};
}

} // namespace zuviva
