/*
 * Passes the game's requests for effects and music on to the engine's mixer, which holds the
 * players, the playlists and the stored mute switches. The controller itself remembers just which
 * sound names it has already reported, while the names that features add are shared by the whole
 * process. Music moves between separate playlist players, so a change of screen stops or pauses
 * one player and starts another. Several of the music calls report a failure instead of passing it
 * to the caller.
 */
#include "zuviva/match/services/AudioController.h"

#include "core/log/AppLog.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/async/Waits.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"

namespace zuviva {

namespace {

engine::AudioMixer& Mixer() {
    return engine::Service<engine::AudioMixer>();
}

std::set<std::string, std::less<>>& Added() {
    // One set for all controllers, created on first use, so features can add names before a
    // controller exists.
    static std::set<std::string, std::less<>> names;
    return names;
}

} // namespace

AudioController::AudioController() {
    Mixer().MuteAllPlaylists(!IsMusicOn());
}

bool AudioController::IsSfxOn() const {
    // A switch that was never set counts as on.
    return !Mixer().SoundsMuted().value_or(false);
}

bool AudioController::IsMusicOn() const {
    return !Mixer().MusicMuted().value_or(false);
}

void AudioController::SfxMuteSwitch(bool mute) {
    // This keeps the choice that IsSfxOn reads back; the mute call below acts on the sounds
    // themselves.
    Mixer().SetSoundsMuted(mute);
    // Like the music's: effects that an advert silenced are heard again once the switch is on.
    Mixer().MuteAllSounds(mute);
}

void AudioController::MusicMuteSwitch(bool mute) {
    Mixer().SetMusicMuted(mute);
    // Music that was off at start is heard again as soon as the switch is on.
    Mixer().MuteAllPlaylists(mute);
}

void AudioController::ReapplySwitches() {
    // Each switch is written back with the value just read, so the setting stays as it was and the
    // mixer's mute is brought in line with it. With effects on, this comes down to
    // SfxMuteSwitch(false).
    SfxMuteSwitch(!IsSfxOn());
    MusicMuteSwitch(!IsMusicOn());
}

void AudioController::PlaySound(SfxType type) {
    Mixer().PlaySound(GroupName(type));
}

void AudioController::AddSounds(std::initializer_list<std::string_view> names) {
    for (const auto name : names)
        Added().emplace(name);
}

const std::set<std::string, std::less<>>& AudioController::AddedSounds() {
    return Added();
}

void AudioController::PlaySoundNamed(std::string_view name) {
    // The game's own effects come first: a feature's name that equals one of them plays through
    // its SfxType.
    const auto sfx = SfxByName(name);
    try {
        if (sfx)
            PlaySound(*sfx);
        else if (Added().contains(name))
            Mixer().PlaySound(name);
        else
            throw std::invalid_argument("no such sound effect");
    } catch (const std::exception& error) {
        // The insertion succeeds just the first time for a name, so a clip that repeats a broken
        // sound does not fill the log. The memory belongs to this controller, and a new one
        // reports the name again.
        if (_reportedSounds.emplace(name).second)
            engine::LogWarning("Sound {} could not play: {}", name, error.what());
    }
}

void AudioController::StopSound(SfxType type) {
    Mixer().StopSound(GroupName(type));
}

void AudioController::StartLobbyMusic() {
    // Both other players are stopped before the lobby's starts, so two pieces of music do not
    // overlap. Errors from the mixer reach the caller here, unlike in ResumeLobbyMusic.
    Mixer().Player(GAMEPLAY_PLAYLIST_CONTROLLER).Stop();
    Mixer().Player(FIND_OPPONENT_PLAYLIST_CONTROLLER).Stop();
    Mixer().Player(LOBBY_PLAYLIST_CONTROLLER).StartPlaylist(LOBBY_PLAYLIST);
}

void AudioController::StopLobbyMusic() {
    Mixer().Player(LOBBY_PLAYLIST_CONTROLLER).Stop();
}

void AudioController::ResumeLobbyMusic() {
    try {
        Mixer().Player(FIND_OPPONENT_PLAYLIST_CONTROLLER).Stop();
        // Three cases: a paused player goes on where it was, a stopped one starts the playlist,
        // and one that is already playing is left alone so that its music does not jump back to
        // the start.
        auto& lobby = Mixer().Player(LOBBY_PLAYLIST_CONTROLLER);
        // The first visit to the lobby has nothing to resume.
        if (lobby.IsPaused())
            lobby.Unpause();
        else if (!lobby.IsPlaying())
            lobby.StartPlaylist(LOBBY_PLAYLIST);
    } catch (const std::exception& error) {
        AppLog::ReportError(
            fmt::format("Error unpausing playlist: {}. Exception: {}", LOBBY_PLAYLIST_CONTROLLER, error.what()));
    }
}

void AudioController::StartGameplayMusic() {
    Mixer().Player(LOBBY_PLAYLIST_CONTROLLER).Stop();
    Mixer().Player(FIND_OPPONENT_PLAYLIST_CONTROLLER).Stop();
    Mixer().Player(GAMEPLAY_PLAYLIST_CONTROLLER).StartPlaylist(GAMEPLAY_PLAYLIST);
}

void AudioController::StopGameplayMusic() {
    Mixer().Player(GAMEPLAY_PLAYLIST_CONTROLLER).Stop();
}

void AudioController::StartFindOpponentMusic() {
    // The lobby's music waits under the search, and goes on if it is cancelled.
    Mixer().Player(LOBBY_PLAYLIST_CONTROLLER).Pause();
    auto& player = Mixer().Player(FIND_OPPONENT_PLAYLIST_CONTROLLER);
    // StopFindOpponentMusic leaves this player's volume at 0, so without the reset a second search
    // would be silent.
    player.SetVolume(1);
    player.StartPlaylist(FIND_OPPONENT_PLAYLIST);
}

engine::Task<> AudioController::StopFindOpponentMusic(bool shouldFade) {
    try {
        const float seconds = shouldFade ? 1.0F : 0.0F;
        Mixer().Player(FIND_OPPONENT_PLAYLIST_CONTROLLER).FadeToVolume(0, seconds);
        // The wait lasts as long as the fade, because stopping at once would cut it off. Without a
        // fade both take 0 seconds.
        co_await engine::Delay(engine::Seconds{seconds});
        Mixer().Player(FIND_OPPONENT_PLAYLIST_CONTROLLER).Stop();
    } catch (const std::exception& error) {
        AppLog::ReportError(fmt::format("Error stopping music. Exception: {}", error.what()));
    }
}

void AudioController::PauseAllPlaylists() {
    Mixer().PauseAllPlaylists();
}

void AudioController::TryUnpauseAllPlaylists() {
    try {
        Mixer().UnpauseAllPlaylists();
    } catch (const std::exception& error) {
        AppLog::ReportError(fmt::format("Error in unpause all playlists. Exception: {}", error.what()));
    }
}

void AudioController::MuteDefaultsMusicSfx() {
    Mixer().MuteAllPlaylists(true);
    Mixer().MuteAllSounds(true);
}

void AudioController::UnMuteDefaultsMusicSfx() {
    Mixer().MuteAllPlaylists(!IsMusicOn());
    Mixer().MuteAllSounds(false);
}

void AudioController::PlayExternalPlaylist(std::shared_ptr<engine::AudioClip> clip, bool loop) {
    auto& mixer = Mixer();
    try {
        mixer.PauseAllPlaylists();
        // The clip is copied into the song, not moved, because the error handler below still reads
        // its name.
        mixer.SetPlaylist(DYNAMIC_PLAYLIST, {engine::Song{clip, loop}});
        mixer.Player(DYNAMIC_PLAYLIST_CONTROLLER).StartPlaylist(DYNAMIC_PLAYLIST);
    } catch (const std::exception& error) {
        AppLog::ReportError(fmt::format("Error playing external playlist, clip named: {}. Exception: {}",
                                        clip ? clip->Name() : std::string("none"), error.what()));
        // The other playlists were paused before the failure, and nothing else would set them
        // going again.
        mixer.UnpauseAllPlaylists();
    }
}

void AudioController::StopExternalPlaylist() {
    // Stopped before the others go on, so that the handed-in music is not heard over them.
    Mixer().Player(DYNAMIC_PLAYLIST_CONTROLLER).Stop();
    Mixer().UnpauseAllPlaylists();
}

void AudioController::PlayExternalSound(std::shared_ptr<engine::AudioClip> clip) {
    // The group has to hold the new clip before it is played, or it would play what it held
    // before.
    Mixer().SetGroupClip(DYNAMIC_SOUNDS_GROUP, std::move(clip));
    Mixer().PlaySound(DYNAMIC_SOUNDS_GROUP);
}

void AudioController::StopExternalSound() {
    Mixer().StopSound(DYNAMIC_SOUNDS_GROUP);
}

} // namespace zuviva
