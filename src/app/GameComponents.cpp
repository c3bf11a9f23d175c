#include "app/GameComponents.h"

#include "progression/RegisterProgressionViews.h"
#include "ui/UiComponents.h"

namespace zuviva {

void RegisterGameComponents() {
    RegisterUiComponents();
    RegisterProgressionViews();
}

} // namespace zuviva
