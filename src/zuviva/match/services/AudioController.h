#pragma once

#include "zuviva/match/services/SfxType.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/object/Object.h"

namespace engine {
class AudioClip;
}

namespace zuviva {

/// The game's sounds and music over the engine's mixer: effects by type, the lobby, match and find-opponent
/// playlists, music handed in at run time, and the lasting mute switches.
class AudioController final : public engine::Object {
public:
    static constexpr std::string_view LOBBY_PLAYLIST_CONTROLLER = "LobbyPlaylistController";
    static constexpr std::string_view GAMEPLAY_PLAYLIST_CONTROLLER = "InGamePlaylistController";
    static constexpr std::string_view FIND_OPPONENT_PLAYLIST_CONTROLLER = "FindOpponentPlaylistController";
    static constexpr std::string_view DYNAMIC_PLAYLIST_CONTROLLER = "DynamicPlaylistController";
    static constexpr std::string_view LOBBY_PLAYLIST = "Lobby";
    static constexpr std::string_view GAMEPLAY_PLAYLIST = "Game";
    static constexpr std::string_view FIND_OPPONENT_PLAYLIST = "Find Opponent";
    static constexpr std::string_view DYNAMIC_PLAYLIST = "Dynamic";
    static constexpr std::string_view DYNAMIC_SOUNDS_GROUP = "Dynamic_Sounds";

    AudioController();

    bool IsSfxOn() const;
    bool IsMusicOn() const;
    void SfxMuteSwitch(bool mute);
    void MusicMuteSwitch(bool mute);
    /// What the lobby and the match screen do when they are enabled: the sound follows the player's switches again,
    /// also after an advert that never gave it back.
    void ReapplySwitches();

    void PlaySound(SfxType type);
    /// Plays the effect named as clips and popups name it: one of the game's or one that a feature added. A name
    /// that is neither, or a sound that cannot play, is logged once per name and stops nobody: a missing sound leaves
    /// a screen silent, never stuck.
    void PlaySoundNamed(std::string_view name);
    /// Adds effects that a feature's screens play by name, each the mixer's sound group of that name, for the
    /// process.
    static void AddSounds(std::initializer_list<std::string_view> names);
    /// The effects that the features added, by name.
    static const std::set<std::string, std::less<>>& AddedSounds();
    void StopSound(SfxType type);

    /// One of the lobby, match and find-opponent playlists plays at a time: starting one stops the others, and the
    /// search pauses the lobby's music.
    void StartLobbyMusic();
    void StopLobbyMusic();
    /// Also ends the search's music; starts the lobby's when it was never started.
    void ResumeLobbyMusic();
    void StartGameplayMusic();
    void StopGameplayMusic();
    void StartFindOpponentMusic();
    /// Fades out over a second first when asked to.
    engine::Task<> StopFindOpponentMusic(bool shouldFade);
    void PauseAllPlaylists();
    void TryUnpauseAllPlaylists();

    /// Silences music and effects while an advert runs, and gives back what the player's switches allow. The
    /// switches themselves are never touched, so quitting during an advert, or a second one, loses no setting.
    void MuteDefaultsMusicSfx();
    void UnMuteDefaultsMusicSfx();

    void PlayExternalPlaylist(std::shared_ptr<engine::AudioClip> clip, bool loop);
    void StopExternalPlaylist();
    void PlayExternalSound(std::shared_ptr<engine::AudioClip> clip);
    void StopExternalSound();

private:
    std::set<std::string, std::less<>> _reportedSounds;
};

} // namespace zuviva
