/*
 * Draws a quest's route of stages, places the player's avatar along it and lets the player collect
 * each waiting prize. The route view pairs its stage nodes with the model's stages by index and
 * gives each a state and a stage model through Init. A stage passes that model to its goods
 * container, which sends the claim, raises an event with the granted goods, and after its closing
 * animation asks the stage to refresh. The route must have its model before it is added, because
 * it draws itself then.
 */
#include "features/quest/saga/SagaRouteViews.h"

#include "common/timers/Timer.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/shell/AppMessages.h"
#include "core/log/AppLog.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "progression/profile/AvatarSettings.h"
#include "ui/text/TextCounter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace zuviva {

namespace {

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

/// A rectangle owns its node's x and y: a move of the node is handed on to it.
void PlaceLocal(engine::Node& node, glm::vec3 local) {
    node.SetLocalPosition(local);
    if (auto rect = node.GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
}

// "A" means claimed and "C" means waiting to be collected. A stage in any other state still shows
// its prize, but without the collect controls.
bool IsClaimed(const QuestStageModel& stage) {
    return stage.state == "A";
}

bool IsWaiting(const QuestStageModel& stage) {
    return stage.state == "C";
}

} // namespace

// ----- A stage's prize -----

void DiceStageGoodsContainer::Describe(engine::ComponentDescription<DiceStageGoodsContainer>& description) {
    using V = DiceStageGoodsContainer;
    // The goods group is used unchecked and is therefore required; the collect container and
    // button are tested before use.
    description.Field("_collectionContainer", &V::_collectionContainer)
        .Required("_goodsGroup", &V::_goodsGroup)
        .Field("_collectBtn", &V::_collectBtn);
}

void DiceStageGoodsContainer::SetModel(std::shared_ptr<QuestStageModel> stageModel,
                                       engine::Ref<SeasonalStageView> stageView) {
    _stageModel = std::move(stageModel);
    _stageView = std::move(stageView);
    const bool waiting = _stageModel && IsWaiting(*_stageModel);
    Show(_collectionContainer, waiting);
    // The route sets its stages up again each time it comes on screen: one tap must send one claim.
    _collectListener.Remove();
    if (waiting && _collectBtn) {
        // An earlier claim may have left the button locked, so a waiting stage unlocks it.
        _collectBtn->SetInteractable(true);
        _collectListener.Add(_collectBtn->clicked, [self = engine::Ref<DiceStageGoodsContainer>::From(*this)] {
            if (self)
                self->onCollectClick();
        });
    }
}

void DiceStageGoodsContainer::onCollectClick() {
    if (!_stageModel)
        return;
    // Locked until a failed reply or a new SetModel unlocks it, so repeated taps do not send the
    // claim again.
    if (_collectBtn)
        _collectBtn->SetInteractable(false);
    const auto quest = DiceQuestController::ForViews();
    if (!quest) {
        // Without a quest controller the tap is answered with a failed result, which unlocks the
        // button and shows the error as a refused claim would.
        OnCollectResponse(QuestClaimResult{false, _stageModel->stageId, nullptr, 0});
        return;
    }
    quest->SendClaimStageReward(
        _stageModel->questId, _stageModel->stageId,
        [self = engine::Ref<DiceStageGoodsContainer>::From(*this)](const QuestClaimResult& result) {
            // The popup may have closed while the reply was on its way.
            if (self)
                self->OnCollectResponse(result);
        });
}

void DiceStageGoodsContainer::OnCollectResponse(const QuestClaimResult& result) {
    if (!result.isSuccess) {
        if (_collectBtn)
            _collectBtn->SetInteractable(true);
        app_popups::ShowMessageOver(MessageSettings{.description = std::string(ERROR_TEXT), .closeButton = true});
        return;
    }
    // The container may have been given another stage while the claim was under way; a reply for
    // the old one is ignored here.
    if (!_stageModel || result.stageId != _stageModel->stageId || !result.goods)
        return;
    // Raised before the closing animation, so listeners receive this node as the starting point
    // while it is still shown.
    OnCollectResponseEvent.Raise(result.goods, GetNode());
    PlayOutAnimation();
}

void DiceStageGoodsContainer::PlayOutAnimation() {
    if (auto animator = GetNode()->GetComponent<engine::Animator>())
        animator->Play(ANIMATION_HASH_CLOSE);
    // The collect controls stay until CLOSE_DELAY_SECONDS has passed. UpdateView then reads the
    // shared stage model again, so the look that follows depends on the state it holds at that
    // moment.
    Timer::Delay(*this, CLOSE_DELAY_SECONDS, [self = engine::Ref<DiceStageGoodsContainer>::From(*this)] {
        if (!self)
            return;
        Show(self->_collectionContainer, false);
        if (auto stage = self->_stageView.Lock())
            stage->UpdateView();
    });
}

void DiceStageGoodsContainer::UpdateGoodsView(const QuestStageModel* model) {
    // The tiles show only for an unclaimed stage that has goods. A null model hides them, and
    // hidden tiles are not filled.
    const bool shown = model && !IsClaimed(*model) && model->goods;
    _goodsGroup->GetNode()->SetActive(shown);
    if (shown)
        _goodsGroup->Initialize(*model->goods);
}

// ----- A stage -----

void SeasonalStageView::Describe(engine::ComponentDescription<SeasonalStageView>& description) {
    using V = SeasonalStageView;
    description.Field("_iconOn", &V::_iconOn)
        .Field("_iconOff", &V::_iconOff)
        .Field("_stageOn", &V::_stageOn)
        .Field("_stageOff", &V::_stageOff)
        .Field("_v", &V::_v)
        .Field("_goodsContainer", &V::_goodsContainer);
}

void SeasonalStageView::Init(State state, std::shared_ptr<QuestStageModel> stageModel) {
    _state = state;
    _stageModel = std::move(stageModel);
    // The container also gets a reference back to this stage, which it uses to refresh it after a
    // collect.
    if (_goodsContainer)
        _goodsContainer->SetModel(_stageModel, engine::Ref<SeasonalStageView>::From(*this));
    UpdateView();
}

// Two separate facts decide the look: the model's claimed state switches the icons, and the
// position on the route switches the stage art. A stage already passed but not yet collected shows
// _iconOn together with _stageOff.
void SeasonalStageView::UpdateView() {
    const bool claimed = _stageModel && IsClaimed(*_stageModel);
    const bool completed = _state == State::Completed;
    Show(_iconOn, !claimed);
    Show(_iconOff, claimed);
    Show(_stageOn, !completed);
    Show(_stageOff, completed);
    Show(_v, claimed);
    onUpdateView.Raise(_state, _stageModel);
    // The stage's own art is already set at this point, so a missing container costs only the
    // prize and is reported.
    if (!_goodsContainer) {
        AppLog::ReportError(GetNode()->Name() + ": a saga stage has no goods container");
        return;
    }
    _goodsContainer->UpdateGoodsView(_stageModel.get());
}

// ----- The route -----

void QuestStagesRouteView::Describe(engine::ComponentDescription<QuestStagesRouteView>& description) {
    using V = QuestStagesRouteView;
    description.Required("_avatarContainer", &V::_avatarContainer)
        .Required("_startPosition", &V::_startPosition)
        .Field("_startPosition_4", &V::_startPosition_4)
        .Required("_percentageText", &V::_percentageText)
        .Required("_stages", &V::_stages)
        .Field("_stages_4", &V::_stages_4)
        .Field("_playerAvatar", &V::_playerAvatar);
}

// Only stores the model; nothing is redrawn until the view is added or UpdateDiceQuestStages is
// called.
void QuestStagesRouteView::SetModel(std::shared_ptr<QuestModel> model) {
    _model = std::move(model);
}

std::vector<engine::Ref<SeasonalStageView>> QuestStagesRouteView::StagesOf(const engine::Ref<engine::Node>& route) {
    std::vector<engine::Ref<SeasonalStageView>> stages;
    if (auto root = route.Lock())
        for (const auto& child : root->Children())
            if (auto stage = child->GetComponent<SeasonalStageView>())
                stages.emplace_back(stage);
    return stages;
}

// Both the quest and the template must agree: with four stages in the model but three stage nodes
// under _stages_4, the ordinary route is used.
bool QuestStagesRouteView::UsesFourStageRoute() const {
    return _model && _model->stagesNum == 4 && StagesOf(_stages_4).size() == 4;
}

std::vector<engine::Ref<SeasonalStageView>> QuestStagesRouteView::Stages() const {
    return StagesOf(UsesFourStageRoute() ? _stages_4 : _stages);
}

void QuestStagesRouteView::OnAdded() {
    BgViewBehaviour::OnAdded();
    if (_playerAvatar && Bg::instance().HasM() && Bg::M().player)
        _playerAvatar->SetSprite(AvatarSettings::AppAvatarSprite(Bg::M().player->avatarId().value_or("")));
    // A completed quest is drawn in its final position at once; a running one plays the move.
    if (_model)
        UpdateDiceQuestStages(!_model->isCompleted());
}

void QuestStagesRouteView::UpdateDiceQuestStages(bool animated) {
    if (!_model || !_model->questStages || _model->questStages->empty())
        return;
    const auto views = Stages();
    const auto& stages = *_model->questStages;
    // The smallest of the three counts bounds the loop, so neither list is read past its end: 5
    // nodes, stagesNum 4 and 4 stages give 4.
    const int n = std::min({static_cast<int>(views.size()), _model->stagesNum, static_cast<int>(stages.size())});
    // The stage nodes stand on their routes, which show and hide with them.
    const bool four = UsesFourStageRoute();
    if (four) {
        Show(_stages->Parent(), false);
        Show(_stages_4->Parent(), true);
    }
    // Keeps the index inside the stage list: with 5 stages, 7 becomes 4 and -1 becomes 0.
    const int idx = std::clamp(_model->currentStageIndex, 0, static_cast<int>(stages.size()) - 1);
    for (int i = 0; i < n; ++i) {
        // With idx 2 and five stages, the first two are Completed, the third is Active and the
        // last two are Off.
        const auto state = i < idx    ? SeasonalStageView::State::Completed
                           : i == idx ? SeasonalStageView::State::Active
                                      : SeasonalStageView::State::Off;
        views[static_cast<std::size_t>(i)]->Init(state, stages[static_cast<std::size_t>(i)]);
    }
    const float p =
        std::clamp(_model->GetStagePercentageComplete(stages[static_cast<std::size_t>(idx)]->stageId), 0.0f, 1.0f);
    // Rounded down, so 100% appears only when the stage is full: 0.995 shows as 99.
    const auto shown = static_cast<std::int64_t>(std::floor(p * 100));

    const engine::Ref<engine::Node> start = four && _startPosition_4 ? _startPosition_4 : _startPosition;
    // Point 0 is the start and point i + 1 is stage i, so the way to stage idx runs from point idx
    // to point idx + 1.
    std::vector<glm::vec3> route{start->WorldPosition()};
    for (const auto& view : views)
        route.push_back(view->GetNode()->WorldPosition());
    const auto at = [&route](int i) {
        // Past the last point the position stays on it. With 5 nodes there are 6 points, and an
        // index of 6 gives point 5.
        return route[static_cast<std::size_t>(std::clamp<int>(i, 0, route.size() - 1))];
    };
    const glm::vec3 from = at(idx);
    // The avatar stands at the share p of the current leg: from x 100 to x 300 with p 0.25 it goes
    // to 150.
    const glm::vec3 goal = from + (at(idx + 1) - from) * p;

    auto avatar = _avatarContainer.Get();
    const auto parent = avatar->Parent();
    // The route is measured in world space but the avatar is moved in its parent's space; without
    // a parent the two are the same.
    const auto local = [&parent](glm::vec3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
    // A move still running from an earlier update would keep pulling the avatar away from where it
    // is placed now.
    engine::Tweens::Kill(*avatar);
    if (animated) {
        // The animated path starts at the beginning of the current leg, not at the route's start,
        // and the percentage counts up from 0.
        PlaceLocal(*avatar, local(from));
        engine::Tweens::MoveLocal(avatar, local(goal), engine::Seconds(AVATAR_MOVE_SECONDS))
            .SetEase(engine::Ease::Linear);
        std::ignore = TextCounter::CountNumbers(*_percentageText, 0, shown, PERCENT_COUNT_SECONDS, {}, "%",
                                                CurrencyFormat::PERCENTAGE);
    } else {
        PlaceLocal(*avatar, local(goal));
        _percentageText->SetText(fmt::format("{}%", shown));
    }
}

} // namespace zuviva
