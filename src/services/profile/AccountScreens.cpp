/*
 * Opens the settings and profile popups on the current popup queue and collects what they need
 * from the app. The static methods look up the queue, the controller root and the services at each
 * call, so they also work before those exist: they then log an error or return defaults.
 */
#include "services/profile/AccountScreens.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "services/account/AccountPopups.h"
#include "services/profile/PlayerProfilePopup.h"
#include "services/profile/PlayerSettingsPopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

std::vector<std::string> AvatarIds() {
    return AvatarSettings::AppAvatars();
}

} // namespace

AccountScreens::AccountScreens()
    : _avatars(std::make_unique<AvatarSettings>(AvatarIds(), AvatarIds(), engine::Service<engine::StoredSettings>())) {}

AvatarSettings& AccountScreens::AvatarCatalogue() {
    if (auto* screens = Current())
        return screens->Avatars();
    // Without the app the catalogue reads the process's stored settings, which a test program replaces between tests.
    static std::unique_ptr<AvatarSettings> catalogue;
    static const engine::StoredSettings* readFrom = nullptr;
    auto& store = engine::Service<engine::StoredSettings>();
    // The store's address tells whether the catalogue still belongs to it. A rebuild destroys the
    // old catalogue, so a reference from an earlier call must not be kept across a change of
    // store.
    if (!catalogue || readFrom != &store) {
        catalogue = std::make_unique<AvatarSettings>(AvatarIds(), AvatarIds(), store);
        readFrom = &store;
    }
    return *catalogue;
}

AccountScreens* AccountScreens::Current() {
    // Also null while the controller root exists but its `accountScreens` is not yet set.
    return Bg::HasC() ? Bg::C().accountScreens.get() : nullptr;
}

engine::Task<> AccountScreens::ShowPlayerSettings() {
    auto manager = BgPopupManager::Current();
    if (!manager) {
        engine::LogError("No popup queue to show the settings on");
        co_return;
    }
    co_await manager->DisplayPopup<PlayerSettingsPopup>(PopupType::Player_Settings, PopupDisplayMode::ShowAndRemove);
}

engine::Task<> AccountScreens::ShowPlayerProfile(ProfileTab tab) {
    // Waits until the popup is up, then drops the reference; `OpenPlayerProfile` is for callers
    // who need it.
    std::ignore = co_await OpenPlayerProfile(tab);
}

engine::Task<engine::Ref<PlayerProfilePopup>> AccountScreens::OpenPlayerProfile(ProfileTab tab) {
    auto manager = BgPopupManager::Current();
    if (!manager) {
        engine::LogError("No popup queue to show the profile on");
        co_return engine::Ref<PlayerProfilePopup>{};
    }
    auto popup =
        co_await manager->DisplayPopup<PlayerProfilePopup>(PopupType::Player_Profile, PopupDisplayMode::ShowAndRemove);
    // The display may yield no popup. The empty reference is then passed on, and the caller has to
    // check it.
    if (popup)
        popup->Initialize(tab);
    co_return popup;
}

AccountScreens::Switches AccountScreens::ReadSwitches() {
    // Starts from the struct's defaults: without audio, effects and music read as on; without
    // haptics, vibration reads as on but unsupported.
    Switches switches;
    if (Bg::HasC() && Bg::C().audio) {
        switches.sfx = Bg::C().audio->IsSfxOn();
        switches.music = Bg::C().audio->IsMusicOn();
    }
    if (const auto& haptics = Platform().haptics) {
        switches.vibration = haptics->IsEnabled();
        switches.vibrationSupported = haptics->IsSupported();
    }
    return switches;
}

bool AccountScreens::CanConnectSocial() {
    return static_cast<bool>(AccountServices::Current().connectSocial);
}

engine::Task<bool> AccountScreens::ConnectSocial() {
    // A copy, so the function object stays alive while this coroutine waits, even if the services
    // are given another one. With none set the answer is false, the same as a sign-in that did not
    // succeed.
    const auto connect = AccountServices::Current().connectSocial;
    if (!connect)
        co_return false;
    co_return co_await connect();
}

} // namespace zuviva
