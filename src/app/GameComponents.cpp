#include "app/GameComponents.h"

#include "core/views/AppScenes.h"
#include "ui/UiComponents.h"
#include "ui/popups/RegisterPopups.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterPopups();
    RegisterCore();
}

} // namespace zuviva
