#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "features/quest/views/QuestStageContainers.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ClipPlayer;
class Node;
} // namespace engine

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class GoodsContainer;

/// One stage as the tile quest popup shows it.
struct TileQuestStageData {
    /// The server's id, sent in the claim.
    int StageId = 0;
    /// From 1.
    int StageNumber = 0;
    /// 0 to 1.
    float PercentCompleted = 0;
    std::shared_ptr<IMSGoodsList> Goods;
    bool IsClaimed = false;
};

/// Plays a clip of `node`'s clip player to its end; at once without a player or a clip.
engine::Task<> PlayClipOn(engine::Ref<engine::Node> node, std::string clip);

/// One stage card on the rail: its number, its prize, the claimed look and the clips of its way through the machine.
class TileQuestStageView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TileQuestStageView>& description);

    void Initialize(const TileQuestStageData& stage);
    void SetStageClaimedView(bool isClaimed);
    engine::Task<> PlayMovingIntoMachineAnimation();
    engine::Task<> PlayTurningGoldAnimation();
    /// The goods grey out first, then the card turns grey.
    engine::Task<> PlayMovingOutOfMachineAnimation();

    int StageNumber() const { return _stageNumber; }

private:
    engine::Ref<engine::ui::Text> _stageNumberText;
    engine::Ref<engine::ui::Image> _stageImage;
    engine::Ref<GoodsContainer> _goodsContainer;
    glm::vec4 _claimedStageColor{0.55f, 0.58f, 0.7f, 1};
    engine::Ref<engine::Node> _stageClaimedImage;
    std::string _clipMovingIntoMachine;
    std::string _clipTurningGold;
    std::string _clipTurningGrey;
    int _stageNumber = 0;
};

/// The rail of stage cards on both sides of the machine: it moves the card being claimed into the machine and out to
/// the claimed side.
class TileQuestRailView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TileQuestRailView>& description);

    void InitializeStages(const std::vector<TileQuestStageData>& stagesData);
    /// Removes every card, for stages laid out anew.
    void ClearStages();
    /// No card is being claimed: the final stage's claim has none on the rail.
    bool IsLastStage() const { return !_currentStage; }
    engine::Task<> PlayTurnGoldAnimationForCurrentStage();
    engine::Task<> StartCurrentStageIntoMachineFlow();
    engine::Task<> StartCurrentStageOutOfMachineFlow();

private:
    engine::Task<> MoveCurrentStageIntoMachine();
    engine::Task<> MoveCurrentStageOutOfMachine();
    engine::Task<> PlayTweenOnCurrentstage(float newXpos);

    std::string _stageViewPrefab;
    engine::Ref<UnclaimedStagesContainerView> _unclaimedStagesContainer;
    engine::Ref<ClaimedStagesContainerView> _claimedStagesContainer;
    engine::Ref<engine::Node> _centerMachineTransform;
    engine::Ref<engine::ClipPlayer> _railAnimation;
    std::string _railMoveAnimationClip;
    float _duration = 1;
    engine::Curve _ease{{{0, 0}, {1, 1}}};
    float _delayBetweenAnimationAndTween = 1;
    /// The card being claimed; empty once no card is left on the rail.
    engine::Ref<TileQuestStageView> _currentStage;
    std::vector<engine::Ref<engine::Node>> _cards;
};

} // namespace zuviva
