/*
 * Opens the popups and small views used during a match from their templates and works them by
 * pressing buttons and running frames. The tests watch two things: what the nodes show, such as
 * texts, sprites, scales and active flags, and which events fire and how often. Closing is
 * animated, so tests run frames after it and then expect the node reference to be empty. A few
 * rules that need no scene, such as the name label and the choice of tutorial hint, are checked as
 * plain functions over tables of cases.
 */
#include "lobby/ingame/InMatchPopups.h"

#include <gmock/gmock.h>

#include "comms/connection/CommsModel.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "lobby/ingame/ConnectionQualityLevelView.h"
#include "lobby/ingame/GameplayRulesPopup.h"
#include "lobby/ingame/LobbyRulesPopup.h"
#include "lobby/ingame/OpponentDisconnectPopup.h"
#include "lobby/ingame/PlayersNameView.h"
#include "lobby/ingame/QuitGameplayPopup.h"
#include "lobby/ingame/TutorialTooltip.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

class InMatchPopupsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Comes before any Open, because the templates name component types that have to be
        // registered to be created.
        RegisterInMatchPopups();
    }
    engine::Ref<engine::Node> Open(std::string_view name) {
        auto popup = library.Instantiate(name, canvas);
        // Two frames let the new popup start before a test looks at it.
        RunFrames(2);
        return popup;
    }
    // Presses the button component itself, so neither the layout nor what lies on top plays a
    // part. The path must lead to a node with a button.
    static void Press(const engine::Ref<engine::Node>& popup, std::string_view path) {
        popup->Find(path)->GetComponent<engine::ui::Button>()->Press();
    }
};

TEST_F(InMatchPopupsTest, TheMatchScreensSignalBarsFollowTheConnectionMeter) {
    auto hud = Hud();
    auto view = hud->Find("Connection")->GetComponent<ConnectionQualityLevelView>();
    auto bars = hud->Find("Connection/Bars")->GetComponent<engine::ui::Image>();
    auto model = std::make_shared<CommsModel>();
    view->SetModel(model);
    EXPECT_EQ(bars->SpriteName(), "lobby/ingame/signal/bars3") << "full bars before the first measurement";
    // The longer the latency, the fewer the bars. The closing 0 after 10 shows that the bars also
    // come back.
    const std::pair<double, const char*> latencies[] = {
        {0.5, "bars3"}, {1.5, "bars2"}, {3.2, "bars1"}, {10, "bars0"}, {0, "bars3"}};
    for (const auto& [latency, frame] : latencies) {
        model->SetResponseLatency(latency);
        EXPECT_EQ(bars->SpriteName(), std::string("lobby/ingame/signal/") + frame) << latency;
    }
    // Levels outside the pictures are held to the nearest end: -1 shows the empty bars and 7 the
    // full ones.
    model->SetConnectionMeterLevel(-1);
    EXPECT_EQ(bars->SpriteName(), "lobby/ingame/signal/bars0");
    model->SetConnectionMeterLevel(7);
    EXPECT_EQ(bars->SpriteName(), "lobby/ingame/signal/bars3") << "a level past the last picture shows the last";
    // The name alone would match even if no such picture were loaded.
    EXPECT_NE(bars->CurrentSprite(), nullptr);
}

TEST_F(InMatchPopupsTest, TheQuitPopupShowsTheLossAndSendsTheQuitOnce) {
    auto popup = Open("lobby/ingame/quit_popup");
    auto quit = popup->GetComponent<QuitGameplayPopup>();
    int confirmed = 0;
    int closed = 0;
    quit->QuitConfirmed.Subscribe(*quit, [&] { ++confirmed; });
    quit->OnPopupRemoved().Subscribe(*quit, [&] { ++closed; });
    // The loader stands in for the amount until SetAmount brings it.
    EXPECT_TRUE(popup->Find("Box/Loss/Loader")->ActiveSelf());
    EXPECT_FALSE(popup->Find("Box/Loss/Amount")->ActiveSelf());

    quit->SetAmount(12500);
    EXPECT_FALSE(popup->Find("Box/Loss/Loader")->ActiveSelf());
    EXPECT_EQ(popup->Find("Box/Loss/Amount")->GetComponent<engine::ui::Text>()->Value(), "12,500");

    Press(popup, "Box/Buttons/Leave");
    // The popup is still there while it closes, so a quick second press does reach the button and
    // must not send another quit.
    Press(popup, "Box/Buttons/Leave");
    RunFrames(30);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup) << "a closed popup is destroyed";
}

TEST_F(InMatchPopupsTest, TheQuitPopupClosesWithoutQuittingWhenToldOrByItsCloseButton) {
    // The first round closes the popup from code, the second by its close button; in neither may
    // the quit be confirmed.
    for (const bool refused : {true, false}) {
        auto popup = Open("lobby/ingame/quit_popup");
        auto quit = popup->GetComponent<QuitGameplayPopup>();
        int confirmed = 0;
        quit->QuitConfirmed.Subscribe(*quit, [&] { ++confirmed; });
        if (refused)
            quit->ClosePopup();
        else
            Press(popup, "Box/Close");
        RunFrames(30);
        EXPECT_FALSE(popup);
        EXPECT_EQ(confirmed, 0);
    }
}

TEST_F(InMatchPopupsTest, RulesPagesTurnUntilTheLastCloses) {
    for (const auto variant : {ZuvivaGameVariant::Block, ZuvivaGameVariant::Draw, ZuvivaGameVariant::AllFives}) {
        auto popup = Open(*GameplayRulesPopup::TemplateFor(variant));
        auto rules = popup->GetComponent<GameplayRulesPopup>();
        auto caption = popup->Find("Box/Next/Label")->GetComponent<engine::ui::Text>();
        int closes = 0;
        rules->RulesPopupClose.Subscribe(*rules, [&] { ++closes; });
        ASSERT_EQ(rules->TabCount(), 4);
        std::string rulesText;
        // The rules are gathered from all four pages, shown or not, so the test does not depend on
        // which page holds a sentence. Page names count from one while CurrentTab counts from
        // zero.
        for (int page = 1; page <= 4; ++page)
            rulesText += popup->Find("Box/Pages/Page" + std::to_string(page) + "/Body")
                             ->GetComponent<engine::ui::Text>()
                             ->Value();
        EXPECT_THAT(rulesText, ::testing::AllOf(::testing::HasSubstr("domino bonus: +10 points"),
                                                ::testing::HasSubstr("the first to reach it wins the match")))
            << "every variant says what the round's bonus is and how the match is won";
        EXPECT_EQ(caption->Value(), "NEXT");
        rules->JumpToTab(7);
        EXPECT_EQ(rules->CurrentTab(), 0) << "a page past the last is ignored";
        // Three presses lead from the first page to the fourth. There the caption changes, and the
        // same button closes the popup instead of turning.
        for (int page = 1; page < 4; ++page)
            Press(popup, "Box/Next");
        EXPECT_TRUE(popup->Find("Box/Pages/Page4")->ActiveSelf());
        EXPECT_FALSE(popup->Find("Box/Pages/Page1")->ActiveSelf());
        EXPECT_EQ(caption->Value(), "GOT IT!");
        Press(popup, "Box/Next");
        RunFrames(30);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(popup);
    }
}

TEST_F(InMatchPopupsTest, TheLobbyRulesShowOneVariantAtATimeAndAnyLastPageClosesThemOnce) {
    auto popup = Open("lobby/ingame/rules_lobby");
    auto lobby = popup->GetComponent<LobbyRulesPopup>();
    ASSERT_EQ(lobby->Popups().size(), 3u);
    // Lists every variant whose node is active, so comparing with a single name also proves that
    // the others are hidden.
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& wrapper : lobby->Popups())
            if (wrapper.Popup->GetNode()->ActiveSelf())
                names.push_back(wrapper.Popup->GetNode()->Name());
        return names;
    };
    EXPECT_EQ(shown(), std::vector<std::string>{"Block"}) << "without a lobby, the first variant";

    // Turns Block to its second page first; otherwise its return to page 0 further down would
    // prove nothing.
    Press(popup, "Box/Rules/Block/Next");
    Press(popup, "Box/Headers/AllFives");
    RunFrames(30);
    EXPECT_EQ(shown(), std::vector<std::string>{"AllFives"});
    EXPECT_FLOAT_EQ(popup->Find("Box/Headers/AllFives")->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(popup->Find("Box/Headers/Block")->LocalScale().x, 0.75F);
    Press(popup, "Box/Headers/Block");
    // Read with no frame in between, so the page has to be reset by the press itself and not by
    // the animation that follows.
    const auto block = lobby->Popups().front().Popup;
    EXPECT_EQ(block->CurrentTab(), 0) << "a variant shown again starts at its first page";

    int closes = 0;
    block->RulesPopupClose.Subscribe(*block, [&] { ++closes; });
    // Starting from the first page, all presses but the last turn a page and the last one closes,
    // which makes as many presses as there are pages.
    for (int page = 0; page < block->TabCount(); ++page)
        Press(popup, "Box/Rules/Block/Next");
    RunFrames(30);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popup) << "the last page closes the lobby's rules, not only its own";
}

TEST_F(InMatchPopupsTest, TheOpponentsLostConnectionNoticeScalesInAndGoesByItselfAfterItsTime) {
    auto popup = Open(OpponentDisconnectPopup::TEMPLATE);
    ASSERT_TRUE(popup->GetComponent<OpponentDisconnectPopup>());
    EXPECT_LT(popup->LocalScale().x, 1) << "it scales in from the centre";
    // Half a second is enough for the entry. The three seconds count from its end, so the notice
    // is still up about 3 seconds after opening and gone by about 4.5.
    Run(0.5);
    EXPECT_FLOAT_EQ(popup->LocalScale().x, 1);
    Run(2.5);
    EXPECT_TRUE(popup) << "it stays its three seconds once in";
    Run(1.5);
    EXPECT_FALSE(popup);
}

TEST(PlayersNameViewTest, APlayerWithoutANameOfTheirOwnIsCalledByTheSubstitute) {
    // The substitute is used for a blank name and for "pl", in either case, followed by digits
    // alone. pl123 is replaced, while pl12 has too few digits and pl12a ends in a letter, so both
    // are kept.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Kofi", "Welcome, Kofi"},   {"pl123", "Welcome, VIP Player"}, {"PL48213", "Welcome, VIP Player"},
        {"pl12", "Welcome, pl12"},   {"pl12a", "Welcome, pl12a"},      {"  ", "Welcome, VIP Player"},
        {"", "Welcome, VIP Player"}, {"Plato", "Welcome, Plato"}};
    for (const auto& [nickname, label] : cases)
        EXPECT_EQ(PlayersNameView::Label("Welcome,", nickname, "VIP Player"), label) << nickname;
}

TEST_F(InMatchPopupsTest, TheTutorialHintsOnlyANewPlayersFirstTurns) {
    struct Case {
        int level, round, tiles;
        bool put;
        std::optional<std::string_view> shown;
    };
    // With 0, 1 and 3 tiles a new player gets hints 1, 2 and 3, and with 4 none. Each of the last
    // three rows changes one thing from the first, the level, the round or the put flag, and that
    // alone removes the hint.
    const Case cases[] = {
        {1, 1, 0, true, "lobby/ingame/tutorial_1"},
        {2, 1, 1, true, "lobby/ingame/tutorial_2"},
        {1, 1, 3, true, "lobby/ingame/tutorial_3"},
        {1, 1, 4, true, std::nullopt},
        {3, 1, 0, true, std::nullopt},
        {1, 2, 0, true, std::nullopt},
        {1, 1, 0, false, std::nullopt},
    };
    // The table is read from the game's own content, so a template name missing there shows up
    // here; value() throws if the file can't be read.
    const PopupSettings popups =
        PopupSettings::Parse(engine::ContentFolder().Read("ui/popups/popup_table.xml").value());
    for (const auto& [level, round, tiles, put, shown] : cases)
        EXPECT_EQ(TutorialTooltip::TemplateFor(popups, level, round, tiles, put), shown)
            << level << " " << round << " " << tiles;

    auto tooltip = Open("lobby/ingame/tutorial_2");
    tooltip->GetComponent<TutorialTooltip>()->Close();
    // Close only starts the way out, so the frames are needed before the tooltip is destroyed.
    RunFrames(30);
    EXPECT_FALSE(tooltip) << "it goes once both out states have played";
}

} // namespace
} // namespace zuviva::testing
