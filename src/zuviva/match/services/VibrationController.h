#pragma once

#include "platform/haptics/Haptics.h"

#include <string>

namespace zuviva {

/// The vibration switch, kept in the stored settings, over the phone's haptics.
class VibrationController {
public:
    /// No app prefix: the key is shared with earlier versions of the app.
    static constexpr const char* PLAYER_PREFS_IS_VIBRATIONS_ACTIVE = "VibrationsActive";

    explicit VibrationController(Haptics& haptics);

    bool IsVibrationSupported() const { return _haptics.IsSupported(); }
    bool IsVibrationOn() const { return _haptics.IsEnabled(); }
    /// Writes the stored setting only when the value changes.
    void SetVibrationOn(bool on);
    void Play(HapticPreset preset) { _haptics.Play(preset); }
    void Play(std::string clip) { _haptics.PlayClip(std::move(clip)); }

private:
    // The haptics live as long as the platform layer, which outlives every controller.
    Haptics& _haptics;
};

} // namespace zuviva
