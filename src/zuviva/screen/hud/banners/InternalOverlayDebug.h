#pragma once

#include "engine/anim/tween/Tween.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace zuviva {

/// A strip of text that slides down over the screen to show a developer's message, one at a time, and slides away
/// three seconds after the last. The first overlay of the scene answers for all; a second one removes itself.
///
///     <InternalOverlayDebug panel="#Panel" log="#Panel/Log"/>
///
/// `Log` keeps nothing: the match's routine checks write there and their lines stay off the screen. Only `Print`
/// shows a message.
class InternalOverlayDebug final : public engine::Component {
public:
    /// The panel's local height while a message shows, and while it is away.
    static constexpr float SHOWN_HEIGHT = 400;
    static constexpr float HIDDEN_HEIGHT = 1200;
    static constexpr double SLIDE_SECONDS = 1;
    static constexpr double LINGER_SECONDS = 3;

    static void Describe(engine::ComponentDescription<InternalOverlayDebug>& description);

    /// The overlay of the scene; none where the scene holds none or it was destroyed.
    static engine::Ref<InternalOverlayDebug> Instance();

    void Log(std::string_view message);
    /// To the engine's log and onto the screen, after the messages before it.
    void Print(std::string message);
    void PanelAnimation(std::string message);
    void StartNextLog(const std::string& message);

    const std::vector<std::string>& Logs() const { return logs; }
    int TotalLogs() const { return totalLogs; }
    bool IsAnimating() const { return isAnimating; }

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Image> panel;
    engine::Ref<engine::ui::Text> log;
    std::vector<std::string> logs;
    bool isAnimating = false;
    int totalLogs = 0;

    engine::Tween _slideAway;

    void SetShown(bool shown);
    void Shown(const std::string& message);
    void SlideAway();
};

} // namespace zuviva
