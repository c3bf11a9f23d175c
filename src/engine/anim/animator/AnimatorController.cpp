/*
 * Turns the XML of an animator into a read-only controller and throws ContentError at the first
 * problem. Names become indices during parsing, which fixes the order of work: one pass over the
 * root reads the parameters, then each layer reads its states before its transitions. A transition
 * may therefore stand in the file before the states and parameters it names. The animator indexes
 * its vectors with these numbers directly, so the order of parameters, layers and states must not
 * change after parsing.
 */
#include "engine/anim/animator/AnimatorController.h"

#include "engine/anim/AnimXml.h"

namespace engine {
namespace {

// Turns a number's parse error into a ContentError that says where the element stands and which
// attribute is wrong.
int Whole(const detail::AnimXml& xml, const pugi::xml_node& element, const char* name, std::string_view text) {
    try {
        return static_cast<int>(detail::ParseInteger(text));
    } catch (const BindError& error) {
        throw ContentError(fmt::format("{}: {}: {}", xml.Where(element), name, error.what()));
    }
}

// Searches one layer only, so a transition cannot lead into another layer. An unknown name throws,
// which lets callers store the result as a valid index.
std::size_t StateIndex(const detail::AnimXml& xml, const pugi::xml_node& element,
                       const AnimatorController::Layer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name)
            return i;
    throw ContentError(fmt::format("{}: the layer {} has no state {}", xml.Where(element), layer.name, name));
}

// Builds one test from a When. The parameter's type decides which attributes are allowed: an int
// needs exactly one comparison, while a trigger or a bool takes only an optional is.
AnimatorController::Condition ParseCondition(const detail::AnimXml& xml, const pugi::xml_node& element,
                                             const AnimatorController& controller) {
    using Test = AnimatorController::Test;
    using Type = AnimatorController::ParameterType;
    if (std::string_view(element.name()) != "When")
        throw ContentError(fmt::format("{}: a Transition holds Whens, not {}", xml.Where(element), element.name()));
    xml.CheckAttributes(element, {"parameter", "is", "equals", "notEquals", "greater", "less"});
    const auto name = xml.Required(element, "parameter");
    auto index = controller.FindParameter(name);
    if (!index)
        throw ContentError(fmt::format("{}: no parameter {}", xml.Where(element), name));
    // The test starts out as IsSet, so a When that names nothing but a parameter waits for a set
    // trigger or a true bool.
    AnimatorController::Condition condition{*index};
    const Type type = controller.parameters[*index].type;
    if (type == Type::Int) {
        constexpr std::pair<const char*, Test> Tests[] = {
            {"equals", Test::Equals}, {"notEquals", Test::NotEquals}, {"greater", Test::Greater}, {"less", Test::Less}};
        bool found = false;
        // The loop goes on after a match so that greater together with less is refused, not half
        // ignored. A range takes two Whens, since the conditions of a transition must hold
        // together.
        for (const auto& [attribute, test] : Tests)
            if (auto value = element.attribute(attribute)) {
                if (found)
                    throw ContentError(fmt::format("{}: a When makes one comparison", xml.Where(element)));
                found = true;
                condition.test = test;
                condition.value = Whole(xml, element, attribute, value.value());
            }
        if (!found || element.attribute("is"))
            throw ContentError(fmt::format("{}: the int {} is compared by equals, notEquals, greater or less",
                                           xml.Where(element), name));
        return condition;
    }
    if (element.attribute("equals") || element.attribute("notEquals") || element.attribute("greater") ||
        element.attribute("less"))
        throw ContentError(fmt::format("{}: only an int is compared with a number", xml.Where(element)));
    if (auto is = element.attribute("is")) {
        const std::string_view value = is.value();
        if (value != "true" && value != "false")
            throw ContentError(fmt::format("{}: is: '{}' is neither true nor false", xml.Where(element), value));
        // Waiting for a trigger to be clear is refused; is="true" is accepted and means the same
        // as leaving it out.
        if (type == Type::Trigger && value == "false")
            throw ContentError(fmt::format("{}: a trigger is only waited for", xml.Where(element)));
        condition.test = value == "true" ? Test::IsSet : Test::IsClear;
    }
    return condition;
}

} // namespace

// Takes the first match, which is the only one because Parse refuses a second parameter of the
// same name.
std::optional<std::size_t> AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName)
            return i;
    return std::nullopt;
}

std::shared_ptr<const AnimatorController>
AnimatorController::Parse(std::string name, std::string_view file, std::string_view text,
                          const std::function<bool(std::string_view)>& clipExists) {
    detail::AnimXml xml(file, text);
    auto root = xml.xml.document_element();
    if (std::string_view(root.name()) != "Animator")
        throw ContentError(fmt::format("{}: an animator's root is an Animator, not {}", xml.Where(root), root.name()));
    xml.CheckAttributes(root, {});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    // The first pass reads parameters only and leaves the layers for the second, so a When can
    // name a parameter that is declared below its layer.
    for (auto element : root.children()) {
        // Comments and stray text are children too in pugixml, and are passed over.
        if (element.type() != pugi::node_element)
            continue;
        const std::string_view kind = element.name();
        if (kind == "Trigger" || kind == "Bool" || kind == "Int") {
            // A trigger takes no default and so starts clear, at 0.
            xml.CheckAttributes(element, kind == "Trigger" ? std::set<std::string_view>{"name"}
                                                           : std::set<std::string_view>{"name", "default"});
            Parameter parameter{std::string(xml.Required(element, "name"))};
            if (controller->FindParameter(parameter.name))
                throw ContentError(fmt::format("{}: a second parameter {}", xml.Where(element), parameter.name));
            parameter.type = kind == "Trigger" ? ParameterType::Trigger
                             : kind == "Bool"  ? ParameterType::Bool
                                               : ParameterType::Int;
            if (auto initial = element.attribute("default")) {
                if (parameter.type == ParameterType::Bool) {
                    const std::string_view value = initial.value();
                    if (value != "true" && value != "false")
                        throw ContentError(
                            fmt::format("{}: default: '{}' is neither true nor false", xml.Where(element), value));
                    // True becomes 1 and false 0, the form in which the animator keeps its values.
                    parameter.initial = value == "true";
                } else {
                    // Only an Int gets here, since a default on a Trigger was refused above.
                    parameter.initial = Whole(xml, element, "default", initial.value());
                }
            }
            controller->parameters.push_back(std::move(parameter));
        } else if (kind != "Layer") {
            throw ContentError(
                fmt::format("{}: an Animator holds parameters and Layers, not {}", xml.Where(element), kind));
        }
    }
    for (auto element : root.children("Layer")) {
        xml.CheckAttributes(element, {"name", "default"});
        Layer layer{std::string(xml.Required(element, "name"))};
        // States are gathered before anything else in the layer, because default, from and to are
        // looked up among them.
        for (auto state : element.children("State")) {
            xml.CheckAttributes(state, {"name", "clip", "speed"});
            // A missing attribute reads as empty text in pugixml, so a state without a clip needs
            // no special case.
            State parsed{std::string(xml.Required(state, "name")), state.attribute("clip").value()};
            // With an empty clipExists the names pass unchecked.
            if (!parsed.clip.empty() && clipExists && !clipExists(parsed.clip))
                throw ContentError(fmt::format("{}: no clip {}", xml.Where(state), parsed.clip));
            if (auto speed = state.attribute("speed")) {
                try {
                    parsed.speed = detail::ParseNumber(speed.value());
                } catch (const BindError& error) {
                    throw ContentError(fmt::format("{}: speed: {}", xml.Where(state), error.what()));
                }
            }
            // Lookups by name take the first match, so a second state of the same name could not
            // be reached.
            for (const auto& other : layer.states)
                if (other.name == parsed.name)
                    throw ContentError(fmt::format("{}: a second state {}", xml.Where(state), parsed.name));
            layer.states.push_back(std::move(parsed));
        }
        if (layer.states.empty())
            throw ContentError(fmt::format("{}: a layer needs a state", xml.Where(element)));
        // Without a default the layer starts in state 0, the first one in the file.
        if (auto initial = element.attribute("default"))
            layer.initial = StateIndex(xml, element, layer, initial.value());
        // The loop over States passed silently over other elements, so this walk is also where an
        // unknown one is refused.
        for (auto child : element.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view kind = child.name();
            if (kind == "State")
                continue;
            if (kind != "Transition")
                throw ContentError(
                    fmt::format("{}: a Layer holds States and Transitions, not {}", xml.Where(child), kind));
            xml.CheckAttributes(child, {"from", "to", "exitTime"});
            Transition transition;
            const auto from = xml.Required(child, "from");
            // Any is a reserved word here: it leaves from empty, which Holds reads as any state
            // but the target.
            if (from != "Any")
                transition.from = StateIndex(xml, child, layer, from);
            transition.to = StateIndex(xml, child, layer, xml.Required(child, "to"));
            if (auto exit = child.attribute("exitTime")) {
                try {
                    transition.exitTime = detail::ParseNumber(exit.value());
                } catch (const BindError& error) {
                    throw ContentError(fmt::format("{}: exitTime: {}", xml.Where(child), error.what()));
                }
            }
            // These must hold together; alternatives are written as separate transitions.
            for (auto condition : child.children())
                if (condition.type() == pugi::node_element)
                    transition.conditions.push_back(ParseCondition(xml, condition, *controller));
            // With neither, Holds would be true as soon as the source state is current, and the
            // layer would leave it on the next update.
            if (transition.conditions.empty() && !transition.exitTime)
                throw ContentError(
                    fmt::format("{}: a transition waits for a condition or an exit time", xml.Where(child)));
            layer.transitions.push_back(std::move(transition));
        }
        controller->layers.push_back(std::move(layer));
    }
    if (controller->layers.empty())
        throw ContentError(fmt::format("{}: an animator needs a layer", xml.Where(root)));
    return controller;
}

} // namespace engine
