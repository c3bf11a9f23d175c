#pragma once

#include "engine/scene/Component.h"

#include <memory>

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
