/*
 * Connects the board game to the app: it sends the game's requests, opens its lounge and info
 * popups, loads its skin, and applies goods, offers and table settings. Opening the lounge takes
 * two steps, a progress request and its reply, with _openPopup remembering the wish and
 * _makingPopup covering the time until the popup exists. The skin comes from a bundle named by the
 * active plan, and its templates must be loaded before anything can be instantiated from them.
 * Refused requests, failed loads and an ended plan are answered with notices where the player is
 * waiting for something.
 */
#include "features/tollmere/controllers/BgTollmereController.h"

#include "assets/InstallAssets.h"
#include "assets/ViewModel.h"
#include "assets/bundles/AssetBundleController.h"
#include "assets/bundles/BundlePath.h"
#include "assets/images/DynamicAssetsController.h"
#include "assets/web/LoaderTools.h"
#include "comms/codec/BgMessages.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/offers/PromotionPopup.h"
#include "engine/anim/clips/ClipLibrary.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "features/framework/host/adapter/NotImplementedError.h"
#include "features/framework/views/FeatureHostViews.h"
#include "features/framework/views/FeatureInfoViews.h"
#include "features/tollmere/comms/TollmereCommands.h"
#include "features/tollmere/models/TollmereModels.h"
#include "features/tollmere/views/TollmereLoungeViews.h"
#include "features/tollmere/views/TollmerePopup.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/model/IMSInteractionZone.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "progression/levels/LevelUpController.h"
#include "progression/profile/AvatarSettings.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "services/ads/VideoAdController.h"
#include "ui/assets/images/DynamicImage.h"
#include "ui/popups/kinds/EmptyPopup.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

constexpr int INFO_SORTING_ORDER = 100;
// isPrisonAdAvailable and WatchPrisonAd both search for this location, so an ad reported as
// available is the one that gets started.
constexpr std::string_view PRISON_VIDEO_ZONE = "F5";
// Goods type that TryGetOutOfTollmereJail accepts as a release from prison.
constexpr std::string_view PRISON_BREAK = "PB";
// Goods type whose quantities count as dice rolls.
constexpr std::string_view ROLL = "MR";
constexpr std::string_view INFO_TEMPLATE = "TollmereInfo";
constexpr std::string_view PLAN_ENDED = "This board game has ended. Look out for the next one!";
/// The status text of a request that the server turns down because the plan is over.
constexpr std::string_view NO_ACTIVE_PLAN = "no active plan";
// Shared by the lounge and the info popup, which depend on the same skin.
constexpr std::string_view LOUNGE_NOT_LOADED =
    "The board game could not be loaded just now. Please try again in a moment.";

/// The template name of a skin's template, whose path ends in ".xml".
std::string TemplateName(std::string path) {
    // "board/tile.xml" becomes "board/tile"; a path without the ending is returned unchanged.
    if (path.ends_with(".xml"))
        path.resize(path.size() - 4);
    return path;
}

} // namespace

// Asks the current controller each time instead of keeping a copy, so the host sees a skin that
// was set after it was made, and gets null while there is no controller.
std::shared_ptr<const FeatureSkin> TollmereBaseFeature::skin() const {
    auto controller = BaseTollmereController::Instance();
    return controller ? controller->skin() : nullptr;
}

BgTollmereController::BgTollmereController(Hooks hooks) : _hooks(std::move(hooks)) {}

std::shared_ptr<IBaseFeature> BgTollmereController::baseFeature() {
    // Created on first use and then kept, so every caller works with the same host object.
    if (!_baseFeature)
        _baseFeature = std::make_shared<TollmereBaseFeature>(_hooks.hostServices);
    return _baseFeature;
}

void BgTollmereController::Initialize() {
    SetComms(this);
    if (Bg::HasC()) {
        AddMessages(Bg::C().commander());
        // A new level may change what the player is offered, so the reply to this request
        // refreshes the plan.
        if (auto levelUp = Bg::C().levelUp)
            levelUp->OnLevelUp.Subscribe(*this, [this](const LevelUpData&) { SendGetTollmerePlanCommand(); });
    }
    onTableConfigsChanged.Subscribe(*this, [this] { RefreshTables(); });
    // The tables' badges need both the configurations and a running plan, which come in either order.
    onPlanChanged.Subscribe(*this, [this] {
        // Compares the badges' wanted state with the one last drawn. A change that leaves a
        // running plan running does not redraw the tables.
        auto plan = activePlan();
        if ((plan && plan->isActive()) != _tablesShowPlan)
            RefreshTables();
    });
    onPlanEnded.Subscribe(*this, [this] {
        // Drops an opening that still waits for its progress reply, which would otherwise concern
        // a plan that is over.
        _openPopup = false;
        RefreshTables();
        // A player on the board when the plan ends learns it there, before a roll is turned down.
        auto lounge = _popup.Lock();
        auto popup = lounge ? lounge->GetComponent<TollmerePopup>() : nullptr;
        // A lounge that is already closing gets no notice, since the player is leaving it anyway.
        if (popup && popup->IsDisplayed() && !popup->IsClosing())
            ShowNotice("BOARD GAME", std::string(PLAN_ENDED));
    });
    // The marked tiles are derived from the award data, so they are rebuilt each time it changes.
    onAwardDataChanged.Subscribe(*this, [this] { FillTollmereMarkedTiles(); });
    if (auto player = Bg::M().player)
        player->onUserIdChange.Subscribe(*this, [this](const std::pair<int, int>&) { ResetUserData(); });
}

void BgTollmereController::AddMessages(BgCommander& commander) {
    for (auto& command : MakeTollmereSocketCommands()) {
        // Read before the call because function arguments are evaluated in no fixed order; within
        // one expression the command could be moved away before its code is read.
        const auto code = command->Code();
        commander.RegisterCommand(code, std::move(command));
    }
    // The tester's cheats go out through the app's connection, which sends only codes it knows.
    commander.RegisterCommand(std::string(TollmereDebugCommand::CODE), std::make_shared<TollmereDebugCommand>());
}

void BgTollmereController::Send(const MMessage& message) {
    // Without a send hook the message is dropped silently, and no reply follows.
    if (_hooks.send)
        _hooks.send(message);
}

void BgTollmereController::SendGetTollmerePlanCommand() {
    Send(QuorvaleMessages::Create(TollmereGetPlanCommand()));
}
void BgTollmereController::SendGetPlanProgressCommand() {
    Send(QuorvaleMessages::Create(TollmereGetProgressPlanCommand()));
}
void BgTollmereController::SendGetTableConfigCommand() {
    Send(QuorvaleMessages::Create(TollmereGetLobbyConfigCommand()));
}
void BgTollmereController::SendRollDiceCommand() {
    Send(QuorvaleMessages::Create(TollmereRollDiceCommand()));
}
void BgTollmereController::SendCollectTierCommand() {
    // The three collect requests need an active plan. Without one they report the fact and send
    // nothing, so no reply is to be expected.
    if (!activePlan()) {
        Bg::Report(ClassName() + ": SendCollectTierCommand: model is null");
        return;
    }
    Send(TollmereCollectPrizeCommand::CollectTier());
}
void BgTollmereController::SendCollectPlanCommand() {
    if (!activePlan()) {
        Bg::Report(ClassName() + ": SendCollectPlanCommand: model is null");
        return;
    }
    Send(TollmereCollectPrizeCommand::CollectPlan());
}
void BgTollmereController::SendGoCollectCommand() {
    if (!activePlan()) {
        Bg::Report(ClassName() + ": SendGoCollectCommand: model is null");
        return;
    }
    Send(QuorvaleMessages::Create(TollmereGoCollectCommand()));
}
void BgTollmereController::SendPrisonPayGemCommand() {
    Send(QuorvaleMessages::Create(TollmerePayPrisonGemsCommand()));
}
void BgTollmereController::SendFtueEndCommand() {
    Send(QuorvaleMessages::Create(TollmereFtueCommand()));
}
void BgTollmereController::SendSetRollsCheatCommand(int) {
    throw NotImplementedError();
}
void BgTollmereController::SendSetBossHpCheatCommand(int) {
    throw NotImplementedError();
}
void BgTollmereController::SendSetUserTierCheatCommand(int) {
    throw NotImplementedError();
}
void BgTollmereController::SendSetNextDiceValueCheatCommand(int) {
    throw NotImplementedError();
}
void BgTollmereController::SendPurgeUserPlanCheatCommand() {
    throw NotImplementedError();
}
void BgTollmereController::SendSetGoBarFillPercentageCheatCommand(int) {
    throw NotImplementedError();
}
void BgTollmereController::SendSetGoBarFillWithItemsCheatCommand(int) {
    throw NotImplementedError();
}
void BgTollmereController::SendFillInGameBarCheatCommand(int) {
    throw NotImplementedError();
}

void BgTollmereController::OnAwardDataReceived(std::shared_ptr<AwardDataModel> model) {
    if (!model) {
        Bg::ReportError(ClassName() + " --> OnAwardDataReceived --> model is null");
        return;
    }
    // Stored before the event is raised, because FillTollmereMarkedTiles reads it back from the
    // model.
    tollmereModel().awardData = std::move(model);
    onAwardDataChanged.Raise();
    // Award data also starts the loading of what is still absent: table configurations and plan
    // are each requested only while there is none, so repeated award messages cause no repeated
    // requests once both have arrived.
    if (!tollmereModel().tableConfigs)
        SendGetTableConfigCommand();
    if (!activePlan())
        SendGetTollmerePlanCommand();
}

void BgTollmereController::OnConfigDataReceived(std::shared_ptr<TablePlanConfigModel> model) {
    UpdateTableConfigs(std::move(model));
}

void BgTollmereController::OnPlanProgressMessageReceived(std::shared_ptr<TollmereProgressModel> model) {
    if (model) {
        UpdateProgress(model);
        StartPrisonTimer(model->prisonEndDate);
        StartDoublePrizeTimer(model->doublePrizeEndDate);
    }
    // The first reply settles an opening, whatever it brings: a later one must not open the board unasked. Only a
    // progress that came before any plan leaves it waiting, for the plan on its way asks for the progress again.
    auto plan = activePlan();
    // Kept in a local because the member may be cleared on the next lines, while the decisions
    // below still need to know that an opening was wanted.
    const bool open = _openPopup;
    if (!model || plan)
        _openPopup = false;
    if (model && open && plan && !plan->isActive())
        Bg::Report(ClassName() + ": the plan has ended; the lounge stays closed");
    else if (model && open && plan && !_makingPopup) {
        // A lounge still sliding out, or the message whose button opened it, is let go first, and the new one opens
        // behind it: the lounge looks for its canvas only for a few frames.
        auto leaving = _popup.Lock();
        auto lounge = leaving ? leaving->GetComponent<TollmerePopup>() : nullptr;
        // A lounge that is present and not closing is already open: no second one is made, and
        // only the preloader is hidden below.
        if (!leaving || (lounge && lounge->IsClosing())) {
            engine::Ref<BgPopupBase> closing(lounge);
            // Without a closing lounge, an active popup that is on its way out is waited for
            // instead. An active popup that stays open is not waited for.
            if (!closing && Bg::HasC() && Bg::C().popups)
                if (auto active = Bg::C().popups->ActivePopup().As<BgPopupBase>(); active && active->IsClosing())
                    closing = active;
            // Started without waiting. The return that follows skips HidePreloader on purpose,
            // since OpenAfter hides it when it has finished and the overlay should cover the wait.
            std::ignore = OpenAfter(std::move(closing));
            return;
        }
    }
    HidePreloader();
}

engine::Task<> BgTollmereController::OpenAfter(engine::Ref<BgPopupBase> closing) {
    // Counts as open from here, so that a second reply meanwhile opens no second lounge.
    _makingPopup = true;
    // Also runs when the wait is cancelled or fails. Otherwise _makingPopup would stay true,
    // IsPopupOpen would go on answering yes, and no later reply could open the lounge.
    auto settle = engine::Defer([this] {
        _makingPopup = false;
        HidePreloader();
    });
    // With nothing to wait for, the lounge is opened straight away.
    if (closing)
        co_await closing->WaitForPopupClose({});
    co_await OpenPopup(true, true);
}

void BgTollmereController::RefreshTables() {
    auto plan = activePlan();
    // Remembers what the tables are being told, for the comparison made when the plan changes. A
    // missing plan counts as not running.
    _tablesShowPlan = plan && plan->isActive();
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->RefreshTables();
}

void BgTollmereController::HidePreloader() {
    if (Bg::HasC())
        Bg::V().HidePreloader();
}

void BgTollmereController::OnAwardedTollmereRollsMessageReceived(std::shared_ptr<TollmereAwardedRollModel> model) {
    auto current = progress();
    if (!model || !current)
        return;
    // An award is added to the present count, unlike a roll reply, which replaces it: 4 rolls and
    // an award of 3 give 7. Before any progress has arrived there is nothing to add to, and the
    // message is passed over.
    current->diceAmount += model->awardedRolls;
    onDicesAmountChanged.Raise();
}

void BgTollmereController::UpdateCollectionData(std::shared_ptr<TollmereCollectionModel> model) {
    // Read before the model is moved into the base call below. A reply without a coin balance
    // leaves the profile as it is.
    if (model && model->coinsBalance && Bg::C().profile)
        Bg::C().profile->UpdateBalance(*model->coinsBalance);
    BaseTollmereController::UpdateCollectionData(std::move(model));
}

void BgTollmereController::OnErrorReceived(const std::string& code, const std::string& error) {
    // The base class handles the error first; what follows adds this app's reactions, chosen by
    // the code of the refused request.
    BaseTollmereController::OnErrorReceived(code, error);
    if (code == TollmereDebugCommand::CODE)
        ShowNotice("CHEAT REFUSED", "The server did not take the cheat (" + error + "). The board is yours again.");
    // Play that the server refuses because the plan is over: the lounge's buttons say why they do nothing now.
    const bool play = code == TollmereRollDiceCommand::CODE || code == TollmereCollectPrizeCommand::CODE ||
                      code == TollmereGoCollectCommand::CODE || code == TollmerePayPrisonGemsCommand::CODE;
    // Both conditions are needed: another error on a play request, or this status on a different
    // request, does not show the notice about the ended plan.
    if (play && error == NO_ACTIVE_PLAN)
        ShowNotice("BOARD GAME", std::string(PLAN_ENDED));
    // A progress request sent without a wish to open the lounge fails without a notice; only the
    // preloader is hidden.
    if (code == TollmereGetProgressPlanCommand::CODE) {
        // An opening that the server turns down is told, not left as a tap that did nothing.
        if (std::exchange(_openPopup, false))
            ShowNotice("BOARD GAME", "The board game is not running right now (" + error + "). Come back soon!");
        HidePreloader();
    }
    // From here on only a refused go-collect matters: its prize machine may be open and waiting
    // for a prize that will not come.
    if (code != TollmereGoCollectCommand::CODE)
        return;
    std::shared_ptr<IGacha> gacha;
    // Inactive nodes are searched too. The lounge is asked first, and the external view only if
    // the lounge has no machine.
    if (auto popup = _popup.Lock())
        gacha = detail::SharedOf(popup->GetComponentInChildren<IGacha>(true));
    if (!gacha)
        if (auto external = GetExternalView().Lock())
            gacha = detail::SharedOf(external->GetComponentInChildren<IGacha>(true));
    // With no machine to close, OnGachaClose is called directly, so the steps that follow a
    // closing still happen.
    if (gacha)
        gacha->Close();
    else
        OnGachaClose();
}

engine::Task<> BgTollmereController::OpenGachaPrize(int chestRarity, GoodsListPtr goods) {
    auto popup = _popup.Lock();
    auto gacha = popup ? detail::SharedOf(popup->GetComponentInChildren<IGacha>(true)) : nullptr;
    if (!gacha) {
        engine::LogError("couldn't find igacha");
        co_return;
    }
    // Saved before the machine opens, so the key is set even if the player leaves halfway.
    baseFeature()->SaveKeyValue(std::string(TollmereLoungeConstants::FTUE_GUM_BALL), true);
    // The chest's reply carries no balance: its goods, coins included, are credited here, once, also when the
    // lounge goes before the machine has shown them.
    const auto credit = [self = engine::Ref<BgTollmereController>::From(*this), goods] {
        // The controller is held by a reference that must be locked, because the prize animation
        // may outlast it. Empty goods pointers are skipped as well.
        if (auto live = self.Lock(); live && goods)
            live->baseFeature()->UpdateGoods(*goods);
    };
    // Cancellation credits the goods and is passed on; a normal end credits them after the block.
    // The two paths exclude each other, so a prize of 500 coins is added once, not twice.
    try {
        co_await gacha->OpenPrize(chestRarity, goods);
    } catch (const engine::TaskCanceled&) {
        credit();
        throw;
    }
    credit();
}

void BgTollmereController::OpenPopup() {
    // Only a plan known to have ended stops the opening. With no plan yet, the request still goes
    // out and the wish is kept until a plan and its progress have arrived.
    if (auto plan = activePlan(); plan && !plan->isActive()) {
        Bg::Report(ClassName() + ": the plan has ended; the lounge stays closed");
        HidePreloader();
        ShowNotice("BOARD GAME", std::string(PLAN_ENDED));
        return;
    }
    // Set before the request is sent, so even an immediate reply finds the wish.
    // OnPlanProgressMessageReceived then creates the lounge.
    _openPopup = true;
    SendGetPlanProgressCommand();
}

bool BgTollmereController::IsPopupOpen() const {
    // Includes the time in which the popup is still being made and _popup does not yet point to
    // the new one.
    return _makingPopup || static_cast<bool>(_popup);
}

engine::Task<engine::Ref<TollmerePopup>> BgTollmereController::OpenPopup(bool show, bool fifo) {
    _makingPopup = true;
    // Covers every exit, from cancellation and failed creation to success, so the loading overlay
    // and _makingPopup never outlive the attempt.
    auto done = engine::Defer([this] {
        _makingPopup = false;
        if (Bg::HasC())
            Bg::V().HidePreloader();
    });
    engine::Ref<TollmerePopup> popup;
    try {
        popup = co_await TollmerePopup::CreateAsync();
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on without a report or notice. Other failures end here with an
        // empty reference, which callers have to check.
        throw;
    } catch (const std::exception& error) {
        Bg::ReportError(fmt::format("{} {}: OpenPopup: error:", engine::Time::FrameCount(), ClassName()) +
                        error.what());
        // The tap that asked for the lounge is answered, not left as a flash of the loading overlay.
        ShowNotice("BOARD GAME", std::string(LOUNGE_NOT_LOADED));
        co_return {};
    }
    auto node = popup ? popup->GetNode() : engine::Ref<engine::Node>();
    if (!node)
        co_return {};
    // Assigned before the popup is queued, so GetTollmereView, and with it GetSubView, can already
    // find the lounge while it is being shown.
    _popup = node;
    auto& queue = *Bg::C().popups;
    if (show)
        queue.ShowPopup(engine::Ref<engine::Component>(popup), true, fifo, false);
    else
        queue.AddPopUp(engine::Ref<engine::Component>(popup), fifo);
    node->SetActive(true);
    // The app may be shutting down when the popup is removed, which is why its parts are checked
    // again inside the callback.
    popup->OnPopupRemoved().Subscribe(*this, [] {
        if (Bg::HasC() && Bg::C().audio)
            Bg::C().audio->StopExternalPlaylist();
    });
    co_return popup;
}

engine::Ref<engine::Node> BgTollmereController::GetTollmereView() {
    return _popup;
}

engine::Task<engine::Ref<EmptyPopup>> BgTollmereController::OpenInfoPopupAsync() {
    std::ignore = ResolveBundlePath();
    engine::Ref<EmptyPopup> popup;
    try {
        // The info lives in the lounge's skin, which an opening of the lounge may not have loaded yet.
        auto featureSkin = co_await LoadSkin();
        popup = co_await EmptyPopup::CreateAsync();
        // The skin maps the fixed key to its own template name; an empty name means that it has
        // none, which is treated as a failed load.
        const auto name = featureSkin ? featureSkin->Template(INFO_TEMPLATE) : std::string();
        if (name.empty())
            throw std::runtime_error("info prefab not found in bundle " + std::string(INFO_TEMPLATE));
        auto content = InstantiateSkinTemplate(name, popup->container());
        if (!content)
            throw std::runtime_error("info prefab not found in bundle " + std::string(INFO_TEMPLATE));
        popup->SetContent(content);
        // Kept in a local because only its address is handed on, and it has to live through the
        // whole call.
        const auto images = DynamicImagesOf(featureSkin.get());
        if (auto root = popup->GetNode())
            ImageUtils::PopulateDynamicImages(*root.Get(), &images);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        Bg::ReportError(
            fmt::format("{}PickerInfoPopup.OpenInfoPopup error:{}", engine::Time::FrameCount(), error.what()));
        // A popup that was created before the failure is destroyed, so no empty frame is left
        // behind. The exception then goes on to OpenInfoPopup, which tells the player.
        if (auto node = popup ? popup->GetNode() : engine::Ref<engine::Node>())
            node->DestroyAndDetach();
        throw;
    }
    co_return popup;
}

engine::Task<> BgTollmereController::OpenInfoPopup(bool showImmediate) {
    engine::Ref<EmptyPopup> info;
    try {
        info = co_await OpenInfoPopupAsync();
    } catch (const engine::TaskCanceled&) {
        // A cancelled opening ends quietly; the other failures show a notice.
        throw;
    } catch (const std::exception&) {
        // Logged where it failed; the player, who asked for the rules, learns that they did not come.
        ShowNotice("HOW TO PLAY", std::string(LOUNGE_NOT_LOADED));
        co_return;
    }
    if (!info)
        co_return;
    auto& queue = *Bg::C().popups;
    // Over an active lounge the info is placed on top of the lounge's node, so the lounge stays
    // open beneath it. Otherwise it goes through the queue, shown or only added depending on
    // showImmediate.
    if (auto feature = queue.ActivePopup().As<TollmerePopup>())
        queue.OpenPopupOnTop(engine::Ref<BgPopupBase>(info), feature->GetNode(), INFO_SORTING_ORDER);
    else if (showImmediate)
        queue.ShowPopup(engine::Ref<engine::Component>(info), true, true, false);
    else
        queue.AddPopUp(engine::Ref<engine::Component>(info), true);
    // Inactive children are included, so texts on a page that is not visible yet also receive the
    // host.
    if (auto node = info->GetNode())
        if (auto texts = node->GetComponentInChildren<FeatureLocalizationView>(true))
            texts->SetBaseFeature(baseFeature());
}

void BgTollmereController::OpenInfo() {
    std::ignore = OpenInfoPopup(true);
}

void BgTollmereController::ExitFeature() {
    BaseTollmereController::ExitFeature();
    StopLoungeRoutines();
    ReportEvent(QuorvaleTollmereEvents::ExitTollmere);
    // Not awaited, so this method returns without waiting for the popup to close.
    std::ignore = Bg::C().popups->ClosePopUp<TollmerePopup>();
}

namespace {
// The member pointer selects which of the plan's paths is meant, so bundles, button image and icon
// all pass through the same checks. An empty result means that there is nothing to load.
std::string Resolve(const std::shared_ptr<TollmerePlanModel>& plan, std::string AssetsPaths::* path) {
    if (!plan || !plan->assetPaths)
        return {};
    const auto& relative = (*plan->assetPaths).*path;
    if (relative.empty())
        return {};
    // The server names the path: one that climbs or names a host of its own is refused.
    if (!IsSafeBundlePath(relative)) {
        Bg::ReportError("The board game names an unsafe bundle path: " + relative);
        return {};
    }
    // With a dynamic asset controller and a known remote path, the controller builds the address.
    // Otherwise the relative path is appended to the base address for remote content.
    if (Bg::C().dynamicAssets && !Bg::M().view->assetPath.remote().empty())
        return Bg::C().dynamicAssets->ResolveUploaderBundlePath(relative);
    return RemoteContentBase() + relative;
}
} // namespace

std::string BgTollmereController::ResolveBundlePath() {
    return Resolve(activePlan(), &AssetsPaths::loungePath);
}
std::string BgTollmereController::ResolveInGameBundlePath() {
    return Resolve(activePlan(), &AssetsPaths::ingamePath);
}
std::string BgTollmereController::ResolveButtonImagePath() {
    return Resolve(activePlan(), &AssetsPaths::buttonImagePath);
}

engine::Task<std::shared_ptr<const FeatureSkin>> BgTollmereController::LoadSkin() {
    // A skin that is already set is returned without loading, so lounge and info popup share one
    // bundle.
    if (skin())
        co_return skin();
    const auto path = ResolveBundlePath();
    if (path.empty() || !Bg::C().assetBundles)
        throw std::runtime_error("tollmere bundle is null");
    // LoadBundle answers through callbacks, and this source turns them into one result that can be
    // awaited. Failure completes it too, with null: otherwise the wait would never end.
    // UseSkinBundle then turns the null into an exception.
    engine::TaskCompletionSource<std::shared_ptr<engine::Bundle>> loaded;
    Bg::C().assetBundles->LoadBundle(
        path, true, [loaded](std::shared_ptr<engine::Bundle> bundle) mutable { loaded.SetResult(std::move(bundle)); },
        [loaded](const std::string&) mutable { loaded.SetResult(nullptr); });
    co_return UseSkinBundle(co_await loaded.GetTask());
}

std::shared_ptr<const FeatureSkin> BgTollmereController::UseSkinBundle(std::shared_ptr<engine::Bundle> bundle) {
    // The bundle stays for its templates, so its sounds play from its own bytes.
    auto featureSkin =
        bundle ? AssetBundleController::GetBundleAssets(bundle, AssetBundleController::SoundBytes::Shared) : nullptr;
    // Covers both a bundle that did not load and one without usable assets. Nothing has been
    // replaced at this point, so an earlier skin remains in use.
    if (!featureSkin)
        throw std::runtime_error("tollmere bundle is null");
    // The bundle's templates may use the app's own kit beside their own files.
    auto templates = std::make_shared<engine::TemplateLibrary>();
    templates->AddSource(std::make_shared<engine::BundleSource>(bundle));
    templates->AddSource(std::make_shared<engine::FolderSource>());
    // The bundle's pictures come through its images' skin names; its templates may name only the app's own sprites,
    // styles and no clips.
    templates->SetAssetCheck("sprite", [](std::string_view key) {
        const auto& ui = engine::Service<engine::ui::Ui>();
        return ui.GetAtlas() && ui.GetAtlas()->Has(key);
    });
    // Names are checked against the styles registered at the time of the check, not against a list
    // copied here.
    templates->SetAssetCheck(
        "style", [](std::string_view name) { return engine::Service<engine::ui::Ui>().Styles().Has(name); });
    templates->SetAssetCheck("clip", [](std::string_view) { return false; });
    // The board's pieces move by the app's own animators, which the skin's tiles, boss and decorations name.
    templates->SetAssetCheck(
        "animator", [](std::string_view name) { return engine::Service<engine::ClipLibrary>().HasController(name); });
    // Put in place before SetSkin, so templates can be instantiated as soon as the new skin is
    // visible to others.
    _skinTemplates = std::move(templates);
    SetSkin(featureSkin);
    return featureSkin;
}

engine::Ref<engine::Node> BgTollmereController::InstantiateSkinTemplate(const std::string& name,
                                                                        const engine::Ref<engine::Node>& parent) {
    // Before a skin is loaded, or without a name, the result is an empty reference that callers
    // must check. OpenInfoPopupAsync, for one, turns it into an error.
    if (!_skinTemplates || name.empty())
        return {};
    return _skinTemplates->Instantiate(TemplateName(name), parent);
}

void BgTollmereController::LoadTollmereIcon(std::function<void(std::shared_ptr<const engine::Sprite>)> callback) {
    const auto address = Resolve(activePlan(), &AssetsPaths::iconImagePath);
    // Without an address the callback is not called at all, so a caller must not wait for it.
    if (address.empty() || !callback)
        return;
    // The lambda captures nothing and takes its data by value because it is a coroutine:
    // parameters are kept in the coroutine's frame, while captures would vanish with the temporary
    // lambda at the end of this statement.
    std::ignore = [](std::string address,
                     std::function<void(std::shared_ptr<const engine::Sprite>)> callback) static -> engine::Task<> {
        ImagePtr image;
        try {
            image = co_await LoaderTools::LoadSprite(address).AsTask();
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            Bg::ReportError(fmt::format("The board game's icon {} could not be loaded: {}", address, error.what()));
        }
        // A failed load still calls back, with null, so the caller can fall back on something
        // else. Only cancellation skips the call.
        callback(image ? std::make_shared<const engine::Sprite>(image->Sprite()) : nullptr);
    }(address, std::move(callback));
}

bool BgTollmereController::GetUserImage(std::function<void(std::shared_ptr<const engine::Sprite>)> callback) {
    const auto avatarId = Bg::HasC() && Bg::M().player ? Bg::M().player->GetAvatarId() : std::nullopt;
    const auto name = AvatarSettings::AppAvatarSprite(avatarId.value_or(""));
    // The callback, if given, runs before this method returns: with the sprite on success, with
    // null otherwise. The return value tells the same, so a caller without a callback can still
    // ask whether there is a picture.
    if (auto sprite = name.empty() ? std::nullopt : engine::Service<engine::ui::Ui>().FindSprite(name)) {
        if (callback)
            callback(std::make_shared<const engine::Sprite>(*sprite));
        return true;
    }
    Bg::ReportError("No user image found");
    if (callback)
        callback(nullptr);
    return false;
}

bool BgTollmereController::isPrisonAdAvailable() {
    // Both halves are required: a reward video ready to play and an interaction zone at the prison
    // location. The ads part alone would not be enough, since WatchPrisonAd starts the video
    // through the zone.
    if (!Bg::HasC() || !Bg::C().ads || !Bg::C().ads->IsRewardVideoAvailable() || !Bg::C().ims ||
        !Bg::C().ims->imsHandler())
        return false;
    for (const auto& [id, zone] : Bg::C().ims->imsHandler()->InteractionZones())
        if (zone && zone->location == PRISON_VIDEO_ZONE)
            return true;
    return false;
}

void BgTollmereController::WatchPrisonAd() {
    if (!Bg::C().ims || !Bg::C().ims->imsHandler())
        return;
    for (const auto& [id, zone] : Bg::C().ims->imsHandler()->InteractionZones())
        if (zone && zone->location == PRISON_VIDEO_ZONE) {
            Bg::C().ims->imsHandler()->ExecuteAction(zone, 0);
            // Stops at the first matching zone, so a single call runs one action even if several
            // zones share the location.
            return;
        }
}

bool BgTollmereController::TryGetOutOfTollmereJail(const IMSGoodsList& goods) {
    // Only the first item decides. Goods that begin with this type release the player and return
    // true; any other goods, or none, return false and change nothing.
    if (goods.Items.empty() || goods.Items.front().type != PRISON_BREAK)
        return false;
    OnPrisonAdWatchComplete();
    return true;
}

void BgTollmereController::CheckImsTollmereGems() {
    // Asks only when the gems fall short, and sends the difference: with a price of 50 and a
    // balance of 20 the value is 30. A balance of exactly 50 asks for nothing.
    if (gemBalance() < prisonGemCost() && Bg::HasC() && Bg::C().ims)
        std::ignore = Bg::C().ims->RequestEventData(
            EventDataRequestId{TollmereLoungeConstants::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_GEMS}, {}, {},
            {{"mSRv", std::int64_t{prisonGemCost() - gemBalance()}}});
}

void BgTollmereController::CheckImsTollmereRolls() {
    // Makes no check of the roll count itself; whoever calls it has to know that the rolls have
    // run out.
    if (Bg::HasC() && Bg::C().ims)
        std::ignore = Bg::C().ims->RequestEventData(
            EventDataRequestId{TollmereLoungeConstants::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_ROLLS});
}

void BgTollmereController::TriggerIms(int imsEventTrigger) {
    // An event that was triggered is answer enough, and no notice is shown.
    if (Bg::HasC() && Bg::C().ims && Bg::C().ims->TriggerEvent(imsEventTrigger, false))
        return;
    // The server has no offer for the shortage now: the player learns why the button did nothing.
    namespace C = TollmereLoungeConstants;
    // Only the two shortages have a text; other triggers without an offer end silently.
    if (imsEventTrigger == C::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_ROLLS)
        ShowNotice("OUT OF ROLLS", "Win more rolls by playing at the tables that show the board game's badge.");
    else if (imsEventTrigger == C::IMS_TRIGGER_INSUFFICIANT_TOLLMERE_GEMS)
        ShowNotice("NOT ENOUGH GEMS",
                   fmt::format("Breaking free costs {} gems, and you have {}. Gems come with the store's packages.",
                               prisonGemCost(), gemBalance()));
}

void BgTollmereController::ShowNotice(std::string title, std::string text) {
    // Without the app or its popup manager the notice is dropped, so callers need no check of
    // their own.
    if (!Bg::HasC() || !Bg::C().popups)
        return;
    std::ignore = app_popups::ShowMessageOver(
        {.title = std::move(title), .description = std::move(text), .buttons = {{"OK", [] {}}}, .closeButton = true});
}

// Sums all entries of the roll type: quantities 3 and 2 beside some coins give 5. A null list
// gives 0.
int BgTollmereController::GetDicesQuantityFromGoods(const IMSGoodsList* goods) {
    int sum = 0;
    if (goods)
        for (const auto& item : goods->Items)
            if (item.type == ROLL)
                sum += item.quantity;
    return sum;
}

void BgTollmereController::TryUpdateDicesAmountFromGoods(const IMSGoodsList* goods) {
    Bg::Report(ClassName() + ": update dice amount start");
    // TryUpdateGoods sets this during a turn, whose reply has already brought the new balance.
    if (_dontUpdateRolls)
        return;
    const int sum = GetDicesQuantityFromGoods(goods);
    // Goods without rolls leave the count alone and raise no event.
    if (sum != 0)
        if (auto current = progress()) {
            current->diceAmount += sum;
            onDicesAmountChanged.Raise();
        }
    Bg::Report(fmt::format("{}: update dice amount end: {}", ClassName(), sum));
}

void BgTollmereController::TryUpdateGemsAmountFromGoods(const IMSGoodsList* goods) {
    auto current = progress();
    // Goods without gems end here, so listeners hear of the balance only when it grows.
    if (!current || !goods || goods->GemsValue() <= 0)
        return;
    current->gemBalance += static_cast<int>(goods->GemsValue());
    onGemBalanceChange.Raise();
}

void BgTollmereController::OnPurchaseSuccessful(const IMSGoodsList& goods) {
    std::vector<engine::Ref<engine::Node>> roots{_popup};
    roots.push_back(GetExternalView());
    // Two passes are needed: the first removes offers from both views, the second shows the
    // success message. Done in one pass, a success view found in the lounge would end the loop
    // before the external view's offer was removed.
    for (const auto& root : roots)
        if (auto live = root.Lock())
            if (auto offer = live->GetComponentInChildren<PromotionPopup>(true))
                if (auto node = offer->GetNode())
                    node->DestroyAndDetach();
    for (const auto& root : roots)
        if (auto live = root.Lock())
            if (auto success = live->GetComponentInChildren<FeaturePurchaseSuccessfullView>(true)) {
                success->OnPurchaseSuccessful(QuorvaleGoodsList::FromIMSGoodsList(goods), baseFeature(), {});
                // One success message is enough, even if both views could show it.
                return;
            }
}

std::optional<TableConfigData> BgTollmereController::GetTableConfig(int tableId) {
    auto lobby = Bg::M().lobby;
    auto table = lobby ? lobby->GetTableById(tableId) : nullptr;
    // A table that the lobby does not know gives the same empty answer as a table without a
    // configuration.
    if (!table)
        return std::nullopt;
    return GetTableConfig(*table);
}

std::optional<TableConfigData> BgTollmereController::GetTableConfig(const TableModel& table) {
    const auto& configs = tollmereModel().tableConfigs;
    if (!configs)
        return std::nullopt;
    // The first configuration that fits wins, so the order in which they were sent matters when
    // bet ranges overlap.
    for (const auto& config : configs->configs) {
        // An empty list is what the wire gives for a block without ids, which names every table.
        const bool listed = config.tableList.empty() || config.tableList.front() == -1 ||
                            std::ranges::find(config.tableList, table.id) != config.tableList.end();
        // Both limits belong to the range: from 100 to 500, bets of 100 and 500 fit and 501 does
        // not. A list that starts with -1 accepts every table, just as an empty one does.
        if (listed && config.minBet <= table.bet && table.bet <= config.maxBet)
            return config;
    }
    return std::nullopt;
}

void BgTollmereController::SetInGameProgressBarState() {
    auto& match = *Bg::M().Get<ZuvivaTollmereModel>();
    // Cleared first, so that each early return below leaves the table marked as not supported,
    // whatever the previous match had set.
    match.TableSupportsTollmere = false;
    const auto& award = tollmereModel().awardData;
    if (!award || award->gameEvent != -1)
        return;
    const int tableId = Bg::M().lobby ? Bg::M().lobby->SelectedTableId : 0;
    const auto config = GetTableConfig(tableId);
    if (!config) {
        Bg::ReportError(fmt::format("could not get tollmere table config for table id: {0}", tableId));
        return;
    }
    // Checked before front() is used further down, which is undefined for an empty list.
    if (config->gameEvents.empty()) {
        Bg::ReportError(fmt::format("could not tollmere in game item value for table Id: {0}", tableId));
        return;
    }
    match.TableSupportsTollmere = true;
    // Only the first game event supplies the value; further ones in the configuration are not
    // looked at.
    match.InGameItemValue = config->gameEvents.front().itemValue;
}

void BgTollmereController::FillTollmereMarkedTiles() {
    auto& marks = Bg::M().Get<ZuvivaTollmereModel>()->TollmereMarkedTiles;
    // Emptied even when there is no award data, so marks from an earlier award do not linger.
    marks.clear();
    if (const auto& award = tollmereModel().awardData)
        marks.insert(award->goodsTrianglesPositionsString.begin(), award->goodsTrianglesPositionsString.end());
}

void BgTollmereController::ResetMatchData() {
    // Drops the support flag, item value and marked tiles together. SetInGameProgressBarState and
    // FillTollmereMarkedTiles have to run again to fill them.
    Bg::M().Reset<ZuvivaTollmereModel>();
}

EventParameters BgTollmereController::BuildEventData(const tollmere::QuorvaleEvent& event) {
    auto data = BaseTollmereController::BuildEventData(event);
    // The base data is kept and one entry is added for this event alone. A missing handler counts
    // as "false", so the parameter is present in either case.
    if (event.Name == QuorvaleTollmereEvents::TollmereInsufficientDice.Name) {
        const bool has = Bg::C().ims && Bg::C().ims->imsHandler() && Bg::C().ims->imsHandler()->HasEvent("33");
        data.emplace_back("hasImsPopup", has ? "true" : "false");
    }
    return data;
}

} // namespace zuviva
