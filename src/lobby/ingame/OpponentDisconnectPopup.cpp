/*
 * Makes a short notice from a template and fills in its two texts once it is added. It can run
 * inside the popup queue or on its own, and in the second case it starts its own entry.
 */
#include "lobby/ingame/OpponentDisconnectPopup.h"

#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/text/TextField.h"

namespace zuviva {

void OpponentDisconnectPopup::Describe(engine::ComponentDescription<OpponentDisconnectPopup>& description) {
    DescribePopupBase(description);
    description.Required("_textDesc", &OpponentDisconnectPopup::_textDesc)
        .Required("_textDesc1", &OpponentDisconnectPopup::_textDesc1);
}

engine::Ref<OpponentDisconnectPopup> OpponentDisconnectPopup::Create(const engine::Ref<engine::Node>& parent) {
    auto* app = engine::Application::Current();
    // The caller gets an empty reference when no application is running or the template is absent,
    // so it must check before use.
    if (!app || !app->Library().Has(TEMPLATE))
        return {};
    return app->Library().Instantiate(TEMPLATE, parent)->GetComponent<OpponentDisconnectPopup>();
}

void OpponentDisconnectPopup::OnCreated() {
    BgPopupBase::OnCreated();
    SetTransitions(std::string(SCALE_FROM_CENTER), std::string(SCALE_OUT_FADE));
    _popupGroup = BgPopupGroup::Game;
    SetDuration(Duration);
}

void OpponentDisconnectPopup::OnAdded() {
    BgPopupBase::OnAdded();
    // Both texts are set before the entry below can start, so the notice does not come in
    // unfilled.
    _textDesc->SetTextMapping("opponent has lost");
    _textDesc1->SetTextMapping("connection");
    // Outside the queue nobody else starts its entry, and the close that follows it.
    auto manager = BgPopupManager::Current();
    // Having no manager counts as being outside the queue.
    if (!manager || !manager->Knows(engine::Ref<engine::Component>::From(*this)))
        AnimatePopupEnter();
}

} // namespace zuviva
