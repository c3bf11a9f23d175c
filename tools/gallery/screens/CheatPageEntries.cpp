#include "tools/gallery/screens/CheatPageEntries.h"

#include "core/views/BgDebugger.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/Selectable.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/models/CollectiblesModel.h"
#include "qa/pages/AlbumCheatsView.h"

#include <memory>
#include <string>
#include <utility>

namespace zuviva::gallery {
namespace {

AlbumPtr MakeAlbum(int id, std::string name, std::vector<std::string> sets) {
    auto album = std::make_shared<CollectiblesAlbumModel>();
    album->id = id;
    album->albumName = std::move(name);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        auto set = std::make_shared<CollectiblesSetModel>();
        set->id = id * 10 + static_cast<int>(i) + 1;
        set->index = static_cast<int>(i);
        set->setName = std::move(sets[i]);
        album->sets.push_back(std::move(set));
    }
    return album;
}

/// The page's albums: the current one first, then two older ones of a difficulty.
std::shared_ptr<CollectiblesController> MakeAlbums() {
    auto albums = engine::Object::Create<CollectiblesController>(std::weak_ptr<ICollectiblesController>{});
    albums->collectiblesModel()->albums = {
        MakeAlbum(12, "Harbour Treasures", {"Lighthouse", "Fishing Boats", "Market Day"}),
        MakeAlbum(9, "Summer Easy", {"Beach", "Ice Cream"}),
        MakeAlbum(7, "Carnival Hard", {"Masks", "Drums", "Parade", "Fireworks"}),
    };
    return albums;
}

/// The debug view over the lobby, turned to one of its pages by a press on its tab.
engine::Ref<BgDebugView> DebugPage(engine::Application& app, std::string_view page) {
    AlbumCheatsView::albumsSource = [albums = MakeAlbums()] { return albums; };
    auto layer = app.Library().Instantiate("gallery/popup_layer");
    auto view = app.Library().Instantiate("core/debug_view", layer)->GetComponent<BgDebugView>().Lock();
    for (const auto& entry : view->Pages())
        if (entry.page == page)
            if (auto tab = entry.btn.Lock())
                tab->clicked.Raise();
    return view;
}

/// Opens the list once the dropdown has started, which closes it.
engine::Task<> ShowOnceStarted(engine::Ref<engine::ui::Dropdown> dropdown) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (dropdown)
        dropdown->Show();
}

} // namespace

void AppendCheatPageEntries(std::vector<Entry>& entries,
                            std::function<void(engine::Application&, int playerLevel)> lobby) {
    entries.push_back({"debug_albums", [lobby](engine::Application& app) {
                           lobby(app, 12);
                           DebugPage(app, "Collectibles");
                       }});
    // The set list dropped open over the page's cheats.
    entries.push_back(
        {"debug_albums_sets", [lobby](engine::Application& app) {
             lobby(app, 12);
             const auto view = DebugPage(app, "Collectibles");
             std::ignore = ShowOnceStarted(
                 view->GetNode()->FindDescendant("Set")->FindChild("Field")->GetComponent<engine::ui::Dropdown>());
         }});
    entries.push_back({"debug_quest", [lobby](engine::Application& app) {
                           lobby(app, 12);
                           DebugPage(app, "Quest");
                       }});
}

} // namespace zuviva::gallery
