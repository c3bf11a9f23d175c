#pragma once

#include <cstdint>
#include <string>

namespace engine::testing {

/// A mono 16-bit WAV of silence.
inline std::string Silence(float seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    const std::uint32_t dataBytes = samples * 2;
    std::string wave;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    wave += "RIFF";
    put(36 + dataBytes, 4);
    wave += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    wave += "data";
    put(dataBytes, 4);
    wave.append(dataBytes, '\0');
    return wave;
}

} // namespace engine::testing
