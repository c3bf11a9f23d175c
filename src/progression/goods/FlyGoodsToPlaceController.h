#pragma once

#include "engine/anim/Ease.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

namespace engine {
class Node;
}

namespace zuviva {

/// Flies won goods (a coin, an experience star) from where they were won to the counter that holds them, and tells
/// the caller when each lands so that the displayed balance moves only then.
class FlyGoodsToPlaceController {
public:
    struct Flight {
        /// Copied for the flight; the original stays as it is, usually hidden.
        engine::Ref<engine::Node> piece;
        /// Parent of the flying copy. It must outlive the popup that starts the flight, so that closing the popup
        /// does not take the goods with it: the popup's own layer, not the popup.
        engine::Ref<engine::Node> layer;
        glm::vec3 from{0};
        glm::vec3 to{0};
        engine::Seconds delay{0};
        engine::Seconds duration{0.6};
        engine::Ease ease = engine::Ease::InOutQuad;
        /// How long the piece rests on its target before it goes.
        engine::Seconds linger{0.5};
        /// Runs exactly once, when the piece lands or, should the flight be cut short, when it ends.
        std::function<void()> onArrive;
        /// Coins of the player's balance that this piece carries to the screen's balance counter: the counter
        /// leaves them out until the piece lands.
        std::int64_t coins = 0;
    };

    /// Completes once the piece has landed and gone.
    static engine::Task<> Fly(Flight flight);

    /// Coins already in the player's balance that are still flying to the balance counter.
    static std::int64_t CoinsInFlight() { return _coinsInFlight; }
    /// Raised as a piece that carries coins lands.
    static engine::Event<>& CoinsLanded();

    /// Coins already in the player's balance that a popup shows waiting to be collected: counted as in flight, so
    /// that no counter shows them before they fly, until released (raising `CoinsLanded`).
    static void HoldCoins(std::int64_t coins) { _coinsInFlight += coins; }
    static void ReleaseCoins(std::int64_t coins);

private:
    static inline std::int64_t _coinsInFlight = 0;
};

} // namespace zuviva
