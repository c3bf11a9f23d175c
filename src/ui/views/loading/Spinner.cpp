/*
 * Keeps a node turning for as long as the component is enabled: enabling starts an endless tween
 * and disabling kills it.
 */
#include "ui/views/loading/Spinner.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/content/TemplateLibrary.h"

#include <stdexcept>

namespace zuviva {

void Spinner::Describe(engine::ComponentDescription<Spinner>& description) {
    description.Field("spinDuration", &Spinner::spinDuration).Field("ccw", &Spinner::ccw).Field("ease", &Spinner::ease);
}

engine::Ref<Spinner> Spinner::Create(engine::TemplateLibrary& library, const engine::Ref<engine::Node>& parent) {
    auto node = library.Instantiate(kTemplate, parent);
    auto spinner = node->GetComponent<Spinner>();
    if (!spinner)
        throw std::runtime_error("The spinner template has no Spinner");
    return spinner;
}

void Spinner::OnEnabled() {
    Spin();
}

void Spinner::OnDisabled() {
    if (auto node = GetNode().Lock())
        engine::Tweens::Kill(*node);
}

void Spinner::Spin() {
    auto node = GetNode();
    // Spin may be called while a turn is running; the old tween goes first, so that two never turn
    // the node together.
    engine::Tweens::Kill(*node.Get());
    engine::Tweens::Rotate(node, {0, 0, ccw ? -360.0f : 360.0f}, engine::Seconds(spinDuration),
                           engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(ease)
        .SetLoops(-1);
}

} // namespace zuviva
