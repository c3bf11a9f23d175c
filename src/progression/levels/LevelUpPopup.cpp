/*
 * Shows a level-up in three steps that run as coroutines: an entrance that fills the texts and
 * holds the coin counter at the old balance, a collect step that sends the coins off and closes
 * the popup, and a star flight that ends by moving the experience bar. Initialize must come before
 * OnStart, because the entrance reads the stored data straight away. The collect button's
 * interactable state is the gate between entrance and collecting.
 */
#include "progression/levels/LevelUpPopup.h"

#include "common/format/Currency.h"
#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/UICoinsView.h"

namespace zuviva {

void LevelUpPopup::Describe(engine::ComponentDescription<LevelUpPopup>& description) {
    using P = LevelUpPopup;
    // The code dereferences the Required members without a null test, so making one optional calls
    // for a test at each use. The two Field entries have defaults in the class and may be left
    // unset.
    description.Required("_newLevel", &P::_newLevel)
        .Required("_reward", &P::_reward)
        .Required("_hourlyBonusUpTo", &P::_hourlyBonusUpTo)
        .Required("_megaBonusUpTo", &P::_megaBonusUpTo)
        .Required("_collectButton", &P::_collectButton)
        .Required("_startPosition", &P::_startPosition)
        .Required("_XpStar", &P::_XpStar)
        .Required("_xpFinalPosition", &P::_xpFinalPosition)
        .Field("_duration", &P::_duration)
        .Field("_xpTweenEase", &P::_xpTweenEase)
        .Action("OnCollectButtonClick", &P::OnCollectButtonClick)
        .Action("MoveXpStar", &P::MoveXpStar)
        .Action("ClosePopup", &P::ClosePopup);
}

void LevelUpPopup::Initialize(LevelUpData levelUpData, PlayerViewData before, Context context) {
    _levelUpData = levelUpData;
    _before = before;
    _context = std::move(context);
}

void LevelUpPopup::OnStart() {
    GameplayPopup::OnStart();
    (void)Enter();
}

engine::Task<> LevelUpPopup::Enter() {
    // Locked until the entrance clip ends, so the coins cannot be collected while the popup is
    // still arriving.
    _collectButton->SetInteractable(false);
    _newLevel->SetText(std::to_string(_levelUpData.NewLevel));
    _reward->SetText(FormatUtils::FormatBalance(_levelUpData.BonusCoins));
    _hourlyBonusUpTo->SetText(Currency::Format(_levelUpData.HourlyBonusUpTo, "", CurrencyFormat::LONG));
    _megaBonusUpTo->SetText(Currency::Format(_levelUpData.MegaBonusUpTo, "", CurrencyFormat::LONG));
    // The model holds the new balance already; the counters wait for the coins to land.
    std::ignore = Bg::V().UpdateCoinsBalanceView(_before.Balance);
    co_await _animation->PlayAsync(ANIMATION_IN);
    // Unlocked only after the awaited clip; the idle loop is started without waiting, as nothing
    // follows it.
    _collectButton->SetInteractable(true);
    _animation->Play(ANIMATION_IDLE);
}

void LevelUpPopup::OnCollectButtonClick() {
    // The action can be called by name, so the state is tested here too. Locking the button before
    // Collect starts means a second click cannot launch a second flight.
    if (!_collectButton->Interactable())
        return;
    _collectButton->SetInteractable(false);
    (void)Collect();
}

// The flight is given the amount won, while the fallback sets the final balance. With 1000 before,
// a bonus of 200 and an updated balance of 1200, the counter opens at 1000, then either 200 coins
// fly or it is set to 1200.
engine::Task<> LevelUpPopup::Collect() {
    engine::Ref<UICoinsView> coins = GetNode()->GetComponentInChildren<UICoinsView>(true);
    if (!coins) {
        engine::LogError(
            "level up popup -> could not find UICoinsView (needed for final position for fly good to place)");
        co_return;
    }
    // The flight outlives the popup, which closes at once, and counts the headers up as it lands. Without the flight
    // controller the counters still end on the new balance.
    if (Bg::HasC() && Bg::C().FlyGoodsToPlace)
        std::ignore = Bg::C().FlyGoodsToPlace->FlyCurrencyToPlace(
            _levelUpData.BonusCoins, GetNode(),
            {_startPosition->WorldPosition(), coins->CoinsFlyTarget()->WorldPosition()}, GoodType::Coins);
    else
        std::ignore = Bg::V().UpdateCoinsBalanceView(_levelUpData.UpdatedBalance);
    co_await ClosePopupAsync();
}

void LevelUpPopup::MoveXpStar() {
    (void)FlyXpStar();
}

engine::Task<> LevelUpPopup::FlyXpStar() {
    auto star = _XpStar;
    // The bar is moved only after the star has arrived, so the rise seems to come from it. The
    // callback may be empty, in which case the star flies and vanishes with no other effect.
    co_await engine::Tweens::Move(star, _xpFinalPosition->WorldPosition(), engine::Seconds(_duration))
        .SetEase(_xpTweenEase);
    if (_context.updateEndGameXp)
        _context.updateEndGameXp({_levelUpData.NewLevel, _levelUpData.XpPercentage});
    star->Destroy();
}

// Completes when the out clip has ended, so a caller that awaits it goes on only after the popup
// has left the screen.
engine::Task<> LevelUpPopup::PlayCloseAnimation() {
    co_await _animation->PlayAsync(ANIMATION_OUT);
}

} // namespace zuviva
