/*
 * Drives a headless app to check the Journey helper first and the application's own frame loop
 * after it. The fixture gives each of its tests a new app on a simulated clock; the test builds a
 * Journey on that app, which finds labels, taps them, takes pictures and turns unexpected error
 * lines into a JourneyFailure. An error does not throw where it is logged but in a later
 * RunFrames, so the tests log first and then run a frame. The last two tests use real time and no
 * fixture, and count frames through drawers and a loop phase.
 */
#include "tests/support/Journey.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Selectable.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

class JourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<Application>(ApplicationOptions{
            .window = {.title = "journey", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    }
    // A Journey takes the app by reference. The tests keep theirs as locals, so they are gone
    // before the app is reset here.
    void TearDown() override { app.reset(); }

    std::unique_ptr<Application> app;
};

TEST_F(JourneyTest, AJourneyFindsAButtonByItsTextAndTapsItThroughTheHitTest) {
    Journey journey(*app, "example_popup", ::testing::TempDir() + "journeys/example_popup");
    app->Library().Instantiate("ui/example_popup");
    auto label = journey.WaitFor("NEW GAME", Seconds(1));
    int clicks = 0;
    // The text sits on a node at or below the button, so the button is looked up through the
    // label's parents.
    auto button = label->GetComponentInParent<ui::Button>();
    button->clicked.Subscribe(*label.Lock(), [&] { ++clicks; });
    const Seconds before = Time::Realtime();

    journey.Tap("NEW GAME");
    // No frame is run between the tap and this check: Tap itself runs the frames that deliver the
    // click.
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(Time::Realtime(), before) << "the tap ran frames on the simulated clock";

    // The dimmer covers what lies under the popup, so a tap there fails with a picture.
    journey.Wait(Seconds(0.5));
    // The failed tap leaves its evidence before the exception reaches the test, so both files can
    // be looked for at once.
    EXPECT_THROW(journey.Tap("Missing"), JourneyFailure);
    EXPECT_TRUE(std::filesystem::exists(journey.Folder() / "failure.png"));
    EXPECT_TRUE(std::filesystem::exists(journey.Folder() / "log.txt"));

    const auto picture = journey.Picture("popup");
    const auto image = Image::LoadPng(picture);
    // An ASSERT, because the pixel reads below rely on a full 1280 x 720 picture.
    ASSERT_EQ(image.Size(), glm::ivec2(1280, 720));
    // The panel's deep blue fills the middle; the ribbon's coral sits at the top centre.
    auto pixel = image.Pixel(640, 330);
    // Index 0 is red and index 2 is blue. Loose bounds leave room for small shifts in shading:
    // little red with some blue here, strong red with limited blue on the ribbon.
    EXPECT_LT(pixel[0], 90);
    EXPECT_GT(pixel[2], 60);
    auto ribbon = image.Pixel(470, 150);
    EXPECT_GT(ribbon[0], 180);
    EXPECT_LT(ribbon[2], 130);
}

TEST_F(JourneyTest, AnErrorLoggedDuringAJourneyFailsItUnlessItWasExpectedWhole) {
    Journey journey(*app, "errors", ::testing::TempDir() + "journeys/errors");
    // An expectation is used up by one matching line unless it is given AtLeastOnce.
    journey.ExpectError("Login failed: the sandbox refused the digest");
    LogError("Login failed: the sandbox refused the digest");
    EXPECT_NO_THROW(journey.RunFrames(1));
    // Warnings need no expectation; the frame after this one passes.
    LogWarning("Only a warning");
    EXPECT_NO_THROW(journey.RunFrames(1));
    // Once means once: the same line again is unexpected.
    LogError("Login failed: the sandbox refused the digest");
    EXPECT_THROW(journey.RunFrames(1), JourneyFailure);
    EXPECT_TRUE(std::filesystem::exists(journey.Folder() / "failure.png"));

    // Part of the line excuses nothing.
    journey.ExpectError("the sandbox refused");
    // The expectation is only a middle part of this line, so it does not match and the frame
    // throws.
    LogError("Login failed: the sandbox refused the digest");
    EXPECT_THROW(journey.RunFrames(1), JourneyFailure);
    EXPECT_THAT(journey.LogLines(), ::testing::Contains(::testing::HasSubstr("refused the digest")));

    // The app's clock and level lead its lines, and "{*}" stands for what varies from run to run.
    journey.ForgetExpectedErrors();
    // The pattern is compared with the line after its lead "0:00:06.10 [ERROR] " is dropped. The
    // first "{*}" then takes 48781 and the second 404.
    journey.ExpectError("Error loading http://127.0.0.1:{*}/skins/skin_9, request error: HTTP status {*}");
    LogError("0:00:06.10 [ERROR] Error loading http://127.0.0.1:48781/skins/skin_9, request error: HTTP status 404");
    EXPECT_NO_THROW(journey.RunFrames(1));
    journey.ExpectError("Error loading {*}/skins/skin_9");
    LogError("Error loading http://127.0.0.1:48781/skins/skin_9, request error: HTTP status 404");
    EXPECT_THROW(journey.RunFrames(1), JourneyFailure) << "the fixed end must end the line";
    // "{n}" stands for a number and nothing else, such as the frame's count that leads a report.
    journey.ForgetExpectedErrors();
    // AtLeastOnce keeps this one expectation alive for the four lines that follow: 1207 and 3
    // match "{n}", while "Lobby 1207" and an empty place do not.
    journey.ExpectError("{n} Controller: the bundle is null", Journey::Logged::AtLeastOnce);
    LogError("1207 Controller: the bundle is null");
    EXPECT_NO_THROW(journey.RunFrames(1));
    LogError("0:00:06.10 [ERROR] 3 Controller: the bundle is null");
    EXPECT_NO_THROW(journey.RunFrames(1));
    LogError("Lobby 1207 Controller: the bundle is null");
    EXPECT_THROW(journey.RunFrames(1), JourneyFailure) << "a word is not a number";
    LogError(" Controller: the bundle is null");
    EXPECT_THROW(journey.RunFrames(1), JourneyFailure) << "nor is nothing";

    // A line logged a varying number of times is expected at least once.
    journey.ExpectError("Retrying the table", Journey::Logged::AtLeastOnce);
    // Three lines are logged before a single frame, and the one expectation covers them all.
    for (int i = 0; i < 3; ++i)
        LogError("Retrying the table");
    EXPECT_NO_THROW(journey.RunFrames(1));

    // Forgotten expectations excuse nothing more; a line of nothing but varying parts would excuse anything.
    journey.ExpectError("Login failed: the sandbox refused the digest");
    journey.ForgetExpectedErrors();
    LogError("Login failed: the sandbox refused the digest");
    EXPECT_THROW(journey.RunFrames(1), JourneyFailure);
    // A pattern must hold some fixed text. The empty one, "{*}" and "{n}{*}" hold none and are
    // refused when they are registered, not when a line is compared.
    EXPECT_THROW(journey.ExpectError(""), std::invalid_argument);
    EXPECT_THROW(journey.ExpectError("{*}"), std::invalid_argument);
    EXPECT_THROW(journey.ExpectError("{n}{*}"), std::invalid_argument);
    EXPECT_THROW(journey.AllowErrorHolding(""), std::invalid_argument);
}

TEST_F(JourneyTest, AnExpectedErrorThatNeverCameIsReportedWhenTheJourneyEnds) {
    std::vector<std::string> reported;
    // The handler is shared by all journeys and holds a reference to the local `reported`, so the
    // previous one is kept here and put back before the test ends.
    auto previous = Journey::SetUnmetHandler([&](std::string_view what) { reported.emplace_back(what); });
    {
        // The inner scope matters: unmet expectations are reported when the journey is destroyed,
        // which must happen while the handler above is in place.
        Journey journey(*app, "unmet", ::testing::TempDir() + "journeys/unmet");
        journey.ExpectError("The lounge could not be loaded");
        journey.ExpectError("Retrying the table", Journey::Logged::AtLeastOnce);
        journey.ExpectError("The board is ready");
        // A tool's allowance for a random fault is not missed.
        journey.AllowErrorHolding("HTTP status 503");
        // Meets the third expectation, which is why only the first two appear in the final list.
        LogError("The board is ready");
        journey.RunFrames(1);
    }
    {
        // A journey that failed has its own news.
        Journey journey(*app, "failed", ::testing::TempDir() + "journeys/failed");
        journey.ExpectError("The lounge could not be loaded");
        LogError("Something else broke");
        // This failure keeps the unmet lounge error of the second journey out of `reported`.
        EXPECT_THROW(journey.RunFrames(1), JourneyFailure);
    }
    Journey::SetUnmetHandler(std::move(previous));
    // ElementsAre checks the number and the order too: two reports, in the order the expectations
    // were made, each led by the journey's name.
    EXPECT_THAT(reported, ::testing::ElementsAre(
                              "Journey unmet: the expected error \"The lounge could not be loaded\" was never logged",
                              "Journey unmet: the expected error \"Retrying the table\" was never logged"));
}

TEST_F(JourneyTest, TheAppSizesItsCanvasesToTheWindowAsItChanges) {
    Journey journey(*app, "resize", ::testing::TempDir() + "journeys/resize");
    app->Library().Instantiate("ui/example_popup");
    journey.RunFrames(1);
    // Taken after a frame at 1280 x 720, so that the button has its place in the wide layout
    // before the window changes.
    const glm::vec2 wide = journey.ScreenCentre(*journey.Find("NEW GAME").Lock());
    app->GetWindow().SetSize({1024, 768});
    journey.RunFrames(2);
    EXPECT_EQ(Service<ui::Ui>().ScreenSize(), glm::ivec2(1024, 768));
    const glm::vec2 narrow = journey.ScreenCentre(*journey.Find("NEW GAME").Lock());
    // The window lost 256 pixels of width, so the button's centre must have moved left. An equal x
    // would mean the canvas kept its old size.
    EXPECT_LT(narrow.x, wide.x);
    // Needs no EXPECT: a tap that cannot be made throws JourneyFailure, which fails the test.
    journey.Tap("NEW GAME");
    journey.Picture("narrow");
}

TEST(ApplicationTest, OnRealTimeTheAppDrawsEveryFrameAndRunsUntilAQuitArrives) {
    Application app({.window = {.title = "real", .size = {320, 180}, .hidden = true}, .headless = true});
    EXPECT_FALSE(app.IsSimulated());
    int frames = 0;
    app.AddDrawer(0, [&](Renderer&, glm::ivec2 size) {
        EXPECT_EQ(size, glm::ivec2(320, 180));
        // The quit is sent while the third frame draws. Run reads it as the fourth frame starts
        // and still finishes that frame, hence 4 draws.
        if (++frames == 3)
            app.GetInput().Quit();
    });
    app.Run();
    EXPECT_EQ(frames, 4) << "the quit is read at the start of the next frame";
    EXPECT_TRUE(app.QuitRequested());
}

TEST(ApplicationTest, AHiddenWindowRunsItsFramesUndrawnAndTheFirstFrameBackDrawsThePresentState) {
    Application app({.window = {.title = "real", .size = {320, 180}, .hidden = true}, .headless = true});
    int drawn = 0;
    int updates = 0;
    // Starts at -1, a value the update count can never have, so a missing draw cannot pass for a
    // match.
    int drawnAtUpdate = -1;
    // The phase runs just before layout in every frame, drawn or not, so `updates` counts frames
    // while `drawn` counts pictures.
    app.Loop().AddPhase(Application::LayoutOrder - 1, "count", [&] { ++updates; });
    app.AddDrawer(0, [&](Renderer&, glm::ivec2) {
        ++drawn;
        drawnAtUpdate = updates;
    });
    app.RunFrame();
    ASSERT_EQ(drawn, 1) << "a window opened hidden for pictures still draws";

    // Being opened hidden does not stop the drawing, as the first frame showed. The window has to
    // be shown once and then hidden for that.
    app.GetWindow().Show();
    app.GetWindow().Hide();
    for (int i = 0; i < 5; ++i)
        app.RunFrame();
    EXPECT_EQ(drawn, 1) << "nothing is drawn while the window is hidden";
    EXPECT_FALSE(app.Drawing());
    // One frame before the window was hidden and five after it make 6.
    EXPECT_EQ(updates, 6) << "the frames themselves go on";

    app.GetWindow().Show();
    app.RunFrame();
    EXPECT_EQ(drawn, 2);
    // Both are 7 here: the seventh frame updates first and draws afterwards. A picture of older
    // state would have recorded a smaller count.
    EXPECT_EQ(drawnAtUpdate, updates) << "the first frame back draws that frame's state";
}

} // namespace
} // namespace engine
