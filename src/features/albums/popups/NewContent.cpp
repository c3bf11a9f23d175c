/*
 * Announces content unlocked by a level-up and reports whether the player chose to play.
 * DisplayNewContentUnlocked picks the route from the level-up's content type; for an album it
 * refreshes the album data, waits briefly and has CreateAsync build the popup, with Prepare as its
 * loading step. WaitForCloseWithResult then gives the player's answer. Content that gets no popup
 * ends in an exception inside the promise, so callers have to expect failure as a normal outcome.
 */
#include "features/albums/popups/NewContent.h"

#include "assets/InstallAssets.h"
#include "assets/images/DownloadedImage.h"
#include "assets/web/LoaderTools.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/text/TextModel.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "ui/views/BgViewFactory.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace zuviva {
const TemplateRef kNewAlbum = "features/albums/popups/new_album";

namespace {

constexpr std::string_view ALBUM_CONTENT = "AL";
constexpr engine::Seconds ALBUM_LIST_WAIT{0.5};

} // namespace

// Checks the whole path to the table before changing anything, so a throw leaves the lobby as it
// was.
void MarkUnlockedTable(const LobbyModel& lobby, const LevelUpModel& levelUp) {
    const auto& rooms = lobby.Rooms();
    const int roomIndex = levelUp.unlockedContentIndex;
    const int tableIndex = levelUp.unlockedContentCurrentTableIndex;
    // The negative test is needed on its own: std::cmp_greater_equal compares true values, so -1
    // would not count as past the end. With two rooms, index 2 throws and index 1 goes on to the
    // null check.
    if (!rooms || roomIndex < 0 || std::cmp_greater_equal(roomIndex, rooms->size()) || !(*rooms)[roomIndex])
        throw std::runtime_error(fmt::format("skipping NewContent : no room at {}", roomIndex));
    const auto& tables = (*rooms)[roomIndex]->tables;
    if (tableIndex < 0 || std::cmp_greater_equal(tableIndex, tables.size()) || !tables[tableIndex])
        throw std::runtime_error(fmt::format("skipping NewContent : no table at {} in room {}", tableIndex, roomIndex));
    TableModel& table = *tables[tableIndex];
    if (table.lockMode() == LockMode::LOCKED)
        throw std::runtime_error("skipping NewContent : tableModel.lockMode == 1");
    // Tables in other states, or with numWaitingLock at -1, are left unmarked without an error.
    if (table.lockMode() == LockMode::OPEN && table.numWaitingLock != -1)
        table.unLocked = true;
}

void NewContent::Describe(engine::ComponentDescription<NewContent>& description) {
    DescribeNewContent(description);
}

const TemplateRef* NewContent::TemplateFor(std::string_view unlockedContentType) {
    if (unlockedContentType == ALBUM_CONTENT)
        return &kNewAlbum;
    return nullptr;
}

// The type is taken by value, so the coroutine keeps its own copy across suspensions. As this is a
// coroutine, an unknown type surfaces as an exception to whoever awaits the task, not as a null
// popup.
engine::Task<engine::Ref<NewContent>> NewContent::CreateAsync(std::string unlockedContentType,
                                                              engine::Ref<engine::Node> /*parent*/) {
    const TemplateRef* found = TemplateFor(unlockedContentType);
    if (!found)
        throw std::runtime_error("No view template was found for the new content of type " + unlockedContentType);
    co_return co_await BgViewFactory::CreateAsync<NewContent>(
        *found,
        std::function<engine::Task<>(engine::Ref<NewContent>)>(
            [](engine::Ref<NewContent> popup) static -> engine::Task<> { co_await popup->Prepare(); }),
        false, {});
}

// Resetting the answer here means a popup that closes without either button reports false, even if
// it was shown and played before.
void NewContent::OnAdded() {
    BgPopupBase::OnAdded();
    _userClickedPlay = false;
}

void NewContent::OnPlayClick() {
    // The answer is stored before Close, so a waiter that resumes during the close already reads
    // the right value.
    _userClickedPlay = true;
    Close();
}

void NewContent::OnCloseClick() {
    _userClickedPlay = false;
    Close();
}

// Reads the answer only after the close, when the button handlers have had their say.
engine::Task<bool> NewContent::WaitForCloseWithResult() {
    co_await WaitForPopupClose({});
    co_return _userClickedPlay;
}

void NewContent_Album::Describe(engine::ComponentDescription<NewContent_Album>& description) {
    DescribeNewContent(description);
    description.Required("_txt1", &NewContent_Album::_txt1)
        .Required("_txt2", &NewContent_Album::_txt2)
        .Required("currentImage", &NewContent_Album::currentImage);
}

void NewContent_Album::OnAdded() {
    NewContent::OnAdded();
    if (!Bg::instance().HasM() || !Bg::M().text)
        return;
    // An empty text, or one equal to its key, counts as untranslated, and the wording already in
    // the template stays.
    for (const auto& [text, key] :
         {std::pair{_txt1, "new content unlock album 1"}, {_txt2, "new content unlock album 2"}})
        if (std::string localised = Bg::M().text->GetText(key); !localised.empty() && localised != key)
            text->SetText(std::move(localised));
}

// Without an albums controller or a current album there is nothing to load, and the popup keeps
// the template's picture.
engine::Task<> NewContent_Album::Prepare() {
    const auto host = BgCollectiblesController::Current();
    if (!host)
        co_return;
    const auto album = host->controller()->GetCurrentAlbum(false);
    if (album)
        co_await GetAlbumDynamicImage(album->albumUnlockDynamicImagePath);
}

// A failed picture does not stop the announcement: the error is logged and the popup appears with
// the image it had. The path is a value because it is used after the load begins.
engine::Task<> NewContent_Album::GetAlbumDynamicImage(std::string path) {
    try {
        // The check comes before the path is joined to the content base, so a rejected path is
        // logged without any load being started.
        if (!IsSafeBundlePath(path))
            throw std::runtime_error("the picture's path is not a place under the content root: " + path);
        const ImagePtr image = co_await LoaderTools::LoadSprite(RemoteContentBase() + path);
        if (!image)
            throw std::runtime_error("no picture came");
        currentImage->SetSprite(image->Sprite());
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on rather than logged, so the awaiting creation stops too.
        throw;
    } catch (const std::exception& error) {
        engine::LogError("Failed loading image for NewContent_Album.\n{}", error.what());
    }
}

// The lambda runs at once and its task becomes the promise. It captures nothing, so no closure has
// to outlive the call. A missing content type becomes an empty string, matches no branch and ends
// in the last throw.
engine::Promise<engine::Ref<NewContent>> NewContentController::DisplayNewContentUnlocked() {
    return engine::Promise<engine::Ref<NewContent>>([] static -> engine::Task<engine::Ref<NewContent>> {
        const std::string type = Bg::M().levelUp->unlockedContentType.value_or("");
        if (type == ALBUM_CONTENT) {
            auto host = engine::Ref<BgCollectiblesController>(BgCollectiblesController::Current());
            host->UpdateAlbums();
            host->UpdatePacksOnTables();
            // A fixed pause gives the refreshed album data time to arrive; it does not wait for a
            // completion signal, so the album is checked afterwards.
            co_await engine::Delay(ALBUM_LIST_WAIT);
            // The host is tested again because it may have been destroyed during the pause. An
            // album that is still absent skips the announcement.
            if (!host || !host->controller()->albumModel())
                throw std::runtime_error(
                    "skipping AL collectibles NewContent : Bg.C.collectibles.controller.albumModel == null");
            co_return co_await NewContent::CreateAsync(type);
        }
        if (type == "DQ")
            co_return co_await NewContent::CreateAsync(type);
        // An unlocked table has no announcement of its own: it is marked for the lobby's unlock and skipped.
        if (type == "CH" || type == "R")
            MarkUnlockedTable(*Bg::M().lobby, *Bg::M().levelUp);
        throw std::runtime_error("skipping NewContent, unknown unlockedContentType: " + type);
    }());
}

void RegisterAlbumAnnouncements() {
    engine::RegisterComponent<NewContent_Album>("NewContent_Album");
}

} // namespace zuviva
