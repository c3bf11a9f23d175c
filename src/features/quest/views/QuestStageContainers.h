#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Graphic.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ClipPlayer;
} // namespace engine

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace zuviva {

/// One slot of a row of stage cards on the tile quest's rail. The card is any component whose node moves with it.
class StageContainer final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<StageContainer>&) {}

    const engine::Ref<engine::Component>& StageView() const { return _stageView; }
    bool HasStage() const { return static_cast<bool>(_stageView); }
    glm::vec3 Position() const;

    /// The slot holds the card, which stands on the slot's origin at its own size.
    void SetContainerAsParent(engine::Ref<engine::Component> newStageView);
    /// The slot forgets its card, which stays where it is.
    void ClearContainer() { _stageView = {}; }

private:
    engine::Ref<engine::Component> _stageView;
};

/// A row of slots for stage cards. A shift moves every card one slot further along the row, all at once.
class StagesContainerView : public engine::Component {
public:
    template <typename T>
    static void DescribeRow(engine::ComponentDescription<T>& description);

    /// Places the cards of a new popup; more cards than slots is the caller's error and throws.
    virtual void Initialize(const std::vector<engine::Ref<engine::Component>>& stages) = 0;
    /// Shifts every card one slot towards the end of the row; the last slot must be empty, or it throws before any
    /// card has moved.
    engine::Task<> MoveAllStages();
    void MoveStageFromOldToNewContainer(StageContainer& oldContainer, StageContainer& newContainer);
    /// The card's move from a world position to where its slot now holds it.
    engine::Task<> PlayMoveStageTween(engine::Ref<engine::Component> stageView, glm::vec3 position);

    /// The slots, in row order: the children of the row's slot node.
    std::vector<engine::Ref<StageContainer>> Containers() const;
    /// Every slot forgets its card.
    void ClearContainers();

protected:
    StageContainer& Slot(std::size_t index, std::size_t cards) const;

    engine::Ref<engine::Node> _stageContainers;
    float _duration = 1;
    engine::Curve _ease{{{0, 0}, {1, 1}}};
};

/// The row of claimed cards: the newest claim takes the first slot.
class ClaimedStagesContainerView final : public StagesContainerView {
public:
    static void Describe(engine::ComponentDescription<ClaimedStagesContainerView>& description) {
        DescribeRow(description);
    }

    /// The last card of the list goes into the first slot, the one before it into the second, and so on.
    void Initialize(const std::vector<engine::Ref<engine::Component>>& stages) override;
    glm::vec3 FirstContainerPosition() const;
    void AddStageToClaimedStages(engine::Ref<engine::Component> newStageView);
};

/// The row of cards still to claim: the slot next to the machine is the last one.
class UnclaimedStagesContainerView final : public StagesContainerView {
public:
    static void Describe(engine::ComponentDescription<UnclaimedStagesContainerView>& description) {
        DescribeRow(description);
    }

    /// The first card of the list goes into the last slot, the second into the one before it, and so on.
    void Initialize(const std::vector<engine::Ref<engine::Component>>& stages) override;
    /// The card next to the machine, or none.
    engine::Ref<engine::Component> FirstUnclaimedStage() const;
    void RemoveStageFromUnclaimedStages();
};

/// A button of the tile quest popup, with a caption and optional clips as it turns on, idles and turns off.
class GenericButtonView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<GenericButtonView>& description);

    void Initialize(std::function<void()> onClick);
    void SetButtonText(const std::string& text);
    void SetInteractable(bool shouldEnable);
    bool IsInteractable() const;

protected:
    void OnCreated() override;

private:
    /// The button and clips of the view's own node, also for a view that is filled before it first wakes.
    void TakeOwnParts();
    engine::Task<> HandleAnimations(bool isButtonInteractable);

    engine::Ref<engine::ui::Text> _buttonText;
    bool _shouldPlayAnimations = false;
    std::string _enableAnimation;
    std::string _idleAnimation;
    std::string _disableAnimation;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ClipPlayer> _animation;
};

template <typename T>
void StagesContainerView::DescribeRow(engine::ComponentDescription<T>& description) {
    description.Required("_stageContainers", engine::ui::Inherited<T>(&StagesContainerView::_stageContainers))
        .Field("_duration", engine::ui::Inherited<T>(&StagesContainerView::_duration))
        .Field("_ease", engine::ui::Inherited<T>(&StagesContainerView::_ease));
}

} // namespace zuviva
