#include "app/GameComponents.h"

#include "ui/popups/RegisterPopups.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterPopups();
}

} // namespace zuviva
