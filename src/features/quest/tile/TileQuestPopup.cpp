/*
 * Runs the tile quest popup: stages on a rail, the machine that works on the current one, the last
 * prize, the quest's tables and a timer. `Initialize` fills the stages and wires the buttons, then
 * `SetViewToCurrentStage` picks the stage that a collect tap will claim. The tap locks the buttons
 * and sends the claim through the quest controller. The wait ends either in `EndClaimWait`, which
 * gives buttons back, or in `StartClaimStageAnimationFlow`, which plays the stage through the
 * machine and shows the prize. The lobby is hidden while the popup stands and returns when it is
 * disabled.
 */
#include "features/quest/tile/TileQuestPopup.h"

#include "common/time/DateUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/config/BgConsts.h"
#include "core/log/AppLog.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/ScopeGuard.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/quest/saga/TableGroupView.h"
#include "features/quest/tile/TileQuestMachine.h"
#include "lobby/LobbyController.h"
#include "ui/popups/base/CloseButton.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/services/AudioController.h"

namespace zuviva {

namespace {
constexpr double CLOSE_FADE_SECONDS = 0.25;
} // namespace

void TileQuestPopup::Describe(engine::ComponentDescription<TileQuestPopup>& description) {
    using P = TileQuestPopup;
    description.Required("_machineView", &P::_machineView)
        .Required("_machineUIView", &P::_machineUIView)
        .Required("_railView", &P::_railView)
        .Required("_finalPrizeView", &P::_finalPrizeView)
        .Required("_closeButton", &P::_closeButton)
        .Required("_timerParent", &P::_timerParent)
        .Required("_timerText", &P::_timerText)
        .Field("_tableGroupView", &P::_tableGroupView)
        .Field("_versionText", &P::_versionText)
        .Field("_collectPopupTitleImageLocal", &P::_collectPopupTitleImageLocal)
        .Field("_infoButton", &P::_infoButton)
        .Action("OnCloseButtonClick", &P::OnCloseButtonClick)
        .Action("OnInfoButtonClick", &P::OnInfoButtonClick)
        .Action("ClosePopup", &P::ClosePopup);
}

void TileQuestPopup::OnStart() {
    GameplayPopup::OnStart();
    // A build without the quest's info shows no button that would do nothing.
    if (_infoButton) {
        const auto controller = DiceQuestController::ForViews();
        _infoButton->GetNode()->SetActive(controller && controller->popupMakers.info);
    }
    // Production hides the version label; other builds show it as "v" and the configured version.
    if (_versionText) {
        const bool production = Bg::consts().IsProduction();
        _versionText->SetActive(!production);
        if (!production)
            if (const auto text = _versionText->GetComponent<engine::ui::Text>())
                text->SetText("v" + Bg::consts().version.version);
    }
}

void TileQuestPopup::InitializeTables(std::shared_ptr<QuestModel> questModel) {
    if (!_tableGroupView)
        return;
    _tableGroupView->SetModel(std::move(questModel));
    _tableGroupView->InitTables();
}

// Takes the last stage out of the caller's list: of five stages four go to the rail, the fifth
// becomes the final prize, and the caller is left with four. The close button is subscribed here,
// so a later change of stages goes through `ReplaceStages`, which doesn't wire the buttons again.
void TileQuestPopup::Initialize(std::vector<TileQuestStageData>& stagesData,
                                std::optional<engine::Sprite> titleForFinalStage) {
    if (stagesData.empty()) {
        AppLog::ReportError("On Tile Quest popup initialization -> stages data is null or empty");
        return;
    }
    FillStages(stagesData);
    _machineUIView->Button()->Initialize([this] { OnCollectClick(); });
    if (const auto close = _closeButton->Button())
        close->clicked.Subscribe(*this, [this] { OnCloseButtonClick(); });
    _collectPopupTitleImageFromBundle = std::move(titleForFinalStage);
}

void TileQuestPopup::ReplaceStages(std::vector<TileQuestStageData>& stagesData) {
    // Checked before the rail is cleared, so an empty list leaves the old stages standing.
    if (stagesData.empty()) {
        AppLog::ReportError("On Tile Quest popup initialization -> stages data is null or empty");
        return;
    }
    _railView->ClearStages();
    FillStages(stagesData);
}

void TileQuestPopup::FillStages(std::vector<TileQuestStageData>& stagesData) {
    // A copy, because `pop_back` destroys the element and the goods are still read after it. The
    // list must not be empty here; both callers check that.
    const TileQuestStageData finalStage = stagesData.back();
    stagesData.pop_back();
    _railView->InitializeStages(stagesData);
    _finalPrizeView->InitializeFinalStage(finalStage.Goods.get());
}

void TileQuestPopup::SetViewToCurrentStage(const TileQuestStageData& currentStageData, bool isFinalStage) {
    // Kept for `OnCollectClick`, which takes the stage's id from it and ignores taps until it is
    // set.
    _currentStage = currentStageData;
    _machineUIView->SetView(currentStageData.StageNumber, currentStageData.PercentCompleted, false);
    InitializeStagesColor(isFinalStage);
    SetPopupPositionInHierarchy();
}

void TileQuestPopup::PlayInAnimationForState(int stageNumber) {
    std::ignore = PlayInAnimation(stageNumber);
}

// Collect stays off while the machine plays its entry, then returns to the state that the last
// `SetView` worked out, so `SetViewToCurrentStage` belongs before this.
engine::Task<> TileQuestPopup::PlayInAnimation(int stageNumber) {
    _machineUIView->SetCollectButtonStateManually(false);
    co_await _machineView->PlayInAnimationForState(stageNumber);
    _machineUIView->SetCollectButtonStateByStageStage();
}

void TileQuestPopup::InitializeStagesColor(bool isFinalStage) {
    if (!isFinalStage)
        std::ignore = _railView->PlayTurnGoldAnimationForCurrentStage();
    _finalPrizeView->SetScreenColor(isFinalStage);
}

void TileQuestPopup::SetPopupPositionInHierarchy() {
    // The popup layer is the root that popups stand in here: the popup stays on it, full screen, in front of a
    // lobby that is hidden behind it.
    GetNode()->SetLocalScale(glm::vec3(1));
    if (const auto& lobby = Bg::V().lobby())
        lobby->SetActive(false);
    // Lets the next `TurnOnLobbyOnPopupRemoved` act again, now that the lobby is hidden once more.
    _lobbyBroughtBack = false;
}

void TileQuestPopup::OnPopupEnabled() {
    GameplayPopup::OnPopupEnabled();
    SetPopupPositionInHierarchy();
}

void TileQuestPopup::OnDisabled() {
    GameplayPopup::OnDisabled();
    TurnOnLobbyOnPopupRemoved();
}

void TileQuestPopup::TurnOnLobbyOnPopupRemoved() {
    // Once for each time the lobby was hidden: a second call before the next hiding neither shows
    // nor refreshes it.
    if (std::exchange(_lobbyBroughtBack, true))
        return;
    if (const auto& lobby = Bg::V().lobby())
        lobby->SetActive(true);
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->RefreshLobby();
}

void TileQuestPopup::PlayOpeningSound() {
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->PlaySound(SfxType::IMS_Popup);
}

engine::Task<> TileQuestPopup::PlayCloseAnimation() {
    if (_canvasGroup)
        co_await engine::Tweens::Fade(_canvasGroup, 0, engine::Seconds(CLOSE_FADE_SECONDS));
}

void TileQuestPopup::OnCollectClick() {
    const auto controller = DiceQuestController::ForViews();
    const auto quest = controller ? controller->GetCurrentQuest() : nullptr;
    if (!quest || !_currentStage || IsClaiming())
        return;
    // The lock and the flag come before the request, so that even a reply that arrives at once
    // finds the wait already begun. The callback holds the controller and not the popup, since the
    // reply may come after the popup is gone.
    SetButtonsState(false);
    _awaitingClaim = true;
    controller->SendClaimStageReward(quest->id, _currentStage->StageId, [controller](const QuestClaimResult& result) {
        if (controller)
            controller->OnServerResponse(result);
    });
}

void TileQuestPopup::OnCloseButtonClick() {
    ClosePopup();
}

void TileQuestPopup::OnInfoButtonClick() {
    const auto controller = DiceQuestController::ForViews();
    if (controller)
        controller->OpenQuestInfo();
}

void TileQuestPopup::SetInputLock(bool isLocked) {
    _inputLocked = isLocked;
    // The wish is stored in any case, but a closing popup keeps its canvas group as it is, so that
    // an unlock arriving late doesn't make it respond again during the fade.
    if (_canvasGroup && !_isClosing)
        _canvasGroup->SetInteractable(!isLocked);
}

void TileQuestPopup::SetButtonsState(bool shouldEnable) {
    _machineUIView->SetCollectButtonStateManually(shouldEnable);
    SetCloseButtonState(shouldEnable);
    SetInfoButtonState(shouldEnable);
}

void TileQuestPopup::EndClaimWait(bool allButtons) {
    _awaitingClaim = false;
    // Without `allButtons` the player can only leave: close comes back while collect and info stay
    // as they were. With it, collect returns to the state its stage's completion allows and isn't
    // simply switched on.
    if (!allButtons) {
        SetCloseButtonState(true);
        return;
    }
    _machineUIView->SetCollectButtonStateByStageStage();
    SetCloseButtonState(true);
    SetInfoButtonState(true);
}

void TileQuestPopup::SetCloseButtonState(bool shouldEnable) {
    if (const auto close = _closeButton->Button())
        close->SetInteractable(shouldEnable);
}

void TileQuestPopup::SetInfoButtonState(bool shouldEnable) {
    if (_infoButton)
        _infoButton->SetInteractable(shouldEnable);
}

engine::Task<> TileQuestPopup::StartClaimStageAnimationFlow(std::shared_ptr<IMSGoodsList> goods,
                                                            std::int64_t newBalance, bool isClaimingFinalStage) {
    // The claim has its answer, so the wait ends and the input lock takes over for the length of
    // the animations.
    _awaitingClaim = false;
    SetInputLock(true);
    SetButtonsState(false);
    // A step that fails still hands the popup back: a locked popup over a hidden lobby is a dead screen.
    engine::ScopeGuard restore([self = engine::Ref<TileQuestPopup>::From(*this)] {
        if (self) {
            self->SetButtonsState(true);
            self->SetInputLock(false);
        }
    });
    // Each step is awaited, so the order holds: the stage enters the machine, the machine works
    // and leaves, the prize is shown and closed, and only then does the stage come out. An
    // exception in one step skips the rest and still runs the guard above.
    co_await _railView->StartCurrentStageIntoMachineFlow();
    co_await _machineView->PlayActionAndOutAnimationForState();
    co_await ShowClaimPopupAndWaitForClose(std::move(goods), newBalance, isClaimingFinalStage);
    co_await _railView->StartCurrentStageOutOfMachineFlow();
}

engine::Task<> TileQuestPopup::ShowClaimPopupAndWaitForClose(std::shared_ptr<IMSGoodsList> goods,
                                                             std::int64_t newBalance, bool isFinalStage) {
    auto queue = BgPopupManager::Current();
    // The exception passes up through `StartClaimStageAnimationFlow`, whose guard unlocks the
    // popup on the way out.
    if (!queue)
        throw std::runtime_error("There is no popup queue for the quest's prize");
    PurchaseSuccessData data;
    data.BalanceBeforePurchase = Bg::M().player ? Bg::M().player->DisplayedCoinsBalance : 0;
    data.GoodsFromPurchase = std::move(goods);
    data.BalanceAfterPurchase = newBalance;
    // The prize's balance stands where this popup's close button does: the button steps aside meanwhile.
    const auto close = _closeButton->GetNode();
    close->SetActive(false);
    engine::ScopeGuard closeBack([close] {
        if (close)
            close->SetActive(true);
    });
    auto popup = co_await queue->DisplayPopup<PurchaseSuccessfulPopup>(PopupType::Purchase_Success,
                                                                       PopupDisplayMode::ShowAndKeep);
    // Only the final stage has a title of its own: the popup's local image name when one is set,
    // otherwise the sprite given to `Initialize`.
    if (!isFinalStage)
        popup->Initialize(std::move(data), PurchaseSuccessfulPopupTitleType::TotalPrizes);
    else if (!_collectPopupTitleImageLocal.empty())
        popup->Initialize(std::move(data), PurchaseSuccessfulPopupTitleType::Custom, _collectPopupTitleImageLocal);
    else
        popup->Initialize(std::move(data), _collectPopupTitleImageFromBundle);
    // Holds the flow until the player closes the prize. After that the lobby is hidden again, in
    // case it was shown in the meantime.
    co_await popup->WaitForPopupClose({});
    SetPopupPositionInHierarchy();
}

void TileQuestPopup::UpdateTimerText(int timerRemainingCount) {
    // Switched on at each update, so a timer that starts again after `DisableTimerText` reappears
    // by itself.
    _timerParent->SetActive(true);
    _timerText->SetText(Dates::Convert(Dates::TimerTextMode::DDHHMMSS, static_cast<float>(timerRemainingCount)));
}

void TileQuestPopup::DisableTimerText() {
    _timerParent->SetActive(false);
}

} // namespace zuviva
