/*
 * Shows the coins and gems balances and counts them towards new values. While enabled, the view is
 * registered with the view root, and UpdateView passes each coins or gems update to
 * UpdateCurrencyText. Each counter has its own tween and shown value, reached through
 * GetCurrencyViewByType by both the counting path and SetBalanceText, which sets a value at once.
 */
#include "economy/goods/views/CurrencyView.h"

#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/log/AppLog.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"
#include "progression/goods/HeldGems.h"

#include <cmath>
#include <stdexcept>

namespace zuviva {

void CurrencyView::Describe(engine::ComponentDescription<CurrencyView>& description) {
    using C = CurrencyView;
    description.Field("_coinsText", &C::_coinsText)
        .Field("_coinsImage", &C::_coinsImage)
        .Field("_gemsText", &C::_gemsText)
        .Field("_gemsImage", &C::_gemsImage)
        .Field("_tweenDuration", &C::_tweenDuration);
}

// Both texts are set without counting, which catches up on balances that changed while the view
// was disabled and unregistered. Coins need a player model; gems are read without one.
void CurrencyView::OnEnabled() {
    Bg::V().AddBalanceView(engine::Ref<IBalanceView>::From(*this));
    if (const auto& player = Bg::M().player)
        SetBalanceText(CurrencyViewType::Coins, player->DisplayedCoinsBalance);
    SetBalanceText(CurrencyViewType::Gems, HeldGems::Balance());
}

void CurrencyView::OnDisabled() {
    Bg::V().RemoveBalanceView(*this);
}

// The result holds references to this view's members, so writes through it persist, and it must
// not outlive the view. Only the text is required; the picture may be empty.
std::optional<CurrencyView::CurrencyViewElement> CurrencyView::GetCurrencyViewByType(CurrencyViewType type) {
    if (type == CurrencyViewType::Coins && _coinsText)
        return CurrencyViewElement{_coinsText, _coinsImage, _coinsCount, _coinsShown};
    if (type == CurrencyViewType::Gems && _gemsText)
        return CurrencyViewElement{_gemsText, _gemsImage, _gemsCount, _gemsShown};
    AppLog::ReportError(std::string("No currency view for selected type: ") +
                        (type == CurrencyViewType::Coins ? "Coins" : "Gems"));
    return std::nullopt;
}

void CurrencyView::SetBalanceText(CurrencyViewType type, std::int64_t balance) {
    if (auto element = GetCurrencyViewByType(type)) {
        // A tween left running would write its own value over this balance at its next step.
        element->count.Kill();
        element->shown = balance;
        element->CurrencyText->SetText(FormatUtils::FormatBalance(balance));
    }
}

engine::Ref<engine::Node> CurrencyView::GetFlyGoodsTargetByGoodsType(CurrencyViewType type) const {
    return type == CurrencyViewType::Coins ? _coinsImage : _gemsImage;
}

// Packs and tile skins have no counter here and finish at once. A kind not named in the switch,
// such as rolls, throws.
engine::Task<> CurrencyView::UpdateView(DisplayedBalanceUpdateData data) {
    switch (data.GoodType) {
    case GoodType::Packs:
    case GoodType::TileSkin:
        co_return;
    case GoodType::Gems:
        co_await UpdateCurrencyText(CurrencyViewType::Gems, data);
        co_return;
    case GoodType::Coins:
        co_await UpdateCurrencyText(CurrencyViewType::Coins, data);
        co_return;
    default:
        throw std::out_of_range("CurrencyView has no counter for that kind of good");
    }
}

engine::Task<> CurrencyView::UpdateCurrencyText(CurrencyViewType type, DisplayedBalanceUpdateData data) {
    auto element = GetCurrencyViewByType(type);
    if (!element)
        co_return;
    // An update that overlaps one still counting goes on from what is on screen: a counter never jumps back.
    const std::int64_t from = element->count.IsActive() ? element->shown : data.OldBalance;
    // The start value must be chosen before this, because it depends on whether the tween is still
    // active. If a count from 100 to 200 shows 150 when an update from 200 to 300 arrives,
    // counting goes on from 150.
    element->count.Kill();
    if (from != data.NewBalance && _tweenDuration > 0) {
        auto text = element->CurrencyText;
        // Points to the view's member and not to the local element, so the tween's callbacks read
        // and write the lasting value.
        auto* shown = &element->shown;
        *shown = from;
        element->count = engine::Tweens::To<double>(
            *this, [shown] { return static_cast<double>(*shown); },
            [text, shown](const double& value) {
                *shown = static_cast<std::int64_t>(std::llround(value));
                // The text may have gone while the count was running.
                if (text)
                    text->SetText(FormatUtils::FormatBalance(*shown));
            },
            static_cast<double>(data.NewBalance), engine::Seconds(_tweenDuration));
        co_await element->count;
    }
    // Looked up again because the text may have gone during the wait. Writing the exact balance
    // also covers the cases where no tween ran: an unchanged value or a duration of 0.
    if (auto after = GetCurrencyViewByType(type)) {
        after->shown = data.NewBalance;
        after->CurrencyText->SetText(FormatUtils::FormatBalance(data.NewBalance));
    }
}

} // namespace zuviva
