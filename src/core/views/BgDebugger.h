#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine::ui {
class InputField;
class Toggle;
} // namespace engine::ui

namespace zuviva {

class Timer;

/// The developer overlay's switch, in test builds only: it opens the debug panel and remembers whether it was open.
class BgDebugger final : public engine::Component {
public:
    static constexpr std::string_view StatsKey = "ShowStats";
    static constexpr std::string_view PANEL_TEMPLATE = "core/debug_view";

    static void Describe(engine::ComponentDescription<BgDebugger>& description);

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void OnDebugToggle(bool value);

    engine::Ref<engine::ui::Toggle> _debugViewToggle;
    engine::Ref<engine::Node> _debugView;
};

/// The debug panel: drops and restores the game server's connection, logs its state, wipes the stored settings and
/// runs a test timer that reports each of its intervals.
class BgDebugView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BgDebugView>& description);

    void DeleteAllSettings();
    void SimulateDisconnectReconnect();
    void Disconnect();
    void Reconnect();
    void LogConnection();
    /// Starts the test timer anew, repeating at `_timerInterval` seconds, which must be above 0.
    void StartTimer();
    void StopTimer();
    /// Takes a new interval in seconds; text that is not a number leaves the interval as it was.
    void SetTimerInterval(std::string_view value);

    float TimerInterval() const { return _timerInterval; }
    bool IsTimerRunning() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _timerInterval = 1;
    engine::Ref<engine::ui::InputField> _intervalInput;
    std::shared_ptr<Timer> _timer;
    std::optional<engine::SubscriptionId> _intervalEdited;
};

} // namespace zuviva
