/*
 * Binds the three template strings to field names without the members' leading underscore, so a
 * host's data must use the names given here.
 */
#include "features/tollmere/models/TollmereContentContainer.h"

namespace zuviva {

void TollmereContentContainer::Describe(engine::ComponentDescription<TollmereContentContainer>& description) {
    description.Field("tollmerePopupBase", &TollmereContentContainer::_tollmerePopupBase)
        .Field("tollmereInfoBasePopup", &TollmereContentContainer::_tollmereInfoBasePopup)
        .Field("avatarView", &TollmereContentContainer::_avatarView);
}

} // namespace zuviva
