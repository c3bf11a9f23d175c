#pragma once

#include "core/log/AppLog.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zuviva {

/// The settings component `T` of a template that holds only settings, read once and shared by the views that read
/// it: the handle owns the template's tree, so a restart or a new app reads it afresh once the views are gone. None,
/// after reporting it as `what` (holding no `typeName`), when the template is missing, damaged or holds no `T`.
template <typename T>
std::shared_ptr<const T> LoadSettingsTemplate(std::string_view name, std::string_view what, std::string_view typeName) {
    static std::map<std::string, std::weak_ptr<const T>, std::less<>> loaded;
    auto* app = engine::Application::Current();
    if (!app)
        return nullptr;
    if (auto found = loaded.find(name); found != loaded.end())
        if (auto settings = found->second.lock())
            return settings;
    try {
        auto node = app->Library().Build(name);
        auto settings = node->template GetComponent<T>().Lock();
        if (!settings) {
            AppLog::ReportError(fmt::format("The {} {} hold no {}", what, name, typeName));
            return nullptr;
        }
        std::shared_ptr<const T> shared(std::move(node), settings.get());
        loaded[std::string(name)] = shared;
        return shared;
    } catch (const std::exception& error) {
        AppLog::ReportError(fmt::format("The {} {} could not be read: {}", what, name, error.what()));
        return nullptr;
    }
}

} // namespace zuviva
