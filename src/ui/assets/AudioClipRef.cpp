/*
 * Loads a sound from the catalogue or from the bundles; both routes only fetch the file and share
 * Decode, so they name clips and report failures alike.
 */
#include "ui/assets/AudioClipRef.h"

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

#include <filesystem>

namespace zuviva {
namespace {

std::optional<AudioClipAsset> Decode(std::string_view path, std::optional<TextAsset> file) {
    if (!file)
        return std::nullopt;
    // A clip that cannot be built is logged and becomes an empty result, so a std::exception does
    // not reach the caller. A missing file returns earlier, without a log line.
    try {
        return AudioClipAsset{std::make_shared<const engine::AudioClip>(
            std::filesystem::path(AssetsUtils::ToAssetPath(path)).stem().string(), std::move(file->text))};
    } catch (const std::exception& error) {
        engine::LogError("sound {}: {}", path, error.what());
        return std::nullopt;
    }
}

} // namespace

std::optional<AudioClipAsset> AssetTraits<AudioClipAsset>::FromCatalogue(const AssetCatalogue& catalogue,
                                                                         std::string_view path) {
    return Decode(path, catalogue.LoadText(path));
}

std::optional<AudioClipAsset> AssetTraits<AudioClipAsset>::FromBundles(std::string_view path) {
    return Decode(path, AssetsUtils::GetText(path));
}

} // namespace zuviva
