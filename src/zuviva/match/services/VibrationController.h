#pragma once

namespace zuviva {

/// The haptics library's preset patterns.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// The phone's haptics, as the vibration switch reaches them.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual bool IsSupported() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Play(HapticPreset preset) = 0;
};

/// The vibration switch, kept in the stored settings, over the phone's haptics.
class VibrationController {
public:
    /// No app prefix: the key is shared with earlier versions of the app.
    static constexpr const char* PLAYER_PREFS_IS_VIBRATIONS_ACTIVE = "VibrationsActive";

    explicit VibrationController(IHaptics& haptics);

    bool IsVibrationSupported() const { return _haptics.IsSupported(); }
    bool IsVibrationOn() const { return _haptics.IsEnabled(); }
    /// Writes the stored setting only when the value changes.
    void SetVibrationOn(bool on);
    void Play(HapticPreset preset) { _haptics.Play(preset); }

private:
    // The haptics live as long as the platform layer, which outlives every controller.
    IHaptics& _haptics;
};

} // namespace zuviva
