#pragma once

#include "engine/render/Sprite.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/tile/TileQuestRail.h"
#include "ui/popups/base/GameplayPopup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva {

class CloseButton;
class TableGroupView;
class TileQuestFinalPrizeView;
class TileQuestMachineUIView;
class TileQuestMachineView;

/// Declared for the quest's records; nothing fills or reads it.
struct TileQuestModel {
    std::vector<TileQuestStageData> Stages;
    int CurrentStage = 0;
    float CurrentPercent = 0;
};

/// The full-screen popup of a quest whose stage prizes are claimed one at a time at a machine: the rail of stage
/// cards, the machine with its bar, dots and collect button, the final prize, the quest's tables and its countdown.
/// It stands over the lobby, which it hides while it shows and brings back, refreshed, when it goes.
class TileQuestPopup final : public GameplayPopup, public IQuestPopup {
public:
    static void Describe(engine::ComponentDescription<TileQuestPopup>& description);

    /// Hands the quest to its table group, which builds and fills the cards of the quest's tables.
    void InitializeTables(std::shared_ptr<QuestModel> questModel);
    /// Takes every stage in quest order and removes the last, the final prize, from `stagesData`.
    void Initialize(std::vector<TileQuestStageData>& stagesData, std::optional<engine::Sprite> titleForFinalStage);
    /// Lays the rail and the final prize out again from new stages, as `Initialize` does, for a quest that changed
    /// while the popup showed.
    void ReplaceStages(std::vector<TileQuestStageData>& stagesData);
    void SetViewToCurrentStage(const TileQuestStageData& currentStageData, bool isFinalStage);
    /// Runs on its own.
    void PlayInAnimationForState(int stageNumber);
    /// Input and the buttons come back on every way out, a failure included.
    engine::Task<> StartClaimStageAnimationFlow(std::shared_ptr<IMSGoodsList> goods, std::int64_t newBalance,
                                                bool isClaimingFinalStage);
    void SetCloseButtonState(bool shouldEnable);
    void SetInfoButtonState(bool shouldEnable);
    /// The claim's answer came, or will not come: with `allButtons` the popup is as before the tap, else only its
    /// close button comes back.
    void EndClaimWait(bool allButtons);
    /// From the collect tap until the claim's answer, or to the end of the claim flow that it starts.
    bool IsClaiming() const { return _awaitingClaim || _inputLocked; }

    void UpdateTimerText(int timerRemainingCount) override;
    void DisableTimerText() override;

    void OnPopupEnabled() override;
    void OnCollectClick();
    void OnCloseButtonClick();
    void OnInfoButtonClick();

    const std::optional<TileQuestStageData>& CurrentStage() const { return _currentStage; }
    const engine::Ref<TileQuestMachineUIView>& MachineUI() const { return _machineUIView; }
    bool IsInputLocked() const { return _inputLocked; }

protected:
    void OnStart() override;
    void OnDisabled() override;
    void PlayOpeningSound() override;
    /// The hall fades out.
    engine::Task<> PlayCloseAnimation() override;

private:
    void FillStages(std::vector<TileQuestStageData>& stagesData);
    void InitializeStagesColor(bool isFinalStage);
    void SetPopupPositionInHierarchy();
    void TurnOnLobbyOnPopupRemoved();
    void SetInputLock(bool isLocked);
    void SetButtonsState(bool shouldEnable);
    engine::Task<> PlayInAnimation(int stageNumber);
    engine::Task<> ShowClaimPopupAndWaitForClose(std::shared_ptr<IMSGoodsList> goods, std::int64_t newBalance,
                                                 bool isFinalStage);

    engine::Ref<TileQuestMachineView> _machineView;
    engine::Ref<TileQuestMachineUIView> _machineUIView;
    engine::Ref<TileQuestRailView> _railView;
    engine::Ref<TileQuestFinalPrizeView> _finalPrizeView;
    engine::Ref<TableGroupView> _tableGroupView;
    engine::Ref<engine::Node> _versionText;
    std::string _collectPopupTitleImageLocal;
    engine::Ref<CloseButton> _closeButton;
    engine::Ref<engine::ui::Button> _infoButton;
    engine::Ref<engine::Node> _timerParent;
    engine::Ref<engine::ui::Text> _timerText;

    std::optional<TileQuestStageData> _currentStage;
    std::optional<engine::Sprite> _collectPopupTitleImageFromBundle;
    bool _inputLocked = false;
    bool _awaitingClaim = false;
    bool _lobbyBroughtBack = false;
};

} // namespace zuviva
