#pragma once

#include "ui/popups/base/BgPopupBase.h"

namespace zuviva {

class TollmereLounge;

/// Marks a popup that hosts a feature.
class IFeaturePopup {
public:
    virtual ~IFeaturePopup() = default;
};

/// What the app's feature popup and the framework's share: the lounge they host, and the feature's full-screen
/// rectangles fitted to the screen.
class TollmereLoungeHost {
public:
    virtual ~TollmereLoungeHost() = default;
    const engine::Ref<TollmereLounge>& lounge() const { return _lounge; }
    /// Fits every full-screen rectangle of the feature under `root`, hidden ones included.
    static void ResizeFullScreenRects(engine::Node& root);

protected:
    engine::Ref<TollmereLounge> _lounge;
};

/// The full-screen popup that hosts the board game's lounge.
class TollmerePopup : public BgPopupBase, public IFeaturePopup, public TollmereLoungeHost {
public:
    static void Describe(engine::ComponentDescription<TollmerePopup>& description);

    /// Made from the shared template behind the bundle preloader, with its lounge bound to the plan's skin. Fails
    /// without a running plan, and when the skin cannot be had; a popup made meanwhile is then taken down unseen.
    static engine::Task<engine::Ref<TollmerePopup>> CreateAsync();

    void OnPopupEnabled() override;
    void CloseTest();

protected:
    void OnCreated() override;
    /// The lounge's exit button leaves through the controller, which closes the popup: the base only lends that
    /// button the back key.
    void OnCloseClick() override {}
    /// However the popup goes, its lounge's routines end as it starts to go.
    void OnExitAnimationStart() override;
    void OnDestroyed() override;

private:
    void StopLounge();
};

/// The feature popup's content when a host of the feature framework shows it as an overlay: it binds its lounge to
/// the feature's controller and skin.
class QuorvaleTollmerePopup : public engine::Component, public TollmereLoungeHost {
public:
    static void Describe(engine::ComponentDescription<QuorvaleTollmerePopup>& description);

    /// Re-skins the popup from the controller's skin and binds the lounge, the first one under the popup when none
    /// is set.
    void Initialize();
};

} // namespace zuviva
