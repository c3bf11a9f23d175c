/*
 * Checks the avatar view with its user model and picture download, the frame whose header and
 * footer strips scale, and the mesh builder for rounded rectangles. The avatar tests replace the
 * social network with a source that answers only when the test sets a result, which lets them look
 * at the view between request and arrival. The mesh test needs no scene, since it calls the
 * builder with plain numbers and measures what comes back.
 */
#include "comms/models/player/UserModelExtension.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "tests/ui/ToolkitFixture.h"
#include "ui/views/AvatarView.h"
#include "ui/views/ColoredFrame.h"
#include "ui/views/RoundRectGraphic.h"

namespace zuviva {
namespace {

/// A social network that hands out pictures when told to.
class HeldPictures : public SocialPictureSource {
public:
    // Replaces the pending source on each request, so a test can answer only the latest one. The
    // id and size are ignored; the count tells whether a download was asked for.
    engine::Promise<SpritePtr> GetUserPicture(const std::string& fbId, int, int, bool) override {
        ++requests;
        pending = engine::TaskCompletionSource<SpritePtr>();
        return engine::Promise<SpritePtr>(pending.GetTask());
    }
    engine::TaskCompletionSource<SpritePtr> pending;
    int requests = 0;
};

class AvatarFrameTest : public ToolkitTest {
protected:
    engine::Ref<AvatarView> Avatar() {
        auto node = Load("ui/toolkit/avatar_view");
        auto view = node->GetComponent<AvatarView>();
        // Set before the first frame runs, so the view never asks another source. The view holds a
        // plain pointer to the fixture's member.
        view->socialSource = &social;
        RunFrames(1);
        return view;
    }
    // Copies the atlas sprite into a new shared pointer, so two calls with one id give different
    // pointers with the same key. The id must exist in the atlas, as the result of Find is
    // dereferenced unchecked.
    SpritePtr Face(const char* id) const {
        return std::make_shared<const engine::Sprite>(*atlas->Find(std::string("progression/avatars/") + id));
    }
    HeldPictures social;
};

TEST_F(AvatarFrameTest, TheAvatarShowsTheDefaultThenTheUsersPictureOnce) {
    auto view = Avatar();
    EXPECT_EQ(view->image()->SpriteName(), "ui/toolkit/avatar/default");
    EXPECT_FALSE(view->image()->RaycastTarget()) << "not tappable until made so";

    view->SetModel("1234", "");
    EXPECT_EQ(social.requests, 1);
    auto model = view->model();
    view->SetModel(model);
    EXPECT_EQ(social.requests, 1) << "the same user again downloads nothing";

    auto stale = Face("03");
    // Raises the event by hand without giving the model this picture, so what the event carries
    // and what the model holds disagree, and the view must not show it.
    model->onProfilePictureUpdate(stale);
    EXPECT_EQ(view->image()->SpriteName(), "ui/toolkit/avatar/default") << "a picture the user no longer has";
    auto face = Face("05");
    social.pending.SetResult(face);
    RunFrames(1);
    EXPECT_EQ(view->image()->SpriteName(), face->key);

    view->SetModel(nullptr);
    EXPECT_EQ(view->image()->SpriteName(), "ui/toolkit/avatar/default");
    // This user has no valid id, so the request ends in one logged error and no picture.
    view->SetModel("", "");
    RunFrames(1);
    EXPECT_EQ(Errors("AvatarView Couldn't download image:AnonymousUserModel doesn't have a valid fb id:"), 1);

    int taps = 0;
    view->onProfileClick().Subscribe(*view.Lock(), [&] { ++taps; });
    // The picture starts out untappable, so the press counts only after this call.
    view->SetInteractable(true);
    view->GetNode()->FindDescendant("Picture")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(taps, 1);
    view->SetAlpha(0.5F);
    EXPECT_FLOAT_EQ(view->image()->Alpha(), 0.5F);
}

TEST_F(AvatarFrameTest, TwoViewsOfOneUserBothShowItsPicture) {
    auto first = Avatar();
    auto second = Avatar();
    auto model = std::make_shared<AvatarView::AnonymousUserModel>("1234", "");
    // The model has a picture before either view takes it. The later change to face 05 therefore
    // tests the update event, not the first display.
    model->SetProfilePicture(Face("03"));
    first->SetModel(model);
    second->SetModel(model);
    auto face = Face("05");
    model->SetProfilePicture(face);
    EXPECT_EQ(first->image()->SpriteName(), face->key);
    EXPECT_EQ(second->image()->SpriteName(), face->key);

    // A view that left the screen stops listening; the other goes on.
    first->GetNode()->SetActive(false);
    RunFrames(1);
    // Of the two subscriptions one is left, so face 07 reaches the second view while the first
    // keeps face 05.
    EXPECT_EQ(model->onProfilePictureUpdate.Count(), 1U);
    auto next = Face("07");
    model->SetProfilePicture(next);
    EXPECT_EQ(second->image()->SpriteName(), next->key);
    EXPECT_EQ(first->image()->SpriteName(), face->key);
}

TEST_F(AvatarFrameTest, TheFramesStripsScaleFromTheirStandardHeight) {
    auto node = Load("ui/toolkit/colored_frame");
    RunFrames(1);
    auto frame = node->GetComponent<ColoredFrame>();
    auto footer = node->FindDescendant("Footer");
    // The sign does not reach the height: 0.5 of the standard 119 gives 59.5. The header's 1.5
    // below gives 178.5 from the same 119.
    frame->SetFooterScale(-0.5F);
    EXPECT_TRUE(footer->ActiveSelf());
    EXPECT_FLOAT_EQ(Rect(footer).Size().y, 59.5F);
    // Zero switches the strip's node off instead of leaving it at no height.
    frame->SetFooterScale(0);
    EXPECT_FALSE(footer->ActiveSelf());
    frame->SetHeaderScale(1.5F);
    EXPECT_FLOAT_EQ(Rect(node->FindDescendant("Header")).Size().y, 178.5F);
    frame->SetBackgroundImage("kit/panel_dark");
    EXPECT_EQ(frame->backgroundImage(), "kit/panel_dark");
}

TEST_F(AvatarFrameTest, TheRoundedRectanglesMeshFollowsItsCorners) {
    const engine::Rect box{-100, -50, 200, 100};
    const auto flat = RoundRectGraphic::BuildMesh(box, 10, false);
    ASSERT_EQ(flat.vertices.size(), 92U);
    EXPECT_EQ(flat.vertices[1], glm::vec2(-100, 50)) << "square top corners";
    // The box runs from -100 to 100 across and -50 to 50 up. With radius 10, the left edge ends at
    // y -40 and the bottom edge starts at x -90.
    EXPECT_EQ(flat.vertices[0], glm::vec2(-100, -40));
    EXPECT_EQ(flat.vertices[9], glm::vec2(-90, -50));
    EXPECT_EQ(flat.triangles.size(), 46U);
    // Arc points start at vertex 12. The bottom-left arc's centre is 10 in from both sides, at
    // (-90, -40), so the offset from it must be one radius long and negative on both axes.
    const glm::vec2 firstArc = flat.vertices[12] - glm::vec2(-90, -40);
    EXPECT_NEAR(glm::length(firstArc), 10, 1e-4);
    EXPECT_LT(firstArc.x, 0);
    EXPECT_LT(firstArc.y, 0) << "the bottom-left arc lies in its corner";

    const auto round = RoundRectGraphic::BuildMesh(box, 10, true);
    EXPECT_EQ(round.vertices[1], glm::vec2(-100, 40));
    EXPECT_EQ(round.triangles.size(), 90U);
    float area = 0;
    for (const auto& [a, b, c] : round.triangles) {
        const glm::vec2 u = round.vertices[b] - round.vertices[a];
        const glm::vec2 w = round.vertices[c] - round.vertices[a];
        // Half the cross product is a triangle's area; the absolute value makes its winding
        // irrelevant.
        area += std::abs(u.x * w.y - u.y * w.x) / 2;
    }
    // The expected area is about 19914. Overlapping triangles would push the sum above it and gaps
    // below, while the tolerance of 5 takes in the arcs being straight segments.
    EXPECT_NEAR(area, 200 * 100 - (4 - 3.14159F) * 100, 5) << "the rectangle less its four corners, once each";
}

} // namespace
} // namespace zuviva
