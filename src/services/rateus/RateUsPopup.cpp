/*
 * Takes the player from rating stars to feedback or to collecting a coin prize. Taps go to
 * RateUsSteps, which acts back through the hooks made here: opening the review, claiming the
 * bonus, switching the visible state or closing. The stars animate in a loop until a star is
 * picked or the popup goes. The claim's reply arrives on its own and enables the collect button;
 * collecting then flies the coins, sets the counters, closes the popup and refreshes the lobby.
 */
#include "services/rateus/RateUsPopup.h"

#include "common/format/Currency.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/text/TextModel.h"
#include "economy/bonus/BonusController.h"
#include "economy/bonus/BonusModel.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "lobby/LobbyController.h"
#include "progression/goods/FlyGoodsToPlaceController.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

std::string Localised(std::string_view key, std::string_view fallback) {
    if (!Bg::instance().HasM() || !Bg::M().text)
        return std::string(fallback);
    auto text = Bg::M().text->GetText(key);
    // An empty answer, or the key itself handed back, counts as untranslated and gives the
    // fallback.
    return text.empty() || text == key ? std::string(fallback) : text;
}

} // namespace

void RateUsPopup::Describe(engine::ComponentDescription<RateUsPopup>& description) {
    DescribePopupBase(description);
    description.Required("_starsState", &RateUsPopup::_starsState)
        .Required("_feedbackState", &RateUsPopup::_feedbackState)
        .Required("_collectState", &RateUsPopup::_collectState)
        .Required("_starsRow", &RateUsPopup::_starsRow)
        .Required("_feedbackTitle", &RateUsPopup::_feedbackTitle)
        .Required("_feedbackSubtitle", &RateUsPopup::_feedbackSubtitle)
        .Required("_feedbackAction", &RateUsPopup::_feedbackAction)
        .Required("_feedbackCoinsPrize", &RateUsPopup::_feedbackCoinsPrize)
        .Required("_collectCoinsPrize", &RateUsPopup::_collectCoinsPrize)
        .Required("_collectAction", &RateUsPopup::_collectAction)
        .Required("_collectButton", &RateUsPopup::_collectButton)
        .Required("_leaveButton", &RateUsPopup::_leaveButton)
        .Required("_backgroundObjects", &RateUsPopup::_backgroundObjects)
        .Required("_uiCoinsView", &RateUsPopup::_uiCoinsView)
        .Required("_coinPiece", &RateUsPopup::_coinPiece)
        .Field("_StarsAnimationDelay", &RateUsPopup::_StarsAnimationDelay)
        .Field("FLICKER_TOTAL_TIME", &RateUsPopup::FLICKER_TOTAL_TIME)
        .Field("FLICKER_RATE", &RateUsPopup::FLICKER_RATE)
        .Action("OnStar1", &RateUsPopup::OnStar1)
        .Action("OnStar2", &RateUsPopup::OnStar2)
        .Action("OnStar3", &RateUsPopup::OnStar3)
        .Action("OnStar4", &RateUsPopup::OnStar4)
        .Action("OnStar5", &RateUsPopup::OnStar5)
        .Action("OnSubmitButtonClicked", &RateUsPopup::OnSubmitButtonClicked)
        .Action("OnShareButtonClicked", &RateUsPopup::OnShareButtonClicked)
        .Action("OnCollectButtonClicked", &RateUsPopup::OnCollectButtonClicked)
        .Action("OnCloseClick", &RateUsPopup::OnCloseClick);
}

RateUsSteps::Hooks RateUsPopup::MakeHooks() {
    // The hooks can be called after a wait, when the popup may be gone. Those that act on the
    // popup therefore test this reference each time.
    auto self = engine::Ref<RateUsPopup>::From(*this);
    return {
        .openReview =
            [self](std::function<void()> onSuccess, std::function<void(std::string)> onFailure) {
                // Without a rating controller the review counts as done at once, so the steps do
                // not wait for an answer that cannot come.
                if (Bg::HasC() && Bg::C().rateus)
                    Bg::C().rateus->OpenInternalPlatformRateUs(
                        [self, onSuccess] {
                            if (self)
                                onSuccess();
                        },
                        std::move(onFailure));
                else
                    onSuccess();
            },
        .claimBonus =
            [self](int type) {
                if (self)
                    std::ignore = self->Claim(type);
            },
        .openContactUs =
            [] {
                if (Bg::HasC())
                    Bg::C().OpenSupportPage();
            },
        .reportEvent =
            [](std::string name) {
                if (Bg::HasC())
                    Bg::C().ReportEvent(name);
            },
        .close =
            [self] {
                if (self)
                    self->Close();
            },
        .showState =
            [self](State state) {
                if (self)
                    self->ShowState(state);
            },
    };
}

void RateUsPopup::OnAdded() {
    BgPopupBase::OnAdded();
    _transitionOut = std::string(FADE_OUT);
    // Fresh steps each time the popup is added, so no star count or state is carried over from an
    // earlier showing.
    _steps = RateUsSteps(MakeHooks());
    // Every coin counter, this popup's among them once it shows, starts from the player's balance.
    if (Bg::instance().HasM())
        std::ignore = Bg::V().UpdateCoinsBalanceView(Bg::M().player->balance());
    ShowState(State::Stars);
    _uiCoinsView->SetActive(false);
    StartStarsAnimation();
}

void RateUsPopup::OnRemoved() {
    // Without this the endless animation would run on and switch stars of a popup that is no
    // longer shown.
    StopStarsAnimation();
    BgPopupBase::OnRemoved();
}

void RateUsPopup::OnDestroyed() {
    StopStarsAnimation();
    BgPopupBase::OnDestroyed();
}

// Makes exactly the node of the given state visible, then fills in what that state needs. ThankYou
// matches none of the three nodes, so it hides them all.
void RateUsPopup::ShowState(State state) {
    _starsState->SetActive(state == State::Stars);
    _feedbackState->SetActive(state == State::Feedback);
    _collectState->SetActive(state == State::Collect);
    const auto support = Bg::HasC() && Bg::C().rateus ? Bg::C().rateus->GetRateUsCoinPrize(0) : std::optional<int>{};
    switch (state) {
    case State::Stars:
    case State::ThankYou:
        return;
    case State::Feedback: {
        const auto title1 = Localised("rate us feedback title txt 1", "WE'D LOVE TO HEAR");
        const auto title2 = Localised("rate us feedback title txt 2", "FROM YOU!");
        _feedbackTitle->SetText(title1 + " " + title2);
        _feedbackSubtitle->SetText("& COLLECT");
        _feedbackAction->SetText(Localised("rate us feedback share button txt", "SHARE"));
        // Without an amount from the server the prize shows nothing, not an empty pill.
        _feedbackCoinsPrize->GetNode()->Parent()->SetActive(support.has_value());
        ShowAmount(_feedbackCoinsPrize, support);
        return;
    }
    case State::Collect:
        _leaveButton->SetActive(false);
        _uiCoinsView->SetActive(true);
        _backgroundObjects->SetActive(false);
        _collectAction->SetText(Localised("rate us thanks you collect button txt", "COLLECT"));
        // Collecting waits for the award: without it the coins would be thrown away with the popup.
        _collectButton->SetInteractable(false);
        // The amount stays hidden until OnCollectMessageReceived has the reply. As this state
        // disables the button again, it has to be shown before the reply is handled.
        ShowAmount(_collectCoinsPrize, std::nullopt);
        return;
    }
}

void RateUsPopup::ShowAmount(engine::Ref<engine::ui::Text> text, std::optional<std::int64_t> coins) {
    // Only a missing amount hides the text. Zero is an amount and is shown.
    text->GetNode()->SetActive(coins.has_value());
    if (coins)
        text->SetText(Currency::Format(static_cast<double>(*coins), "", CurrencyFormat::LONG));
}

// Lights the first `full` stars and puts out the rest: SetStars(3) lights Star1 to Star3, and
// SetStars(0) none. A star missing from the row is skipped.
void RateUsPopup::SetStars(int full) {
    for (int i = 1; i <= RateUsSteps::STARS_COUNT; ++i)
        if (auto star = _starsRow->FindChild(fmt::format("Star{}", i)))
            if (auto image = star->FindChild("Full"))
                image->SetActive(i <= full);
}

bool RateUsPopup::IsStarFull(int index) const {
    auto star = _starsRow->FindChild(fmt::format("Star{}", index));
    auto image = star ? star->FindChild("Full") : engine::Ref<engine::Node>{};
    return image && image->ActiveSelf();
}

bool RateUsPopup::IsCollectEnabled() const {
    return _collectButton->Interactable();
}

void RateUsPopup::StartStarsAnimation() {
    // Ends a loop that is still running, so that two never switch the same stars. Each run gets
    // its own cancellation source, since a cancelled one cannot be used again.
    StopStarsAnimation();
    _animation.emplace();
    std::ignore = StarsAnimation(_animation->Token());
}

void RateUsPopup::StopStarsAnimation() {
    // The source is dropped after cancelling, so a second call does nothing. Removal and
    // destruction may therefore both come through here.
    if (_animation) {
        _animation->Cancel();
        _animation.reset();
    }
}

engine::Task<> RateUsPopup::StarsAnimation(engine::CancellationToken token) {
    // The cast drops the fraction, and an odd count is raised by one. A total of 1.5 at a rate of
    // 0.5 gives 3 laps, made 4. Each lap flips the fifth star once, so an even count leaves it
    // lit, as the filling loop did.
    auto laps = static_cast<int>(FLICKER_TOTAL_TIME / FLICKER_RATE);
    if (laps % 2 != 0)
        ++laps;
    while (!token.IsCanceled()) {
        SetStars(0);
        for (int i = 1; i <= RateUsSteps::STARS_COUNT; ++i) {
            SetStars(i);
            co_await engine::Delay(engine::Seconds(_StarsAnimationDelay), token);
        }
        auto fifth = _starsRow->FindChild("Star5");
        auto full = fifth ? fifth->FindChild("Full") : engine::Ref<engine::Node>{};
        // If the fifth star or its Full node is missing, the flicker is skipped and the filling
        // starts over.
        for (int lap = 0; lap < laps && full; ++lap) {
            full->SetActive(!full->ActiveSelf());
            co_await engine::Delay(engine::Seconds(FLICKER_RATE), token);
        }
    }
}

void RateUsPopup::OnStarClicked(int stars) {
    // Stars left from an earlier state no longer count once the popup has moved on.
    if (CurrentState() != State::Stars)
        return;
    // The animation has to stop before the choice is drawn, or its next step would overwrite the
    // picked stars.
    StopStarsAnimation();
    _steps.OnStarClicked(stars);
    SetStars(_steps.Stars());
}

void RateUsPopup::OnSubmitButtonClicked() {
    // Zero means that no star has been picked yet; the press is ignored and the animation goes on.
    if (_steps.Stars() == 0)
        return;
    StopStarsAnimation();
    _steps.Submit();
}

void RateUsPopup::OnShareButtonClicked() {
    _steps.Share();
}

void RateUsPopup::OnCloseClick() {
    _steps.Leave();
}

engine::Task<> RateUsPopup::Claim(int type) {
    // Without a bonus controller no reply will come, so the collect button stays disabled.
    if (!Bg::HasC() || !Bg::C().bonus) {
        engine::LogWarning("No bonus controller to claim the rate-us bonus from");
        co_return;
    }
    auto bonus = Bg::C().bonus;
    auto model = co_await bonus->SendCollectBonusMessage(type);
    // The popup can be closed while the reply is on its way. A reply that finds it no longer alive
    // is dropped.
    if (GetState() == engine::Object::State::Alive)
        OnCollectMessageReceived(std::move(model));
}

void RateUsPopup::OnCollectMessageReceived(std::shared_ptr<BonusCodeModel> model) {
    // An empty reply leaves the collect state as ShowState made it: no amount and a disabled
    // button.
    if (!model)
        return;
    _goodsForRate = std::move(model);
    ShowAmount(_collectCoinsPrize, static_cast<std::int64_t>(_goodsForRate->coins));
    _collectButton->SetInteractable(true);
}

void RateUsPopup::OnCollectButtonClicked() {
    // The award must have arrived, as Collect reads it without a test. The flag and the button are
    // both set before the flight starts, so a second tap during it does nothing.
    if (_collecting || !_goodsForRate || !_collectButton->Interactable())
        return;
    _collecting = true;
    _collectButton->SetInteractable(false);
    std::ignore = Collect();
}

engine::Task<> RateUsPopup::Collect() {
    // The balance comes from the award's reply and is not worked out here. Both numbers are copied
    // before the wait, so the flight and the final counters belong to the same award.
    const std::int64_t balance = _goodsForRate->balance;
    const auto coins = static_cast<std::int64_t>(_goodsForRate->coins);
    if (Bg::HasC() && Bg::C().FlyGoodsToPlace)
        co_await Bg::C().FlyGoodsToPlace->FlyCurrencyToPlace(
            coins, GetNode(), {_coinPiece->WorldPosition(), _uiCoinsView->WorldPosition()}, GoodType::Coins);
    // The counters end on the awarded balance, also when nothing flew.
    std::ignore = Bg::V().UpdateCoinsBalanceView(balance);
    // The coins fly between two places inside this popup, so it closes only after the flight is
    // over.
    Close();
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->RefreshLobby();
}

} // namespace zuviva
