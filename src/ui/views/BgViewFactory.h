#pragma once

#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Task.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/assets/TemplateRef.h"
#include "ui/views/loading/Preloader.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace zuviva {

/// The view templates that the app's own code opens by name rather than through the popup table; a feature names
/// its own.
struct ViewTemplates {
    TemplateRef updateVersion;
    TemplateRef maintenance;
    TemplateRef oppDisconnect;
    TemplateRef promotionPopup;
    TemplateRef imsActionPopup = "ims/action_popup";
    TemplateRef openTablePopup = "ims/open_table_popup";
    TemplateRef cashierPopup = "economy/offers/cashier_popup";
    TemplateRef debugView;
    TemplateRef sendLog;
    TemplateRef miniHeader;
    TemplateRef preloaderView = "ui/views/bundle_preloader";
    TemplateRef emptyPopup = "ui/popups/empty_popup";
};

/// Makes a view from its template in one task: an optional loading overlay, the instance under a parent, and an
/// asynchronous initialiser. A failure is logged and fails the task; no half-made view is handed out.
class BgViewFactory {
public:
    /// The overlay that `showPreloader` shows; the view root installs it.
    static inline std::weak_ptr<Preloader> preloader;
    static inline ViewTemplates templates;

    template <typename T>
    static engine::Task<engine::Ref<T>> CreateAsync(TemplateRef goRef,
                                                    std::function<engine::Task<>(engine::Ref<T>)> initializer,
                                                    bool showPreloader, engine::Ref<engine::Node> parent) {
        auto overlay = showPreloader ? preloader.lock() : nullptr;
        if (overlay)
            overlay->Show(true, 0.6f, true);
        engine::ScopeGuard hide([overlay] {
            if (overlay)
                overlay->Hide();
        });
        engine::Ref<engine::Node> node;
        try {
            if (goRef.Empty())
                throw std::runtime_error("no template is set for this view");
            co_await goRef.Load(true);
            node = goRef.Instantiate(parent);
            auto view = node->GetComponent<T>();
            if (!view)
                throw std::runtime_error("the template " + goRef.Path() + " has no view of the class asked for");
            if (initializer)
                co_await initializer(view);
            co_return view;
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            engine::LogError("Could not create the view {}: {}", goRef.Path(), error.what());
            if (auto made = node.Lock())
                made->DestroyAndDetach();
            throw;
        }
    }

    /// The same with an initialiser that is a plain action.
    template <typename T>
    static engine::Task<engine::Ref<T>> CreateAsync(TemplateRef goRef, std::function<void(engine::Ref<T>)> initializer,
                                                    bool showPreloader, engine::Ref<engine::Node> parent) {
        std::function<engine::Task<>(engine::Ref<T>)> wrapped;
        if (initializer)
            wrapped = [initializer](engine::Ref<T> view) { return Run(initializer, std::move(view)); };
        return CreateAsync<T>(std::move(goRef), std::move(wrapped), showPreloader, std::move(parent));
    }

private:
    template <typename T>
    static engine::Task<> Run(std::function<void(engine::Ref<T>)> action, engine::Ref<T> view) {
        action(std::move(view));
        co_return;
    }
};

} // namespace zuviva
