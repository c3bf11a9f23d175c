#include "app/GameComponents.h"

#include "ui/UiComponents.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
}

} // namespace zuviva
