/*
 * Stages the profile, settings and rating popups over a table backdrop. Backdrop runs first for
 * each entry, registering components and loading the texts before a template is instantiated.
 * Sample state goes into the player and the account services that the whole app shares, and it is
 * written before the popup is created. Where a picture needs typing or clicks, a coroutine waits
 * two frames and then drives the popup by its own methods.
 */
#include "tools/gallery/screens/AccountEntries.h"

#include "app/GameComponents.h"
#include "assets/skins/TileSkinsController.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/config/InitParams.h"
#include "core/text/TextModel.h"
#include "economy/bonus/BonusModel.h"
#include "engine/assets/Bundle.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/storage/ContentFolder.h"
#include "engine/ui/controls/InputField.h"
#include "services/account/AccountPopups.h"
#include "services/profile/EditProfilePopup.h"
#include "services/profile/PlayerProfilePopup.h"
#include "services/rateus/RateUsPopup.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

#include <fstream>
#include <sstream>

namespace zuviva::gallery {
namespace {

void Backdrop(engine::Application& app) {
    RegisterGameComponents();
    Bg::M().text->Load(TextModel::languages().front());
    app.Library().Instantiate("gallery/table_backdrop");
}

void Player() {
    PlayerModel& player = *Bg::M().player;
    player.SetNickname("Guest 4821");
    player.SetUserId(4821);
    player.SetAvatarId("05");
    player.AvailableTileSkins = {1, 2, 3, 4, 2};
    player.IsTileSkinsDataAvailable = true;
}

/// The sandbox's skin bundles, built beside the app's content.
engine::Task<TileSkinMaterialPtr> SandboxSkin(int skinId) {
    const auto path = engine::Service<engine::ContentFolder>().Path().parent_path() / "sandbox-content" / "skins" /
                      ("skin_" + std::to_string(skinId));
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // A failed open leaves its mark on `file`, and copying from the closed buffer adds nothing, so
    // a missing bundle ends here with the default skin.
    if (!file)
        co_return TileSkinsController::LoadDefaultTileSkin();
    co_return TileSkinsController::ReadMaterial(*engine::Bundle::Open(path.filename().string(), bytes.str()));
}

std::shared_ptr<TileSkinsController> Skins() {
    // The static pointer keeps the latest controller alive after the call, as Profile ignores the
    // result; each call replaces the one before.
    static std::shared_ptr<TileSkinsController> skins;
    skins = engine::Object::Create<TileSkinsController>(
        std::make_shared<TileSkinsModel>(),
        TileSkinsController::Materials{
            .defaultMaterial = TileSkinsController::LoadDefaultTileSkin(),
            .superTileMaterial = TileSkinsController::LoadSuperTileMaterial(AppTileAssets().SuperTileMaterial)},
        [](int skinId) { return SandboxSkin(skinId); });
    skins->Initialize(Bg::M().player);
    return skins;
}

} // namespace

engine::Ref<PlayerProfilePopup> Profile(engine::Application& app, ProfileTab tab) {
    Backdrop(app);
    Player();
    Bg::M().player->SetSelectedTileSkinId(1);
    // Comes after the player's skins and selection are set, since the controller is initialized
    // with that same player.
    Skins();
    auto popup = app.Library().Instantiate("services/profile/profile_popup")->GetComponent<PlayerProfilePopup>();
    popup->Initialize(tab);
    return popup;
}

void SettingsPopup(engine::Application& app, SettingsAccount account) {
    Backdrop(app);
    // What the running app's controllers answer: a sign-in is offered, and Apple's where the platform has it.
    AccountServices& services = AccountServices::Current();
    // Clears what an earlier entry may have left in this shared object.
    services = {};
    services.connectSocial = [] {
        // The result is set before the task is handed out, so whoever awaits it gets false at
        // once, as if the sign-in had not gone through.
        engine::TaskCompletionSource<bool> answer;
        answer.SetResult(false);
        return answer.GetTask();
    };
    services.appleSignInSupported = [account] { return account == SettingsAccount::GuestWithApple; };
    services.signInWithApple = [] {
        engine::TaskCompletionSource<std::optional<AppleData>> answer;
        answer.SetResult(std::nullopt);
        return answer.GetTask();
    };
    // The player outlives an entry, so an earlier social account has to be cleared before a guest
    // is shown.
    Bg::M().player->fbUserData.reset();
    if (account == SettingsAccount::Social)
        Bg::M().player->fbUserData = FacebookData{.user_id = "100000000000001", .first_name = "Ana"};
    app.Library().Instantiate("services/profile/settings_popup");
}

void ProfilePopup(engine::Application& app) {
    auto popup = Profile(app, ProfileTab::Profile);
    // Typed and picked once the editor has started, as a player would.
    std::ignore = [](engine::Ref<PlayerProfilePopup> popup) static -> engine::Task<> {
        // The popup comes in as a parameter, which is copied into the coroutine's frame; a capture
        // would be gone with the lambda by the time the wait ends.
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        auto editor = popup->Editor();
        // The name and the avatar both differ from what Player() sets, so there is a change to
        // save.
        editor->GetNode()->GetComponentInChildren<engine::ui::InputField>()->SetText("Domino Queen");
        editor->OnAvatarPressed("09");
    }(popup);
}

void ProfileUnchanged(engine::Application& app) {
    // Nothing typed or picked yet, so SAVE has nothing to save and shows grey.
    Profile(app, ProfileTab::Profile);
}

void ProfileTiles(engine::Application& app) {
    Profile(app, ProfileTab::Tiles);
}

void SaveChangesPopup(engine::Application& app) {
    Backdrop(app);
    app.Library().Instantiate("services/profile/save_changes_popup");
}

void RateUs(engine::Application& app, int step) {
    Backdrop(app);
    Bg::M().player->SetBalance(12450);
    Bg::M().player->DisplayedCoinsBalance = 12450;
    auto popup = app.Library().Instantiate("services/rateus/rate_us_popup")->GetComponent<RateUsPopup>();
    if (step == 0)
        return;
    std::ignore = [](engine::Ref<RateUsPopup> popup, int step) static -> engine::Task<> {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        // Step 1 submits two stars and any other step but 0 submits four; step 2 alone goes on to
        // the reward, where 12450 + 1000 = 13450.
        popup->OnStarClicked(step == 1 ? 2 : 4);
        popup->OnSubmitButtonClicked();
        if (step == 2)
            popup->OnCollectMessageReceived(BonusCodeModel::Awarded(1000, 13450));
    }(popup, step);
}

} // namespace zuviva::gallery
