/*
 * Takes the rate-us flow through its states with recorded callbacks in place of the store, the
 * bonus claim and the support page. Five stars wait for a review and then claim bonus 18; the
 * lower ratings tried here claim 19, at once for four stars and after the feedback step for one or
 * two. The controller test then checks where the coin amounts come from and how a level-up message
 * replaces them.
 */
#include "services/rateus/RateusController.h"

#include "comms/codec/MMessage.h"
#include "comms/codec/MessageWriteExtension.h"
#include "economy/bonus/BonusModel.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

using State = RateUsSteps::State;

/// The steps with a review that answers when the test says, and a record of claims, pages and closes.
class RateUsStepsTest : public testing::Test {
protected:
    // Steps made here all write to the same fixture fields, so a test clears claims before it
    // starts another set. The two review callbacks are stored and not run, and a later review
    // request overwrites them.
    RateUsSteps Make() {
        return RateUsSteps({.openReview =
                                [this](std::function<void()> onSuccess, std::function<void(std::string)> onFailure) {
                                    review = std::move(onSuccess);
                                    reviewFailed = std::move(onFailure);
                                },
                            .claimBonus = [this](int type) { claims.push_back(type); },
                            .openContactUs = [this] { ++pages; },
                            .reportEvent = [this](std::string name) { events.push_back(std::move(name)); },
                            .close = [this] { ++closes; }});
    }

    // Empty until a five-star submit asks for a review; calling it earlier would throw
    // std::bad_function_call.
    std::function<void()> review;
    std::function<void(std::string)> reviewFailed;
    std::vector<int> claims;
    std::vector<std::string> events;
    int pages = 0;
    int closes = 0;
};

TEST_F(RateUsStepsTest, EachRatingLeadsToItsBonus) {
    auto five = Make();
    five.Submit();
    EXPECT_TRUE(events.empty()) << "no star, no submit";
    five.OnStarClicked(5);
    five.Submit();
    EXPECT_EQ(events.back(), "[RATE US] Rate Us SubmitRated 5 Stars");
    EXPECT_TRUE(claims.empty()) << "five stars wait for the store's review";
    // Both callbacks belong to the one request, so the success that follows shows that a failure
    // did not end the flow.
    reviewFailed("RequestReviewFlow error: NetworkError");
    EXPECT_EQ(five.CurrentState(), State::Stars) << "a failed review keeps the stars";
    review();
    EXPECT_EQ(five.CurrentState(), State::Collect);
    EXPECT_EQ(claims, std::vector<int>{18});

    claims.clear();
    auto four = Make();
    four.OnStarClicked(4);
    four.Submit();
    EXPECT_EQ(claims, std::vector<int>{19}) << "four stars claim the support bonus at once";

    claims.clear();
    auto two = Make();
    two.OnStarClicked(2);
    two.Submit();
    EXPECT_EQ(two.CurrentState(), State::Feedback);
    EXPECT_TRUE(claims.empty());
    two.Leave();
    EXPECT_EQ(claims, std::vector<int>{19}) << "leaving the feedback step still pays";
    EXPECT_EQ(closes, 0);
    two.Leave();
    EXPECT_EQ(closes, 0) << "the collect step has no way out but collecting";
}

TEST_F(RateUsStepsTest, FeedbackOpensTheSupportPageThenPaysOnceAndLeavingTheStarsClaimsNothing) {
    auto steps = Make();
    steps.OnStarClicked(1);
    steps.Submit();
    // The first call opens the page and claims the bonus, which ends the feedback step; the second
    // finds nothing left to do.
    steps.Share();
    steps.Share();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(claims, std::vector<int>{19});

    claims.clear();
    auto leaving = Make();
    leaving.OnStarClicked(3);
    // Three stars were picked but not submitted, so Leave closes without paying, unlike Leave in
    // the feedback step.
    leaving.Leave();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(claims.empty());
}

TEST(RateusControllerTest, AmountsComeFromTheFirstElementOrNotAtAll) {
    auto bonus = std::make_shared<BonusModel>();
    RateusController controller(bonus, nullptr);
    bonus->rateUsStoreBonusData = {2000, 0};
    bonus->rateUsSupportBonusData = {};
    // A rating of 5 reads the store bonus and 0 reads the support bonus; the second element, 0
    // here, is not the amount.
    EXPECT_EQ(controller.GetRateUsCoinPrize(5), 2000);
    EXPECT_EQ(controller.GetRateUsCoinPrize(0), std::nullopt) << "an empty list shows no amount";

    // A level-up carries the amounts at 7 and 8 and the eligibility at 9.
    MMessage levelUp("LB");
    // Seven fillers take indexes 0 to 6, so 3000 lands at 7, 1500 at 8 and the 0 for "not
    // eligible" at 9.
    for (int item = 0; item < 7; ++item)
        MessageWriteExtension::Add(levelUp, 0);
    MessageWriteExtension::AddComp(levelUp.Params(), std::vector<int>{3000, 0});
    MessageWriteExtension::AddComp(levelUp.Params(), std::vector<int>{1500, 0});
    MessageWriteExtension::Add(levelUp, 0);
    RateusController::ReadLevelUpBonus(*bonus, levelUp);
    EXPECT_EQ(controller.GetRateUsCoinPrize(0), 1500);
    EXPECT_EQ(controller.GetRateUsCoinPrize(5), 3000);
    EXPECT_FALSE(controller.IsEligible());

    MMessage shortLevelUp("LB");
    MessageWriteExtension::Add(shortLevelUp, 0);
    RateusController::ReadLevelUpBonus(*bonus, shortLevelUp);
    EXPECT_EQ(controller.GetRateUsCoinPrize(0), 1500) << "a message without them changes nothing";
}

} // namespace
} // namespace zuviva
