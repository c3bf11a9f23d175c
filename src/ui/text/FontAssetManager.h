#pragma once

#include "common/frame/SingletonBehaviour.h"
#include "ui/assets/ResourceRef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// A font that texts can be set in: the name that text elements carry, which the text engine draws with `key`.
struct FontAsset {
    std::string name;
    std::string key;

    bool operator==(const FontAsset&) const = default;
};

template <>
struct AssetTraits<FontAsset> {
    /// A font file of the content's font folder, by its path; the text engine learns it under the file's name.
    static std::optional<FontAsset> FromCatalogue(const AssetCatalogue& catalogue, std::string_view path);
    /// Bundles carry no fonts.
    static std::optional<FontAsset> FromBundles(std::string_view) { return std::nullopt; }
};

/// A font loaded on demand, and the number that the loaded font is kept under.
class FontAssetRef : public ResourceRef<FontAsset> {
public:
    FontAssetRef() = default;
    FontAssetRef(std::string path, std::int32_t hashCode) : ResourceRef(std::move(path)), _hashCode(hashCode) {}

    std::int32_t HashCode() const { return _hashCode; }
    /// Loads the font and keeps it under the hash code, where `FontAssetManager` finds it next time.
    engine::Promise<FontAsset> Load();

private:
    std::int32_t _hashCode = 0;
};

/// Finds a font by its asset name: among the fonts that ship with the app, then among the fonts loaded on demand.
/// The fonts that ship are the engine's faces and every font of the language table, each drawn with its face.
class FontAssetManager final : public SingletonBehaviour<FontAssetManager> {
public:
    static void Describe(engine::ComponentDescription<FontAssetManager>& description);

    /// The font of that name, or none; never throws.
    std::optional<FontAsset> ResolveFont(std::string_view name);
    std::optional<FontAsset> GetBuildFont(std::string_view name) const;
    const FontAssetRef* GetFontRef(std::string_view name);
    const std::vector<FontAsset>& GetBuildFonts() const { return _builtInFonts; }
    const std::vector<FontAssetRef>& GetFontRefs();

    /// The font kept under a hash code once loaded, or none.
    static std::optional<FontAsset> FindLoadedFont(std::int32_t hashCode);
    static void KeepLoadedFont(std::int32_t hashCode, FontAsset font);

    /// "fonts/NotoSansHebrew-Bold.ttf#1234; ...": a path and the hash code it is kept under, per font.
    static std::vector<FontAssetRef> ParseFontRefs(std::string_view text);

protected:
    void OnCreated() override;

private:
    void Log(std::string_view line) const;

    std::vector<FontAsset> _builtInFonts;
    std::vector<FontAssetRef> _fontRefs;
    std::string _fontRefsText;
    bool _debugLog = false;
};

} // namespace zuviva
