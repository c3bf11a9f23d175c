#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
template <typename T>
class Ref;
} // namespace engine

namespace zuviva {

class BgConsts;
class BgController;
class BgErrorController;
class BgModel;
class BgView;
struct BgInitParams;
enum class EnvironmentType;

/// The app's service locator: the controller, model and view roots through which every part of the app reaches the
/// rest, the build's constants and the start-up parameters. One per process, made on first use.
class Bg {
public:
    /// The singleton, made on first read.
    static Bg& instance();
    /// The controller root; throws std::logic_error before the first `Init`.
    static BgController& C();
    /// Whether a controller root exists yet.
    static bool HasC();
    static BgModel& M();
    bool HasM() const { return _M != nullptr; }
    static BgView& V();
    static const BgConsts& consts();
    static const BgInitParams& initParams();
    /// Whether the app has started and so has its start-up parameters.
    static bool HasInitParams();
    /// True while a controller root exists and the app is in the foreground.
    static bool isActive();

    /// Builds the error controller and the controller root, initialises the controllers and starts the start-up,
    /// which runs on by itself. Called by `Main` once per start of the app.
    void Init(BgInitParams params);
    /// The stored settings' key of the environment a tester chose.
    static constexpr std::string_view ENVIRONMENT_KEY = "Environment";
    /// A test build starts on the stored environment, else on the test servers; a build for players always on
    /// production.
    static EnvironmentType StartEnvironment(bool testBuild);
    /// Replaces the model and view roots, then disposes the disposable controllers, which so see the new roots.
    void Reset();

    static void Report(std::string_view message);
    static void ReportError(std::string_view message);
    static void HandleError(std::string_view description, std::exception_ptr error = nullptr);

    /// Drops the singleton, between tests and at quit.
    static void Destroy();

    ~Bg();
    Bg(const Bg&) = delete;
    Bg& operator=(const Bg&) = delete;

private:
    Bg();

    std::shared_ptr<BgModel> _M;
    std::shared_ptr<BgView> _V;
    std::shared_ptr<BgController> _C;
    std::shared_ptr<BgErrorController> _errorController;
    std::unique_ptr<BgConsts> _consts;
    std::unique_ptr<BgInitParams> _initParams;
};

} // namespace zuviva
