/*
 * Checks how MESBase parses its JSON into triggers, sets, conditions and decisions, and how it
 * picks what to run. ParseMESJson fills the event map, and Execute walks a trigger's sets, takes
 * the first whose conditions hold, and passes its decisions to one of two virtual methods.
 * TestEngine overrides those methods to record the decisions, and supplies the operand values that
 * the conditions compare against. A test therefore sets operands, calls Execute, and looks at
 * which list grew.
 */
#include "ims/mes/MESBase.h"

#include "engine/json/Json.h"
#include "ims/model/BgIMSConsts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace zuviva::mes {
namespace {

using namespace BgIMSConsts;

engine::Json Fixture() {
    // The path is built from the ZUVIVA_SOURCE_DIR macro, so the tests do not depend on the
    // directory they are started from.
    std::ifstream file(ZUVIVA_SOURCE_DIR "/tests/ims/mes/fixtures/events.json");
    std::stringstream text;
    text << file.rdbuf();
    return engine::Json::Parse(text.str());
}

/// An engine whose counters the test sets, and which keeps the decisions it was asked to run.
class TestEngine final : public MESBase {
public:
    int GetOperandValue(int operandId) const override {
        const auto found = operands.find(operandId);
        // An operand the test did not set reads as 0, so conditions on it are still evaluated,
        // against zero.
        return found == operands.end() ? 0 : found->second;
    }
    void ExecuteDecision(const std::vector<MESDecision>& decisions, int eventId) override {
        popups.push_back(decisions);
        lastEvent = eventId;
    }
    void ExecuteBannerDecision(const std::vector<MESDecision>& decisions) override { banners.push_back(decisions); }
    void HandleInsufficientFunds(long long /*delta*/, bool /*addMode*/) override {}

    std::map<int, int> operands;
    std::vector<std::vector<MESDecision>> popups;
    std::vector<std::vector<MESDecision>> banners;
    int lastEvent = 0;
};

TEST(MESConditionTest, HoldsAsItsTypeAndOperatorSay) {
    struct Case {
        const char* rule;
        int value;
        bool holds;
    };
    // Type R with "-" is a range that includes both ends. With a comparison sign only the last
    // number counts, so 1001 passes [5000, ">", 1000], and "=" is not a known sign and fails even
    // for 10. Type C holds for multiples, so 6 passes 3 and 4 does not, while a 0 rule holds for 0
    // only. Type N needs the exact value, and an unknown or absent type never holds.
    const Case cases[] = {
        {R"({"tye": "R", "id": 11, "vae": [5, "-", 10]})", 4, false},
        {R"({"tye": "R", "id": 11, "vae": [5, "-", 10]})", 5, true},
        {R"({"tye": "R", "id": 11, "vae": [5, "-", 10]})", 10, true},
        {R"({"tye": "R", "id": 11, "vae": [5, "-", 10]})", 11, false},
        {R"({"tye": "C", "id": 10, "vae": [3]})", 0, true},
        {R"({"tye": "C", "id": 10, "vae": [3]})", 3, true},
        {R"({"tye": "C", "id": 10, "vae": [3]})", 6, true},
        {R"({"tye": "C", "id": 10, "vae": [3]})", 4, false},
        {R"({"tye": "C", "id": 10, "vae": [0]})", 0, true},
        {R"({"tye": "C", "id": 10, "vae": [0]})", 3, false},
        {R"({"tye": "C", "id": 10, "vae": [-1]})", 7, true},
        {R"({"tye": "R", "id": 1, "vae": [0, ">", 1000]})", 1001, true},
        {R"({"tye": "R", "id": 1, "vae": [0, ">", 1000]})", 1000, false},
        {R"({"tye": "R", "id": 1, "vae": [5000, ">", 1000]})", 1001, true},
        {R"({"tye": "R", "id": 1, "vae": [0, "<=", 10]})", 10, true},
        {R"({"tye": "R", "id": 1, "vae": [0, "<", 10]})", 10, false},
        {R"({"tye": "R", "id": 1, "vae": [0, ">=", 10]})", 10, true},
        {R"({"tye": "R", "id": 1, "vae": [0, "=", 10]})", 10, false},
        {R"({"tye": "N", "id": 2, "vae": [7]})", 7, true},
        {R"({"tye": "N", "id": 2, "vae": [7]})", 8, false},
        {R"({"tye": "X", "id": 2, "vae": [7]})", 7, false},
        {R"({"id": 2, "vae": [7]})", 7, false},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the operands and events of one rule out of the next.
        TestEngine engine;
        const engine::Json rule = engine::Json::Parse(c.rule);
        engine.operands[rule["id"].AsInt()] = c.value;
        // Wraps the rule as the only condition of the only set under trigger 2, so the set's
        // validate() gives the result of that one rule.
        engine.ParseMESJson(
            engine::Json::Object(
                {{"2", engine::Json::Array({engine::Json::Object({{"cos", engine::Json::Object({{"a", rule}})}})})}}),
            false);
        EXPECT_EQ(engine.EventMap().at("2").at(0).validate(), c.holds) << c.rule << " with " << c.value;
    }
}

TEST(MESBaseTest, ParsesSetsDecisionsAndMaterialsOfTheFixture) {
    TestEngine engine;
    engine.ParseMESJson(Fixture(), true);

    // These sizes are asserted, not just expected, because the at() and index calls below depend
    // on them.
    ASSERT_EQ(engine.EventMap().size(), 3u);
    const MESSet& login = engine.EventMap().at("1").at(0);
    ASSERT_EQ(login.mConditions.size(), 1u);
    EXPECT_EQ(login.mConditions[0].mOperandId, CONDITION_OPERAND_LEVEL);
    const MESDecision& banner = login.mDecisions.at(0);
    EXPECT_EQ(banner.id, MESBase::DECISION_SHOW_BANNERS);
    EXPECT_TRUE(banner.oneTimeSession);
    EXPECT_EQ(banner.weight, 3);
    EXPECT_FALSE(banner.fulfilled);
    const MESMaterial& welcome = banner.marketingMaterials.at(0);
    EXPECT_EQ(welcome.mWidth, 640);
    EXPECT_EQ(welcome.mHeight, 200);
    EXPECT_EQ(welcome.mSource, "banners/welcome_back.png");
    EXPECT_DOUBLE_EQ(welcome.mInterval, 30);
    EXPECT_TRUE(welcome.childMaterials.empty());

    // An open-popup material holds its children, and the child's package becomes an entry and the current offer.
    const MESMaterial& offer = engine.EventMap().at("5").at(1).mDecisions.at(0).marketingMaterials.at(0);
    ASSERT_EQ(offer.childMaterials.size(), 2u);
    EXPECT_EQ(offer.childMaterials[0].mActionId, MESBase::ACTION_DIRECT_BUY);
    EXPECT_EQ(offer.mtemplateId, "offer_tall");
    EXPECT_EQ(offer.mDynamicContent.Count(), 1u);
    EXPECT_EQ(engine.MESPackageIds().at("pk_coins_5"), "com.zuviva.coins5");
    EXPECT_EQ(engine.MESPackageIds().at("pk_gems_1"), "com.zuviva.gems1");
    // Exactly two packages means that materials which sell nothing add no entry.
    EXPECT_EQ(engine.MESPackageIds().size(), 2u);
    ASSERT_TRUE(engine.PO_material());
    EXPECT_EQ(engine.PO_material()->mId, 601);
}

TEST(MESBaseTest, ALoginParseClearsTheOfferAndReplacesOnlyTheTriggersItNames) {
    TestEngine engine;
    engine.ParseMESJson(Fixture(), true);
    ASSERT_TRUE(engine.PO_material());

    // Passing false keeps the triggers that the new JSON does not name: "5" still has its two
    // sets, while "1" is replaced by the single new set rather than extended.
    engine.ParseMESJson(engine::Json::Parse(R"({"1": [{"des": [{"id": 1}]}]})"), false);
    EXPECT_FALSE(engine.PO_material());
    EXPECT_EQ(engine.EventMap().at("1").size(), 1u);
    EXPECT_EQ(engine.EventMap().at("5").size(), 2u);

    // Passing true starts the map afresh. A trigger with an empty list still gets an entry, hence
    // a size of 1.
    engine.ParseMESJson(engine::Json::Parse(R"({"2": []})"), true);
    EXPECT_EQ(engine.EventMap().size(), 1u);
}

TEST(MESBaseTest, ExecuteRunsTheFirstSetThatHolds) {
    TestEngine engine;
    engine.ParseMESJson(Fixture(), true);

    // Level 7 meets the first login set, which runs as banners.
    engine.operands[CONDITION_OPERAND_LEVEL] = 7;
    // The second argument picks the route: true goes to ExecuteBannerDecision, false to
    // ExecuteDecision, which also receives the trigger id.
    EXPECT_TRUE(engine.Execute(MESBase::TRIGGER_LOGIN, true));
    ASSERT_EQ(engine.banners.size(), 1u);
    EXPECT_EQ(engine.banners[0].at(0).id, MESBase::DECISION_SHOW_BANNERS);

    // Level 2 falls to the second set, which has no conditions.
    engine.operands[CONDITION_OPERAND_LEVEL] = 2;
    EXPECT_TRUE(engine.Execute(MESBase::TRIGGER_LOGIN, false));
    ASSERT_EQ(engine.popups.size(), 1u);
    EXPECT_EQ(engine.popups[0].at(0).id, MESBase::DECISION_SHOW_POPUPS);
    EXPECT_EQ(engine.lastEvent, MESBase::TRIGGER_LOGIN);

    EXPECT_FALSE(engine.Execute(MESBase::TRIGGER_END_GAME, false));
}

TEST(MESBaseTest, AHoldingSetWithoutDecisionsEndsTheTriggerWithFalse) {
    TestEngine engine;
    engine.ParseMESJson(Fixture(), true);

    // The first deposit set (no "des") holds for 1001 and stops there, though 6 games would meet the second.
    engine.operands[CONDITION_OPERAND_BALANCE] = 1001;
    engine.operands[CONDITION_OPERAND_EVERY_NUM_GAME] = 6;
    EXPECT_FALSE(engine.Execute(MESBase::TRIGGER_SUCCESS_DEPOSIT, false));
    EXPECT_TRUE(engine.popups.empty());

    // The first set needs a balance above 1000, so exactly 1000 fails it and the second set, met
    // by 6 games, gets its turn.
    engine.operands[CONDITION_OPERAND_BALANCE] = 1000;
    EXPECT_TRUE(engine.Execute(MESBase::TRIGGER_SUCCESS_DEPOSIT, false));
    EXPECT_EQ(engine.popups.size(), 1u);
}

TEST(MESBaseTest, RandomDecisionsAreDrawnWithoutRepeats) {
    TestEngine engine;
    engine.ParseMESJson(Fixture(), true);
    // This is a copy, so changing mInvokeDecision below leaves the engine's own set as it was
    // parsed.
    MESSet set = engine.EventMap().at("6").at(0);
    ASSERT_EQ(set.mDecisions.size(), 5u);
    // The fixed seed makes the draws repeatable from run to run.
    std::mt19937 random(7);

    for (int round = 0; round < 20; ++round) {
        const auto two = set.getRandomDecisions(random);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0].id, two[1].id);
    }
    // Asking for 7 out of 5 gives all five rather than failing or repeating one.
    set.mInvokeDecision = 7;
    std::set<int> ids;
    for (const MESDecision& decision : set.getRandomDecisions(random))
        ids.insert(decision.id);
    EXPECT_EQ(ids, (std::set<int>{7, 9, 12, 15, 19}));
    // -1 gives a list that starts with id 7, while 0 and any other negative number tried here, -2,
    // give an empty one.
    set.mInvokeDecision = -1;
    EXPECT_EQ(set.getRandomDecisions(random).front().id, 7);
    set.mInvokeDecision = 0;
    EXPECT_TRUE(set.getRandomDecisions(random).empty());
    set.mInvokeDecision = -2;
    EXPECT_TRUE(set.getRandomDecisions(random).empty());
}

TEST(MESBaseTest, TheFirstEngineIsTheInstanceWhileItLives) {
    // This holds only if the engines of earlier tests are gone. They are locals, so each was
    // destroyed when its test ended.
    EXPECT_EQ(MESBase::Instance(), nullptr);
    {
        TestEngine first;
        // A second engine does not take over from the first. Locals are destroyed in reverse
        // order, so it also goes away while the first is still the instance.
        TestEngine second;
        EXPECT_EQ(MESBase::Instance(), &first);
    }
    EXPECT_EQ(MESBase::Instance(), nullptr);
}

} // namespace
} // namespace zuviva::mes
