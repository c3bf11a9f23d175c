#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A sound or a piece of music, from a WAV file.
class AudioClip {
public:
    /// Throws std::runtime_error when the bytes are not a WAV file.
    AudioClip(std::string name, std::string wave);

    /// The file's name without folder and extension.
    const std::string& Name() const { return _name; }
    /// In seconds.
    float Length() const { return _length; }
    std::string_view Wave() const { return _wave; }

private:
    std::string _name;
    std::string _wave;
    float _length = 0;
};

} // namespace engine
