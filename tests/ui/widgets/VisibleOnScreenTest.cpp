/*
 * Checks what share of an element's rectangle lies on the screen and whether that share is enough
 * to count as visible. One test runs a table of boxes against thresholds, and the other measures
 * an element nested in a loaded template. A frame runs after each placement, before the share is
 * read.
 */
#include "ui/widgets/VisibleOnScreen.h"
#include "tests/ui/ToolkitFixture.h"

namespace zuviva {
namespace {

using VisibleOnScreenTest = ToolkitTest;

TEST_F(VisibleOnScreenTest, TheShareOnScreenDecidesAgainstTheThreshold) {
    struct Case {
        const char* name;
        glm::vec2 centre; // in screen points; the screen is 1280 by 720
        glm::vec2 size;
        float threshold;
        float share;
        bool visible;
    };
    // A box 200 wide centred at x = 0 spans -100 to 100, so half of it shows: too little for a
    // threshold of 1, just enough for 0.5. With a threshold of 0 a box wholly off the screen still
    // passes, but one without area does not.
    const Case cases[] = {
        {"whole", {640, 360}, {200, 100}, 1, 1, true},
        {"half off the left", {0, 360}, {200, 100}, 1, 0.5F, false},
        {"half off the left, lenient", {0, 360}, {200, 100}, 0.5F, 0.5F, true},
        {"left of and above", {-260, 860}, {200, 100}, 0, 0, true},
        {"beyond the right", {1440, 360}, {200, 100}, 0.1F, 0, false},
        {"no area", {640, 360}, {0, 100}, 0, 0, false},
    };
    for (const Case& row : cases) {
        auto node = Box(row.name, canvas, row.size, row.centre);
        RunFrames(1);
        auto watcher = node->AddComponent<VisibleOnScreen>();
        watcher->visibilityThreshold = row.threshold;
        RunFrames(1);
        EXPECT_NEAR(watcher->VisibilityOnScreen(), row.share, 0.001F) << row.name;
        EXPECT_EQ(watcher->IsVisible(), row.visible) << row.name;
        // No frame runs before the next check, so the answer must change at once with the node's
        // state.
        node->SetActive(false);
        EXPECT_FALSE(watcher->IsVisible()) << row.name << ": an inactive element is never seen";
    }
}

TEST_F(VisibleOnScreenTest, AWatcherInATemplateMeasuresItsElementAsLaidOut) {
    // The face stretches over its card, 20 short each way: 280 by 180 once the card has its size.
    auto card = Load("ui/toolkit/watched_card");
    Rect(card).SetAnchoredPosition({640, 360});
    RunFrames(1);
    auto watcher = card->FindDescendant("Face")->GetComponent<VisibleOnScreen>();
    EXPECT_NEAR(watcher->VisibilityOnScreen(), 1, 0.001F);
    EXPECT_TRUE(watcher->IsVisible());
    // Only the card moves. Its face, 280 wide, then spans -140 to 140, so the share must follow
    // the parent's position.
    Rect(card).SetAnchoredPosition({0, 360});
    RunFrames(1);
    EXPECT_NEAR(watcher->VisibilityOnScreen(), 0.5F, 0.001F) << "half of it lies left of the screen";
}

} // namespace
} // namespace zuviva
