/*
 * Finds XML files by name in a list of content sources, parses them into clips or animator
 * controllers, and keeps the results. Three caches work together: the parsed clips, the parsed
 * controllers, and the root element names that tell which of the two a file holds. Type checks
 * need only the root name, while the getters parse the whole file. Any change to the sources or
 * the sprite check empties the caches.
 */
#include "engine/anim/clips/ClipLibrary.h"

#include "engine/content/TemplateLibrary.h"

#include <set>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace engine {
namespace {

constexpr std::string_view Suffix = ".xml";

} // namespace

void ClipLibrary::AddSource(std::shared_ptr<ContentSource> source) {
    _sources.push_back(std::move(source));
    // A name missing until now may exist in the new source, and its empty root name would
    // otherwise stay cached.
    Forget();
}

void ClipLibrary::SetSpriteCheck(std::function<bool(std::string_view)> exists) {
    _spriteExists = std::move(exists);
    // Clips already cached were parsed with the previous check, so they must be parsed again.
    Forget();
}

void ClipLibrary::Install(TemplateLibrary& templates) {
    templates.SetAssetCheck(ClipAsset::kind, [this](std::string_view name) { return HasClip(name); });
    templates.SetAssetCheck(AnimatorAsset::kind, [this](std::string_view name) { return HasController(name); });
}

std::string ClipLibrary::Read(std::string_view name) {
    const std::string file = std::string(name) + std::string(Suffix);
    for (const auto& source : _sources)
        if (auto text = source->Read(file))
            return std::move(*text);
    throw ContentError(fmt::format("no content file {}", file));
}

std::string ClipLibrary::RootOf(std::string_view name) {
    if (auto found = _roots.find(name); found != _roots.end())
        return found->second;
    std::string root;
    try {
        const std::string text = Read(name);
        pugi::xml_document document;
        if (document.load_buffer(text.data(), text.size()))
            root = document.document_element().name();
    } catch (const ContentError&) {
        root.clear();
    }
    // Failures are remembered too: a missing file or one that does not load as XML keeps an empty
    // root name until Forget.
    _roots.emplace(std::string(name), root);
    return root;
}

bool ClipLibrary::HasClip(std::string_view name) {
    return _clips.contains(name) || RootOf(name) == "Clip";
}

bool ClipLibrary::HasController(std::string_view name) {
    return _controllers.contains(name) || RootOf(name) == "Animator";
}

std::shared_ptr<const Clip> ClipLibrary::GetClip(std::string_view name) {
    if (auto found = _clips.find(name); found != _clips.end())
        return found->second;
    const std::string file = std::string(name) + std::string(Suffix);
    auto clip = Clip::Parse(std::string(name), file, Read(name), _spriteExists);
    // Reached only when parsing succeeded, so a broken clip throws again on each request.
    _clips.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<const AnimatorController> ClipLibrary::GetController(std::string_view name) {
    if (auto found = _controllers.find(name); found != _controllers.end())
        return found->second;
    const std::string file = std::string(name) + std::string(Suffix);
    // The callback looks no further than a clip's root element, so loading a controller does not
    // parse clips through it.
    auto controller = AnimatorController::Parse(std::string(name), file, Read(name),
                                                [this](std::string_view clip) { return HasClip(clip); });
    _controllers.emplace(std::string(name), controller);
    return controller;
}

std::vector<std::string> ClipLibrary::Names() {
    // The set sorts the names and merges a file listed by several sources into one entry.
    std::set<std::string> files;
    for (const auto& source : _sources)
        for (const auto& file : source->List())
            if (file.ends_with(Suffix))
                files.insert(file.substr(0, file.size() - Suffix.size()));
    std::vector<std::string> names;
    for (const auto& name : files) {
        const auto root = RootOf(name);
        if (root == "Clip" || root == "Animator")
            names.push_back(name);
    }
    return names;
}

void ClipLibrary::CheckAll() {
    for (const auto& name : Names()) {
        if (RootOf(name) == "Clip")
            GetClip(name);
        else
            GetController(name);
    }
}

// Callers that hold a shared pointer keep their clip or controller; only later lookups read the
// files again.
void ClipLibrary::Forget() {
    _clips.clear();
    _controllers.clear();
    _roots.clear();
}

} // namespace engine
