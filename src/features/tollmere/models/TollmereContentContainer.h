#pragma once

#include "features/framework/host/adapter/GameAdapterTypes.h"

#include <string>

namespace zuviva {

/// The board game's templates that a host of the feature framework keeps for it: the feature popup, the info popup
/// and the player's avatar.
class TollmereContentContainer : public QuorvaleContentContainerBase {
public:
    static void Describe(engine::ComponentDescription<TollmereContentContainer>& description);

    const std::string& TollmerePopupBase() const { return _tollmerePopupBase; }
    const std::string& TollmereInfoBasePopup() const { return _tollmereInfoBasePopup; }
    const std::string& AvatarView() const { return _avatarView; }

private:
    std::string _tollmerePopupBase;
    std::string _tollmereInfoBasePopup;
    std::string _avatarView;
};

} // namespace zuviva
