/*
 * Plays one clip at a time by sharing a Voice with the mixer. Play makes a fresh Voice and hands
 * it over; while the source holds it, setters reach the sound through Apply, and Stop marks it
 * finished and lets go. Disabling or destroying the source goes through Stop too.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Voice.h"
#include "engine/object/Service.h"

namespace engine {

void AudioSource::Describe(ComponentDescription<AudioSource>& description) {
    description.Field("clip", &AudioSource::_clipName)
        .Field("volume", &AudioSource::_volume)
        .Field("mute", &AudioSource::_mute)
        .Field("loop", &AudioSource::_loop)
        .Field("output", &AudioSource::_outputGroup);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip)
        return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    Apply();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    Apply();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    Apply();
}

void AudioSource::Play() {
    Stop();
    if (!_clip && !_clipName.empty())
        _clip = Service<AudioMixer>().Clip(_clipName);
    if (!_clip || !Enabled())
        return;
    _voice = std::make_shared<Voice>();
    _voice->clip = _clip;
    _voice->name = _clip->Name();
    // Decided once per Play: a group containing "SFX" is a sound, and anything else, an empty
    // group included, is music. A group set while playing counts from the next Play.
    _voice->isMusic = !_outputGroup.contains("SFX");
    Apply();
    Service<AudioMixer>().Start(_voice);
}

void AudioSource::Stop() {
    if (_voice)
        _voice->finished = true;
    _voice.reset();
}

bool AudioSource::IsPlaying() const {
    return _voice && !_voice->finished;
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnDestroyed() {
    Stop();
}

void AudioSource::Apply() {
    if (!_voice)
        return;
    _voice->volume = _mute ? 0.0f : _volume;
    _voice->loop = _loop;
}

} // namespace engine
