/*
 * Turns XML templates and scenes into node trees, in two passes. The library finds a file in its
 * sources, parses it and keeps it; a TemplateBuild then walks the elements, fills in parameters
 * and creates nodes and components, but only queues the component fields. Once the tree stands,
 * Bind sets those fields, looking up nodes, actions and assets through a FieldContext. Faults in
 * the content surface as ContentError with the place they were written. A build holds references
 * to the kept documents, so Forget must not run during one.
 */
#include "engine/content/TemplateLibrary.h"

#include "engine/async/ScopeGuard.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace engine {

struct TemplateLibrary::Document {
    std::string file;
    /// The file's text, parsed where it lies: the elements point into it.
    std::string text;
    /// Where each line but the first starts, read before parsing marks the text up.
    std::vector<std::size_t> lineStarts;
    // Parsed in place, so `text` must be neither changed nor moved afterwards. Documents are
    // therefore held by pointer and filled where they stay.
    pugi::xml_document xml;

    /// The line, counted from 1, of a byte of the text.
    std::size_t LineAt(std::ptrdiff_t offset) const {
        return 1 + static_cast<std::size_t>(std::ranges::upper_bound(lineStarts, offset, std::less<>{}) -
                                            lineStarts.begin());
    }

    std::string Where(const pugi::xml_node& element) const {
        const std::ptrdiff_t offset = element.offset_debug();
        // pugixml gives a negative offset when it knows no position; the file name alone must do
        // then.
        if (offset < 0)
            return file;
        return fmt::format("{}:{}", file, LineAt(offset));
    }
};

namespace {

constexpr std::string_view TemplateSuffix = ".xml";
// Nodes nest a few levels deep, templates used within templates included; a downloaded template nested thousands
// deep would overflow the stack while it is built.
constexpr int MaxNodeDepth = 256;

// On a Use these names set up the built node and are not passed on as parameters, so a template
// cannot receive a parameter called "name" or "size", for example.
const std::set<std::string, std::less<>> NodeAttributes = {"name", "active", "layer", "position", "rotation", "scale",
                                                           "size", "anchor", "pivot", "x",        "y"};
// Any one of these gives a node a RectTransform, even when its parent has none.
const std::set<std::string, std::less<>> RectAttributes = {"size", "anchor", "pivot", "x", "y"};

// Anchors and pivot that go with a name, with y growing upwards: "top" has y 1 and "bottom" y 0.
// Where min and max differ, as in the stretch presets, the anchors span a range instead of a
// point.
struct AnchorPreset {
    std::string_view name;
    glm::vec2 min, max, pivot;
};
constexpr AnchorPreset AnchorPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}},
    {"stretch-middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {"stretch-bottom", {0, 0}, {1, 0}, {0.5f, 0}},
    {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
};

/// The root of one template's instance. It is filled once the root exists, which comes after the root element's
/// own attributes have been read.
struct Scope {
    // Values share the Scope rather than the node, so one made while this is still null sees the
    // root later.
    std::shared_ptr<Node> root;
};
using ScopePtr = std::shared_ptr<Scope>;

/// A value as written, with where it was written and the template whose nodes its "#Name"s refer to.
struct Value {
    std::string text;
    // For a parameter this is the line of the Use that gave it, so an error points at the user's
    // text and not at the template's.
    std::string where;
    ScopePtr scope;
};

struct Parameter {
    Value value;
    // Set when an attribute in the template mentions the parameter. One that stays false makes
    // BuildTemplate throw, which catches misspelt names on a Use.
    bool used = false;
};
using Parameters = std::map<std::string, Parameter, std::less<>>;

struct Binding {
    std::shared_ptr<Component> component;
    // Not owned; it belongs to the component's ComponentClass.
    const ComponentField* field;
    Value value;
};

/// Parses numbers for the node attributes, which have no field to describe them.
class NoContext final : public BindContext {
public:
    std::shared_ptr<Node> FindNode(std::string_view) override { throw BindError("takes no node reference"); }
    Action FindAction(std::string_view) override { throw BindError("takes no action"); }
    bool HasAsset(std::string_view, std::string_view) override { return false; }
};

} // namespace

/// One call of Build: the bindings wait until the whole tree exists, since a reference may point further down.
class TemplateBuild {
public:
    /// A check builds templates on their own, where the parameters that a Use would give count as given.
    TemplateBuild(TemplateLibrary& library, bool checkOnly) : _library(library), _checkOnly(checkOnly) {}

    // `parameters` is null when code asks for the template directly, and then no parameter counts
    // as given. `usedAt` is the place of the Use, for messages only.
    std::shared_ptr<Node> BuildTemplate(std::string_view name, Parameters* parameters, const std::string& usedAt);
    std::vector<std::shared_ptr<Node>> BuildScene(std::string_view name);
    /// Actions may also come from components on `outside` and above it, where the tree will be placed.
    void Bind(const std::shared_ptr<Node>& outside = nullptr);

private:
    using Document = TemplateLibrary::Document;

    // A null `scope` marks the root of a template or of a scene's tree and starts a new scope.
    // `underRect` says that the parent has a RectTransform, which the new node then gets as well.
    std::shared_ptr<Node> BuildElement(const pugi::xml_node& element, const Document& document, Parameters* parameters,
                                       ScopePtr scope, bool underRect);
    void AddComponent(Node& node, const pugi::xml_node& element, const Document& document, Parameters* parameters,
                      const ScopePtr& scope);
    void ApplyNodeAttributes(Node& node, const std::map<std::string, Value, std::less<>>& attributes, bool underRect);
    // None means that the attribute is just one parameter, which was not given. Callers mostly
    // treat the attribute as not written, so "{label}" works as an optional value.
    std::optional<Value> Substitute(const pugi::xml_attribute& attribute, const std::string& where,
                                    const ScopePtr& scope, Parameters* parameters);

    TemplateLibrary& _library;
    bool _checkOnly;
    // Counts nested BuildElement calls across template borders, as the stack does.
    int _depth = 0;
    // Names of the templates now being built, outermost first. Finding a name here again means
    // that it uses itself, directly or through others. The same template used twice side by side
    // is fine, since it is removed when done.
    std::vector<std::string> _stack;
    std::vector<Binding> _bindings;
};

namespace {

// Resolves what one field refers to. Nodes are sought in the tree where the value was written, but
// actions from the component's own node upwards; the two differ when the value came in as a
// parameter.
class FieldContext final : public BindContext {
public:
    FieldContext(std::shared_ptr<Node> scope, std::shared_ptr<Node> node, std::shared_ptr<Node> outside,
                 const std::map<std::string, std::function<bool(std::string_view)>, std::less<>>& checks,
                 bool checkOnly)
        : _scope(std::move(scope)),
          _node(std::move(node)),
          _outside(std::move(outside)),
          _checks(checks),
          _checkOnly(checkOnly) {}

    std::shared_ptr<Node> FindNode(std::string_view reference) override {
        if (reference.size() < 2 || reference.front() != '#')
            throw BindError("'" + std::string(reference) + "' is not a node reference like #Name");
        const auto name = reference.substr(1);
        // The root can be named too, and wins over a descendant of the same name.
        if (_scope->Name() == name)
            return _scope;
        // A name with a slash, as in "#Panel/Title", is looked up as a path from the root; a plain
        // "#Title" may lie at any depth.
        auto found = name.find('/') != std::string_view::npos ? _scope->Find(name) : _scope->FindDescendant(name);
        if (!found)
            throw BindError(fmt::format("no node {} in {}", reference, _scope->Name()));
        return found.Lock();
    }

    // The nearest component offering the action wins. When the new tree runs out of parents, the
    // search moves to `_outside`, which is emptied in the same step: reaching the top of that tree
    // then ends the loop instead of entering it again. This uses the context up, which is why Bind
    // makes one for each binding.
    Action FindAction(std::string_view name) override {
        // Past the new tree's root the search goes on from where the tree is to be placed.
        for (auto node = _node; node; node = node->Parent() ? node->Parent().Lock() : std::exchange(_outside, nullptr))
            for (const auto& component : node->Components())
                if (const ComponentClass* componentClass = component->Class())
                    if (const ComponentAction* action = componentClass->FindAction(name))
                        return Action(component, action->name, action->call);
        // A check sees a template on its own, while its actions may come from where code will place it.
        if (_checkOnly && ComponentRegistry::AnyOffers(name))
            return {};
        throw BindError(fmt::format("no component on {} or above it offers the action {}", _node->Name(), name));
    }

    bool HasAsset(std::string_view kind, std::string_view name) override {
        auto check = _checks.find(kind);
        // Without a check for the kind the name cannot be verified, and that is an error rather
        // than a pass.
        if (check == _checks.end())
            throw BindError(fmt::format("no catalogue of {}s is known to check '{}'", kind, name));
        return check->second(name);
    }

private:
    std::shared_ptr<Node> _scope;
    std::shared_ptr<Node> _node;
    std::shared_ptr<Node> _outside;
    const std::map<std::string, std::function<bool(std::string_view)>, std::less<>>& _checks;
    bool _checkOnly;
};

} // namespace

namespace {

/// "{label}" is a parameter; "{0}", as in a number format, is text.
bool IsParameterName(std::string_view name) {
    // No leading digit is allowed, which is what keeps "{0}" as text. The casts matter because
    // isalpha and isalnum are undefined for negative values, which bytes of UTF-8 text can be
    // where char is signed.
    return !name.empty() && (std::isalpha(static_cast<unsigned char>(name.front())) || name.front() == '_') &&
           std::ranges::all_of(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

} // namespace

std::optional<Value> TemplateBuild::Substitute(const pugi::xml_attribute& attribute, const std::string& where,
                                               const ScopePtr& scope, Parameters* parameters) {
    std::string_view text = attribute.value();
    auto lookup = [&](std::string_view name) -> Parameter* {
        if (!parameters)
            return nullptr;
        auto found = parameters->find(name);
        if (found == parameters->end())
            return nullptr;
        found->second.used = true;
        return &found->second;
    };
    // A value that is one parameter keeps the parameter's origin, so that its "#Name" means the user's node.
    if (text.size() > 2 && text.front() == '{' && text.back() == '}' &&
        IsParameterName(text.substr(1, text.size() - 2))) {
        if (Parameter* parameter = lookup(text.substr(1, text.size() - 2)))
            return parameter->value;
        return std::nullopt;
    }
    std::string result;
    std::size_t done = 0;
    // With n given as 5, "Level {n}: {0}" first yields "Level ", then "5", and `done` moves past
    // the brace to 9. "{0}" is no parameter name, so it is skipped and comes out with the rest:
    // "Level 5: {0}".
    for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const auto close = text.find('}', open);
        // A brace that is never closed is plain text, as is all that follows it.
        if (close == std::string_view::npos)
            break;
        const auto name = text.substr(open + 1, close - open - 1);
        // The search resumes just after this opening brace, not after the closing one, so in "{
        // {x}" the inner parameter is still found.
        if (!IsParameterName(name))
            continue;
        Parameter* parameter = lookup(name);
        // Within longer text a parameter that is not given is an error, unlike one standing alone,
        // which leaves the attribute unset.
        if (!parameter && !_checkOnly)
            throw ContentError(fmt::format("{}: the parameter {} of {} is not given", where, name, attribute.name()));
        result += text.substr(done, open - done);
        if (parameter)
            result += parameter->value.text;
        done = close + 1;
        open = close;
    }
    result += text.substr(done);
    // Mixed text belongs to the template it is written in: a "#{name}" is looked up there, even
    // though the name came from the user.
    return Value{std::move(result), where, scope};
}

std::shared_ptr<Node> TemplateBuild::BuildTemplate(std::string_view name, Parameters* parameters,
                                                   const std::string& usedAt) {
    if (std::ranges::find(_stack, name) != _stack.end())
        throw ContentError(fmt::format("{}: the template {} uses itself", usedAt, name));
    const Document& document = _library.Open(std::string(name) + std::string(TemplateSuffix));
    auto root = document.xml.document_element();
    if (std::string_view(root.name()) != "Node" && std::string_view(root.name()) != "Use")
        throw ContentError(
            fmt::format("{}: a template's root is a Node or a Use, not {}", document.Where(root), root.name()));
    _stack.emplace_back(name);
    // The null scope confines the "#Name"s written in this template to this instance, so two
    // instances of it do not find each other's nodes.
    auto node = BuildElement(root, document, parameters, nullptr, false);
    _stack.pop_back();
    // Runs after the whole template is built, since a parameter may be mentioned only in its last
    // element.
    if (parameters)
        for (const auto& [parameterName, parameter] : *parameters)
            if (!parameter.used)
                throw ContentError(fmt::format("{}: the template {} has no parameter {}", usedAt, name, parameterName));
    return node;
}

std::vector<std::shared_ptr<Node>> TemplateBuild::BuildScene(std::string_view name) {
    const Document& document = _library.Open("scenes/" + std::string(name) + std::string(TemplateSuffix));
    auto root = document.xml.document_element();
    if (std::string_view(root.name()) != "Scene")
        throw ContentError(fmt::format("{}: a scene's root is a Scene, not {}", document.Where(root), root.name()));
    std::vector<std::shared_ptr<Node>> roots;
    for (auto element : root.children()) {
        if (element.type() != pugi::node_element)
            continue;
        const std::string_view kind = element.name();
        if (kind != "Node" && kind != "Use")
            throw ContentError(
                fmt::format("{}: a scene holds nodes, and {} is none", document.Where(element), element.name()));
        // Each root starts a scope of its own, so a "#Name" under one root does not reach nodes
        // under another.
        roots.push_back(BuildElement(element, document, nullptr, nullptr, false));
    }
    return roots;
}

std::shared_ptr<Node> TemplateBuild::BuildElement(const pugi::xml_node& element, const Document& document,
                                                  Parameters* parameters, ScopePtr scope, bool underRect) {
    const std::string where = document.Where(element);
    // Tested before counting up: 256 levels pass and the next one throws. A Use takes two levels,
    // one for itself and one for the root of its template.
    if (_depth == MaxNodeDepth)
        throw ContentError(fmt::format("{}: nodes are nested more than {} deep", where, MaxNodeDepth));
    ++_depth;
    ScopeGuard leave([this] { --_depth; });
    const bool isRoot = !scope;
    if (isRoot)
        scope = std::make_shared<Scope>();
    const bool isUse = std::string_view(element.name()) == "Use";
    std::map<std::string, Value, std::less<>> nodeAttributes;
    Parameters useParameters;
    std::optional<std::string> templateName;

    for (auto attribute : element.attributes()) {
        const std::string_view attributeName = attribute.name();
        // The scope's root is still null here when this element is the root; only the pointer to
        // the scope is stored, and it is read in Bind.
        auto value = Substitute(attribute, where, scope, parameters);
        if (isUse && attributeName == "template") {
            if (!value)
                throw ContentError(fmt::format("{}: the template to use is not given", where));
            // The name may come from a parameter, so a template can let its user choose which
            // template goes inside it.
            templateName = value->text;
        } else if (NodeAttributes.contains(attributeName)) {
            if (value)
                nodeAttributes.emplace(attributeName, std::move(*value));
        } else if (isUse) {
            // A parameter that was not given here is not passed on either, so the inner template
            // also sees it as not given.
            if (value)
                useParameters.emplace(attributeName, Parameter{std::move(*value)});
        } else {
            throw ContentError(fmt::format("{}: a Node has no attribute {}", where, attributeName));
        }
    }

    std::shared_ptr<Node> node;
    if (isUse) {
        if (!templateName)
            throw ContentError(fmt::format("{}: a Use names its template", where));
        if (!_library.Has(*templateName))
            throw ContentError(fmt::format("{}: no template {}", where, *templateName));
        node = BuildTemplate(*templateName, &useParameters, where);
    } else {
        node = Object::Create<Node>("Node");
    }
    // When the root is itself a Use, this scope and the inner template's share one node, yet each
    // keeps its own Scope.
    if (isRoot)
        scope->root = node;
    // For a Use this is the second round on the same node: the template's root has already applied
    // its own attributes, so those written on the Use win.
    ApplyNodeAttributes(*node, nodeAttributes, underRect);
    // Asked only after the attributes are applied, since they may have added the RectTransform
    // that makes the children get one too.
    const bool isRect = static_cast<bool>(node->GetComponent<RectTransform>());

    for (auto child : element.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view kind = child.name();
        // Elements inside a Use are added to the root of the used template, but keep the scope and
        // parameters of the document they are written in.
        if (kind == "Node" || kind == "Use")
            node->AddChild(BuildElement(child, document, parameters, scope, isRect));
        else
            AddComponent(*node, child, document, parameters, scope);
    }
    return node;
}

void TemplateBuild::ApplyNodeAttributes(Node& node, const std::map<std::string, Value, std::less<>>& attributes,
                                        bool underRect) {
    NoContext none;
    // The map goes by name, not by the order in the file, so the result must not depend on which
    // attribute is written first. The rectangle's attributes pass through here untouched and wait
    // for the second loop, when the RectTransform is sure to exist.
    for (const auto& [name, value] : attributes) {
        try {
            if (name == "name")
                node.SetName(value.text);
            else if (name == "active")
                node.SetActive(FieldCodec<bool>::Parse(value.text, none));
            else if (name == "layer")
                node.SetLayer(FieldCodec<int>::Parse(value.text, none));
            else if (name == "position")
                node.SetLocalPosition(FieldCodec<glm::vec3>::Parse(value.text, none));
            else if (name == "rotation")
                node.SetLocalEulerAngles(FieldCodec<glm::vec3>::Parse(value.text, none));
            else if (name == "scale")
                node.SetLocalScale(FieldCodec<glm::vec3>::Parse(value.text, none));
        } catch (const BindError& error) {
            throw ContentError(fmt::format("{}: {}: {}", value.where, name, error.what()));
        }
    }

    const bool hasRectAttributes =
        std::ranges::any_of(attributes, [](const auto& entry) { return RectAttributes.contains(entry.first); });
    auto rect = node.GetComponent<RectTransform>().Lock();
    // An existing RectTransform is kept, such as the one a template's root already has when a Use
    // adds attributes to it.
    if (!rect && (hasRectAttributes || underRect)) {
        auto added = std::make_shared<RectTransform>();
        node.Attach(added);
        rect = added;
    }
    if (!rect)
        return;
    for (const auto& [name, value] : attributes) {
        try {
            if (name == "size") {
                rect->SetSizeDelta(FieldCodec<glm::vec2>::Parse(value.text, none));
            } else if (name == "pivot") {
                rect->SetPivot(FieldCodec<glm::vec2>::Parse(value.text, none));
            } else if (name == "x") {
                // Each of x and y keeps the other coordinate, so a Use that gives only x leaves
                // the y set by the template.
                rect->SetAnchoredPosition({FieldCodec<float>::Parse(value.text, none), rect->AnchoredPosition().y});
            } else if (name == "y") {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, FieldCodec<float>::Parse(value.text, none)});
            } else if (name == "anchor") {
                auto preset = std::ranges::find(AnchorPresets, value.text, &AnchorPreset::name);
                if (preset != std::end(AnchorPresets)) {
                    // "top" sets min and max to (0.5, 1) and, with no pivot beside it, the pivot
                    // to (0.5, 1) too. Only this element's attributes count: a preset on a Use
                    // replaces a pivot set inside the template.
                    rect->SetAnchors(preset->min, preset->max);
                    // An explicit pivot wins over the preset's, whichever attribute comes first.
                    if (!attributes.contains("pivot"))
                        rect->SetPivot(preset->pivot);
                } else {
                    // Any other text is read as min x, min y, max x, max y. The pivot then stays
                    // as it was, unlike with a preset.
                    auto numbers = detail::ParseNumbers(value.text, 4);
                    rect->SetAnchors({numbers[0], numbers[1]}, {numbers[2], numbers[3]});
                }
            }
        } catch (const BindError& error) {
            throw ContentError(fmt::format("{}: {}: {}", value.where, name, error.what()));
        }
    }
}

void TemplateBuild::AddComponent(Node& node, const pugi::xml_node& element, const Document& document,
                                 Parameters* parameters, const ScopePtr& scope) {
    const std::string where = document.Where(element);
    const ComponentClass* componentClass = ComponentRegistry::Find(element.name());
    if (!componentClass)
        throw ContentError(fmt::format("{}: unknown component {}", where, element.name()));
    auto component = componentClass->create();
    std::set<std::string, std::less<>> set;
    for (auto attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        auto value = Substitute(attribute, where, scope, parameters);
        // Belongs to every component rather than to its fields, so it is handled before the lookup
        // and takes effect at once instead of waiting for Bind.
        if (name == "enabled") {
            if (value) {
                try {
                    component->SetEnabled(detail::ParseBool(value->text));
                } catch (const BindError& error) {
                    throw ContentError(fmt::format("{}: enabled: {}", where, error.what()));
                }
            }
            continue;
        }
        const ComponentField* field = componentClass->FindField(name);
        if (!field)
            throw ContentError(fmt::format("{}: {} has no field {}", where, componentClass->name, name));
        if (value) {
            // Counts as set although the value is parsed only in Bind; a bad value is reported
            // there.
            set.emplace(name);
            _bindings.push_back({component, field, std::move(*value)});
        } else if (_checkOnly) {
            // A check has no user to give the parameter, so a required field written as "{label}"
            // must pass. In a real build it stays unset and fails below if required.
            set.emplace(name);
        }
    }
    for (const auto& field : componentClass->fields)
        if (field.required && !set.contains(field.name))
            throw ContentError(
                fmt::format("{}: the field {} of {} is not set", where, field.name, componentClass->name));
    // Bind asks each component for its node, so it must be attached before the bindings run.
    node.Attach(component);
}

void TemplateBuild::Bind(const std::shared_ptr<Node>& outside) {
    for (const auto& binding : _bindings) {
        // The scope comes from the value, the node from the component. If a Use passes
        // target="#Panel" into a template, Panel is sought in the tree where the Use is written,
        // while an action is sought from the component inside the template.
        FieldContext context(binding.value.scope->root, binding.component->GetNode().Lock(), outside,
                             _library._assetChecks, _checkOnly);
        try {
            binding.field->bind(*binding.component, binding.value.text, context);
        } catch (const BindError& error) {
            throw ContentError(fmt::format("{}: {} of {}: {}", binding.value.where, binding.field->name,
                                           binding.component->Class()->name, error.what()));
        } catch (const MissingObject& error) {
            throw ContentError(fmt::format("{}: {} of {}: {}", binding.value.where, binding.field->name,
                                           binding.component->Class()->name, error.what()));
        }
    }
}

void TemplateLibrary::AddSource(std::shared_ptr<ContentSource> source) {
    // Order matters: the first source that has a file wins. A file that is already kept stays in
    // use, even if the new source has it too.
    _sources.push_back(std::move(source));
}

void TemplateLibrary::SetAssetCheck(std::string kind, std::function<bool(std::string_view)> exists) {
    _assetChecks.insert_or_assign(std::move(kind), std::move(exists));
}

bool TemplateLibrary::Has(std::string_view name) const {
    const std::string file = std::string(name) + std::string(TemplateSuffix);
    try {
        // Asks only whether the file exists. One with broken XML counts as there, and the error
        // comes when it is opened.
        return _documents.contains(file) ||
               std::ranges::any_of(_sources, [&](const auto& source) { return source->Read(file).has_value(); });
    } catch (const ContentError&) {
        // A name that a source refuses, such as one leading outside it, is answered like a missing
        // template.
        return false;
    }
}

namespace {

/// The name and root element of every XML file; an empty root for a file that does not parse.
std::vector<std::pair<std::string, std::string>> XmlRoots(const std::vector<std::shared_ptr<ContentSource>>& sources) {
    // A file found in several sources is listed once, and the set keeps the names sorted.
    std::set<std::string> files;
    for (const auto& source : sources)
        for (const auto& file : source->List())
            if (file.ends_with(TemplateSuffix))
                files.insert(file);
    std::vector<std::pair<std::string, std::string>> roots;
    for (const auto& file : files) {
        std::optional<std::string> text;
        for (const auto& source : sources)
            if ((text = source->Read(file)))
                break;
        pugi::xml_document document;
        // Each listing parses its own copy and adds nothing to the kept documents. The root's name
        // is copied out before the document goes.
        const bool parsed = text && document.load_buffer(text->data(), text->size());
        roots.emplace_back(file.substr(0, file.size() - TemplateSuffix.size()),
                           parsed ? document.document_element().name() : "");
    }
    return roots;
}

} // namespace

std::vector<std::string> TemplateLibrary::Templates() {
    // Files that do not parse are listed as well, so that checking each name brings their errors
    // to light. A broken file under "scenes/" shows up here and in Scenes.
    std::vector<std::string> names;
    for (const auto& [name, root] : XmlRoots(_sources))
        if (root.empty() || root == "Node" || root == "Use")
            names.push_back(name);
    return names;
}

std::vector<std::string> TemplateLibrary::Scenes() {
    std::vector<std::string> names;
    // The prefix is cut off because BuildScene puts it back: "scenes/Lobby" is listed as "Lobby".
    for (const auto& [name, root] : XmlRoots(_sources))
        if (name.starts_with("scenes/") && (root.empty() || root == "Scene"))
            names.push_back(name.substr(std::string_view("scenes/").size()));
    return names;
}

const TemplateLibrary::Document& TemplateLibrary::Open(std::string_view file) {
    if (auto found = _documents.find(file); found != _documents.end())
        return *found->second;
    std::optional<std::string> text;
    for (const auto& source : _sources)
        if ((text = source->Read(file)))
            break;
    if (!text)
        throw ContentError(fmt::format("no content file {}", file));
    auto document = std::make_shared<Document>();
    document->file = std::string(file);
    document->text = std::move(*text);
    for (std::size_t at = document->text.find('\n'); at != std::string::npos; at = document->text.find('\n', at + 1))
        document->lineStarts.push_back(at + 1);
    // Must come after the text has reached its final place in the document, since the parsed
    // elements point into it.
    auto result = document->xml.load_buffer_inplace(document->text.data(), document->text.size());
    // A file that fails to parse is not kept, so the next call reads it again.
    if (!result)
        throw ContentError(fmt::format("{}:{}: {}", file, document->LineAt(std::max<std::ptrdiff_t>(result.offset, 0)),
                                       result.description()));
    // Building a template opens others while this reference is in use. The document is held by
    // pointer, so adding more does not move it.
    return *_documents.emplace(std::string(file), std::move(document)).first->second;
}

std::shared_ptr<Node> TemplateLibrary::Build(std::string_view name, const Ref<Node>& placedUnder) {
    TemplateBuild build(*this, false);
    auto root = build.BuildTemplate(name, nullptr, "");
    // The tree is not attached to `placedUnder` here; that node only lets actions be found on it
    // and above it.
    build.Bind(placedUnder.Lock());
    // Layout waits for Bind, so that it works with the field values from the content.
    if (auto rect = root->GetComponent<RectTransform>().Lock())
        rect->Layout();
    return root;
}

Ref<Node> TemplateLibrary::Instantiate(std::string_view name, const Ref<Node>& parent) {
    // The tree is built and bound in full before it is attached, so an exception leaves the parent
    // or scene without a half-built node.
    auto root = Build(name, parent);
    if (parent)
        parent->AddChild(root);
    else
        Scene::Active()->AddRoot(root);
    return Ref<Node>(root);
}

void TemplateLibrary::Check(std::string_view name) {
    TemplateBuild build(*this, true);
    // Nodes and components are really created and bound, then dropped with the build. The result
    // is the absence of an exception.
    build.BuildTemplate(name, nullptr, "");
    build.Bind();
}

std::vector<std::shared_ptr<Node>> TemplateLibrary::BuildScene(std::string_view name) {
    TemplateBuild build(*this, false);
    auto roots = build.BuildScene(name);
    // One binding pass for all the roots, after the last is built. There is no outside node, so
    // actions must come from within each tree.
    build.Bind();
    for (const auto& root : roots)
        if (auto rect = root->GetComponent<RectTransform>().Lock())
            rect->Layout();
    return roots;
}

Scene::Builder TemplateLibrary::SceneBuilder() {
    // The builder holds a plain pointer to this library, which must outlive it.
    return [this](std::string_view name) { return BuildScene(name); };
}

void TemplateLibrary::Forget() {
    // The next build reads its files from the sources again; trees already built are left as they
    // are.
    _documents.clear();
}

} // namespace engine
