/*
 * Gets asset bundles by download or from disk and turns their files into a FeatureSkin of sprites,
 * sounds, template and clip file names and a text map. LoadBundle gathers callers of the same path
 * in `_currentBundleFetches`, and GetAllAssets hands the arriving bundle to GetBundleAssets. Both
 * forms of GetBundleAssets end in SkinOf, which takes the loose files first and the atlas pages
 * after them. Separate lookups find a single picture or template in a bundle, and BuildTemplate
 * makes a node tree from one.
 */
#include "assets/bundles/AssetBundleController.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <pugixml.hpp>

#include "assets/bundles/BundleCache.h"
#include "assets/web/LoaderTools.h"
#include "assets/web/RemoteFetcher.h"
#include "common/data/XmlTools.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/async/ScopeGuard.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/Files.h"
#include "engine/ui/Ui.h"

namespace zuviva {

// Callers that ask for a path while it loads share one download. One that joins late hears a
// failure only as a null bundle in `onCompleted`, because the download keeps the `onFailed` of the
// call that started it.
void AssetBundleController::LoadBundle(const std::string& bundlePath, bool releaseFromMemory,
                                       BundleCallback onCompleted, FailureCallback onFailed) {
    if (bundlePath.empty()) {
        engine::LogError("AssetBundle url is empty");
        if (onFailed)
            onFailed("AssetBundle url is empty");
        if (onCompleted)
            onCompleted(nullptr);
        return;
    }
    if (onCompleted) {
        // The entry is also the mark that a load is running: three calls for one path make one
        // entry, one download and three listeners. A call without `onCompleted` bypasses the table
        // and starts its own load.
        auto [entry, isNew] = _currentBundleFetches->try_emplace(bundlePath);
        entry->second.push_back(std::move(onCompleted));
        if (!isNew)
            return;
    }
    // Bundles live in memory while someone holds them, so there is nothing to release afterwards.
    (void)releaseFromMemory;
    // The callback captures the table pointer and copies of its values, not `this`, so it does not
    // touch the controller when the bundle arrives later.
    LoaderTools::LoadAssetBundle(
        bundlePath,
        [fetches = _currentBundleFetches, bundlePath, onFailed](std::shared_ptr<engine::Bundle> bundle) {
            if (!bundle) {
                const auto error = "AssetBundle return null from loading at path " + bundlePath;
                engine::LogError("{}", error);
                if (onFailed)
                    onFailed(error);
            }
            // There is no entry when nobody passed `onCompleted`, or when another load of the same
            // path has already served the listeners.
            auto found = fetches->find(bundlePath);
            if (found == fetches->end())
                return;
            // Out of the table before anyone hears, so that a listener that throws leaves no stale entry behind.
            auto listeners = std::move(found->second);
            // With the entry gone, a listener may ask for the same path again and start a new
            // download, instead of joining a list that is already being worked through.
            fetches->erase(found);
            for (auto& listener : listeners)
                engine::CallLogged("A bundle listener", [&] { listener(bundle); });
        },
        onLoadingProgress);
}

void AssetBundleController::GetAllAssets(const std::string& bundlePath, bool releaseFromMemory,
                                         SkinCallback onCompleted, FailureCallback onFailed) {
    LoadBundle(
        bundlePath, releaseFromMemory,
        [bundlePath, onCompleted, onFailed](std::shared_ptr<engine::Bundle> bundle) {
            std::shared_ptr<FeatureSkin> skin;
            // The catch keeps a bad text map from escaping into the listener loop of LoadBundle.
            // The skin stays null, so the caller hears `onFailed` and then `onCompleted` with
            // null.
            try {
                skin = GetBundleAssets(std::move(bundle));
            } catch (const std::exception& failure) {
                engine::LogError("The bundle {} has a text map that cannot be read: {}", bundlePath, failure.what());
                if (onFailed)
                    onFailed(failure.what());
            }
            if (onCompleted)
                onCompleted(std::move(skin));
        },
        onFailed);
}

std::shared_ptr<FeatureSkin> AssetBundleController::GetBundleAssets(std::shared_ptr<engine::Bundle> bundle,
                                                                    SoundBytes sounds) {
    if (!bundle)
        return nullptr;
    return SkinOf(
        *bundle, [](const std::string& message) { engine::LogError("{}", message); },
        sounds == SoundBytes::Shared ? bundle : nullptr);
}

std::shared_ptr<FeatureSkin>
AssetBundleController::GetBundleAssets(const engine::Bundle& bundle,
                                       const std::function<void(const std::string&)>& reportDuplicate) {
    return SkinOf(bundle, reportDuplicate, nullptr);
}

std::shared_ptr<FeatureSkin>
AssetBundleController::SkinOf(const engine::Bundle& bundle,
                              const std::function<void(const std::string&)>& reportDuplicate,
                              const std::shared_ptr<const engine::Bundle>& shared) {
    FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>> sprites;
    FeatureSkin::Assets<std::shared_ptr<const engine::AudioClip>> sounds;
    FeatureSkin::Assets<std::string> templates;
    FeatureSkin::Assets<std::string> clips;
    // emplace leaves an existing entry alone, so the first file of a name wins and the later one
    // is only reported.
    const auto add = [&](auto& map, const std::string& name, auto value, std::string_view type) {
        if (!map.emplace(name, std::move(value)).second)
            reportDuplicate(fmt::format("object with the name of {} of type {} already exist", name, type));
    };
    for (const auto& file : bundle.Files()) {
        const std::filesystem::path path(file);
        // Folder and extension are dropped: `a/icon.png` and `b/icon.jpg` both become `icon` and
        // collide, while `icon.wav` goes into another map and does not.
        const auto name = path.stem().string();
        const auto extension = path.extension().string();
        const auto bytes = *bundle.Read(file);
        if (extension == ".png" || extension == ".jpg") {
            // Tested before the picture is opened, so that no work goes into a duplicate that
            // `add` would refuse anyway.
            if (sprites.contains(name)) {
                reportDuplicate(fmt::format("object with the name of {} of type Sprite already exist", name));
            } else if (auto image = DeferImage(bytes)) {
                auto sprite = image->Sprite();
                sprite.key = name;
                add(sprites, name, std::make_shared<const engine::Sprite>(std::move(sprite)), "Sprite");
            } else {
                engine::LogError("The picture {} of the bundle {} cannot be read", file, bundle.Name());
            }
        } else if (extension == ".wav") {
            // The try lies inside the loop, so one unreadable sound is logged and left out while
            // the remaining files still load.
            try {
                // With an owner the clip gets the bundle's bytes together with the bundle that
                // holds them. Without one the bytes are copied, since a borrowed bundle may be
                // gone before the clip.
                auto clip = shared ? std::make_shared<const engine::AudioClip>(name, bytes, shared)
                                   : std::make_shared<const engine::AudioClip>(name, std::string(bytes));
                add(sounds, name, std::move(clip), "AudioClip");
            } catch (const std::runtime_error& failure) {
                engine::LogError("The sound {} of the bundle {} cannot be read: {}", file, bundle.Name(),
                                 failure.what());
            }
        } else if (extension == ".xml" && file != "sprites.xml") {
            // Templates and clips keep the file's path in the bundle, not its contents. The index
            // `sprites.xml` is left out because ReadAtlasSprites reads it.
            add(templates, name, file, "GameObject");
        } else if (extension == ".clip") {
            add(clips, name, file, "RuntimeAnimatorController");
        }
    }
    // The small pictures lie packed on the bundle's atlas pages: they re-skin by name as the loose ones do, and a
    // loose picture of the same name wins.
    const auto loose = [&sprites](std::string_view key) { return sprites.contains(std::string(key)); };
    // `loose` skips a page only when all its sprites have loose pictures. A mixed page still
    // returns every readable sprite, so each key is tested again here.
    for (auto& sprite : ReadAtlasSprites(bundle, loose))
        if (!sprites.contains(sprite.key)) {
            // The key is copied first because the next line moves the sprite away, and its key
            // with it, before emplace would read it.
            std::string key = sprite.key;
            sprites.emplace(std::move(key), std::make_shared<const engine::Sprite>(std::move(sprite)));
        }
    // Stays null when the bundle has no text map; one with the wrong root element throws out of
    // this method.
    std::shared_ptr<const BundleMap::BundleTextMap> textMap;
    if (const auto text = bundle.Read("BundleTextMap.txt"))
        textMap = std::make_shared<const BundleMap::BundleTextMap>(ParseBundleTextMap(*text));
    return std::make_shared<FeatureSkin>(std::move(sprites), std::move(sounds), std::move(templates),
                                         std::move(textMap), std::move(clips),
                                         FeatureSkin::Assets<std::shared_ptr<const engine::Sprite>>{});
}

BundleMap::BundleTextMap AssetBundleController::ParseBundleTextMap(std::string_view text) {
    const auto document = XMLTools::CreateDoc(XMLTools::EncodeAmp(text));
    const auto root = document->document_element();
    if (std::string_view(root.name()) != "BundleTextMap") {
        const XmlError failure(fmt::format("expected BundleTextMap, found \"{}\"", root.name()));
        XMLTools::LogFailure("Parse XmlDocument error:", failure);
        throw failure;
    }
    BundleMap::BundleTextMap map;
    // A missing CTA element gives no keys rather than an error, since pugixml returns an empty
    // node with no children. Missing attributes become empty strings.
    for (const auto& key : root.child("CTA").children("key"))
        map.Cta.Keys.push_back({key.attribute("lang").as_string(), key.attribute("text").as_string()});
    return map;
}

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, which a plain char may hold for bytes above
    // 127, hence the unsigned parameter.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

/// The first file named `fullKey` (or that in lower case), else the first whose name holds `search` (or that in
/// lower case).
std::optional<std::string> FindAsset(const engine::Bundle& bundle, const std::string& fullKey,
                                     const std::string& search) {
    const auto files = bundle.Files();
    // Exact names get a full pass first, so a partial match earlier in the list cannot win: for
    // `icon.png`, the files `big_icon.png` and `icon.png` give the second. Only the wanted name is
    // lowered, so `Icon.png` finds `icon.png` but not the reverse.
    for (const auto& file : files)
        if (file == fullKey || file == Lower(fullKey))
            return file;
    for (const auto& file : files)
        if (file.find(search) != std::string::npos || file.find(Lower(search)) != std::string::npos)
            return file;
    return std::nullopt;
}

} // namespace

ImagePtr AssetBundleController::GetSpriteFromBundle(const engine::Bundle& bundle, std::string_view key) {
    const auto fullKey = std::string(key) + ".png";
    const auto file = FindAsset(bundle, fullKey, fullKey);
    return file ? DecodeImage(*bundle.Read(*file)) : nullptr;
}

namespace {

// Reads N numbers separated by blanks. After one failed read the stream refuses the rest, so a
// single test at the end is enough: "10 20 30" gives none for N = 4. Anything after the Nth number
// is ignored.
template <int N>
std::optional<glm::vec<N, float>> ReadNumbers(const pugi::xml_node& node, const char* name) {
    const auto attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    std::istringstream text(attribute.value());
    glm::vec<N, float> result;
    for (int i = 0; i < N; ++i)
        text >> result[i];
    if (text.fail())
        return std::nullopt;
    return result;
}

} // namespace

// A missing or unreadable index gives an empty list. A page whose picture is missing or unreadable
// is skipped alone, so the other pages still deliver their sprites.
std::vector<engine::Sprite>
AssetBundleController::ReadAtlasSprites(const engine::Bundle& bundle,
                                        const std::function<bool(std::string_view)>& taken) {
    std::vector<engine::Sprite> sprites;
    const auto index = bundle.Read("sprites.xml");
    pugi::xml_document document;
    if (!index || !document.load_buffer(index->data(), index->size()))
        return sprites;
    for (const auto page : document.child("Sprites").children("Page")) {
        // Skipping happens before the page picture is read, which saves opening it for nothing. A
        // page without entries is skipped too when `taken` is given, as all_of holds for an empty
        // range.
        const auto entries = page.children("Sprite");
        if (taken && std::all_of(entries.begin(), entries.end(), [&taken](const pugi::xml_node& entry) {
                return taken(entry.attribute("key").value());
            }))
            continue;
        const auto bytes = bundle.Read(page.attribute("file").value());
        const ImagePtr image = bytes ? DeferImage(*bytes) : nullptr;
        if (!image)
            continue;
        const auto texture = image->Texture();
        const glm::vec2 pageSize(image->Width(), image->Height());
        for (const auto entry : page.children("Sprite")) {
            const auto rect = ReadNumbers<4>(entry, "rect");
            // The rect is x, y, width and height in page pixels; an entry without four readable
            // numbers or with an empty area is dropped.
            if (!rect || (*rect)[2] <= 0 || (*rect)[3] <= 0)
                continue;
            engine::Sprite sprite;
            sprite.key = entry.attribute("key").value();
            sprite.texture = texture;
            // uvMin takes the larger y and uvMax the smaller, so v runs against the rect's y. On a
            // page of 256 by 128, the rect "64 32 32 16" gives uvMin (0.25, 0.375) and uvMax
            // (0.375, 0.25).
            sprite.uvMin = glm::vec2((*rect)[0], (*rect)[1] + (*rect)[3]) / pageSize;
            sprite.uvMax = glm::vec2((*rect)[0] + (*rect)[2], (*rect)[1]) / pageSize;
            // The index may give a size other than the packed one; without it the rect's own width
            // and height count, and without a pivot the centre does.
            sprite.size = ReadNumbers<2>(entry, "size").value_or(glm::vec2((*rect)[2], (*rect)[3]));
            sprite.pivot = ReadNumbers<2>(entry, "pivot").value_or(glm::vec2(0.5F));
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

std::optional<engine::Sprite> AssetBundleController::FindBundleSprite(const engine::Bundle& bundle,
                                                                      std::string_view key) {
    // The loose picture is tried first, matching the precedence in SkinOf, and the atlas pages are
    // opened only when there is none.
    if (const auto image = GetSpriteFromBundle(bundle, key))
        return image->Sprite();
    for (auto& sprite : ReadAtlasSprites(bundle))
        if (sprite.key == key)
            return std::move(sprite);
    return std::nullopt;
}

std::optional<std::string> AssetBundleController::GetTemplateFromBundle(const engine::Bundle& bundle,
                                                                        std::string_view key) {
    // The second argument has no extension, so when no file is named exactly `key.xml`, the first
    // one whose name contains the key is taken.
    const auto file = FindAsset(bundle, std::string(key) + ".xml", std::string(key));
    if (!file)
        return std::nullopt;
    return std::string(*bundle.Read(*file));
}

// Null stands for a file that is absent, cannot be read or is no valid bundle; the last two are
// also logged.
std::shared_ptr<FeatureSkin> AssetBundleController::LoadBundleFromDisk(std::string_view localPath) {
    try {
        const auto zip = engine::Service<engine::ContentFolder>().Read(localPath);
        if (!zip)
            return nullptr;
        return GetBundleAssets(engine::Bundle::Open(std::string(localPath), *zip));
    } catch (const engine::BundleError& failure) {
        engine::LogError("Cannot open the bundle {}: {}", localPath, failure.what());
    } catch (const engine::FileError& failure) {
        engine::LogError("Cannot read the bundle {}: {}", localPath, failure.what());
    }
    return nullptr;
}

bool AssetBundleController::AreAllBundlesCached(const std::vector<std::string>& bundlePaths) {
    // Empty paths are passed over, so a list that is empty or holds nothing but empty paths counts
    // as cached.
    for (const auto& path : bundlePaths)
        if (!path.empty() && !LoaderTools::IsBundleCached(path))
            return false;
    return true;
}

void AssetBundleController::ClearBundleCache() {
    // Clear runs as an argument of the log call, so removing this line would also remove the
    // clearing.
    engine::LogInfo("Clearing all cache, status: {}", engine::Service<BundleCache>().Clear());
}

std::shared_ptr<engine::Node> AssetBundleController::BuildTemplate(std::shared_ptr<const engine::Bundle> bundle,
                                                                   const std::string& name,
                                                                   const engine::Ref<engine::Node>& placedUnder) {
    // A new library for each call keeps the templates of one bundle out of the next build.
    // Sources, checks and clips must all be in place before Build runs.
    engine::TemplateLibrary library;
    library.AddSource(std::make_shared<engine::BundleSource>(std::move(bundle)));
    library.AddSource(std::make_shared<engine::FolderSource>());
    auto& ui = engine::Service<engine::ui::Ui>();
    // Without an atlas the check answers no instead of following a null pointer.
    library.SetAssetCheck("sprite", [&ui](std::string_view key) { return ui.GetAtlas() && ui.GetAtlas()->Has(key); });
    library.SetAssetCheck("style", [&ui](std::string_view style) { return ui.Styles().Has(style); });
    engine::Service<engine::ClipLibrary>().Install(library);
    return library.Build(name, placedUnder);
}

} // namespace zuviva
