#pragma once

#include "core/app/shell/AndroidBackButtonController.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/views/ViewListeners.h"

#include <functional>

#include <glm/vec3.hpp>

namespace zuviva::legacy {

class PopupManager;

/// Runs when a popup of the older stack has finished its exit animation.
using PopupClosedDelegate = std::function<void()>;

/// The base of the older stack's popups: it scales and fades in when the stack shows it, hears the back key while
/// shown, and slides and fades out when it closes, then hands itself back to the stack.
class PopupBase : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<PopupBase>& description);
    template <typename T>
    static void DescribePopupBase(engine::ComponentDescription<T>& description);

    virtual void Show(const engine::Ref<PopupManager>& manager);
    virtual void PlayOpenAnimation();
    virtual void OnBackButtonClicked() {}
    virtual void OnEnterAnimDone() {}
    virtual void Close();
    virtual void HideAllParticles();
    virtual void PlayCloseAnimation();
    virtual void OnExitAnimDone();
    virtual void CloseButtonClicked() {}
    virtual glm::vec3 GetPosition() const { return {0, 0, 0}; }
    virtual float GetBGDarkness() const { return 0.8f; }
    virtual bool IsOverlayPopup() const { return false; }

    void UpdatePopupAlpha(float value);
    float Alpha() const;

    PopupClosedDelegate& Close_delegate() { return m_close_delegate; }
    const engine::Ref<PopupManager>& Manager() const { return m_manager; }
    bool HearsBackKey() const { return _backKey.IsRegistered(); }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    /// Asks the stack that showed this popup to hide the shown one; nothing before it was shown.
    void HideThroughStack();

    engine::Ref<PopupManager> m_manager;
    engine::Ref<engine::ui::CanvasGroup> m_canvas_group;
    PopupClosedDelegate m_close_delegate;

private:
    BackKeyHandler _backKey;
    ViewListeners _closeButtonListener;
};

/// A popup meant to lie over the overlays; the stack treats it as any other.
class OverlayPopupBase : public PopupBase {
public:
    static void Describe(engine::ComponentDescription<OverlayPopupBase>& description);
    bool IsOverlayPopup() const override { return true; }
};

template <typename T>
void PopupBase::DescribePopupBase(engine::ComponentDescription<T>& description) {
    description.Action("CloseButtonClicked", &T::CloseButtonClicked);
}

} // namespace zuviva::legacy
