/*
 * Checks templates against the running app's library and makes objects from them there. Whether
 * the template exists is settled when Load is called, and the loaded flag is set then too, but the
 * returned promise waits for the atlases first.
 */
#include "ui/assets/TemplateRef.h"

#include "core/log/AppLog.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "ui/assets/ResourceRef.h"
#include "ui/assets/images/AtlasRegistrationListener.h"

namespace zuviva {

engine::Promise<> TemplateRef::Load(bool loadAtlases) {
    auto* app = engine::Application::Current();
    const bool present = app && app->Library().Has(_path);
    if (present)
        _isLoaded = true;
    auto listener = loadAtlases ? AtlasRegistrationListener::Instance() : engine::Ref<AtlasRegistrationListener>();
    auto atlases = listener ? listener->LoadAtlases(_path) : engine::Promise<>::Resolved();
    // The order matters: Catch turns an atlas failure into success, so Then runs either way and
    // only a missing template rejects the result. Placed after Then, Catch would swallow that
    // rejection as well.
    return atlases
        .Catch([path = _path](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                AppLog::ReportError(path + " Failed to load atlas:" + failure.what());
            }
        })
        .Then([path = _path, present] {
            if (!present)
                throw AssetLoadError("op completed with Null result: " + path);
        });
}

engine::Ref<engine::Node> TemplateRef::Instantiate(const engine::Ref<engine::Node>& parent) const {
    auto* app = engine::Application::Current();
    if (!app)
        throw AssetLoadError("no app to make " + _path + " in");
    return app->Library().Instantiate(_path, parent);
}

} // namespace zuviva
