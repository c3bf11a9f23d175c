#include "core/app/Bg.h"

#include <stdexcept>

#include "comms/models/player/PlayerModel.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInit.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/BgConsts.h"
#include "core/log/AppLog.h"
#include "core/log/BgErrorController.h"
#include "core/log/CrashReporter.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

namespace zuviva {

namespace {

// Not a function-local static: the roots are read while they are being replaced, and tests drop the whole locator
// between runs.
std::unique_ptr<Bg> _instance;

} // namespace

Bg::Bg() {
    _consts = std::make_unique<BgConsts>(
        [] { return _instance && _instance->HasM() ? M().Environment : EnvironmentType::Production; });
}

Bg::~Bg() {
    // The locator goes at quit and between tests, when no frame follows to carry out a deferred destroy.
    if (_C)
        _C->DestroyImmediately();
    if (_V)
        _V->DestroyImmediately();
}

Bg& Bg::instance() {
    if (!_instance) {
        // The roots are made after the locator is stored, since their constructors read it.
        _instance.reset(new Bg());
        _instance->_M = std::make_shared<BgModel>();
        _instance->_V = engine::Object::Create<BgView>();
    }
    return *_instance;
}

void Bg::Destroy() {
    _instance.reset();
}

BgController& Bg::C() {
    auto& self = instance();
    if (!self._C)
        throw std::logic_error("The controller root is read before the app has started");
    return *self._C;
}

bool Bg::HasC() {
    return _instance && _instance->_C;
}

BgModel& Bg::M() {
    return *instance()._M;
}

BgView& Bg::V() {
    return *instance()._V;
}

const BgConsts& Bg::consts() {
    return *instance()._consts;
}

const BgInitParams& Bg::initParams() {
    auto& self = instance();
    if (!self._initParams)
        throw std::logic_error("The start-up parameters are read before the app has started");
    return *self._initParams;
}

bool Bg::HasInitParams() {
    return _instance && _instance->_initParams;
}

bool Bg::isActive() {
    // The app has no background state on the desktop: a window that is shown counts as in front.
    return HasC();
}

EnvironmentType Bg::StartEnvironment(bool testBuild) {
    if (!testBuild)
        return EnvironmentType::Production;
    // The environment a tester chose last, else the test servers.
    const auto stored = engine::Service<engine::StoredSettings>().GetInt(ENVIRONMENT_KEY, -1);
    if (stored >= static_cast<int>(EnvironmentType::Production) && stored <= static_cast<int>(EnvironmentType::QA))
        return static_cast<EnvironmentType>(stored);
    return EnvironmentType::QA;
}

void Bg::Init(BgInitParams params) {
    _initParams = std::make_unique<BgInitParams>(std::move(params));
    _M->Environment = StartEnvironment(_initParams->testBuild);
    BgErrorController::StateSources sources;
    sources.player = [] {
        const PlayerModel& player = *M().player;
        return std::optional(BgErrorController::StateSources::Player{.nickname = player.nickname(),
                                                                     .ip = player.ip,
                                                                     .fbid = player.GetFbId().value_or(""),
                                                                     .userId = player.user_id()});
    };
    sources.currentState = [] { return V().ShownStateName(); };
    sources.errorLoggerUrl = [] { return initParams().params.urls.Select(consts().Environment(), "").errorLogger; };
    _errorController = BgErrorController::Create(
        std::make_shared<FileCrashReporter>(engine::Service<engine::DataFolder>().Path() / "crashes"),
        engine::Service<engine::HttpClient>(), std::move(sources));
    auto previous = std::move(_C);
    // While the new root is built, `C()` still gives the previous one.
    _C = previous;
    auto controllers = engine::Object::Create<BgController>();
    _C = controllers;
    if (previous)
        previous->Destroy();
    _C->InitializeGameControllers();
    BgInit::Execute();
}

void Bg::Reset() {
    auto oldModels = _M;
    auto oldView = _V;
    _M = std::make_shared<BgModel>();
    _V = engine::Object::Create<BgView>();
    if (_C)
        _C->DisposeGameControllers();
    oldView->Destroy();
}

void Bg::Report(std::string_view message) {
    AppLog::Report(message);
}

void Bg::ReportError(std::string_view message) {
    AppLog::ReportError(message);
}

void Bg::HandleError(std::string_view description, std::exception_ptr error) {
    AppLog::HandleError(description, std::move(error));
}

} // namespace zuviva
