/*
 * Sorts a bundle's files by extension into pictures, sounds and view templates, each in a map of
 * its own. The text map is parsed afterwards when the bundle has one, and the skin finally takes
 * the bundle itself.
 */
#include "assets/FeatureSkin.h"

#include <filesystem>

#include "assets/RemoteFetcher.h"
#include "common/data/XmlTools.h"

namespace zuviva {

std::shared_ptr<FeatureSkin> FeatureSkin::FromBundle(std::shared_ptr<engine::Bundle> bundle,
                                                     const std::function<void(const std::string&)>& reportDuplicate) {
    auto skin = std::make_shared<FeatureSkin>();
    // Names lose folder and extension, so "a/icon.png" and "b/icon.jpg" collide, while "icon.png"
    // and "icon.wav" do not, as they go into different maps.
    const auto add = [&](auto& map, const std::string& name, auto value, std::string_view type) {
        if (!map.emplace(name, std::move(value)).second)
            reportDuplicate(fmt::format("object with the name of {} of type {} already exist", name, type));
    };
    for (const auto& file : bundle->Files()) {
        const std::filesystem::path path(file);
        const auto name = path.stem().string();
        const auto extension = path.extension().string();
        const auto bytes = *bundle->Read(file);
        if (extension == ".png" || extension == ".jpg") {
            // A picture that cannot be decoded is left out without a report, and its name stays
            // free for a later file.
            if (auto image = DecodeImage(bytes))
                add(skin->sprites, name, std::move(image), "Sprite");
        } else if (extension == ".wav" || extension == ".ogg" || extension == ".mp3") {
            add(skin->sounds, name, std::string(bytes), "AudioClip");
        } else if (extension == ".xml" && file != "sprites.xml") {
            // The comparison uses the full file path, so only a "sprites.xml" at the bundle's root
            // is held back.
            add(skin->gameobjects, name, std::string(bytes), "GameObject");
        }
    }
    if (const auto textMap = bundle->Read("BundleTextMap.txt"))
        skin->bundleTextMap = XMLTools::ParseXmlString<BundleMap::BundleTextMap>(XMLTools::EncodeAmp(*textMap));
    // Moved last, because the loop and the text map above still read through this pointer.
    skin->bundle = std::move(bundle);
    return skin;
}

} // namespace zuviva
