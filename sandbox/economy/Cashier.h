#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "sandbox/Account.h"

namespace sandbox {

/// One package of the sandbox's store, as the cashier lists it and a purchase books it.
struct Package {
    std::string id;
    /// The price in dollars, as the cashier shows it.
    std::string price;
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    /// "B" best value, "C" most popular, or none.
    std::string tag;
    int percentMore = 0;
    /// Buying it opens the purchase wheel.
    bool wheel = false;

    /// The store's product id: the price, the kind and the package, joined by "_".
    std::string StoreId() const;
    /// The goods as the cashier and the purchase reply list them ("gLt" items).
    engine::Json Goods() const;
};

/// The store's packages and the cashier that the in-app message replies carry.
namespace cashier {

/// The coin packages, largest first, then the wheel package.
const std::vector<Package>& Packages();
/// The spin of the purchase wheel: bought once the wheel has opened, it pays one of the wheel's wedges.
const Package& WheelSpin();
/// The paid spin offer, and the prize of each of its twelve wedges.
const Package& SpinOffer();
engine::Json SpinOfferPrize(int segment);
const Package* Find(const std::string& packageId);
/// The wheel's factors, all distinct; a wedge pays (factor - 1) times the wheel package's coins.
const std::vector<int>& WheelFactors();
std::int64_t WedgeCoins(int factor);

/// The cashier in the in-app message form, its layout chosen by the player's level.
engine::Json Json(const Account& account);

} // namespace cashier

/// Adds goods in the "gLt" form to an account: coins to the balance, every other kind to its count.
void GrantGoods(Account& account, const engine::Json& goods);

} // namespace sandbox
