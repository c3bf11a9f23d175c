#pragma once

#include "dormant/popups/PopupBase.h"
#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace zuviva {
struct IMSGoodsList;
}

namespace zuviva::legacy {

class MessagePopup;
class IMSCashierPopup;

/// How a popup enters a stack that is not empty.
enum class AddMode : std::int32_t { ShowAndRemove = 0, ShowAndKeep = 1, DontShowIfPopupShown = 2 };

/// The older popup stack: its popups are the children of its own node, the last one shown over a dark background
/// and the others waiting, faded out and parked far above the screen. It is abstract: a derived stack supplies the
/// question, cashier and purchase popups and the waiting indication. The app makes none, so `Instance` stays empty
/// there and its readers take their "nothing there" path.
class PopupManager : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PopupManager>& description);
    template <typename T>
    static void DescribePopupManager(engine::ComponentDescription<T>& description);

    /// Where a waiting or kept popup is parked.
    static constexpr glm::vec3 kParked{0, 10000, 0};

    /// The last stack created; empty in the app.
    static engine::Ref<PopupManager> Instance() { return _instance; }
    static inline engine::Event<> PopupOpen;
    static inline engine::Event<> PopupClose;
    engine::Event<bool> OnPopupShown;

    virtual void ShowQuestionPopup(AddMode addMode, std::string title, std::string question, std::string yes_title,
                                   std::string no_title, std::function<void()> yes_action,
                                   std::function<void()> no_action) = 0;
    virtual void ShowQuestionOverPopups(std::string title, std::string question, std::string yes_title,
                                        std::string no_title, std::function<void()> yes_action,
                                        std::function<void()> no_action) = 0;
    virtual void HideQuestionOverPopups() = 0;
    virtual void SetCashierPopupTemplate(std::string cashier_object) = 0;
    virtual void ShowWaitingIndication(bool show, float autoHideDelay) = 0;
    virtual void ShowPurchasePopup(AddMode add_mode, std::int32_t new_balance, const IMSGoodsList& goodsList,
                                   PopupClosedDelegate close_delegate) = 0;
    virtual engine::Ref<IMSCashierPopup> ShowCashierIMSPopup(AddMode addMode) = 0;

    /// Takes an instantiated popup into the stack; without a mode a popup added to a busy stack is not taken.
    void AddPopup(const engine::Ref<engine::Node>& popup, std::optional<AddMode> add_mode = std::nullopt,
                  PopupClosedDelegate close_delegate = {});
    engine::Ref<MessagePopup> ShowMessagePopup(std::string message, AddMode addMode, bool show_ok = true,
                                               PopupClosedDelegate close_delegate = {},
                                               std::optional<std::string> button_text = std::nullopt, int on_top = 0);
    void ShowAutoMessagePopup(std::string message, float message_show_time, AddMode addMode,
                              std::function<void()> close_done = {}, int override_depth = 0);
    void HidePopup();
    void OnPopupClosed(PopupBase& popup);
    void RemoveAllPopups();
    void RemovePopups(const std::vector<std::type_index>& excludeTypes);
    void RemoveAllFuturePopups();
    /// Lifts a popup above every overlay, for derived stacks.
    static void HandleCanvasForOverOverlays(const engine::Ref<engine::Node>& popup);

    bool IsPopupShown() const { return static_cast<bool>(m_popup_base); }
    engine::Ref<PopupBase> GetOpenPopup() const { return m_popup_base; }
    template <typename T>
    bool IsPopupOfTypeShown() const {
        return m_popup_base && dynamic_cast<const T*>(m_popup_base.Get().get()) != nullptr;
    }
    bool IsCashierPopupInitialized() const { return !m_cashier_popup.empty(); }
    const std::string& Message() const { return m_message; }
    const std::string& Loader() const { return ims_loader; }
    void SetLoader(std::string loader) { ims_loader = std::move(loader); }
    const std::string& Custom_cashier_popup() const { return m_custom_cashier_popup; }
    void SetCustom_cashier_popup(std::string popup) { m_custom_cashier_popup = std::move(popup); }
    const engine::Ref<engine::ui::CanvasGroup>& CanvasGroup() const { return m_canvas_group; }
    const engine::Ref<engine::ui::Image>& DarkBackground() const { return m_dark_bg; }
    std::optional<AddMode> LastAddMode() const { return last_add_mode; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    /// A popup from a template, not yet in the stack.
    engine::Ref<engine::Node> MakePopup(const std::string& name) const;

    engine::Ref<PopupBase> m_popup_base;
    engine::Ref<engine::ui::CanvasGroup> m_canvas_group;
    engine::Ref<engine::ui::Image> m_dark_bg;
    std::string m_loading_asset_popup;
    std::string m_message;
    std::string m_auto_message_popup;
    std::string m_cashier_popup;
    std::string m_custom_cashier_popup;
    std::string ims_loader;
    std::optional<AddMode> last_add_mode;

private:
    void AddPopupToTransform(const engine::Ref<engine::Node>& popup, bool first);
    void ShowPopup();
    static void Park(engine::Node& popup);
    static void CloseAndDestroy(const engine::Ref<engine::Node>& child);

    static inline engine::Ref<PopupManager> _instance;
};

template <typename T>
void PopupManager::DescribePopupManager(engine::ComponentDescription<T>& description) {
    using engine::ui::Inherited;
    description.Field("m_dark_bg", Inherited<T>(&PopupManager::m_dark_bg))
        .Field("m_loading_asset_popup", Inherited<T>(&PopupManager::m_loading_asset_popup))
        .Field("m_message", Inherited<T>(&PopupManager::m_message))
        .Field("m_auto_message_popup", Inherited<T>(&PopupManager::m_auto_message_popup))
        .Field("m_cashier_popup", Inherited<T>(&PopupManager::m_cashier_popup))
        .Field("m_custom_cashier_popup", Inherited<T>(&PopupManager::m_custom_cashier_popup))
        .Field("ims_loader", Inherited<T>(&PopupManager::ims_loader))
        .Action("HidePopup", &T::HidePopup);
}

} // namespace zuviva::legacy
