#include "core/app/shell/MatchShell.h"

#include "economy/store/StoreController.h"
#include "lobby/matchmaking/RematchModel.h"

#include "common/format/AmountForms.h"
#include "common/format/DecimalNumber.h"
#include "common/time/DateUtils.h"
#include "comms/codec/BgMessages.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/TableModel.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/startup/BgInitParams.h"
#include "economy/goods/IMSGoodsList.h"
#include "engine/async/Waits.h"
#include "engine/object/Service.h"
#include "ims/model/BgIMSConsts.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "lobby/findgame/FindGamePopup.h"
#include "lobby/ingame/QuitGameplayPopup.h"
#include "lobby/matchmaking/RematchController.h"
#include "lobby/matchmaking/TipsController.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/boost/CoinsBoostModel.h"
#include "progression/boost/RewardedVideoController.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/levels/LevelUpController.h"
#include "progression/levels/LevelUpPopup.h"
#include "progression/profile/AvatarSettings.h"
#include "progression/stars/StarsPointGapPopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace zuviva {

namespace {

/// Every add-on's prizes in the one row, in the add-ons' order, taken off together.
ResultsRow AllInOneRow(std::vector<ResultsRow> rows) {
    return [rows = std::move(rows)](engine::Ref<engine::Node> row,
                                    engine::Ref<engine::Node> prize) -> std::function<void()> {
        std::vector<std::function<void()>> offs;
        for (const auto& each : rows)
            if (auto off = each(row, prize))
                offs.push_back(std::move(off));
        if (offs.empty())
            return {};
        return [offs = std::move(offs)] {
            for (const auto& off : offs)
                off();
        };
    };
}

/// Music is a nicety: a playlist that the content lacks is reported and the match goes on.
template <typename F>
void PlayMusic(std::string_view what, F&& play) {
    if (!Bg::HasC() || !Bg::C().audio)
        return;
    try {
        play(*Bg::C().audio);
    } catch (const std::exception& error) {
        engine::LogWarning("No {} music: {}", what, error.what());
    }
}

/// Within this time of the popup's coming up, cancelling sends nothing.
constexpr int FIND_GAME_GRACE_MS = 2000;

engine::Task<bool> FoundNothing() {
    co_return false;
}

/// The end-game popup as the rematch messages drive it.
class RematchPopupFace final : public IRematchPopup {
public:
    explicit RematchPopupFace(engine::Ref<EndGamePopup> popup) : _popup(std::move(popup)) {}

    void ShowBubble(std::string textKey) override { _popup->ShowBubble(std::move(textKey)); }
    void ShowAcceptButton() override { _popup->ShowAcceptButton(); }
    void SetRematchGame(bool isRematch) override { _popup->SetRematchGame(isRematch); }
    void PlayRematchAnimation() override { std::ignore = _popup->PlayRematchAnimation(); }
    void SetPlayerInitiatedRematch(bool isPlayers) override { _popup->IsPlayerRematchRequest(isPlayers); }
    void EnableButtons(bool lobby, bool newGame, bool rematch) override {
        _popup->EnableLobbyButton(lobby);
        _popup->EnableNewGameButton(newGame);
        _popup->EnableRematchButton(rematch);
    }

private:
    engine::Ref<EndGamePopup> _popup;
};

} // namespace

GameTableData MatchShell::TableDataOf(const TableModel& table) {
    return {.Id = table.id,
            .Bet = static_cast<int>(table.bet),
            .TargetPoints = table.targetPoints,
            .Variant = table.variant};
}

bool MatchShell::HasGame() const {
    return Bg::V().HasGame();
}

engine::Task<> MatchShell::UnloadGameplaySceneAsync(engine::CancellationToken token) {
    co_await Bg::V().UnloadGameplaySceneAsync(token);
}

engine::Task<> MatchShell::LoadGameplayScene(engine::CancellationToken token) {
    // The match replaces its game model for every game; the model root hands out the same one.
    if (auto controller = _controller.lock())
        Bg::M().game = controller->Models().game;
    co_await Bg::V().LoadGameplayScene(token);
}

engine::Task<> MatchShell::ShowGame(engine::CancellationToken token) {
    ForgetFindGamePopup();
    co_await Bg::V().ShowGame(token);
}

engine::Task<> MatchShell::ShowLobby(bool isReturningFromGame) {
    PlayMusic("gameplay", [](AudioController& audio) { audio.StopGameplayMusic(); });
    co_await Bg::V().ShowLobby(isReturningFromGame);
}

bool MatchShell::IsLobbyShown() const {
    return Bg::V().IsLobbyDisplayed();
}

void MatchShell::StopLobbyTimers() {
    // The rooms refresh runs from the login on, also for a newcomer sent into a match before any lobby was shown.
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->StopLobbyTimers();
}

bool MatchShell::IsRematchOn() const {
    // The results popup is gone by the time the next match starts; the model keeps what it agreed.
    return RematchModel::Instance().IsRematchOn;
}

bool MatchShell::IsFindGamePopupActive() const {
    return static_cast<bool>(_findGamePopup);
}

engine::Task<bool> MatchShell::ShowFindGamePopup(GameTableData table, bool showCloseButton,
                                                 std::function<void()> onRemoved) {
    auto controller = _controller.lock();
    auto popups = Bg::C().popups;
    if (!controller || popups->dontShowPopUps) {
        if (onRemoved)
            onRemoved();
        co_return false;
    }
    ForgetFindGamePopup();
    _onFindGameRemoved = std::move(onRemoved);
    auto popup = co_await popups->DisplayPopup<FindGamePopup>(PopupType::Find_Game, PopupDisplayMode::ShowAndKeep);
    _findGamePopup = popup;
    auto self = engine::Ref<MatchShell>::From(*this);
    popup->OnPopupRemoved().Subscribe(*this, [self, popup] {
        if (self && self->_findGamePopup == popup)
            self->ForgetFindGamePopup();
    });
    popup->sendFindGameCommand = [controller = std::weak_ptr(controller)]() -> engine::Task<bool> {
        auto game = controller.lock();
        return game ? game->SendFindGameCommand() : FoundNothing();
    };
    if (Bg::C().tips)
        popup->tips = Bg::C().tips->GetSearchOpponentTipsForVariant(table.Variant).value_or(std::vector<std::string>{});
    PlayMusic("find-opponent", [](AudioController& audio) { audio.StartFindOpponentMusic(); });
    const bool found = co_await popup->Show(table, showCloseButton, FIND_GAME_GRACE_MS);
    if (!found) {
        DestroyFindGamePopup();
        PlayMusic("lobby", [](AudioController& audio) { audio.ResumeLobbyMusic(); });
    }
    co_return found;
}

engine::Task<> MatchShell::OnGameFound(engine::CancellationToken) {
    if (auto popup = _findGamePopup.Lock()) {
        const OpponentModel& opponent = *Bg::M().opponent;
        co_await popup->OnGameFound(
            {opponent.nickname(), opponent.level(), opponent.balance(),
             AvatarSettings::AppOpponentAvatarSprite(opponent.avatarId.value_or(""), opponent.nickname(),
                                                     Bg::M().player->avatarId().value_or("")),
             opponent.country()});
    }
    auto audio = Bg::C().audio;
    if (!audio)
        co_return;
    try {
        co_await audio->StopFindOpponentMusic(true);
    } catch (const std::exception& error) {
        engine::LogWarning("No find-opponent music: {}", error.what());
    }
}

void MatchShell::DestroyFindGamePopup() {
    if (auto popup = _findGamePopup.Lock())
        std::ignore = Bg::C().popups->ClosePopUp(engine::Ref<engine::Component>(popup));
    ForgetFindGamePopup();
}

void MatchShell::ForgetFindGamePopup() {
    _findGamePopup = {};
    if (auto onRemoved = std::exchange(_onFindGameRemoved, nullptr))
        onRemoved();
}

engine::Task<> MatchShell::ShowGenericMessage(std::string title, std::string description, std::string button) {
    // Over what is on screen rather than in its place: a refused seat may have opened the store just before.
    auto popup = app_popups::ShowMessageOver(
        {.title = std::move(title), .description = std::move(description), .buttons = {{std::move(button), {}}}});
    if (!popup)
        co_return;
    co_await popup->WaitForPopupClose({});
}

void MatchShell::ClearAllPopups() {
    Bg::C().popups->ClearAllPopups();
    ForgetFindGamePopup();
    _quitPopup = {};
    if (auto onRemoved = std::exchange(_onQuitRemoved, nullptr))
        onRemoved();
}

void MatchShell::CloseActivePopup() {
    if (IsFindGamePopupActive())
        DestroyFindGamePopup();
    else
        std::ignore = Bg::C().popups->CloseActivePopupAsync(false);
}

void MatchShell::ShowDisconnectPopup() {
    app_popups::ShowDisconnect();
}

engine::Task<> MatchShell::ShowQuitPopup(std::function<void()> onRemoved) {
    _onQuitRemoved = std::move(onRemoved);
    auto popup =
        co_await Bg::C().popups->DisplayPopup<QuitGameplayPopup>(PopupType::Quit_Game, PopupDisplayMode::ShowAndRemove);
    _quitPopup = popup;
    auto self = engine::Ref<MatchShell>::From(*this);
    popup->QuitConfirmed.Subscribe(*this, [controller = _controller] {
        if (auto game = controller.lock())
            game->ExitGame();
    });
    popup->OnPopupRemoved().Subscribe(*this, [self, popup] {
        if (!self || self->_quitPopup != popup)
            return;
        self->_quitPopup = {};
        if (auto removed = std::exchange(self->_onQuitRemoved, nullptr))
            removed();
    });
}

bool MatchShell::HasQuitPopup() const {
    return static_cast<bool>(_quitPopup);
}

void MatchShell::SetQuitAmount(std::int64_t amount) {
    if (auto popup = _quitPopup.Lock())
        popup->SetAmount(amount);
}

void MatchShell::CloseQuitPopup() {
    if (auto popup = _quitPopup.Lock())
        std::ignore = Bg::C().popups->ClosePopUp(engine::Ref<engine::Component>(popup));
    _quitPopup = {};
    if (auto onRemoved = std::exchange(_onQuitRemoved, nullptr))
        onRemoved();
}

void MatchShell::HandleInsufficientBalance(int bet, bool fromTable) {
    Bg::Report(fmt::format("Insufficient balance for bet {} (from table: {})", bet, fromTable));
    const auto& ims = Bg::C().ims;
    const bool messages = ims && ims->imsHandler() && BgPopupManager::Current();
    if (fromTable) {
        // A tapped table too dear: the in-app offer for a player short of coins, else the sale banner, else the
        // insufficient-funds popup for that bet.
        if (messages)
            ims->HandleInsufficientBalanceEvent(bet, true);
        else
            Bg::C().store->OpenInsufficientFundsPopup(static_cast<float>(bet), true, false, 0);
        return;
    }
    // The server turned the seat down: the in-app offer, else the sale banner, else the cashier.
    if (messages &&
        (ims->TriggerEvent(BgIMSConsts::TRIGGER_INSUFFICIANT_BALANCE, false) || ims->ExecuteSaleBannerAction()))
        return;
    Bg::C().store->OpenCashier(false, false);
}

void MatchShell::StartGameplayMusic() {
    PlayMusic("gameplay", [](AudioController& audio) { audio.StartGameplayMusic(); });
}

void MatchShell::PlayLightHaptic() {
    if (auto haptics = Platform().haptics)
        haptics->Play(HapticPreset::LightImpact);
}

engine::Task<> MatchShell::RequestEndGameEvent(int bet, int) {
    // The messages take the table from the lobby's selection, which is the match's.
    if (auto ims = Bg::C().ims)
        co_await ims->RequestEndGameData(bet);
}

void MatchShell::StartCoinsBoostTimer() {
    auto ims = Bg::C().ims;
    auto boost = Bg::C().RewardedVideo;
    if (ims && boost)
        boost->Model().SetTimerByiZone(ims->GetIZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION).get(),
                                       DateUtils::UnixTimestamp());
}

engine::Ref<EndGamePopup> MatchShell::EndGamePopupOnScreen() const {
    if (!Bg::HasC() || !Bg::C().popups)
        return {};
    return Bg::C().popups->TryGetActivePopup(PopupType::End_Game).As<EndGamePopup>();
}

std::shared_ptr<IRematchPopup> MatchShell::ActiveEndGamePopup() {
    auto popup = EndGamePopupOnScreen();
    if (!popup)
        return nullptr;
    return std::make_shared<RematchPopupFace>(popup);
}

void MatchShell::StartNewGame() {
    auto controller = _controller.lock();
    if (!controller)
        return;
    const GameModel& game = *controller->Models().game;
    const GameTableData table{.Id = Bg::M().lobby->SelectedTableId,
                              .Bet = game.Bet,
                              .TargetPoints = game.ScoreTarget,
                              .Variant = game.Variant};
    std::ignore = controller->TryShowFindGamePopup(table, true, OpenTableRequestOrigin::Unknown);
}

engine::Task<> MatchShell::ShowEndGamePopupFlow(std::shared_ptr<EndGameData> data, PlayerViewData before) {
    auto popups = Bg::C().popups;
    const bool disconnected = Bg::C().IsDisconnected;
    auto popup = co_await popups->DisplayPopup<EndGamePopup>(
        PopupType::End_Game, disconnected ? PopupDisplayMode::ShowAndKeep : PopupDisplayMode::ShowAndRemove);
    if (disconnected)
        if (auto cover = PopupOf(popups->TryGetActivePopup(PopupType::Disconnect)))
            cover->Transform()->SetSiblingIndex(cover->Transform()->Parent()->Children().size() - 1);
    const PlayerModel& player = *Bg::M().player;
    const OpponentModel& opponent = *Bg::M().opponent;
    auto self = engine::Ref<MatchShell>::From(*this);
    std::vector<ResultsRow> prizes;
    auto variant = ZuvivaGameVariant::Block;
    // The first add-on that offers a banner or a panel fills that place of the results.
    ResultsPiece banner;
    ResultsPiece panel;
    if (auto controller = _controller.lock()) {
        if (controller->Models().game)
            variant = controller->Models().game->Variant;
        for (const auto& addOn : controller->AddOns().ScreenAddOns()) {
            if (auto row = addOn->ResultsPrizes())
                prizes.push_back(std::move(row));
            if (!banner)
                banner = addOn->ResultsBanner();
            if (!panel)
                panel = addOn->ResultsPanel();
        }
    }
    popup->Initialize(*data, before,
                      {.playerName = player.nickname(),
                       .playerAvatarSprite = AvatarSettings::AppAvatarSprite(player.avatarId().value_or("")),
                       .opponentName = opponent.nickname(),
                       .opponentAvatarSprite = AvatarSettings::AppOpponentAvatarSprite(
                           opponent.avatarId.value_or(""), opponent.nickname(), player.avatarId().value_or("")),
                       .playerCountry = player.country(),
                       .opponentCountry = opponent.country()},
                      {.player = Bg::M().player,
                       .rematch = Bg::C().rematch,
                       .showLobby =
                           [self] {
                               if (self)
                                   std::ignore = self->ShowLobby(true);
                           },
                       .startNewGame =
                           [self] {
                               if (self)
                                   self->StartNewGame();
                           },
                       .playSound =
                           [](std::string_view name) {
                               if (Bg::HasC() && Bg::C().audio)
                                   Bg::C().audio->PlaySoundNamed(name);
                           },
                       .reportEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
                       .variant = variant,
                       .showPointGapPopup = []() static -> engine::Task<engine::Ref<StarsPointGapPopup>> {
                           co_return co_await Bg::C().popups->DisplayPopup<StarsPointGapPopup>(
                               PopupType::Stars_BarAndPointGap, PopupDisplayMode::ShowAndKeep);
                       },
                       .showCoinsBoost = [](engine::Ref<engine::Node> container, bool isWin,
                                            engine::Ref<engine::Node> coins) static -> engine::Task<> {
                           if (auto boost = Bg::C().RewardedVideo)
                               co_await boost->ShowCoinsBoostRVScale(std::move(container), isWin, std::move(coins));
                       },
                       .showBanner = std::move(banner),
                       .showPanel = std::move(panel),
                       .showPrizes = prizes.empty() ? ResultsRow{} : AllInOneRow(std::move(prizes))});
    co_await popup->PlayBasicAnimationsOrWaitForSkip();
    if (data->HasMainPlayerLeveledUp() && Bg::C().levelUp) {
        co_await Bg::C().levelUp->HandleLevelUp();
        // The level-up may have opened popups of its own over the results (the stars tables): the boost's countdown
        // must not start under them.
        co_await engine::Until([popup] {
            if (!popup || !Bg::HasC() || !Bg::C().popups)
                return true;
            const auto& queue = Bg::C().popups->Queue();
            return Bg::C().popups->ActivePopup() == popup && (queue.empty() || queue.front() == popup);
        });
    }
    // An agreed rematch or a lost connection may have cleared the results meanwhile: the next screen has taken over.
    if (popup)
        popup->PlayFinalFlow();
}

engine::Task<> MatchShell::ShowLevelUpPopup(LevelUpData data, PlayerViewData before) {
    auto popup =
        co_await Bg::C().popups->DisplayPopup<LevelUpPopup>(PopupType::Level_Up, PopupDisplayMode::ShowAndKeep);
    // The results may stand shown or still wait in the queue behind the level-up.
    const auto updateEndGameXp = [](LevelViewData level) {
        if (!Bg::HasC() || !Bg::C().popups)
            return;
        if (auto results = Bg::C().popups->TryGetActivePopup<EndGamePopup>())
            results->UpdateXpView(level, true);
    };
    popup->Initialize(data, before, {.player = Bg::M().player, .updateEndGameXp = updateEndGameXp});
    co_await popup->WaitForPopupClose({});
}

void MatchShell::ReportEndGame(std::vector<std::pair<std::string, std::string>> properties) {
    // The end-game popup's flow has played out: the match's offers show over it.
    if (Bg::C().ims)
        Bg::C().ims->TriggerEndGameEvent();
    Bg::C().ReportEvent("End game", properties);
}

} // namespace zuviva
