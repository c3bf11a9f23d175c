/*
 * Looks assets up in two places: a catalogue, which reads the content folder and asks the UI for
 * sprites, and the list of open bundles. Function-local statics hold the catalogue, the bundle
 * list and the simulation flag for the whole process, so every reference shares them and a change
 * shows at the next lookup. Backslashes are converted before a source is asked, and an asset that
 * is not found comes back as an empty optional.
 */
#include "ui/assets/ResourceRef.h"

#include "core/log/AppLog.h"
#include "engine/assets/Bundle.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/Ui.h"

#include <algorithm>

namespace zuviva {
namespace {

std::vector<std::shared_ptr<const engine::Bundle>>& Bundles() {
    static std::vector<std::shared_ptr<const engine::Bundle>> bundles;
    return bundles;
}

std::shared_ptr<AssetCatalogue>& CatalogueSlot() {
    static std::shared_ptr<AssetCatalogue> catalogue;
    return catalogue;
}

bool& Simulated() {
    static bool simulated = false;
    return simulated;
}

} // namespace

AssetCatalogue::AssetCatalogue()
    : _source(std::make_shared<engine::FolderSource>()), _folder(engine::ContentFolder().Path()) {}

std::optional<AtlasAsset> AssetCatalogue::LoadAtlas(std::string_view path) const {
    const std::string relative = AssetsUtils::ToAssetPath(path);
    // The two dots are refused anywhere in the path, so a name such as "a..b" is turned away along
    // with "../a".
    if (relative.find("..") != std::string::npos) {
        engine::LogError("atlas path {} leaves the content", relative);
        return std::nullopt;
    }
    try {
        return AtlasAsset{relative, std::make_shared<engine::Atlas>(engine::Atlas::Load(_folder / relative))};
    } catch (const std::exception& error) {
        engine::LogError("atlas {}: {}", relative, error.what());
        return std::nullopt;
    }
}

std::optional<TextAsset> AssetCatalogue::LoadText(std::string_view path) const {
    try {
        // A path that the source answers with nothing gives none without a log line; only a
        // ContentError is logged. The asset's name keeps the caller's spelling, "ui\a.txt" for
        // instance, whereas GetText names its asset by the converted "ui/a.txt".
        if (auto text = _source->Read(AssetsUtils::ToAssetPath(path)))
            return TextAsset{std::string(path), std::move(*text)};
    } catch (const engine::ContentError& error) {
        engine::LogError("{}", error.what());
    }
    return std::nullopt;
}

std::optional<engine::Sprite> AssetCatalogue::LoadSprite(std::string_view path) const {
    return engine::Service<engine::ui::Ui>().FindSprite(AssetsUtils::ToAssetPath(path));
}

AssetCatalogue& Catalogue() {
    // The default is made on demand, so passing null to UseCatalogue brings it back at the next
    // call. The returned reference lasts only while something still owns that catalogue, so do not
    // keep it across UseCatalogue.
    if (!CatalogueSlot())
        CatalogueSlot() = std::make_shared<AssetCatalogue>();
    return *CatalogueSlot();
}

void UseCatalogue(std::shared_ptr<AssetCatalogue> catalogue) {
    CatalogueSlot() = std::move(catalogue);
}

void LoadedBundles::Add(std::shared_ptr<const engine::Bundle> bundle) {
    if (!bundle)
        return;
    // Removing the namesake first keeps names unique and moves a bundle that is added again to the
    // end, where ResolveBundle asks it last: adding A to A, B leaves B, A.
    Remove(bundle->Name());
    Bundles().push_back(std::move(bundle));
}

void LoadedBundles::Remove(std::string_view name) {
    std::erase_if(Bundles(), [name](const auto& bundle) { return bundle->Name() == name; });
}

void LoadedBundles::Clear() {
    Bundles().clear();
}

const std::vector<std::shared_ptr<const engine::Bundle>>& LoadedBundles::All() {
    return Bundles();
}

namespace AssetsUtils {

std::string ToAssetPath(std::string_view path) {
    std::string result(path);
    std::ranges::replace(result, '\\', '/');
    return result;
}

std::shared_ptr<const engine::Bundle> ResolveBundle(std::string_view path) {
    for (const auto& bundle : Bundles())
        if (bundle->Has(path))
            return bundle;
    engine::LogError("no bundle found for:{} count:{}", path, Bundles().size());
    return nullptr;
}

std::optional<TextAsset> GetText(std::string_view rawPath) {
    const std::string path = ToAssetPath(rawPath);
    // This comes before the search, so simulated mode answers none without reporting a missing
    // bundle.
    if (Simulated())
        return std::nullopt;
    auto bundle = ResolveBundle(path);
    if (!bundle) {
        AppLog::ReportError("No bundle was found and loaded for:" + path);
        return std::nullopt;
    }
    auto text = bundle->Read(path);
    if (!text) {
        engine::LogError("no asset exists for path:{} bundlename:{}", path, bundle->Name());
        return std::nullopt;
    }
    // The text is copied into a string of the asset's own, which stays valid after the bundle is
    // removed.
    return TextAsset{path, std::string(*text)};
}

void SetSimulatedBundles(bool simulated) {
    Simulated() = simulated;
}

} // namespace AssetsUtils
} // namespace zuviva
