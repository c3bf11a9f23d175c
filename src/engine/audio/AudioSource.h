#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
struct Voice;

/// A sound source on a node: one clip at a time, with its own volume, mute and loop, played through the mixer
/// (`Service<AudioMixer>()`). Its output group names the channel it belongs to, such as "SFX" or "Music". Content
/// names its clip by its path in the content ("clip"), which is read when it first plays. A disabled source plays
/// nothing.
class AudioSource final : public Component {
public:
    static void Describe(ComponentDescription<AudioSource>& description);

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// Replacing the clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    const std::string& OutputGroup() const { return _outputGroup; }
    void SetOutputGroup(std::string group) { _outputGroup = std::move(group); }

    /// Starts the clip from its beginning; nothing without a clip. A muted source plays in silence.
    void Play();
    void Stop();
    /// Started and neither stopped nor at its end.
    bool IsPlaying() const;

protected:
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Apply();

    std::shared_ptr<AudioClip> _clip;
    std::string _clipName;
    std::shared_ptr<Voice> _voice;
    std::string _outputGroup;
    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
};

} // namespace engine
