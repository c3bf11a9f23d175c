/*
 * Feeds JSON replies to a controller and checks the tables it builds from them: zones by id,
 * banners by location, package ids and events. The fixture makes a fresh RecordingHandler for each
 * test, so decisions are written down instead of carried out. ParseEvents fills the tables,
 * TriggerEvent runs the decisions of a stored event, and the helpers below turn tables into id
 * lists that can be compared in order. The last tests cover static parts: constant names, the
 * parser's text output and the choice of the controller's instance.
 */
#include "ims/IMSController.h"

#include <gmock/gmock.h>

#include "ims/model/BgIMSConsts.h"
#include "ims/model/IMSInteractionZoneMESWrapper.h"
#include "ims/model/IMSModelParser.h"
#include "tests/ims/RecordingHandler.h"

namespace zuviva {
namespace {

using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> Ids(const std::vector<IMSInteractionZonePtr>& zones) {
    std::vector<std::string> ids;
    for (const auto& zone : zones)
        ids.push_back(zone->id);
    return ids;
}

// Keeps the table's own iteration order, so ElementsAre on the result checks order as well as
// membership.
std::vector<std::string> TableIds(const IMSController& controller) {
    std::vector<std::string> ids;
    for (const auto& [id, zone] : controller.InteractionZones())
        ids.push_back(id);
    return ids;
}

// The smallest zone JSON that is filed as a banner with an order; the id is passed to the parser
// separately.
Json Banner(const char* location, int order) {
    return Json::Object({{"mTe", "B"}, {"lon", location}, {"orr", order}});
}

class IMSControllerTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        // The handler lives strictly inside the base fixture's lifetime: made after its SetUp and
        // gone before its TearDown.
        handler = engine::Object::Create<RecordingHandler>();
    }
    void TearDown() override {
        // Destroy, not the reset, ends the handler's turn as IMSController::Instance(). The
        // instance test relies on this, because it expects its own fixture's handler to be the
        // instance from the start.
        handler->Destroy();
        handler.reset();
        AsyncFixture::TearDown();
    }

    std::shared_ptr<RecordingHandler> handler;
};

TEST_F(IMSControllerTest, ParsesZonesInTheOrderTheyCameAndFilesBannersByLocation) {
    // The ids are deliberately not in alphabetical order, so a table sorted by key would fail the
    // check for order of arrival.
    const Json events = Json::Parse(R"({"1": {
        "des": [{"id": 2, "wet": 1, "vas": ["x"], "iZs": ["z9", "a1", "m5"]}, {"id": 1, "iZs": ["p"]}],
        "iZMp": {
            "z9": {"mTe": "B", "lon": "L1", "orr": 1},
            "a1": {"mTe": "B", "lon": "L1", "orr": 5},
            "m5": {"mTe": "B", "lon": "L1", "orr": 3},
            "h1": {"mTe": "B", "lon": "H2"},
            "h2": {"mTe": "B", "lon": "H2"},
            "p": {"mTe": "P", "lon": "H2", "trg": {"iEe": 2, "cEe": 1}, "vLt": {}, "uLt": {"cot": 1, "max": 3}},
            "buy": {"acn": {"id": 2, "vas": [{"vae": "p1", "ePId": "x1"}, {"vae": "p1", "ePId": "x2"}]},
                    "vLt": {"exs": 12.9, "iVe": 1}, "trg": {"iEe": 1, "cEe": 0}}
        }}})");
    int changes = 0;
    // The flag passed to ParseEvents decides whether subscribers hear of the reply: this call
    // passes true and is counted, while the two later calls pass false and leave the count at 1.
    handler->IMSEventDataChanged.Subscribe(*handler, [&] { ++changes; });
    handler->ParseEvents(events, true);

    EXPECT_EQ(changes, 1);
    EXPECT_THAT(TableIds(*handler), ElementsAre("z9", "a1", "m5", "h1", "h2", "p", "buy"));
    // Orders 5, 3 and 1 put a1 first and z9 last, whatever the order of arrival.
    EXPECT_THAT(Ids(handler->BannersByLocations().at("L1")), ElementsAre("a1", "m5", "z9"));
    // h1 and h2 both name H2 and the later one replaces the earlier. Zone p names H2 too, but its
    // type is P, so it is not filed among the banners.
    EXPECT_THAT(Ids(handler->BannersByLocations().at("H2")), ElementsAre("h2")) << "one banner per other location";
    // Both values of the action carry the key p1, and the last one read wins.
    EXPECT_EQ(handler->PackageIds().at("p1"), "x2");

    const auto& zones = handler->InteractionZones();
    const auto& popup = *zones.at("p");
    EXPECT_FALSE(popup.isBanner);
    EXPECT_FALSE(popup.trackImpressions) << "only 1 switches tracking on";
    EXPECT_TRUE(popup.trackClicks);
    EXPECT_FALSE(popup.viewLimit) << "an empty view limit is none";
    ASSERT_TRUE(popup.useLimit);
    EXPECT_EQ(popup.useLimit->max, 3);
    const auto& buy = *zones.at("buy");
    ASSERT_TRUE(buy.viewLimit);
    // The expiry 12.9 is cut to whole seconds, not rounded to 13.
    EXPECT_EQ(buy.viewLimit->expires, 12);
    EXPECT_TRUE(buy.viewLimit->isVisible);
    EXPECT_TRUE(buy.trackImpressions);
    EXPECT_FALSE(buy.trackClicks);
    // The reply gives this zone neither tracking data nor content, yet both must be JSON objects
    // and not null.
    EXPECT_TRUE(buy.trackingData.IsObject());
    EXPECT_TRUE(buy.dynamicContent.placeholders.IsObject());

    const auto event = handler->GetEvent("1");
    ASSERT_TRUE(event);
    ASSERT_EQ(event->Decisions().size(), 2U);
    // The decision refers back to its event through a weak pointer, which has to lock to the very
    // object the event table holds.
    EXPECT_EQ(event->Decisions()[0]->imsEvent.lock(), event);
    EXPECT_THAT(event->Decisions()[0]->interactionZoneIds, ElementsAre("z9", "a1", "m5"));

    // A later reply replaces zones by id in their old place, and keeps events that it does not name.
    handler->ParseEvents(Json::Parse(R"({"2": {}})"), false);
    handler->ParseEvents(Json::Parse(R"({"1": {"iZMp": {"a1": {"mTe": "P", "lon": "H3"}, "new": {}}}})"), false);
    // a1 is replaced in second place although it is now a popup elsewhere, and only the unknown id
    // is appended.
    EXPECT_THAT(TableIds(*handler), ElementsAre("z9", "a1", "m5", "h1", "h2", "p", "buy", "new"));
    EXPECT_EQ(handler->InteractionZones().at("a1")->location, "H3");
    EXPECT_THAT(handler->EventIds(), ElementsAre("1", "2"));
    // The event itself is replaced whole: this reply has no decision list, so the two earlier
    // decisions are gone while the zones of the first reply remain.
    EXPECT_TRUE(handler->GetEvent("1")->Decisions().empty());
    EXPECT_EQ(changes, 1);
}

TEST_F(IMSControllerTest, OrdersLobbyBannersHighestFirstWithOneEntryPerId) {
    IMSModelParser parser;
    for (const auto& [id, order] : {std::pair{"a", 1}, {"b", 5}, {"c", 3}})
        handler->AddBannerByLocation(parser.ParseInteractionZone(id, Banner("L1", order)));
    // The id a is already listed with order 1. Adding it with order 9 must remove the old entry,
    // which turns b, c, a into a, b, c.
    handler->AddBannerByLocation(parser.ParseInteractionZone("a", Banner("L1", 9)));
    const auto& list = handler->BannersByLocations().at("L1");
    EXPECT_THAT(Ids(list), ElementsAre("a", "b", "c"));
    EXPECT_EQ(list.front()->order, 9);

    handler->ClearBanners();
    // Clearing empties the list but keeps the location's key; without the key, at() would throw.
    EXPECT_TRUE(handler->BannersByLocations().at("L1").empty());
}

TEST_F(IMSControllerTest, KeepsTheOlderEnginesMaterialsWhenTheServersLobbyBannersGo) {
    MESMaterial material{.mId = 42, .mSource = "mes/spring.png", .mCloseButtonMode = "W", .mtemplateId = "B3"};
    auto wrapped = std::make_shared<IMSInteractionZoneMESWrapper>(material, "L1");
    EXPECT_EQ(wrapped->id, "42");
    EXPECT_EQ(wrapped->location, "L1");
    EXPECT_EQ(wrapped->source, "mes/spring.png");
    EXPECT_EQ(wrapped->templateId, "B3");
    EXPECT_EQ(wrapped->closeBtnType, "W");
    EXPECT_EQ(wrapped->popupIndex, 2147483647);
    EXPECT_EQ(wrapped->action.id, 0) << "a material brings no action of the new kind";
    EXPECT_TRUE(wrapped->action.values.empty());
    EXPECT_FALSE(wrapped->isBanner || wrapped->isAssetBundle || wrapped->trackImpressions || wrapped->trackClicks);
    EXPECT_EQ(wrapped->Material().mId, 42);

    IMSModelParser parser;
    handler->AddBannerByLocation(parser.ParseInteractionZone("server", Banner("L1", 5)));
    handler->AddBannerByLocation(wrapped);
    handler->AddBannerByLocation(parser.ParseInteractionZone("header", Banner("H1", 1)));
    // A new reply drops the server's banners of "L1" before it is read, and the material stays through it.
    handler->ParseEvents(Json::Parse(R"({"1": {"iZMp": {"fresh": {"mTe": "B", "lon": "L1", "orr": 1}}}})"), false);
    // The entry with order 5 is gone, the wrapped material is kept, and the new banner stands
    // before it.
    EXPECT_THAT(Ids(handler->BannersByLocations().at("L1")), ElementsAre("fresh", "42"));
    EXPECT_THAT(Ids(handler->BannersByLocations().at("H1")), ElementsAre("header")) << "only multi-banner places clear";
}

TEST_F(IMSControllerTest, RefusesAnEventIdThatIsNoNumberAndKeepsTheEventsBeforeIt) {
    handler->ParseEvents(Json::Object(), true);
    EXPECT_FALSE(handler->HasEvents());
    // Events are read in the order of the reply: 4 is stored, x throws and 6 is never reached. The
    // id is checked before the event's zones are registered, so z stays out of the table.
    EXPECT_THROW(handler->ParseEvents(Json::Parse(R"({"4": {}, "x": {"iZMp": {"z": {}}}, "6": {}})"), true),
                 std::invalid_argument);
    EXPECT_THAT(handler->EventIds(), ElementsAre("4"));
    EXPECT_TRUE(handler->InteractionZones().empty()) << "nothing of the bad event is registered";
}

TEST_F(IMSControllerTest, TriggersOnItsOwnCopyWhileADecisionChangesTheTables) {
    handler->ParseEvents(Json::Parse(R"({"4": {"des": [{"id": 7}, {"id": 1}], "iZMp": {"z": {"tId": "OT"}}}})"), false);
    // Empties the event table in the middle of the run, after decision 7 and before decision 1.
    // Decision 1 must still run, so the loop cannot depend on the table's entry staying alive.
    handler->onDecision = [this](const IMSDecisionPtr& decision) {
        if (decision->id == 7)
            handler->ClearEvents();
    };
    handler->TriggerEvent("4", true);
    EXPECT_THAT(handler->decisions, ElementsAre(7, 1));
    EXPECT_FALSE(handler->HasEvent("4"));

    handler->TriggerEvent("99", false);
    EXPECT_THAT(handler->decisions, ElementsAre(7, 1)) << "an unknown event runs nothing";

    // The callback cleared the events, so the event has to be parsed again before the next
    // trigger.
    handler->ParseEvents(Json::Parse(R"({"4": {"des": [{"id": 3}], "iZMp": {"z": {"tId": "OT"}}}})"), false);
    handler->onDecision = {};
    handler->TriggerEvent("4", false);
    // With false as the second argument, the event is still stored after it has run.
    EXPECT_TRUE(handler->HasEvent("4"));
    EXPECT_TRUE(handler->RemoveZoneByTemplateId("OT"));
    // The first call took the zone out, so the second finds no zone with that template and reports
    // false.
    EXPECT_FALSE(handler->RemoveZoneByTemplateId("OT"));
}

TEST_F(IMSControllerTest, NamesActionsForTheLogsAndWritesBackOnlyTheClaimParts) {
    EXPECT_FALSE(BgIMSConsts::GetActionName(9));
    EXPECT_EQ(BgIMSConsts::GetActionName(17), "ACTION_OPEN_TABLE");
    EXPECT_EQ(BgIMSConsts::GetDecisionName(2), "DECISION_SHOW_BANNERS");
    EXPECT_EQ(BgIMSConsts::GetTriggerName(4), "TRIGGER_INSUFFICIANT_BALANCE");
    EXPECT_FALSE(BgIMSConsts::GetTriggerName(5)) << "the deposit event has no trigger constant";
    // A feature names the trigger of its own moment; the name's prefix gives its kind, and a name given again moves.
    BgIMSConsts::AddConstName("TRIGGER_TEST_MOMENT", 97);
    EXPECT_EQ(BgIMSConsts::GetTriggerName(97), "TRIGGER_TEST_MOMENT");
    EXPECT_FALSE(BgIMSConsts::GetDecisionName(97));
    // Giving the name a new number also frees the old one: 97 has no name afterwards.
    BgIMSConsts::AddConstName("TRIGGER_TEST_MOMENT", 98);
    EXPECT_FALSE(BgIMSConsts::GetTriggerName(97));
    EXPECT_EQ(BgIMSConsts::GetTriggerName(98), "TRIGGER_TEST_MOMENT");

    IMSModelParser parser;
    const auto zone = parser.ParseInteractionZone("z", Json::Parse(R"({"acn": {"id": 9}, "cBn": "X", "tId": "PO"})"));
    // Action 9 has no name, so nothing stands between the action label and the next label.
    EXPECT_THAT(zone->ToString(), HasSubstr(", Action ID: Close Button Type: X"));
    // Of the three parts, the first and the last are written under their keys; the middle one,
    // store.v, is left out.
    EXPECT_EQ(IMSModelParser::SerializeActionValue({"v", "store.v", "extra"}),
              Json::Object({{"vae", "v"}, {"eDa", "extra"}}));
}

TEST_F(IMSControllerTest, KeepsTheFirstInstanceUntilItGoesAndThenHandsOver) {
    EXPECT_EQ(IMSController::Instance(), handler);
    // A restart makes the new start's handler while the old one still stands.
    auto second = engine::Object::Create<RecordingHandler>();
    EXPECT_EQ(IMSController::Instance(), handler);
    handler->Destroy();
    // The change shows straight after Destroy, before DestroyPending has run.
    EXPECT_EQ(IMSController::Instance(), second) << "a going handler is no longer the instance";
    engine::Object::DestroyPending();
    EXPECT_EQ(IMSController::Instance(), second);
    // Made while the second is alive, so it has to wait; it takes over once the second is
    // destroyed.
    auto third = engine::Object::Create<RecordingHandler>();
    EXPECT_EQ(IMSController::Instance(), second) << "the first live one wins";
    second->Destroy();
    engine::Object::DestroyPending();
    EXPECT_EQ(IMSController::Instance(), third);
    third->Destroy();
    engine::Object::DestroyPending();
    // With no live handler left the instance is null. TearDown will call Destroy on the fixture's
    // handler again, so a repeated Destroy must be accepted.
    EXPECT_FALSE(IMSController::Instance());
}

} // namespace
} // namespace zuviva
