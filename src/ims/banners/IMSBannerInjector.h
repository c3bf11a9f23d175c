#pragma once

#include "common/frame/LiveInstances.h"
#include "engine/scene/Component.h"
#include "ims/model/IMSInteractionZone.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace zuviva {

class IMSBannerView_v2;

/// Fills a bundle banner of an injecting view by the banner's template: its tap, countdown, sound and scale. The
/// concrete injectors write the figures that their template shows.
class IMSBannerInjector : public std::enable_shared_from_this<IMSBannerInjector> {
public:
    virtual ~IMSBannerInjector() = default;

    void SetParameters(engine::Ref<IMSBannerView_v2> view, engine::Ref<engine::Node> asset, IMSInteractionZonePtr zone,
                       std::string viewTemplate);
    /// Fills the content, then gives it its countdown, sound, scale and tap.
    void Inject(engine::Ref<IMSBannerView_v2> view, engine::Ref<engine::Node> asset, IMSInteractionZonePtr zone,
                std::string viewTemplate);
    /// A picture banner: only its tap.
    void InjectGraphics(engine::Ref<IMSBannerView_v2> view, engine::Ref<engine::Node> asset,
                        IMSInteractionZonePtr zone);
    /// Runs the zone's action at the index, once for taps within the view's click protection.
    void Clicked(int index);
    float ScaleFactorValue() const { return _scaleFactorValue; }

protected:
    virtual void BannerInject() = 0;
    /// Binds the press of "ActionButton" (or of the whole content) to `Clicked(0)`; no-op when it is bound already.
    void HandleClick();
    /// The press of "ActionButton", when the content has one, runs `Clicked(0)`: the only tap handler the content
    /// then gets, so that a long press acts once.
    void BindActionButtonPress(bool onlyWithContent);

    engine::Ref<IMSBannerView_v2> _bannerView;
    engine::Ref<engine::Node> _loadedAsset;
    IMSInteractionZonePtr _iZone;
    std::string _viewTemplate;
    float _scaleFactorValue = 1;
    bool _pressBound = false;
};

/// The bonus banner ("BBO"): its "CoinsAmount" reads the bonus as a short price behind the coin.
class IMSBonusBannerInjector final : public IMSBannerInjector {
protected:
    void BannerInject() override;
};

/// The direct-buy banner ("S1"): its coins, price and extra share.
class IMSDirectSBuyInjector final : public IMSBannerInjector {
protected:
    void BannerInject() override;
};

/// Makes the injector of a banner, by its template or its location; the first factory on screen serves every view.
class IMSInjectorFactory final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<IMSInjectorFactory>& description);
    /// The first factory made that is still live; one that is going, as at a restart, is passed over.
    static std::shared_ptr<IMSInjectorFactory> Instance();

    /// "S1" and "BBO"; none for any other or no name.
    static std::shared_ptr<IMSBannerInjector> CreateByTemplate(std::string_view templateName);
    /// No location has an injector of its own.
    static std::shared_ptr<IMSBannerInjector> CreateByLocation(std::string_view locationName);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static inline LiveInstances<IMSInjectorFactory> _instances;
};

} // namespace zuviva
