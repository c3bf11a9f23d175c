/*
 * Runs the screens around the end of a game: the game-over view with its revive and quit panels,
 * the prompt that offers to collect, and the close button that decides whether to ask first. They
 * share one model and talk through its events: the close button raises the one that opens the
 * prompt, and the game-over view raises those that hide and show the assistant. Requests go out
 * through MiniGamesController, fetched at each click and skipped when there is none. The rest is
 * ambient sound, an animation callback and a testers' panel.
 */
#include "features/minigames/views/MiniGameEnding.h"

#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/minigames/controllers/MiniGamesController.h"
#include "features/minigames/views/MiniGameBoxes.h"
#include "features/minigames/views/MiniGameGoods.h"

#include <algorithm>
#include <charconv>

namespace zuviva {
using MiniGameViews::PlayClip;
using MiniGameViews::PlayState;
using MiniGameViews::Show;

namespace {

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (auto live = button.Lock())
        live->SetInteractable(interactable);
}

void OnClick(const engine::Ref<engine::ui::Button>& button, engine::Object& owner, std::function<void()> action) {
    if (auto live = button.Lock()) {
        // Earlier handlers are dropped, so wiring the same button again replaces its action
        // instead of adding a second one.
        live->clicked.Clear();
        live->clicked.Subscribe(owner, [action = std::move(action)] { action(); });
    }
}

// Only the first prompt is considered, and only with openId "4". The text's parent is shown as
// well, because SetupView hides it; without a matching sentence the line stays hidden.
void ShowSentence(const engine::Ref<engine::ui::Text>& line, const MiniGameModel& model) {
    auto text = line.Lock();
    if (!text || model.Assistant.empty() || model.Assistant.front().openId != "4")
        return;
    if (auto sentence = MiniGamesController::AssistantSentence(model, model.Assistant.front().sentenceId)) {
        Show(text->GetNode()->Parent(), true);
        text->SetText(*sentence);
    }
}

std::optional<int> WholeNumber(const engine::Ref<engine::ui::InputField>& field) {
    auto live = field.Lock();
    if (!live)
        return std::nullopt;
    const auto& text = live->Value();
    int value = 0;
    // The whole text has to be a number: "12" gives 12 and "-5" gives -5, but "12a" stops before
    // the end, " 12" and "+5" fail at the first character, and a number too large for int reports
    // an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

void MiniGameGameOverPanel::Describe(engine::ComponentDescription<MiniGameGameOverPanel>& description) {
    using Self = MiniGameGameOverPanel;
    description.Required("panel", &Self::panel)
        .Required("playButton", &Self::playButton)
        .Required("quitButton", &Self::quitButton)
        .Field("playPriceContainer", &Self::playPriceContainer)
        .Field("playCostText", &Self::playCostText)
        .Field("assistantText", &Self::assistantText)
        .Field("potentialGoodsView", &Self::potentialGoodsView)
        .Field("goodsScrollRect", &Self::goodsScrollRect)
        .Field("clipFuse", &Self::clipFuse)
        .Field("goodsMaxAmountView", &Self::goodsMaxAmountView);
}

void MiniGameGameOverPanel::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    OnClick(playButton, *this, [this] { OnPlayClick(); });
    OnClick(quitButton, *this, [this] { OnQuitClick(); });
}

bool MiniGameGameOverPanel::IsActive() const {
    auto node = panel.Lock();
    return node && node->ActiveSelf();
}

void MiniGameGameOverPanel::SetActive(bool state) {
    Show(panel, state);
}

void MiniGameGameOverPanel::SetupView() {
    // The panel must be activated before this call, as UpdateView does; an inactive one is left as
    // it was and starts no sound.
    if (!IsActive() || !_model)
        return;
    PlayClip(clipFuse, true);
    if (auto text = assistantText.Lock())
        Show(text->GetNode()->Parent(), false);
    if (auto goods = potentialGoodsView.Lock()) {
        goods->CreateGoods(&_model->TierGoods, false);
        // Scrolling is on only when the goods overflow: with the default of 4, four goods stay
        // fixed and a fifth turns it on.
        if (auto scroll = goodsScrollRect.Lock())
            scroll->SetEnabled(static_cast<int>(_model->TierGoods.Goods.size()) > goodsMaxAmountView);
    }
    SetPlayButton();
    SetInteractable(quitButton, true);
}

void MiniGameGameOverPanel::SetPlayButton() {
    const int cost = _model->GetRevivalCost();
    auto text = playCostText.Lock();
    // A cost of -1 means no revival is on offer: the button is disabled and its price disappears.
    // A cost of 0 is a real offer shown as "FREE", and 50 is shown as "50".
    if (cost == -1) {
        SetInteractable(playButton, false);
        Show(playPriceContainer, false);
        if (text)
            text->SetText("");
        return;
    }
    if (text)
        text->SetText(cost == 0 ? "FREE" : std::to_string(cost));
    SetInteractable(playButton, true);
    Show(playPriceContainer, true);
}

void MiniGameGameOverPanel::ShowView() {
    if (_model)
        ShowSentence(assistantText, *_model);
}

void MiniGameGameOverPanel::OnPlayClick() {
    // Disabling comes before sending, so a second click can't repeat the request while this one is
    // on its way.
    DisableButtons();
    StopSoundFuse();
    if (auto controller = MiniGamesController::Instance())
        controller->SendRevive(_model);
}

void MiniGameGameOverPanel::OnQuitClick() {
    DisableButtons();
    StopSoundFuse();
    if (auto controller = MiniGamesController::Instance())
        controller->SendUserAction(_model->Plan, MiniGameModel::UserAction::QUIT);
}

void MiniGameGameOverPanel::StopSoundFuse() {
    MiniGameViews::StopClip(clipFuse);
}

void MiniGameGameOverPanel::DisableButtons() {
    SetInteractable(playButton, false);
    SetInteractable(quitButton, false);
    // Cancels the countdown of an earlier click and makes a fresh source before starting the next,
    // since ReenableButtons takes its token from _reenable. If SetupView enabled the buttons in
    // between and a second click came at 2 s, the old countdown would free them at 3 s instead of
    // 5 s.
    _reenable.Cancel();
    _reenable = {};
    std::ignore = ReenableButtons();
}

engine::Task<> MiniGameGameOverPanel::ReenableButtons() {
    const auto token = engine::CancellationToken::Linked({_reenable.Token(), DestroyToken()});
    co_await engine::Delay(engine::Seconds{3}, token);
    // The cost is read after the wait, because the model may have changed meanwhile and revival
    // may no longer be on offer.
    SetInteractable(playButton, _model && _model->GetRevivalCost() != -1);
    SetInteractable(quitButton, true);
}

void MiniGameGameOverView::Describe(engine::ComponentDescription<MiniGameGameOverView>& description) {
    description.Required("_container", &MiniGameGameOverView::_container)
        .Required("withGoodsPanel", &MiniGameGameOverView::withGoodsPanel)
        .Required("withoutGoodsPanel", &MiniGameGameOverView::withoutGoodsPanel)
        .Field("_animator", &MiniGameGameOverView::_animator);
}

void MiniGameGameOverView::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    Listen(_model->onGameDisqualified, [this] { UpdateView(); });
    Listen(_model->onGameRevived, [this] { UpdateView(); });
    Listen(_model->onGameQuit, [this] { UpdateView(); });
    Listen(_model->onRefreshModel, [this] { UpdateView(); });
    // The panels get the model before UpdateView, because SetupView does nothing without one.
    for (const auto& panel : {withGoodsPanel, withoutGoodsPanel})
        if (auto live = panel.Lock())
            live->SetModel(_model);
    UpdateView();
}

void MiniGameGameOverView::OnEnabled() {
    // SetModel may already have drawn the view, and drawing a disqualified game twice would replay
    // its animation and sound. OnDisabled resets the flag, so enabling again does redraw.
    if (_model && !initialized)
        UpdateView();
}

void MiniGameGameOverView::UpdateView() {
    if (!_model)
        return;
    const bool hasGoods = !_model->TierGoods.Goods.empty();
    auto shown = (hasGoods ? withGoodsPanel : withoutGoodsPanel).Lock();
    auto hidden = (hasGoods ? withoutGoodsPanel : withGoodsPanel).Lock();
    // The panel is chosen by whether there are goods. The other one is turned off each time, so a
    // change in the goods between updates can't leave both visible.
    if (hidden)
        hidden->SetActive(false);
    if (shown)
        shown->SetActive(true);
    initialized = true;
    if (_model->State == MiniGameModel::MINIGAME_STATE_DISQUALIFIED) {
        // Makes the dialogue view hide its container. Further down, SetupView goes before
        // ShowView, since it hides the assistant line that ShowView may then show.
        _model->onAssistantPromptHide.Raise();
        Show(_container, true);
        if (shown)
            shown->SetupView();
        PlayState(_animator, "open");
        std::ignore = AnnounceOpened();
        if (shown)
            shown->ShowView();
        return;
    }
    // In every other state the game-over screen gives way: the dialogue view shows its container
    // again and this one closes, which covers revival and quitting too.
    _model->onAssistantPromptShow.Raise();
    Show(_container, false);
}

engine::Task<> MiniGameGameOverView::AnnounceOpened() {
    // Three seconds pass before the dialogue view is told; it then takes its next message.
    co_await engine::Delay(engine::Seconds{3}, DestroyToken());
    if (_model)
        _model->onDisqualifiedScreenOpened.Raise();
}

void MiniGameMessage::Describe(engine::ComponentDescription<MiniGameMessage>& description) {
    description.Required("_container", &MiniGameMessage::_container)
        .Required("_buttonYes", &MiniGameMessage::_buttonYes)
        .Required("_buttonNo", &MiniGameMessage::_buttonNo)
        .Field("_clipAttention", &MiniGameMessage::_clipAttention);
}

void MiniGameMessage::SetModel(std::shared_ptr<MiniGameModel> model) {
    _model = std::move(model);
    Listen(_model->onMessagePromptOpen, [this] { ShowView(); });
    Listen(_model->onStateChanged, [this](const std::string&) { RefreshView(); });
    Listen(_model->onRefreshModel, [this] { RefreshView(); });
}

void MiniGameMessage::ShowView() {
    Show(_container, true);
    OnClick(_buttonYes, *this, [this] { Close(); });
    OnClick(_buttonNo, *this, [this] { CollectPrizes(); });
    PlayClip(_clipAttention);
}

void MiniGameMessage::Close() {
    Show(_container, false);
    if (_model)
        _model->onMessagePromptClose.Raise();
}

void MiniGameMessage::CollectPrizes() {
    Close();
    if (_model)
        _model->CallOnCollectScreenOpenRequest();
}

// Closes an open prompt when the state changes or the model refreshes. The active check matters:
// Close raises onMessagePromptClose, which makes the dialogue view show its container, so closing
// a prompt that isn't open could bring the assistant back over another screen.
void MiniGameMessage::RefreshView() {
    if (auto container = _container.Lock(); container && container->ActiveSelf())
        Close();
}

void MiniGameCloseButton::Describe(engine::ComponentDescription<MiniGameCloseButton>& description) {
    description.Field("_closeBtn", &MiniGameCloseButton::_closeBtn);
}

void MiniGameCloseButton::SetModel(std::shared_ptr<MiniGameModel> model) {
    // Without an assigned button, the one on this node is used.
    if (!_closeBtn)
        _closeBtn = GetNode()->GetComponent<engine::ui::Button>();
    _model = std::move(model);
    OnClick(_closeBtn, *this, [this] { CloseButtonPressed(); });
    Listen(_model->onStateChanged, [this](const std::string& state) { UpdateView(state); });
    Listen(_model->onRefreshModel, [this] { UpdateView(_model->State); });
    UpdateView(_model->State);
}

void MiniGameCloseButton::UpdateView(const std::string& state) {
    if (!_model)
        return;
    SetInteractable(_closeBtn, state != MiniGameModel::MINIGAME_STATE_DISQUALIFIED &&
                                   state != MiniGameModel::MINIGAME_STATE_COMPLETED_TIER);
}

void MiniGameCloseButton::CloseButtonPressed() {
    if (!_model)
        return;
    const auto& state = _model->State;
    // A picked chest's prize counts among the tier's goods only once it has flown in: until then it is at stake too.
    const auto rows = GetNode()->Root()->GetComponentsInChildren<MiniGamePrizeBoxesView>();
    const bool picking = std::ranges::any_of(rows, [](const auto& row) { return row && row->IsSelecting(); });
    // Leaving costs nothing in cooldown or pending, or in a running game with no goods and no pick
    // under way. One good, or a pick still in motion, opens the prompt instead, as does any state
    // not listed.
    const bool nothingToLose =
        state == MiniGameModel::MINIGAME_STATE_COOLDOWN || state == MiniGameModel::MINIGAME_STATE_PENDING ||
        (state == MiniGameModel::MINIGAME_STATE_IN_PROGRESS && _model->TierGoods.Goods.empty() && !picking);
    if (!nothingToLose) {
        _model->onMessagePromptOpen.Raise();
        return;
    }
    // The local copy keeps the model alive for the last call, in case closing the popup takes this
    // component and its _model away.
    const auto model = _model;
    if (auto controller = MiniGamesController::Instance())
        controller->CloseMiniGamePopup();
    model->CallOnGameQuit();
}

void MiniGameSounds::Describe(engine::ComponentDescription<MiniGameSounds>& description) {
    description.Field("_ambient", &MiniGameSounds::_ambient);
}

// Stops the clip that OnStart set going, so it doesn't play on after the component is gone.
void MiniGameSounds::OnDestroyed() {
    MiniGameViews::StopClip(_ambient);
}

void AnimationTools::Describe(engine::ComponentDescription<AnimationTools>& description) {
    description.Action("OnAnimationComplete", &AnimationTools::OnAnimationComplete);
}

void CheatsView::Describe(engine::ComponentDescription<CheatsView>& description) {
    description.Required("cheatsButton", &CheatsView::cheatsButton).Required("cheatsWindow", &CheatsView::cheatsWindow);
}

void CheatsView::OnCreated() {
    if (auto button = cheatsButton.Lock()) {
        Show(button.get(), false);
        button->clicked.Subscribe(*this, [this] { OnCheatsButtonPressed(); });
    }
    Show(cheatsWindow, false);
}

void CheatsView::OnCheatsButtonPressed() {
    auto window = cheatsWindow.Lock();
    if (window)
        window->SetActive(!window->ActiveSelf());
}

void CheatsEventSubscriber::Describe(engine::ComponentDescription<CheatsEventSubscriber>& description) {
    using Self = CheatsEventSubscriber;
    description.Required("gemsBalance", &Self::gemsBalance)
        .Required("ticketBalance", &Self::ticketBalance)
        .Required("tierId", &Self::tierId)
        .Required("stageId", &Self::stageId)
        .Required("setGemsButton", &Self::setGemsButton)
        .Required("setTicketsButton", &Self::setTicketsButton)
        .Required("setTierButton", &Self::setTierButton)
        .Required("setStageButton", &Self::setStageButton)
        .Required("purgeDataButton", &Self::purgeDataButton)
        .Field("blockTime", &Self::blockTime);
}

void CheatsEventSubscriber::ClearButtonEvents() {
    for (const auto* button : {&setGemsButton, &setTicketsButton, &setTierButton, &setStageButton, &purgeDataButton})
        if (auto live = button->Lock())
            live->clicked.Clear();
}

// Adds a handler without clearing, so OnCreated calls ClearButtonEvents first. The button is
// disabled before send runs, and stays so for blockTime even if the field holds no valid number
// and nothing is sent.
void CheatsEventSubscriber::Wire(const engine::Ref<engine::ui::Button>& button, std::function<void()> send) {
    if (auto live = button.Lock())
        live->clicked.Subscribe(*this, [this, button, send = std::move(send)] {
            std::ignore = ButtonIdempotence(button);
            send();
        });
}

void CheatsEventSubscriber::OnCreated() {
    ClearButtonEvents();
    const auto controller = [] { return MiniGamesController::Instance(); };
    Wire(setGemsButton, [this, controller] {
        if (auto value = WholeNumber(gemsBalance); value && controller())
            controller()->SendAwardGems(*value);
    });
    Wire(setTicketsButton, [this, controller] {
        if (auto value = WholeNumber(ticketBalance); value && controller())
            controller()->SendAwardTickets(*value);
    });
    Wire(setTierButton, [this, controller] {
        if (auto value = WholeNumber(tierId); value && controller())
            controller()->SendSkipTiers(*value);
    });
    Wire(setStageButton, [this, controller] {
        if (auto value = WholeNumber(stageId); value && controller())
            controller()->SendSkipStages(*value);
    });
    Wire(purgeDataButton, [controller] {
        if (controller())
            controller()->SendPurgeUserPlan();
    });
}

engine::Task<> CheatsEventSubscriber::ButtonIdempotence(engine::Ref<engine::ui::Button> button) {
    if (auto live = button.Lock())
        live->SetInteractable(false);
    // With blockTime at 1.5 the product is 1500 milliseconds, cast back to 1.5 seconds; fractions
    // of a millisecond are cut off. The button is looked up again after the wait and skipped if it
    // is gone.
    co_await engine::Delay(
        std::chrono::duration_cast<engine::Seconds>(std::chrono::milliseconds(static_cast<int>(blockTime * 1000))),
        DestroyToken());
    if (auto live = button.Lock())
        live->SetInteractable(true);
}

} // namespace zuviva
