/*
 * Fits the loader canvas to wide screens on creation, then on start empties the bar and runs a
 * coroutine that loads the lobby scene and feeds its progress to the bar. The scene name and the
 * loader objects come from the fields bound in Describe. The coroutine's waits carry the
 * component's destroy token.
 */
#include "dormant/popups/LoaderController.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/widgets/DynamicLoader.h"

#include <tuple>

namespace zuviva::legacy {

void LoaderController::Describe(engine::ComponentDescription<LoaderController>& description) {
    description.Field("m_canvasScaler", &LoaderController::m_canvasScaler)
        .Required("m_loader", &LoaderController::m_loader)
        .Field("m_loader_WEBGL_object", &LoaderController::m_loader_WEBGL_object)
        .Field("m_loader_object", &LoaderController::m_loader_object)
        .Field("m_lobby_scene_name", &LoaderController::m_lobby_scene_name);
}

void LoaderController::OnCreated() {
    const glm::vec2 screen = engine::Service<engine::ui::Ui>().ScreenSize();
    // The height check guards the division. For example, 2400 by 1080 gives about 2.22, above the
    // limit, so the canvas matches the height.
    if (m_canvasScaler && screen.y > 0 && screen.x / screen.y > kWidestFittedAspect)
        m_canvasScaler->SetScreenMatch(engine::ui::ScreenMatch::Match, 1);
    if (m_loader_WEBGL_object)
        m_loader_WEBGL_object->SetActive(false);
    if (m_loader_object)
        m_loader_object->SetActive(true);
}

void LoaderController::OnStart() {
    m_loader->UpdateImmediate(0);
    std::ignore = LoadLobby();
}

engine::Task<> LoaderController::LoadLobby() {
    const auto token = DestroyToken();
    co_await engine::NextFrame(token);
    auto load = engine::Scene::Load(m_lobby_scene_name, engine::Scene::Mode::Single);
    while (load->Progress() < 0.9f) {
        // A load that failed never gets further; it has logged why.
        if (load->IsDone())
            co_return;
        co_await engine::Delay(engine::Seconds(0.2), token);
        // The loader is locked again after each wait, as it may have gone meanwhile. A progress of
        // 0.8 moves the bar to 0.4.
        if (auto loader = m_loader.Lock())
            loader->UpdateWithAnim(load->Progress() * 0.5f);
    }
    co_await engine::Delay(engine::Seconds(5), token);
}

} // namespace zuviva::legacy
