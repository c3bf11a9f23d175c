/*
 * Builds the popup of a saga-style quest, skins it from the quest's lounge bundle and plays the
 * collecting of its prizes. CreateAsync makes the view and Fill prepares it while inactive: common
 * set-up, bundle, model, tables, then the re-draw. On screen, OnAdded picks the title and the
 * running or completed state, and the end of the entry animation connects collect replies to the
 * goods flight. For a completed quest, QuestCompletedView sends the claims, reports the granted
 * goods through a callback and closes the popup through a weak reference after a delay.
 */
#include "features/quest/saga/SagaQuestPopup.h"

#include "common/timers/Timer.h"
#include "comms/models/features/FeatureSkin.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/log/AppLog.h"
#include "core/text/BgLang.h"
#include "core/text/TextModel.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/views/GoodsContainer.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/quest/saga/QuestInfoPopups.h"
#include "features/quest/saga/QuestLoungeSkin.h"
#include "features/quest/saga/SagaRouteViews.h"
#include "features/quest/saga/TableGroupView.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/BgViewFactory.h"
#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

namespace zuviva {

namespace {

constexpr std::string_view COLLECT_CAPTION_KEY = "dice quest show collection button";

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

// Falls back to the key itself while there is no text model, so a caption shows something readable
// rather than nothing.
std::string Localised(std::string_view key) {
    if (!Bg::instance().HasM() || !Bg::M().text)
        return std::string(key);
    return Bg::M().text->GetText(key);
}

} // namespace

// ----- The completed quest's panel -----

void QuestCompletedView::Describe(engine::ComponentDescription<QuestCompletedView>& description) {
    using V = QuestCompletedView;
    // The button and the goods view are required because the code below uses them without a check.
    // The delay may be left out and then stays at its default of 2 seconds.
    description.Required("_collectButton", &V::_collectButton)
        .Required("_finalStageGoods", &V::_finalStageGoods)
        .Field("_delayBeforeClose", &V::_delayBeforeClose);
}

// Only stores the model. OnAdded reads it for the prize, so the popup has to hand it over before
// this view is added.
void QuestCompletedView::SetModel(std::shared_ptr<QuestModel> model) {
    _model = std::move(model);
}

void QuestCompletedView::OnAdded() {
    BgViewBehaviour::OnAdded();
    _listeners.Add(_collectButton->clicked, [self = engine::Ref<QuestCompletedView>::From(*this)] {
        if (self)
            self->OnCollectClick();
    });
    if (auto caption = _collectButton->GetNode()->GetComponentInChildren<engine::ui::Text>(true))
        caption->SetText(Localised(COLLECT_CAPTION_KEY));
    // The panel shows the prize of the last stage alone, even when the button will also claim
    // earlier ones.
    if (_model && _model->questStages && !_model->questStages->empty())
        if (const auto& last = _model->questStages->back(); last && last->goods)
            _finalStageGoods->Initialize(*last->goods);
    ShowCompletedAnimation();
}

void QuestCompletedView::ShowCompletedAnimation() {
    _collectButton->GetNode()->SetActive(true);
    // The button is visible but locked for COLLECT_LOCK_SECONDS, 3.2 seconds, and OnCollectClick
    // ignores clicks until then. The timer holds a reference that it checks, as the button may be
    // gone by the time it fires.
    _collectButton->SetInteractable(false);
    Timer::Delay(*this, COLLECT_LOCK_SECONDS, [button = _collectButton] {
        if (button)
            button->SetInteractable(true);
    });
}

void QuestCompletedView::OnCollectClick() {
    if (!_collectButton->IsInteractable())
        return;
    // Locked before anything is sent, so a second click cannot repeat the claims. A failed
    // response unlocks it again.
    _collectButton->SetInteractable(false);
    const auto quest = DiceQuestController::ForViews();
    if (!quest || !_model || !_model->questStages || _model->questStages->empty()) {
        // With nothing to send, the click is answered locally through the same handler as a server
        // reply.
        OnCollectResponse(QuestClaimResult{});
        return;
    }
    const auto& stages = *_model->questStages;
    // The claims go out together. A granted one has already set the balance, which includes its coins: the
    // intermediate replies add nothing of their own.
    for (std::size_t i = 0; i + 1 < stages.size(); ++i)
        if (stages[i] && stages[i]->state == "C")
            quest->SendClaimStageReward(_model->id, stages[i]->stageId, {});
    // The last claim goes out whatever that stage's state is, and it is the one whose reply drives
    // the panel. The reply may arrive after the view is gone, hence the checked reference.
    quest->SendClaimStageReward(_model->id, stages.back()->stageId,
                                [self = engine::Ref<QuestCompletedView>::From(*this)](const QuestClaimResult& result) {
                                    if (self)
                                        self->OnCollectResponse(result);
                                });
}

// A refusal unlocks the button for another try. A granted claim refreshes the quest data first,
// then flies the goods and starts the delayed close.
void QuestCompletedView::OnCollectResponse(const QuestClaimResult& result) {
    if (!result.isSuccess) {
        _collectButton->SetInteractable(true);
        app_popups::ShowMessage(MessageSettings{
            .description = std::string(ERROR_TEXT),
            .buttons = {{.caption = "CLOSE"}},
        });
        return;
    }
    // Only a granted prize changes the quest and the tiles: a refusal leaves them as they are.
    if (const auto quest = DiceQuestController::ForViews(); quest && _model) {
        quest->RequestQuestData();
        // Quest types are compared by address: each type is one shared object, so pointer equality
        // decides the kind.
        if (_model->questType == &QuestType::Dice) {
            quest->SendGetDiceDataCommand();
            quest->SetFavoredDiceId(_model->skinId);
        }
    }
    const auto& stages = *_model->questStages;
    // A reply for another stage, or one without goods, ends here: nothing flies and the popup is
    // not closed.
    if (stages.empty() || !stages.back() || result.stageId != stages.back()->stageId || !result.goods)
        return;
    // The popup sets this callback after its entry animation and clears it on removal, so it can
    // be empty. The flight starts before the closing delay and so has that time to be seen.
    if (OnFinalCollectButtonResponse)
        OnFinalCollectButtonResponse(result.goods, GetNode());
    std::ignore = CloseAfterDelay();
}

engine::Task<> QuestCompletedView::CloseAfterDelay() {
    // Whole milliseconds, with any fraction cut off: the default 2 becomes 2000, and 1.5 becomes
    // 1500.
    const auto milliseconds = static_cast<std::int64_t>(_delayBeforeClose * 1000);
    co_await engine::Delay(std::chrono::duration_cast<engine::Seconds>(std::chrono::milliseconds(milliseconds)),
                           DestroyToken());
    // The popup is held weakly, so if it has already gone during the wait there is nothing left to
    // close.
    if (auto parent = _closableParent.lock())
        parent->CloseView();
}

// ----- The saga popup -----

void DynamicQuestPopup::Describe(engine::ComponentDescription<DynamicQuestPopup>& description) {
    using V = DynamicQuestPopup;
    // The completed container is optional, since Show accepts an empty reference; the required
    // views are used unchecked. OnTimerEnd is exposed by name as an action.
    DescribePopupBase(description);
    description.Field("_completedContainer", &V::_completedContainer)
        .Required("_completedView", &V::_completedView)
        .Required("_titleTxt", &V::_titleTxt)
        .Required("_canvasGroup", &V::_canvasGroup)
        .Required("_timerParent", &V::_timerParent)
        .Required("_timerText", &V::_timerText)
        .Action("OnTimerEnd", &V::OnTimerEnd);
}

// The four listed kinds share one template. For any other kind, the gallery quest included if it
// is not among them, the result is an empty reference.
TemplateRef DynamicQuestPopup::ResolvePrefab(const QuestModel& model) {
    for (const QuestType* type : {&QuestType::Saga, &QuestType::Cannon, &QuestType::Dice, &QuestType::Board})
        if (model.questType == type)
            return view;
    return {};
}

engine::Task<engine::Ref<DynamicQuestPopup>> DynamicQuestPopup::CreateAsync(std::shared_ptr<QuestModel> model,
                                                                            std::string bundlePath) {
    if (!model)
        throw std::invalid_argument("DynamicQuestPopup: no quest to show");
    // The lambda is not a coroutine itself: it calls Fill, which takes its arguments by value, so
    // the model and path live in Fill's own frame across its waits.
    const std::function<engine::Task<>(engine::Ref<DynamicQuestPopup>)> initializer =
        [model, bundlePath](engine::Ref<DynamicQuestPopup> popup) { return Fill(std::move(popup), model, bundlePath); };
    co_return co_await BgViewFactory::CreateAsync<DynamicQuestPopup>(ResolvePrefab(*model), initializer, false,
                                                                     Bg::V().BgPopupsLayer);
}

engine::Task<> DynamicQuestPopup::Fill(engine::Ref<DynamicQuestPopup> popup, std::shared_ptr<QuestModel> model,
                                       std::string bundlePath) {
    // Runs before the first wait and before the tables are set up, because it fills the static
    // table reference that is used further down.
    popup->OnMade();
    popup->GetNode()->SetActive(false);
    // A gallery quest needs no lounge bundle: it gets its model and skips the skin, the tables and
    // the re-draw.
    if (model->isGalleryQuest()) {
        popup->SetModel(model);
        co_return;
    }
    const auto skin = co_await QuestLoungeSkin::Load(bundlePath);
    // A bundle without sprites counts as a failed load, just like no bundle, and the exception
    // makes the creation fail.
    if (!skin || skin->sprites.empty())
        throw std::runtime_error("DynamicQuestPopup: bundle loading failed: path: " + bundlePath);
    popup->ApplySkin(*skin);
    popup->SetModel(model);
    if (auto group = tables.Lock())
        group->InitTables();
    // The re-draw comes last, so it works on the node tree as the model and the tables have left
    // it.
    QuestLoungeSkin::Apply(*popup->GetNode(), *skin);
}

void DynamicQuestPopup::OnMade() {
    SetTransitions(std::string(SCALE_FROM_CENTER), std::string(SLIDE_OUT_TO_RIGHT));
    if (Bg::instance().HasM() && Bg::M().player)
        std::ignore = Bg::V().UpdateCoinsBalanceView(Bg::M().player->DisplayedCoinsBalance);
    tables = GetNode()->GetComponentInChildren<TableGroupView>(true);
}

// Keeps the bundle's title for the current language. If several entries match, the last one wins;
// if none does, the text stays unset and OnAdded uses the localised title.
void DynamicQuestPopup::ApplySkin(const FeatureSkin& skin) {
    if (!skin.bundleTextMap || !Bg::instance().HasM() || !Bg::M().text || !Bg::M().text->lang())
        return;
    const std::string& language = Bg::M().text->lang()->iso;
    for (const auto& entry : skin.bundleTextMap->Cta.Keys)
        if (entry.Lang == language)
            _callToActionText = entry.Text;
}

void DynamicQuestPopup::SetModel(std::shared_ptr<QuestModel> model) {
    _model = model;
    // Receivers are found by interface, so a new view below the popup gets the model by
    // implementing IModelReceiver, with no change here.
    for (const auto& receiver : GetNode()->GetComponentsInChildren<IModelReceiver<QuestModel>>(true))
        receiver->SetModel(model);
}

void DynamicQuestPopup::OnAdded() {
    BgPopupBase::OnAdded();
    if (auto close = GetNode()->GetComponentInChildren<CloseButton>(true))
        close->GetNode()->SetActive(true);
    // The completed panel stays hidden during the entry animation and is shown when that ends.
    Show(_completedContainer, false);
    // The state is fixed when the popup is added. OnEnterAnimationComplete relies on it, so a
    // model that completes later does not switch the popup over.
    _state = _model && _model->isCompleted() ? State::Completed : State::Running;
    // A gallery quest keeps the title that its template brings.
    if (!_model || _model->isGalleryQuest())
        return;
    // The bundle's own title comes first; an empty one is treated like a missing one.
    if (_callToActionText && !_callToActionText->empty())
        _titleTxt->SetText(*_callToActionText);
    else
        _titleTxt->SetText(Localised(DiceQuestController::ResolveCallToActionTextKey(*_model)));
}

void DynamicQuestPopup::PlayOpeningSound() {
    BgPopupBase::PlayOpeningSound();
    if (Bg::HasC() && Bg::C().audio)
        Bg::C().audio->PlaySound(SfxType::IMS_Popup);
}

void DynamicQuestPopup::OnEnterAnimationComplete() {
    BgPopupBase::OnEnterAnimationComplete();
    const auto self = engine::Ref<DynamicQuestPopup>::From(*this);
    const auto fly = [self](std::shared_ptr<const IMSGoodsList> goods, engine::Ref<engine::Node> from) {
        if (self)
            self->UpdateGoodsAndPlayCollectTween(std::move(goods), std::move(from));
    };
    // Clearing first keeps a repeated entry from adding a second listener, which would fly the
    // same goods twice.
    _collectListeners.Remove();
    // A running quest listens to every stage that has a goods container, while a completed one
    // uses only the panel's single callback.
    if (_state == State::Running) {
        if (auto route = GetNode()->GetComponentInChildren<QuestStagesRouteView>(true))
            for (const auto& stage : route->Stages())
                if (stage && stage->GoodsContainer())
                    _collectListeners.Add(stage->GoodsContainer()->OnCollectResponseEvent, fly);
        return;
    }
    Show(_completedContainer, true);
    // The panel keeps this as a weak pointer, so the child view does not keep its own popup alive.
    _completedView->SetClosableParent(std::static_pointer_cast<DynamicQuestPopup>(SharedFromThis()));
    _completedView->OnFinalCollectButtonResponse = fly;
}

void DynamicQuestPopup::UpdateGoodsAndPlayCollectTween(std::shared_ptr<const IMSGoodsList> goods,
                                                       engine::Ref<engine::Node> parent) {
    std::ignore = FlyGoodsToPlace(std::move(goods), std::move(parent));
}

engine::Task<> DynamicQuestPopup::FlyGoodsToPlace(std::shared_ptr<const IMSGoodsList> goods,
                                                  engine::Ref<engine::Node> parent) {
    auto flights = Bg::HasC() ? Bg::C().FlyGoodsToPlace : nullptr;
    if (!flights)
        co_return;
    // Copied into the coroutine's frame so that the code after the wait does not have to reach
    // through the popup, which may be gone by then.
    const auto input = _canvasGroup;
    input->SetInteractable(false);
    try {
        co_await flights->FlyGoodsFromParent(std::move(goods), std::move(parent), false);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        AppLog::HandleError("DynamicQuestPopup: the goods could not fly", std::current_exception());
    }
    if (auto group = input.Lock())
        group->SetInteractable(true);
}

void DynamicQuestPopup::UpdateTimerText(int timerRemainingCount) {
    _timerParent->SetActive(true);
    _timerText->SetText(Helper::GetTimerText(timerRemainingCount, Dates::TimerTextMode::DDHHMMSS));
}

void DynamicQuestPopup::DisableTimerText() {
    _timerParent->SetActive(false);
}

void DynamicQuestPopup::OnCloseClick() {
    if (const auto quest = DiceQuestController::ForViews(); quest && quest->TriggerQuestCompletionEvent) {
        // Cleared before the event is raised, so closing again does not raise it a second time. It
        // is cleared even when there is no ims controller to take the event.
        quest->TriggerQuestCompletionEvent = false;
        if (Bg::HasC() && Bg::C().ims)
            Bg::C().ims->TriggerEvent(QUEST_COMPLETION_EVENT, false);
    }
    BgPopupBase::OnCloseClick();
}

void DynamicQuestPopup::CloseView() {
    // Goes through the close click, so the automatic close after the last claim also raises the
    // pending completion event.
    OnCloseClick();
}

void DynamicQuestPopup::OnRemoved() {
    BgPopupBase::OnRemoved();
    // From here on a late collect reply no longer starts a flight in a popup that has left the
    // screen.
    _collectListeners.Remove();
    if (_completedView)
        _completedView->OnFinalCollectButtonResponse = nullptr;
    if (!Bg::HasC())
        return;
    if (Bg::C().goods)
        Bg::C().goods->UpdateReceivedGoodsInLobby();
    if (Bg::C().lobby)
        Bg::C().lobby->RefreshLobby();
}

engine::Ref<QuestInfoPopup> DynamicQuestPopup::CreateInfo(std::shared_ptr<QuestModel> model) {
    auto info = GetNode()->GetComponentInChildren<QuestInfoPopup>(true);
    if (!info)
        return {};
    // The copy is placed beside the original, which stays as the pattern for the next call. The
    // model is set on the copy alone.
    auto copy = info->GetNode()->Clone(info->GetNode()->Parent());
    auto made = copy->GetComponent<QuestInfoPopup>();
    made->SetModel(std::move(model));
    return made;
}

void DynamicQuestPopup::OnTimerEnd() {
    if (const auto quest = DiceQuestController::ForViews())
        quest->OnQuestTimerEnd();
}

} // namespace zuviva
