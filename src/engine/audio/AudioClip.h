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
    /// The same over bytes that stay `owner`'s, such as a bundle's file: the clip keeps the owner, and the bytes are
    /// held once.
    AudioClip(std::string name, std::string_view wave, std::shared_ptr<const void> owner);
    // The clip's view of its bytes may point into the clip itself.
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file's name without folder and extension.
    const std::string& Name() const { return _name; }
    /// In seconds.
    float Length() const { return _length; }
    std::string_view Wave() const { return _wave; }

private:
    /// Reads the length, and refuses what is not a WAV file.
    void Measure();

    std::string _name;
    std::string _owned;
    std::shared_ptr<const void> _owner;
    std::string_view _wave;
    float _length = 0;
};

} // namespace engine
