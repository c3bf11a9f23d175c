#pragma once

namespace zuviva::slots {

/// Makes the slot module's components known to content. Only a host of the module calls it: the app has none.
void RegisterSlots();

} // namespace zuviva::slots
