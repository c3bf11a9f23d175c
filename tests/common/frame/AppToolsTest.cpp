/*
 * Checks the static application facade, first against hand-made sources and then against a real
 * headless application, along with advertiser answers, path conversion and reflection copies. The
 * facade compares its screen size and full-screen sources from the ticker's update while someone
 * listens, so the tests change a source, run frames and count the calls. Sources, the data folder
 * and pointer state are static and outlast a single call, which is why the test without the
 * fixture resets the facade at both ends. The path and reflection tests need no frames.
 */
#include "../KernelFixture.h"
#include "common/frame/Inputs.h"
#include "common/frame/Paths.h"
#include "common/frame/Ticker.h"
#include "dormant/common/events/Reflections.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace zuviva {
namespace {

class AppToolsTest : public KernelFixture {};

TEST_F(AppToolsTest, AResizeIsReportedOnceAndOnlyWhileSomeoneListens) {
    AppTools::ScreenSize size{1280, 720};
    // The source captures the local by reference, so assigning to size later is all it takes to
    // simulate a resize.
    AppTools::SetScreenSource([&] { return size; });
    int changes = 0;
    Callback<> onChange = [&] { ++changes; };
    AppTools::AddScreenSizeChange(onChange);
    RunFrames(3);
    EXPECT_EQ(changes, 0);
    size = {1600, 720};
    // Three frames follow one change: the first to see 1600 reports it, and the others must find
    // the width already recorded.
    RunFrames(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(AppTools::screenWidth(), 1600);

    AppTools::RemoveScreenSizeChange(onChange);
    EXPECT_TRUE(Mono::ticker().GetOnUpdate().Empty()) << "the watch stops with the last listener";
    size = {1280, 720};
    RunFrames(2);
    // Registering again takes the current 1280 as the starting size. The drop from 1600 happened
    // with no listener, so the count stays at 1.
    AppTools::AddScreenSizeChange(onChange);
    RunFrames(2);
    EXPECT_EQ(changes, 1) << "a change while nobody listened is not reported";

    int clicks = 0;
    AppTools::AddStageClick([&] { ++clicks; });
    Inputs::BeginFrame({engine::PointerEvent{engine::PointerPhase::Down, {10, 10}, true}});
    RunFrames(1);
    // An empty event list clears the press. Without it the second frame would see the same Down
    // event and count another click.
    Inputs::BeginFrame({});
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AppToolsTest, AFullScreenChangeIsReportedOnceFromTheFlagSeenByTheFirstListener) {
    bool fullScreen = true;
    AppTools::SetFullScreenSource([&] { return fullScreen; });
    int changes = 0;
    Callback<> onChange = [&] { ++changes; };
    AppTools::AddFullScreenChange(onChange);
    RunFrames(2);
    EXPECT_EQ(changes, 0) << "the flag as it was when the first listener came is no change";
    fullScreen = false;
    RunFrames(3);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(AppTools::IsFullScreen());
    // The request does not reach the source lambda, which still returns false, so the facade goes
    // on reporting the source's answer.
    AppTools::SetFullScreen(true);
    EXPECT_FALSE(AppTools::IsFullScreen()) << "the window keeps its own mode";
    AppTools::RemoveFullScreenChange(onChange);
    EXPECT_TRUE(Mono::ticker().GetOnUpdate().Empty());
}

TEST(AppToolsAttachTest, TheRunningAppFeedsTheScreenSizeInputsQuitAndDataFolder) {
    // There is no fixture here, so flows and facade state left by earlier tests have to be cleared
    // by hand before an application is attached.
    engine::Scheduler::EndAllFlows();
    AppTools::Reset();
    auto app = std::make_unique<engine::Application>(engine::ApplicationOptions{
        .window = {.title = "tools", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
    AppTools::Attach(*app, "/data");
    int changes = 0;
    Callback<> onChange = [&] { ++changes; };
    AppTools::AddScreenSizeChange(onChange);
    // One frame runs before the resize so that the listener's starting size is 1280 and the later
    // change counts as a single event.
    app->RunFrame();
    EXPECT_EQ(AppTools::screenWidth(), 1280);
    app->GetWindow().SetSize({1600, 720});
    for (int i = 0; i < 3; ++i)
        app->RunFrame();
    EXPECT_EQ(changes, 1) << "one event for one resize, none while the size stays";
    EXPECT_EQ(AppTools::screenWidth(), 1600);
    AppTools::RemoveScreenSizeChange(onChange);

    app->GetInput().Press({20, 20});
    app->RunFrame();
    EXPECT_TRUE(Inputs::IsDown());
    EXPECT_TRUE(Inputs::IsTouching());
    app->GetInput().Release({20, 20});
    app->RunFrame();
    EXPECT_TRUE(Inputs::IsUp());
    app->RunFrame();
    EXPECT_FALSE(Inputs::IsDown() || Inputs::IsUp()) << "the pointer tests cover one frame";

    // The data folder given to Attach replaces the leading Assets part, and its forward slash
    // comes out as a backslash like the rest of the path.
    EXPECT_EQ(Paths::ToSystem("Assets\\Art\\coin.png"), "\\data\\Art\\coin.png");

    EXPECT_TRUE(AppTools::isRunning());
    app->Quit();
    app->RunFrame();
    EXPECT_TRUE(AppTools::isQuitting()) << "the quit stands the facade down in the frame that asked for it";
    // The facade still holds its screen source after this. Asking for the width must then give 0
    // instead of reaching into the destroyed window.
    app.reset();
    EXPECT_EQ(AppTools::screenWidth(), 0) << "the source outlives the app without touching its window";
    AppTools::Reset();
}

TEST(AdvertiserTest, OnlyAnEnabledNonZeroIdSucceeds) {
    EXPECT_TRUE(AppTools::AdvertiserResult("a1b2", true, "").isSuccess);
    // Tracking is enabled here, so the all-zero id alone causes the failure; the error text
    // repeats both inputs.
    auto zero = AppTools::AdvertiserResult("00000000-0000-0000-0000-000000000000", true, "");
    EXPECT_FALSE(zero.isSuccess);
    EXPECT_THAT(ErrorText(zero.error), testing::EndsWith("advertiserId request failed. error: trackingEnabled:True "
                                                         "advertisingId:00000000-0000-0000-0000-000000000000"));
    std::optional<Result<std::string>> answer;
    AppTools::GetAdvertiserID([&](Result<std::string> result) { answer = result; });
    // No frame runs between the request and this check, so the callback has to be called before
    // GetAdvertiserID returns.
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->isSuccess);
}

TEST(PathsTest, ConvertsBetweenAssetResourceAndSystemPaths) {
    Paths::SetDataFolder("/data");
    // Mixed and doubled separators collapse into single backslashes.
    EXPECT_EQ(Paths::Combine({"Assets", "Art//icons", "coin.png"}), "Assets\\Art\\icons\\coin.png");
    EXPECT_EQ(Paths::GetDirectory("Assets/Art/coin.png"), "Assets\\Art\\");
    EXPECT_TRUE(Paths::IsResource("Assets\\Resources\\Sprites\\HandCursor.png"));
    // The folder name must match as a whole: MyResources ends in the right word but is not a
    // resource folder.
    EXPECT_FALSE(Paths::IsResource("Assets\\MyResources\\x.png"));
    // Both the part up to the Resources folder and the file extension are dropped.
    EXPECT_EQ(Paths::ToResources("Assets\\Resources\\Sprites\\HandCursor.png"), "Sprites\\HandCursor");
    EXPECT_EQ(Paths::ToAssets("C:\\game\\Assets\\Art\\coin.png"), "Assets\\Art\\coin.png");
    EXPECT_EQ(Paths::ToSystem("Assets\\Art\\coin.png"), "\\data\\Art\\coin.png");
    // The bytes are read as red, green, blue: FF gives 255/255 = 1, 80 gives 128/255 and 00 gives
    // 0, with alpha set to 1.
    EXPECT_EQ(Colors::FromRGB(0xFF8000), glm::vec4(1, 128 / 255.0f, 0, 1));
}

struct Plain {
    int value = 1;
};
struct Saved {
    // This marker separates Saved from Plain, which lacks it and is refused by DeepCopy.
    static constexpr bool serializable = true;
    std::vector<int> values;
};
struct Base {
    int shared = 0;
};
struct Derived : Base {
    int own = 5;
};

TEST(ReflectionsTest, CopiesOnlyMarkedValuesAndUpCastsFields) {
    Saved saved{{1, 2}};
    auto copy = Reflections::DeepCopy(saved);
    // Growing the copy shows that the vector was duplicated, since the source keeps its two
    // elements.
    copy.values.push_back(3);
    EXPECT_EQ(saved.values.size(), 2u);
    try {
        Reflections::DeepCopy(Plain{});
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Plain is not serializable");
    }
    Derived target;
    // Only the fields of Base are written into the target: shared becomes 7 while own keeps its
    // initial 5.
    Upcaster::UpCast(Base{7}, &target);
    EXPECT_EQ(target.shared, 7);
    EXPECT_EQ(target.own, 5);
    Derived* none = nullptr;
    EXPECT_THROW(Upcaster::UpCast(Base{}, none), std::invalid_argument);
}

} // namespace
} // namespace zuviva
