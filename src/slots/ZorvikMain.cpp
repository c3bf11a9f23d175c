/*
 * Gets a slot game's bundle from memory, the cache folder or the network, and shows its prefab in
 * the container. StartGame leads to CheckIfHaveGame, which shows the held bundle, opens the cached
 * file or starts DownLoadMiniGame; whichever way the bundle comes, LoadScene builds the game.
 * Listeners learn the result from OnLoadingDone, where an empty text means success. The bundle and
 * its name are kept in ModularClass, so one must exist, and Init must have set the addresses,
 * before a game is started.
 */
#include "slots/ZorvikMain.h"

#include <charconv>
#include <system_error>

#include "assets/bundles/AssetBundleController.h"
#include "assets/web/WebRequests.h"
#include "engine/assets/Bundle.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "slots/APIDomains.h"
#include "slots/ModularClass.h"
#include "slots/SlotGameEvents.h"

namespace zuviva::slots {
namespace {

// Holds the instance created last, unlike ModularClass, which keeps its first.
engine::Ref<ZorvikMain>& Last() {
    static engine::Ref<ZorvikMain> instance;
    return instance;
}

/// Whether the text is a decimal number and nothing else.
bool IsNumber(std::string_view text) {
    int value = 0;
    // from_chars skips no spaces and stops at the first character that does not fit, so "7"
    // passes, while "7x" fails by `end` and a number too big for an int fails by `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

/// Whether a file of the cache folder is a machine of the game at the version: name, machine id, version.
bool IsCacheOf(std::string_view file, std::string_view game, int version) {
    const std::string versionSuffix = "_" + std::to_string(version);
    if (!file.starts_with(game) || file.size() <= game.size() || file[game.size()] != '_' ||
        !file.ends_with(versionSuffix))
        return false;
    // For "Fruit_7_12", game "Fruit" and version 12, this leaves "7", a number, so the file
    // matches; version 2 was refused above, as the name does not end with "_2". "Fruit_Wild_7_12"
    // leaves "Wild_7", which keeps a game safe from another whose name begins its own.
    const auto machine = file.substr(game.size() + 1, file.size() - game.size() - 1 - versionSuffix.size());
    return IsNumber(machine);
}

} // namespace

void ZorvikMain::Describe(engine::ComponentDescription<ZorvikMain>& description) {
    description.Field("AssetBundlePath", &ZorvikMain::AssetBundlePath)
        .Field("GameAssetNames", &ZorvikMain::GameAssetNames)
        .Field("PathSuffix", &ZorvikMain::PathSuffix)
        .Required("slot_target", &ZorvikMain::slot_target);
}

engine::Ref<ZorvikMain> ZorvikMain::Instance() {
    return Last();
}

void ZorvikMain::OnCreated() {
    Last() = engine::Ref<ZorvikMain>::From(*this);
}

void ZorvikMain::OnDestroyed() {
    StopDownload();
    if (_closedSubscription != 0)
        SlotGameEvents::GameClosed.Unsubscribe(_closedSubscription);
    // A newer instance may have taken the record over, and its entry must stay.
    if (Last().Lock().get() == this)
        Last() = {};
    Component::OnDestroyed();
}

void ZorvikMain::Init(const std::string& userID, const std::string& loginToken, const std::string& serverURL,
                      const std::string& assetBundleURL) {
    (void)userID;
    if (const auto holder = ModularClass::_Inst().Lock())
        holder->AccessToken = loginToken;
    else
        engine::LogError("The slot module has no ModularClass to keep the login token");
    APIDomains::MainWebDomain = serverURL;
    AssetBundlePath = assetBundleURL;
    // Init may run again, for example with a new token. Without this the earlier subscription
    // would stay and one closing would be handled twice; 0 means that there is none.
    if (_closedSubscription != 0)
        SlotGameEvents::GameClosed.Unsubscribe(_closedSubscription);
    _closedSubscription = SlotGameEvents::GameClosed.Subscribe(*this, [this] { GameClosed(); });
}

void ZorvikMain::StartGame(int gameID, int machineVersion, int machineID) {
    // Checked before StopDownload, so a wrong number leaves a running download alone.
    if (gameID < 0 || static_cast<std::size_t>(gameID) >= GameAssetNames.size()) {
        engine::LogError("There is no slot game number {}", gameID);
        Finish("There is no slot game number " + std::to_string(gameID));
        return;
    }
    // One download at a time: a second start replaces the first, which then shows nothing.
    StopDownload();
    CheckIfHaveGame(GameAssetNames[static_cast<std::size_t>(gameID)], machineVersion, machineID);
}

std::filesystem::path ZorvikMain::CacheFolder() const {
    std::string_view suffix = PathSuffix;
    // Joining a path with one that starts with "/" drops the left side: the data folder joined
    // with "/Slots" would be "/Slots" itself.
    while (suffix.starts_with('/'))
        suffix.remove_prefix(1);
    return engine::Service<engine::DataFolder>().Path() / std::string(suffix);
}

// "Fruit", machine 1 and version 3 give "Fruit_1_3". IsCacheOf takes the same form apart, and
// CheckIfHaveGame compares the file name with the held bundle's name, so a change of the form must
// reach them all.
std::filesystem::path ZorvikMain::CacheFile(std::string_view GameName, int machineID, int WhichVersion) const {
    return CacheFolder() /
           (std::string(GameName) + "_" + std::to_string(machineID) + "_" + std::to_string(WhichVersion));
}

// Nothing is put between AssetBundlePath and the platform number, so the path must bring its own
// separator.
std::string ZorvikMain::DownloadAddress(std::string_view GameName, int machineID, int WhichVersion) const {
    return AssetBundlePath + std::to_string(PlatformInt) + "_" + std::string(GameName) + "_" +
           std::to_string(machineID) + "_" + std::to_string(WhichVersion);
}

void ZorvikMain::CheckIfHaveGame(const std::string& GameName, int WhichVersion, int machineID) {
    const auto holder = ModularClass::_Inst().Lock();
    if (!holder) {
        engine::LogError("The slot module has no ModularClass");
        Finish("The slot module has no ModularClass");
        return;
    }
    const auto file = CacheFile(GameName, machineID, WhichVersion);
    // The held bundle is shown again only while it is loaded and is this very machine and version.
    if (holder->SelectedGameName == GameName && holder->SelectedGame &&
        holder->SelectedGame->Name() == file.filename().string()) {
        LoadScene();
        engine::LogInfo("SLots3 Already Loaded");
        return;
    }
    const auto folder = CacheFolder();
    // With an error code passed in, these checks answer false on trouble and throw nothing.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        holder->SelectedGameName = GameName;
        UnloadSelected();
    } else {
        // A folder that cannot be made does not stop the start: no cached file is found below, and
        // the game is downloaded.
        std::filesystem::create_directories(folder, error);
        if (error)
            engine::LogError("The slot cache folder {} cannot be made: {}", folder.string(), error.message());
    }
    if (std::filesystem::is_regular_file(file, error)) {
        engine::LogInfo("ZorvikMain LoadFromMemory:{}", file.string());
        std::string failure;
        // Reading can fail by an empty result or by a FileError, and opening by returning false.
        // All three leave their reason in `failure` and go on to the download.
        try {
            const auto bytes = engine::ReadFile(file);
            if (bytes && OpenSelected(file.filename().string(), *bytes, failure)) {
                LoadScene();
                return;
            }
            if (!bytes)
                failure = "the file has gone";
        } catch (const engine::FileError& cannotRead) {
            failure = cannotRead.what();
        }
        // A cache file that does not load is downloaded again, and the download replaces it.
        engine::LogError("The cached slot game {} cannot be loaded, so it is downloaded again: {}", file.string(),
                         failure);
    }
    // Set before the call, because DownLoadMiniGame takes its copy of `_download` as its first
    // step.
    _download = std::make_shared<engine::CancellationSource>();
    (void)DownLoadMiniGame(GameName, WhichVersion, machineID);
}

engine::Task<> ZorvikMain::DownLoadMiniGame(std::string GameName, int WhichVersion, int machineID) {
    // Its own share of the source, as a later start may put another one in `_download` during the
    // wait.
    const auto download = _download;
    const auto address = DownloadAddress(GameName, machineID, WhichVersion);
    engine::LogInfo("DownLoadMiniGame:{}", address);
    const auto self = engine::Ref<ZorvikMain>::From(*this);
    // Either StopDownload or the end of this component stops the request.
    const auto stop = engine::CancellationToken::Linked({download->Token(), DestroyToken()});
    // The progress callback holds a Ref and not `this`, since it may run when the component has
    // gone.
    const engine::HttpResponse response =
        co_await SendWebRequest(engine::HttpRequest::Get(address), stop, [self](float progress) {
            if (const auto main = self.Lock())
                main->OnLoadingProgress.Raise(progress);
        });
    // Until the game shows, a second start still stops this one.
    const auto done = engine::ScopeGuard([this, download] {
        // A later start has its own source here by now, and clearing that would leave its download
        // impossible to stop.
        if (_download == download)
            _download.reset();
    });
    std::string failure;
    if (!response.IsSuccess()) {
        failure = response.error.empty() ? std::string(engine::ToString(response.result)) : response.error;
    } else {
        const auto file = CacheFile(GameName, machineID, WhichVersion);
        // Opened before it is written, so a body that is no bundle, such as an error page, does
        // not get into the cache.
        if (OpenSelected(file.filename().string(), response.body, failure)) {
            try {
                engine::WriteFileAtomically(file, response.body);
            } catch (const engine::FileError& cannotWrite) {
                // The game is shown all the same; the next start downloads it again.
                engine::LogError("The slot game {} cannot be cached: {}", file.string(), cannotWrite.what());
            }
        }
    }
    // Empty here means that the bundle is open, as OpenSelected gives a reason whenever it returns
    // false. A failed cache write leaves it empty, so the game still shows.
    if (!failure.empty()) {
        if (const auto holder = ModularClass::_Inst().Lock())
            holder->SelectedGameName.clear();
        engine::LogError("{}", failure);
        Finish(failure);
        co_return;
    }
    co_await engine::FrameEnd(stop);
    LoadScene();
}

bool ZorvikMain::OpenSelected(std::string name, std::string_view bytes, std::string& error) {
    const auto holder = ModularClass::_Inst().Lock();
    if (!holder) {
        error = "The slot module has no ModularClass";
        return false;
    }
    try {
        // Assigned once Open has returned, so a failure leaves the bundle held before in place.
        holder->SelectedGame = engine::Bundle::Open(std::move(name), bytes);
        return true;
    } catch (const engine::BundleError& failure) {
        error = std::string("The slot game is no bundle: ") + failure.what();
        return false;
    }
}

void ZorvikMain::LoadScene() {
    const auto holder = ModularClass::_Inst().Lock();
    const auto target = slot_target.Lock();
    if (!holder || !holder->SelectedGame || !target) {
        engine::LogError("The slot game cannot be shown: {}", !target ? "it has no container" : "none is loaded");
        Finish(!target ? "The slot game has no container" : "No slot game is loaded");
        return;
    }
    // The new game is built before the old one is removed, so a bundle without the prefab, or one
    // that fails to build, leaves what is on show untouched.
    std::shared_ptr<engine::Node> game;
    try {
        if (!holder->SelectedGame->Has(std::string(GamePrefab) + ".xml"))
            throw std::runtime_error("The slot game's bundle has no " + std::string(GamePrefab));
        game = AssetBundleController::BuildTemplate(holder->SelectedGame, std::string(GamePrefab), target);
    } catch (const std::exception& failure) {
        engine::LogError("The slot game {} cannot be shown: {}", holder->SelectedGame->Name(), failure.what());
        Finish(failure.what());
        return;
    }
    // Two games never share the container.
    if (const auto shown = _shown.Lock())
        shown->DestroyAndDetach();
    target->AddChild(game);
    // Set after AddChild, so that these values are relative to the container and replace whatever
    // the prefab carried.
    game->SetLocalPosition({0, 0, 0});
    game->SetLocalEulerAngles({0, 0, 0});
    game->SetLocalScale({1, 1, 1});
    if (const auto rect = game->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    game->SetName(holder->SelectedGameName + "Game");
    _shown = game;
    target->SetActive(true);
    // Raised last, when the game is already in the container and visible to whoever listens.
    Finish({});
}

// Removes the container's second child and leaves the first, so the container must hold one fixed
// child ahead of the game. The bundle stays held, and a later start of the same machine and
// version can show it without reading a file.
void ZorvikMain::DeleteSlot() {
    if (const auto target = slot_target.Lock(); target && target->ChildCount() > 1) {
        if (const auto game = target->Child(1))
            game->DestroyAndDetach();
        target->SetActive(false);
    }
    StopDownload();
}

void ZorvikMain::GameClosed() {
    if (const auto target = slot_target.Lock())
        target->SetActive(false);
    // The game's name stays recorded, but without a bundle the next start does not take the held
    // one and turns to the cache file.
    UnloadSelected();
}

// Removes the cached files of a game for all its machine ids and for versions 0 to LatestVersion,
// both included: with "Fruit" and 3, "Fruit_1_0" and "Fruit_7_3" go and "Fruit_1_4" stays. The
// held bundle is let go afterwards, whichever game it belongs to.
void ZorvikMain::DeleteAllGames(const std::string& GameName, int LatestVersion) {
    const auto folder = CacheFolder();
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const auto file = entry.path().filename().string();
            for (int version = 0; version <= LatestVersion; ++version) {
                if (!IsCacheOf(file, GameName, version))
                    continue;
                std::error_code removeError;
                // remove also returns false for a file that has already gone, which is no error,
                // so the error code is tested as well.
                if (!std::filesystem::remove(entry.path(), removeError) && removeError)
                    engine::LogError("The cached slot game {} cannot be removed: {}", entry.path().string(),
                                     removeError.message());
                break;
            }
        }
    }
    if (const auto holder = ModularClass::_Inst().Lock())
        holder->SelectedGameName.clear();
    UnloadSelected();
}

void ZorvikMain::UnloadSelected() {
    const auto holder = ModularClass::_Inst().Lock();
    if (!holder || !holder->SelectedGame)
        return;
    // Gives up this holder's share; the bundle itself lives until its last owner lets go.
    holder->SelectedGame.reset();
    // What was built from the bundle goes with it.
    if (const auto shown = _shown.Lock())
        shown->DestroyAndDetach();
    _shown = {};
}

void ZorvikMain::Finish(const std::string& error) {
    OnLoadingDone.Raise(error);
}

void ZorvikMain::StopDownload() {
    // The member is emptied before Cancel runs, so that code woken by the cancelling finds no
    // download here and can store a new one.
    if (const auto download = std::exchange(_download, nullptr))
        download->Cancel();
}

} // namespace zuviva::slots
