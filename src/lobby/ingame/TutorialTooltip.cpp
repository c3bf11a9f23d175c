/*
 * Chooses, shows and removes the tutorial hints of a match. TemplateFor decides by turn, round,
 * level and board whether a hint is due. Show creates one by popup type under a given node and
 * returns a handle, whose Close plays the exit animations and then destroys the node.
 */
#include "lobby/ingame/TutorialTooltip.h"

#include "engine/anim/animator/Animator.h"
#include "engine/app/Application.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

void TutorialTooltip::Describe(engine::ComponentDescription<TutorialTooltip>& description) {
    description.Required("_characterAnimator", &TutorialTooltip::_characterAnimator)
        .Required("_infoBoxAnimator", &TutorialTooltip::_infoBoxAnimator);
}

std::optional<std::string> TutorialTooltip::TemplateFor(const PopupSettings& popups, int level, int round,
                                                        int tilesOnBoard, bool isPutTurn) {
    // The level limit is inclusive: a player exactly at PLAYER_MAX_LEVEL_FOR_TUTORIAL still gets
    // hints.
    if (!isPutTurn || round != 1 || level > TutorialController::PLAYER_MAX_LEVEL_FOR_TUTORIAL)
        return std::nullopt;
    const auto type = TutorialController::TooltipForBoard(tilesOnBoard);
    return type ? TemplateForPopupType(popups, *type) : std::nullopt;
}

std::optional<std::string> TutorialTooltip::TemplateForPopupType(const PopupSettings& popups, int popupType) {
    // The cast to PopupType is reached only for the three tutorial values, so an arbitrary number
    // is never looked up in the popup table.
    switch (popupType) {
    case TutorialController::Tutorial_1:
    case TutorialController::Tutorial_2:
    case TutorialController::Tutorial_3:
        return popups.GetPopupAsset(static_cast<PopupType>(popupType));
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
        // The reference tests false once the screen has destroyed the tooltip, so a late Close
        // does nothing.
        if (_tooltip)
            _tooltip->Close();
    }

private:
    engine::Ref<TutorialTooltip> _tooltip;
};

} // namespace

engine::Task<std::shared_ptr<ITutorialTooltip>> TutorialTooltip::Show(int popupType, engine::Ref<engine::Node> parent) {
    const engine::Ref<BgPopupManager> queue = BgPopupManager::Current();
    auto* app = engine::Application::Current();
    if (!queue || !parent || !app)
        co_return nullptr;
    const auto name = TemplateForPopupType(queue->Settings(), popupType);
    if (!name) {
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
    // exchange returns the earlier value, so only the first call goes on. A later call returns at
    // once, even while the animations still play, so its end does not mean that the node is gone.
    if (std::exchange(_closing, true))
        co_return;
    // Waits for the longer of the two animations; destroying the node sooner would cut it off.
    co_await engine::WhenAll(_characterAnimator->PlayAsync(ANIMATION_CHARACTER_OUT),
                             _infoBoxAnimator->PlayAsync(ANIMATION_INFO_OUT));
    GetNode()->Destroy();
}

} // namespace zuviva
