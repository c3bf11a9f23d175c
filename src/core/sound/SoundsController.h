#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
}

namespace zuviva {

class StateController;

/// The common layer's sound channels: five effect sources, two optional effect slots, a background-music source and
/// the extra sources that other views register (the in-app message banners), with their clips, volumes, mutes and
/// enabled states set from the stored volumes. A concrete subclass in a scene supplies the sources; the first one
/// created is `Instance` for the process. The app has none, so callers check `Instance` first.
class SoundsController : public engine::Component {
public:
    using Source = engine::Ref<engine::AudioSource>;

    /// The first controller created, or none.
    static std::shared_ptr<SoundsController> Instance() { return _instance.lock(); }

    void PlayBGMusic(bool stop);
    /// Sets the volume of the music channel or of every effect source, muting a source whose volume is exactly 0.
    void ChangeVolume(bool musicChannel, float volume);
    void ChannelOnOff(bool musicChannel, bool channelOn);
    /// Applies the stored volumes to every source.
    virtual void AdjustMusicAndSFX();
    /// Enabled only while effects are on.
    void AddIMSBannerAudioSource(const Source& audioSource);
    void RemoveIMSBannerAudioSource(const Source& audioSource);
    /// Clears the clips of the five effect sources.
    void CleanAllSFXChannels();

    /// Raised with 1 when effects are switched on or re-levelled, 0 when they are switched off.
    std::function<void(float)> OnSFXVolumeChanged;

    float Sfx_volume() const { return _sfxVolume; }
    void SetSfx_volume(float volume) { _sfxVolume = volume; }
    float Music_volume() const { return _musicVolume; }
    void SetMusic_volume(float volume) { _musicVolume = volume; }

protected:
    SoundsController() = default;

    void OnCreated() override;

    /// Plays an effect on the next free effect source and returns it, also when nothing was played.
    Source PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    /// The first of sources 1 to 4 that is idle, else source 5.
    Source GetFreeAudioSource() const;
    void StopClip(const Source& audioSource);
    void PlayMusic(const Source& source, const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    /// Stops the music for an empty clip; playing starts only with `PlayBGMusic`.
    void SetBGMusic(const std::shared_ptr<engine::AudioClip>& bgMusic);
    virtual void AdjustSFX(float value);
    virtual void HandleSFX(bool channelOn);

    /// The stored settings' volumes; the instance's, or the engine's stored settings when there is none.
    static std::shared_ptr<StateController> State();

    Source m_SFX_Source1;
    Source m_SFX_Source2;
    Source m_SFX_Source3;
    Source m_SFX_Source4;
    Source m_SFX_Source5;
    Source m_SFX_Slot1;
    Source m_SFX_Slot2;
    Source m_BG_Music_Source;
    /// None stands for a list that was never made: volume changes are then refused.
    std::optional<std::vector<Source>> m_aux_audio_sources = std::vector<Source>{};
    bool m_sfx_channels_on = false;
    std::shared_ptr<engine::AudioClip> m_music;

private:
    /// Sources 1 to 5 and the present slots.
    std::vector<Source> EffectSources() const;
    static void SetVolumeAndMute(const Source& source, float volume);

    static inline std::weak_ptr<SoundsController> _instance;
    float _sfxVolume = 0;
    float _musicVolume = 0;
};

/// Makes the sound source known to content.
void RegisterSounds();

} // namespace zuviva
