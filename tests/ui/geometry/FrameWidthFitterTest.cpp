/*
 * Checks the width calculation on plain numbers first, then the component on a live canvas whose
 * screen changes between 4:3 and wider, so that the frame has to narrow and also to recover its
 * made width.
 */
#include "ui/geometry/FrameWidthFitter.h"

#include "engine/scene/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace zuviva {
namespace {

using FrameWidthFitterTest = engine::testing::UiTest;

TEST(FrameWidthFitter, KeepsTheMadeWidthWhereThereIsRoomAndNarrowsToTheRoomLessItsMargins) {
    struct Case {
        const char* screen;
        float room;
        float width;
    };
    // The margin of 20 comes off both sides: 960 gives 960 - 40 = 920, 1160 leaves exactly 1120,
    // and 30 would give -10, which is held at 0. A room of 0 counts as not laid out yet and keeps
    // the made width.
    const Case cases[] = {
        {"21:9", 1680, 1120}, {"16:9", 1280, 1120},      {"just room", 1160, 1120},
        {"4:3", 960, 920},    {"no room at all", 30, 0}, {"no layout yet", 0, 1120},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FrameWidthFitter::Fit(1120, c.room, 20), c.width) << c.screen;
}

TEST_F(FrameWidthFitterTest, NarrowsWithAPopupCanvasOnA4By3ScreenAndWidensAgain) {
    canvasComponent->SetNarrowestWidth(960);
    auto frame = Box("Frame", canvas, {0, 0}, {1120, 590});
    frame->AddComponent<FrameWidthFitter>();
    auto rect = frame->GetComponent<engine::RectTransform>();
    // Widths are in canvas units, not pixels: 1024 x 768 expects the same 920 as 960 x 720,
    // because the narrowest width set above makes the canvas 960 wide on both.
    const std::pair<glm::ivec2, float> screens[] = {
        {{960, 720}, 920}, {{1280, 720}, 1120}, {{1024, 768}, 920}, {{1680, 720}, 1120}};
    for (const auto& [screen, width] : screens) {
        Ui().SetScreenSize(screen);
        Frame();
        Frame();
        EXPECT_FLOAT_EQ(rect->Size().x, width) << screen.x << "x" << screen.y;
        EXPECT_FLOAT_EQ(rect->Size().y, 590) << screen.x << "x" << screen.y;
    }
}

} // namespace
} // namespace zuviva
