// The tile quest's cheats: its rows of the lobby's and the match's groups, and its page of the debug view.

#include "qa/features/QuestCheats.h"

#include "comms/codec/MMessage.h"
#include "comms/commands/CheatCommands.h"
#include "comms/connection/CommsController.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "engine/log/Log.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "features/quest/models/QuestModel.h"
#include "qa/pages/CheatPages.h"
#include "qa/pages/LobbyCheats.h"

#include <algorithm>
#include <string>

namespace zuviva {

// Builds the quest's cheat messages and offers them as lobby rows, match rows and a debug page.
// The lobby rows and the page share the builders in `QuestCheats` but send differently: the rows
// go through `LobbyCheats::SendAndRestart`, the page straight through the comms controller with no
// restart. Values typed into a row or field are kept in members and read when the button is
// pressed. `QuestQa` hands out the factories and the page that tie these together.
MMessage QuestCheats::ClearQuest() {
    return CheatsCommand::Numbered(CLEAR_QUEST);
}

// The quest's id goes first, then the stage's; both are plain ints, so a swapped call would still
// compile.
MMessage QuestCheats::AlmostFullStage(int questId, int stageId) {
    return CheatsCommand::Numbered(ALMOST_FULL_STAGE, {questId, stageId});
}

// The rows' callbacks capture `this`, so this part must outlive the group's use of them.
void QuestLobbyCheats::AddRows(CheatGroup& group, CheatPlace place) {
    if (place != CheatPlace::Lobby)
        return;
    const std::string category(CATEGORY_QUEST);
    group.AddInt(
        "QuestStageId", category, [this] { return std::int64_t{QuestStageId}; },
        [this](std::int64_t changed) { QuestStageId = static_cast<int>(changed); });
    group.AddAction("ChangeQuestState", category, [this] { ChangeQuestState(); }).Display("Change Quest State");
    group.AddAction("ResetQuest", category, [this] { ResetQuest(); }).Display("Reset Quest");
}

void QuestLobbyCheats::ChangeQuestState() {
    const auto quests = Bg::M().Get<QuestsModel>();
    // The list may be empty or hold a null entry, so both are ruled out before `front()` is
    // dereferenced below.
    if (!quests || quests->quests.empty() || !quests->quests.front()) {
        engine::LogError("{}", NO_QUEST);
        return;
    }
    // Takes the first quest in the list whatever its status, unlike `LiveQuest`. With a first
    // quest of id 7 and `QuestStageId` 2, the message carries {7, 2}.
    std::ignore = LobbyCheats::SendAndRestart(QuestCheats::AlmostFullStage(quests->quests.front()->id, QuestStageId));
}

void QuestLobbyCheats::ResetQuest() {
    std::ignore = LobbyCheats::SendAndRestart(QuestCheats::ClearQuest());
}

void QuestMatchCheats::AddRows(CheatGroup& group, CheatPlace place) {
    // The values and the action are added by separate calls, yet the action reads the members that
    // the value rows edit, so both calls must reach the same object.
    if (place == CheatPlace::MatchValues) {
        group.AddInt(
            "NumberOfBoosts", "QA", [this] { return NumberOfBoosts; },
            [this](std::int64_t v) { NumberOfBoosts = static_cast<int>(v); });
        group.AddInt(
                 "Boost", "QA", [this] { return Boost; }, [this](std::int64_t v) { Boost = static_cast<int>(v); })
            .Range(0, 5);
    } else if (place == CheatPlace::MatchActions) {
        group.AddAction("GetQuestBoosts", "QA", [this] { GetQuestBoosts(); }).Display("Get Quest Boosts");
    }
}

void QuestMatchCheats::GetQuestBoosts() {
    SendCheat(CheatsCommand::GetBoosts(NumberOfBoosts, Boost));
}

void QuestsCheatsView::Describe(engine::ComponentDescription<QuestsCheatsView>& description) {
    description.Required("btnUserLevel", &QuestsCheatsView::btnUserLevel)
        .Required("btnClearQuest", &QuestsCheatsView::btnClearQuest)
        .Required("btnAlmostFullStage", &QuestsCheatsView::btnAlmostFullStage)
        .Required("setLevelInputField", &QuestsCheatsView::setLevelInputField)
        .Required("questIdInputField", &QuestsCheatsView::questIdInputField)
        .Required("stageIdInputField", &QuestsCheatsView::stageIdInputField);
}
MMessage QuestsCheatsView::CreateCommand(CommandType type) const {
    switch (type) {
    case CommandType::SetUserLevel:
        return CheatsCommand::SetUserLevel(userLevel);
    case CommandType::ClearQuest:
        return QuestCheats::ClearQuest();
    case CommandType::AlmostFullStage:
        return QuestCheats::AlmostFullStage(questId, stageId);
    }
    // Reached only by a value outside the enumerators, which a cast can produce; the function must
    // still return a message.
    return QuestCheats::ClearQuest();
}

std::shared_ptr<QuestModel> QuestsCheatsView::LiveQuest() {
    const auto quests = Bg::M().Get<QuestsModel>();
    if (!quests)
        return nullptr;
    // Null entries are skipped in both searches. For {null, stopped 3, running 5} this finds 5;
    // with 5 not running, the second search gives 3.
    const auto running = std::ranges::find_if(quests->quests, [](const auto& quest) {
        return quest && quest->status == QuestModel::DICE_QUEST_STATUS_RUNNING;
    });
    if (running != quests->quests.end())
        return *running;
    const auto any = std::ranges::find_if(quests->quests, [](const auto& quest) { return quest != nullptr; });
    return any != quests->quests.end() ? *any : nullptr;
}

void QuestsCheatsView::OnClick(CommandType type) {
    // The message is built only when there is a connection; a missing connection and a failed send
    // end in the same warning.
    const auto& comms = Bg::C().comms;
    if (!comms || !comms->Send(CreateCommand(type)))
        engine::LogWarning("The quest cheat {} could not be sent", static_cast<int>(type));
}

void QuestsCheatsView::OnEnabled() {
    if (const auto& player = Bg::M().player)
        userLevel = player->level();
    // The page opens on the quest that runs now, and its stage in progress, rather than on quest 1.
    if (const auto live = LiveQuest()) {
        questId = live->id;
        // Without a current stage, `stageId` keeps its earlier value, although `questId` has
        // already changed.
        if (const auto stage = live->currentStage())
            stageId = stage->stageId;
    }
    const std::pair<engine::Ref<engine::ui::Button>&, CommandType> buttons[] = {
        {btnUserLevel, CommandType::SetUserLevel},
        {btnClearQuest, CommandType::ClearQuest},
        {btnAlmostFullStage, CommandType::AlmostFullStage},
    };
    for (const auto& [button, type] : buttons)
        if (auto b = button.Lock()) {
            // This runs each time the page is enabled, so old handlers go first; otherwise one
            // click would send the cheat several times.
            b->clicked.Clear();
            b->clicked.Subscribe(*this, [this, type] { OnClick(type); });
        }
    const std::pair<engine::Ref<engine::ui::InputField>&, int&> fields[] = {
        {setLevelInputField, userLevel},
        {questIdInputField, questId},
        {stageIdInputField, stageId},
    };
    for (const auto& [field, value] : fields)
        if (auto f = field.Lock()) {
            // Cleared before `SetText`, so that filling in the text cannot reach a handler from an
            // earlier showing.
            f->valueChanged.Clear();
            f->SetText(std::to_string(value));
            // `value` refers to the view's own member, not to the local table, so the capture
            // stays valid after this method returns.
            f->valueChanged.Subscribe(*this, [&value](const std::string& text) {
                if (const auto typed = ParseWholeNumber(text))
                    value = *typed;
            });
        }
}

// `EveryFeatureCheats` forms such names by adding `Qa` to a listed feature, so name and signature
// must keep this form. The factories make a new part on each call, with its values back at 0.
FeatureCheats QuestQa() {
    return {.lobby = []() -> std::unique_ptr<CheatPart> { return std::make_unique<QuestLobbyCheats>(); },
            .match = []() -> std::unique_ptr<CheatPart> { return std::make_unique<QuestMatchCheats>(); },
            .pages = {{.order = 20, .pageTemplate = "features/quest/debug_page"}},
            .registerComponents = [] { engine::RegisterComponent<QuestsCheatsView>("QuestsCheatsView"); }};
}

} // namespace zuviva
