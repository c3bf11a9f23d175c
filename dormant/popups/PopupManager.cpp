/*
 * Keeps popups as children of the stack's own node and shows the last of them. AddPopup shows a
 * popup at once, queues it at the front of the children, or closes the shown one so that the new
 * one can follow. A closed popup comes back through OnPopupClosed, which destroys or parks it by
 * last_add_mode and then shows the new last child. The sibling order is therefore the queue, and
 * m_popup_base and last_add_mode have to change in step with it.
 */
#include "dormant/popups/PopupManager.h"

#include "core/storage/BackgroundController.h"
#include "dormant/popups/MessagePopups.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/assets/TemplateRef.h"
#include "ui/tooltips/LegacyPlacement.h"

#include <algorithm>
#include <memory>

namespace zuviva::legacy {

void PopupManager::Describe(engine::ComponentDescription<PopupManager>& description) {
    DescribePopupManager(description);
}

void PopupManager::OnCreated() {
    _instance = engine::Ref<PopupManager>::From(*this);
    m_canvas_group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    if (!m_canvas_group)
        m_canvas_group = GetNode()->AddComponent<engine::ui::CanvasGroup>();
    m_canvas_group->SetBlocksRaycasts(GetNode()->ChildCount() > 0);
}

void PopupManager::OnStart() {
    // The controller outlives the stack: the subscription ends with the stack.
    if (auto controller = BackgroundController::Instance())
        controller->OnSessionTimeout.Subscribe(*this, [this] { RemoveAllPopups(); });
}

// Clears the entry when it names this stack or one already gone; if a later stack has taken the
// place, its entry stays.
void PopupManager::OnDestroyed() {
    if (_instance.Lock().get() == this || !_instance)
        _instance = {};
}

// With S shown, adding A and then B with DontShowIfPopupShown gives the children B, A, S, so A
// comes up after S, and B after A. Adding N with ShowAndKeep gives S, N: S is parked once its exit
// ends, N is shown, and S returns when N has closed.
void PopupManager::AddPopup(const engine::Ref<engine::Node>& popup, std::optional<AddMode> add_mode,
                            PopupClosedDelegate close_delegate) {
    const auto node = GetNode();
    // A stack whose shown popup was removed holds only waiting ones: a new popup comes up as into an empty stack.
    if (node->ChildCount() == 0 || !m_popup_base) {
        last_add_mode.reset();
        AddPopupToTransform(popup, false);
        ShowPopup();
    } else if (add_mode == AddMode::DontShowIfPopupShown) {
        AddPopupToTransform(popup, true);
    } else if (add_mode) {
        // Stored before the shown popup closes, because OnPopupClosed reads it to choose between
        // parking and destroying. ShowPopup is not called here: the new last child comes up when
        // the closing popup reports back.
        last_add_mode = add_mode;
        HidePopup();
        AddPopupToTransform(popup, false);
    }
    // Set after the popup may already have been shown, so code run by its Show does not find this
    // delegate yet. An empty delegate leaves the popup's own in place.
    if (close_delegate)
        if (auto base = popup->GetComponent<PopupBase>())
            base->Close_delegate() = std::move(close_delegate);
}

engine::Ref<MessagePopup> PopupManager::ShowMessagePopup(std::string message, AddMode addMode, bool show_ok,
                                                         PopupClosedDelegate close_delegate,
                                                         std::optional<std::string> button_text, int on_top) {
    auto popup = MakePopup(m_message)->GetComponent<MessagePopup>();
    popup->SetMessage(std::move(message));
    if (button_text)
        popup->SetButtonCaption(*button_text);
    if (!show_ok)
        popup->DisableButton();
    if (on_top != 0)
        popup->SetDepth(on_top);
    AddPopup(popup->GetNode(), addMode, std::move(close_delegate));
    return popup;
}

void PopupManager::ShowAutoMessagePopup(std::string message, float message_show_time, AddMode addMode,
                                        std::function<void()> close_done, int override_depth) {
    auto popup = MakePopup(m_auto_message_popup)->GetComponent<AutoMessagePopup>();
    popup->SetAllData(std::move(message), message_show_time, std::move(close_done), override_depth);
    AddPopup(popup->GetNode(), addMode);
}

engine::Ref<engine::Node> PopupManager::MakePopup(const std::string& name) const {
    // Made beside the stack, so that the stack counts it only once it is added.
    return TemplateRef(name).Instantiate(GetNode()->Parent());
}

void PopupManager::AddPopupToTransform(const engine::Ref<engine::Node>& popup, bool first) {
    popup->SetParent(GetNode(), false);
    if (first)
        popup->SetSiblingIndex(0);
    else
        popup->SetSiblingIndex(GetNode()->ChildCount() - 1);
    if (auto base = popup->GetComponent<PopupBase>())
        base->UpdatePopupAlpha(0);
    PlaceLocal(*popup, kParked);
    popup->SetLocalScale({1, 1, 1});
}

void PopupManager::ShowPopup() {
    const auto node = GetNode();
    const auto popup = node->Child(node->ChildCount() - 1);
    engine::LogInfo("POPUP --- Showing Popup: {}", popup->Name());
    popup->SetActive(true);
    // Empty for a popup without a PopupBase: AddPopup then takes the stack as having none shown
    // and brings the next popup up at once.
    m_popup_base = popup->GetComponent<PopupBase>();
    if (auto raycaster = popup->GetComponent<engine::ui::GraphicRaycaster>())
        raycaster->SetEnabled(true);
    const float darkness = m_popup_base ? m_popup_base->GetBGDarkness() : 0.8f;
    if (m_dark_bg) {
        m_dark_bg->GetNode()->SetActive(true);
        // The darkness goes into the alpha: without a sprite, black at 0.8 lets a fifth of what
        // lies behind show through.
        const float shade = m_dark_bg->SpriteName().empty() ? 0.0f : 1.0f;
        m_dark_bg->SetColor({shade, shade, shade, darkness});
    }
    m_canvas_group->SetBlocksRaycasts(true);
    // Listeners of both events run before the popup's own Show.
    OnPopupShown.Raise(true);
    PlaceLocal(*popup, m_popup_base ? m_popup_base->GetPosition() : glm::vec3{});
    PopupOpen.Raise();
    if (m_popup_base)
        m_popup_base->Show(engine::Ref<PopupManager>::From(*this));
}

void PopupManager::HidePopup() {
    OnPopupShown.Raise(false);
    if (auto shown = m_popup_base.Lock()) {
        engine::LogInfo("POPUP --- Closing Popup: {}", shown->GetNode()->Name());
        shown->Close();
        PopupClose.Raise();
    }
    // One child means that no other popup waits behind the closing one, so the darkness ends now.
    // With two or more it stays on for the next popup.
    if (GetNode()->ChildCount() == 1 && m_dark_bg)
        m_dark_bg->GetNode()->SetActive(false);
}

void PopupManager::Park(engine::Node& popup) {
    if (auto base = popup.GetComponent<PopupBase>())
        base->UpdatePopupAlpha(0);
    PlaceLocal(popup, kParked);
    if (auto raycaster = popup.GetComponent<engine::ui::GraphicRaycaster>())
        raycaster->SetEnabled(false);
}

void PopupManager::OnPopupClosed(PopupBase& popup) {
    m_popup_base = {};
    const auto node = popup.GetNode();
    // A kept popup stays a child, under the newer one. Any other has to be detached right here,
    // because the count below and ShowPopup read the children straight away.
    if (last_add_mode == AddMode::ShowAndKeep)
        Park(*node);
    else
        node->DestroyAndDetach();
    if (GetNode()->ChildCount() == 0) {
        m_canvas_group->SetBlocksRaycasts(false);
        return;
    }
    // The mode holds for one closing. Left at ShowAndKeep, it would park the next popup to close
    // as well, and that one, still the last child, would be shown again.
    last_add_mode.reset();
    ShowPopup();
}

void PopupManager::CloseAndDestroy(const engine::Ref<engine::Node>& child) {
    if (auto base = child->GetComponent<PopupBase>())
        base->Close();
    child->DestroyAndDetach();
}

void PopupManager::RemoveAllPopups() {
    if (!m_dark_bg)
        return;
    m_dark_bg->GetNode()->SetActive(false);
    // Each removal shifts the rest down, so index 0 is taken as often as there were children at
    // the start: three times for three popups.
    for (std::size_t count = GetNode()->ChildCount(); count > 0; --count)
        CloseAndDestroy(GetNode()->Child(0));
    m_popup_base = {};
}

// Walks a list taken beforehand, because removing a popup changes the node's children, and goes
// from the last child to the first.
void PopupManager::RemovePopups(const std::vector<std::type_index>& excludeTypes) {
    const auto children = GetNode()->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto components = (*it)->Components();
        // The comparison is by exact class: listing PopupBase does not spare a node whose
        // component is a MessagePopup. One matching component is enough to keep the node.
        const bool excluded = std::ranges::any_of(components, [&](const engine::Ref<engine::Component>& component) {
            const auto& live = *component.Get();
            return std::ranges::find(excludeTypes, std::type_index(typeid(live))) != excludeTypes.end();
        });
        if (excluded)
            continue;
        if (m_popup_base && m_popup_base->GetNode().Lock() == it->Lock())
            m_popup_base = {};
        CloseAndDestroy(*it);
    }
    // The popups that wait go on waiting, but with none shown nothing may darken or block the screen: the next
    // popup added comes up at once.
    if (m_popup_base)
        return;
    if (m_dark_bg)
        m_dark_bg->GetNode()->SetActive(false);
    m_canvas_group->SetBlocksRaycasts(false);
}

// Takes from the front until one child is left, which is the shown popup if there is one. The
// others are destroyed without a call to Close.
void PopupManager::RemoveAllFuturePopups() {
    const auto node = GetNode();
    while (node->ChildCount() >= 2)
        node->Child(0)->DestroyAndDetach();
}

void PopupManager::HandleCanvasForOverOverlays(const engine::Ref<engine::Node>& popup) {
    if (auto rect = popup->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({1, 1});
    popup->SetLocalScale({1, 1, 1});
    auto canvas = popup->GetComponent<engine::ui::Canvas>();
    // Components already there are reused, so a second call adds no second canvas or raycaster.
    if (!canvas)
        canvas = popup->AddComponent<engine::ui::Canvas>();
    if (auto group = popup->GetComponent<engine::ui::CanvasGroup>())
        group->SetAlpha(1);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(32153);
    if (!popup->GetComponent<engine::ui::GraphicRaycaster>())
        popup->AddComponent<engine::ui::GraphicRaycaster>();
}

} // namespace zuviva::legacy
