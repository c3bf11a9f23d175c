#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Toggle;
}

namespace zuviva {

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

/// The debug panel: drops and restores the game server's connection, logs its state and wipes the stored settings.
class BgDebugView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<BgDebugView>& description);

    void DeleteAllSettings();
    void SimulateDisconnectReconnect();
    void Disconnect();
    void Reconnect();
    void LogConnection();
};

} // namespace zuviva
