/*
 * Opens the album popup and the screens reached through it. An opening settles on an album, makes
 * it current, loads its art bundle into _skin, builds the popup and fills it before display; the
 * regular opening also asks for fresh album data first, the info opening does not. Refusals that
 * need no further action come back as null, while failures are thrown to whoever awaits the task.
 * After a reactivation the open album is closed and the same opening runs again.
 */
#include "features/albums/controllers/BgCollectiblesController.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/popups/ReactivationViews.h"
#include "features/albums/views/CollectiblesView.h"
#include "lobby/findgame/FindGamePopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"

#include <stdexcept>

namespace zuviva {
namespace Read = MessageReadExtensions;

namespace {

constexpr float BUNDLE_PRELOADER_ALPHA = 0.6f;
constexpr float INFO_PRELOADER_ALPHA = 0.8f;
constexpr engine::Seconds REOPEN_DELAY{0.5};
/// How long the album data may take before the opening gives up, as a command's own time-out would.
constexpr engine::Seconds ALBUM_DATA_TIMEOUT{10};

} // namespace

// A null album asks whether any album popup is the active one; otherwise the popup must also show
// that album with its current art path.
bool BgCollectiblesController::HasCollectibles(const CollectiblesAlbumModel* album) const {
    const auto popup = Bg::C().popups->ActivePopup().As<BgCollectiblesView>();
    return popup && (!album || popup->IsViewOfAlbum(*album));
}

bool BgCollectiblesController::ShouldShowAlbum() const {
    return Bg::V().IsLobbyDisplayed() || HasCollectibles(nullptr);
}

// Both failures give null, but only a missing album goes to ReportError; being in the wrong place
// is just logged as a warning.
AlbumPtr BgCollectiblesController::TryGetCurrentAlbum() const {
    if (!ShouldShowAlbum()) {
        engine::LogWarning("not in lobby or collectibles state");
        return nullptr;
    }
    auto album = _controller->GetCurrentAlbum(false);
    if (!album)
        Bg::ReportError("No album for ims show collectibles");
    return album;
}

// Gives null when the player is not logged in, when the server refuses or when no reply comes in
// time. A good reply carries no album here: the album is read from the controller afterwards.
engine::Task<AlbumPtr> BgCollectiblesController::FetchAlbumData(int albumId) {
    if (!Bg::M().player->userLoggedIn) {
        engine::LogError("Could not validate album, the album data was not asked for");
        co_return nullptr;
    }
    SendGetAlbumDataCommand(albumId);
    // Replies for other albums may come first; only the asked album's own reply, or its refusal, ends the wait.
    const std::string id = std::to_string(albumId);
    for (;;) {
        using Reply = std::optional<std::pair<std::string, bool>>;
        // A completion source takes one result, so each round of the loop makes its own, together
        // with its own handler and time-out.
        engine::TaskCompletionSource<Reply> next;
        // Field 1 of the reply is the album id as text, and "1" in field 0 marks a refusal.
        Bg::C().commander().OnNextExecution("A2", [next](const MMessage& message) mutable {
            next.SetResult(std::pair{Read::TryGetString(message, 1), Read::TryGetString(message, 0) == "1"});
        });
        // The source is a parameter and not a capture because a coroutine keeps its parameters in
        // its frame, while captures would die with this temporary lambda. The ten seconds count
        // from the start of the round, so a reply for another album at second 4 moves the limit to
        // second 14.
        std::ignore = [](engine::TaskCompletionSource<Reply> pending) static -> engine::Task<> {
            co_await engine::Delay(ALBUM_DATA_TIMEOUT);
            pending.SetResult(std::nullopt);
        }(next);
        const Reply reply = co_await next.GetTask();
        if (!reply) {
            engine::LogError("Could not validate album, no album data after command");
            co_return nullptr;
        }
        if (reply->first != id)
            continue;
        if (reply->second)
            co_return nullptr;
        co_return _controller->GetAlbum(albumId);
    }
}

engine::Task<> BgCollectiblesController::CreateAndShowAlbumPopup(std::optional<int> albumId) {
    if (!ShouldShowAlbum()) {
        Bg::ReportError("not in lobby or collectibles state");
        throw std::runtime_error("Could not validate album");
    }
    const auto current = _controller->GetCurrentAlbum(false);
    // An id given by the caller wins, then the current album's; with neither there is nothing to
    // open.
    const std::optional<int> id = albumId ? albumId : current ? std::optional(current->id) : std::nullopt;
    if (!id)
        throw std::runtime_error("Could not validate album, no current album");
    const auto album = co_await FetchAlbumData(*id);
    if (!album)
        throw std::runtime_error("Could not validate album, no album data after command");
    // An empty popup means the opening was declined and already logged, for example because this
    // album is open, so the task ends without an error.
    auto popup = co_await OpenCollectiblesViewTask(album);
    if (!popup)
        co_return;
    Bg::C().popups->DisplayPopup(engine::Ref<engine::Component>(popup), PopupDisplayMode::ShowAndKeep);
}

// Needs a non-null album, which is dereferenced at once. The album becomes current before the
// checks, so it stays current even when no popup is made. The caller has to display the returned
// popup.
engine::Task<engine::Ref<BgCollectiblesView>> BgCollectiblesController::OpenCollectiblesViewTask(AlbumPtr album) {
    // Runs on each way out, exceptions included. The app may be gone by the time the coroutine is
    // destroyed, hence the HasC test.
    engine::ScopeGuard hide([] {
        if (Bg::HasC())
            Bg::V().HidePreloader();
    });
    _controller->SetCurrentAlbum(album->id);
    if (Bg::C().popups->TryGetActivePopup<FindGamePopup>()) {
        engine::LogError("Can't show Collectibles while FindGamePopup is activePopup");
        co_return {};
    }
    if (!Bg::V().IsLobbyDisplayed()) {
        engine::LogError("Can't show Collectibles when not in lobby or in collectibles state");
        co_return {};
    }
    if (HasCollectibles(album.get())) {
        engine::LogInfo("CollectiblesView is open with correct album model, nothing to do.");
        co_return {};
    }
    Bg::Report("Loading Collectibles View for album:" + std::to_string(album->id));
    // Fills _skin, which SetSkin reads below, so it has to finish first.
    co_await GetAlbumAssetBundle(album);
    auto popup = co_await Bg::C().popups->CreatePopup<BgCollectiblesView>(ALBUM_POPUP);
    if (!popup || !popup->collectiblesView())
        throw std::runtime_error("The album popup could not be made");
    // The source path is what IsViewOfAlbum later compares. The skin goes in before Init, because
    // Init may start the first appearance at once.
    popup->SetSource(album->assetBundlePath);
    popup->collectiblesView()->SetSkin(_skin);
    popup->collectiblesView()->Init(album, engine::Ref<CollectiblesController>(_controller));
    co_return popup;
}

engine::Task<> BgCollectiblesController::GetAlbumAssetBundle(AlbumPtr album) {
    engine::ScopeGuard hide([] {
        if (Bg::HasC())
            Bg::V().HidePreloader();
    });
    Bg::V().ShowPreloader(BUNDLE_PRELOADER_ALPHA);
    // The check comes before the path is joined to the content base or reaches the loader. A path
    // that fails it is reported and ends the opening as a cancellation.
    if (!IsSafeBundlePath(album->assetBundlePath)) {
        Bg::HandleError("The album " + std::to_string(album->id) +
                        " names an unsafe art path: " + album->assetBundlePath);
        throw engine::TaskCanceled();
    }
    const std::string address = (_hooks.contentBase ? _hooks.contentBase() : std::string()) + album->assetBundlePath;
    // Without a loader hook the bundle is null and takes the same way out as a failed load.
    const auto bundle = _hooks.loadBundle ? co_await _hooks.loadBundle(address) : nullptr;
    if (!bundle)
        throw engine::TaskCanceled();
    auto skin = AlbumSkin::Parse(*bundle);
    if (!skin) {
        Bg::HandleError("No art was found for the album " + std::to_string(album->id));
        throw engine::TaskCanceled();
    }
    // Replaced only after the parse has succeeded, so a failed load leaves the earlier skin in
    // place.
    _skin = std::move(skin);
    engine::LogInfo("BgCollectiblesView Resolve: {}", album->assetBundlePath);
}

engine::Task<> BgCollectiblesController::CreateCollectiblesInfoPopup() {
    engine::ScopeGuard hide([] {
        if (Bg::HasC())
            Bg::V().HidePreloader();
    });
    Bg::V().ShowPreloader(INFO_PRELOADER_ALPHA);
    const auto album = TryGetCurrentAlbum();
    if (!album)
        co_return;
    // One loader for both openings; this one shows the popup at once and then its info pages.
    auto popup = co_await OpenCollectiblesViewTask(album);
    if (!popup) {
        Bg::ReportError("The album popup could not be created");
        co_return;
    }
    // The popup is displayed before the info pages are opened on it. Its collectiblesView is not
    // null here, since OpenCollectiblesViewTask throws without one.
    Bg::C().popups->DisplayPopup(engine::Ref<engine::Component>(popup), PopupDisplayMode::ShowAndRemove);
    popup->collectiblesView()->OnInfoClick();
}

void BgCollectiblesController::OpenGiftView() {
    if (ShouldShowAlbum())
        std::ignore = _controller->OpenAlbum(CollectiblesViewState::Gift);
}

void BgCollectiblesController::OpenPacksInventoryView() {
    if (ShouldShowAlbum())
        std::ignore = _controller->OpenAlbum(CollectiblesViewState::PacksInventory);
}

void BgCollectiblesController::OpenJokerView() {
    if (ShouldShowAlbum())
        std::ignore = _controller->OpenAlbum(CollectiblesViewState::JokerInventory);
}

// Works only over an open album popup. Listeners hear of the offer before its popup is made, so
// they are told even if making it fails.
void BgCollectiblesController::ShowReactivationPopup(AlbumPtr album, std::vector<AlbumPtr> albums) {
    if (!HasCollectibles(nullptr))
        return;
    onReactivationOffered.Raise(album, albums);
    std::ignore = [](AlbumPtr album, std::vector<AlbumPtr> albums) static -> engine::Task<> {
        try {
            auto popup = co_await AlbumReactivationPopup::CreateAsync(std::move(album), std::move(albums));
            // The app can shut down while the popup is being created, so it is looked up again
            // after the wait.
            if (popup && Bg::HasC())
                Bg::C().popups->ShowPopup(engine::Ref<engine::Component>(popup), false, false, false);
        } catch (const engine::TaskCanceled&) {
            // Passed on so that a cancellation is not reported as a failed offer.
            throw;
        } catch (const std::exception& error) {
            Bg::ReportError(std::string("The reactivation offer could not be shown: ") + error.what());
        }
    }(std::move(album), std::move(albums));
}

engine::Task<> BgCollectiblesController::OnAlbumReactivation(int /*newAlbumId*/) {
    engine::ScopeGuard hide([] {
        if (Bg::HasC())
            Bg::V().HidePreloader();
    });
    if (auto offer = Bg::C().popups->TryGetActivePopup<AlbumReactivationPopup>())
        offer->ClosePopup();
    // Once the offer closes it can take some frames until the album popup is the active one again,
    // and CloseView has to wait for that.
    while (!HasCollectibles(nullptr))
        co_await engine::NextFrame();
    CloseView();
    // ReactivationHint in the reopened view reads this flag, so it is set before the reopening.
    _controller->collectiblesModel()->showReactivationFtue = true;
    Bg::V().ShowPreloader(INFO_PRELOADER_ALPHA);
    co_await engine::Delay(REOPEN_DELAY);
    // No id is passed, so the controller's current album is opened.
    co_await CreateAndShowAlbumPopup(std::nullopt);
}

} // namespace zuviva
