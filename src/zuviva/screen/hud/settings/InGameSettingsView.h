#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class ClipPlayer;
namespace ui {
class CanvasGroup;
class Toggle;
} // namespace ui
} // namespace engine

namespace zuviva {

/// The player's sound, music and vibration switches, kept across restarts by whoever installs them; the screen
/// root installs the app's audio and haptics (`engine::Services::Install<HudSettings>`).
class HudSettings {
public:
    virtual ~HudSettings() = default;
    virtual bool IsSfxOn() const { return _sfx; }
    virtual void SetSfxOn(bool on) { _sfx = on; }
    virtual bool IsMusicOn() const { return _music; }
    virtual void SetMusicOn(bool on) { _music = on; }
    virtual bool IsVibrationOn() const { return _vibration; }
    virtual void SetVibrationOn(bool on) { _vibration = on; }
    virtual bool IsVibrationSupported() const { return true; }

    static HudSettings& Current();

private:
    bool _sfx = true;
    bool _music = true;
    bool _vibration = true;
};

/// The match screen's settings menu: a button that expands sound, music and vibration switches and the rules of
/// the variant, closed again by the button or by a tap anywhere outside it.
class InGameSettingsView : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<InGameSettingsView>& description);

    /// The menu button: opens or closes, and ignores taps while a clip plays.
    void SettingsMenuSwitch();
    void OpenSettingsMenu();
    void CloseSettingsMenu();
    void LockInput(bool isLocked);
    void InstructionsButton();
    void SoundEffectsButton(bool isOn);
    void MusicSoundButton(bool isOn);
    void VibrationbuttonClicked(bool isOn);
    void PlayStartGameAnimation();
    engine::Task<> PlayEndGame();

    bool IsOpen() const { return _isOpen; }
    /// True when the menu opened, false when it closed.
    engine::Event<bool> OpenStateChanged;
    /// The rules entry: the screen shows the rules of the match's variant.
    engine::Event<> InstructionsRequested;

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    engine::Task<> Expand();
    engine::Task<> Collapse();

    engine::Ref<engine::ui::Toggle> _sfxToggle;
    engine::Ref<engine::ui::Toggle> _musicToggle;
    engine::Ref<engine::ui::Toggle> _vibrationToggle;
    engine::Ref<engine::Node> _menu;
    /// Covers the screen behind the open menu, so that a tap outside it closes the menu.
    engine::Ref<engine::Node> _outsideCatcher;
    engine::ClipKey _animationClipIn;
    engine::ClipKey _animationClipOut;
    engine::ClipKey _animationClipExpand;
    engine::ClipKey _animationClipClose;
    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<engine::ui::CanvasGroup> _graphicRaycaster;
    bool _isOpen = false;
    bool _busy = false;
    bool _closing = false;
};

} // namespace zuviva
