/*
 * Drives the popup shown while an opponent is searched for. Show fills in both boxes, leaves a
 * grace period in which the player may cancel, and then sends the request through
 * sendFindGameCommand. The timer, Cancel and a disconnect all meet in
 * _cancelButtonCompletionSource, whose result decides whether the request goes out. OnGameFound
 * then fills the opponent's box, while a cancel plays the entry backwards before closing.
 */
#include "lobby/findgame/FindGamePopup.h"

#include <random>

#include <fmt/format.h>

#include "common/collections/RandomExtensions.h"
#include "common/format/Currency.h"
#include "common/format/FormatUtils.h"
#include "comms/connection/CommsController.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/shell/AndroidBackButtonController.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSource.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "lobby/matchmaking/TipsController.h"
#include "progression/profile/AvatarSettings.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"

namespace zuviva {

// Avatar and flag are the optional parts, which is why UpdateView tests them and uses the others
// directly.
void FindGamePlayerBox::Describe(engine::ComponentDescription<FindGamePlayerBox>& description) {
    description.Required("_playerText", &FindGamePlayerBox::_playerText)
        .Required("_balance", &FindGamePlayerBox::_balance)
        .Required("_levelText", &FindGamePlayerBox::_levelText)
        .Required("_details", &FindGamePlayerBox::_details)
        .Required("_spinner", &FindGamePlayerBox::_spinner)
        .Field("_avatar", &FindGamePlayerBox::_avatar)
        .Field("_flag", &FindGamePlayerBox::_flag);
}

// An empty player means the search is still on: the box then shows its spinner in place of the
// details.
void FindGamePlayerBox::SetModel(std::optional<Player> player) {
    _model = std::move(player);
    UpdateView();
}

void FindGamePlayerBox::HideSpinner() {
    // Leaves the model alone, so the next UpdateView of an empty box brings the spinner back.
    _spinner->SetActive(false);
}

void FindGamePlayerBox::UpdateView() {
    _spinner->SetActive(!_model);
    _details->SetActive(_model.has_value());
    if (_avatar) {
        _avatar->GetNode()->SetActive(_model.has_value());
        // With no sprite name the image keeps the one it already has.
        if (_model && !_model->avatarSprite.empty())
            _avatar->SetSprite(_model->avatarSprite);
    }
    if (_flag) {
        _flag->GetNode()->SetActive(_model.has_value());
        if (_model)
            _flag->SetSprite(PlayerPanelView::FlagSprite(_model->country));
    }
    if (!_model) {
        _playerText->SetText("");
        return;
    }
    _playerText->SetText(_model->nickname);
    _balance->SetText(Currency::Format(static_cast<double>(_model->balance), "", CurrencyFormat::SHORT));
    _levelText->SetText(fmt::format("{}", _model->level));
}

void FindGamePopup::Describe(engine::ComponentDescription<FindGamePopup>& description) {
    description.Required("_playerBox", &FindGamePopup::_playerBox)
        .Required("_opponentBox", &FindGamePopup::_opponentBox)
        .Required("_cancelButton", &FindGamePopup::_cancelButton)
        .Required("_gameVariantText", &FindGamePopup::_gameVariantText)
        .Required("_targetScoreText", &FindGamePopup::_targetScoreText)
        .Required("_betAmountText", &FindGamePopup::_betAmountText)
        .Field("_tipText", &FindGamePopup::_tipText)
        .Field("_timeBeforeTipSwitch", &FindGamePopup::_timeBeforeTipSwitch)
        .Field("_closePopupAnimationSpeed", &FindGamePopup::_closePopupAnimationSpeed)
        .Action("Cancel", &FindGamePopup::Cancel)
        .Action("ClosePopup", &FindGamePopup::ClosePopup);
}

// Returns true only when the request was sent and accepted; a cancel, a disconnect during the
// grace period or a missing callback gives false.
engine::Task<bool> FindGamePopup::Show(GameTableData tableData, bool showCloseBtn, int timeBeforeCommandSendInMs) {
    _gameTableData = tableData;
    _betAmountText->SetText(FormatUtils::FormatBuyIn(tableData.Bet));
    _targetScoreText->SetText(fmt::format("{}pt.", tableData.TargetPoints));
    _gameVariantText->SetText(std::string(Helper::GetFormattedGameVariantName(tableData.Variant)));
    // Without the app model the player's own box is left as it was.
    if (Bg::instance().HasM()) {
        const PlayerModel& player = *Bg::M().player;
        _playerBox->SetModel(FindGamePlayerBox::Player{player.nickname(), player.level(), player.balance(),
                                                       AvatarSettings::AppAvatarSprite(player.avatarId().value_or("")),
                                                       player.country()});
    }
    // Clears any opponent from an earlier search and brings the spinner up.
    _opponentBox->SetModel(std::nullopt);
    _cancelButton->SetActive(showCloseBtn);
    // Each search needs a fresh source; one already settled by an earlier search would end the
    // wait below at once.
    _cancelButtonCompletionSource = {};
    std::ignore = RotateTips();
    if (showCloseBtn) {
        std::ignore = RunGracePeriod(timeBeforeCommandSendInMs);
        // True comes from Cancel or a disconnect, false from the end of the grace period. Without
        // a close button there is no grace period and the request goes out directly.
        if (co_await _cancelButtonCompletionSource.GetTask())
            co_return false;
        // Hidden before the request is sent, which also makes CanCancel false, so the back key can
        // no longer cancel.
        _cancelButton->SetActive(false);
    }
    const bool accepted = sendFindGameCommand ? co_await sendFindGameCommand() : false;
    // A request that never left (not logged in) would leave the popup up with nothing to close it.
    if (!accepted && !sendFindGameCommand)
        ClosePopup();
    co_return accepted;
}

engine::Task<> FindGamePopup::RunGracePeriod(int milliseconds) {
    // Tied to the popup's destroy token, so the wait does not outlive the popup.
    co_await engine::Delay(std::chrono::milliseconds{milliseconds}, DestroyToken());
    _cancelButtonCompletionSource.SetResult(false);
}

engine::Task<> FindGamePopup::RotateTips() {
    if (!_tipText) {
        Bg::ReportError("No tip view for search opponent popup");
        co_return;
    }
    // With no tips the text is hidden rather than left showing its placeholder.
    _tipText->GetNode()->SetActive(!tips.empty());
    if (tips.empty())
        co_return;
    std::mt19937 random(RandomExtensions::NewSeed());
    // The loop has no exit of its own; it ends when the destroy token cancels the delay. The picks
    // are independent, so the same tip can come up twice in a row.
    while (true) {
        const int at = RandomExtensions::NextInt(random, static_cast<int>(tips.size()));
        _tipText->SetText(TipsController::ToDisplayText(tips[at]));
        co_await engine::Delay(engine::Seconds{_timeBeforeTipSwitch}, DestroyToken());
    }
}

bool FindGamePopup::CanCancel() const {
    // False when the button was never offered, when it has been hidden, or once the grace period
    // has been decided, so a second tap has no effect.
    return _cancelButton && _cancelButton->ActiveSelf() && !_cancelButtonCompletionSource.IsDone();
}

void FindGamePopup::Cancel() {
    if (!CanCancel())
        return;
    // The rewind is under way before anyone hears of the cancel, so that a close they ask for waits for it.
    _rewind.emplace();
    std::ignore = RewindAndClose();
    _cancelButtonCompletionSource.SetResult(true);
}

engine::Task<> FindGamePopup::RewindAndClose() {
    // A copy kept in the coroutine, so the waiters can still be released if the popup goes away
    // during the animation.
    auto rewound = *_rewind;
    _cancelButton->SetActive(false);
    _opponentBox->HideSpinner();
    if (_animation) {
        const float speed = _animation->Speed();
        // A negative speed plays the entry clip backwards: a configured 2 becomes -2. The former
        // speed is put back afterwards.
        _animation->SetSpeed(-_closePopupAnimationSpeed);
        co_await PlayClipToEnd(_animation, {std::string(ANIMATION_CLIP_IN)}, DebugName());
        // Tested again because the animation may have been destroyed during the wait.
        if (_animation)
            _animation->SetSpeed(speed);
    }
    // Settled before the popup closes, since a close already under way is waiting for exactly
    // this.
    rewound.SetResult();
    if (IsPresent())
        ClosePopupImmediately();
}

void FindGamePopup::OnBackButtonClick() {
    // Outside the grace period the back key is swallowed without closing the popup.
    if (CanCancel())
        Cancel();
}

void FindGamePopup::OnDisconnected() {
    // During the grace period this makes Show return false without sending a request.
    _cancelButtonCompletionSource.SetResult(true);
    // Only this popup: the disconnect popup may already be the active one.
    ClosePopup();
}

engine::Task<> FindGamePopup::OnGameFound(FindGamePlayerBox::Player opponent) {
    Bg::Report("onGameFound");
    _opponentBox->SetModel(std::move(opponent));
    if (!_animation)
        co_return;
    // An entry still under way would otherwise stop where it stands, half faded, once the next clip takes over.
    try {
        const double end = engine::Service<engine::ClipLibrary>().GetClip(ANIMATION_CLIP_IN)->length;
        _animation->Play(ANIMATION_CLIP_IN);
        // Jumps to the last frame so that the entry counts as finished. If the clip cannot be
        // loaded, the error is logged and the opponent clip below still plays.
        _animation->Seek(end);
    } catch (const engine::ContentError& error) {
        engine::LogError("{} cannot end its entry: {}", DebugName(), error.what());
    }
    co_await PlayClipToEnd(_animation, {std::string(ANIMATION_CLIP_OPPONENT_FOUND)}, DebugName());
}

void FindGamePopup::OnStart() {
    GameplayPopup::OnStart();
    if (!Bg::HasC())
        return;
    // Subscribed with the popup as owner, so that the handler is bound to this popup.
    Bg::C().comms->onDisconnected.Subscribe(*this, [this] { OnDisconnected(); });
}

void FindGamePopup::OnEnabled() {
    // The handler keeps a Ref and tests it, so a key press after the popup is gone does nothing.
    _backKey.Register([self = engine::Ref<FindGamePopup>::From(*this)] {
        if (self)
            self->OnBackButtonClick();
    });
}

void FindGamePopup::OnDisabled() {
    // Pairs with OnEnabled, so a disabled popup does not hold on to the back key.
    _backKey.Release();
}

engine::Task<> FindGamePopup::PlayCloseAnimation() {
    // A cancelled search leaves the way it came in.
    if (_rewind) {
        co_await _rewind->GetTask();
        co_return;
    }
    co_await PlayClipToEnd(_animation, {std::string(ANIMATION_CLIP_OUT)}, DebugName());
}

} // namespace zuviva
