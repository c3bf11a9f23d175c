/*
 * Plays the score text's rounding and closing clips in simulated time and reads the result back
 * from the scene. A view is built from the library under the canvas, a clip is started, and Run
 * steps time up to the moments where the shown text, the scale or the node's existence is checked.
 */
#include "zuviva/screen/hud/players/ScoreTextView.h"

#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

class ScoreTextViewTest : public testing::HudTest {
protected:
    engine::Ref<ScoreTextView> Make() {
        auto node = library.Instantiate("zuviva/screen/winner_score", canvas);
        RunFrames(1);
        return engine::Ref<ScoreTextView>(node->GetComponent<ScoreTextView>());
    }
    static std::string Shown(const ScoreTextView& view) {
        return std::string(view.GetNode()->GetComponentInChildren<engine::ui::Text>()->Value());
    }
};

TEST_F(ScoreTextViewTest, TheRoundingClipShowsTheRoundedTotalAtItsTopAndEndsAtRest) {
    auto view = Make();
    view->SetScoreText(13);
    Run(0.3);
    auto rounding = view->RoundScore(15);
    Run(0.1);
    EXPECT_EQ(Shown(*view), "13") << "not before the swell's top";
    Run(0.1);
    // The swap falls between 0.1 and 0.2 s into the clip: 13 still stands at the first check and
    // 15 at this one.
    EXPECT_EQ(Shown(*view), "15");
    Run(0.2);
    EXPECT_TRUE(rounding.IsSucceeded());
    EXPECT_FLOAT_EQ(view->GetNode()->FindChild("Body")->LocalScale().x, 1);
    EXPECT_EQ(view->GetNode()->LocalScale(), glm::vec3(1)) << "the clips leave the score's own size to its flights";
}

TEST_F(ScoreTextViewTest, AScoreThatIsNotKeptShrinksAwayAndGoes) {
    auto view = Make();
    // Taken before the clip starts, since this Ref has to test false once the clip has destroyed
    // the node.
    auto node = view->GetNode();
    auto out = view->PlayOutAnimationAndDestroy();
    Run(0.35);
    EXPECT_TRUE(out.IsSucceeded());
    EXPECT_FALSE(node);
}

} // namespace
} // namespace zuviva
