/*
 * Opens and closes the settings menu and hands its three switches on to the shared HudSettings.
 * Opening and closing each run as a task around a clip, and three flags tell the other methods
 * where that task stands. _isOpen holds from the start of the opening to the end of the closing
 * clip, _busy spans either clip, and _closing spans the closing alone. Listeners hear of an
 * opening before its clip and of a closing after it.
 */
#include "zuviva/screen/hud/settings/InGameSettingsView.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Toggle.h"
#include "zuviva/screen/hud/HudEffects.h"

namespace zuviva {

HudSettings& HudSettings::Current() {
    return engine::Service<HudSettings>();
}

void InGameSettingsView::Describe(engine::ComponentDescription<InGameSettingsView>& description) {
    description.Required("_sfxToggle", &InGameSettingsView::_sfxToggle)
        .Required("_musicToggle", &InGameSettingsView::_musicToggle)
        .Required("_vibrationToggle", &InGameSettingsView::_vibrationToggle)
        .Required("_menu", &InGameSettingsView::_menu)
        .Required("_outsideCatcher", &InGameSettingsView::_outsideCatcher)
        .Field("_animationClipIn", &InGameSettingsView::_animationClipIn)
        .Field("_animationClipOut", &InGameSettingsView::_animationClipOut)
        .Field("_animationClipExpand", &InGameSettingsView::_animationClipExpand)
        .Field("_animationClipClose", &InGameSettingsView::_animationClipClose)
        .Action("SettingsMenuSwitch", &InGameSettingsView::SettingsMenuSwitch)
        .Action("CloseSettingsMenu", &InGameSettingsView::CloseSettingsMenu)
        .Action("InstructionsButton", &InGameSettingsView::InstructionsButton);
}

void InGameSettingsView::OnCreated() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
    _graphicRaycaster = GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

void InGameSettingsView::OnStart() {
    auto& settings = HudSettings::Current();
    // The switches take the stored values before the handlers subscribe below, so that filling
    // them in writes nothing back to the settings.
    _sfxToggle->SetIsOn(settings.IsSfxOn(), false);
    _musicToggle->SetIsOn(settings.IsMusicOn(), false);
    _vibrationToggle->SetIsOn(settings.IsVibrationOn(), false);
    // Without vibration support the switch still shows the stored value but cannot be changed.
    _vibrationToggle->SetInteractable(settings.IsVibrationSupported());
    _sfxToggle->valueChanged.Subscribe(*this, [this](bool on) { SoundEffectsButton(on); });
    _musicToggle->valueChanged.Subscribe(*this, [this](bool on) { MusicSoundButton(on); });
    _vibrationToggle->valueChanged.Subscribe(*this, [this](bool on) { VibrationbuttonClicked(on); });
    // A menu opened before this runs stays open.
    if (!_isOpen) {
        _menu->SetActive(false);
        _outsideCatcher->SetActive(false);
    }
}

void InGameSettingsView::SettingsMenuSwitch() {
    // _busy covers the expand and close clips; the test of the player also covers the start and
    // end clips, which set no flag.
    if (_busy || (_animation && _animation->IsPlaying()))
        return;
    if (_isOpen)
        CloseSettingsMenu();
    else
        OpenSettingsMenu();
}

void InGameSettingsView::OpenSettingsMenu() {
    if (_isOpen)
        return;
    // Set before the clip, so a second call during the expansion returns above.
    _isOpen = true;
    OpenStateChanged.Raise(true);
    (void)Expand();
}

engine::Task<> InGameSettingsView::Expand() {
    _busy = true;
    _menu->SetActive(true);
    _outsideCatcher->SetActive(true);
    co_await HudClips::Play(_animation, _animationClipExpand);
    _busy = false;
}

void InGameSettingsView::CloseSettingsMenu() {
    // _isOpen stays true until the closing clip has ended, so _closing is what stops a second
    // close from starting meanwhile.
    if (!_isOpen || _closing)
        return;
    (void)Collapse();
}

engine::Task<> InGameSettingsView::Collapse() {
    _busy = true;
    _closing = true;
    // The menu stops catching outside taps at once, so that a second tap cannot close it twice.
    _outsideCatcher->SetActive(false);
    co_await HudClips::Play(_animation, _animationClipClose);
    // Hidden after the clip, which would otherwise play on an inactive menu.
    _menu->SetActive(false);
    _busy = false;
    _closing = false;
    _isOpen = false;
    // Raised last, with the flags already cleared, so that a listener can open the menu again from
    // its handler.
    OpenStateChanged.Raise(false);
}

void InGameSettingsView::LockInput(bool isLocked) {
    // Does nothing on a node without a canvas group.
    if (_graphicRaycaster) {
        _graphicRaycaster->SetInteractable(!isLocked);
        _graphicRaycaster->SetBlocksRaycasts(!isLocked);
    }
}

void InGameSettingsView::InstructionsButton() {
    // The close goes on as its own task: the request below does not wait for its clip, and goes
    // out even when the menu was closed.
    CloseSettingsMenu();
    InstructionsRequested.Raise();
}

void InGameSettingsView::SoundEffectsButton(bool isOn) {
    HudSettings::Current().SetSfxOn(isOn);
}

void InGameSettingsView::MusicSoundButton(bool isOn) {
    HudSettings::Current().SetMusicOn(isOn);
}

void InGameSettingsView::VibrationbuttonClicked(bool isOn) {
    HudSettings::Current().SetVibrationOn(isOn);
}

void InGameSettingsView::PlayStartGameAnimation() {
    // Starts the clip and returns, unlike PlayEndGame, which the caller can await.
    if (_animation && !_animationClipIn.name.empty())
        _animation->Play(_animationClipIn);
}

engine::Task<> InGameSettingsView::PlayEndGame() {
    co_await HudClips::Play(_animation, _animationClipOut);
}

} // namespace zuviva
