#include "features/quest/views/QuestStageContainers.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {

// ----- Slots -----

glm::vec3 StageContainer::Position() const {
    return GetNode()->WorldPosition();
}

void StageContainer::SetContainerAsParent(engine::Ref<engine::Component> newStageView) {
    _stageView = std::move(newStageView);
    auto card = _stageView->GetNode();
    card->SetParent(GetNode(), false);
    card->SetLocalScale(glm::vec3(1));
    if (auto rect = card->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    else
        card->SetLocalPosition(glm::vec3(0));
}

// ----- Rows -----

std::vector<engine::Ref<StageContainer>> StagesContainerView::Containers() const {
    std::vector<engine::Ref<StageContainer>> slots;
    if (auto root = _stageContainers.Lock())
        for (const auto& child : root->Children())
            if (auto slot = child->GetComponent<StageContainer>())
                slots.emplace_back(slot);
    return slots;
}

StageContainer& StagesContainerView::Slot(std::size_t index, std::size_t cards) const {
    const auto slots = Containers();
    if (index >= slots.size())
        throw std::out_of_range(
            fmt::format("{}: {} stage cards do not fit into {} slots", GetNode()->Name(), cards, slots.size()));
    return *slots[index].Lock();
}

engine::Task<> StagesContainerView::MoveAllStages() {
    const auto slots = Containers();
    if (slots.empty())
        co_return;
    if (slots.back()->HasStage())
        throw std::logic_error(GetNode()->Name() + ": the last slot must be empty before the cards shift");
    std::vector<std::pair<engine::Ref<engine::Component>, glm::vec3>> moved;
    // From the end, so that each card finds its next slot already free.
    for (std::size_t i = slots.size() - 1; i-- > 0;) {
        auto& slot = *slots[i].Lock();
        if (!slot.HasStage())
            continue;
        moved.emplace_back(slot.StageView(), slot.Position());
        MoveStageFromOldToNewContainer(slot, *slots[i + 1].Lock());
    }
    std::vector<engine::Task<>> moves;
    for (auto& [card, from] : moved)
        moves.push_back(PlayMoveStageTween(card, from));
    for (auto& move : moves)
        co_await std::move(move);
}

void StagesContainerView::MoveStageFromOldToNewContainer(StageContainer& oldContainer, StageContainer& newContainer) {
    auto card = oldContainer.StageView();
    oldContainer.ClearContainer();
    newContainer.SetContainerAsParent(std::move(card));
}

engine::Task<> StagesContainerView::PlayMoveStageTween(engine::Ref<engine::Component> stageView, glm::vec3 position) {
    auto card = stageView->GetNode();
    const glm::vec3 target = card->WorldPosition();
    card->SetWorldPosition(position);
    if (auto rect = card->GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
    auto move = engine::Tweens::Move(card, target, engine::Seconds(_duration));
    if (!_ease.Empty())
        move.SetEase(_ease);
    co_await move;
}

void ClaimedStagesContainerView::Initialize(const std::vector<engine::Ref<engine::Component>>& stages) {
    for (std::size_t i = 0; i < stages.size(); ++i)
        Slot(i, stages.size()).SetContainerAsParent(stages[stages.size() - 1 - i]);
}

glm::vec3 ClaimedStagesContainerView::FirstContainerPosition() const {
    return Slot(0, 1).Position();
}

void ClaimedStagesContainerView::AddStageToClaimedStages(engine::Ref<engine::Component> newStageView) {
    Slot(0, 1).SetContainerAsParent(std::move(newStageView));
}

void UnclaimedStagesContainerView::Initialize(const std::vector<engine::Ref<engine::Component>>& stages) {
    if (stages.empty())
        return;
    const std::size_t slots = Containers().size();
    if (stages.size() > slots)
        Slot(slots, stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i)
        Slot(slots - 1 - i, stages.size()).SetContainerAsParent(stages[i]);
}

engine::Ref<engine::Component> UnclaimedStagesContainerView::FirstUnclaimedStage() const {
    const auto slots = Containers();
    return slots.empty() ? engine::Ref<engine::Component>{} : slots.back()->StageView();
}

void UnclaimedStagesContainerView::RemoveStageFromUnclaimedStages() {
    if (const auto slots = Containers(); !slots.empty())
        slots.back()->ClearContainer();
}

// ----- Buttons -----

void GenericButtonView::Describe(engine::ComponentDescription<GenericButtonView>& description) {
    using V = GenericButtonView;
    description.Field("_buttonText", &V::_buttonText)
        .Field("_shouldPlayAnimations", &V::_shouldPlayAnimations)
        .Field("_enableAnimation", &V::_enableAnimation)
        .Field("_idleAnimation", &V::_idleAnimation)
        .Field("_disableAnimation", &V::_disableAnimation);
}

void GenericButtonView::OnCreated() {
    TakeOwnParts();
}

void GenericButtonView::TakeOwnParts() {
    if (!_button)
        _button = GetNode()->GetComponent<engine::ui::Button>();
    if (!_animation)
        _animation = GetNode()->GetComponent<engine::ClipPlayer>();
}

void GenericButtonView::Initiailize(std::function<void()> onClick) {
    TakeOwnParts();
    if (!_button)
        throw std::logic_error(GetNode()->Name() + ": a generic button needs a button on its own node");
    _button->clicked.Subscribe(*this, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
}

void GenericButtonView::SetButtonText(const std::string& text) {
    if (_buttonText)
        _buttonText->SetText(text);
}

void GenericButtonView::SetInteractable(bool shouldEnable) {
    TakeOwnParts();
    if (_button)
        _button->SetInteractable(shouldEnable);
    std::ignore = HandleAnimations(shouldEnable);
}

bool GenericButtonView::IsInteractable() const {
    return _button && _button->IsInteractable();
}

engine::Task<> GenericButtonView::HandleAnimations(bool isButtonInteractable) {
    if (!_shouldPlayAnimations || !_animation)
        co_return;
    if (!isButtonInteractable) {
        _animation->Play(_disableAnimation);
        co_return;
    }
    co_await _animation->PlayAsync(_enableAnimation);
    // A later change of state took over meanwhile.
    if (_button && _button->IsInteractable())
        _animation->Play(_idleAnimation);
}

// ----- Ribbon -----

void SagaRibbonView::Describe(engine::ComponentDescription<SagaRibbonView>& description) {
    description.Required("_stage", &SagaRibbonView::_stage);
}

void SagaRibbonView::UpdateStageText(int stage) {
    _stage->SetText(std::to_string(stage));
}

} // namespace zuviva
