/*
 * Writes a key's translation into a text and writes it again whenever the controller announces a
 * new language.
 */
#include "features/framework/host/support/QuorvaleLocalization.h"

#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void QuorvaleLocalize::Describe(engine::ComponentDescription<QuorvaleLocalize>& description) {
    description.Required("termKey", &QuorvaleLocalize::termKey);
}

void QuorvaleLocalize::UpdateText() {
    auto controller = QuorvaleLocalizationController::Instance();
    if (!controller)
        return;
    if (!tmpText)
        tmpText = GetNode()->GetComponent<engine::ui::Text>();
    if (auto text = tmpText.Lock())
        text->SetText(controller->GetTranslation(termKey));
}

void QuorvaleLocalize::OnEnabled() {
    auto controller = QuorvaleLocalizationController::Instance();
    // A controller installed after this point is followed only from the next time the component is
    // enabled.
    if (!controller)
        return;
    _subscribed = controller;
    _subscription = controller->OnLanguageChanged.Subscribe(*this, [this] { UpdateText(); });
}

void QuorvaleLocalize::OnDisabled() {
    // Unsubscribes from the controller that was subscribed to, since the installed one may have
    // been replaced meanwhile; the weak pointer covers one already destroyed.
    if (auto controller = _subscribed.lock())
        controller->OnLanguageChanged.Unsubscribe(_subscription);
    _subscribed.reset();
}

} // namespace zuviva
