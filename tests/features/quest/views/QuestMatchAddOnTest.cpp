/*
 * Plays one quest boost on the match screen and follows it frame by frame, from the circle's
 * flight to the bar's final fill. The controller and the add-on are wired to each other, the quest
 * arrives as a server response, and the add-on is shown on the opened screen before the boost
 * starts. The update runs as a task that the test polls while it steps frames, so the order of
 * flight, fill and stage change can be observed.
 */
#include "features/quest/views/QuestMatchAddOn.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/controllers/QuestMatchModel.h"
#include "features/quest/views/InGameQuestViews.h"
#include "features/quest/views/QuestBoostViews.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "tests/zuviva/screen/GameScreenFixture.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// The match screen with the quest's add-on shown on it as the match shows its add-ons.
class QuestMatchAddOnTest : public testing::GameScreenFixture {};

TEST_F(QuestMatchAddOnTest, AQuestBoostFliesItsCircleBetweenTwoHapticsAndThenFillsTheBarAcrossTheStage) {
    // A quest of three stages of 100 points, half of the first done.
    auto quest = std::make_shared<QuestModel>();
    // The same id is repeated in the stages and in the match's currentDiceQuestId below, which
    // ties the match to this quest.
    quest->id = 7;
    quest->questType = &QuestType::Tile;
    quest->status = QuestModel::DICE_QUEST_STATUS_RUNNING;
    quest->stagesNum = 3;
    const std::int64_t now = engine::Time::UtcMilliseconds() / 1000;
    quest->startDate = now - 3600;
    quest->endDate = now + 3600;
    quest->boostIconPath = "quest/boost_icon.png";
    // The first stage runs from 0 to 100 points, so 50 points put the bar at 0.5 of stage 1.
    quest->currentQuestPoints = 50;
    quest->questStages.emplace();
    // Stage numbers start at 1 while the loop starts at 0: i = 1 gives stage 2, from 100 to 200
    // points. A stage begins where the one before it ends.
    for (int i = 0; i < 3; ++i)
        quest->questStages->push_back(std::make_shared<QuestStageModel>(QuestStageModel{
            .questId = 7, .index = i + 1, .startingDicePoints = 100 * i, .targetDicePoints = 100 * (i + 1)}));
    // The add-on needs a way to the controller and the controller's host needs the add-on's match,
    // so neither can be built complete first. This shared slot starts empty, is captured by the
    // add-on's getter, and is filled once the controller exists.
    auto controllerRef = std::make_shared<std::shared_ptr<DiceQuestController>>();
    const auto addOn = engine::Object::Create<QuestMatchAddOn>([controllerRef] { return *controllerRef; });
    // The clock is frozen at the moment the quest's dates were computed, so waiting cannot bring
    // the quest to its end. The sprite loader finishes without suspending and reads no file.
    const auto controller = engine::Object::Create<DiceQuestController>(
        std::make_shared<QuestsModel>(),
        QuestHost{.now = [now] { return now; },
                  .game = [addOn] { return addOn->Match(); },
                  .loadSprite = [](std::string) static -> engine::Task<std::optional<engine::Sprite>> {
                      co_return engine::Sprite{.key = "features/quest/boost/icon"};
                  }});
    *controllerRef = controller;
    controller->OnServerResponse({quest});
    DiceQuestController::standAlone = controller;
    addOn->Match()->hasQuestSupport = true;
    addOn->Match()->currentDiceQuestId = 7;
    Open();
    // This pointer shares ownership with the screen but points at its IMatchScreenPlaces part, so
    // holding the places keeps the screen alive.
    const std::shared_ptr<IMatchScreenPlaces> places(screen, static_cast<IMatchScreenPlaces*>(screen.get()));
    addOn->OnMatchShown(places, false);
    journey.RunFrames(2);
    // Shown again, as a match shown anew does: the old banner goes whole.
    addOn->OnMatchShown(places, false);
    journey.RunFrames(2);
    // A banner left over from the first showing would make this two. The bar and the circle are
    // looked up after this point, so they belong to the second showing.
    EXPECT_EQ(screen->GetNode()->GetComponentsInChildren<QuestLobbyBoostIndicator>(true).size(), 1U);
    const auto bar = screen->GetNode()->GetComponentInChildren<InGameQuestBoostView>();
    ASSERT_TRUE(bar);
    const auto fill = bar->GetNode()->FindDescendant("Fill")->GetComponent<engine::ui::Image>();
    const auto ribbon = bar->GetNode()->FindDescendant("Stage")->GetComponent<engine::ui::Text>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5F);
    EXPECT_EQ(ribbon->Value(), "1");
    EXPECT_EQ(addOn->Match()->barStateOnStartGame, (std::pair{1, 0.5F}));

    // The cast throws if the platform's haptics are of another type. Clearing the list leaves just
    // the boost's own haptics to be compared.
    auto& haptics = dynamic_cast<DesktopHaptics&>(*Platform().haptics);
    haptics.played.clear();
    const auto boost = screen->GetNode()->GetComponentInChildren<QuestLobbyBoostIndicator>(true);
    ASSERT_TRUE(boost);
    // The starting place is read before the update begins, or the distance flown would be measured
    // from a point already on the way.
    const glm::vec3 from = boost->GetNode()->WorldPosition();
    // Asks for stage 2 at a quarter full, starting from stage 1 at half. The task is kept rather
    // than awaited, so the test can look at the screen between frames.
    auto update = addOn->UpdateBanner({2, 0.25F}, 3, true);
    journey.Wait(engine::Seconds(0.1));
    EXPECT_TRUE(boost->GetNode()->ActiveInHierarchy()) << "the circle flies";
    EXPECT_THAT(haptics.played, ::testing::ElementsAre("LightImpact"));
    // The bar waits for the circle, fills its stage to the brim, and only then turns to the next stage.
    float fullBeforeTheTurn = 0;
    bool movedWhileFlying = false;
    // Samples the bar once a frame. The highest fill seen under ribbon "1" is kept, because the
    // full bar may last a few frames only; had the ribbon turned first, that peak would stay near
    // 0.5.
    while (!update.IsDone()) {
        if (boost->GetNode()->ActiveInHierarchy()) {
            movedWhileFlying = movedWhileFlying || glm::distance(boost->GetNode()->WorldPosition(), from) > 20;
            EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5F) << "no fill during the flight";
        }
        if (ribbon->Value() == "1")
            fullBeforeTheTurn = std::max(fullBeforeTheTurn, fill->FillAmount());
        journey.RunFrames(1);
    }
    EXPECT_TRUE(movedWhileFlying);
    EXPECT_GT(fullBeforeTheTurn, 0.99F) << "the stage fills up before the ribbon turns";
    EXPECT_EQ(ribbon->Value(), "2");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25F);
    EXPECT_FALSE(boost->GetNode()->ActiveInHierarchy()) << "the circle goes once it has landed";
    EXPECT_THAT(haptics.played, ::testing::ElementsAre("LightImpact", "MediumImpact"));
    DiceQuestController::standAlone.reset();
    // Emptying the slot breaks the ring of owners: the slot holds the controller, whose host holds
    // the add-on, whose getter holds the slot.
    controllerRef->reset();
    controller->Destroy();
}

} // namespace
} // namespace zuviva
