/*
 * Shows one currency's balance as text and moves it towards new values with a single tween. The
 * target and the number on screen are kept apart: each displayed number passes through Show, so a
 * count that is cut short leaves the value from which the next one can start. Balances arrive
 * through SetBalance or, while the view is registered with the view root, through UpdateView.
 */
#include "progression/goods/UICoinsView.h"

#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "ui/views/UserInterfaceSettings.h"

#include <cmath>

namespace zuviva {

void UICoinsView::Describe(engine::ComponentDescription<UICoinsView>& description) {
    description.Required("_amountText", &UICoinsView::_amountText)
        .Field("_coinsFlyTarget", &UICoinsView::_coinsFlyTarget)
        .Field("_countSeconds", &UICoinsView::_countSeconds)
        .Field("_gems", &UICoinsView::_gems);
}

void UICoinsView::SetBalance(std::int64_t balance, bool animate) {
    _balance = balance;
    // A count left running would keep writing its own values over the new balance.
    _count.Kill();
    if (!animate || _countSeconds <= 0 || balance == _shown) {
        Show(balance);
        return;
    }
    // Counted in double, which holds every balance a player can reach exactly enough for a counter.
    _count = engine::Tweens::To<double>(
                 *this, [this] { return static_cast<double>(_shown); },
                 [this](const double& value) { Show(static_cast<std::int64_t>(std::llround(value))); },
                 static_cast<double>(balance), engine::Seconds(_countSeconds))
                 .SetEase(engine::Ease::OutQuad)
                 .OnComplete([this] { Show(_balance); });
}

void UICoinsView::OnEnabled() {
    Bg::V().AddBalanceView(engine::Ref<IBalanceView>::From(*this));
    // Catches up with the displayed balance at once, since updates sent while the view was
    // disabled did not reach it.
    if (const auto& player = Bg::M().player)
        SetBalance(_gems ? player->DisplayedGemsBalance : player->DisplayedCoinsBalance, false);
}

void UICoinsView::OnDisabled() {
    Bg::V().RemoveBalanceView(*this);
}

engine::Task<> UICoinsView::UpdateView(DisplayedBalanceUpdateData data) {
    if (data.GoodType != (_gems ? GoodType::Gems : GoodType::Coins))
        co_return;
    _balance = data.NewBalance;
    // An update that overlaps one still counting goes on from what is on screen: a counter never jumps back.
    const std::int64_t from = _count.IsActive() ? _shown : data.OldBalance;
    _count.Kill();
    // Also sets the value from which the tween below starts.
    Show(from);
    // Only a gain is counted: coins spent or lost show the lower balance at once.
    if (from < data.NewBalance) {
        const auto settings = Bg::V().UserInterfaceSettings();
        const float seconds = settings ? settings->TextCountingTweenDurationInSeconds : _countSeconds;
        _count = engine::Tweens::To<double>(
                     *this, [this] { return static_cast<double>(_shown); },
                     [this](const double& value) { Show(static_cast<std::int64_t>(std::llround(value))); },
                     static_cast<double>(data.NewBalance), engine::Seconds(seconds))
                     .SetEase(settings ? settings->TextCountingTweenEase : engine::Ease::OutQuad);
        // Whoever awaits this update resumes after the count has ended.
        co_await _count;
    }
    // Reached directly when nothing is gained: going from 500 to 300 skips the count and shows
    // 300.
    Show(data.NewBalance);
}

void UICoinsView::Show(std::int64_t value) {
    _shown = value;
    if (_amountText)
        _amountText->SetText(FormatUtils::FormatBalance(value));
}

} // namespace zuviva
