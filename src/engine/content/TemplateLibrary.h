#pragma once

#include "engine/content/ContentSource.h"
#include "engine/object/Object.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

/// Turns XML templates into node trees. A template "kit/button" is the file kit/button.xml of the first source
/// that has it; its root is a `<Node>` or a `<Use>`:
///
///     <Node name="Table" size="228 352">
///       <LobbyTableView _betAmountText="#Bet" _playButton="#Play"/>
///       <Text name="Bet" anchor="center" y="-68"/>
///       <Use name="Play" template="kit/button_green" anchor="bottom" y="48" label="PLAY" onClick="OnPlay"/>
///     </Node>
///
/// A node takes `name`, `active`, `layer`, `position`, `rotation` (degrees) and `scale`, and, for a UI node,
/// `size`, `anchor` (a preset such as "center", "top-left" or "stretch", or four numbers), `pivot`, `x` and `y`;
/// a node with any of these, or under one that has them, gets a `RectTransform`. Other elements are components
/// named by their registered class, with `enabled` and their described fields as attributes. `<Use>` builds
/// another template in place: its node attributes override the used root's, and its other attributes fill the
/// "{name}" parameters in the used template's values (an attribute that is just an unset parameter is left out).
/// Loading is strict: anything unknown, missing or left unbound is a `ContentError` naming the file and line.
class TemplateLibrary {
public:
    /// Sources are searched in the order they were added.
    void AddSource(std::shared_ptr<ContentSource> source);
    /// Tells the loader how to check names of one kind of asset ("sprite", "clip").
    void SetAssetCheck(std::string kind, std::function<bool(std::string_view)> exists);

    bool Has(std::string_view name) const;
    /// Every template of every source: the XML files whose root is a Node or a Use, and those that do not parse,
    /// so that a check of all content reports them. Other XML, such as atlas indexes or clips, is left out.
    std::vector<std::string> Templates();
    /// Every scene under scenes/, by the name that `Scene::Load` takes.
    std::vector<std::string> Scenes();

    /// A detached tree, asleep until it is given a parent. Its actions may also name those of the components on
    /// `placedUnder` and above, where the caller means to put it.
    std::shared_ptr<Node> Build(std::string_view name, const Ref<Node>& placedUnder = {});
    /// The tree, woken under `parent` (or at the active scene's root).
    Ref<Node> Instantiate(std::string_view name, const Ref<Node>& parent = {});
    /// Builds the template on its own and throws it away, as a check of all content does. Parameters that only a
    /// Use would give count as given.
    void Check(std::string_view name);
    /// The detached roots of scenes/NAME.xml, whose root element is `<Scene>`.
    std::vector<std::shared_ptr<Node>> BuildScene(std::string_view name);
    /// A builder for `Scene::SetBuilder` that reads scenes from this library, which must outlive it.
    Scene::Builder SceneBuilder();

    /// Forgets the parsed files, so that changed sources are read again.
    void Forget();

    struct Document;

private:
    const Document& Open(std::string_view file);

    std::vector<std::shared_ptr<ContentSource>> _sources;
    std::map<std::string, std::function<bool(std::string_view)>, std::less<>> _assetChecks;
    std::map<std::string, std::shared_ptr<Document>, std::less<>> _documents;

    friend class TemplateBuild;
};

} // namespace engine
