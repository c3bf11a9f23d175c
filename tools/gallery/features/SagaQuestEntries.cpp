/*
 * Builds four gallery pictures of the saga quest: its popup while running and once completed, and
 * its rules popup in two layouts. Each entry first draws the lobby, then makes a fresh quest
 * model, hands it to a new controller and opens a popup on that same model. The controller is kept
 * in the static DiceQuestController::standAlone, so it outlives the function that builds the
 * picture. Dates count from the current time, so the quest is always one day old when drawn.
 */
#include "tools/gallery/features/SagaQuestEntries.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Object.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/saga/QuestInfoPopups.h"
#include "features/quest/saga/SagaQuestPopup.h"
#include "features/quest/saga/TableGroupView.h"

namespace zuviva::gallery {
namespace {

constexpr std::int64_t Day = 24 * 60 * 60;

// Whole seconds of UTC time, the unit of the quest's dates; the controller gets this same function
// as its clock, so both sides agree on the time left.
std::int64_t Now() {
    return engine::Time::UtcMilliseconds() / 1000;
}

/// A summer saga of four stages at the lobby's first tables: the first stage paid, the second waiting to be
/// collected and three quarters of the third done; or, when `completed`, every stage reached and the last two
/// waiting.
std::shared_ptr<QuestModel> SagaQuest(bool completed) {
    auto quest = std::make_shared<QuestModel>();
    quest->id = 9;
    quest->questType = &QuestType::Saga;
    quest->status = completed ? QuestModel::DICE_QUEST_STATUS_COMPLETED : QuestModel::DICE_QUEST_STATUS_RUNNING;
    quest->skinId = 3;
    quest->stagesNum = 4;
    quest->startDate = Now() - Day;
    // Gives each unit of the countdown a different value: 2 days, 3 hours, 4 minutes and 5
    // seconds, or 183,845 seconds in all.
    quest->endDate = Now() + 2 * Day + 3 * 3600 + 4 * 60 + 5;
    quest->QuestName = "Summer Saga";
    quest->tableList = std::vector<int>{1, 5, 9};
    quest->boostConfigType = std::string(QuestModel::CONFIG_END_GAME);
    constexpr std::int64_t Targets[] = {100, 250, 450, 700};
    constexpr std::int64_t Prizes[] = {1'000, 2'000, 3'000, 5'000};
    // Counts from zero, while the stages' own index starts at 1, so 2 means the stage with index
    // 3. Its points run from 250 to 450, and 400 points make (400 - 250) / 200, or 75%.
    quest->currentStageIndex = completed ? 3 : 2;
    quest->currentQuestPoints = completed ? 700 : 400;
    // The list is optional and must exist before the loop pushes stages into it.
    quest->questStages.emplace();
    for (int i = 0; i < 4; ++i) {
        auto stage = std::make_shared<QuestStageModel>();
        stage->questId = quest->id;
        stage->stageId = 901 + i;
        stage->index = i + 1;
        // A stage starts where the one before it ends, so the ranges are 0 to 100, 100 to 250, 250
        // to 450 and 450 to 700.
        stage->startingDicePoints = i == 0 ? 0 : Targets[i - 1];
        stage->targetDicePoints = Targets[i];
        stage->goods = std::make_shared<IMSGoodsList>();
        stage->goods->Coins.emplace_back(Prizes[i], 0);
        if (i == 3)
            stage->goods->TileSkinIds.push_back(4);
        // "A" marks a paid stage and "C" one waiting to be collected. While the quest runs, the
        // third and fourth stages keep the model's initial state.
        if (completed)
            stage->state = i < 2 ? "A" : "C";
        else if (i < 2)
            stage->state = i == 0 ? "A" : "C";
        quest->questStages->push_back(std::move(stage));
    }
    return quest;
}

// Replaces the quest controller with one that holds just this quest. The response is delivered
// before the controller is published, and the player's level is read from Bg at each call rather
// than fixed here.
void UseQuest(const std::shared_ptr<QuestModel>& quest) {
    auto model = std::make_shared<QuestsModel>();
    auto controller = engine::Object::Create<DiceQuestController>(
        model,
        QuestHost{.now = Now, .playerLevel = [] { return Bg::M().player->level(); }, .minLevel = [] { return 5; }});
    controller->OnServerResponse({quest});
    DiceQuestController::standAlone = std::move(controller);
}

void SagaPopup(engine::Application& app, bool completed) {
    const auto quest = SagaQuest(completed);
    UseQuest(quest);
    Bg::M().player->SetAvatarId("05");
    auto popup = app.Library().Instantiate("features/quest/saga/saga_quest")->GetComponent<DynamicQuestPopup>();
    popup->SetModel(quest);
    // The popup takes the seconds left, not the end date.
    popup->UpdateTimerText(static_cast<int>(quest->endDate - Now()));
    if (auto tables = popup->GetNode()->GetComponentInChildren<TableGroupView>(true))
        tables->InitTables();
    // As the queue shows it: the entry, then the completed panel of a completed quest.
    popup->AnimatePopupEnter();
}

void InfoPopup(engine::Application& app, bool boost) {
    auto quest = SagaQuest(false);
    if (boost)
        quest->boostConfigType = std::string(QuestModel::CONFIG_IN_GAME);
    // The layout is chosen on the model before the controller receives it, so the controller and
    // the popup work from the same boost type.
    UseQuest(quest);
    auto popup = app.Library().Instantiate("features/quest/saga/quest_info")->GetComponent<QuestInfoPopup>();
    popup->SetModel(quest);
}

} // namespace

// The lobby function is copied into each entry because the entries run long after this call
// returns. The lobby must be drawn first, as the popup opens over it. The popup entries ask for
// 1.6 seconds before the capture, and the rules entries keep the default wait.
void AppendSagaQuestEntries(std::vector<Entry>& entries,
                            std::function<void(engine::Application&, int playerLevel)> lobby) {
    // The pin on its way from the second stage, the percent counting up to 75%.
    entries.push_back({"quest_saga_popup",
                       [lobby](engine::Application& app) {
                           lobby(app, 8);
                           SagaPopup(app, false);
                       },
                       1.6});
    entries.push_back({"quest_saga_completed",
                       [lobby](engine::Application& app) {
                           lobby(app, 8);
                           SagaPopup(app, true);
                       },
                       1.6});
    entries.push_back({"quest_info_regular", [lobby](engine::Application& app) {
                           lobby(app, 8);
                           InfoPopup(app, false);
                       }});
    entries.push_back({"quest_info_boost", [lobby](engine::Application& app) {
                           lobby(app, 8);
                           InfoPopup(app, true);
                       }});
}

} // namespace zuviva::gallery
