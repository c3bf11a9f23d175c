/*
 * Takes the stored vibration switch into the haptics on construction, where a missing setting
 * counts as on, and afterwards changes both together, with the haptics' own flag as the current
 * value.
 */
#include "zuviva/match/services/VibrationController.h"

#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"

namespace zuviva {

VibrationController::VibrationController(Haptics& haptics) : _haptics(haptics) {
    if (_haptics.IsSupported())
        SetVibrationOn(engine::Service<engine::StoredSettings>().GetInt(PLAYER_PREFS_IS_VIBRATIONS_ACTIVE, 1) == 1);
}

void VibrationController::SetVibrationOn(bool on) {
    if (_haptics.IsEnabled() == on)
        return;
    _haptics.SetEnabled(on);
    engine::Service<engine::StoredSettings>().SetInt(PLAYER_PREFS_IS_VIBRATIONS_ACTIVE, on ? 1 : 0);
}

} // namespace zuviva
