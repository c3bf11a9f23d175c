/*
 * Plays a playlist as a chain of Voices, a new one for each song, handed to the mixer. The mixer
 * ends a Voice, and Update, called with real seconds, sees that and starts the next song. Volume
 * lives in the player, not the Voice, so it carries over from song to song.
 */
#include "engine/audio/PlaylistPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Voice.h"

namespace engine {

void PlaylistPlayer::StartPlaylist(std::string_view name) {
    // A copy, so replacing the playlist in the mixer leaves the one being played alone.
    _songs = _mixer.Playlist(name);
    _playlistName = std::string(name);
    PlaySong(0);
}

void PlaylistPlayer::PlaySong(std::size_t index) {
    if (_voice)
        _voice->finished = true;
    _songIndex = index;
    _voice = std::make_shared<Voice>();
    _voice->clip = _songs[index].clip;
    _voice->loop = _songs[index].loop;
    _voice->isMusic = true;
    _voice->name = _playlistName;
    _voice->volume = _volume;
    _mixer.Start(_voice);
}

void PlaylistPlayer::Stop() {
    if (_voice)
        _voice->finished = true;
    _voice.reset();
    _playlistName.clear();
    _songs.clear();
}

void PlaylistPlayer::Pause() {
    if (_voice)
        _voice->paused = true;
}

void PlaylistPlayer::Unpause() {
    if (_voice)
        _voice->paused = false;
}

bool PlaylistPlayer::IsPlaying() const {
    return _voice && !_voice->paused && !_voice->finished;
}

bool PlaylistPlayer::IsPaused() const {
    return _voice && _voice->paused;
}

void PlaylistPlayer::FadeToVolume(float volume, float seconds) {
    _targetVolume = volume;
    _fadeSecondsLeft = seconds;
    if (seconds <= 0) {
        _volume = volume;
        if (_voice)
            _voice->volume = volume;
    }
}

void PlaylistPlayer::Update(float seconds) {
    if (_fadeSecondsLeft > 0) {
        // Dividing by the time left makes the fade linear. From 0 to 1 over 2 s with 0.5 s
        // updates: 0.5/2 gives 0.25, then 0.5/1.5 of the remaining 0.75 gives 0.5.
        const float step = std::min(seconds / _fadeSecondsLeft, 1.0f);
        _volume += (_targetVolume - _volume) * step;
        _fadeSecondsLeft -= seconds;
        if (_fadeSecondsLeft <= 0)
            _volume = _targetVolume;
    }
    if (!_voice)
        return;
    _voice->volume = _volume;
    // The mixer marks a song finished when its time is up; the next one follows at once.
    if (_voice->finished && !_voice->loop) {
        if (_songIndex + 1 < _songs.size())
            PlaySong(_songIndex + 1);
        else
            _voice.reset();
    }
}

} // namespace engine
