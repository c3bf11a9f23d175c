#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    SoftImpact,
};
std::string_view ToString(HapticPreset preset);

/// The phone's vibrations: preset patterns and vibration clips, and a switch for them all.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool IsSupported() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Play(HapticPreset preset) = 0;
    virtual void PlayClip(std::string clip) = 0;
};

/// Haptics on a desktop: silent, with a record of what would have been felt while enabled.
class DesktopHaptics final : public Haptics {
public:
    bool IsSupported() const override { return true; }
    bool IsEnabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void Play(HapticPreset preset) override {
        if (_enabled)
            played.emplace_back(ToString(preset));
    }
    void PlayClip(std::string clip) override {
        if (_enabled)
            played.push_back("clip:" + clip);
    }

    /// Preset names and "clip:" + clip names, in order.
    std::vector<std::string> played;

private:
    bool _enabled = true;
};

} // namespace zuviva
