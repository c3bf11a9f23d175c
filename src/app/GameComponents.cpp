#include "app/GameComponents.h"

#include "ui/UiComponents.h"
#include "ui/popups/RegisterPopups.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterPopups();
}

} // namespace zuviva
