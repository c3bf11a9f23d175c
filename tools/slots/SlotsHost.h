#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/scene/Component.h"
#include "engine/ui/text/Text.h"
#include "slots/ZorvikMain.h"

namespace sandbox {
class Sandbox;
}

namespace zuviva::slots {

class SlotGameManager;

/// The host's screen: a start button per machine, the download's progress and what became of the last start, and
/// over a machine that is open the balance that the machine counts. It hands the module the login token and the
/// service's address as it starts.
class SlotsHost : public engine::Component {
public:
    /// The template of the screen.
    static constexpr std::string_view Template = "slots/host/screen";
    /// The machines' game number and version; the machine ids are the service's.
    static constexpr int Game = 0;
    static constexpr int Version = 1;

    static void Describe(engine::ComponentDescription<SlotsHost>& description);

    /// What the next host to start hands the module.
    struct Login {
        std::string token;
        /// The slot service's base address, which also serves the bundles.
        std::string server;
    };
    static void SetLogin(Login login);

    void StartThreeReels();
    void StartFiveReels();

protected:
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;

private:
    void Start(int machine);
    void ShowProgress(float progress);
    void ShowDone(const std::string& error);
    /// The game that the container shows, once it has started.
    void FindGame();

    engine::Ref<ZorvikMain> _main;
    engine::Ref<engine::Node> _progress;
    engine::Ref<engine::Node> _fill;
    engine::Ref<engine::ui::Text> _status;
    engine::Ref<engine::Node> _buttons;
    engine::Ref<engine::Node> _balance;
    engine::Ref<engine::ui::Text> _balanceText;
    engine::Ref<SlotGameManager> _game;
    std::optional<std::int64_t> _shownBalance;
};

/// Makes the slot module's components and the host's own known to content.
void RegisterSlotsHost();

/// The host with everything it needs: the window (or a headless one), the module's holder, the screen, and either an
/// account of an in-process sandbox or the token and address of a service elsewhere.
class SlotsHostApp {
public:
    struct Options {
        /// Where the host keeps its data, the cache of bundles among it; emptied first.
        std::filesystem::path folder;
        bool headless = false;
        bool simulated = false;
        /// A service elsewhere; empty for the in-process sandbox.
        std::string server;
        std::string token;
        std::int64_t startingCoins = 50'000;
        int width = 1280;
        int height = 720;
    };

    explicit SlotsHostApp(Options options);
    ~SlotsHostApp();
    SlotsHostApp(const SlotsHostApp&) = delete;
    SlotsHostApp& operator=(const SlotsHostApp&) = delete;

    /// The base address of the slot service and its bundles.
    const std::string& Server() const { return _server; }
    /// The in-process sandbox's account; 0 with a service elsewhere.
    std::int64_t AccountId() const { return _accountId; }

    std::unique_ptr<sandbox::Sandbox> server;
    std::unique_ptr<engine::Application> app;

private:
    std::string _server;
    std::int64_t _accountId = 0;
};

} // namespace zuviva::slots
