#pragma once

#include <string>
#include <string_view>

namespace zuviva::slots {

/// The slot service's address and the names of its calls. The address has no built-in value: the host sets it
/// through `ZorvikMain::Init`, and until then nothing is sent.
struct APIDomains {
    /// The service's base address, ending with "/"; empty until the host sets it.
    static inline std::string MainWebDomain;

    static constexpr std::string_view InitThreeSlot = "initThreeReelsSlot";
    static constexpr std::string_view SpinThreeSlot = "spinThreeReelsSlot";
    // The five-reel machine calls the service by the three-reel names.
    static constexpr std::string_view InitFiveSlot = "initThreeReelsSlot";
    static constexpr std::string_view SpinFiveSlot = "spinThreeReelsSlot";

    static bool HasAddress() { return !MainWebDomain.empty(); }
    static std::string InitialiseThreeSlotLink() { return MainWebDomain + std::string(InitThreeSlot); }
    static std::string SpinThreeSlotLink() { return MainWebDomain + std::string(SpinThreeSlot); }
    static std::string InitialiseFiveSlotLink() { return MainWebDomain + std::string(InitFiveSlot); }
    static std::string SpinFiveSlotLink() { return MainWebDomain + std::string(SpinFiveSlot); }
};

} // namespace zuviva::slots
