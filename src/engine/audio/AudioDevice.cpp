/*
 * Plays voices through SDL by mixing decoded stereo floats in a callback on the audio thread.
 * Submit turns the main thread's voices into a new list of Playing entries and puts it in place
 * under the mutex. Callback hands SDL's buffer to Mix, which reads that list and advances its
 * cursors under the same mutex. Decode converts a clip to the device's rate on its first use and
 * caches the samples.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

/// A clip as stereo floats at the device's rate.
struct AudioDevice::Samples {
    // Left and right alternate, so the size is twice the number of frames.
    std::vector<float> frames;
};

// One voice as the audio thread plays it. `voice` identifies the entry from one Submit to the
// next, and `cursor` counts single floats in `samples`, not frames.
struct AudioDevice::Playing {
    std::shared_ptr<Voice> voice;
    std::shared_ptr<Samples> samples;
    float gain = 0;
    std::size_t cursor = 0;
    // Copies, so that the audio thread never reads what the main thread writes.
    bool loop = false;
    bool paused = false;
};

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo("No sound device ({}); playing silently", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // In frames: at 44100 Hz, one callback fills about 23 ms.
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // The last 0 allows no deviation from `wanted`: SDL converts for hardware that differs, so Mix
    // can count on two float channels.
    device->_id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->_id == 0) {
        LogInfo("No sound device ({}); playing silently", SDL_GetError());
        return nullptr;
    }
    device->_rate = obtained.freq;
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(device->_id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    // Closing waits for a running callback to end, so Mix does not use members that are being
    // destroyed.
    if (_id != 0)
        SDL_CloseAudioDevice(_id);
}

std::shared_ptr<AudioDevice::Samples> AudioDevice::Decode(const std::shared_ptr<AudioClip>& clip) {
    if (auto found = _decoded.find(clip.get()); found != _decoded.end())
        return found->second;
    auto samples = std::make_shared<Samples>();
    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    const auto wave = clip->Wave();
    SDL_RWops* reader = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (reader && SDL_LoadWAV_RW(reader, 1, &format, &bytes, &length)) {
        SDL_AudioCVT convert{};
        if (SDL_BuildAudioCVT(&convert, format.format, format.channels, format.freq, AUDIO_F32SYS, 2, _rate) >= 0) {
            // SDL converts in place and the data may grow on the way: 1000 bytes with a `len_mult`
            // of 4 need a buffer of 4000.
            std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(1, convert.len_mult));
            std::memcpy(buffer.data(), bytes, length);
            convert.buf = buffer.data();
            convert.len = static_cast<int>(length);
            if (convert.needed == 0 || SDL_ConvertAudio(&convert) == 0) {
                // Without a needed conversion SDL_ConvertAudio is not called and `len_cvt` is not
                // filled in, so the source length counts.
                const std::size_t converted = convert.needed ? convert.len_cvt : length;
                samples->frames.resize(converted / sizeof(float));
                std::memcpy(samples->frames.data(), buffer.data(), samples->frames.size() * sizeof(float));
            }
        }
        SDL_FreeWAV(bytes);
    }
    // A clip that could not be decoded is cached too, with no frames; it is not tried again, and
    // Mix skips it.
    _decoded[clip.get()] = samples;
    return samples;
}

void AudioDevice::Submit(const std::vector<std::shared_ptr<Voice>>& voices, const std::vector<float>& gains) {
    std::vector<Playing> next;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const auto& voice = voices[i];
        auto old = std::ranges::find_if(_playing, [&](const Playing& playing) { return playing.voice == voice; });
        if (old != _playing.end()) {
            next.push_back(*old);
            next.back().gain = gains[i];
            next.back().loop = voice->loop;
            next.back().paused = voice->paused;
        } else {
            // Decoding comes before the lock, so a long conversion does not hold up the audio
            // thread.
            auto samples = Decode(voice->clip);
            // Doubling after the cut to whole frames keeps the index even, on a left sample: 0.5 s
            // at 44100 Hz is frame 22050, index 44100.
            const auto start = static_cast<std::size_t>(voice->position * _rate) * 2;
            next.push_back(
                {voice, samples, gains[i], std::min(start, samples->frames.size()), voice->loop, voice->paused});
        }
    }
    std::lock_guard lock(_mutex);
    // The audio thread advanced the cursors meanwhile: keep its positions for the voices that carry on.
    for (auto& playing : next) {
        auto current = std::ranges::find_if(_playing, [&](const Playing& p) { return p.voice == playing.voice; });
        if (current != _playing.end())
            playing.cursor = current->cursor;
    }
    _playing = std::move(next);
}

void AudioDevice::Callback(void* device, unsigned char* stream, int length) {
    // Mix adds to what the buffer holds, so it has to start as silence.
    std::memset(stream, 0, static_cast<std::size_t>(length));
    static_cast<AudioDevice*>(device)->Mix(reinterpret_cast<float*>(stream),
                                           length / static_cast<int>(2 * sizeof(float)));
}

void AudioDevice::Mix(float* out, int frames) {
    std::lock_guard lock(_mutex);
    for (auto& playing : _playing) {
        // The cursor stays put meanwhile, so the voice carries on from where it was last heard.
        if (playing.paused || playing.gain <= 0)
            continue;
        const auto& source = playing.samples->frames;
        // An empty source would be read out of bounds after a loop's jump back to 0.
        if (source.empty())
            continue;
        for (int i = 0; i < frames * 2; ++i) {
            if (playing.cursor >= source.size()) {
                if (!playing.loop)
                    break;
                playing.cursor = 0;
            }
            // Clamps after each voice, so their order can matter: 0.8 + 0.5 becomes 1.0, and a
            // further -0.4 gives 0.6, not 0.9.
            out[i] = std::clamp(out[i] + source[playing.cursor++] * playing.gain, -1.0f, 1.0f);
        }
    }
}

} // namespace engine
