/*
 * Feeds the loading screen's view a load ratio and then status steps, and checks the percentage
 * and the tips it reports.
 */
#include <gmock/gmock.h>

#include "core/app/Bg.h"
#include "core/views/LoadingScreenView.h"
#include "engine/scene/Node.h"

namespace zuviva {
namespace {

TEST(LoadingScreenViewTest, TheLoadFillsUpTo93PercentAndEachStepAddsOneUpTo100) {
    auto node = engine::Object::Create<engine::Node>("LoadingScreen");
    auto view = node->AddComponent<LoadingScreenView>();
    struct Case {
        float ratio;
        int percent;
    };
    // The ratio is scaled by 93 and rounded: 0.5 gives 46.5, which becomes 46, and 0.25 gives
    // 23.25, which becomes 23. The ratio of 1 must come last, because the steps below count on
    // from its 93.
    for (const Case& c : {Case{0, 0}, Case{0.5f, 46}, Case{0.25f, 23}, Case{1, 93}}) {
        view->UpdatePreloadPercent(c.ratio);
        EXPECT_EQ(view->Percent(), c.percent) << "ratio " << c.ratio << " (a half goes to the even neighbour)";
    }
    std::vector<int> shown;
    for (int step = 0; step < 8; ++step) {
        view->UpdateStatusPercent("step");
        shown.push_back(view->Percent());
    }
    EXPECT_THAT(shown, ::testing::ElementsAre(94, 95, 96, 97, 98, 99, 100, 101))
        << "the count goes on past 100, where the screen stops";
    EXPECT_EQ(view->Tips().size(), 4u);
    EXPECT_EQ(view->CurrentTip(), view->Tips().front());
    Bg::Destroy();
}

} // namespace
} // namespace zuviva
