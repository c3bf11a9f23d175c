#pragma once

#include "ui/assets/ResourceRef.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace zuviva {

/// A sound among the assets: a WAV file of the content or of an open bundle.
struct AudioClipAsset {
    std::shared_ptr<const engine::AudioClip> clip;

    bool operator==(const AudioClipAsset&) const = default;
};

template <>
struct AssetTraits<AudioClipAsset> {
    static std::optional<AudioClipAsset> FromCatalogue(const AssetCatalogue& catalogue, std::string_view path);
    static std::optional<AudioClipAsset> FromBundles(std::string_view path);
};

using AudioClipRef = ResourceRef<AudioClipAsset>;

} // namespace zuviva
