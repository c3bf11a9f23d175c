/*
 * Prints developer messages to the engine's log and shows them one at a time on a panel that
 * slides in and out. Print adds the message to the pending list and hands it to PanelAnimation,
 * which starts a slide or tries again while one is running. The end of the slide leads to Shown,
 * which puts up the text, takes it off the list and sends the panel away once nothing is pending.
 * The isAnimating flag is the gate between messages: set as a slide in starts, cleared when its
 * text is up.
 */
#include "zuviva/screen/hud/banners/InternalOverlayDebug.h"

#include "engine/anim/tween/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <utility>

namespace zuviva {
namespace {
// Built on first use, so it does not depend on the order in which static objects of different
// source files are set up.
engine::Ref<InternalOverlayDebug>& SharedInstance() {
    static engine::Ref<InternalOverlayDebug> instance;
    return instance;
}
} // namespace

void InternalOverlayDebug::Describe(engine::ComponentDescription<InternalOverlayDebug>& description) {
    description.Required("panel", &InternalOverlayDebug::panel).Required("log", &InternalOverlayDebug::log);
}

engine::Ref<InternalOverlayDebug> InternalOverlayDebug::Instance() {
    return SharedInstance();
}

void InternalOverlayDebug::OnCreated() {
    auto& instance = SharedInstance();
    if (!instance)
        instance = engine::Ref<InternalOverlayDebug>::From(*this);
    else
        Destroy();
    SetShown(false);
}

void InternalOverlayDebug::Log(std::string_view) {}

void InternalOverlayDebug::Print(std::string message) {
    engine::LogInfo("{}", message);
    logs.push_back(message);
    totalLogs = static_cast<int>(logs.size());
    PanelAnimation(std::move(message));
}

void InternalOverlayDebug::PanelAnimation(std::string message) {
    SetShown(true);
    if (isAnimating) {
        // A slide is running: try again next frame, so that messages show in the order they came.
        engine::Tweens::NewSequence(*this).OnComplete(
            [this, message = std::move(message)]() mutable { PanelAnimation(std::move(message)); });
        return;
    }
    // Closes the gate until Shown opens it again; a message arriving in between takes the retry
    // branch above.
    isAnimating = true;
    // A message that comes while the panel lingers keeps it on the screen.
    _slideAway.Kill();
    // Locked again when the slide ends, so an overlay destroyed meanwhile is left alone.
    auto self = engine::Ref<InternalOverlayDebug>::From(*this);
    engine::Tweens::MoveLocalAxis(panel->GetNode(), engine::Axis::Y, SHOWN_HEIGHT, engine::Seconds(SLIDE_SECONDS))
        .OnComplete([self, message = std::move(message)] {
            if (auto overlay = self.Lock())
                overlay->Shown(message);
        });
}

// Removes one entry per showing, even among equal texts: with "a" printed twice, the first showing
// leaves one pending and the panel stays for the second.
void InternalOverlayDebug::Shown(const std::string& message) {
    StartNextLog(message);
    isAnimating = false;
    // Only the messages still to come are pending, so that one printed while the panel lingers is counted down too.
    if (const auto shown = std::ranges::find(logs, message); shown != logs.end())
        logs.erase(shown);
    totalLogs = static_cast<int>(logs.size());
    if (totalLogs == 0)
        SlideAway();
}

void InternalOverlayDebug::StartNextLog(const std::string& message) {
    engine::LogInfo("{}", message);
    log->SetText(message);
}

void InternalOverlayDebug::SlideAway() {
    auto self = engine::Ref<InternalOverlayDebug>::From(*this);
    // Kept in a field so that PanelAnimation can stop it both during the delay and during the
    // slide itself.
    _slideAway =
        engine::Tweens::MoveLocalAxis(panel->GetNode(), engine::Axis::Y, HIDDEN_HEIGHT, engine::Seconds(SLIDE_SECONDS))
            .SetDelay(engine::Seconds(LINGER_SECONDS))
            .OnComplete([self] {
                auto overlay = self.Lock();
                if (!overlay)
                    return;
                overlay->isAnimating = false;
                overlay->logs.clear();
                overlay->log->SetText({});
            });
}

void InternalOverlayDebug::SetShown(bool shown) {
    if (panel)
        panel->GetNode()->SetActive(shown);
    if (log)
        log->GetNode()->SetActive(shown);
}

} // namespace zuviva
