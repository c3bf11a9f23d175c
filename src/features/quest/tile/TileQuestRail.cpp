/*
 * Builds the rail's cards from stage data and carries one card per claim through the machine.
 * Cards are sorted into a claimed and an unclaimed container, and a claim runs in order: the gold
 * clip on the first unclaimed card, the way into the machine, then the way out to the claimed
 * side. The into-machine flow takes that card out of its container and keeps it as the current
 * stage, which the way out then uses. When no unclaimed card is left the current stage is empty,
 * and both flows end at once, as for the final prize.
 */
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
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <stdexcept>

namespace zuviva {

// Both arguments are taken by value, so the coroutine keeps its own copies while it waits for the
// clip.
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
    // The claimed look comes after the goods are filled in, so that its enabled state falls on the
    // goods of this stage.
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

// Cards keep the order of `stagesData` within their side: with stages 1 to 5 and the first two
// claimed, the claimed list is 1, 2 and the unclaimed list 3, 4, 5. New cards are added to those
// already in `_cards`, so laying out again needs `ClearStages` first.
void TileQuestRailView::InitializeStages(const std::vector<TileQuestStageData>& stagesData) {
    auto& library = engine::Application::Current()->Library();
    std::vector<engine::Ref<engine::Component>> claimed;
    std::vector<engine::Ref<engine::Component>> unclaimed;
    for (const auto& stage : stagesData) {
        const auto card = library.Instantiate(_stageViewPrefab, GetNode());
        auto view = card ? card->GetComponent<TileQuestStageView>() : engine::Ref<TileQuestStageView>{};
        // A template without the card component stops the layout here, before either container has
        // been given its cards.
        if (!view)
            throw std::runtime_error("The stage card template " + _stageViewPrefab + " has no TileQuestStageView");
        view->Initialize(stage);
        _cards.push_back(card);
        (stage.IsClaimed ? claimed : unclaimed).emplace_back(view);
    }
    _claimedStagesContainer->Initialize(claimed);
    _unclaimedStagesContainer->Initialize(unclaimed);
}

// The containers let go of their cards before the cards are destroyed. The exchange leaves
// `_cards` empty before the loop starts, and a card that is already gone is skipped.
void TileQuestRailView::ClearStages() {
    _claimedStagesContainer->ClearContainers();
    _unclaimedStagesContainer->ClearContainers();
    for (const auto& card : std::exchange(_cards, {}))
        if (const auto node = card.Lock())
            node->DestroyAndDetach();
    _currentStage = {};
}

// The card is looked up in the container because `_currentStage` is set only when the way into the
// machine starts. This therefore has to run before `StartCurrentStageIntoMachineFlow`, which takes
// the card out.
engine::Task<> TileQuestRailView::PlayTurnGoldAnimationForCurrentStage() {
    if (const auto card = _unclaimedStagesContainer->FirstUnclaimedStage().As<TileQuestStageView>())
        co_await card->PlayTurningGoldAnimation();
}

engine::Task<> TileQuestRailView::StartCurrentStageIntoMachineFlow() {
    // The card is read before the container gives it up; afterwards the container could no longer
    // tell which one is being claimed.
    _currentStage = _unclaimedStagesContainer->FirstUnclaimedStage().As<TileQuestStageView>();
    _unclaimedStagesContainer->RemoveStageFromUnclaimedStages();
    if (IsLastStage())
        co_return;
    co_await MoveCurrentStageIntoMachine();
}

engine::Task<> TileQuestRailView::MoveCurrentStageIntoMachine() {
    // The clip is started and not awaited, so the delay below counts from its start and the clip
    // can go on during the tween.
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
    // The cards on both sides and the claimed card move together, and the flow waits for the
    // slowest. The claimed container receives the card only after that, so it does not hold the
    // card while the card's own tween still moves it.
    co_await engine::WhenAll(_claimedStagesContainer->MoveAllStages(), _unclaimedStagesContainer->MoveAllStages(),
                             MoveCurrentStageOutOfMachine());
    _claimedStagesContainer->AddStageToClaimedStages(engine::Ref<engine::Component>(_currentStage));
}

engine::Task<> TileQuestRailView::MoveCurrentStageOutOfMachine() {
    co_await engine::WhenAll(PlayTweenOnCurrentstage(_claimedStagesContainer->FirstContainerPosition().x),
                             _currentStage->PlayMovingOutOfMachineAnimation());
}

// Both callers pass a world x, and only that axis changes; the card keeps its height and depth.
engine::Task<> TileQuestRailView::PlayTweenOnCurrentstage(float newXpos) {
    if (!_currentStage)
        co_return;
    co_await engine::Tweens::MoveAxis(_currentStage->GetNode(), engine::Axis::X, newXpos, engine::Seconds(_duration))
        .SetEase(_ease);
}

} // namespace zuviva
