/*
 * Builds the trophies room, a row of album tiles, and opens an album when its tile is tapped. The
 * room loads the icons into a map shared by its instances, then AddCurrentContent replaces the
 * tiles with one for each listed album, or a single empty tile. As a popup it does this inside
 * CreateAsync; embedded in another view it starts the same work from OnStart, and _built and
 * _shownAsPopup keep the two paths apart. A tapped tile stays disabled until the album popup it
 * opened has closed.
 */
#include "features/albums/trophies/TrophyViews.h"

#include "assets/InstallAssets.h"
#include "assets/images/DownloadedImage.h"
#include "assets/web/LoaderTools.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/views/CollectiblesView.h"
#include "services/profile/PlayerProfilePopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/BgViewFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace zuviva {

/// The trophies room and the tile of one album in it.
const TemplateRef kTrophiesPopup = "features/albums/trophies/trophies_popup";
const TemplateRef kTrophyTile = "features/albums/trophies/trophy_tile";

namespace {

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

/// Albums made for reactivation carry their difficulty in their name.
bool IsReactivationAlbum(const CollectiblesAlbumModel& album) {
    // Works on a lower-case copy and matches parts of words, so an ordinary album must not have
    // "easy", "medium" or "hard" anywhere in its name or the room leaves it out.
    std::string name = album.albumName;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can have where char is signed.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.contains("easy") || name.contains("medium") || name.contains("hard");
}

std::shared_ptr<CollectiblesModel> AlbumsModel() {
    // A source that has been set takes precedence over the controller, even when it returns null.
    if (TrophiesPopup::albumsSource)
        return TrophiesPopup::albumsSource();
    const auto host = BgCollectiblesController::Current();
    return host ? host->controller()->collectiblesModel() : nullptr;
}

} // namespace

// ----- One album's tile -----

void AlbumsTrophyView::Describe(engine::ComponentDescription<AlbumsTrophyView>& description) {
    using V = AlbumsTrophyView;
    description.Required("albumNameText", &V::albumNameText)
        .Required("icon", &V::icon)
        .Required("completedIcon", &V::completedIcon)
        .Required("btn", &V::btn)
        .Required("progressBar", &V::progressBar)
        .Required("progressBarTxt", &V::progressBarTxt)
        .Required("fill", &V::fill)
        .Action("OnAlbumClick", &V::OnAlbumClick);
}

engine::Ref<AlbumsTrophyView> AlbumsTrophyView::Create(AlbumPtr model, std::optional<engine::Sprite> sprite,
                                                       engine::Ref<engine::Node> parent) {
    auto view = kTrophyTile.Instantiate<AlbumsTrophyView>(parent);
    if (!view)
        throw std::runtime_error("The trophy tile's template has no tile");
    // OnAdded reads the album and the sprite, so both have to be in place before it runs. A null
    // album is allowed and makes the empty tile.
    view->_model = std::move(model);
    view->_skin = std::move(sprite);
    return view;
}

std::string AlbumsTrophyView::GetAlbumName(const CollectiblesAlbumModel& albumModel) {
    // Cuts at the first hyphen with a space on both sides: "Summer - Two" becomes "Summer", while
    // "Mid-Summer" stays whole.
    const auto cut = albumModel.albumName.find(" - ");
    return cut == std::string::npos ? albumModel.albumName : albumModel.albumName.substr(0, cut);
}

std::pair<int, int> AlbumsTrophyView::CardsHeld(const CollectiblesAlbumModel& albumModel) {
    // Without its sets the album can still be counted by the totals it carries itself.
    if (albumModel.sets.empty())
        return {albumModel.currentCardsNum, albumModel.totalCardsNum};
    int held = 0;
    int total = 0;
    for (const auto& set : albumModel.sets)
        for (const auto& card : set->setCards) {
            ++total;
            // Duplicates count once: cards with counters 3, 0 and 1 give 2 held out of 3.
            held += card->counter > 0 ? 1 : 0;
        }
    return {held, total};
}

bool AlbumsTrophyView::IsTappable() const {
    return btn && btn->GetNode()->ActiveSelf() && btn->IsInteractable();
}

void AlbumsTrophyView::OnAdded() {
    BgViewBehaviour::OnAdded();
    // The empty tile hides its button, bar, completed mark and name, and returns before anything
    // reads the album.
    if (!_model) {
        Show(btn->GetNode(), false);
        Show(progressBar->GetNode()->Parent(), false);
        Show(completedIcon, false);
        Show(albumNameText->GetNode(), false);
        return;
    }
    albumNameText->SetText(GetAlbumName(*_model));
    // An album opened during a match would take the player away from the table.
    btn->SetInteractable(!(Bg::HasC() && Bg::V().HasGame()));
    const auto [held, total] = CardsHeld(*_model);
    // The first test keeps an album with no cards, 0 of 0, from counting as complete.
    const bool complete = held > 0 && held == total;
    Show(progressBar->GetNode()->Parent(), !complete);
    Show(completedIcon, complete);
    if (!complete) {
        progressBarTxt->SetText(fmt::format("{}/{}", held, total));
        const float width = fill->SizeDelta().x;
        const float share = static_cast<float>(held) / static_cast<float>(std::max(total, 1));
        // The fill keeps its size and slides left by the missing share. With a width of 200 and 3
        // of 4 cards held, x is 0.75 * 200 - 200 = -50; with none held it is -200. The divisor is
        // at least 1, so an album without cards gives 0 instead of a division by zero.
        fill->SetAnchoredPosition({share * width - width, fill->AnchoredPosition().y});
    }
    ApplySkin();
}

void AlbumsTrophyView::ApplySkin() {
    // Without a loaded icon the template's picture stays.
    if (_skin)
        icon->SetSprite(*_skin);
}

void AlbumsTrophyView::OnAlbumClick() {
    if (!_model || !btn->IsInteractable())
        return;
    std::ignore = OpenAlbumAndCloseTrophy();
}

engine::Task<> AlbumsTrophyView::OpenAlbumAndCloseTrophy() {
    btn->SetInteractable(false);
    // Whether the album opens, fails or closes, the tile takes taps again.
    engine::ScopeGuard enable([self = engine::Ref<AlbumsTrophyView>::From(*this)] {
        if (self)
            self->btn->SetInteractable(true);
    });
    // Kept as a reference in the coroutine, since it is used across a suspension.
    const auto host = engine::Ref<BgCollectiblesController>(BgCollectiblesController::Current());
    if (!host)
        co_return;
    try {
        co_await host->CreateAndShowAlbumPopup(_model->id);
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on and not logged as a failure to open; the guard above still
        // runs.
        throw;
    } catch (const std::exception& error) {
        engine::LogError("The trophy room could not open the album {}: {}", _model->id, error.what());
        co_return;
    }
    // The album popup may still be waiting in the queue or already be the active one, so both
    // places are searched.
    engine::Ref<BgCollectiblesView> popup = Bg::C().popups->GetPopupInQueue<BgCollectiblesView>();
    if (!popup)
        popup = Bg::C().popups->TryGetActivePopup<BgCollectiblesView>();
    // Waiting here holds the guard back, which keeps the button disabled for as long as the album
    // is open.
    if (popup)
        co_await popup->WaitForPopupClose({});
}

// ----- The room -----

void TrophiesPopup::Describe(engine::ComponentDescription<TrophiesPopup>& description) {
    DescribePopupBase(description);
    description.Required("content", &TrophiesPopup::content).Action("OnCloseClick", &TrophiesPopup::OnCloseClick);
}

std::map<int, engine::Sprite>& TrophiesPopup::IconsByAlbum() {
    // Lives until the program ends, so icons loaded for one room serve the next, and a later
    // failed load leaves an earlier icon in place.
    static std::map<int, engine::Sprite> icons;
    return icons;
}

engine::Task<engine::Ref<TrophiesPopup>> TrophiesPopup::CreateAsync(std::optional<ProfileTab> /*tab*/,
                                                                    bool showPreloader,
                                                                    engine::Ref<engine::Node> /*parent*/) {
    co_return co_await BgViewFactory::CreateAsync<TrophiesPopup>(
        kTrophiesPopup,
        std::function<engine::Task<>(engine::Ref<TrophiesPopup>)>(
            [](engine::Ref<TrophiesPopup> popup) static -> engine::Task<> {
                // Set before the first suspension, so that OnStart does not begin a second build.
                popup->_shownAsPopup = true;
                try {
                    co_await GetAllIconsForAlbums();
                } catch (const engine::TaskCanceled&) {
                    throw;
                } catch (const std::exception& error) {
                    // Missing icons do not stop the room: the tiles are still built below with the
                    // template's picture.
                    engine::LogError("The trophy icons could not load: {}", error.what());
                }
                // The popup may have gone away while the icons were loading.
                if (popup)
                    popup->AddCurrentContent();
            }),
        showPreloader, {});
}

engine::Task<> TrophiesPopup::GetAllIconsForAlbums() {
    const auto model = AlbumsModel();
    if (!model)
        co_return;
    std::vector<engine::Task<>> loads;
    // An album without an icon keeps the template's.
    for (const auto& album : model->albums)
        if (album && !album->iconPath.empty())
            loads.push_back(GetIconForAlbum(album->id, album->iconPath));
    for (auto& load : loads)
        co_await std::move(load);
}

engine::Task<> TrophiesPopup::GetIconForAlbum(int id, std::string path) {
    try {
        // The path is tested before it is joined to the content base. The throw lands in the
        // handler below, so a refused path is logged and the other icons still load.
        if (!IsSafeBundlePath(path))
            throw std::runtime_error("the icon's path is not a place under the content root: " + path);
        const ImagePtr image = co_await LoaderTools::LoadSprite(RemoteContentBase() + path);
        if (!image)
            throw std::runtime_error("no picture came");
        IconsByAlbum()[id] = image->Sprite();
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        engine::LogError("Failed loading icon for album {}.\n{}", id, error.what());
    }
}

std::vector<AlbumPtr> TrophiesPopup::ListedAlbums(const std::vector<AlbumPtr>& albums, int playerLevel, int minLevel) {
    std::vector<AlbumPtr> listed;
    // A player below the minimum level gets an empty list, which AddCurrentContent turns into the
    // empty tile.
    if (playerLevel < minLevel)
        return listed;
    for (const auto& album : albums)
        if (album && !IsReactivationAlbum(*album))
            listed.push_back(album);
    // The last album in the model comes first in the room: 1, 2, 3 is listed as 3, 2, 1.
    std::ranges::reverse(listed);
    return listed;
}

void TrophiesPopup::AddCurrentContent() {
    _built = true;
    for (const auto& old : content->Children())
        old->Destroy();
    const auto model = AlbumsModel();
    // Counted without regard to the player's level, so it can differ from the number of tiles:
    // four ordinary albums and a player below the minimum give a count of 4 and one empty tile.
    _contentItemsCount = 0;
    if (model)
        for (const auto& album : model->albums)
            _contentItemsCount += album && !IsReactivationAlbum(*album) ? 1 : 0;
    // Without the app's model there is no player level to compare, and the list is treated as
    // empty.
    const auto listed = model && Bg::instance().HasM()
                            ? ListedAlbums(model->albums, Bg::M().player->level(), Bg::M().lobby->albumMinLevel)
                            : std::vector<AlbumPtr>{};
    if (listed.empty()) {
        AddToHorizontalGroupPage(AlbumsTrophyView::Create(nullptr, std::nullopt, content));
        return;
    }
    const auto& icons = IconsByAlbum();
    for (const auto& album : listed) {
        const auto icon = icons.find(album->id);
        AddToHorizontalGroupPage(
            AlbumsTrophyView::Create(album, icon == icons.end() ? std::nullopt : std::optional(icon->second), content));
    }
}

void TrophiesPopup::AddToHorizontalGroupPage(const engine::Ref<AlbumsTrophyView>& view) {
    const auto node = view->GetNode();
    // Passing false keeps the local transform; x and y scale are then forced to 1 while z is kept.
    node->SetParent(content, false);
    const auto scale = node->LocalScale();
    node->SetLocalScale({1, 1, scale.z});
}

std::vector<engine::Ref<AlbumsTrophyView>> TrophiesPopup::Tiles() const {
    std::vector<engine::Ref<AlbumsTrophyView>> tiles;
    for (const auto& child : content->Children())
        if (auto tile = child->GetComponent<AlbumsTrophyView>(); tile && !child->IsDestroyRequested())
            tiles.emplace_back(tile);
    return tiles;
}

void TrophiesPopup::OnAdded() {
    BgPopupBase::OnAdded();
    if (Bg::HasC())
        Bg::C().ReportEvent("Enter Trophy room", {});
}

void TrophiesPopup::OnStart() {
    BgPopupBase::OnStart();
    // Inside another view's template nothing made the tiles: the room makes them itself.
    if (!_built && !_shownAsPopup)
        std::ignore = LoadAndBuild();
}

engine::Task<> TrophiesPopup::LoadAndBuild() {
    // Set before the icons are awaited, so another OnStart during the load does not start the work
    // again.
    _built = true;
    co_await GetAllIconsForAlbums();
    AddCurrentContent();
}

void TrophiesPopup::OnCloseClick() {
    if (Bg::HasC())
        std::ignore = Bg::C().popups->CloseActivePopupAsync(false);
}

// ----- The controller -----

engine::Promise<> TrophiesController::OpenTrophiesPopup(std::optional<ProfileTab> tab, PopupDisplayMode displayMode) {
    // The arguments are parameters of a lambda without captures because parameters are copied into
    // the coroutine's frame, whereas captures would be lost with the temporary lambda.
    return engine::Promise<>([](std::optional<ProfileTab> tab, PopupDisplayMode mode) static -> engine::Task<> {
        // Hides the preloader on success and on an exception alike, so a failed creation does not
        // leave it covering the screen.
        engine::ScopeGuard hide([] {
            if (Bg::HasC())
                Bg::V().HidePreloader();
        });
        auto popup = co_await TrophiesPopup::CreateAsync(tab, true);
        // An empty result becomes an exception, so the promise fails instead of an empty popup
        // being displayed.
        if (!popup)
            throw std::runtime_error("The trophies room could not be made");
        Bg::C().popups->DisplayPopup(engine::Ref<engine::Component>(popup), mode);
    }(tab, displayMode));
}

void RegisterAlbumTrophies() {
    engine::RegisterComponent<AlbumsTrophyView>("AlbumsTrophyView");
    engine::RegisterComponent<TrophiesPopup>("TrophiesPopup");
    // The profile's second tab, between the profile and the tiles.
    PlayerProfilePopup::AddTab({.tab = TROPHIES_TAB,
                                .buttonTemplate = "features/albums/trophies/profile_tab",
                                .pageTemplate = "features/albums/trophies/albums_tab",
                                .order = 1});
}

} // namespace zuviva
