#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Time.h"
#include "platform/ads/AdNetwork.h"

#include <string>

namespace engine::ui {
class Text;
} // namespace engine::ui

namespace zuviva {

/// The desktop's ad: a screen over everything that counts down the ad's seconds. Tests close ads early through the
/// network's own controls.
class AdPlaceholderScreen final : public AdScreen {
public:
    explicit AdPlaceholderScreen(engine::Seconds duration = engine::Seconds(3)) : _duration(duration) {}
    engine::Task<AdScreenEnd> Play(Kind kind, std::string placement) override;

private:
    engine::Seconds _duration;
};

/// The placeholder's content: what plays and the seconds left.
class AdPlaceholderView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<AdPlaceholderView>& description);

    void ShowSecondsLeft(int seconds);
    void SetTitle(std::string title);

private:
    engine::Ref<engine::ui::Text> _seconds;
    engine::Ref<engine::ui::Text> _title;
};

} // namespace zuviva
