#include "tools/gallery/screens/QaEntries.h"

#include "core/views/AppScenes.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Scene.h"
#include "qa/CheatOptions.h"
#include "qa/DebugOptions.h"
#include "qa/InstallQa.h"
#include "tools/gallery/match/MatchEntries.h"

#include <memory>
#include <string>
#include <string_view>

namespace zuviva::gallery {
namespace {

/// The panel and its groups of the picture being taken; the next entry's build lets them go.
struct Panel {
    std::shared_ptr<DebugOptions> panel;
    std::shared_ptr<CheatOptions> options;
};

Panel& Current() {
    static Panel current;
    return current;
}

/// The switches beside the lobby and the panel open on the lobby's cheats, or on the match's once `scene` has loaded.
void OpenPanel(engine::Application& app, std::string_view scene = QaCheats::MAIN_SCENE) {
    Main::SetTestBuild(true);
    auto& current = Current();
    current = {};
    current.panel = DebugOptions::Make();
    current.options = MakeCheatOptions();
    current.panel->AddOptionContainer(current.options);
    engine::Scene::SceneLoaded().Raise(std::string(QaCheats::MAIN_SCENE));
    if (scene != QaCheats::MAIN_SCENE)
        engine::Scene::SceneLoaded().Raise(std::string(scene));
    app.Library().Instantiate("core/debug_toggle");
    current.panel->Show();
}

} // namespace

void AppendQaEntries(std::vector<Entry>& entries, std::function<void(engine::Application&, int playerLevel)> lobby) {
    entries.push_back({"qa_options_lobby", [lobby](engine::Application& app) {
                           lobby(app, 12);
                           OpenPanel(app);
                       }});
    // In a match the panel lists the match's own cheats.
    entries.push_back({"qa_options_match", [](engine::Application& app) {
                           MatchCrowded(app);
                           OpenPanel(app, QaCheats::GAMEPLAY_SCENE);
                       }});
}

} // namespace zuviva::gallery
