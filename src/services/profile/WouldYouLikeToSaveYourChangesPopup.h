#pragma once

#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "ui/popups/base/GameplayPopup.h"

#include <optional>

namespace engine::ui {
class Button;
}

namespace zuviva {

/// Asks whether the profile changes that are about to be left are to be sent. No closes it.
class WouldYouLikeToSaveYourChangesPopup : public GameplayPopup {
public:
    static void Describe(engine::ComponentDescription<WouldYouLikeToSaveYourChangesPopup>& description);

    void Initialize(UpdatePlayerDetails details) { _updatedDetails = std::move(details); }
    /// Yes: sends the name and the avatar, once.
    void ApproveProfileChanges();

private:
    engine::Ref<engine::ui::Button> _yesButton;
    std::optional<UpdatePlayerDetails> _updatedDetails;
};

} // namespace zuviva
