#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <string>

namespace zuviva {

/// The UI's tuning that the view root loads at start from "ui/views/ui_settings": how texts count numbers up,
/// how unavailable goods are tinted, and the haptic clip of a teleport.
class UserInterfaceSettings : public engine::Component {
public:
    static constexpr const char* kTemplate = "ui/views/ui_settings";

    static void Describe(engine::ComponentDescription<UserInterfaceSettings>& description) {
        description
            .Field("TextCountingTweenDurationInSeconds", &UserInterfaceSettings::TextCountingTweenDurationInSeconds)
            .Field("TextCountingTweenEase", &UserInterfaceSettings::TextCountingTweenEase)
            .Field("DisabledGoodsColor", &UserInterfaceSettings::DisabledGoodsColor)
            .Field("TeleportHapticFeedbackClip", &UserInterfaceSettings::TeleportHapticFeedbackClip);
    }

    float TextCountingTweenDurationInSeconds = 1.5f;
    engine::Ease TextCountingTweenEase = engine::Ease::Linear;
    engine::Color DisabledGoodsColor{0.5f, 0.5f, 0.5f, 1};
    /// None when empty.
    std::string TeleportHapticFeedbackClip;
};

} // namespace zuviva
