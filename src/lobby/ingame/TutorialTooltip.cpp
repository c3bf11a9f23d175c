#include "lobby/ingame/TutorialTooltip.h"

#include "engine/anim/Animator.h"
#include "engine/async/WhenAll.h"
#include "engine/scene/Node.h"

namespace zuviva {

void TutorialTooltip::Describe(engine::ComponentDescription<TutorialTooltip>& description) {
    description.Required("_characterAnimator", &TutorialTooltip::_characterAnimator)
        .Required("_infoBoxAnimator", &TutorialTooltip::_infoBoxAnimator);
}

std::optional<std::string_view> TutorialTooltip::TemplateFor(int level, int round, int tilesOnBoard, bool isPutTurn) {
    if (!isPutTurn || round != 1 || level > 2)
        return std::nullopt;
    if (tilesOnBoard == 0)
        return "lobby/ingame/tutorial_1";
    if (tilesOnBoard == 1)
        return "lobby/ingame/tutorial_2";
    if (tilesOnBoard <= 3)
        return "lobby/ingame/tutorial_3";
    return std::nullopt;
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
