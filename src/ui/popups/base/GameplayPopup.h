#pragma once

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/popups/base/IPopup.h"
#include "ui/popups/manager/PopupCloseWaiters.h"

#include <string>

namespace zuviva {

/// Plays a popup's clip to its end. A clip that another clip stops, or whose player goes with its popup, ends the wait
/// quietly, and one that fails is logged under `owner`: either way whoever waits goes on, so a popup always gets to
/// close.
engine::Task<> PlayClipToEnd(engine::Ref<engine::ClipPlayer> player, engine::ClipKey clip, std::string owner);

/// The base of the match's and the game's own popups: animated by clips, shown on the full-HD layer without the
/// dimmer, and closed by playing "Popup_Generic_Out".
class GameplayPopup : public engine::Component, public IPopup {
public:
    static constexpr std::string_view kCloseClip = "ui/popups/Popup_Generic_Out";

    static void Describe(engine::ComponentDescription<GameplayPopup>& description);

    engine::Event<>& OnPopupRemoved() final { return _onPopupRemoved; }
    engine::Event<>& OnPopupAdded() { return _onPopupAdded; }
    BgPopupGroup PopupGroup() const final { return BgPopupGroup::Application; }
    engine::Ref<engine::Node> Transform() const final { return GetNode(); }
    bool ShowModalBackground() const final { return false; }
    float ShowDelay() const final { return 0; }
    void DestroyPopup(bool isCallBackAllow, bool callDestroyDirect) final;
    bool IsDisplayed() const final;
    engine::Task<bool> AnimatePopupExit() final;
    ReferenceResolution GetReferenceResolution() const override { return ReferenceResolution::FullHD; }
    void AnimatePopupEnter() final;
    engine::Task<> WaitForPopupClose(engine::CancellationToken token) final;
    void OnPopupEnabled() override;
    bool IsClosing() const final { return _isClosing; }

    /// Closes this popup through the queue, once; the close buttons of templates call it.
    void ClosePopup();
    engine::Task<bool> ClosePopupAsync();
    void ClosePopupImmediately();

protected:
    virtual void PlayOpeningSound() {}
    /// The exit; the base plays the closing clip, when the popup has a clip player.
    virtual engine::Task<> PlayCloseAnimation();

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _isClosing = false;

private:
    engine::Event<> _onPopupAdded;
    engine::Event<> _onPopupRemoved;
    PopupCloseWaiters _closeWaiters;
};

} // namespace zuviva
