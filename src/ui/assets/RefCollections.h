#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "ui/ContentLists.h"
#include "ui/assets/ResourceRef.h"
#include "ui/assets/TemplateRef.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zuviva {

/// References by key, in the order content gives them.
template <typename Reference>
class ResourceRefDictionary {
public:
    /// The reference under `key`, or none.
    const Reference* Find(std::string_view key) const {
        for (const auto& [name, reference] : _entries)
            if (name == key)
                return &reference;
        return nullptr;
    }
    std::size_t Size() const { return _entries.size(); }
    const std::vector<std::pair<std::string, Reference>>& Entries() const { return _entries; }

    /// "key=path" pairs between semicolons; throws `engine::BindError` for an entry that is no such pair.
    static ResourceRefDictionary Parse(std::string_view text) {
        ResourceRefDictionary dictionary;
        for (const std::string& entry : ContentLists::Split(text, ';')) {
            const auto equals = entry.find('=');
            std::string key = ContentLists::Trim(std::string_view(entry).substr(0, equals));
            std::string path = equals == std::string::npos
                                   ? std::string()
                                   : ContentLists::Trim(std::string_view(entry).substr(equals + 1));
            if (key.empty() || path.empty())
                throw engine::BindError("'" + entry + "' is no key=path pair");
            // A key given twice keeps its last path, in the place of its first.
            if (auto* known = const_cast<Reference*>(dictionary.Find(key)))
                *known = Reference(std::move(path));
            else
                dictionary._entries.emplace_back(std::move(key), Reference(std::move(path)));
        }
        return dictionary;
    }

private:
    std::vector<std::pair<std::string, Reference>> _entries;
};

using TemplateRefDictionary = ResourceRefDictionary<TemplateRef>;
/// Any asset of the content or of an open bundle, read as its file.
using AssetRefDictionary = ResourceRefDictionary<ResourceRef<TextAsset>>;

/// View templates by key that a scene carries for its views.
class TemplateRefCollection : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<TemplateRefCollection>& description);

    TemplateRefDictionary templates;
};

/// Assets by key that a scene carries.
class AssetRefCollection : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<AssetRefCollection>& description);

    AssetRefDictionary assets;
};

} // namespace zuviva

namespace engine {
template <typename Reference>
struct FieldCodec<zuviva::ResourceRefDictionary<Reference>> {
    static zuviva::ResourceRefDictionary<Reference> Parse(std::string_view text, BindContext&) {
        return zuviva::ResourceRefDictionary<Reference>::Parse(text);
    }
};
} // namespace engine
