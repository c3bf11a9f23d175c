#include "tools/gallery/BoardEntries.h"
#include "tools/gallery/Gallery.h"

#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"

namespace zuviva::gallery {
namespace {

void Table(engine::Application& app) {
    app.Library().Instantiate("gallery/table_backdrop");
}

} // namespace

std::vector<Entry> Entries() {
    return {
        {"example_popup",
         [](engine::Application& app) {
             Table(app);
             app.Library().Instantiate("ui/example_popup");
         }},
        {"board_opening", BoardOpening, 1.5},
        {"board_crowded", BoardCrowded, 1.5},
        {"board_joker_choice", BoardJokerChoice, 1.5},
    };
}

} // namespace zuviva::gallery
