/*
 * Plays effects on a small pool of audio sources and music on one dedicated source, and applies
 * the player's volume settings to both. Effects go through PlayClip, which picks a source from the
 * pool. Music is first set with SetBGMusic and then started with PlayBGMusic. Sources outside the
 * pool can join the auxiliary list, which the effect volume and the effect switch cover as well. A
 * muted source is never started here, so mute flags decide whether a play call has any effect.
 */
#include "core/sound/SoundsController.h"

#include <algorithm>

#include "core/log/LoggerController.h"
#include "core/storage/StateController.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Node.h"

namespace zuviva {

namespace {

void LogError(std::string_view message) {
    if (auto logger = LoggerController::Instance())
        logger->LogError(LoggerController::Module::General, message);
}

} // namespace

void SoundsController::OnCreated() {
    // The first controller stays the instance for as long as it lives; one created meanwhile does
    // not replace it.
    if (!_instance.lock())
        _instance = std::static_pointer_cast<SoundsController>(SharedFromThis());
}

// Never null: without a shared state controller, each call makes a fresh one to read the settings
// from.
std::shared_ptr<StateController> SoundsController::State() {
    if (auto state = StateController::Instance())
        return state;
    return std::make_shared<StateController>();
}

// The two slots are left out when unset, but the five numbered sources are included even when
// null, so callers have to check each.
std::vector<SoundsController::Source> SoundsController::EffectSources() const {
    std::vector<Source> sources{m_SFX_Source1, m_SFX_Source2, m_SFX_Source3, m_SFX_Source4, m_SFX_Source5};
    for (const Source& slot : {m_SFX_Slot1, m_SFX_Slot2})
        if (slot)
            sources.push_back(slot);
    return sources;
}

void SoundsController::SetVolumeAndMute(const Source& source, float volume) {
    if (!source)
        return;
    source->SetVolume(volume);
    // Only exactly 0 mutes, and any other volume unmutes again.
    source->SetMute(volume == 0.0f);
}

// The first idle source of 1 to 4 wins: with 1 and 2 playing it is 3. When none is idle, 5 is
// returned even if it is playing, so a new sound takes over from the one there.
SoundsController::Source SoundsController::GetFreeAudioSource() const {
    for (const Source& source : {m_SFX_Source1, m_SFX_Source2, m_SFX_Source3, m_SFX_Source4})
        if (source && !source->IsPlaying())
            return source;
    return m_SFX_Source5;
}

SoundsController::Source SoundsController::PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    Source source = GetFreeAudioSource();
    if (!source)
        return source;
    source->SetClip(clip);
    // A muted source gets the clip but does not start. It is returned all the same, so a non-null
    // result does not mean that something plays.
    if (source->Clip() && !source->Mute()) {
        source->Play();
        source->SetLoop(loop);
        source->SetVolume(source->OutputGroup().contains("SFX") ? State()->GetSFXSetting()
                                                                : State()->GetMusicSetting());
    }
    return source;
}

void SoundsController::StopClip(const Source& audioSource) {
    if (!audioSource)
        return;
    audioSource->Stop();
    // Dropping the source's hold on the clip frees its samples once nobody else plays it.
    audioSource->SetClip(nullptr);
}

void SoundsController::PlayMusic(const Source& source, const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
    if (!source)
        return;
    source->SetClip(clip);
    if (source->Clip() && !source->Mute()) {
        source->Play();
        source->SetLoop(loop);
    }
}

void SoundsController::SetBGMusic(const std::shared_ptr<engine::AudioClip>& bgMusic) {
    // A new clip is only remembered, and what plays now goes on. To change tracks, call
    // PlayBGMusic(true) and then PlayBGMusic(false), as a playing source is not restarted.
    if (!bgMusic)
        StopClip(m_BG_Music_Source);
    m_music = bgMusic;
}

void SoundsController::PlayBGMusic(bool stop) {
    if (!m_BG_Music_Source)
        return;
    // Stopping here keeps the clip on the source, unlike StopClip.
    if (stop)
        m_BG_Music_Source->Stop();
    else if (!m_BG_Music_Source->IsPlaying())
        PlayMusic(m_BG_Music_Source, m_music, true);
}

void SoundsController::ChangeVolume(bool musicChannel, float volume) {
    if (musicChannel) {
        if (!m_BG_Music_Source) {
            LogError("no music sound source assigned");
            return;
        }
        SetVolumeAndMute(m_BG_Music_Source, volume);
        return;
    }
    // Without the auxiliary list the pool's volume stays unchanged too.
    if (!m_aux_audio_sources) {
        LogError("no SFX sound source(s) assigned");
        return;
    }
    for (const Source& source : *m_aux_audio_sources)
        SetVolumeAndMute(source, volume);
    for (const Source& source : EffectSources())
        SetVolumeAndMute(source, volume);
}

void SoundsController::ChannelOnOff(bool musicChannel, bool channelOn) {
    if (!musicChannel) {
        HandleSFX(channelOn);
        return;
    }
    if (!m_BG_Music_Source)
        return;
    // Unmuting has to come first, because PlayMusic does not start a muted source. Switching off
    // takes the clip from the source, but `m_music` still holds it, so switching on can play it
    // again.
    m_BG_Music_Source->SetMute(!channelOn);
    if (channelOn)
        PlayBGMusic(false);
    else
        StopClip(m_BG_Music_Source);
}

void SoundsController::AdjustMusicAndSFX() {
    const float effects = State()->GetSFXSetting();
    const float music = State()->GetMusicSetting();
    ChangeVolume(false, effects);
    ChangeVolume(true, music);
    // Reaches the node's other sources too, by output group: with effects at 0.4 and music at 0.8,
    // a source whose group contains "SFX" gets 0.4 and any other 0.8. Only volumes change in this
    // pass; mute flags stay as ChangeVolume left them.
    if (auto node = GetNode().Lock())
        for (const auto& source : node->GetComponents<engine::AudioSource>())
            if (source)
                source->SetVolume(source->OutputGroup().contains("SFX") ? effects : music);
}

void SoundsController::AdjustSFX(float value) {
    for (const Source& source : EffectSources())
        if (source)
            source->SetVolume(value);
    if (OnSFXVolumeChanged)
        OnSFXVolumeChanged(1);
}

void SoundsController::HandleSFX(bool channelOn) {
    if (!m_aux_audio_sources)
        return;
    // Remembered so that a source added later starts in the same state as the others.
    m_sfx_channels_on = channelOn;
    for (const Source& source : EffectSources())
        if (source)
            source->SetEnabled(channelOn);
    for (const Source& source : *m_aux_audio_sources)
        if (source)
            source->SetEnabled(channelOn);
    if (OnSFXVolumeChanged)
        OnSFXVolumeChanged(channelOn ? 1.0f : 0.0f);
}

void SoundsController::AddIMSBannerAudioSource(const Source& audioSource) {
    if (!m_aux_audio_sources || !audioSource)
        return;
    // Its volume is not set here; it follows the effect setting from the next ChangeVolume on.
    m_aux_audio_sources->push_back(audioSource);
    audioSource->SetEnabled(m_sfx_channels_on);
}

void SoundsController::RemoveIMSBannerAudioSource(const Source& audioSource) {
    if (!m_aux_audio_sources)
        return;
    // Takes out the first match only, so a source added twice has to be removed twice. An unknown
    // source is ignored.
    auto found = std::ranges::find(*m_aux_audio_sources, audioSource);
    if (found != m_aux_audio_sources->end())
        m_aux_audio_sources->erase(found);
}

void SoundsController::CleanAllSFXChannels() {
    // Covers the five numbered sources; the two extra slots and the auxiliary sources keep their
    // clips.
    for (const Source& source : {m_SFX_Source1, m_SFX_Source2, m_SFX_Source3, m_SFX_Source4, m_SFX_Source5})
        if (source)
            source->SetClip(nullptr);
}

void RegisterSounds() {
    engine::RegisterComponent<engine::AudioSource>("AudioSource");
}

} // namespace zuviva
