#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ui/popups/manager/PopupSettings.h"
#include "zuviva/match/services/TutorialController.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Animator;
}

namespace zuviva {

/// The hint that a new player sees on the first turns of the first round: a character and a box of advice.
class TutorialTooltip : public engine::Component {
public:
    static constexpr std::string_view ANIMATION_CHARACTER_OUT = "FTUE_Character_Out";
    static constexpr std::string_view ANIMATION_INFO_OUT = "FTUE_InfoBox_Out";

    static void Describe(engine::ComponentDescription<TutorialTooltip>& description);

    /// The tooltip's template in the popup table for a player's turn, or none when no hint is due: only the user's
    /// Put turns of round 1, up to level 2, with at most three tiles on the board.
    static std::optional<std::string> TemplateFor(const PopupSettings& popups, int level, int round, int tilesOnBoard,
                                                  bool isPutTurn);
    /// The popup table's template of a tutorial popup type; none for any other type, or one the table lacks.
    static std::optional<std::string> TemplateForPopupType(const PopupSettings& popups, int popupType);

    /// Puts the tooltip of a tutorial popup type over `parent`, free-standing, outside the popup queue though its
    /// template comes from the queue's popup table; none when there is no parent, no queue or no such tooltip.
    static engine::Task<std::shared_ptr<ITutorialTooltip>> Show(int popupType, engine::Ref<engine::Node> parent);

    /// Plays both out states together, then goes. Not awaited by the tutorial.
    void Close();
    engine::Task<> CloseAsync();

private:
    engine::Ref<engine::Animator> _characterAnimator;
    engine::Ref<engine::Animator> _infoBoxAnimator;
    bool _closing = false;
};

} // namespace zuviva
