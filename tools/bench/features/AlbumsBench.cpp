// The album's phases of the bench: its page left at rest, and its page, a set's page and a pack's deal measured.

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "tools/bench/Bench.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/models/CollectiblesModel.h"
#include "features/albums/packs/PacksViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "tests/support/SandboxApp.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"

namespace zuviva::bench {

namespace {

/// What of the album a phase shows.
enum class AlbumView { Album, SetPage, PackOpening, AlbumAtRest };

/// The album over the lobby for a collector of the albums' level: the album page with its sets at rest, a set's
/// page of cards at rest, or a pack dealing its cards and then at rest.
void Album(const std::filesystem::path& folder, AlbumView shown) {
    AppWithSandbox run(folder, 12, false);
    SetUpPlayer(run, "bench-album", 8);
    auto& app = *run.app;
    FrameMeter meter(app);
    EnterLobby(app, true);
    const auto albums = [] { return Bg::C().Find<BgCollectiblesController>()->controller(); };
    RunUntil(app, [&] { return albums()->GetCurrentAlbum(false) != nullptr; }, std::chrono::seconds(30), "the album");
    std::ignore = albums()->OpenAlbum(CollectiblesViewState::Album);
    engine::Ref<CollectiblesView> view;
    RunUntil(
        app,
        [&view] {
            const auto popup = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>();
            view = popup ? popup->collectiblesView() : engine::Ref<CollectiblesView>{};
            return view && view->albumModel() && !Bg::V().preloader()->IsShown();
        },
        std::chrono::seconds(30), "the album popup");
    RunFor(app, std::chrono::seconds(2));
    if (shown == AlbumView::AlbumAtRest) {
        std::printf("rest_cpu_percent %.1f\n", RunAtRest(app, std::chrono::seconds(10)));
        return;
    }
    const auto album = view->albumModel();
    if (shown == AlbumView::SetPage) {
        view->OpenSetView(album->sets.front(), false);
        RunUntil(
            app, [&view] { return view->CurrentViewState() == CollectiblesView::State::Set; }, std::chrono::seconds(10),
            "the set page");
        RunFor(app, std::chrono::seconds(2));
    }
    if (shown != AlbumView::PackOpening) {
        MeasureAtRest(app, meter);
        return;
    }
    view->OpenPacksInventoryView();
    RunFor(app, std::chrono::seconds(2));
    const auto pack = std::ranges::find_if(album->packs(), [](const auto& held) { return held && !held->IsJoker; });
    if (pack == album->packs().end())
        Fail("the collector has no pack to open");
    const std::size_t packs = album->packs().size();
    // The deal moves; only the frames at rest after it count for the idle allocations.
    meter.recording = true;
    meter.idle = false;
    albums()->OpenPack((*pack)->MaxRarity, album);
    RunUntil(
        app, [&] { return album->packs().size() < packs && view->packsView() && !view->packsView()->isOpening(); },
        std::chrono::seconds(30), "the pack's deal");
    MeasureAtRest(app, meter, 300);
}

} // namespace

std::vector<Phase> AlbumsBench() {
    const auto shows = [](AlbumView shown) {
        return [shown](const std::filesystem::path& folder) { Album(folder, shown); };
    };
    return {{.name = "rest_album", .order = 50, .run = shows(AlbumView::AlbumAtRest)},
            {.name = "album", .order = 100, .run = shows(AlbumView::Album)},
            {.name = "album_set", .order = 110, .run = shows(AlbumView::SetPage)},
            {.name = "album_pack", .order = 120, .run = shows(AlbumView::PackOpening)}};
}

} // namespace zuviva::bench
