/*
 * Holds the template names, times and easing that goods flights read, as three components that
 * list their fields for the engine in Describe. The root component refers to one group each for
 * coins, gems and experience and hands them out by reference. Where a group is absent, its
 * accessor returns a default-built one, so callers need no null check and the member initializers
 * serve as the fallback values.
 */
#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <string>

namespace zuviva {

/// How one currency flies to its counter.
class FlyCurrencyToPlaceSettings : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FlyCurrencyToPlaceSettings>& description) {
        using S = FlyCurrencyToPlaceSettings;
        // The strings are the names under which the engine knows the fields, so renaming a member
        // in C++ leaves settings stored under its string readable, while changing the string does
        // not.
        description.Field("_currencyTemplate", &S::_currencyTemplate)
            .Field("_tweenDuration", &S::_tweenDuration)
            .Field("_delayBeforeTweenStart", &S::_delayBeforeTweenStart)
            .Field("_delayBeforeCurrecyDestroy", &S::_delayBeforeCurrecyDestroy)
            .Field("_ease", &S::_ease);
    }
    const std::string& CurrencyTemplate() const { return _currencyTemplate; }
    float TweenDuration() const { return _tweenDuration; }
    float DelayBeforeTweenStart() const { return _delayBeforeTweenStart; }
    float DelayBeforeCurrencyDestroy() const { return _delayBeforeCurrecyDestroy; }
    engine::Ease Ease() const { return _ease; }

    // Unlike the times and the ease, the template has no built-in value: a default-built group
    // gives an empty name.
    std::string _currencyTemplate;
    float _tweenDuration = 0.8f;
    float _delayBeforeTweenStart = 0.2f;
    float _delayBeforeCurrecyDestroy = 0.3f;
    engine::Ease _ease = engine::Ease::Linear;
};

/// How won experience flies to the level bar.
class FlyXPToPlaceSettings : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<FlyXPToPlaceSettings>& description) {
        using S = FlyXPToPlaceSettings;
        description.Field("_xpTemplate", &S::_xpTemplate)
            .Field("_tweenDuration", &S::_tweenDuration)
            .Field("_delayBeforeTweenStart", &S::_delayBeforeTweenStart)
            .Field("_delayBeforXPDestroy", &S::_delayBeforXPDestroy)
            .Field("_ease", &S::_ease);
    }
    const std::string& XPTemplate() const { return _xpTemplate; }
    float TweenDuration() const { return _tweenDuration; }
    float DelayBeforeTweenStart() const { return _delayBeforeTweenStart; }
    float DelayBeforeXPDestroy() const { return _delayBeforXPDestroy; }
    engine::Ease Ease() const { return _ease; }

    // As with a currency group, only the template lacks a built-in value here.
    std::string _xpTemplate;
    float _tweenDuration = 0.8f;
    float _delayBeforeTweenStart = 0.2f;
    float _delayBeforXPDestroy = 0.3f;
    engine::Ease _ease = engine::Ease::Linear;
};

/// The shipped look and pace of every goods flight, read from "progression/goods/fly_goods_settings". Each group
/// sits on a child node; a group left out keeps its defaults.
class FlyGoodsToPlaceSettings : public engine::Component {
public:
    static constexpr const char* kTemplate = "progression/goods/fly_goods_settings";

    static void Describe(engine::ComponentDescription<FlyGoodsToPlaceSettings>& description) {
        using S = FlyGoodsToPlaceSettings;
        description.Field("_flyCoinsToPlaceSettings", &S::_flyCoinsToPlaceSettings)
            .Field("_flyGemsToPlaceSettings", &S::_flyGemsToPlaceSettings)
            .Field("_flyXPToPlaceSettings", &S::_flyXPToPlaceSettings)
            .Field("_goodViewFadeDuration", &S::_goodViewFadeDuration);
    }
    // Coins and gems resolve separately: with only the coins group present, gems still get the
    // defaults.
    const FlyCurrencyToPlaceSettings& FlyCoinsToPlaceSettings() const { return Or(_flyCoinsToPlaceSettings); }
    const FlyCurrencyToPlaceSettings& FlyGemsToPlaceSettings() const { return Or(_flyGemsToPlaceSettings); }
    const FlyXPToPlaceSettings& FlyXpToPlaceSettings() const { return Or(_flyXPToPlaceSettings); }
    float GoodViewFadeDuration() const { return _goodViewFadeDuration; }

    engine::Ref<FlyCurrencyToPlaceSettings> _flyCoinsToPlaceSettings;
    engine::Ref<FlyCurrencyToPlaceSettings> _flyGemsToPlaceSettings;
    engine::Ref<FlyXPToPlaceSettings> _flyXPToPlaceSettings;
    float _goodViewFadeDuration = 0.5f;

private:
    // The lock lasts only for this call, so the reference returned for a present group does not
    // keep it alive.
    template <typename T>
    static const T& Or(const engine::Ref<T>& group) {
        if (auto held = group.Lock())
            return *held;
        // Made only for settings that lack the group, so that shipped settings make no stray object.
        static const T defaults;
        // One object exists per type T, built the first time a group is missing. Coins and gems
        // share a type, so with both missing their accessors return the same object.
        return defaults;
    }
};

} // namespace zuviva
