#pragma once

#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/clips/Clip.h"
#include "engine/content/ContentSource.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TemplateLibrary;

/// The clips and animator controllers of content, by name: "lobby/table_flip" is the file lobby/table_flip.xml of
/// the first source that has it, whose root is a `Clip` or an `Animator`. They usually lie under anim/ or beside the
/// templates of their screens. Files are parsed strictly on first use and kept. The engine's one library is
/// `Service<ClipLibrary>()`.
class ClipLibrary {
public:
    /// Sources are searched in the order they were added.
    void AddSource(std::shared_ptr<ContentSource> source);
    /// Checks the sprite keys of sprite curves.
    void SetSpriteCheck(std::function<bool(std::string_view)> exists);
    /// Makes the template loader check "clip" and "animator" names here. The library must outlive it.
    void Install(TemplateLibrary& templates);

    bool HasClip(std::string_view name);
    bool HasController(std::string_view name);
    /// Throws `ContentError` for a name that is no clip, or a clip that cannot be read.
    std::shared_ptr<const Clip> GetClip(std::string_view name);
    std::shared_ptr<const AnimatorController> GetController(std::string_view name);

    /// Every clip and controller of every source, by name.
    std::vector<std::string> Names();
    /// Parses each of `Names`, and throws the first `ContentError`.
    void CheckAll();
    void Forget();

private:
    /// The root element's name, or empty when no source has the file.
    std::string RootOf(std::string_view name);
    std::string Read(std::string_view name);

    std::vector<std::shared_ptr<ContentSource>> _sources;
    std::function<bool(std::string_view)> _spriteExists;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> _clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _controllers;
    std::map<std::string, std::string, std::less<>> _roots;
};

} // namespace engine
