/*
 * Holds the sandbox store's fixed catalogue and turns it into the JSON that the cashier and the
 * purchase replies carry. A purchase looks its package up with Find, takes the goods from Goods,
 * WedgeCoins or SpinOfferPrize, and books them with GrantGoods. The packages are constants handed
 * out by pointer or reference, and their addresses serve as identity, so a copy does not stand for
 * the original everywhere.
 */
#include "sandbox/economy/Cashier.h"

#include <algorithm>

#include <fmt/format.h>

namespace sandbox {
namespace {

// The cashier lists the packages in this order. WedgeCoins takes the first entry with wheel set as
// its base and does not check that it found one, so such an entry must stay in the list.
const std::vector<Package> CoinPackages = {
    {.id = "pack5", .price = "99.99", .coins = 6'000'000, .gems = 60, .tag = "B", .percentMore = 100},
    {.id = "pack4", .price = "49.99", .coins = 2'500'000, .gems = 25, .percentMore = 60},
    {.id = "pack3", .price = "19.99", .coins = 800'000, .gems = 10, .tag = "C", .percentMore = 30},
    {.id = "pack2", .price = "9.99", .coins = 350'000, .percentMore = 15},
    {.id = "pack1", .price = "4.99", .coins = 150'000},
    {.id = "wheel1", .price = "1.99", .coins = 100'000, .wheel = true},
};

// Neither spin has goods of its own, so Goods() gives an empty array for both and the prize is
// drawn at purchase. They stay out of CoinPackages, which keeps them off the cashier's list.
const Package Spin = {.id = "spin1", .price = "2.99"};
const Package OfferSpin = {.id = "spinpo1", .price = "5"};

const std::vector<int> Factors = {2, 3, 4, 5, 6, 8, 10, 12, 15, 18, 20, 25};

// The layouts that the app's content draws, by the lowest level that is shown each.
struct Layout {
    int fromLevel;
    const char* templateId;
    const char* position;
    /// The sprite sheet that dresses the layout, under the content root; none keeps the app's own pictures.
    const char* sheet;
};
constexpr Layout Layouts[] = {{1, "Z1", "C", ""}, {10, "Z2", "R", ""}, {20, "Z3", "L", "ims/cashier/z3.png"}};

} // namespace

std::string Package::StoreId() const {
    // The Spin object is told by its address, so a copy of it would get "coins". The package pack5
    // gives "99.99_coins_pack5" and spin1 gives "2.99_wheel_spin1".
    return fmt::format("{}_{}_{}", price, wheel || this == &Spin ? "wheel" : "coins", id);
}

engine::Json Package::Goods() const {
    engine::Json goods = engine::Json::Array();
    if (coins > 0)
        goods.Add(engine::Json::Object({{"gTe", "C"}, {"quy", coins}}));
    if (gems > 0)
        goods.Add(engine::Json::Object({{"gTe", "G"}, {"quy", gems}}));
    if (wheel)
        goods.Add(engine::Json::Object({{"gTe", "BM"}, {"id", 1}}));
    return goods;
}

namespace cashier {

const std::vector<Package>& Packages() {
    return CoinPackages;
}

const Package& WheelSpin() {
    return Spin;
}

const Package& SpinOffer() {
    return OfferSpin;
}

engine::Json SpinOfferPrize(int segment) {
    // Coins that grow round the wheel, every third prize with a card pack as well.
    static constexpr std::int64_t Coins[] = {20'000,  50'000,  80'000,  100'000, 150'000,   200'000,
                                             300'000, 400'000, 600'000, 800'000, 1'000'000, 2'000'000};
    // The segment wraps at the table's length of 12: 14 pays the same 80,000 coins as 2.
    const auto at = static_cast<std::size_t>(segment) % std::size(Coins);
    engine::Json goods = engine::Json::Array({engine::Json::Object({{"gTe", "C"}, {"quy", Coins[at]}})});
    // Positions 2, 5, 8 and 11 get the card pack, and the integer division makes its "cMRy" 3, 4,
    // 5 and 6 in turn.
    if (at % 3 == 2)
        goods.Add(engine::Json::Object(
            {{"gTe", "K"}, {"quy", 1}, {"cQy", 5}, {"cMRy", 3 + static_cast<int>(at) / 3}, {"qCMRy", 1}, {"iJr", 0}}));
    return goods;
}

// Gives null for an unknown id. The pointer stays valid because the packages never change, and it
// is the same object that WheelSpin or SpinOffer returns, so callers may compare addresses.
const Package* Find(const std::string& packageId) {
    if (packageId == Spin.id)
        return &Spin;
    if (packageId == OfferSpin.id)
        return &OfferSpin;
    const auto found = std::ranges::find(CoinPackages, packageId, &Package::id);
    return found == CoinPackages.end() ? nullptr : &*found;
}

const std::vector<int>& WheelFactors() {
    return Factors;
}

std::int64_t WedgeCoins(int factor) {
    const auto wheel = std::ranges::find_if(CoinPackages, &Package::wheel);
    // The wheel package has already paid its 100,000 coins once, so a wedge adds the rest: factor
    // 5 pays 400,000, which makes 500,000 together.
    return (factor - 1) * wheel->coins;
}

engine::Json Json(const Account& account) {
    // The last row whose level is reached wins, so the rows must rise by level: level 15 passes 1
    // and 10 but not 20 and gets "Z2". A level below 1 keeps the first row.
    const Layout* layout = &Layouts[0];
    for (const Layout& candidate : Layouts)
        if (account.level >= candidate.fromLevel)
            layout = &candidate;
    engine::Json packages = engine::Json::Array();
    for (const Package& package : CoinPackages) {
        packages.Add(engine::Json::Object({
            {"pId", package.id},
            {"cot", package.price},
            {"aSd", package.StoreId()},
            {"dit", 0},
            {"tag", package.tag},
            {"pMe", package.percentMore},
            {"aVe", engine::Json::Object({{"vae", package.id}, {"ePId", package.StoreId()}, {"eDa", ""}})},
            {"gLt", package.Goods()},
        }));
    }
    return engine::Json::Object({
        {"tId", layout->templateId},
        {"ste", engine::Json::Object({{"layout", layout->position}})},
        {"ver", "1"},
        {"src", layout->sheet},
        {"oPId", 0},
        {"mDa", fmt::format("cashier-{}", layout->templateId)},
        {"tDa", engine::Json::Object({{"cashier", layout->templateId}})},
        {"trg", engine::Json::Object({{"iEe", 1}, {"cEe", 1}})},
        {"pks", std::move(packages)},
    });
}

} // namespace cashier

void GrantGoods(Account& account, const engine::Json& goods) {
    for (const engine::Json& good : goods.Items()) {
        const std::string type = good["gTe"].AsString();
        const std::int64_t quantity = good["quy"].AsLong();
        // Buying pack4 adds 2,500,000 to the balance and 25 to the count of "G". A "BM" item,
        // which Goods lists for a wheel package, changes nothing on the account, and neither does
        // an item without a type.
        if (type == "C")
            account.balance += quantity;
        else if (!type.empty() && type != "BM" && quantity > 0)
            account.goods[type] += quantity;
    }
}

} // namespace sandbox
