#include "features/quest/views/QuestEndGameView.h"

#include "app/GameComponents.h"
#include "common/timers/Timer.h"
#include "core/app/Bg.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/controllers/QuestMatchModel.h"
#include "features/quest/views/QuestBoostViews.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

/// The quest's panel among the match results, on a headless app, over a quest at stage 2 of 3 with a fifth of it
/// done, after a match that began at 60% of stage 1.
class QuestEndGameViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state from an earlier test is dropped before the application is made, and
        // `TearDown` clears the same two again.
        Bg::Destroy();
        Timer::ResetManager();
        app = std::make_unique<engine::Application>(
            engine::ApplicationOptions{.window = {.title = "quest panel", .size = {1280, 720}, .hidden = true},
                                       .headless = true,
                                       .simulated = true});
        RegisterGameComponents();
        journey = std::make_unique<engine::Journey>(*app, "quest_panel", ::testing::TempDir() + "journeys/quest_panel");
        // Taken once, in seconds, and handed to the controller as its clock. Time stands still for
        // the quest, an hour from either end, however long a test waits.
        const std::int64_t now = engine::Time::UtcMilliseconds() / 1000;
        quest->id = 7;
        quest->questType = &QuestType::Tile;
        quest->status = QuestModel::DICE_QUEST_STATUS_RUNNING;
        quest->stagesNum = 3;
        quest->startDate = now - 3600;
        quest->endDate = now + 3600;
        // Counted from zero, unlike the stages' own `index`, so 1 means stage 2. That stage runs
        // from 100 to 200 points, and 120 points fill (120 - 100) / 100 = 0.2 of it.
        quest->currentStageIndex = 1;
        quest->currentQuestPoints = 120;
        quest->boostIconPath = "quest/boost_icon.png";
        quest->questStages.emplace();
        for (int i = 0; i < 3; ++i)
            quest->questStages->push_back(std::make_shared<QuestStageModel>(QuestStageModel{
                .questId = 7, .index = i + 1, .startingDicePoints = 100 * i, .targetDicePoints = 100 * (i + 1)}));
        game->hasQuestSupport = true;
        game->currentDiceQuestId = 7;
        game->barStateOnStartGame = std::pair{1, 0.6F};
        // A copy of the first stage, so the prize added below belongs to the match's record and
        // leaves the quest's own stage without goods.
        game->lastDiceQuestStageModel = std::make_shared<QuestStageModel>(*quest->questStages->front());
        game->lastDiceQuestStageModel->goods = std::make_shared<IMSGoodsList>();
        game->lastDiceQuestStageModel->goods->Coins.emplace_back(1500, 0);
        controller = engine::Object::Create<DiceQuestController>(
            std::make_shared<QuestsModel>(),
            QuestHost{.now = [now] { return now; },
                      .game = [this] { return game.get(); },
                      // Without its boost icon the bar would not show.
                      .loadSprite = [](std::string) static -> engine::Task<std::optional<engine::Sprite>> {
                          // Answers any path with the same sprite and reads no file.
                          co_return engine::Sprite{.key = "features/quest/boost/icon"};
                      }});
        controller->OnServerResponse({quest});
        DiceQuestController::standAlone = controller;
    }
    // Undoes `SetUp` from the inside out: the shared pointer goes before its controller is
    // destroyed, and the journey before the application it was built on.
    void TearDown() override {
        DiceQuestController::standAlone.reset();
        controller->Destroy();
        Timer::ResetManager();
        journey.reset();
        app.reset();
        Bg::Destroy();
    }

    // The callback writes through `collected`, so the caller's counter has to live as long as the
    // collect button can be pressed.
    engine::Ref<QuestEndGameView> Panel(int* collected) {
        auto canvas = engine::Node::Create("Results");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
        canvas->AddComponent<engine::ui::Canvas>();
        auto root = app->Library().Instantiate("features/quest/endgame_panel", canvas);
        auto view = root->GetComponent<QuestEndGameView>();
        view->Initialize([collected] { ++*collected; });
        return view;
    }
    static engine::Ref<engine::Node> Find(const engine::Ref<QuestEndGameView>& view, std::string_view name) {
        return view->GetNode()->FindDescendant(name);
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::shared_ptr<QuestModel> quest = std::make_shared<QuestModel>();
    std::shared_ptr<QuestMatchModel> game = std::make_shared<QuestMatchModel>();
    std::shared_ptr<DiceQuestController> controller;
};

TEST_F(QuestEndGameViewTest, AStagePassedInTheMatchFillsToFullShowsItsPrizeAndThenFillsTheNewStage) {
    int collected = 0;
    const auto view = Panel(&collected);
    const auto fill = view->GetNode()->Find("Bar/Bar/Track/Fill")->GetComponent<engine::ui::Image>();
    const auto ribbon = view->GetNode()->Find("Bar/Bar/Ribbon/Stage")->GetComponent<engine::ui::Text>();
    view->PlayInAnimation();
    journey->RunFrames(2);
    EXPECT_EQ(ribbon->Value(), "1") << "the bar starts where the match began";
    bool prizeBeforeTheTurn = false;
    float fullBeforeTheTurn = 0;
    // Steps one frame at a time, because the full bar and the prize show only in passing before
    // the ribbon turns to 2. The limit of 720 frames makes a stuck animation fail the checks below
    // instead of looping forever.
    for (int frame = 0; frame < 60 * 12 && !(ribbon->Value() == "2" && fill->FillAmount() >= 0.199F); ++frame) {
        if (ribbon->Value() == "1") {
            // The highest fill is kept while the ribbon still reads 1, as the bar drops back for
            // the new stage.
            fullBeforeTheTurn = std::max(fullBeforeTheTurn, fill->FillAmount());
            prizeBeforeTheTurn = prizeBeforeTheTurn || Find(view, "Prize")->ActiveSelf();
        }
        journey->RunFrames(1);
    }
    EXPECT_GT(fullBeforeTheTurn, 0.99F) << "the old stage fills up";
    EXPECT_TRUE(prizeBeforeTheTurn) << "the completed stage's prize shows before the new stage";
    EXPECT_EQ(ribbon->Value(), "2");
    EXPECT_NEAR(fill->FillAmount(), 0.2F, 1e-4);
    journey->Wait(engine::Seconds(1));
    EXPECT_FALSE(Find(view, "Collect")->ActiveSelf()) << "a running quest has nothing to collect";
}

TEST_F(QuestEndGameViewTest, ACompletedQuestBringsItsCollectButtonWhichLeavesTheResults) {
    quest->status = QuestModel::DICE_QUEST_STATUS_COMPLETED;
    // The match began where the quest stands now, at 0.2 of stage 2. No stage was passed, so the
    // prize stays hidden although the match still holds a stage with goods.
    game->barStateOnStartGame = std::pair{2, 0.2F};
    int collected = 0;
    const auto view = Panel(&collected);
    view->PlayInAnimation();
    journey->Wait(engine::Seconds(5));
    EXPECT_FALSE(Find(view, "Prize")->ActiveSelf()) << "no stage passed in this match";
    const auto collect = Find(view, "Collect");
    // The whole chain of parents has to be active, not just the button's own node, before the
    // press means anything.
    ASSERT_TRUE(collect->ActiveInHierarchy());
    // Raises the button's click event directly, with no pointer input.
    collect->GetComponentInChildren<engine::ui::Button>()->clicked.Raise();
    EXPECT_EQ(collected, 1);
}

TEST_F(QuestEndGameViewTest, TheQuestsBoostIconLoadsFromItsPathAndAPathThatLeavesTheAssetsIsRefused) {
    struct Case {
        std::string path;
        bool shown;
        std::string reported;
    };
    // The last path climbs two levels from a folder one level deep and so ends above the root. It
    // is reported as an error, while an empty path is turned down silently.
    for (const auto& [path, shown, reported] :
         {Case{"quest/boost_icon.png", true, ""}, Case{"", false, ""},
          Case{"quest/../../secret.png", false, "Refused the quest boost icon path quest/../../secret.png"}}) {
        SCOPED_TRACE(path);
        quest->boostIconPath = path;
        if (!reported.empty())
            journey->ExpectError(reported);
        int shownCount = 0;
        int missingCount = 0;
        // Exactly one of the two callbacks runs, once. The fixture's loader has a sprite for any
        // path, so a missing icon here comes from the check of the path and not from a failed
        // load.
        LoadQuestBoostIcon([&](engine::Sprite) { ++shownCount; }, [&] { ++missingCount; });
        journey->Wait(engine::Seconds(1));
        EXPECT_EQ(shownCount, shown ? 1 : 0);
        EXPECT_EQ(missingCount, shown ? 0 : 1);
    }
}

} // namespace
} // namespace zuviva
