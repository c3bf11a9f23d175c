/*
 * Runs the find-game popup through its life on a simulated clock: the entry clip, a grace period
 * in which the player may cancel, the request, and the opponent being found. The popup comes from
 * the popup manager, and its request is replaced by one that counts sends. Show returns a task
 * that ends true once the request has gone and false after a cancel, a lost connection or a
 * request that can't be sent. Several tests then check that the popup reference has gone empty,
 * which is how a destroyed popup is seen.
 */
#include "lobby/findgame/FindGamePopup.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "lobby/RegisterLobby.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/UiComponents.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"

namespace zuviva {
namespace {

/// The find-game popup made by the queue, with a request that counts its sends and answers as told.
class FindGamePopupTest : public testing::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterUiComponents();
        RegisterLobby();
        popup = Await(manager->DisplayPopup<FindGamePopup>(PopupType::Find_Game, PopupDisplayMode::ShowAndKeep));
        // Set on this one popup only. A popup displayed later in a test has no request unless it
        // is given one.
        popup->sendFindGameCommand = [this]() -> engine::Task<bool> {
            ++sends;
            return Answer(accept);
        };
    }

    // The flag is taken by value, so the coroutine keeps its own copy whatever the fixture's flag
    // becomes later.
    static engine::Task<bool> Answer(bool accept) { co_return accept; }

    template <typename T>
    T Await(engine::Task<T> task) {
        // The display needs frames to finish, so the journey runs them until the result can be
        // read.
        journey->WaitUntil([&] { return task.IsDone(); }, "the task");
        return task.Get();
    }

    engine::Task<bool> Show(bool showCloseButton) {
        // The last argument is the grace period in milliseconds, so a wait of 1.5 seconds is still
        // inside it and one of 2.1 seconds is past it.
        return popup->Show({.Id = 5, .Bet = 100, .TargetPoints = 100}, showCloseButton, 2000);
    }

    engine::Ref<FindGamePopup> popup;
    int sends = 0;
    bool accept = true;
};

TEST_F(FindGamePopupTest, ACancelInTheGracePeriodSendsNothingAndClosesThePopup) {
    auto shown = Show(true);
    journey->Wait(engine::Seconds(1.5));
    journey->Tap("CANCEL");
    // Waits well past the two seconds at which the request would have gone, so the zero sends show
    // that the cancel really stopped it.
    journey->Wait(engine::Seconds(3));
    ASSERT_TRUE(shown.IsDone());
    EXPECT_FALSE(shown.Get());
    EXPECT_EQ(sends, 0);
    EXPECT_FALSE(popup) << "the popup closed itself";
}

TEST_F(FindGamePopupTest, ACancelPlaysTheEntryBackwardsBeforeItClosesWhoeverAsksToCloseIt) {
    auto shown = Show(true);
    journey->Wait(engine::Seconds(1));
    const auto clips = popup->GetNode()->GetComponent<engine::ClipPlayer>();
    const auto box = popup->GetNode()->Find("Box");
    const auto fade = popup->GetNode()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_FALSE(clips->IsPlaying()) << "the entry has ended";
    journey->Tap("CANCEL");
    // The answer is there right after the tap, while the popup is still on screen playing its
    // entry backwards.
    ASSERT_TRUE(shown.IsDone());
    EXPECT_FALSE(shown.Get());
    // Whoever showed the popup closes it on a false answer, as the match's shell does: the rewind still runs first.
    auto closed = manager->ClosePopUp(engine::Ref<engine::Component>(popup));
    std::vector<double> rewound;
    // Samples the clip's position every third frame and stops early if the popup goes. Three
    // samples are the least asked for, so that a falling order means something.
    for (int frame = 0; frame < 6 && popup; ++frame) {
        journey->RunFrames(3);
        if (!popup)
            break;
        EXPECT_TRUE(clips->IsPlaying(FindGamePopup::ANIMATION_CLIP_IN)) << "not the exit clip";
        rewound.push_back(clips->NormalizedTime());
    }
    ASSERT_GE(rewound.size(), 3U);
    journey->Picture("cancel_rewinding");
    EXPECT_TRUE(std::ranges::is_sorted(rewound, std::greater<>())) << "the entry runs backwards";
    // The box's scale and the popup's alpha below one show that the rewind moves the picture and
    // not just the clip's time.
    EXPECT_LT(box->LocalScale().x, 1.0f);
    EXPECT_LT(fade->Alpha(), 1.0f);
    EXPECT_FALSE(journey->FindVisible("CANCEL"));
    journey->Wait(engine::Seconds(1));
    EXPECT_FALSE(popup) << "gone once the entry is back at its start";
    EXPECT_TRUE(closed.IsDone());
    EXPECT_EQ(sends, 0);
}

TEST_F(FindGamePopupTest, AGameFoundDuringTheEntryShowsTheEntrysEndUnderTheOpponentFoundClip) {
    auto shown = Show(false);
    journey->RunFrames(2);
    const auto clips = popup->GetNode()->GetComponent<engine::ClipPlayer>();
    ASSERT_TRUE(clips->IsPlaying(FindGamePopup::ANIMATION_CLIP_IN));
    ASSERT_LT(popup->GetNode()->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f) << "still fading in";
    // The game is found two frames into the entry, with the popup still partly transparent. If the
    // new clip merely replaced the entry, the box and the fade would stay half way, so both must
    // be at their end values one frame later.
    auto found = popup->OnGameFound({.nickname = "Kofi", .level = 6, .balance = 5'000, .country = "gh"});
    journey->RunFrames(1);
    EXPECT_TRUE(clips->IsPlaying(FindGamePopup::ANIMATION_CLIP_OPPONENT_FOUND));
    EXPECT_FLOAT_EQ(popup->GetNode()->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(popup->GetNode()->Find("Box")->LocalScale().x, 1.0f);
    journey->Wait(engine::Seconds(1));
    EXPECT_TRUE(found.IsDone());
    EXPECT_FLOAT_EQ(popup->GetNode()->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(FindGamePopupTest, OnceTheGracePeriodEndsTheRequestGoesAndNothingCancelsIt) {
    auto shown = Show(true);
    journey->Wait(engine::Seconds(2.1));
    ASSERT_TRUE(shown.IsDone());
    EXPECT_TRUE(shown.Get());
    EXPECT_EQ(sends, 1);
    EXPECT_FALSE(journey->FindVisible("CANCEL"));
    // The request has gone and the game may already be on its way, so the back key must leave the
    // popup up.
    popup->OnBackButtonClick();
    journey->RunFrames(2);
    EXPECT_TRUE(popup) << "the back key no longer cancels";
}

TEST_F(FindGamePopupTest, WithoutACancelButtonTheRequestGoesAtOnce) {
    auto shown = Show(false);
    // With no button there is nothing to wait for, so the grace period is skipped although two
    // seconds were passed in.
    journey->RunFrames(1);
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(shown.IsDone());
}

TEST_F(FindGamePopupTest, ALostConnectionOrARequestThatCannotGoClosesThePopupWithFalse) {
    auto shown = Show(true);
    journey->Wait(engine::Seconds(0.5));
    // Half a second in, the grace period is still running, so the request must not go afterwards
    // either.
    popup->OnDisconnected();
    journey->Wait(engine::Seconds(1));
    ASSERT_TRUE(shown.IsDone());
    EXPECT_FALSE(shown.Get());
    EXPECT_EQ(sends, 0);
    EXPECT_FALSE(popup);

    // The first popup is destroyed, so a new one is displayed. SetUp's counting request was put on
    // the old one, which leaves this one with no way to send.
    popup = Await(manager->DisplayPopup<FindGamePopup>(PopupType::Find_Game, PopupDisplayMode::ShowAndKeep));
    auto unsent = popup->Show({.Id = 5}, false, 2000);
    journey->Wait(engine::Seconds(1));
    ASSERT_TRUE(unsent.IsDone());
    EXPECT_FALSE(unsent.Get());
    EXPECT_FALSE(popup) << "with no way to send, nothing would ever close it";
}

TEST_F(FindGamePopupTest, TheOpponentsAvatarAndFlagTakeThePlaceOfTheSpinnerWhenFound) {
    auto shown = Show(false);
    journey->RunFrames(1);
    // The face and flag are in the template from the start and only switched on later, so they can
    // be looked up before there is an opponent.
    const auto face = popup->GetNode()->Find("Box/Opponent/Avatar/Face");
    const auto flag = popup->GetNode()->Find("Box/Opponent/Avatar/Flag");
    ASSERT_TRUE(face && flag);
    EXPECT_FALSE(face->ActiveInHierarchy()) << "nobody sits there yet";
    EXPECT_FALSE(flag->ActiveInHierarchy());
    auto found = popup->OnGameFound(
        {.nickname = "Kofi", .level = 6, .balance = 5'000, .avatarSprite = "progression/avatars/06", .country = "gh"});
    // Gives the change from spinner to opponent time to play out before the end state is read.
    journey->Wait(engine::Seconds(3));
    EXPECT_TRUE(face->ActiveInHierarchy());
    EXPECT_EQ(face->GetComponent<engine::ui::Image>()->SpriteName(), "progression/avatars/06");
    EXPECT_TRUE(flag->ActiveInHierarchy());
    EXPECT_EQ(flag->GetComponent<engine::ui::Image>()->SpriteName(), PlayerPanelView::FlagSprite("gh"));
    EXPECT_FALSE(popup->GetNode()->Find("Box/Opponent/Spinner")->ActiveInHierarchy());
    EXPECT_EQ(popup->GetNode()->Find("Box/Opponent/Details/Coins/Amount")->GetComponent<engine::ui::Text>()->Value(),
              "5000")
        << "a balance below ten thousand is written in full, without grouping";
}

} // namespace
} // namespace zuviva
