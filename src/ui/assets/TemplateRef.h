#pragma once

#include "engine/async/Promise.h"
#include "engine/object/Object.h"
#include "engine/scene/Node.h"

#include <string>

namespace zuviva {

/// A view template by name: loaded with the sprite atlases that name it, and made under a parent.
class TemplateRef {
public:
    TemplateRef() = default;
    // Content and the view tables name templates by their paths, so a path is a reference.
    TemplateRef(std::string path) : _path(std::move(path)) {}
    TemplateRef(const char* path) : _path(path) {}

    const std::string& Path() const { return _path; }
    bool Empty() const { return _path.empty(); }
    bool IsLoaded() const { return _isLoaded; }

    /// Loads the atlases that name this template when asked (a failure there is reported, not fatal), then the
    /// template itself; fails with `AssetLoadError` for a template the app lacks.
    engine::Promise<> Load(bool loadAtlases = true);
    /// A new object from the template under `parent`, or at the scene's root. Throws for an unknown template.
    engine::Ref<engine::Node> Instantiate(const engine::Ref<engine::Node>& parent = {}) const;
    /// The component T of a new object, or none when the template has no T (the object is made all the same).
    template <typename T>
    engine::Ref<T> Instantiate(const engine::Ref<engine::Node>& parent) const {
        return Instantiate(parent)->template GetComponent<T>();
    }

    bool operator==(const TemplateRef& other) const { return _path == other._path; }

private:
    std::string _path;
    bool _isLoaded = false;
};

} // namespace zuviva
