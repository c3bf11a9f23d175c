#pragma once

#include "economy/goods/IMSGoodsList.h"
#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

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

/// One slot of a row of stage cards.
class StageContainer final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<StageContainer>&) {}

    const engine::Ref<TileQuestStageView>& StageView() const { return _stageView; }
    bool HasStage() const { return static_cast<bool>(_stageView); }
    glm::vec3 Position() const;
    /// The card stands on the slot's origin, at scale one.
    void SetContainerAsParent(engine::Ref<TileQuestStageView> stageView);
    /// Forgets the card, which stays where it is.
    void ClearContainer() { _stageView = {}; }

private:
    engine::Ref<TileQuestStageView> _stageView;
};

/// A row of slots for stage cards, in row order: the children of `_slots`. A shift moves every card one slot
/// further, animated.
class StagesContainerView : public engine::Component {
public:
    template <typename T>
    static void DescribeRow(engine::ComponentDescription<T>& description) {
        description.Required("_slots", static_cast<engine::Ref<engine::Node> T::*>(&T::_slots))
            .Field("_duration", static_cast<float T::*>(&T::_duration))
            .Field("_ease", static_cast<engine::Ease T::*>(&T::_ease));
    }

    virtual void Initialize(const std::vector<engine::Ref<TileQuestStageView>>& stages) = 0;
    /// Throws `std::logic_error` when the last slot holds a card, before anything has moved.
    engine::Task<> MoveAllStages();
    const std::vector<engine::Ref<StageContainer>>& Containers();

protected:
    void MoveStageFromOldToNewContainer(StageContainer& oldContainer, StageContainer& newContainer);
    engine::Task<> PlayMoveStageTween(engine::Ref<TileQuestStageView> stageView, glm::vec3 position);

    engine::Ref<engine::Node> _slots;
    float _duration = 1;
    engine::Ease _ease = engine::Ease::Linear;

private:
    std::vector<engine::Ref<StageContainer>> _stageContainers;
    bool _collected = false;
};

/// The claimed cards, newest in the first slot.
class ClaimedStagesContainerView final : public StagesContainerView {
public:
    static void Describe(engine::ComponentDescription<ClaimedStagesContainerView>& description) {
        DescribeRow(description);
    }

    /// The last card of the list goes into the first slot.
    void Initialize(const std::vector<engine::Ref<TileQuestStageView>>& stages) override;
    glm::vec3 FirstContainerPosition();
    void AddStageToClaimedStages(engine::Ref<TileQuestStageView> stageView);
};

/// The cards still to claim, the next one in the last slot, beside the machine.
class UnclaimedStagesContainerView final : public StagesContainerView {
public:
    static void Describe(engine::ComponentDescription<UnclaimedStagesContainerView>& description) {
        DescribeRow(description);
    }

    /// The first card of the list goes into the last slot.
    void Initialize(const std::vector<engine::Ref<TileQuestStageView>>& stages) override;
    engine::Ref<TileQuestStageView> FirstUnclaimedStage();
    void RemoveStageFromUnclaimedStages();
};

/// The rail of stage cards on both sides of the machine: it moves the card being claimed into the machine and out to
/// the claimed side.
class TileQuestRailView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TileQuestRailView>& description);

    void InitializeStages(const std::vector<TileQuestStageData>& stagesData);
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
    engine::Ease _ease = engine::Ease::Linear;
    float _delayBetweenAnimationAndTween = 1;
    engine::Ref<TileQuestStageView> _currentStage;
};

} // namespace zuviva
