#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/PlaylistPlayer.h"

namespace engine {

class AudioClip;
class AudioDevice;
struct Voice;

/// Plays named sound groups and playlists: `Service<AudioMixer>()`.
/// The group "Name" is the clip audio/sounds/Name; audio/playlists.xml lists the playlists.
/// With no device everything runs just the same, in silence.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();

    /// Makes the mixer audible. Without a sound device it logs a line and stays silent.
    void OpenDevice();

    /// Throws std::runtime_error for an unknown group.
    void PlaySound(std::string_view group, float volume = 1);
    void StopSound(std::string_view group);
    bool IsSoundPlaying(std::string_view group) const;
    /// A clip of the content by its path without the suffix, such as "slots/sounds/Win", read the first time it is
    /// asked for; null when the content has none.
    std::shared_ptr<AudioClip> Clip(std::string_view path);
    /// Replaces the group's clip, or makes a new group.
    void SetGroupClip(std::string_view group, std::shared_ptr<AudioClip> clip);

    /// Made when first asked for.
    PlaylistPlayer& Player(std::string_view name);
    /// Replaces the playlist's songs, or makes a new playlist.
    void SetPlaylist(std::string_view name, std::vector<Song> songs);
    void PauseAllPlaylists();
    void UnpauseAllPlaylists();
    /// For this run only; SetMusicMuted is the lasting switch.
    void MuteAllPlaylists(bool mute);
    bool ArePlaylistsMuted() const { return _arePlaylistsMuted; }
    /// Silences every sound group for this run only, as an advert does; SetSoundsMuted is the lasting switch.
    void MuteAllSounds(bool mute) { _areSoundsMuted = mute; }
    bool AreSoundsMuted() const { return _areSoundsMuted; }

    /// The two lasting switches, kept in the stored settings. None means never set, which is not muted.
    std::optional<bool> SoundsMuted() const;
    std::optional<bool> MusicMuted() const;
    void SetSoundsMuted(std::optional<bool> muted);
    void SetMusicMuted(std::optional<bool> muted);

    /// The latest groups, playlists and sources' clips that were started, oldest first. Muted sounds are left out.
    const std::deque<std::string>& History() const { return _history; }
    void ClearHistory() { _history.clear(); }

    /// Plays a voice that its caller goes on controlling.
    void Start(const std::shared_ptr<Voice>& voice);
    /// Advances fades and playlists by real time. The frame loop calls it.
    void Update(float seconds);

private:
    friend class PlaylistPlayer;

    const std::vector<Song>& Playlist(std::string_view name);
    void Record(std::string_view name);
    bool IsMuted(const Voice& voice) const;

    std::unique_ptr<AudioDevice> _device;
    std::vector<std::shared_ptr<Voice>> _voices;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _groups;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
    std::map<std::string, std::vector<Song>, std::less<>> _playlists;
    std::map<std::string, PlaylistPlayer, std::less<>> _players;
    std::deque<std::string> _history;
    bool _arePlaylistsMuted = false;
    bool _areSoundsMuted = false;
};

} // namespace engine
