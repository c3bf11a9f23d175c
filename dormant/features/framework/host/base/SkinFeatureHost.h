#pragma once

#include "features/framework/host/base/QVPNBaseFeature.h"

#include <memory>
#include <utility>

namespace zuviva {

/// An app host whose skin its owner hands in and may replace, for a feature that loads its skin itself and for the
/// screens that show feature views without a feature behind them.
class SkinFeatureHost : public QVPNBaseFeature {
public:
    explicit SkinFeatureHost(std::shared_ptr<const FeatureSkin> skin = {},
                             AppHostServices services = AppHostServices::FromApp())
        : QVPNBaseFeature(std::move(services)), _skin(std::move(skin)) {}

    std::shared_ptr<const FeatureSkin> skin() const override { return _skin; }
    void SetSkin(std::shared_ptr<const FeatureSkin> skin) { _skin = std::move(skin); }

private:
    std::shared_ptr<const FeatureSkin> _skin;
};

} // namespace zuviva
