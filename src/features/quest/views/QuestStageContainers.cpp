/*
 * Moves stage cards along rows of slots and plays a button's clips as it turns on and off. A slot
 * keeps a reference to its card and parents the card's node; a row looks up its slots afresh among
 * the children of its slot node. In a shift the cards change slots first and only then slide over
 * from their old world positions, so the slots are ahead of the screen until the tweens end.
 */
#include "features/quest/views/QuestStageContainers.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/WhenAll.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

#include <stdexcept>

namespace zuviva {

// Slots and rows.

glm::vec3 StageContainer::Position() const {
    return GetNode()->WorldPosition();
}

// An empty reference just empties the slot. A card held before is forgotten, not moved away, so
// its slot is best freed first.
void StageContainer::SetContainerAsParent(engine::Ref<engine::Component> newStageView) {
    _stageView = newStageView;
    if (!newStageView)
        return;
    const auto card = newStageView->GetNode();
    card->SetParent(GetNode(), false);
    card->SetLocalScale(glm::vec3(1));
    if (const auto rect = card->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
    else
        card->SetLocalPosition({0, 0, 0});
}

// Children without a StageContainer are left out, so an index into the result counts slots, not
// child nodes.
std::vector<engine::Ref<StageContainer>> StagesContainerView::Containers() const {
    std::vector<engine::Ref<StageContainer>> slots;
    for (const auto& child : _stageContainers->Children())
        if (auto slot = child->GetComponent<StageContainer>())
            slots.push_back(slot);
    return slots;
}

void StagesContainerView::ClearContainers() {
    for (const auto& slot : Containers())
        slot->ClearContainer();
}

StageContainer& StagesContainerView::Slot(std::size_t index, std::size_t cards) const {
    const auto slots = Containers();
    if (index >= slots.size())
        throw std::length_error("A row of " + std::to_string(slots.size()) + " slots cannot hold " +
                                std::to_string(cards) + " stage cards");
    return *slots[index].Lock();
}

void StagesContainerView::MoveStageFromOldToNewContainer(StageContainer& oldContainer, StageContainer& newContainer) {
    // A copy, since StageView() returns a reference to the very field that ClearContainer empties.
    auto card = oldContainer.StageView();
    oldContainer.ClearContainer();
    newContainer.SetContainerAsParent(std::move(card));
}

engine::Task<> StagesContainerView::MoveAllStages() {
    const auto slots = Containers();
    // With the last slot free, i + 1 below stays in range. Of three slots with cards in 0 and 1,
    // the card in 1 goes to 2, then the one in 0 goes to 1, and slot 0 ends up free.
    if (!slots.empty() && slots.back()->HasStage())
        throw std::logic_error("The last slot of a row of stages must be free before a shift");
    std::vector<std::pair<engine::Ref<engine::Component>, glm::vec3>> moved;
    // From the end, so that each slot is free when its card arrives.
    for (std::size_t i = slots.size(); i-- > 0;)
        if (slots[i]->HasStage()) {
            // The position is read before the card changes slots, as the tween starts from there.
            moved.emplace_back(slots[i]->StageView(), slots[i]->Position());
            MoveStageFromOldToNewContainer(*slots[i].Lock(), *slots[i + 1].Lock());
        }
    std::vector<engine::Task<>> tweens;
    for (const auto& [card, from] : moved)
        tweens.push_back(PlayMoveStageTween(card, from));
    co_await engine::WhenAll(std::move(tweens));
}

engine::Task<> StagesContainerView::PlayMoveStageTween(engine::Ref<engine::Component> stageView, glm::vec3 position) {
    if (!stageView)
        co_return;
    const auto card = stageView->GetNode();
    // The card already hangs in its new slot, so where it stands now is the goal; it is then put
    // back to its start.
    const glm::vec3 target = card->WorldPosition();
    card->SetWorldPosition(position);
    co_await engine::Tweens::Move(card, target, engine::Seconds(_duration)).SetEase(_ease);
}

void ClaimedStagesContainerView::Initialize(const std::vector<engine::Ref<engine::Component>>& stages) {
    for (std::size_t i = 0; i < stages.size(); ++i)
        Slot(i, stages.size()).SetContainerAsParent(stages[stages.size() - 1 - i]);
}

glm::vec3 ClaimedStagesContainerView::FirstContainerPosition() const {
    const auto slots = Containers();
    return slots.empty() ? GetNode()->WorldPosition() : slots.front()->Position();
}

// The first slot takes the card whatever it holds, so the row is shifted with MoveAllStages
// beforehand to keep the previous claim in a slot.
void ClaimedStagesContainerView::AddStageToClaimedStages(engine::Ref<engine::Component> newStageView) {
    if (const auto slots = Containers(); !slots.empty())
        slots.front()->SetContainerAsParent(std::move(newStageView));
}

void UnclaimedStagesContainerView::Initialize(const std::vector<engine::Ref<engine::Component>>& stages) {
    const std::size_t count = Containers().size();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // The unsigned count - 1 - i would wrap here, so Slot is asked for index `count`, which
        // throws. With three slots and four cards, three are placed before the throw.
        if (i >= count)
            Slot(count, stages.size());
        Slot(count - 1 - i, stages.size()).SetContainerAsParent(stages[i]);
    }
}

engine::Ref<engine::Component> UnclaimedStagesContainerView::FirstUnclaimedStage() const {
    const auto slots = Containers();
    return slots.empty() ? engine::Ref<engine::Component>{} : slots.back()->StageView();
}

void UnclaimedStagesContainerView::RemoveStageFromUnclaimedStages() {
    if (const auto slots = Containers(); !slots.empty())
        slots.back()->ClearContainer();
}

// Buttons.

void GenericButtonView::Describe(engine::ComponentDescription<GenericButtonView>& description) {
    using V = GenericButtonView;
    description.Field("_buttonText", &V::_buttonText)
        .Field("_shouldPlayAnimations", &V::_shouldPlayAnimations)
        .Field("_enableAnimation", &V::_enableAnimation)
        .Field("_idleAnimation", &V::_idleAnimation)
        .Field("_disableAnimation", &V::_disableAnimation);
}

void GenericButtonView::OnCreated() {
    engine::Component::OnCreated();
    TakeOwnParts();
}

// Parts found earlier are kept, so repeated calls from OnCreated, Initialize and SetInteractable
// do no harm.
void GenericButtonView::TakeOwnParts() {
    if (!_button)
        _button = GetNode()->GetComponent<engine::ui::Button>();
    if (!_animation)
        _animation = GetNode()->GetComponent<engine::ClipPlayer>();
}

void GenericButtonView::Initialize(std::function<void()> onClick) {
    TakeOwnParts();
    if (!_button)
        return;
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
    // The task is not awaited, so the caller does not wait for the clips.
    std::ignore = HandleAnimations(shouldEnable);
}

// Also false while no button has been found, as this does not look for one.
bool GenericButtonView::IsInteractable() const {
    return _button && _button->Interactable();
}

engine::Task<> GenericButtonView::HandleAnimations(bool isButtonInteractable) {
    if (!_shouldPlayAnimations || !_animation)
        co_return;
    if (!isButtonInteractable) {
        if (!_disableAnimation.empty())
            _animation->Play(_disableAnimation);
        co_return;
    }
    // The idle waits for the enable clip to end; an empty name skips that clip.
    if (!_enableAnimation.empty())
        co_await _animation->PlayAsync(_enableAnimation);
    // Turned off again meanwhile: the idle would light it up.
    if (_button && _button->Interactable() && !_idleAnimation.empty())
        _animation->Play(_idleAnimation);
}

} // namespace zuviva
