#pragma once

#include "economy/goods/GoodsItem.h"
#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Node;
}

namespace zuviva {

struct IMSGoodsList;
class FlyCurrencyToPlaceSettings;
class FlyGoodsToPlaceSettings;
class IGoodsView;

/// Where a flight starts and lands, in world positions.
struct TweenPositions {
    glm::vec3 StartPosition{0};
    glm::vec3 FinalPosition{0};
};

/// One object made from a template and moved in a straight line.
struct GeneralTweenSettings {
    std::string AssetToInstantiate;
    glm::vec3 StartPosition{0};
    glm::vec3 EndPosition{0};
    engine::Ref<engine::Node> Parent;
    engine::Seconds Duration{0};
    engine::Seconds DelayBeforeTweenStart{0};
    engine::Ease Ease = engine::Ease::Linear;
};

/// Flies collected goods from where a popup shows them to the counters that hold them: coins and gems to the balance
/// counter, experience to the level bar, and the other kinds as the feature that keeps the kind flies them. A
/// displayed balance moves only as its currency lands. Flights run side by side, outlive the popup that starts them
/// and always end with their balance update.
class FlyGoodsToPlaceController : public engine::Object {
public:
    /// Settings left out (none) fly with the defaults.
    explicit FlyGoodsToPlaceController(std::shared_ptr<engine::Node> settings = nullptr);

    /// Every kind of good of the bundle, from the good views below `parent`, all at once.
    engine::Task<> FlyGoodsFromParent(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> parent,
                                      bool shouldFadeCurrency);
    /// One currency flight, then the displayed balance counts `coinsAdded` up.
    engine::Task<> FlyCurrencyToPlace(std::int64_t coinsAdded, engine::Ref<engine::Node> parent,
                                      TweenPositions tweenPositions, GoodType goodType);
    /// One experience flight; `onXpArriveOnDestination` runs as it lands.
    engine::Task<> FlyXPToPlace(engine::Ref<engine::Node> popup, engine::Ref<engine::Node> startPosition,
                                engine::Ref<engine::Node> finalPosition,
                                std::function<void()> onXpArriveOnDestination = {});

    /// The layer over everything on which goods fly.
    static engine::Ref<engine::Node> FlightLayer(const engine::Ref<engine::Node>& parent);
    /// Puts a flying object at a world position, which its rectangle then keeps.
    static void PlaceAt(const engine::Ref<engine::Node>& node, glm::vec3 world);

    /// The currency settings of coins and gems; none, reported, for another kind.
    const FlyCurrencyToPlaceSettings* GetSettingsByGoodType(GoodType goodType) const;
    const FlyGoodsToPlaceSettings& Settings() const { return *_settings; }

    /// Coins already in the player's balance that are still flying to a counter. A counter that shows the real
    /// balance leaves them out until they land.
    std::int64_t CoinsInFlight() const { return _coinsInFlight; }
    /// Coins already in the balance that a popup shows waiting to be collected count as in flight until released,
    /// so that no counter shows them before they fly.
    void HoldCoins(std::int64_t coins) { _coinsInFlight += coins; }
    void ReleaseCoins(std::int64_t coins) { _coinsInFlight -= coins; }

    /// Where coins or gems shown in `popup` land: its balance counter, else the lobby's while the lobby is up.
    static glm::vec3 GetEndPositionForTween(const engine::Ref<engine::Node>& popup, GoodType goodType);
    /// The first active good view of that kind below `parent`, or none.
    static std::shared_ptr<IGoodsView> TryGetGoodView(const engine::Ref<engine::Node>& parent, GoodType goodType);

    /// Where goods of one kind land and what each landing does, handed over by the feature that keeps the kind or
    /// shows its counter over the app's. This is the one place that says where goods land: a feature with several
    /// places for its kind (a screen's button, a footer button, a header it opens) picks among them here.
    struct FlyTarget {
        /// Where a good lands at the moment it takes off. Coins and gems land on the popup's own counter when it has
        /// one, else here, else (unset, or none given) on the app's counters; a kind that the app's counters do not
        /// hold has no other place, and its flight (`SetKindFlight`) reads this one.
        std::function<std::optional<glm::vec2>(bool isJoker)> position;
        /// Runs as each good lands, such as a count of the landed goods on a feature's counters.
        std::function<void(bool isJoker)> landed;
    };
    /// Replaces the fly target of that kind.
    void SetFlyTarget(GoodType kind, FlyTarget target) { _flyTargets[kind] = std::move(target); }
    /// The fly target of that kind; none when nobody gave one.
    const FlyTarget* FlyTargetOf(GoodType kind) const;

    /// How the goods of a kind that the app's counters do not hold fly, given by the feature that keeps the kind: it
    /// takes that kind's goods of the bundle from their views under `popup` and flies them to their place.
    using KindFlight =
        std::function<engine::Task<>(std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> popup)>;
    /// Replaces the flight of that kind; a kind with no flight stays where it is shown.
    void SetKindFlight(GoodType kind, KindFlight flight) { _kindFlights[kind] = std::move(flight); }

private:
    engine::Task<> FlyGoodsToPlaceByType(GoodType goodType, std::shared_ptr<const IMSGoodsList> goods,
                                         engine::Ref<engine::Node> parent, bool shouldFadeGoodView);
    engine::Task<> TryFlyCurrency(std::int64_t amount, engine::Ref<engine::Node> parent, bool shouldFadeGoodView,
                                  GoodType goodType);
    /// One currency flight; a feature's `target`, when given, takes the good as it lands.
    engine::Task<> FlyCurrency(std::int64_t coinsAdded, engine::Ref<engine::Node> parent, TweenPositions tweenPositions,
                               GoodType goodType, std::optional<FlyTarget> target);
    engine::Task<> UpdateCurrencyView(GoodType goodType, std::int64_t added);
    /// The flying object once it has arrived; the caller takes it away.
    static engine::Task<engine::Ref<engine::Node>> MoveAndGetGoodsObject(GeneralTweenSettings settings);
    void TryFadeGoodsView(bool shouldFadeGoodView, const std::shared_ptr<IGoodsView>& view) const;

    std::shared_ptr<engine::Node> _settingsNode;
    std::shared_ptr<const FlyGoodsToPlaceSettings> _settings;
    std::int64_t _coinsInFlight = 0;
    std::map<GoodType, FlyTarget> _flyTargets;
    std::map<GoodType, KindFlight> _kindFlights;
};

} // namespace zuviva
