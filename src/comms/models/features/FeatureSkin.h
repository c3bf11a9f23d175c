#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct Sprite;
class AudioClip;
} // namespace engine

namespace zuviva {

/// The call-to-action texts of a bundle, per language.
namespace BundleMap {

struct Key {
    std::string Lang;
    std::string Text;
};

struct CtaMap {
    std::vector<Key> Keys;
};

struct BundleTextMap {
    CtaMap Cta;
};

} // namespace BundleMap

/// The assets of one remote bundle by name, from which a feature takes its sprites, sounds and templates.
///
/// Templates and animators are content files: they are kept as the paths inside the bundle that the loader reads.
class FeatureSkin {
public:
    template <typename T>
    using Assets = std::map<std::string, T, std::less<>>;

    FeatureSkin(Assets<std::shared_ptr<const engine::Sprite>> sprites,
                Assets<std::shared_ptr<const engine::AudioClip>> sounds, Assets<std::string> gameobjects,
                std::shared_ptr<const BundleMap::BundleTextMap> bundleTextMap, Assets<std::string> animatorControllers,
                Assets<std::shared_ptr<const engine::Sprite>> spriteAssets)
        : sprites(std::move(sprites)),
          sounds(std::move(sounds)),
          gameobjects(std::move(gameobjects)),
          animatorControllers(std::move(animatorControllers)),
          spriteAssets(std::move(spriteAssets)),
          bundleTextMap(std::move(bundleTextMap)) {}

    /// None when the bundle has no such asset.
    std::shared_ptr<const engine::Sprite> Sprite(std::string_view name) const { return Find(sprites, name); }
    std::shared_ptr<const engine::AudioClip> Sound(std::string_view name) const { return Find(sounds, name); }
    /// The template's path inside the bundle; empty when there is none.
    std::string Template(std::string_view name) const { return Find(gameobjects, name); }

    Assets<std::shared_ptr<const engine::Sprite>> sprites;
    Assets<std::shared_ptr<const engine::AudioClip>> sounds;
    Assets<std::string> gameobjects;
    Assets<std::string> animatorControllers;
    Assets<std::shared_ptr<const engine::Sprite>> spriteAssets;
    std::shared_ptr<const BundleMap::BundleTextMap> bundleTextMap;

private:
    template <typename T>
    static T Find(const Assets<T>& assets, std::string_view name) {
        auto found = assets.find(name);
        return found == assets.end() ? T{} : found->second;
    }
};

} // namespace zuviva
