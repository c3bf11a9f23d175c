/*
 * Expands one service list three times: to declare the services' functions, to install them and to
 * gather their switches. A name on the list therefore needs both an Install function and a
 * Switches function, or the program does not link.
 */
#include "sandbox/Services.h"

namespace sandbox {

#define SERVICE(Name)                                                                                                  \
    void Install##Name(ServiceHooks& hooks);                                                                           \
    std::vector<Switch> Name##Switches();
#include "sandbox/ServiceList.inc"
#undef SERVICE

void InstallServices(ServiceHooks& hooks) {
#define SERVICE(Name) Install##Name(hooks);
#include "sandbox/ServiceList.inc"
#undef SERVICE
}

std::vector<Switch> ServiceSwitches() {
    std::vector<Switch> switches;
// The call returns a temporary list, so its elements can be moved out.
#define SERVICE(Name)                                                                                                  \
    for (auto& one : Name##Switches())                                                                                 \
        switches.push_back(std::move(one));
#include "sandbox/ServiceList.inc"
#undef SERVICE
    return switches;
}

} // namespace sandbox
