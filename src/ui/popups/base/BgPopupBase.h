#pragma once

#include "engine/anim/tween/Ease.h"
#include "ui/popups/base/CloseButton.h"
#include "ui/popups/base/IPopup.h"
#include "ui/popups/manager/PopupCloseWaiters.h"
#include "ui/views/BgViewBehaviour.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace zuviva {

/// The base of the lobby's and the features' popups: enter and exit transitions chosen by name, a close button
/// wired to the queue, and an optional close after a set time.
class BgPopupBase : public BgViewBehaviour, public IPopup {
public:
    static constexpr std::string_view SCALE_FROM_CENTER = "scaleFromCenter";
    static constexpr std::string_view SLIDE_DOWN = "slideDown";
    static constexpr std::string_view SLIDE_IN_FROM_LEFT = "slideInFromLeft";
    static constexpr std::string_view NO_TRANSITION = "noTransition";
    static constexpr std::string_view FADE_IN = "fadeIn";
    static constexpr std::string_view SLIDE_UP = "slideUp";
    static constexpr std::string_view SLIDE_OUT_TO_RIGHT = "slideOutToRight";
    static constexpr std::string_view SCALE_OUT_FADE = "scaleOutFade";
    static constexpr std::string_view FADE_OUT = "fadeOut";
    static constexpr std::string_view SLIDE_OUT_DOWN = "slideOutDown";

    /// The design screen that the slides measure by.
    static constexpr glm::vec2 kReferenceResolution{1280, 720};

    static void Describe(engine::ComponentDescription<BgPopupBase>& description);
    template <typename T>
    static void DescribePopupBase(engine::ComponentDescription<T>& description);

    engine::Event<>& OnPopupRemoved() final { return _onPopupRemoved; }
    BgPopupGroup PopupGroup() const final { return _popupGroup; }
    engine::Ref<engine::Node> Transform() const final { return GetNode(); }
    bool ShowModalBackground() const final { return true; }
    float ShowDelay() const final { return 0; }
    void DestroyPopup(bool isCallBackAllow, bool callDestroyDirect) final;
    bool IsDisplayed() const final;
    engine::Task<bool> AnimatePopupExit() final;
    ReferenceResolution GetReferenceResolution() const override { return ReferenceResolution::HD; }
    void AnimatePopupEnter() final;
    engine::Task<> WaitForPopupClose(engine::CancellationToken token) final;
    void OnPopupEnabled() override;
    bool IsClosing() const final { return _isClosing || _isAnimatingExit; }

    /// Closes this popup, once: through the queue when it is the active one, else it is simply taken out.
    virtual void Close();
    virtual void OnCloseClick() { Close(); }
    void SetDuration(float seconds) { _duration = seconds; }
    /// Wires a close button that content added later.
    void TryRegisterCloseButton();

    void SetTransitions(std::string in, std::string out) {
        _transitionIn = std::move(in);
        _transitionOut = std::move(out);
    }
    bool IsTransitionInEnd() const { return _isTransitionInEnd; }

protected:
    virtual void OnEnterAnimationComplete();
    virtual void OnExitAnimationStart() { RemoveListeners(); }
    virtual void PlayOpeningSound() {}
    virtual void OnEnterAnimationStart() {}
    /// A popup with a closing clip of its own plays it in place of the exit transition, unless that is
    /// "noTransition", which removes it at once.
    virtual bool HasCloseAnimation() const { return false; }
    virtual engine::Task<> PlayCloseAnimation() { co_return; }

    void OnAdded() override;
    void RemoveListeners() override;
    void OnDestroyed() override;

    std::string _transitionIn{NO_TRANSITION};
    std::string _transitionOut{NO_TRANSITION};
    float _scaleFromCenterAnimTime = 0.35f;
    glm::vec2 _scaleFromCenterOffset{0, 0};
    engine::Ease _defaultEase = engine::Ease::InQuad;
    BgPopupGroup _popupGroup = BgPopupGroup::Application;
    float _duration = 0;

private:
    void EnterByName(std::string_view name);
    engine::Task<bool> ExitByName(std::string name);
    engine::Task<> CloseAfter(float seconds);

    bool _isTransitionInEnd = false;
    engine::Ref<zuviva::CloseButton> _closeButton;
    ViewListeners _popupDefaultBehaviour;
    bool _slidingOut = false;
    bool _fadingOut = false;
    bool _slideDownOut = false;
    bool _isAnimatingExit = false;
    bool _isClosing = false;
    engine::Event<> _onPopupRemoved;
    PopupCloseWaiters _closeWaiters;
};

template <typename T>
void BgPopupBase::DescribePopupBase(engine::ComponentDescription<T>& description) {
    description.Field("_transitionIn", engine::ui::Inherited<T>(&BgPopupBase::_transitionIn))
        .Field("_transitionOut", engine::ui::Inherited<T>(&BgPopupBase::_transitionOut))
        .Field("_scaleFromCenterAnimTime", engine::ui::Inherited<T>(&BgPopupBase::_scaleFromCenterAnimTime))
        .Field("_scaleFromCenterOffset", engine::ui::Inherited<T>(&BgPopupBase::_scaleFromCenterOffset))
        .Field("_defaultEase", engine::ui::Inherited<T>(&BgPopupBase::_defaultEase))
        .Field("_duration", engine::ui::Inherited<T>(&BgPopupBase::_duration))
        .Field("_popupGroup", engine::ui::Inherited<T>(&BgPopupBase::_popupGroup))
        .Action("Close", &T::Close);
}

} // namespace zuviva
