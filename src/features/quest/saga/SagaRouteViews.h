#pragma once

#include "engine/async/Event.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/models/QuestModel.h"
#include "features/quest/saga/QuestModelReceiver.h"
#include "ui/views/BgViewBehaviour.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Node;
} // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

class GoodsContainer;
class SeasonalStageView;

/// The prize of one stage on the saga route, with its collect button while the stage waits to be claimed.
class DiceStageGoodsContainer final : public BgViewBehaviour {
public:
    static constexpr std::string_view ANIMATION_HASH_CLOSE = "close";
    static constexpr float CLOSE_DELAY_SECONDS = 0.5f;
    static constexpr std::string_view ERROR_TEXT = "an error occurred. Please try again later.";

    static void Describe(engine::ComponentDescription<DiceStageGoodsContainer>& description);

    void SetModel(std::shared_ptr<QuestStageModel> stageModel, engine::Ref<SeasonalStageView> stageView);
    void UpdateGoodsView(const QuestStageModel* model);
    /// Plays "close", then hides the collect area and redraws the stage.
    void PlayOutAnimation();

    /// A granted claim of this stage: the goods and where they fly from.
    engine::Event<std::shared_ptr<const IMSGoodsList>, engine::Ref<engine::Node>> OnCollectResponseEvent;

    void onCollectClick();
    void OnCollectResponse(const QuestClaimResult& result);
    const engine::Ref<engine::ui::Button>& CollectButton() const { return _collectBtn; }

private:
    engine::Ref<engine::Node> _collectionContainer;
    engine::Ref<GoodsContainer> _goodsGroup;
    engine::Ref<engine::ui::Button> _collectBtn;
    std::shared_ptr<QuestStageModel> _stageModel;
    engine::Ref<SeasonalStageView> _stageView;
    /// The collect tap, wired once for each stage it is given.
    ViewListeners _collectListener;
};

/// One stage on the saga route: lit or dark, ticked once its prize is claimed.
class SeasonalStageView final : public BgViewBehaviour {
public:
    enum class State { Off = 0, Active = 1, Completed = 2, Awarded = 3 };

    static void Describe(engine::ComponentDescription<SeasonalStageView>& description);

    void Init(State state, std::shared_ptr<QuestStageModel> stageModel);
    void UpdateView();

    const engine::Ref<DiceStageGoodsContainer>& GoodsContainer() const { return _goodsContainer; }
    State state() const { return _state; }
    const std::shared_ptr<QuestStageModel>& stageModel() const { return _stageModel; }

    engine::Event<State, std::shared_ptr<QuestStageModel>> onUpdateView;

protected:
    using BgViewBehaviour::Init;

private:
    engine::Ref<engine::Node> _iconOn;
    engine::Ref<engine::Node> _iconOff;
    engine::Ref<engine::Node> _stageOn;
    engine::Ref<engine::Node> _stageOff;
    engine::Ref<engine::Node> _v;
    engine::Ref<DiceStageGoodsContainer> _goodsContainer;
    std::shared_ptr<QuestStageModel> _stageModel;
    State _state = State::Off;
};

/// The route of the saga quest's stages with the player's avatar on it, standing as far along the way to the next
/// stage as the current stage is complete. A quest of four stages takes the four-stage route when there is one.
class QuestStagesRouteView final : public BgViewBehaviour, public IModelReceiver<QuestModel> {
public:
    static constexpr float AVATAR_MOVE_SECONDS = 1;
    static constexpr float PERCENT_COUNT_SECONDS = 0.8f;

    static void Describe(engine::ComponentDescription<QuestStagesRouteView>& description);

    void SetModel(std::shared_ptr<QuestModel> model) override;
    void UpdateDiceQuestStages(bool animated);
    std::vector<engine::Ref<SeasonalStageView>> Stages() const;

protected:
    void OnAdded() override;

private:
    static std::vector<engine::Ref<SeasonalStageView>> StagesOf(const engine::Ref<engine::Node>& route);
    bool UsesFourStageRoute() const;

    engine::Ref<engine::Node> _avatarContainer;
    engine::Ref<engine::Node> _startPosition;
    engine::Ref<engine::Node> _startPosition_4;
    engine::Ref<engine::ui::Text> _percentageText;
    /// The routes' stages: the children of each route's stage node, in order.
    engine::Ref<engine::Node> _stages;
    engine::Ref<engine::Node> _stages_4;
    engine::Ref<engine::ui::Image> _playerAvatar;
    std::shared_ptr<QuestModel> _model;
};

} // namespace zuviva
