#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace engine {
class TemplateLibrary;
}

namespace zuviva {

/// The endlessly turning wait icon of the loading overlay.
class Spinner : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<Spinner>& description);

    /// The spinner template, made under `parent`.
    static constexpr std::string_view kTemplate = "ui/views/spinner";
    static engine::Ref<Spinner> Create(engine::TemplateLibrary& library, const engine::Ref<engine::Node>& parent);

    void Spin();

    float spinDuration = 1;
    bool ccw = false;
    engine::Ease ease = engine::Ease::Linear;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace zuviva
