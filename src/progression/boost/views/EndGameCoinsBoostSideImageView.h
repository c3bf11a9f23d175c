#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"
#include "progression/boost/RewardedVideoController.h"

namespace zuviva {

/// The picture beside the boost's title that the opening coins fly into, dressed for the boost's state.
class EndGameCoinsBoostSideImageView final : public engine::Component {
public:
    struct SideImageData {
        engine::ui::SpriteKey FrontImage;
        engine::ui::SpriteKey CoinsImage;
    };

    static void Describe(engine::ComponentDescription<EndGameCoinsBoostSideImageView>& description);

    void Initialize(CoinsBoostViewState state);
    void SetView(const SideImageData& viewData);

private:
    engine::Ref<engine::ui::Image> frontImage;
    engine::Ref<engine::ui::Image> coinsImage;
    engine::ui::SpriteKey x1FrontImage;
    engine::ui::SpriteKey x1CoinsImage;
    engine::ui::SpriteKey x2FrontImage;
    engine::ui::SpriteKey x2CoinsImage;
};

} // namespace zuviva
