#include "features/quest/tile/TileQuestRail.h"

#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <stdexcept>

namespace zuviva {

engine::Task<> PlayClipOn(engine::Ref<engine::Node> node, std::string clip) {
    if (!node || clip.empty())
        co_return;
    if (const auto player = node->GetComponent<engine::ClipPlayer>())
        co_await player->PlayAsync(clip);
}

// A stage card.

void TileQuestStageView::Describe(engine::ComponentDescription<TileQuestStageView>& description) {
    using V = TileQuestStageView;
    description.Required("_stageNumberText", &V::_stageNumberText)
        .Required("_stageImage", &V::_stageImage)
        .Field("_goodsContainer", &V::_goodsContainer)
        .Field("_claimedStageColor", &V::_claimedStageColor)
        .Field("_stageClaimedImage", &V::_stageClaimedImage)
        .Field("_clipMovingIntoMachine", &V::_clipMovingIntoMachine)
        .Field("_clipTurningGold", &V::_clipTurningGold)
        .Field("_clipTurningGrey", &V::_clipTurningGrey);
}

void TileQuestStageView::Initialize(const TileQuestStageData& stage) {
    _stageNumber = stage.StageNumber;
    _stageNumberText->SetText(std::to_string(stage.StageNumber));
    if (stage.Goods && _goodsContainer)
        _goodsContainer->Initialize(*stage.Goods);
    SetStageClaimedView(stage.IsClaimed);
}

void TileQuestStageView::SetStageClaimedView(bool isClaimed) {
    if (_stageClaimedImage)
        _stageClaimedImage->SetActive(isClaimed);
    if (_goodsContainer)
        _goodsContainer->ChangeGoodsEnabledState(!isClaimed);
    _stageImage->SetColor(isClaimed ? _claimedStageColor : glm::vec4(1));
}

engine::Task<> TileQuestStageView::PlayMovingIntoMachineAnimation() {
    co_await PlayClipOn(GetNode(), _clipMovingIntoMachine);
}

engine::Task<> TileQuestStageView::PlayTurningGoldAnimation() {
    co_await PlayClipOn(GetNode(), _clipTurningGold);
}

engine::Task<> TileQuestStageView::PlayMovingOutOfMachineAnimation() {
    if (_goodsContainer)
        _goodsContainer->ChangeGoodsEnabledState(false);
    co_await PlayClipOn(GetNode(), _clipTurningGrey);
}

// Rows of slots.

glm::vec3 StageContainer::Position() const {
    return GetNode()->WorldPosition();
}

void StageContainer::SetContainerAsParent(engine::Ref<TileQuestStageView> stageView) {
    _stageView = stageView;
    if (!stageView)
        return;
    const auto card = stageView->GetNode();
    card->SetParent(GetNode(), false);
    card->SetLocalScale(glm::vec3(1));
    if (const auto rect = card->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    else
        card->SetLocalPosition({0, 0, 0});
}

const std::vector<engine::Ref<StageContainer>>& StagesContainerView::Containers() {
    if (!_collected) {
        _collected = true;
        for (const auto& child : _slots->Children())
            if (auto slot = child->GetComponent<StageContainer>())
                _stageContainers.push_back(slot);
    }
    return _stageContainers;
}

void StagesContainerView::MoveStageFromOldToNewContainer(StageContainer& oldContainer, StageContainer& newContainer) {
    auto card = oldContainer.StageView();
    oldContainer.ClearContainer();
    newContainer.SetContainerAsParent(std::move(card));
}

engine::Task<> StagesContainerView::MoveAllStages() {
    const auto& slots = Containers();
    if (!slots.empty() && slots.back()->HasStage())
        throw std::logic_error("The last slot of a row of stages must be free before a shift");
    std::vector<std::pair<engine::Ref<TileQuestStageView>, glm::vec3>> moved;
    // From the end, so that each slot is free when its card arrives.
    for (std::size_t i = slots.size(); i-- > 0;)
        if (slots[i]->HasStage()) {
            moved.emplace_back(slots[i]->StageView(), slots[i]->Position());
            MoveStageFromOldToNewContainer(*slots[i], *slots[i + 1]);
        }
    std::vector<engine::Task<>> tweens;
    for (const auto& [card, from] : moved)
        tweens.push_back(PlayMoveStageTween(card, from));
    co_await engine::WhenAll(std::move(tweens));
}

engine::Task<> StagesContainerView::PlayMoveStageTween(engine::Ref<TileQuestStageView> stageView, glm::vec3 position) {
    if (!stageView)
        co_return;
    const auto card = stageView->GetNode();
    const glm::vec3 target = card->WorldPosition();
    card->SetWorldPosition(position);
    co_await engine::Tweens::Move(card, target, engine::Seconds(_duration)).SetEase(_ease);
}

void ClaimedStagesContainerView::Initialize(const std::vector<engine::Ref<TileQuestStageView>>& stages) {
    const auto& slots = Containers();
    if (stages.size() > slots.size())
        throw std::length_error("More claimed stages than the rail has slots for");
    for (std::size_t i = 0; i < stages.size(); ++i)
        slots[i]->SetContainerAsParent(stages[stages.size() - 1 - i]);
}

glm::vec3 ClaimedStagesContainerView::FirstContainerPosition() {
    const auto& slots = Containers();
    return slots.empty() ? GetNode()->WorldPosition() : slots.front()->Position();
}

void ClaimedStagesContainerView::AddStageToClaimedStages(engine::Ref<TileQuestStageView> stageView) {
    if (const auto& slots = Containers(); !slots.empty())
        slots.front()->SetContainerAsParent(std::move(stageView));
}

void UnclaimedStagesContainerView::Initialize(const std::vector<engine::Ref<TileQuestStageView>>& stages) {
    const auto& slots = Containers();
    if (stages.size() > slots.size())
        throw std::length_error("More stages to claim than the rail has slots for");
    for (std::size_t i = 0; i < stages.size(); ++i)
        slots[slots.size() - 1 - i]->SetContainerAsParent(stages[i]);
}

engine::Ref<TileQuestStageView> UnclaimedStagesContainerView::FirstUnclaimedStage() {
    const auto& slots = Containers();
    return slots.empty() ? engine::Ref<TileQuestStageView>{} : slots.back()->StageView();
}

void UnclaimedStagesContainerView::RemoveStageFromUnclaimedStages() {
    if (const auto& slots = Containers(); !slots.empty())
        slots.back()->ClearContainer();
}

// The rail.

void TileQuestRailView::Describe(engine::ComponentDescription<TileQuestRailView>& description) {
    using V = TileQuestRailView;
    description.Required("_stageViewPrefab", &V::_stageViewPrefab)
        .Required("_unclaimedStagesContainer", &V::_unclaimedStagesContainer)
        .Required("_claimedStagesContainer", &V::_claimedStagesContainer)
        .Required("_centerMachineTransform", &V::_centerMachineTransform)
        .Field("_railAnimation", &V::_railAnimation)
        .Field("_railMoveAnimationClip", &V::_railMoveAnimationClip)
        .Field("_duration", &V::_duration)
        .Field("_ease", &V::_ease)
        .Field("_delayBetweenAnimationAndTween", &V::_delayBetweenAnimationAndTween);
}

void TileQuestRailView::InitializeStages(const std::vector<TileQuestStageData>& stagesData) {
    auto& library = engine::Application::Current()->Library();
    std::vector<engine::Ref<TileQuestStageView>> claimed;
    std::vector<engine::Ref<TileQuestStageView>> unclaimed;
    for (const auto& stage : stagesData) {
        const auto card = library.Instantiate(_stageViewPrefab, GetNode());
        auto view = card ? card->GetComponent<TileQuestStageView>() : engine::Ref<TileQuestStageView>{};
        if (!view)
            throw std::runtime_error("The stage card template " + _stageViewPrefab + " has no TileQuestStageView");
        view->Initialize(stage);
        (stage.IsClaimed ? claimed : unclaimed).push_back(view);
    }
    _claimedStagesContainer->Initialize(claimed);
    _unclaimedStagesContainer->Initialize(unclaimed);
}

engine::Task<> TileQuestRailView::PlayTurnGoldAnimationForCurrentStage() {
    if (const auto card = _unclaimedStagesContainer->FirstUnclaimedStage())
        co_await card->PlayTurningGoldAnimation();
}

engine::Task<> TileQuestRailView::StartCurrentStageIntoMachineFlow() {
    _currentStage = _unclaimedStagesContainer->FirstUnclaimedStage();
    _unclaimedStagesContainer->RemoveStageFromUnclaimedStages();
    if (IsLastStage())
        co_return;
    co_await MoveCurrentStageIntoMachine();
}

engine::Task<> TileQuestRailView::MoveCurrentStageIntoMachine() {
    std::ignore = _currentStage->PlayMovingIntoMachineAnimation();
    // Whole milliseconds, as the card's clip counts them.
    co_await engine::Delay(std::chrono::milliseconds(static_cast<int>(_delayBetweenAnimationAndTween * 1000)),
                           DestroyToken());
    // The machine starts while the card still travels.
    std::ignore = PlayTweenOnCurrentstage(_centerMachineTransform->WorldPosition().x);
}

engine::Task<> TileQuestRailView::StartCurrentStageOutOfMachineFlow() {
    if (IsLastStage())
        co_return;
    if (_railAnimation && !_railMoveAnimationClip.empty())
        _railAnimation->Play(_railMoveAnimationClip);
    co_await engine::WhenAll(_claimedStagesContainer->MoveAllStages(), _unclaimedStagesContainer->MoveAllStages(),
                             MoveCurrentStageOutOfMachine());
    _claimedStagesContainer->AddStageToClaimedStages(_currentStage);
}

engine::Task<> TileQuestRailView::MoveCurrentStageOutOfMachine() {
    co_await engine::WhenAll(PlayTweenOnCurrentstage(_claimedStagesContainer->FirstContainerPosition().x),
                             _currentStage->PlayMovingOutOfMachineAnimation());
}

engine::Task<> TileQuestRailView::PlayTweenOnCurrentstage(float newXpos) {
    if (!_currentStage)
        co_return;
    co_await engine::Tweens::MoveAxis(_currentStage->GetNode(), engine::Axis::X, newXpos,
                                      engine::Seconds(_duration))
        .SetEase(_ease);
}

} // namespace zuviva
