#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/graphics/Image.h"

#include <string_view>

namespace engine::ui {
class Text;
} // namespace engine::ui

namespace zuviva {

/// One step of the stop button's multiplier track: a pip that reads "x1" or "x2", lit while it is the current step,
/// ticked once it is completed and empty ahead of the player.
class EndGameCoinsBoostMultiplierView final : public engine::Component {
public:
    enum class EndGameCoinsBoostMultiplierState { X1 = 0, X2 = 1 };
    enum class EndGameCoinsBoostMultiplierActivityState { Completed = 0, Current = 1, NotActive = 2 };

    struct Data {
        EndGameCoinsBoostMultiplierState MultiplierState = EndGameCoinsBoostMultiplierState::X1;
        EndGameCoinsBoostMultiplierActivityState ActivityState = EndGameCoinsBoostMultiplierActivityState::NotActive;
        bool Enable = false;
    };

    static constexpr std::string_view TEXT_X1 = "x1";
    static constexpr std::string_view TEXT_X2 = "x2";

    static void Describe(engine::ComponentDescription<EndGameCoinsBoostMultiplierView>& description);

    /// Throws std::invalid_argument for a multiplier state it has no look for.
    void Initialize(const Data& data);

private:
    void SetSpriteByState(const Data& data);
    void SetColor(const Data& data);
    void SetText(const Data& data);

    /// The pip's own image and the text inside it, unless content names others.
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> text;
    engine::Color disabledColor{0.5F, 0.5F, 0.5F, 1};
    engine::ui::SpriteKey emptySprite;
    engine::ui::SpriteKey x1Sprite;
    engine::ui::SpriteKey x2Sprite;
    engine::ui::SpriteKey completedSprite;
    engine::Color enabledColor{1, 1, 1, 1};
};

} // namespace zuviva
