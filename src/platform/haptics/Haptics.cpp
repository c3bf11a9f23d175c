/*
 * Gives each haptic preset the name that the desktop's record of played haptics stores.
 */
#include "platform/haptics/Haptics.h"

namespace zuviva {

std::string_view ToString(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return "Selection";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Warning:
        return "Warning";
    case HapticPreset::Failure:
        return "Failure";
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    case HapticPreset::RigidImpact:
        return "RigidImpact";
    // The last preset leaves the switch for the final return, so every path returns a name, even
    // for a value outside the enumeration.
    case HapticPreset::SoftImpact:
        break;
    }
    return "SoftImpact";
}

} // namespace zuviva
