/*
 * Keeps the voices that are playing, and the groups, clips, playlists and players behind them.
 * PlaySound makes a voice for a group and passes it to Start, which drops it if sounds are muted.
 * Update runs the players, advances the voices by the elapsed time, removes the finished ones and
 * submits the rest with their gains. Positions are counted here and not read back from the device,
 * so voices also end when none is open. Muting combines the mixer's own flags with switches kept
 * in StoredSettings.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <stdexcept>

#include <pugixml.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Voice.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/StoredSettings.h"

namespace engine {
namespace {

constexpr std::size_t HistoryLength = 64;
constexpr const char* SoundsMutedKey = "engine_sounds_muted";
constexpr const char* MusicMutedKey = "engine_music_muted";

// No value means that the key was never set or was deleted, which callers can tell apart from a
// stored false.
std::optional<bool> ReadSwitch(const char* key) {
    auto& settings = Service<StoredSettings>();
    if (!settings.HasKey(key))
        return std::nullopt;
    return settings.GetInt(key) != 0;
}

void WriteSwitch(const char* key, std::optional<bool> value) {
    auto& settings = Service<StoredSettings>();
    if (value)
        settings.SetInt(key, *value ? 1 : 0);
    else
        settings.DeleteKey(key);
}

std::shared_ptr<AudioClip> LoadClip(const std::string& name) {
    const std::string file = name + ".wav";
    auto bytes = Service<ContentFolder>().Read(file);
    if (!bytes)
        return nullptr;
    // "audio/sounds/door" gives the clip name "door"; a name without a slash is used whole.
    const auto slash = name.find_last_of('/');
    return std::make_shared<AudioClip>(slash == std::string::npos ? name : name.substr(slash + 1), std::move(*bytes));
}

} // namespace

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

void AudioMixer::OpenDevice() {
    // After a failed attempt `_device` is still null, so the next call tries again.
    if (!_device)
        _device = AudioDevice::Open();
}

void AudioMixer::PlaySound(std::string_view group, float volume) {
    auto found = _groups.find(group);
    if (found == _groups.end()) {
        // Loaded at the group's first play and kept. A clip given through SetGroupClip is found
        // above, and no file is read.
        auto clip = LoadClip("audio/sounds/" + std::string(group));
        if (!clip)
            throw std::runtime_error("Unknown sound group " + std::string(group));
        found = _groups.emplace(std::string(group), std::move(clip)).first;
    }
    auto voice = std::make_shared<Voice>();
    voice->clip = found->second;
    voice->name = std::string(group);
    voice->volume = volume;
    Start(voice);
}

std::shared_ptr<AudioClip> AudioMixer::Clip(std::string_view path) {
    auto found = _clips.find(path);
    if (found == _clips.end()) {
        auto clip = LoadClip(std::string(path));
        // A missing file is not remembered, so a later call looks for it again.
        if (!clip)
            return nullptr;
        found = _clips.emplace(std::string(path), std::move(clip)).first;
    }
    return found->second;
}

void AudioMixer::StopSound(std::string_view group) {
    // A voice taken out here is missing from the next Submit, which is what silences it on the
    // device. Music of the same name plays on.
    std::erase_if(_voices, [&](const auto& voice) { return !voice->isMusic && voice->name == group; });
}

bool AudioMixer::IsSoundPlaying(std::string_view group) const {
    return std::ranges::any_of(
        _voices, [&](const auto& voice) { return !voice->isMusic && voice->name == group && !voice->finished; });
}

void AudioMixer::SetGroupClip(std::string_view group, std::shared_ptr<AudioClip> clip) {
    // Counts for later plays; voices already started hold the old clip themselves.
    _groups.insert_or_assign(std::string(group), std::move(clip));
}

PlaylistPlayer& AudioMixer::Player(std::string_view name) {
    auto found = _players.find(name);
    if (found == _players.end())
        found = _players.emplace(std::string(name), *this).first;
    return found->second;
}

void AudioMixer::SetPlaylist(std::string_view name, std::vector<Song> songs) {
    _playlists.insert_or_assign(std::string(name), std::move(songs));
}

const std::vector<Song>& AudioMixer::Playlist(std::string_view name) {
    if (_playlists.empty()) {
        // The list is read once, on first use; playlists set by code win over it.
        if (auto text = Service<ContentFolder>().Read("audio/playlists.xml")) {
            pugi::xml_document document;
            if (!document.load_string(text->c_str()))
                LogError("audio/playlists.xml is not XML");
            for (auto playlist : document.child("Playlists").children("Playlist")) {
                std::vector<Song> songs;
                for (auto song : playlist.children("Song")) {
                    auto clip = LoadClip(std::string("audio/") + song.attribute("clip").as_string());
                    if (!clip) {
                        LogError("audio/playlists.xml: no clip {}", song.attribute("clip").as_string());
                        continue;
                    }
                    // A song without a `loop` attribute does not loop.
                    songs.push_back({std::move(clip), song.attribute("loop").as_bool()});
                }
                // When a name occurs twice in the file, the first playlist stays.
                _playlists.try_emplace(playlist.attribute("name").as_string(), std::move(songs));
            }
        }
    }
    auto found = _playlists.find(name);
    // A playlist whose clips were all missing is empty and refused as well, so the caller gets at
    // least one song.
    if (found == _playlists.end() || found->second.empty())
        throw std::runtime_error("Unknown or empty playlist " + std::string(name));
    return found->second;
}

void AudioMixer::PauseAllPlaylists() {
    for (auto& [name, player] : _players)
        player.Pause();
}

void AudioMixer::UnpauseAllPlaylists() {
    for (auto& [name, player] : _players)
        player.Unpause();
}

void AudioMixer::MuteAllPlaylists(bool mute) {
    // Takes effect through the gains at the next Update; the songs themselves run on silently.
    _arePlaylistsMuted = mute;
}

std::optional<bool> AudioMixer::SoundsMuted() const {
    return ReadSwitch(SoundsMutedKey);
}

std::optional<bool> AudioMixer::MusicMuted() const {
    return ReadSwitch(MusicMutedKey);
}

void AudioMixer::SetSoundsMuted(std::optional<bool> muted) {
    WriteSwitch(SoundsMutedKey, muted);
}

void AudioMixer::SetMusicMuted(std::optional<bool> muted) {
    WriteSwitch(MusicMutedKey, muted);
}

void AudioMixer::Record(std::string_view name) {
    _history.emplace_back(name);
    // Once 64 names are held, each new one pushes out the oldest.
    if (_history.size() > HistoryLength)
        _history.pop_front();
}

// Either the mixer's flag or the stored switch is enough to mute; a switch that was never set
// counts as not muted.
bool AudioMixer::IsMuted(const Voice& voice) const {
    if (voice.isMusic)
        return _arePlaylistsMuted || MusicMuted().value_or(false);
    return _areSoundsMuted || SoundsMuted().value_or(false);
}

void AudioMixer::Start(const std::shared_ptr<Voice>& voice) {
    // A muted sound is dropped for good, so unmuting does not bring it back. Muted music is still
    // added and advances at gain 0, to be heard from its current position in Update's count, but
    // it is left out of the history.
    if (!voice->isMusic && IsMuted(*voice))
        return;
    if (!IsMuted(*voice))
        Record(voice->name);
    _voices.push_back(voice);
}

void AudioMixer::Update(float seconds) {
    // Players go before the loop over `_voices`, since a voice added through Start during that
    // loop could invalidate its iterators.
    for (auto& [name, player] : _players)
        player.Update(seconds);
    for (auto& voice : _voices) {
        if (voice->paused || voice->finished)
            continue;
        voice->position += seconds;
        const float length = voice->clip ? voice->clip->Length() : 0;
        if (voice->position >= length) {
            // Keeps the overshoot: 10.2 s into a 10 s loop becomes 0.2 s. A voice with no clip or
            // a length of 0 finishes even if it loops, which also avoids a division by zero in
            // fmod.
            if (voice->loop && length > 0)
                voice->position = std::fmod(voice->position, length);
            else
                voice->finished = true;
        }
    }
    // Has to come before the gains are collected, because Submit pairs voices and gains by index.
    std::erase_if(_voices, [](const auto& voice) { return voice->finished; });
    if (_device) {
        std::vector<float> gains;
        gains.reserve(_voices.size());
        for (const auto& voice : _voices)
            gains.push_back(IsMuted(*voice) ? 0.0f : voice->volume);
        _device->Submit(_voices, gains);
    }
}

} // namespace engine
