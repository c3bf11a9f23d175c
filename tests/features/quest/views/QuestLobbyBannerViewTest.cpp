/*
 * Builds the quest's lobby banner and its state line from their templates and checks the texts,
 * lock, badge and pictures they show for a given level and quest list. Player level goes in
 * through the global player model and quests go in through the controller's server response, the
 * way a real answer would arrive. A test then redraws the view, or lets the arriving list redraw
 * it, and reads the result back from the nodes. Timers, the Bg singleton and the stand-alone
 * controller are global, so they are reset around each test.
 */
#include "features/quest/views/QuestLobbyBannerView.h"

#include "app/GameComponents.h"
#include "common/timers/Timer.h"
#include "comms/codec/MMessage.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/views/QuestBannerStateView.h"
#include "tests/support/Journey.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

/// The quest's banner and its state line, built from their templates on a headless app, over a quest controller
/// whose quests the test sets.
class QuestLobbyBannerViewTest : public ::testing::Test {
protected:
    // The globals are dropped before anything is built, so a test starts from an empty player
    // model and timer list whatever ran before it. The journey and the nodes come after the
    // application, which they need.
    void SetUp() override {
        Bg::Destroy();
        Timer::ResetManager();
        app = std::make_unique<engine::Application>(
            engine::ApplicationOptions{.window = {.title = "quest banner", .size = {1280, 720}, .hidden = true},
                                       .headless = true,
                                       .simulated = true});
        RegisterGameComponents();
        journey =
            std::make_unique<engine::Journey>(*app, "quest_banner", ::testing::TempDir() + "journeys/quest_banner");
        // The send stub reports success but delivers nothing, so a request stays unanswered until
        // a test calls OnServerResponse itself. The clock counts whole seconds of engine time, the
        // same measure RunQuest uses for the quest's dates.
        controller = engine::Object::Create<DiceQuestController>(
            std::make_shared<QuestsModel>(), QuestHost{.send = [](const MMessage&) { return true; },
                                                       .now = [] { return engine::Time::UtcMilliseconds() / 1000; }});
        // The tests hand the views no controller; this static is set before any template is
        // instantiated.
        DiceQuestController::standAlone = controller;
        canvas = engine::Node::Create("Lobby");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1280, 720});
        canvas->AddComponent<engine::ui::Canvas>();
    }
    // Takes things down in reverse. The static lets go of the controller before it is destroyed,
    // the canvas goes while the application still lives, and the journey, which was built on the
    // application, goes before it.
    void TearDown() override {
        DiceQuestController::standAlone.reset();
        controller->Destroy();
        canvas->Destroy();
        Timer::ResetManager();
        journey.reset();
        app.reset();
        Bg::Destroy();
    }

    /// A running tile quest whose stages have the states given.
    void RunQuest(std::vector<std::string> states) {
        auto quest = std::make_shared<QuestModel>();
        const std::int64_t now = engine::Time::UtcMilliseconds() / 1000;
        quest->id = 4;
        quest->questType = &QuestType::Tile;
        quest->status = QuestModel::DICE_QUEST_STATUS_RUNNING;
        // The quest began a minute ago and ends in an hour, so the present lies well inside its
        // dates for the length of a test.
        quest->startDate = now - 60;
        quest->endDate = now + 3600;
        quest->QuestName = "Tile Factory";
        // The stage list is optional and must be given a value before stages are pushed into it.
        quest->questStages.emplace();
        for (const auto& state : states) {
            auto stage = std::make_shared<QuestStageModel>();
            // An empty string leaves the stage's state unset, which differs from a stage whose
            // state is an empty text.
            if (!state.empty())
                stage->state = state;
            quest->questStages->push_back(stage);
        }
        controller->OnServerResponse({quest});
    }

    // Runs one frame after instantiating, so the new components have had a frame before a test
    // reads or drives them.
    engine::Ref<engine::Node> Build(std::string_view name) {
        auto node = app->Library().Instantiate(name, canvas);
        journey->RunFrames(1);
        return node;
    }
    // Takes the first Text at or below the node at the path. The path must exist under the root
    // and lead to a Text, since both results are dereferenced.
    static std::string TextOf(const engine::Ref<engine::Node>& root, std::string_view path) {
        return std::string(root->Find(path)->GetComponentInChildren<engine::ui::Text>()->Value());
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
    std::shared_ptr<DiceQuestController> controller;
    engine::Ref<engine::Node> canvas;
};

// One banner serves all the rows, so a row also proves that the marks of the row before are taken
// back: the lock goes between the first and second, the badge between the second and third.
TEST_F(QuestLobbyBannerViewTest, TheBannerReadsTheLockTheQuestOrComingSoonAndCountsTheStagesToClaim) {
    const auto banner = Build("features/quest/lobby_banner");
    const auto view = banner->GetComponent<QuestLobbyBannerView>();
    const auto lock = banner->Find("Icon/Lock");
    const auto badge = banner->Find("Icon/Badge");
    struct Case {
        int level;
        bool quest;
        QuestBannerState state;
        std::string ribbon;
        bool locked;
        bool catchesTouches;
    };
    using S = QuestBannerState;
    // Level 4 is one short of the unlock at 5, so the first row reads locked although a quest is
    // running, and its badge still counts the stages. At level 5 the presence of a quest decides
    // between its name and Coming Soon.
    for (const auto& [level, quest, state, ribbon, locked, catchesTouches] :
         {Case{4, true, S::Locked, "Unlock at lvl 5", true, false},
          Case{5, true, S::Active, "Tile Factory", false, true},
          Case{5, false, S::ComingSoon, "Coming Soon", false, false}}) {
        Bg::M().player->SetLevel(level);
        if (quest)
            RunQuest({"A", "C", "", "C"});
        else
            controller->OnServerResponse(std::vector<std::shared_ptr<QuestModel>>{});
        // The redraw comes after both the level and the list are set, so the view judges the
        // finished pair.
        view->CheckStateAndChangeView();
        EXPECT_EQ(view->State(), state) << level << " " << quest;
        EXPECT_EQ(TextOf(banner, "Ribbon/Text"), ribbon) << level << " " << quest;
        EXPECT_EQ(lock->ActiveSelf(), locked) << level << " " << quest;
        EXPECT_EQ(banner->Find("Icon")->GetComponent<engine::ui::Image>()->RaycastTarget(), catchesTouches);
        // The stages whose prize waits, completed and not claimed; none without a quest.
        EXPECT_EQ(badge->ActiveSelf(), quest) << level << " " << quest;
        // The stages are A, C, none and C. The two in state C are counted, giving "2".
        if (quest)
            EXPECT_EQ(TextOf(banner, "Icon/Badge/Count"), "2");
    }
    // A quest is present but no stage is in state C, so the badge hides for a count of zero and
    // not just for a missing quest.
    RunQuest({"A", "A"});
    view->CheckStateAndChangeView();
    EXPECT_FALSE(badge->ActiveSelf()) << "nothing to claim";
}

TEST_F(QuestLobbyBannerViewTest, JustUnlockedTheBannerWaitsForTheQuestItAskedForRatherThanReadComingSoon) {
    const auto banner = Build("features/quest/lobby_banner");
    const auto view = banner->GetComponent<QuestLobbyBannerView>();
    Bg::M().player->SetLevel(4);
    controller->OnServerResponse(std::vector<std::shared_ptr<QuestModel>>{});
    view->CheckStateAndChangeView();
    ASSERT_EQ(TextOf(banner, "Ribbon/Text"), "Unlock at lvl 5");
    // The level-up to 5 asks for the quest; a redraw before it comes keeps the banner as it was.
    Bg::M().player->SetLevel(5);
    // The stubbed send leaves this request open. Level 5 with an empty list reads Coming Soon in
    // the test above; here the pending request keeps the locked look instead.
    controller->RequestQuestData();
    view->CheckStateAndChangeView();
    EXPECT_EQ(view->State(), QuestBannerState::Locked);
    EXPECT_EQ(TextOf(banner, "Ribbon/Text"), "Unlock at lvl 5");
    // No redraw is called by hand from here on, so the new texts must come from the controller's
    // own notice to the banner.
    RunQuest({""});
    EXPECT_EQ(view->State(), QuestBannerState::Active) << "the list's arrival redraws the banner";
    EXPECT_EQ(TextOf(banner, "Ribbon/Text"), "Tile Factory");
    // An empty answer is the server's word: no quest yet.
    controller->RequestQuestData();
    controller->OnServerResponse(std::vector<std::shared_ptr<QuestModel>>{});
    EXPECT_EQ(TextOf(banner, "Ribbon/Text"), "Coming Soon");
}

TEST_F(QuestLobbyBannerViewTest, TheStateLineNamesTheQuestsKindTheLevelThatUnlocksItOrComingSoon) {
    const auto line = Build("features/quest/banner_state");
    const auto view = line->GetComponent<QuestBannerStateView>();
    const auto icon = line->Find("Icon")->GetComponent<engine::ui::Image>();
    // The template's own sprite is noted before the first state is set, because Locked swaps it
    // for the padlock and Active must bring it back.
    const std::string picture = icon->SpriteName();
    using S = QuestBannerStateView::State;

    view->InitializeState(S::Locked);
    EXPECT_EQ(TextOf(line, "Text"), "Reach Level 5") << "the level that unlocks the quest";
    EXPECT_TRUE(icon->Enabled());
    EXPECT_EQ(icon->SpriteName(), "kit/padlock");

    RunQuest({""});
    view->InitializeState(S::Active);
    EXPECT_EQ(TextOf(line, "Text"), "T Quest") << "the running quest's kind";
    EXPECT_EQ(icon->SpriteName(), picture) << "the quest's picture, not the padlock";

    // The quest from the step before is still running, so the state passed in, not the
    // controller's list, decides what the line shows. The icon is disabled rather than given
    // another sprite.
    view->InitializeState(S::ComingSoon);
    EXPECT_EQ(TextOf(line, "Text"), "Coming Soon");
    EXPECT_FALSE(icon->Enabled());
    journey->Picture("state_line");
}

} // namespace
} // namespace zuviva
