#pragma once

#include "engine/async/Promise.h"
#include "engine/scene/Component.h"
#include "ui/assets/ResourceRef.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// An atlas by path, and the view templates that cannot be drawn without it.
struct SpriteAtlasRef {
    ResourceRef<AtlasAsset> atlas;
    std::vector<std::string> dependencies;

    const std::string& Path() const { return atlas.Path(); }
};

/// Hands out sprite atlases that are not part of the app's own atlas, by tag, as views ask for them. A request
/// for a tag that no registered atlas has waits until one registers; a template can have its atlases loaded before
/// it is drawn. The first listener that wakes serves the whole app.
class AtlasRegistrationListener : public engine::Component {
public:
    using AtlasCallback = std::function<void(const AtlasAsset&)>;

    static void Describe(engine::ComponentDescription<AtlasRegistrationListener>& description);
    /// The listener in service, or none.
    static engine::Ref<AtlasRegistrationListener> Instance();

    /// Registers atlases with a path; a path registered already keeps its first reference.
    void Add(std::vector<SpriteAtlasRef> references);
    /// Answers a request for an atlas by its tag, now or once an atlas with that tag registers.
    void RequestAtlasAsync(std::string tag, AtlasCallback callback);
    /// Loads every atlas that names the template as a dependency; fails with the first that cannot load.
    engine::Promise<> LoadAtlases(std::string_view templatePath);
    /// The tag of a reference: its path's file name without the extension.
    static std::string ResolveName(const SpriteAtlasRef& reference);
    const std::vector<SpriteAtlasRef>& References() const { return _atlasRefs; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool _notifyOnRequest = false;
    std::vector<SpriteAtlasRef> _atlasRefs;
    std::map<std::string, std::vector<AtlasCallback>, std::less<>> _missingAtlases;
};

/// Atlases that a scene or template brings, registered with the listener when it wakes. Content lists them as
/// "path" or "path:template,template" between semicolons.
class AtlasRefCollection : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<AtlasRefCollection>& description);
    static std::vector<SpriteAtlasRef> Parse(std::string_view text);

protected:
    void OnCreated() override;

private:
    std::string _atlasRefs;
};

} // namespace zuviva
