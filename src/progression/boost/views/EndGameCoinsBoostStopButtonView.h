#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/graphics/Image.h"
#include "progression/boost/RewardedVideoController.h"
#include "progression/boost/views/EndGameCoinsBoostMultiplierView.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Button;
} // namespace engine::ui

namespace zuviva {

/// The boost's stop button: dressed for its state, with a multiplier track when it is given one, glittering in X2,
/// and dark for good once pressed or timed out.
class EndGameCoinsBoostStopButtonView final : public engine::Component {
public:
    struct Data {
        std::vector<EndGameCoinsBoostMultiplierView::Data> MultiplierViewsData;
        CoinsBoostViewState State = CoinsBoostViewState::X1;
        std::function<void()> OnStopButtonPress;
        bool EnableMultiplierView() const { return !MultiplierViewsData.empty(); }
    };

    static void Describe(engine::ComponentDescription<EndGameCoinsBoostStopButtonView>& description);

    void Initialize(Data viewData);
    void SetToDarkState();
    /// Replaces the multiplier track, one pip per entry; none hides it.
    void SetMultiplierViews(const std::vector<EndGameCoinsBoostMultiplierView::Data>& multipliers);
    bool IsDark() const { return _dark; }

private:
    void SetBackgroundImage(CoinsBoostViewState state);

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::Node> particles;
    engine::Ref<engine::Node> multiplierParent;
    engine::Ref<engine::Node> multiplierView;
    engine::ui::SpriteKey backgroundX1;
    engine::ui::SpriteKey pressedX1;
    engine::ui::SpriteKey backgroundX2;
    engine::ui::SpriteKey pressedX2;

    std::function<void()> _onPress;
    bool _subscribed = false;
    bool _dark = false;
};

} // namespace zuviva
