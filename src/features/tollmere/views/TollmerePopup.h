#pragma once

#include "ui/popups/base/BgPopupBase.h"

namespace zuviva {

class TollmereLounge;

/// Marks a popup that hosts a feature.
class IFeaturePopup {
public:
    virtual ~IFeaturePopup() = default;
};

/// The full-screen popup that hosts the board game's lounge.
class TollmerePopup : public BgPopupBase, public IFeaturePopup {
public:
    static void Describe(engine::ComponentDescription<TollmerePopup>& description);

    /// Made from the shared template behind the bundle preloader, with its lounge bound to the plan's skin. Fails
    /// without a running plan, and when the skin cannot be had; a popup made meanwhile is then taken down unseen.
    static engine::Task<engine::Ref<TollmerePopup>> CreateAsync();

    const engine::Ref<TollmereLounge>& lounge() const { return _lounge; }
    void OnPopupEnabled() override;
    void CloseTest();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<TollmereLounge> _lounge;
};

} // namespace zuviva
