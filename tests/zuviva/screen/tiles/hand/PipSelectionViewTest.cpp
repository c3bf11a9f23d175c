/*
 * Builds a small pip picker from markup held in memory and drives it by pressing its buttons. The
 * fixture opens the view, each test then installs its handlers with Initialize, and the handlers
 * write into vectors and a counter that the assertions read. The tests cover approval with its
 * score and position, presses during closing, and replacing the handlers, even from inside one
 * that is running.
 */
#include "zuviva/screen/tiles/hand/PipSelectionView.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "tests/engine/ui/UiFixture.h"
#include "zuviva/screen/tiles/RegisterTileViews.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ::testing::ElementsAre;

// Answers for one path and gives nullopt for others, so this source offers the library nothing but
// the picker's markup.
class OneFile final : public engine::ContentSource {
public:
    explicit OneFile(std::string text) : _text(std::move(text)) {}
    std::optional<std::string> Read(std::string_view path) const override {
        return path == "test/pips.xml" ? std::optional(_text) : std::nullopt;
    }
    std::vector<std::string> List() const override { return {"test/pips.xml"}; }
    std::string Label() const override { return "test"; }

private:
    std::string _text;
};

/// Three pip buttons, a score badge on each, and the two buttons that end the choice.
class PipSelectionViewTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterTileViews();
        std::string pips;
        // The value is repeated in the node, its badge and the reference between them: 3 gives
        // Pip3, Badge3 and "#Badge3". The tests find the parts by these names.
        for (const int pip : {0, 3, 5})
            pips += fmt::format(R"(<Node name="Pip{0}" size="84 84"><Button onClick="OnPipPressed" transition="none"/>
  <PipSelectionSinglePipView _pipValue="{0}" _scoreBadge="#Badge{0}"/><Node name="Badge{0}" size="40 30"/></Node>)",
                                pip);
        // The finished pips go in as an argument of the outer format, so their text is inserted as
        // it is and not searched for braces.
        library.AddSource(std::make_shared<OneFile>(fmt::format(R"(<Node name="Picker" size="600 300">
  <PipSelectionView _approveBttn="#Approve" _cancelBttn="#Cancel"/>{}
  <Node name="Approve" size="200 80"><Button onClick="OnApprove" transition="none"/></Node>
  <Node name="Cancel" size="200 80"><Button onClick="OnCancel" transition="none"/></Node>
</Node>)",
                                                                pips)));
        auto node = library.Instantiate("test/pips", canvas);
        Frame();
        view = node->GetComponent<PipSelectionView>();
        view->PlayInAnimationAndEnableView();
    }

    // Calls the button directly, with no pointer involved. The name must be that of a node in the
    // markup above that has a Button.
    void Press(std::string_view name) {
        view->GetNode()->FindDescendant(name)->GetComponent<engine::ui::Button>()->Press();
    }

    engine::TemplateLibrary library;
    engine::Ref<PipSelectionView> view;
    std::vector<int> selected;
    std::vector<int> approved;
    std::vector<glm::vec3> approvedAt;
    int cancelled = 0;
};

TEST_F(PipSelectionViewTest, ApprovingNeedsAPipPressAndReportsTheScoreOfTheLastOne) {
    view->Initialize([this](int pip) { selected.push_back(pip); },
                     [this](int score, glm::vec3 at) {
                         approved.push_back(score);
                         approvedAt.push_back(at);
                     },
                     [this] { ++cancelled; }, false, true);
    // Only pip 5 gets a score and pip 3 is pressed first, so an approval of 15 shows that the last
    // press counts.
    view->SetScoreForPip(5, 15, true);
    EXPECT_FALSE(view->CanApprove()) << "nothing chosen yet";
    Press("Pip3");
    Press("Pip5");
    EXPECT_THAT(selected, ElementsAre(3, 5));
    EXPECT_TRUE(view->CanApprove());
    Press("Approve");
    EXPECT_THAT(approved, ElementsAre(15)) << "the score shown for pip 5";
    // Corners 0 and 2 are opposite, so half their sum is the badge's centre.
    const auto badge = view->GetNode()->FindDescendant("Badge5")->GetComponent<engine::RectTransform>()->WorldCorners();
    EXPECT_EQ(approvedAt.back(), (badge[0] + badge[2]) / 2.0F) << "where that score shows";
    EXPECT_FALSE(view->CanApprove()) << "one approval per choice";
    Press("Cancel");
    EXPECT_EQ(cancelled, 1);
}

TEST_F(PipSelectionViewTest, APickerThatIsClosingTakesNoMorePresses) {
    view->Initialize([this](int pip) { selected.push_back(pip); },
                     [this](int score, glm::vec3) { approved.push_back(score); }, [this] { ++cancelled; }, false, true);
    Press("Pip3");
    Press("Approve");
    // In the app the panel shrinks for a moment with its buttons still under the finger.
    view->PlayOutAnimationAndDisableView();
    // None of these presses may reach a handler: the vectors keep their single entry from before
    // the closing and the counter stays at 0.
    Press("Pip5");
    Press("Approve");
    Press("Cancel");
    EXPECT_THAT(selected, ElementsAre(3));
    // The score is 0 because this test sets none for pip 3.
    EXPECT_THAT(approved, ElementsAre(0));
    EXPECT_EQ(cancelled, 0);
}

TEST_F(PipSelectionViewTest, AFirstTileJokerTakesThePressAsTheChoiceAndANewOpeningForgetsOldHandlers) {
    view->Initialize([this](int pip) { selected.push_back(pip); },
                     [this](int score, glm::vec3) { approved.push_back(score); }, {}, false, true);
    std::vector<int> later;
    // The fourth argument is now true: the press is itself the choice, so CanApprove stays false
    // after it.
    view->Initialize([&](int pip) { later.push_back(pip); }, {}, {}, true, false);
    Press("Pip0");
    EXPECT_TRUE(selected.empty()) << "the earlier joker's handlers never fire";
    EXPECT_THAT(later, ElementsAre(0));
    EXPECT_FALSE(view->CanApprove());

    view->TryEnableScoreIndicatorView();
    EXPECT_TRUE(view->GetNode()->FindDescendant("Badge3")->ActiveSelf());
    view->SetScoreIndicatorViews(false);
    EXPECT_FALSE(view->GetNode()->FindDescendant("Badge3")->ActiveSelf());
}

TEST_F(PipSelectionViewTest, APressWhoseHandlerOpensTheNextChoiceRunsSafelyToItsEnd) {
    // A spinner's first pip opens the choice of its second from inside the press, replacing the running handler.
    view->Initialize(
        [this](int pip) {
            selected.push_back(pip);
            // This replaces the handler while it is still running, so the view must keep the old
            // callable alive until it returns.
            view->Initialize([this](int second) { selected.push_back(second * 10); }, {}, {}, false, true);
        },
        {}, {}, false, true);
    // The first press records 3 and installs the second handler; the next press runs that one and
    // records 5 * 10 = 50.
    Press("Pip3");
    Press("Pip5");
    EXPECT_THAT(selected, ElementsAre(3, 50));
}

} // namespace
} // namespace zuviva
