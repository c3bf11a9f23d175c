#include "lobby/ingame/TutorialTooltip.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace zuviva {

void TutorialTooltip::Describe(engine::ComponentDescription<TutorialTooltip>& description) {
    description.Required("_characterAnimator", &TutorialTooltip::_characterAnimator)
        .Required("_infoBoxAnimator", &TutorialTooltip::_infoBoxAnimator);
}

std::optional<std::string_view> TutorialTooltip::TemplateFor(int level, int round, int tilesOnBoard, bool isPutTurn) {
    if (!isPutTurn || round != 1 || level > TutorialController::PLAYER_MAX_LEVEL_FOR_TUTORIAL)
        return std::nullopt;
    const auto type = TutorialController::TooltipForBoard(tilesOnBoard);
    return type ? TemplateForPopupType(*type) : std::nullopt;
}

std::optional<std::string_view> TutorialTooltip::TemplateForPopupType(int popupType) {
    switch (popupType) {
    case TutorialController::Tutorial_1:
        return "lobby/ingame/tutorial_1";
    case TutorialController::Tutorial_2:
        return "lobby/ingame/tutorial_2";
    case TutorialController::Tutorial_3:
        return "lobby/ingame/tutorial_3";
    default:
        return std::nullopt;
    }
}

namespace {

/// The tutorial's hold on a tooltip that the screen owns: the screen may go first.
class ShownTooltip final : public ITutorialTooltip {
public:
    explicit ShownTooltip(engine::Ref<TutorialTooltip> tooltip) : _tooltip(std::move(tooltip)) {}
    void Close() override {
        if (_tooltip)
            _tooltip->Close();
    }

private:
    engine::Ref<TutorialTooltip> _tooltip;
};

} // namespace

engine::Task<std::shared_ptr<ITutorialTooltip>> TutorialTooltip::Show(int popupType, engine::Ref<engine::Node> parent) {
    const auto name = TemplateForPopupType(popupType);
    auto* app = engine::Application::Current();
    if (!name || !parent || !app) {
        if (!name)
            engine::LogError("no tutorial tooltip for popup type {}", popupType);
        co_return nullptr;
    }
    auto node = app->Library().Instantiate(*name, parent);
    auto tooltip = node ? node->GetComponent<TutorialTooltip>() : engine::Ref<TutorialTooltip>();
    if (!tooltip)
        co_return nullptr;
    co_return std::make_shared<ShownTooltip>(std::move(tooltip));
}

void TutorialTooltip::Close() {
    (void)CloseAsync();
}

engine::Task<> TutorialTooltip::CloseAsync() {
    if (std::exchange(_closing, true))
        co_return;
    co_await engine::WhenAll(_characterAnimator->PlayAsync(ANIMATION_CHARACTER_OUT),
                             _infoBoxAnimator->PlayAsync(ANIMATION_INFO_OUT));
    GetNode()->Destroy();
}

} // namespace zuviva
