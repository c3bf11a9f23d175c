#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Names animator controllers in content, checked when a template is loaded.
struct AnimatorAsset {
    static constexpr const char* kind = "animator";
};
using AnimatorKey = AssetKey<AnimatorAsset>;

/// The state machines that an `Animator` runs: parameters, and layers of states that each play a clip, joined by
/// transitions that wait for conditions or an exit time. Read from XML:
///
///     <Animator>
///       <Trigger name="Open"/>
///       <Int name="Stars" default="0"/>
///       <Layer name="Base" default="Closed">
///         <State name="Closed" clip="kit/chest_idle"/>
///         <State name="Open" clip="kit/chest_open" speed="1.5"/>
///         <Transition from="Closed" to="Open"><When parameter="Open"/></Transition>
///         <Transition from="Any" to="Closed" exitTime="1"><When parameter="Stars" less="1"/></Transition>
///       </Layer>
///     </Animator>
///
/// A condition holds when a trigger is set or a bool is true, unless `is="false"`; an int compares by `equals`,
/// `notEquals`, `greater` or `less`. Later layers apply over earlier ones.
struct AnimatorController {
    enum class ParameterType { Trigger, Bool, Int };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        int initial = 0;
    };
    enum class Test { IsSet, IsClear, Equals, NotEquals, Greater, Less };
    struct Condition {
        std::size_t parameter = 0;
        Test test = Test::IsSet;
        int value = 0;
    };
    struct Transition {
        /// The state it leaves, or none for any state.
        std::optional<std::size_t> from;
        std::size_t to = 0;
        /// The normalised time of the state that must be reached first.
        std::optional<float> exitTime;
        std::vector<Condition> conditions;
    };
    struct State {
        std::string name;
        /// Empty for a state that moves nothing.
        std::string clip;
        float speed = 1;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::size_t initial = 0;
        std::vector<Transition> transitions;
    };

    /// Throws `ContentError` with the file and line of anything unknown, missing or inconsistent.
    static std::shared_ptr<const AnimatorController> Parse(std::string name, std::string_view file,
                                                           std::string_view text,
                                                           const std::function<bool(std::string_view)>& clipExists);

    std::optional<std::size_t> FindParameter(std::string_view parameterName) const;

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

} // namespace engine
