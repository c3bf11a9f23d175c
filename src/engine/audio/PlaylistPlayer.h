#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixer;
struct Voice;

/// An entry of a playlist.
struct Song {
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
};

/// Plays one playlist at a time, song after song. It stops after the last, unless a song loops.
class PlaylistPlayer {
public:
    explicit PlaylistPlayer(AudioMixer& mixer) : _mixer(mixer) {}

    /// Starts from the first song, also when paused. Throws std::runtime_error for an unknown or empty playlist.
    void StartPlaylist(std::string_view name);
    void Stop();
    void Pause();
    void Unpause();

    /// Started and neither paused nor stopped; a muted player still plays.
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Empty when stopped.
    const std::string& PlaylistName() const { return _playlistName; }

    float Volume() const { return _volume; }
    void SetVolume(float volume) { FadeToVolume(volume, 0); }
    /// Runs on real time, and replaces a fade in progress.
    void FadeToVolume(float volume, float seconds);

private:
    friend class AudioMixer;

    void Update(float seconds);
    void PlaySong(std::size_t index);

    AudioMixer& _mixer;
    std::string _playlistName;
    std::vector<Song> _songs;
    std::size_t _songIndex = 0;
    std::shared_ptr<Voice> _voice;
    float _volume = 1;
    float _targetVolume = 1;
    float _fadeSecondsLeft = 0;
};

} // namespace engine
