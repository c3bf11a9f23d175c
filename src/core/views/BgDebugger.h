#pragma once

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class InputField;
class Text;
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
/// runs a test timer that reports each of its intervals. Its statistics show while it is on screen; its pages sit
/// behind a row of tabs, and it always opens on the general one. The other pages are the test build's cheats, which
/// register their templates with `AddPage`.
class BgDebugView final : public engine::Component {
public:
    static constexpr std::string_view GENERAL_PAGE = "General";

    /// A page that every panel takes in as it opens, after those added before: a template whose root, named for the
    /// page, holds its tab as "Tab" and its content as "Page". Adding a template again changes nothing.
    static void AddPage(std::string pageTemplate);

    /// A page's tab and content: each child of "Pages", in their order, with the tab of its name under "Tabs".
    struct PageObject {
        std::string page;
        engine::Ref<engine::ui::Button> btn;
        engine::Ref<engine::Node> obj;
    };

    static void Describe(engine::ComponentDescription<BgDebugView>& description);

    void DeleteAllSettings();
    void SimulateDisconnectReconnect();
    void Disconnect();
    void Reconnect();
    void LogConnection();
    /// Opens the view that sends the log with a description, over the whole screen.
    void OpenSendLog();
    /// Starts the test timer anew, repeating at `_timerInterval` seconds, which must be above 0.
    void StartTimer();
    void StopTimer();
    /// Takes a new interval in seconds; text that is not a number leaves the interval as it was.
    void SetTimerInterval(std::string_view value);

    float TimerInterval() const { return _timerInterval; }
    bool IsTimerRunning() const;
    const std::vector<PageObject>& Pages() const { return pages; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetPage(std::string_view page);

    engine::Ref<engine::Node> _stats;
    float _timerInterval = 1;
    std::vector<PageObject> pages;
    engine::Ref<engine::ui::InputField> _intervalInput;
    std::shared_ptr<Timer> _timer;
    std::optional<engine::SubscriptionId> _intervalEdited;
};

/// The debug panel's statistics: frames per second and the frame's time, refreshed twice a second.
class BgDebugStats final : public engine::Component {
public:
    static constexpr float UPDATE_INTERVAL = 0.5f;

    static void Describe(engine::ComponentDescription<BgDebugStats>& description);

protected:
    void OnEnabled() override;
    void OnUpdate(float deltaSeconds) override;

private:
    engine::Ref<engine::ui::Text> _text;
    float _elapsed = 0;
    std::uint64_t _updates = 0;
    /// The frames shown when the interval began.
    std::uint64_t _shownAtStart = 0;
};

} // namespace zuviva
