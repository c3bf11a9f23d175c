#pragma once

#include "engine/async/Event.h"

#include <cstdint>

namespace zuviva {

/// What a lobby or album button of a mini-game reads: its currency, its badge and whether it is cooling down.
class IMiniGameButtonData {
public:
    virtual ~IMiniGameButtonData() = default;

    virtual int currencyAmount() const = 0;
    /// Raised whenever the amount changes; subscribe and unsubscribe through it.
    virtual engine::Event<>& onCurrencyAmountChanged() = 0;
    virtual int indicatorCount() const = 0;
    /// Unix seconds.
    virtual std::int64_t CooldownEndDate() const = 0;
    virtual bool CheckIfActive() const = 0;
    virtual bool IsInCoolDown() const = 0;
};

} // namespace zuviva
