// The slot machines' place in the sandbox: their calls, under a path of their own.

#include <vector>

#include "sandbox/ServiceHooks.h"
#include "sandbox/slots/SlotService.h"

namespace sandbox {

std::vector<Switch> SlotsSwitches() {
    return {};
}

void InstallSlots(ServiceHooks& hooks) {
    SlotService& slots = hooks.Make<SlotService>(hooks.Host());
    hooks.ServePosts("/slots/", [&slots](const std::string& call, const std::string& token, const std::string& body) {
        return slots.Call(call, token, body);
    });
}

} // namespace sandbox
