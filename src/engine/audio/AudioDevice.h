#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Voice.h"

namespace engine {

/// The sound card: mixes the voices that the mixer hands it, on the audio thread.
class AudioDevice {
public:
    /// Null when there is no sound device; the reason is logged.
    static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice();

    /// What each voice should sound like now. Called from the main thread after every change.
    void Submit(const std::vector<std::shared_ptr<Voice>>& voices, const std::vector<float>& gains);

private:
    struct Playing;
    struct Samples;

    AudioDevice() = default;
    static void Callback(void* device, unsigned char* stream, int length);
    void Mix(float* out, int frames);
    std::shared_ptr<Samples> Decode(const std::shared_ptr<AudioClip>& clip);

    unsigned _id = 0;
    int _rate = 44100;
    std::mutex _mutex;
    std::vector<Playing> _playing;
    std::map<const AudioClip*, std::shared_ptr<Samples>> _decoded;
};

} // namespace engine
