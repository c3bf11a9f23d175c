/*
 * Covers the smaller models: vouchers read from wire blocks and used up, bonuses compared by kind,
 * colour conversions, the defaults of fresh game and store models, and requests that can be
 * removed. The fixture's clock stands still, which makes expiry and bonus times exact. Its error
 * lines show which voucher calls failed, since those calls do not throw.
 */
#include "comms/models/game/GameModel.h"
#include "comms/models/records/Bonus.h"
#include "comms/models/records/SmallModels.h"
#include "comms/models/store/Cashier.h"
#include "comms/models/store/VoucherModel.h"

#include "tests/comms/models/ModelsFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

class RecordsTest : public ModelsFixture {};

TEST_F(RecordsTest, ReadsThePlayersVouchersUntilTheyExpire) {
    // The doubled braces are fmt escapes for single ones. The first voucher ends one second from
    // now; the second ends at this very moment and stops before its description.
    const auto message =
        Message(fmt::format("V1{{{{5,500,2,{},{{0,2}},x,{{cash,fun}},Weekend}},{{6,100,1,{}}}}}", Now() + 1, Now()));
    const auto voucher = VoucherModel::DeserializeVoucher(Block(message, 0));
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->id, 5);
    EXPECT_EQ(voucher->value, 500);
    EXPECT_EQ(voucher->quantity, 2);
    EXPECT_THAT(*voucher->variants, ElementsAre(0, 2));
    EXPECT_FALSE(voucher->subVariants) << "a plain item is no list";
    EXPECT_THAT(*voucher->gameModes, ElementsAre("cash", "fun"));
    EXPECT_EQ(voucher->description, "Weekend");
    // This voucher has run out as well, but the missing description throws before that could give
    // a null result.
    EXPECT_THROW(VoucherModel::DeserializeVoucher(Block(message, 1)), MessageReadError)
        << "the description is required";
    // The extra commas add empty items, so the description is there, though empty. What remains is
    // the end time: a voucher that ends exactly now has expired and reads as null.
    const auto expired = Message(fmt::format("V1{{{{6,100,1,{},,,,}}}}", Now()));
    EXPECT_FALSE(VoucherModel::DeserializeVoucher(Block(expired, 0)));
}

TEST_F(RecordsTest, UsesThePlayersVouchersUp) {
    VoucherGroupModel vouchers;
    std::vector<std::string> told;
    vouchers.onVoucherUsed.Subscribe(owner, [&](const VoucherModelPtr&) { told.push_back("used"); });
    vouchers.onVoucherRemoved.Subscribe(owner, [&](const VoucherModelPtr&) { told.push_back("removed"); });
    vouchers.onVoucherAdded.Subscribe(owner, [&](const VoucherModelPtr&) { told.push_back("added"); });
    vouchers.onVouchersChange.Subscribe(owner, [&] { told.push_back("changed"); });
    auto voucher = std::make_shared<VoucherModel>();
    voucher->id = 3;
    voucher->quantity = 1;
    vouchers.AddVoucher(voucher);
    // The copy keeps id 3 and quantity 1, so it takes the first one's place and a single use
    // empties it.
    auto replacement = std::make_shared<VoucherModel>(*voucher);
    vouchers.AddVoucher(replacement);
    vouchers.UseVoucher(3);
    vouchers.UseVoucher(3);
    vouchers.UseVoucher(nullptr);
    // Replacing a voucher tells of a change but not of an addition. Using up the last one gives
    // "used", "removed" and "changed" in that order, and the two failed calls tell nothing.
    EXPECT_THAT(told, ElementsAre("added", "changed", "changed", "used", "removed", "changed"));
    EXPECT_TRUE(vouchers.vouchers().empty());
    EXPECT_THAT(errors, ElementsAre("AddVoucher: already have voucher with this id: 3 - replacing it",
                                    "UseVoucher: no voucher exists with that id: 3", "Voucher could not be found"));
}

TEST_F(RecordsTest, ComparesBonusesByKind) {
    EXPECT_TRUE(HourlyBonus().Equals(HourlyBonus()));
    EXPECT_FALSE(HourlyBonus().Equals(DailyBonus()));
    using Sub = LeaderboardBonus::LeaderboardSubType;
    EXPECT_TRUE(LeaderboardBonus(Sub::Country).Equals(LeaderboardBonus(Sub::Country)));
    EXPECT_FALSE(LeaderboardBonus(Sub::Country).Equals(LeaderboardBonus(Sub::Global)));
    EXPECT_FALSE(GeneralBonus().Equals(RateUsBonus()));

    const CollectibleBonus collectible(Bonus::BonusTypes::Collectible, 42);
    // The number 42 is kept twice, as text for the world id and as the sub type.
    EXPECT_EQ(collectible.worldId, "42");
    EXPECT_EQ(collectible.SubType(), 42);
    // The bonus has no coins yet, so asking for the single entry throws. The cast to void drops
    // the result on purpose.
    EXPECT_THROW(static_cast<void>(collectible.CoinsSingle()), std::out_of_range);

    HourlyBonus hourly;
    int told = 0;
    hourly.OnIsEntitledChange.Subscribe(owner, [&](bool) { ++told; });
    hourly.SetIsEntitled(false);
    EXPECT_EQ(told, 1);
    hourly.SetInterval(60);
    // Setting the interval also moves the next bonus time, counted from the current time.
    EXPECT_EQ(hourly.nextBonusTime, engine::Time::Utc() + std::chrono::seconds(60));
}

TEST_F(RecordsTest, ConvertsColoursAndViewStates) {
    EXPECT_EQ(BgColors::FromServerValue(0), BgColor::White);
    EXPECT_EQ(BgColors::FromServerValue(2), BgColor::NoOwner);
    EXPECT_THROW(BgColors::FromServerValue(3), std::invalid_argument);
    EXPECT_EQ(BgColors::ToServerValue(BgColor::Black), 1);
    // The sign of a checker value gives the colour, negative for Black. A 0 belongs to neither
    // side, so it throws.
    EXPECT_EQ(BgColors::FromCheckerValue(-4), BgColor::Black);
    EXPECT_THROW(BgColors::FromCheckerValue(0), std::invalid_argument);
    EXPECT_EQ(BgColors::Sign(BgColor::NoOwner), 1);
    // White's value comes first in the pair. The first argument belongs to the colour passed, here
    // Black, so 1 and 2 change places.
    EXPECT_EQ(BgColors::OrderWhite(BgColor::Black, 1, 2), std::pair(2, 1));
    // NoOwner has the sign 1 above, but a choice between White and Black refuses it.
    EXPECT_THROW(BgColors::IfWhite(BgColor::NoOwner, 1, 2), std::invalid_argument);
    EXPECT_THROW(ToView(BgViewState::Game), std::invalid_argument);
}

TEST_F(RecordsTest, StartsFreshGameAndStoreModelsAtTheirDefaults) {
    const GameModel game;
    EXPECT_EQ(game.VariantScoreDivider, 5);
    EXPECT_FALSE(game.BoneyardSettings.HasBoneyard);
    EXPECT_FALSE(game.PlayerTiles);

    DefaultCashier builtIn{"qa text", "prod text"};
    // The flag picks between the two texts: false gives the first, true the second.
    EXPECT_EQ(builtIn.ResolveCashierString(false), "qa text");
    EXPECT_EQ(builtIn.ResolveCashierString(true), "prod text");
}

} // namespace
} // namespace zuviva

namespace zuviva {
namespace {

TEST(RequestModelTest, KeepsTheSenderAndTellsItsListenerWhenRemoved) {
    RequestModel request("r1", "A gift for you", {"42", "Dana"}, std::chrono::system_clock::time_point{}, "{}");
    EXPECT_EQ(request.fromId, "42");
    EXPECT_EQ(request.fromName, "Dana");
    // Removing without a listener must not fail, and it does not use up the notice: the second
    // Remove still reaches the listener set in between.
    request.Remove();
    int removed = 0;
    request.onRequestRemoved = [&] { ++removed; };
    request.Remove();
    EXPECT_EQ(removed, 1);
}

} // namespace
} // namespace zuviva
