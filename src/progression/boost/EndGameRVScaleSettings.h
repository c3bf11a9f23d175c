#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <string>

namespace zuviva {

/// The handful of coins that flies from the end-game popup's winnings into the boost as it opens.
class EndGameRVScaleCoinsTweenSettings : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<EndGameRVScaleCoinsTweenSettings>& description) {
        using S = EndGameRVScaleCoinsTweenSettings;
        description.Field("EndGameRVScaleCoinsEffect", &S::EndGameRVScaleCoinsEffect)
            .Field("EndGameRVScaleCoinsEffectTweenDuration", &S::EndGameRVScaleCoinsEffectTweenDuration)
            .Field("EndGameRVScaleCoinsEffectEaseX", &S::EndGameRVScaleCoinsEffectEaseX)
            .Field("EndGameRVScaleCoinsEffectEaseY", &S::EndGameRVScaleCoinsEffectEaseY)
            .Field("DelayBeforeEffectDestroy", &S::DelayBeforeEffectDestroy);
    }

    /// The effect's template; empty skips the effect.
    std::string EndGameRVScaleCoinsEffect;
    float EndGameRVScaleCoinsEffectTweenDuration = 0.5F;
    engine::Ease EndGameRVScaleCoinsEffectEaseX = engine::Ease::Linear;
    engine::Ease EndGameRVScaleCoinsEffectEaseY = engine::Ease::Linear;
    /// Seconds the coins rest on the boost before they go.
    float DelayBeforeEffectDestroy = 2;
};

/// The shipped boost, read from "progression/boost/rv_scale_settings": the views it opens after a win and after a
/// loss, and its opening coins on a child node (left out, no coins fly in).
class EndGameRVScaleSettings : public engine::Component {
public:
    static constexpr const char* kTemplate = "progression/boost/rv_scale_settings";
    static constexpr const char* DEFAULT_COINS_BOOST_VIEW = "progression/boost/coins_boost";
    static constexpr const char* DEFAULT_CASH_BACK_VIEW = "progression/boost/cash_back";

    static void Describe(engine::ComponentDescription<EndGameRVScaleSettings>& description) {
        using S = EndGameRVScaleSettings;
        description.Field("defaultCoinsBoostView", &S::defaultCoinsBoostView)
            .Field("defaultCashBackView", &S::defaultCashBackView)
            .Field("EndGameRvScaleCoinsTweenSettings", &S::_coinsTweenSettings);
    }

    /// None when the settings leave the opening coins out.
    engine::Ref<EndGameRVScaleCoinsTweenSettings> EndGameRvScaleCoinsTweenSettings() const {
        return _coinsTweenSettings;
    }
    /// The view to open after a win or a loss; without settings, the shipped ones.
    static std::string ViewFor(const engine::Ref<EndGameRVScaleSettings>& settings, bool isWin) {
        if (settings)
            return isWin ? settings->defaultCoinsBoostView : settings->defaultCashBackView;
        return isWin ? DEFAULT_COINS_BOOST_VIEW : DEFAULT_CASH_BACK_VIEW;
    }

    std::string defaultCoinsBoostView = DEFAULT_COINS_BOOST_VIEW;
    std::string defaultCashBackView = DEFAULT_CASH_BACK_VIEW;
    engine::Ref<EndGameRVScaleCoinsTweenSettings> _coinsTweenSettings;
};

} // namespace zuviva
