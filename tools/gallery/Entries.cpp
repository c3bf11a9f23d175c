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
    };
}

} // namespace zuviva::gallery
