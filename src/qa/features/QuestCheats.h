#pragma once

#include "engine/scene/Component.h"
#include "qa/CheatOptions.h"

#include <memory>
#include <string_view>

namespace engine::ui {
class Button;
class InputField;
} // namespace engine::ui

namespace zuviva {

class MMessage;
struct QuestModel;

/// The tile quest's cheats of the test server, numbered among its "X2" cheats.
struct QuestCheats {
    static constexpr int CLEAR_QUEST = 10;
    static constexpr int ALMOST_FULL_STAGE = 11;

    /// Clears the player's quests.
    static MMessage ClearQuest();
    /// Leaves a stage of a quest just short of its target.
    static MMessage AlmostFullStage(int questId, int stageId);
};

/// The tile quest's rows of the lobby cheats: a stage of the first quest nearly complete, or the quest cleared. Each
/// restarts the app once it has left, as the next login shows its effect.
class QuestLobbyCheats final : public CheatPart {
public:
    static constexpr std::string_view CATEGORY_QUEST = "Quest";
    /// The lobby's category of the tile quest that no row uses.
    static constexpr std::string_view CATEGORY_TILE_QUEST = "Tile Quest";
    static constexpr std::string_view NO_QUEST = "Change Quest State needs a quest, and the player has none";

    int QuestStageId = 0;

    void AddRows(CheatGroup& group, CheatPlace place) override;
    /// Moves the first quest to `QuestStageId` and restarts; without a quest it logs and does nothing.
    void ChangeQuestState();
    void ResetQuest();
};

/// The tile quest's rows of the match's cheats: boosts of a kind handed out by the test server.
class QuestMatchCheats final : public CheatPart {
public:
    int NumberOfBoosts = 0;
    int Boost = 0;

    void AddRows(CheatGroup& group, CheatPlace place) override;
    void GetQuestBoosts();
};

/// The debug view's tile quest page: the user's level, the quest cleared, and a stage of a quest nearly complete.
class QuestsCheatsView final : public engine::Component {
public:
    enum class CommandType { SetUserLevel = 0, ClearQuest = 1, AlmostFullStage = 2 };

    static void Describe(engine::ComponentDescription<QuestsCheatsView>& description);

    MMessage CreateCommand(CommandType type) const;
    void OnClick(CommandType type);

    int UserLevel() const { return userLevel; }
    int QuestId() const { return questId; }
    int StageId() const { return stageId; }
    /// The quest that runs now, or else the first the player has; none without quests.
    static std::shared_ptr<QuestModel> LiveQuest();

protected:
    void OnEnabled() override;

private:
    engine::Ref<engine::ui::Button> btnUserLevel;
    engine::Ref<engine::ui::Button> btnClearQuest;
    engine::Ref<engine::ui::Button> btnAlmostFullStage;
    engine::Ref<engine::ui::InputField> setLevelInputField;
    engine::Ref<engine::ui::InputField> questIdInputField;
    engine::Ref<engine::ui::InputField> stageIdInputField;

    int userLevel = 0;
    int questId = 1;
    int stageId = 1;
};

} // namespace zuviva
