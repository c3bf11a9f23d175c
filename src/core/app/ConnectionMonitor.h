#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace zuviva {

/// Probes a web address every few seconds and tells when the device's internet connection goes or comes back. It
/// runs only where a scene holds one; the game server's own connection is watched by the communication controller.
class ConnectionMonitor final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ConnectionMonitor>& description);
    /// The first monitor made, while it lives.
    static engine::Ref<ConnectionMonitor> Instance();

    /// Called with false when the connection is lost and with true when it comes back.
    std::function<void(bool connected)> ConnectionStateChangedDelegate;
    int monitorIntervalSec = 5;
    /// A host name, or a whole address.
    std::string monitorUrl = "example.com";
    bool connected = true;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Task<> Monitor();
    void Change(bool nowConnected, std::string_view message);
};

} // namespace zuviva
