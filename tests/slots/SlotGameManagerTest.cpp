/*
 * Plays whole spins on the three-reel and five-reel machines and checks the texts, lines, buttons,
 * balance and bets sent that come of them. Each test opens a machine, gives it bets and a balance,
 * then mixes taps, replies and waits. The order matters: the tap takes the bet from the balance,
 * and the reply then sets the balance to the service's figure. Results appear over simulated time,
 * so tests wait for a text or a state, and a closing fixed wait often shows that nothing more
 * happens.
 */
#include "engine/anim/animator/Animator.h"
#include "engine/object/Service.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/InputField.h"
#include "tests/slots/SlotGameFixture.h"

#include <gmock/gmock.h>

namespace zuviva::slots::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(SlotGameTest, TheMachineOpensOnTheServicesBetsAndFailsWithoutAny) {
    Open(1);
    EXPECT_TRUE(manager->GetNode()->FindChild("Loading")->ActiveSelf());

    // A machine with no bets is no machine: the cover goes and the error shows over the reels' strips, SPIN
    // looks pressable, and a press asks again.
    journey->ExpectError("The slot machine GamePrefab offers no bets");
    Init({}, 0, 10000);
    EXPECT_FALSE(manager->IsInitialised());
    EXPECT_FALSE(manager->GetNode()->FindChild("Loading")->ActiveSelf());
    EXPECT_EQ(manager->PaylineText(), "Please check your Internet Connection");
    for (std::size_t reel = 0; reel < manager->AllReelClasses.size(); ++reel)
        EXPECT_GT(Reel(reel)->AllReels.front()->GetNode()->ChildCount(), 0U) << "reel " << reel;
    EXPECT_EQ(manager->SpinButton->GetNode()->GetComponent<engine::ui::Image>()->SpriteName(),
              "slots/machine/spin_active");
    Tap();
    EXPECT_TRUE(manager->GetNode()->FindChild("Loading")->ActiveSelf());
    // The press went to a new request for the bets and not to a spin, so no transaction was
    // started.
    EXPECT_THAT(sent, IsEmpty());

    Init({100, 200, 400, 1000, 2000}, 3, 10000);
    EXPECT_FALSE(manager->GetNode()->FindChild("Loading")->ActiveSelf());
    EXPECT_EQ(BetShown(), "1,000");
    // Button 1 lowers the bet and button 2 raises it. Index 3 of five bets has a neighbour on
    // either side, so both can be pressed.
    EXPECT_TRUE(Interactable(1));
    EXPECT_TRUE(Interactable(2));

    // An index past the list selects the last bet, and raising it is then off.
    Init({100, 200, 400}, 9, 10000);
    // Index 9 in a list of three is brought down to 2, the last place.
    EXPECT_EQ(manager->SelectedBetIndex, 2);
    EXPECT_EQ(BetShown(), "400");
    EXPECT_FALSE(Interactable(2));
}

TEST_F(SlotGameTest, WithoutAHostTheTokenIsMaskedAndStillSent) {
    Open(1);
    auto field = manager->DebugText.Lock();
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->GetNode()->ActiveSelf());
    // Twelve characters keep two at each end around eight stars, while a token as short as five
    // characters is hidden whole.
    EXPECT_EQ(SlotGameManager::MaskedToken("abcdef123456"), "ab********56");
    EXPECT_EQ(SlotGameManager::MaskedToken("short"), "*****");
    EXPECT_EQ(field->Value(), SlotGameManager::MaskedToken(manager->AccessToken));
    Init();
    EXPECT_FALSE(field->GetNode()->ActiveSelf());
}

// The reply lists reel 0 as Le, Sv, Pl, reel 1 as Ch, Z, Be and reel 2 as Br, Dm, Br, which gives
// one reel with a middle "Z" and two that stop on a symbol.
TEST_F(SlotGameTest, AThreeReelSpinStopsOnItsAnswerOnlyOnceTheLastReelRunsFull) {
    Open(1);
    Init({100, 200, 400}, 1, 10000);
    Tap();
    EXPECT_THAT(sent, ElementsAre(200));
    // The bet at index 1 is taken by the tap itself, before any reply: 10000 - 200 = 9800.
    EXPECT_EQ(manager->MyCoinBalance, 9800);
    EXPECT_FALSE(Interactable(0));
    // The reply is in at once, but the reels run on until the last one is at full speed.
    manager->OnSlotSpin(SpinReply({"Le", "Sv", "Pl", "Ch", "Z", "Be", "Br", "Dm", "Br"}, {0, 0, 0, 0, 0}, 9800));
    journey->Wait(engine::Seconds(0.7));
    EXPECT_TRUE(Reel(0)->KeepMoving);
    EXPECT_TRUE(Reel(2)->KeepMoving);
    journey->WaitUntil([this] { return AllStopped(); }, "the reels stop");

    // A middle "Z" stops the reel between its first and third symbols; any other middle symbol on the centre line.
    EXPECT_EQ(Reel(0)->AnswerCodes().at(1), "Sv");
    EXPECT_TRUE(Reel(0)->IsAMiddleStop);
    EXPECT_FLOAT_EQ(Reel(0)->AnswerReel->AnchoredPosition().y, SlotRealScript::ThreeReelCentreStop);
    // The "Z" takes no place in the answer: Ch and Be sit next to each other at 0 and 1, and the
    // reel rests between them.
    EXPECT_EQ(Reel(1)->AnswerCodes().at(0), "Ch");
    EXPECT_EQ(Reel(1)->AnswerCodes().at(1), "Be");
    EXPECT_FALSE(Reel(1)->IsAMiddleStop);
    EXPECT_FLOAT_EQ(Reel(1)->AnswerReel->AnchoredPosition().y, SlotRealScript::ThreeReelBetweenStop);
    // Fillers are never the first or the last symbol of the machine.
    for (const auto& code : {Reel(2)->AnswerCodes().at(0), Reel(2)->AnswerCodes().at(2)})
        EXPECT_TRUE(code != "Sv" && code != "Dm") << code;
    // The service's figure replaces the balance, so the bet is not taken a second time.
    EXPECT_EQ(manager->MyCoinBalance, 9800);
    EXPECT_TRUE(Interactable(0));
}

// The lines pay 100 + 110 = 210, and 10000 - 200 + 210 gives the balance of 10010. Texts count
// lines from one, so index 3 reads "Payline 4"; the two lines between pay nothing and are passed
// over.
TEST_F(SlotGameTest, WonLinesShowOneAfterAnotherWithTheirGraphics) {
    Open(1);
    Init({100, 200, 400}, 1, 10000);
    // Children of the score lines' parent are in the same order as the amounts in the reply.
    const auto line = [this](std::size_t index) { return manager->ScoreLinesParent->Child(index); };
    Tap();
    manager->OnSlotSpin(SpinReply({"Le", "Sv", "Pl", "Ch", "Sv", "Be", "Br", "Sv", "Br"}, {100, 0, 0, 110, 0}, 10010));
    journey->WaitUntil([this] { return manager->PaylineText() == "Payline 1 Paid 100"; }, "the first line");
    EXPECT_TRUE(line(0)->ActiveSelf());
    EXPECT_FALSE(line(3)->ActiveSelf());
    EXPECT_EQ(manager->MyCoinBalance, 10010);
    journey->WaitUntil([this] { return manager->PaylineText() == "Payline 4 Paid 110"; }, "the fourth line");
    EXPECT_TRUE(line(3)->ActiveSelf());
    // During the first round a line's graphic goes off when the next paying line comes up.
    EXPECT_FALSE(line(0)->ActiveSelf());
    journey->WaitUntil([this] { return manager->TotalText() == "210"; }, "the total");
    // Then every paying line together, while the texts take turns.
    journey->Wait(engine::Seconds(1.6));
    EXPECT_TRUE(line(0)->ActiveSelf());
    EXPECT_TRUE(line(3)->ActiveSelf());
    EXPECT_FALSE(line(1)->ActiveSelf());
}

TEST_F(SlotGameTest, ATotalWithNoPayingLineEndsTheDisplay) {
    Open(1);
    Init({100, 200, 400}, 1, 10000);
    auto reply = SpinReply(Blank(), {0, 0, 0, 0, 0}, 10300);
    // The total is set apart from the lines, which all pay zero, so the 300 shown can come from
    // tPt alone and there is no line to take a turn.
    reply.spinThreeReelsSlot.tPt = 300;
    SpinAndStop(reply);
    journey->Wait(engine::Seconds(3));
    EXPECT_EQ(manager->TotalText(), "300");
    EXPECT_EQ(manager->PaylineText(), "");
    // A new spin is free to start.
    Tap();
    EXPECT_THAT(sent, ElementsAre(200, 200));
}

TEST_F(SlotGameTest, TheBetAfterASpinIsTheLargestBelowTheBalanceButNeverTheFirst) {
    struct Case {
        int selected;
        std::int64_t balance;
        int expected;
    };
    // With bets of 100, 200 and 400, a balance of 250 moves the choice from 400 down to 200. At
    // 150 just the first bet would fit, and as that one is not picked the choice stays at 400. At
    // 50 the first bet was already chosen and stays; at 5000 the 400 is still covered.
    for (const auto& [selected, balance, expected] :
         {Case{2, 250, 1}, Case{2, 150, 2}, Case{0, 50, 0}, Case{2, 5000, 2}}) {
        Open(1);
        Init({100, 200, 400}, selected, 10000);
        SpinAndStop(SpinReply(Blank(), {0, 0, 0, 0, 0}, balance));
        EXPECT_EQ(manager->SelectedBetIndex, expected) << selected << " at " << balance;
        // The machine goes before the next case opens its own, so the cases do not share a layer
        // with an old game.
        manager->GetNode()->DestroyAndDetach();
        journey->RunFrames(1);
    }
}

// Stepping pays no heed to the balance: 800 can be chosen with 500 coins. The max bet button does,
// and takes index 2, since 400 fits into 500 and 800 does not.
TEST_F(SlotGameTest, TheFooterStepsThroughTheBetsAndMaxBetSpinsTheLargestCovered) {
    Open(1);
    Init({100, 200, 400, 800}, 0, 500);
    EXPECT_FALSE(Interactable(1));
    Footer()->OnBetPlusClick();
    Footer()->OnBetPlusClick();
    Footer()->OnBetPlusClick();
    EXPECT_EQ(BetShown(), "800");
    EXPECT_FALSE(Interactable(2));
    EXPECT_TRUE(Interactable(1));
    Footer()->OnBetMinusClick();
    Footer()->OnBetMinusClick();
    Footer()->OnBetMinusClick();
    EXPECT_FALSE(Interactable(1));

    Footer()->OnMaxBetButtonClick();
    EXPECT_EQ(manager->SelectedBetIndex, 2);
    EXPECT_THAT(sent, ElementsAre(400));
    // The 400 spun is not the last bet of the list, so no max bet event is reported.
    EXPECT_THAT(attribution->events, IsEmpty());
}

TEST_F(SlotGameTest, SpinsAreCountedAndTheLastBetReportedOnce) {
    Open(1);
    Init({100, 200}, 1, 10000);
    // Starting from 18, the two spins below bring the count to 20, where SlotSpins20 is reported.
    // Index 1 is the last of the two bets, so the first spin reports SlotMaxBet and the second, at
    // the same bet, does not.
    engine::Service<engine::StoredSettings>().SetInt("slots.SlotSpins", 18);
    SpinAndStop(SpinReply(Blank(), {0, 0, 0, 0, 0}, 9800));
    SpinAndStop(SpinReply(Blank(), {0, 0, 0, 0, 0}, 9600));
    std::vector<std::string> names;
    for (const auto& event : attribution->events)
        names.push_back(event.name);
    EXPECT_THAT(names, ElementsAre("SlotMaxBet", "SlotSpins20"));
}

TEST_F(SlotGameTest, ServiceErrorsShowTheirTextsAndAFailedSpinGivesTheBetBack) {
    Open(1);
    Init({100, 200, 400}, 1, 10000);
    manager->AutoSpin = true;
    manager->ShowError(InsufficientFunds);
    EXPECT_EQ(manager->PaylineText(), "Insufficient Funds");
    EXPECT_FALSE(manager->AutoSpin);
    // Showing this error also announces the selected bet with the balance held, even though no
    // spin was tried.
    EXPECT_THAT(shortOf, ElementsAre(std::pair<std::int64_t, std::int64_t>{200, 10000}));
    manager->ShowError(AuthenticationFailed);
    EXPECT_EQ(manager->PaylineText(), "Authentication Failed");

    Tap();
    EXPECT_EQ(manager->MyCoinBalance, 9800);
    journey->Wait(engine::Seconds(0.3));
    manager->OnSlotSpinFailed(NetworkFailure);
    journey->RunFrames(2);
    EXPECT_EQ(manager->PaylineText(), "Please check your Internet Connection");
    // The failed spin's 200 is returned: 9800 goes back to 10000.
    EXPECT_EQ(manager->MyCoinBalance, 10000);
    EXPECT_TRUE(Interactable(0));
    EXPECT_FALSE(manager->IsSpinning);
    EXPECT_FALSE(Reel(2)->KeepMoving);

    // A balance below the bet sends nothing.
    manager->MyCoinBalance = 150;
    Tap();
    // The one entry is from the earlier tap; the refused one adds to shortOf instead.
    EXPECT_THAT(sent, ElementsAre(200));
    EXPECT_EQ(shortOf.back(), (std::pair<std::int64_t, std::int64_t>{200, 150}));

    // A reply without symbols for every reel cannot stop them: the service's balance stands.
    manager->MyCoinBalance = 10000;
    Tap();
    // Three symbols cover one reel out of three. The 9750 differs both from the 9800 left after
    // the bet and from a refunded 10000, so it can have come from the reply alone.
    manager->OnSlotSpin(SpinReply({"Sv", "Sv", "Sv"}, {0, 0, 0, 0, 0}, 9750));
    EXPECT_FALSE(manager->IsSpinning);
    EXPECT_EQ(manager->MyCoinBalance, 9750);
}

// The hold counts as one spin: letting go sends nothing more. After the first reply the second
// spin starts by itself, and a press during it switches AutoSpin off while that spin still runs to
// its end.
TEST_F(SlotGameTest, HoldingAutoSpinsUntilAPress) {
    Open(1);
    Init({100, 200, 400}, 0, 10000);
    Press();
    journey->Wait(engine::Seconds(1));
    EXPECT_TRUE(manager->AutoSpin);
    EXPECT_THAT(sent, ElementsAre(100));
    Release();
    EXPECT_THAT(sent, ElementsAre(100));
    manager->OnSlotSpin(SpinReply(Blank(), {0, 0, 0, 0, 0}, 9900));
    journey->WaitUntil([this] { return sent.size() == 2; }, "the next spin");
    manager->OnSlotSpin(SpinReply(Blank(), {0, 0, 0, 0, 0}, 9800));
    Tap();
    EXPECT_FALSE(manager->AutoSpin);
    journey->WaitUntil([this] { return AllStopped(); }, "the reels stop");
    journey->Wait(engine::Seconds(2));
    // Two seconds after the stop a third spin would have been sent had AutoSpin still been on.
    EXPECT_EQ(sent.size(), 2U);
}

// The first spin leaves 100 coins with 400 selected. The choice is not moved down to the first bet
// by itself, so the next automatic spin asks for 400 and is refused, which must end AutoSpin and
// free the footer.
TEST_F(SlotGameTest, AnAutoSpinOutOfCoinsLeavesTheBetToBeLowered) {
    Open(1);
    Init({100, 200, 400}, 2, 500);
    Press();
    journey->Wait(engine::Seconds(1));
    ASSERT_TRUE(manager->AutoSpin);
    Release();
    EXPECT_FALSE(Interactable(1)) << "the footer rests while the spins run";
    manager->OnSlotSpin(SpinReply(Blank(), {0, 0, 0, 0, 0}, 100));
    journey->WaitUntil([this] { return !shortOf.empty(); }, "the next spin refused");
    EXPECT_FALSE(manager->AutoSpin);
    EXPECT_EQ(sent.size(), 1U);
    EXPECT_TRUE(Interactable(1));
    // False steps down: 400 to 200, then to 100.
    Footer()->OnBetPlusMinusClick(false);
    Footer()->OnBetPlusMinusClick(false);
    EXPECT_EQ(BetShown(), "100");
    // The balance equals the bet here, and that is enough for the spin.
    Tap();
    EXPECT_EQ(sent.size(), 2U) << "the bet the balance allows is sent";
}

TEST_F(SlotGameTest, FiveReelFreeSpinsChainAndAnnounceThemselves) {
    Open(7);
    Init({100, 200, 400}, 1, 10000);
    auto symbols = Blank();
    Tap();
    // Two free spins left of eight won give "FREE GAMES:2/8", shown ahead of the line that paid.
    manager->OnSlotSpin(SpinReply(symbols, {0, 40, 0}, 10000, 2, 8));
    journey->WaitUntil([this] { return manager->PaylineText() == "FREE GAMES:2/8"; }, "the free games");
    journey->WaitUntil([this] { return manager->PaylineText() == "Payline 2 Paid 40"; }, "the line");
    journey->WaitUntil([this] { return sent.size() == 2; }, "the free spin");
    // The free spin started without a tap and without AutoSpin, driven by the count left in the
    // reply.
    EXPECT_FALSE(manager->AutoSpin);
    // Zero left ends the chain, so the wait below must see no third spin.
    manager->OnSlotSpin(SpinReply(symbols, {0, 0, 0}, 10000, 0, 8));
    journey->WaitUntil([this] { return AllStopped(); }, "the reels stop");
    journey->Wait(engine::Seconds(2));
    EXPECT_EQ(sent.size(), 2U);
}

// The spin that won them took the balance below the bet: the free spins still play, each costing nothing, and the
// footer takes presses again once they are over.
TEST_F(SlotGameTest, FreeSpinsPlayWhateverTheBalanceAndCostNothing) {
    Open(7);
    // The first spin costs 400 and leaves 50, too little for any of the bets. The replies count
    // down 2, 1, 0, so three spins are sent in all: one paid and two free.
    Init({100, 200, 400}, 2, 450);
    const auto symbols = Blank();
    Tap();
    EXPECT_EQ(manager->MyCoinBalance, 50);
    manager->OnSlotSpin(SpinReply(symbols, {0}, 50, 2, 2));
    journey->WaitUntil([this] { return sent.size() == 2; }, "the first free spin");
    // No refusal was announced, although 50 is far below the selected 400.
    EXPECT_TRUE(shortOf.empty());
    EXPECT_EQ(manager->MyCoinBalance, 50) << "a free spin takes no bet";
    manager->OnSlotSpin(SpinReply(symbols, {0}, 50, 1, 2));
    journey->WaitUntil([this] { return sent.size() == 3; }, "the second free spin");
    manager->OnSlotSpin(SpinReply(symbols, {0}, 50, 0, 2));
    journey->WaitUntil([this] { return AllStopped(); }, "the reels stop");
    journey->Wait(engine::Seconds(2));
    EXPECT_EQ(sent.size(), 3U);
    EXPECT_TRUE(Interactable(1)) << "the bet can be lowered to one the balance allows";
}

TEST_F(SlotGameTest, AStopPressEndsTheFiveReelsWithoutPause) {
    Open(7);
    Init({100, 200, 400}, 1, 10000);
    Tap();
    manager->OnSlotSpin(SpinReply(Blank(), {0}, 9800));
    // With the reply in, the same button works as a stop: the next tap sets the wait between reels
    // to zero and sends no second bet.
    EXPECT_TRUE(manager->SpinButton->isForceFullyStop);
    Tap();
    EXPECT_FLOAT_EQ(manager->DefaultWaitTime, 0);
    EXPECT_THAT(sent, ElementsAre(200));
    // Five reels in a row, each with its bounce and no pause between.
    journey->Wait(engine::Seconds(2.6));
    EXPECT_TRUE(AllStopped());
}

TEST_F(SlotGameTest, TenTimesTheBetIsABigWinOnFiveReelsOnly) {
    struct Case {
        int machine;
        int paid;
        bool bigWin;
    };
    // The bet is 200, so 2000 is exactly ten times and counts, while 1800 is nine times and does
    // not. The same 2000 on the three-reel machine shows no big win.
    for (const auto& [machine, paid, bigWin] : {Case{7, 2000, true}, Case{7, 1800, false}, Case{1, 2000, false}}) {
        Open(machine);
        Init({100, 200, 400}, 1, 10000);
        // The list is filled with zeros and one line set, so the total equals that single amount.
        std::vector<int> lines(machine == 1 ? 5 : 20, 0);
        lines[0] = paid;
        SpinAndStop(SpinReply(Blank(), lines, 10000 + paid));
        journey->Wait(engine::Seconds(1.5));
        EXPECT_EQ(manager->IsBigWinShown(), bigWin) << machine << " paid " << paid;
        manager->GetNode()->DestroyAndDetach();
        journey->RunFrames(1);
    }
}

TEST_F(SlotGameTest, ASpinStartedDuringTheLineDisplayShowsItsResultsOnlyOnceItsReelsStop) {
    Open(7);
    Init({100, 200, 400}, 1, 10000);
    std::vector<int> lines(20, 0);
    // Two paying lines keep the first spin's display going through its turns when the next tap
    // comes.
    lines[0] = 100;
    lines[1] = 100;
    SpinAndStop(SpinReply(Blank(), lines, 10000));
    journey->WaitUntil([this] { return manager->PaylineText() == "Payline 1 Paid 100"; }, "the first spin's lines");

    // The next spin wins big: until its reels stop, neither its lines nor its big win show.
    Tap();
    std::vector<int> big(20, 0);
    big[2] = 5000;
    // 5000 is 25 times the bet of 200, and 10000 - 200 + 5000 gives 14800.
    manager->OnSlotSpin(SpinReply(Blank(), big, 14800));
    std::vector<std::string> early;
    journey->WaitUntil(
        [&] {
            // The stop is checked first, so a result that comes up in the same frame as the last
            // stop is not counted as early.
            if (AllStopped())
                return true;
            if (manager->IsBigWinShown())
                early.push_back("big win");
            // Amounts are written with a thousands separator, so the text to look for is "5,000".
            if (manager->PaylineText().contains("5,000"))
                early.push_back(manager->PaylineText());
            return false;
        },
        "the reels stop");
    EXPECT_THAT(early, IsEmpty());
    EXPECT_EQ(manager->SpinButton->GetNode()->GetComponent<engine::ui::Image>()->SpriteName(),
              "slots/machine/spin_active");
    journey->WaitUntil([this] { return manager->IsBigWinShown(); }, "the big win", engine::Seconds(3));
    EXPECT_EQ(sent.size(), 2U) << "nothing spins again by itself";
}

TEST_F(SlotGameTest, ThePayTableBlocksSpinsUntilTheBackKey) {
    Open(1);
    Init({100, 200, 400}, 1, 10000);
    bool shown = false;
    SlotGameEvents::onPaytableToggle.Subscribe(events, [&](bool isShown) { shown = isShown; });
    // While the table is open a tap is ignored and no bet is taken; the back key closes it and the
    // next tap spins as usual.
    manager->OnPayTableButtonClick();
    journey->RunFrames(1);
    EXPECT_TRUE(shown);
    Tap();
    EXPECT_THAT(sent, IsEmpty());
    engine::Service<engine::ui::Ui>().backPressed.Raise();
    journey->RunFrames(1);
    EXPECT_FALSE(shown);
    Tap();
    EXPECT_THAT(sent, ElementsAre(200));
}

TEST_F(SlotGameTest, TheBackButtonClosesTheGameButNotMidSpin) {
    Open(1);
    Init({100, 200, 400}, 1, 10000);
    int closed = 0;
    SlotGameEvents::GameClosed.Subscribe(events, [&] { ++closed; });
    Tap();
    // The spin has no reply yet, so the press on back must leave the game open.
    manager->OnBackButtonClick();
    EXPECT_EQ(closed, 0);
    manager->OnSlotSpin(SpinReply(Blank(), {0, 0, 0, 0, 0}, 9800));
    journey->WaitUntil([this] { return AllStopped(); }, "the reels stop");
    // The reference is taken while the game still exists; it turns false once the node is
    // destroyed, which is how the last check sees that closing removed the game.
    auto node = manager->GetNode();
    manager->OnBackButtonClick();
    journey->RunFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(node);
}

} // namespace
} // namespace zuviva::slots::testing
