/*
 * Drives LobbyTableCards with real card templates in a hidden, simulated application. The fixture
 * puts three tables into the lobby model and makes three cards; each test hands the cards to a
 * LobbyTableCards with SetViews, then calls Fill with table ids or tables. What came of it is read
 * from the cards' table data and active state, or from a log of the callbacks that a button press
 * sets off. The lobby model is reached through the process-wide Bg, so the fixture destroys that
 * after each test.
 */
#include "lobby/tables/LobbyTableCards.h"

#include "app/GameComponents.h"
#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "lobby/screen/LobbyTableView.h"
#include "tests/support/Journey.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

// The answer of the findGame callbacks below: a task with the result true, and nothing in it that
// waits.
engine::Task<bool> Opened() {
    co_return true;
}

/// Three shipped table cards under one owner, over a lobby whose one room holds the tables 1, 2 and 3.
class LobbyTableCardsTest : public ::testing::Test {
protected:
    // The application comes first, because the journey holds on to it and the cards are
    // instantiated from its library.
    void SetUp() override {
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "cards", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/cards/" + test->name());
        auto room = std::make_shared<RoomModel>();
        for (int id = 1; id <= 3; ++id) {
            auto table = std::make_shared<TableModel>();
            table->id = id;
            // Each bet is a hundred times the id, so a bet read off a card names its table: 300 is
            // table 3.
            table->bet = id * 100;
            room->tables.push_back(table);
        }
        Bg::M().lobby->SetRooms(std::vector<RoomPtr>{room});
        owner = engine::Node::Create("Row");
        for (int i = 0; i < 3; ++i)
            cards.push_back(app->Library().Instantiate("lobby/table_card", owner)->GetComponent<LobbyTableView>());
    }
    // Takes things down in dependency order: the cards go with their owner while the application
    // still runs, and the journey, which was built on the application, goes before it.
    void TearDown() override {
        owner->Destroy();
        journey.reset();
        app.reset();
        Bg::Destroy();
    }

    std::vector<int> Bets() const {
        std::vector<int> bets;
        for (const auto& card : cards)
            bets.push_back(card->TableData() ? static_cast<int>(card->TableData()->bet) : -1);
        return bets;
    }
    void Press(std::size_t card) const {
        cards[card]->GetNode()->Find("Play")->GetComponent<engine::ui::Button>()->Press();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    engine::Ref<engine::Node> owner;
    std::vector<engine::Ref<LobbyTableView>> cards;
};

TEST_F(LobbyTableCardsTest, CardsTakeTheLobbysTablesInIdOrderAndShowTheRestAsAsked) {
    // One way of filling the three cards. An id the lobby lacks leaves no gap: {3, 99, 1} gives
    // the bets 300 and 100 on the first two cards, and it is the last card that stays without a
    // table.
    struct Case {
        const char* what;
        LobbyTableCards::Unfilled unfilled;
        std::vector<int> ids;
        std::vector<int> bets;
        std::vector<bool> shown;
    };
    // -1: the card has no table and shows what its template does.
    const Case cases[] = {
        {"hidden, an id the lobby lacks",
         LobbyTableCards::Unfilled::Hidden,
         {3, 99, 1},
         {300, 100, -1},
         {true, true, false}},
        {"as the template, an id the lobby lacks",
         LobbyTableCards::Unfilled::AsTemplate,
         {3, 99, 1},
         {300, 100, -1},
         {true, true, true}},
        {"hidden, every table", LobbyTableCards::Unfilled::Hidden, {2, 1, 3}, {200, 100, 300}, {true, true, true}},
    };
    for (const Case& c : cases) {
        // The cases share the cards, so each case starts with every card active and without a
        // table. Otherwise the card hidden by the first case would still be hidden in the second,
        // which expects it shown.
        for (const auto& card : cards) {
            card->GetNode()->SetActive(true);
            std::ignore = card->UpdateView(nullptr, LobbyTableAnimationType::None, 0);
        }
        auto node = engine::Node::Create("Owner");
        LobbyTableCards row(*node, {.unfilled = c.unfilled});
        row.SetViews(cards);
        // The tables are already in the lobby model, so the fill is expected to be done on return,
        // with no frame run in between.
        const auto fill = row.Fill(c.ids);
        EXPECT_TRUE(fill.IsDone()) << c.what;
        EXPECT_EQ(Bets(), c.bets) << c.what;
        for (std::size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(cards[i]->GetNode()->ActiveSelf(), c.shown[i]) << c.what << ", card " << i;
        node->Destroy();
    }

    // None of the ids is the lobby's: it says so, and no card is left empty for a tap.
    auto node = engine::Node::Create("Owner");
    // Built without options, the row hides the cards it cannot fill, just as it does with
    // Unfilled::Hidden.
    LobbyTableCards row(*node);
    row.SetViews(cards);
    // Announced before the fill that logs it, so that the journey takes this error as part of the
    // test.
    journey->ExpectError("GetTables call returned 0 tables");
    std::ignore = row.Fill(std::vector<int>{98, 99});
    for (const auto& card : cards)
        EXPECT_FALSE(card->GetNode()->ActiveSelf());
    node->Destroy();
}

TEST_F(LobbyTableCardsTest, APressOpensFindGameOnceAtItsTableHoweverOftenTheCardsAreSetOrFilled) {
    std::vector<std::string> heard;
    // The row's owner is here the very node the cards hang under. Both callbacks write into one
    // list, which therefore also shows their order.
    LobbyTableCards row(*owner, {.origin = OpenTableRequestOrigin::FeaturePopup,
                                 .findGame = [&](GameTableData table, bool showClose, OpenTableRequestOrigin origin) {
                                     heard.push_back("find " + std::to_string(table.Bet) + (showClose ? " close" : "") +
                                                     (origin == OpenTableRequestOrigin::FeaturePopup ? " popup" : ""));
                                     return Opened();
                                 }});
    row.TableClicked.Subscribe(*owner,
                               [&](const TablePtr& table) { heard.push_back("tap " + std::to_string(table->id)); });
    // The second round would double each entry below if setting or filling the cards added a
    // handler without dropping the earlier one.
    for (int round = 0; round < 2; ++round) {
        row.SetViews(cards);
        std::ignore = row.Fill(std::vector<int>{2, 3});
    }
    // Card 1 is the second card, which the ids {2, 3} give table 3 with its bet of 300. The tap is
    // heard before the search for a game starts.
    Press(1);
    EXPECT_THAT(heard, ElementsAre("tap 3", "find 300 close popup"));

    // Once the owner goes, its cards start nothing.
    heard.clear();
    auto other = engine::Node::Create("Other");
    LobbyTableCards gone(*other, {.findGame = [&](GameTableData, bool, OpenTableRequestOrigin) {
        heard.push_back("find");
        return Opened();
    }});
    // Instantiated without a parent, this card outlives the node called Other and can still be
    // pressed after that node is gone.
    auto loose = app->Library().Instantiate("lobby/table_card")->GetComponent<LobbyTableView>();
    gone.SetViews({loose});
    // Fill takes the tables themselves as well as their ids, so this covers the other way in.
    std::ignore = gone.Fill(Bg::M().lobby->GetTablesDataByTableIDs({1}));
    other->Destroy();
    // Some simulated time passes between the owner's end and the press, so the press meets the
    // state that lasts.
    journey->Wait(engine::Seconds(0.1));
    loose->GetNode()->Find("Play")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_TRUE(heard.empty());
    loose->GetNode()->Destroy();
}

} // namespace
} // namespace zuviva
