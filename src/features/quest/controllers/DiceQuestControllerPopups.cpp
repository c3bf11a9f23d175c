// The opening of the quest's popup and the claims made from the tile quest popup.

#include "assets/bundles/AssetBundleController.h"
#include "assets/skins/TileSkinsController.h"
#include "assets/web/LoaderTools.h"
#include "comms/models/lobby/TableModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "core/log/AppLog.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/scene/Node.h"
#include "features/quest/controllers/DiceQuestController.h"
#include "features/quest/tile/TileQuestPopup.h"
#include "services/profile/AccountScreens.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {

namespace {

// Gives a reference, either into the quest or to one shared empty list, so callers can loop or ask
// `empty()` without testing `questStages` first. It must not outlive the quest's list. Entries may
// be null, so callers test each stage they read.
const std::vector<std::shared_ptr<QuestStageModel>>& StagesOf(const QuestModel& quest) {
    static const std::vector<std::shared_ptr<QuestStageModel>> none;
    return quest.questStages ? *quest.questStages : none;
}

// An `exception_ptr` cannot be read directly, so the error is thrown again to reach its text. The
// pointer must not be null: `std::rethrow_exception` requires a real exception.
std::string ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "an unknown failure";
    }
}

void HidePreloader() {
    Bg::V().HidePreloader();
}

} // namespace

engine::Task<engine::Ref<engine::Component>> DiceQuestController::TryOpenAndGetDiceQuest(bool flag) {
    // Runs on every way out, cancellation and the early return included, so no path leaves the
    // caller's preloader up.
    engine::ScopeGuard hide([] { HidePreloader(); });
    const auto quest = TryValidateAndGetDiceQuest();
    if (!quest) {
        AppLog::HandleError("OpenDiceQuest -> could not validate quest");
        co_return engine::Ref<engine::Component>{};
    }
    // Carries the error past the handlers to the report at the end. That report is reached only
    // after a caught failure, since the other paths return or throw.
    std::exception_ptr failure;
    try {
        auto popup = co_await TryOpenAndGetDiceQuest(quest, flag);
        if (!popup)
            throw std::runtime_error("no popup was made");
        co_return popup;
    } catch (const engine::TaskCanceled&) {
        // A cancellation goes on to whoever awaits this; it is neither reported as a failure nor
        // turned into an empty popup.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    AppLog::ReportError("Failed to open quest popup, exception: " + ErrorText(failure));
    co_return engine::Ref<engine::Component>{};
}

engine::Task<engine::Ref<engine::Component>>
DiceQuestController::TryOpenAndGetDiceQuest(std::shared_ptr<QuestModel> diceQuest, bool flag) {
    // The tables returned are dropped. The wait matters because it writes `tableList` into the
    // quest and gives the server time to answer before the popup is built. Failed or late tables
    // do not stop the opening; only a cancellation passes through.
    std::ignore = co_await FetchTablesForQuest(diceQuest);
    auto popup = co_await CreateQuestByType(diceQuest, flag);
    if (!popup)
        throw std::runtime_error("the quest's popup could not be made");
    // Reached only once a popup exists. When a step above throws, hiding the preloader is left to
    // the caller, as the guard of the overload without a quest does.
    HidePreloader();
    auto queue = BgPopupManager::Current();
    if (!queue)
        throw std::runtime_error("there is no popup queue");
    queue->ShowPopup(popup, true, true, false);
    // A cast across to an interface that `Component` does not know: null means only that this
    // popup shows no countdown. The popup is passed as the owner too, so its countdown ends with
    // it.
    if (auto* questPopup = dynamic_cast<IQuestPopup*>(popup.Lock().get()))
        InitializeTimerView(*popup.Lock(), engine::Ref<engine::Object>(popup), *questPopup);
    co_return popup;
}

engine::Task<std::optional<std::vector<std::shared_ptr<TableModel>>>>
DiceQuestController::FetchTablesForQuest(std::shared_ptr<QuestModel> questModel) {
    const auto ids = TryGetQuestTableList(questModel);
    if (!ids || ids->empty()) {
        AppLog::ReportError("Could not fetch tables for quest");
        co_return std::nullopt;
    }
    // Stored before the request, so the quest holds its table ids even when the hook is missing,
    // the request fails or the time runs out.
    questModel->tableList = *ids;
    if (!_host.requestTables)
        co_return std::nullopt;
    // The opening waits behind its loading overlay: a reply that never comes, or a request of these tables that is
    // already on its way, must not keep the quest from opening. Its popup then shows the tables that the lobby has.
    auto tables = std::make_shared<std::optional<std::vector<std::shared_ptr<TableModel>>>>();
    // The tables come back through a shared box, because the race below tells only which task
    // ended first. The box belongs to the task as well, so a reply that comes after the time-out
    // still has somewhere to land. The lambda captures nothing: parameters live in the coroutine's
    // frame, while captures would go with the temporary lambda.
    auto fetched =
        [](engine::Task<std::vector<std::shared_ptr<TableModel>>> request,
           std::shared_ptr<std::optional<std::vector<std::shared_ptr<TableModel>>>> into) static -> engine::Task<> {
        try {
            *into = co_await std::move(request);
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            // A failed request ends the task normally with the box still empty, so the race counts
            // it as finished and no time-out is reported on top.
            AppLog::ReportError(fmt::format("The quest's tables could not be had: {}", error.what()));
        }
    }(_host.requestTables(*ids), tables);
    // Index 0 is the request and index 1 the delay of `ANSWER_SECONDS`. A reply after 3 s gives 0;
    // with no reply, the delay wins after 10 s and gives 1. The delay is tied to the controller's
    // destroy token.
    const auto first =
        co_await engine::WhenAny(std::move(fetched), [](engine::CancellationToken token) static -> engine::Task<> {
            co_await engine::Delay(engine::Seconds(ANSWER_SECONDS), std::move(token));
        }(DestroyToken()));
    if (first != 0)
        AppLog::ReportError(fmt::format("The quest's tables got no answer in {} s; its popup shows those the lobby has",
                                        ANSWER_SECONDS));
    // Filled when the reply came in time, otherwise empty, whether the request failed or was too
    // slow.
    co_return *tables;
}

engine::Task<engine::Ref<engine::Component>>
DiceQuestController::CreateQuestByType(std::shared_ptr<QuestModel> diceQuest, bool flag) {
    // Types are compared by address, so anything other than the one `Saga` object, a null type
    // included, takes the tile quest's way.
    if (diceQuest->questType == &QuestType::Saga)
        co_return co_await CreateAsync(std::move(diceQuest));
    co_return co_await CreateTileQuestAsync(std::move(diceQuest), flag);
}

engine::Task<engine::Ref<engine::Component>> DiceQuestController::CreateAsync(std::shared_ptr<QuestModel> model) {
    // Resolved while `model` is still held here, as the quest is moved into the maker at the end.
    const auto path = ResolveQuestBundlePath(*model, true);
    if (path.empty())
        throw std::runtime_error("the saga quest has no lounge bundle it may load");
    if (!popupMakers.saga)
        throw std::runtime_error("this build has no saga quest popup");
    co_return co_await popupMakers.saga(std::move(model), path);
}

engine::Task<engine::Ref<engine::Component>>
DiceQuestController::CreateTileQuestAsync(std::shared_ptr<QuestModel> diceQuest, bool) {
    // A missing path, bundle or template gives an empty popup instead of an exception;
    // `TryOpenAndGetDiceQuest` turns that into the failure it reports.
    const auto path = ResolveQuestBundlePath(*diceQuest, true);
    if (path.empty())
        co_return engine::Ref<engine::Component>{};
    const auto objects = co_await GetQuestObjectsFromAssetBundle(path);
    if (!objects || objects->viewTemplate.empty())
        co_return engine::Ref<engine::Component>{};
    co_return engine::Ref<engine::Component>(CreateTileQuestPopup(*objects));
}

engine::Task<std::optional<QuestLoungeObjects>> DiceQuestController::GetQuestObjectsFromAssetBundle(std::string path) {
    std::shared_ptr<engine::Bundle> bundle;
    // A load that throws is logged and leaves `bundle` null, so it meets a load that gave nothing
    // at the single check below.
    try {
        bundle = co_await LoaderTools::LoadAssetBundleAsync(path);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        engine::LogWarning("{}", error.what());
    }
    if (!bundle) {
        AppLog::HandleError("error downloading asset bundle");
        co_return std::nullopt;
    }
    // Taken from the current quest, not from the bundle; it is 0 when the last stage names no
    // skin.
    const int tileSkinId = GetPrizeTileSkinIdFromLastStage();
    // The prize skin is readied for the popup: the card and the final prize draw its tiles.
    if (Bg::HasC() && Bg::C().TileSkins)
        try {
            // Awaited only to have the material ready, so the result is dropped. A failure costs a
            // warning and the popup is still made.
            std::ignore = co_await Bg::C().TileSkins->TryGetTileSkinMaterial(tileSkinId);
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            engine::LogWarning("The quest's prize skin {} could not be readied: {}", tileSkinId, error.what());
        }
    QuestLoungeObjects objects;
    objects.bundle = bundle;
    // The bundle is searched for the file `Popup_FactoryQuest.xml`, but `viewTemplate` keeps the
    // name without its ending. It stays empty when the file is absent, and `CreateTileQuestAsync`
    // then makes no popup.
    const std::string templateName(TILE_QUEST_PREFAB_ASSET_NAME_IN_BUNDLE);
    if (bundle->Has(templateName + ".xml"))
        objects.viewTemplate = templateName;
    objects.finalStageTitle =
        AssetBundleController::FindBundleSprite(*bundle, TILE_QUEST_FINAL_STAGE_COLLECT_TITLE_NAME_IN_BUNDLE);
    std::string names;
    // The separator goes before every name but the first: `a.xml` and `b.png` give `a.xml, b.png`.
    for (const auto& file : bundle->Files())
        names += (names.empty() ? "" : ", ") + file;
    AppLog::Report("[QuestBundleLog] bundle contains the following files: " + names);
    co_return objects;
}

int DiceQuestController::GetPrizeTileSkinIdFromLastStage() const {
    const auto quest = GetCurrentQuest();
    if (!quest || StagesOf(*quest).empty())
        return 0;
    const auto& last = StagesOf(*quest).back();
    // A last stage without goods has no prize skin; the popup opens all the same.
    if (!last || !last->goods || last->goods->TileSkinIds.empty())
        return 0;
    // Only the first skin counts: ids 7 and 9 give 7.
    return last->goods->TileSkinIds.front();
}

engine::Ref<TileQuestPopup> DiceQuestController::CreateTileQuestPopup(const QuestLoungeObjects& objects) {
    return CreateTileQuestPopup(objects, Bg::V().PopupsLayer);
}

engine::Ref<TileQuestPopup> DiceQuestController::CreateTileQuestPopup(const QuestLoungeObjects& objects,
                                                                      engine::Ref<engine::Node> layer) {
    // The quest is looked up afresh, after the waits for tables and bundle, not handed down from
    // the opening. It may be gone by now, and then the opening fails.
    const auto quest = GetCurrentQuest();
    if (!quest) {
        AppLog::ReportError("Trying to open Tile Quest Popup but quest model is null");
        throw std::runtime_error("no current quest");
    }
    if (!layer)
        throw std::runtime_error("the popup layers are gone");
    auto node = AssetBundleController::BuildTemplate(objects.bundle, objects.viewTemplate, layer);
    auto popup = node ? node->GetComponent<TileQuestPopup>() : engine::Ref<TileQuestPopup>{};
    if (!popup)
        throw std::runtime_error("the bundle's " + objects.viewTemplate + " is no tile quest popup");
    // Kept on the popup layer, out of sight, until the queue shows it.
    node->SetActive(false);
    layer->AddChild(node);
    try {
        popup->InitializeTables(quest);
        std::vector<TileQuestStageData> stagesData;
        for (const auto& stage : StagesOf(*quest))
            if (stage)
                stagesData.push_back(GetTileQuestData(*stage));
        // The current stage is the first unclaimed one in list order: with two of five claimed, it
        // is the third. Later stages do not matter here, even if claimed.
        const auto current = std::ranges::find_if(stagesData, [](const auto& stage) { return !stage.IsClaimed; });
        if (current == stagesData.end())
            throw std::runtime_error("every stage of the quest is claimed");
        // A copy: the popup takes the final stage out of the list, and the current stage may be that one.
        TileQuestStageData currentStage = *current;
        popup->Initialize(stagesData, objects.finalStageTitle);
        // A stage is always passed here, so this call shows it and never takes the branch that
        // closes the popup.
        SetPopupToCurrentState(popup, std::move(currentStage));
    } catch (...) {
        // Never shown: it goes, and the lobby it hid comes back.
        node->DestroyAndDetach();
        // The lobby may itself be gone, in which case there is nothing to bring back.
        if (const auto& lobby = Bg::V().lobby())
            lobby->SetActive(true);
        throw;
    }
    return popup;
}

TileQuestStageData DiceQuestController::GetTileQuestData(const QuestStageModel& stage) const {
    // The percentage is asked of the current quest by stage id, so `stage` should be one of its
    // stages. Without a quest it is 0. State `A` is what counts as claimed.
    const auto quest = GetCurrentQuest();
    return TileQuestStageData{
        .StageId = stage.stageId,
        .StageNumber = stage.index,
        .PercentCompleted = quest ? quest->GetStagePercentageComplete(stage.stageId) : 0.0f,
        .Goods = stage.goods,
        .IsClaimed = stage.state == "A",
    };
}

bool DiceQuestController::IsFinalStage(const TileQuestStageData& stage) const {
    const auto quest = GetCurrentQuest();
    if (!quest || StagesOf(*quest).empty() || !StagesOf(*quest).back())
        return false;
    // Final means last in the list, matched by index and not by stage id, as `StageNumber` is
    // filled from `index`. If the last entry has index 5, only a stage numbered 5 is final.
    return StagesOf(*quest).back()->index == stage.StageNumber;
}

std::optional<TileQuestStageData> DiceQuestController::TryGetCurrentStage() const {
    const auto quest = GetCurrentQuest();
    if (!quest) {
        AppLog::ReportError("Trying to open Tile Quest Popup but quest model is null");
        return std::nullopt;
    }
    for (const auto& stage : StagesOf(*quest))
        if (stage && stage->state != "A")
            return GetTileQuestData(*stage);
    // None covers both a finished quest and a missing one; only the missing one is reported.
    return std::nullopt;
}

void DiceQuestController::SetPopupToCurrentState(engine::Ref<TileQuestPopup> popup,
                                                 std::optional<TileQuestStageData> currentStage) {
    // A stage means the popup stays and shows it; none means the quest is done, and the popup
    // closes for good.
    if (currentStage) {
        popup->SetViewToCurrentStage(*currentStage, IsFinalStage(*currentStage));
        popup->PlayInAnimationForState(currentStage->StageNumber);
        return;
    }
    // The final prize is a tile skin, which the player sees on the profile's tiles. The profile opens once the quest
    // has closed: the lobby that the quest gives back would otherwise come back over the profile's back key. It
    // stands over the lobby, seen behind it, as the quest's popup left it.
    popup->ClosePopup();
    // Both requests go out at once, without waiting for the popup to finish closing.
    SendGetDiceQuestDataCommand();
    SendGetQuestBoostConfigCommand();
    // Nothing here awaits this task, so the popup is passed as a parameter to stay reachable in
    // its frame. If the popup is already gone, the profile opens without a wait.
    std::ignore = [](engine::Ref<TileQuestPopup> closing) static -> engine::Task<> {
        if (closing)
            co_await closing->WaitForPopupClose({});
        co_await AccountScreens::ShowPlayerProfile(ProfileTab::Tiles);
    }(popup);
}

void DiceQuestController::OnServerResponse(QuestClaimResult result) {
    // The popup is looked up when the answer comes, since the player may have closed it after
    // sending the claim.
    auto queue = BgPopupManager::Current();
    auto popup = queue ? queue->TryGetActivePopup<TileQuestPopup>() : engine::Ref<TileQuestPopup>{};
    if (!popup) {
        AppLog::ReportError("Server responded for good claim but the popup is closed");
        return;
    }
    if (!result.isSuccess) {
        // A refusal is the server's word on the stage; a claim that got no answer may be made again.
        popup->EndClaimWait(result.unanswered);
        // Reads and clears the flag in one step. It must follow `EndClaimWait`: a popup that still
        // counts as claiming would only have the refresh put off again.
        if (std::exchange(_popupRefreshPending, false))
            RefreshOpenTileQuestPopup();
        return;
    }
    std::ignore = [](engine::Ref<DiceQuestController> self, engine::Ref<TileQuestPopup> popup,
                     QuestClaimResult result) static -> engine::Task<> {
        std::optional<TileQuestStageData> next;
        try {
            // Read before the animation, because the flow must know whether this claim was the
            // last: no next stage makes `!next` true.
            next = self->TryGetCurrentStage();
            co_await popup->StartClaimStageAnimationFlow(result.goods, result.newBalance, !next);
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            // The flow gave the popup back its input and buttons; it stays on the stage it showed.
            AppLog::ReportError(fmt::format("The quest's claim flow failed: {}", error.what()));
            co_return;
        }
        // The animation takes time, and the controller or the popup may have been destroyed during
        // it.
        if (!self || !popup)
            co_return;
        // Quest data that came during the claim lay the popup out anew, unless the quest is done.
        if (next && std::exchange(self->_popupRefreshPending, false))
            self->RefreshOpenTileQuestPopup();
        else
            self->SetPopupToCurrentState(popup, next);
    }(engine::Ref<DiceQuestController>(std::static_pointer_cast<DiceQuestController>(SharedFromThis())), popup,
                                                     std::move(result));
}

void DiceQuestController::RefreshOpenTileQuestPopup() {
    auto queue = BgPopupManager::Current();
    auto popup = queue ? queue->TryGetActivePopup<TileQuestPopup>() : engine::Ref<TileQuestPopup>{};
    if (!popup)
        return;
    // A new layout would disturb the claim in progress, so it is only noted here;
    // `OnServerResponse` picks it up when the claim ends.
    if (popup->IsClaiming()) {
        _popupRefreshPending = true;
        return;
    }
    _popupRefreshPending = false;
    const auto quest = GetCurrentQuest();
    std::vector<TileQuestStageData> stagesData;
    if (quest)
        for (const auto& stage : StagesOf(*quest))
            if (stage)
                stagesData.push_back(GetTileQuestData(*stage));
    // Without a quest the list is empty, so the search ends at `end()` and a missing quest closes
    // the popup just as a fully claimed one does.
    const auto current = std::ranges::find_if(stagesData, [](const auto& stage) { return !stage.IsClaimed; });
    if (current == stagesData.end()) {
        // The quest is gone, or has nothing left to claim: there is nothing for the popup to show.
        AppLog::Report("[QuestPopup] New quest data leave the open popup nothing to claim; it closes");
        popup->ClosePopup();
        return;
    }
    // `current` points into `stagesData`; the copy stays good whatever `ReplaceStages` does with
    // that list.
    TileQuestStageData currentStage = *current;
    popup->InitializeTables(quest);
    popup->ReplaceStages(stagesData);
    SetPopupToCurrentState(popup, std::move(currentStage));
}

engine::Task<engine::Ref<engine::Component>> DiceQuestController::CreateSeasonalDiceQuestInfoPopup() {
    auto quest = TryValidateAndGetDiceQuest();
    if (!quest)
        throw std::runtime_error("could not validate quest");
    // Checked first because calling an empty `std::function` would throw an error that does not
    // say what is missing.
    if (!popupMakers.info)
        throw std::runtime_error("This build has no quest info popup");
    co_return co_await popupMakers.info(std::move(quest));
}

void DiceQuestController::OpenQuestInfo() {
    // No one awaits this task, so failures are caught and reported inside it. `SharedFromThis`
    // needs the controller to be owned by a `shared_ptr`.
    std::ignore = [](engine::Ref<DiceQuestController> self) static -> engine::Task<> {
        try {
            auto popup = co_await self->CreateSeasonalDiceQuestInfoPopup();
            // Over the quest's popup, which shows again once the rules close.
            if (auto queue = BgPopupManager::Current(); queue && popup)
                queue->DisplayPopup(popup, PopupDisplayMode::ShowAndKeep);
        } catch (const engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            AppLog::ReportError(fmt::format("The quest's info cannot be shown: {}", error.what()));
        }
    }(engine::Ref<DiceQuestController>(std::static_pointer_cast<DiceQuestController>(SharedFromThis())));
}

} // namespace zuviva
