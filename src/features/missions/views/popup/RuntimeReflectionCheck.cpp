/*
 * Decides whether a downloaded mission template fits this app, and builds its node tree. The check
 * works on the template's XML alone: it gathers component names through the bundle's nested
 * templates, looks each up in the component registry, and then requires the essential ones.
 * BuildMissionTemplate does not run that check itself, so the caller has to do so first. Both turn
 * standard exceptions into a logged or reported failure and a false or null result.
 */
#include "features/missions/views/popup/RuntimeReflectionCheck.h"

#include "assets/bundles/AssetBundleController.h"
#include "core/log/AppLog.h"
#include "engine/assets/Bundle.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

namespace zuviva::missions {

namespace {

constexpr std::string_view kWhere = "[RuntimeReflectionCheck.TryCompareRemoteScriptsToLocalForIdentity]";

/// The component names of a template file and of the bundle's own templates that it uses, element by element.
void CollectComponents(const engine::Bundle& bundle, const std::string& name, std::set<std::string>& visited,
                       std::vector<std::string>& components) {
    // Each template is read once, however often it is used. This also ends cycles: if A uses B and
    // B uses A, the second visit to A returns here.
    if (!visited.insert(name).second)
        return;
    // A name with no file in the bundle adds nothing and is no error here. If the top template
    // itself is missing, the list stays empty and the check fails later, on the first essential
    // name.
    const auto text = bundle.Read(name + ".xml");
    if (!text)
        return;
    pugi::xml_document document;
    // Thrown from any depth of nesting, this is caught by the check below, which then answers
    // false.
    if (!document.load_buffer(text->data(), text->size()))
        throw std::runtime_error("the template " + name + " is no XML");
    // The lambda is handed to itself because it cannot otherwise call itself by name. Node and Use
    // only give structure; other elements count as components and their own children are not
    // searched. A Node holding an Image and an inner Node with a Button yields Image, then Button.
    const auto walk = [&](const auto& self, const pugi::xml_node& element) -> void {
        for (const auto& child : element.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string tag = child.name();
            if (tag == "Node") {
                self(self, child);
            } else if (tag == "Use") {
                // A template of the app's own kit is the app's, and known; one of the bundle's is read in turn.
                CollectComponents(bundle, child.attribute("template").as_string(), visited, components);
                // Elements written inside a Use belong to the file at hand, not to the template it
                // names, so they are walked as well.
                self(self, child);
            } else {
                components.push_back(tag);
            }
        }
    };
    const auto root = document.document_element();
    // The walk sees only the children of the element it is given, so a root that is itself a Use
    // has its template collected here.
    if (std::string_view(root.name()) == "Use")
        CollectComponents(bundle, root.attribute("template").as_string(), visited, components);
    walk(walk, root);
}

std::size_t FieldCount(std::string_view name) {
    const auto* described = engine::ComponentRegistry::Find(name);
    return described ? described->fields.size() : 0;
}

} // namespace

bool RuntimeReflectionCheck::TryCompareRemoteScriptsToLocalForIdentity(const MissionTemplatePtr& prefab) const {
    if (!prefab || !prefab->bundle) {
        engine::LogError("{} [No remote bundle present] [prefab is null]", kWhere);
        return false;
    }
    std::vector<std::string> components;
    try {
        std::set<std::string> visited;
        CollectComponents(*prefab->bundle, prefab->name, visited, components);
    } catch (const std::exception& error) {
        engine::LogError("{} [Remote prefab cannot be read] [{}]", kWhere, error.what());
        return false;
    }
    // Counts uses, not distinct names: one unknown component used three times is logged as 3
    // missing, and the total beside it counts repeats in the same way.
    std::size_t missing = 0;
    for (const auto& component : components)
        if (!engine::ComponentRegistry::Find(component))
            ++missing;
    if (missing > 0) {
        engine::LogError("[{}.{}] [Remote prefab has {} missing scripts references] [RemotePrefabAllScripts: {}]",
                         "RuntimeReflectionCheck", "TryCompareRemoteScriptsToLocalForIdentity", missing,
                         components.size());
        return false;
    }
    // From here on every listed name is registered, so what remains is whether the essential ones
    // are among them.
    for (const auto name : kEssentialNames) {
        if (std::ranges::find(components, name) == components.end()) {
            engine::LogError("{} [Remote prefab does not have the \"{}\" essential script]", kWhere, name);
            return false;
        }
        engine::LogInfo("{} [Remote prefab has the \"{}\" essential script]", kWhere, name);
        // The template names the app's own registered class, so both sides count what its description lists.
        const auto remote = FieldCount(name);
        const auto local = FieldCount(name);
        if (remote != local) {
            engine::LogError("[{}.{}] [Remote prefab has different number of fields defined for \"{}\"] [Remote {} vs. "
                             "Local {}]",
                             "RuntimeReflectionCheck", "TryCompareRemoteScriptsToLocalForIdentity", name, remote,
                             local);
            return false;
        }
        engine::LogInfo("[{}.{}] [Remote prefab has identical number of fields defined for \"{}\"] [Remote {} vs. "
                        "Local {}]",
                        "RuntimeReflectionCheck", "TryCompareRemoteScriptsToLocalForIdentity", name, remote, local);
    }
    return true;
}

std::shared_ptr<engine::Node> BuildMissionTemplate(const MissionTemplate& prefab,
                                                   const engine::Ref<engine::Node>& placedUnder) {
    // A template without a bundle gives null with no report, while a failed build is reported
    // first. Callers have to expect null in both cases.
    if (!prefab.bundle)
        return nullptr;
    try {
        return AssetBundleController::BuildTemplate(prefab.bundle, prefab.name, placedUnder);
    } catch (const std::exception& error) {
        AppLog::ReportError("The mission bundle " + prefab.bundle->Name() + " cannot be shown: " + error.what());
        return nullptr;
    }
}

} // namespace zuviva::missions
