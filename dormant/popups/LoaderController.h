#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine::ui {
class Canvas;
}

namespace zuviva {
class DynamicLoader;
}

namespace zuviva::legacy {

/// The older loader scene's controller: it fits its canvas to wide screens, then loads the lobby scene in its place
/// and moves the loading bar to half the load's progress on the way.
class LoaderController : public engine::Component {
public:
    /// Wider than 16:9, the canvas fits the height.
    static constexpr float kWidestFittedAspect = 1.7777778f;

    static void Describe(engine::ComponentDescription<LoaderController>& description);

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    engine::Task<> LoadLobby();

    engine::Ref<engine::ui::Canvas> m_canvasScaler;
    engine::Ref<DynamicLoader> m_loader;
    engine::Ref<engine::Node> m_loader_WEBGL_object;
    engine::Ref<engine::Node> m_loader_object;
    std::string m_lobby_scene_name = "Game";
};

} // namespace zuviva::legacy
