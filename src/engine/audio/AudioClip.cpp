/*
 * Holds a WAV file's bytes, its own or an owner's, and decodes them once on construction to check
 * them and work out the length; the decoded samples are freed again.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include <SDL.h>

namespace engine {

AudioClip::AudioClip(std::string name, std::string wave) : _name(std::move(name)), _owned(std::move(wave)) {
    _wave = _owned;
    Measure();
}

AudioClip::AudioClip(std::string name, std::string_view wave, std::shared_ptr<const void> owner)
    : _name(std::move(name)), _owner(std::move(owner)), _wave(wave) {
    Measure();
}

void AudioClip::Measure() {
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* reader = SDL_RWFromConstMem(_wave.data(), static_cast<int>(_wave.size()));
    if (!reader || !SDL_LoadWAV_RW(reader, 1, &format, &samples, &length))
        throw std::runtime_error("The sound " + _name + " is not a WAV file: " + SDL_GetError());
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    // 176400 bytes of 16-bit stereo at 44100 Hz have 4 bytes a frame, so 44100 frames or 1 second.
    _length = frameBytes > 0 && format.freq > 0 ? static_cast<float>(length / frameBytes) / format.freq : 0;
    SDL_FreeWAV(samples);
}

} // namespace engine
