#pragma once

#include <memory>

#include "comms/commands/ConnectionCommands.h"
#include "comms/connection/ClientSocketMonitor.h"
#include "comms/connection/CommsController.h"
#include "tests/comms/CommsFixture.h"
#include "tests/engine/net/LoopbackServer.h"

namespace zuviva {

/// A connection controller over real loopback sockets, on the simulated clock. The clock stands still while the
/// test waits for the network, so that only the frames the test runs move time on.
class ConnectionFixture : public CommsFixture {
protected:
    static constexpr engine::Seconds FrameStep{1.0 / 60.0};

    void TearDown() override {
        if (comms)
            comms->DestroyImmediately();
        comms.reset();
        CommsFixture::TearDown();
    }

    /// Port of a server that refuses.
    static int RefusingPort() {
        engine::LoopbackServer closed;
        return closed.Port();
    }

    void Start(std::vector<int> ports, ConnectionParams params = {}) {
        auto model = std::make_shared<CommsModel>();
        for (int port : ports)
            model->serverInfo.push_back({std::to_string(port), "127.0.0.1", port, port + 1});
        this->model = model;
        comms = engine::Object::Create<CommsController>(params, model);
        comms->Init(loop);
        RegisterConnectionCommands(*comms,
                                   {.markMaintenance = [this] { runs.push_back("maintenance"); },
                                    .setLoginAccountStatus =
                                        [this](LoginAccountStatus status) {
                                            runs.push_back("status " + std::to_string(static_cast<int>(status)));
                                        }});
        for (const auto* code : {"L1", "L3"})
            comms->Commander().Register(code, engine::Object::Create<ScriptedCommand>(runs));
        auto count = [](int& counter) { return [&counter] { ++counter; }; };
        comms->onConnected.Subscribe(*comms, count(connected));
        comms->onDisconnected.Subscribe(*comms, count(disconnected));
        comms->onShutdown.Subscribe(*comms, count(shutdowns));
        comms->Commander().onCommandExecuted.Subscribe(
            *comms, [this](const MMessage& message) { executed.push_back(message.Code()); });
    }

    /// Runs frames on the clock until the condition holds, at most `limit` of simulated time.
    bool RunUntil(const std::function<bool()>& condition, engine::Seconds limit) {
        return loop.RunUntil(condition, static_cast<int>(limit / FrameStep) + 1);
    }

    void ConnectTo(engine::LoopbackServer& server) {
        ASSERT_TRUE(comms->BeginConnect());
        ASSERT_TRUE(Settle([&] { return comms->GetState() == CommsController::State::Connected; }));
        ASSERT_TRUE(server.Accept());
        ASSERT_EQ(server.Read(4), std::string("\x00\x02XX", 4)) << "the first keep-alive goes out at once";
    }

    std::shared_ptr<CommsModel> model;
    std::shared_ptr<CommsController> comms;
    std::vector<std::string> executed;
    int connected = 0;
    int disconnected = 0;
    int shutdowns = 0;
};

} // namespace zuviva
