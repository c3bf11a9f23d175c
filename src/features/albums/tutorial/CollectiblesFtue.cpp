/*
 * Drives the first-pack tutorial as a chain of acts, each started by what the player just did.
 * Init asks ShouldRun and goes to OpenInfo; the closing of the info page starts PlayActOne, a tap
 * on the packs button PlayActTwo, and the start and end of a pack's opening CloseStage2 and
 * PlayActThree. An act sets its state and subscriptions at once and leaves the timed part to a
 * coroutine. The acts share _routineRun: a coroutine copies it at its start and gives up after a
 * wait if the number has moved on.
 */
#include "features/albums/tutorial/CollectiblesFtue.h"

#include "common/time/DateUtils.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/albums/controllers/CollectiblesController.h"
#include "features/albums/views/AlbumPanels.h"
#include "features/albums/views/CollectiblesView.h"

#include <algorithm>

namespace zuviva {
namespace {

constexpr engine::Seconds WELCOME_WAIT{2.5};
// Act one's fade also lasts one second, so its node appears as the layer reaches full darkness.
constexpr engine::Seconds ACT_WAIT{1};

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto locked = node.Lock())
        locked->SetActive(shown);
}

// The button may sit on the node itself or below it. It is looked up anew for subscribing and for
// unsubscribing, so both must find the same one.
engine::Ref<engine::ui::Button> ButtonOf(const engine::Ref<engine::Node>& node) {
    auto locked = node.Lock();
    if (!locked)
        return {};
    if (auto button = locked->GetComponent<engine::ui::Button>())
        return button;
    return locked->GetComponentInChildren<engine::ui::Button>(true);
}

} // namespace

void CollectiblesFtue::Describe(engine::ComponentDescription<CollectiblesFtue>& description) {
    using V = CollectiblesFtue;
    // The names are the keys the template binds by. The dark layer and the finish button are used
    // without a check, hence required; a missing _anim is looked up in Init.
    description.Required("_darkness", &V::_darkness)
        .Required("_act1", &V::_act1)
        .Required("_act2", &V::_act2)
        .Required("_act3", &V::_act3)
        .Field("_anim", &V::_anim)
        .Required("_finishButton", &V::_finishButton)
        .Field("_txtFirstPack", &V::_txtFirstPack)
        .Field("_text2", &V::_text2)
        .Field("_text3", &V::_text3)
        .Field("_inventoryDescriptionText", &V::_inventoryDescriptionText)
        .Action("FinishFtue", &V::FinishFtue);
}

// An album without sets passes both set checks, so the packs and the date decide alone. The end is
// exclusive: with endDate 1000, the tutorial may run at 999 but not at 1000.
bool CollectiblesFtue::ShouldRun(const CollectiblesAlbumModel& album) {
    const bool noCard = std::ranges::all_of(album.sets, [](const auto& set) { return set->setCounter() == 0; });
    const bool allTakePart = std::ranges::none_of(
        album.sets, [](const auto& set) { return set->state == CollectiblesAlbumModel::STATE_NOT_PARTICIPATING; });
    return noCard && !album.packs().empty() && allTakePart && DateUtils::UnixTimestamp() < album.endDate;
}

void CollectiblesFtue::Init(engine::Ref<CollectiblesView> screen, engine::Ref<CollectiblesController> controller) {
    _collectiblesView = std::move(screen);
    if (!_anim)
        _anim = GetNode()->GetComponent<engine::Animator>();
    if (!_collectiblesView) {
        engine::LogError("CollectiblesFtue --> Start --> No collectibles view has been found");
        return;
    }
    // A second Init must not leave a waiting routine or a subscription of the run before it.
    StopListening();
    StopRoutine();
    const auto ctrl = controller.Lock();
    // A living controller has the last word: if it has no album, the screen's album is not tried
    // and the tutorial stays off.
    const auto album = ctrl ? ctrl->albumModel() : _collectiblesView->albumModel();
    if (!album || !ShouldRun(*album)) {
        _act = Act::Off;
        GetNode()->SetActive(false);
        return;
    }
    _collectiblesView->SetLocalText("collectables ftue open pack txt", _txtFirstPack);
    _collectiblesView->SetLocalText("collectables ftue end txt 2", _text3);
    _collectiblesView->SetLocalText("collectables pack inventory message txt", _inventoryDescriptionText);
    GetNode()->SetActive(true);
    for (const auto& act : {_act1, _act2, _act3})
        Show(act, false);
    OpenInfo();
}

// The number goes up before the call, so the new routine copies a value of its own and one still
// waiting finds itself outdated.
void CollectiblesFtue::StartRoutine(engine::Task<> (CollectiblesFtue::*routine)()) {
    ++_routineRun;
    std::ignore = (this->*routine)();
}

// Nothing is cancelled here: a waiting routine still wakes, sees the changed number and returns.
void CollectiblesFtue::StopRoutine() {
    ++_routineRun;
}

void CollectiblesFtue::Fade(float alpha, float seconds) {
    // Two fades at once would both write the layer's alpha, so the running one ends first.
    _tween.Kill();
    _tween = engine::Tweens::Fade(engine::Ref<engine::Component>(_darkness), alpha, engine::Seconds(seconds));
}

// Lowering a node that has no canvas does nothing, so this may be called for a node that was not
// lifted. A canvas added for lifting stays, with its sorting override turned off.
void CollectiblesFtue::Lift(const engine::Ref<engine::Node>& node, bool lifted, int order) {
    auto locked = node.Lock();
    if (!locked)
        return;
    auto canvas = locked->GetComponent<engine::ui::Canvas>();
    if (!canvas) {
        if (!lifted)
            return;
        canvas = locked->AddComponent<engine::ui::Canvas>();
        // A canvas of its own is hit only through a raycaster of its own.
        if (!locked->GetComponent<engine::ui::GraphicRaycaster>())
            locked->AddComponent<engine::ui::GraphicRaycaster>();
    }
    canvas->SetOverrideSorting(lifted);
    canvas->SetSortingOrder(order);
}

void CollectiblesFtue::Play(std::string_view state) {
    if (auto anim = _anim.Lock(); anim && anim->HasState(state))
        anim->Play(state);
}

// A slot must stay with one event, because the old id is given back to the event passed in.
void CollectiblesFtue::Listen(std::optional<engine::SubscriptionId>& slot, engine::Event<>& event,
                              void (CollectiblesFtue::*then)()) {
    if (slot)
        event.Unsubscribe(*std::exchange(slot, std::nullopt));
    slot = event.Subscribe(*this, [this, then] { (this->*then)(); });
}

// Emptying a slot while giving back its id keeps a second call from unsubscribing twice.
void CollectiblesFtue::StopListening() {
    auto screen = _collectiblesView.Lock();
    if (!screen)
        return;
    if (_infoClosed && screen->infoView())
        screen->infoView()->onInfoClosed.Unsubscribe(*std::exchange(_infoClosed, std::nullopt));
    if (auto button = ButtonOf(screen->packsButton()); button && _packsTap)
        button->clicked.Unsubscribe(*std::exchange(_packsTap, std::nullopt));
    if (_openStart)
        screen->onPackOpenStart.Unsubscribe(*std::exchange(_openStart, std::nullopt));
    if (_openComplete)
        screen->onPackOpenComplete.Unsubscribe(*std::exchange(_openComplete, std::nullopt));
}

void CollectiblesFtue::OpenInfo() {
    _act = Act::WelcomeWait;
    _darkness->SetAlpha(0);
    // Listening begins before the wait. If the info page closes within those 2.5 seconds, act one
    // starts and its StartRoutine makes the waiting welcome give up.
    if (auto info = _collectiblesView->infoView())
        Listen(_infoClosed, info->onInfoClosed, &CollectiblesFtue::PlayActOne);
    StartRoutine(&CollectiblesFtue::Ftue_OpenInfo);
}

engine::Task<> CollectiblesFtue::Ftue_OpenInfo() {
    const int run = _routineRun;
    co_await engine::Delay(WELCOME_WAIT, DestroyToken());
    if (run != _routineRun)
        co_return;
    _act = Act::Welcome;
    _collectiblesView->OnInfoClick();
    if (auto info = _collectiblesView->infoView())
        info->ShowWelcomeFtue();
    _darkness->GetNode()->SetActive(false);
}

void CollectiblesFtue::PlayActOne() {
    _act = Act::One;
    _darkness->GetNode()->SetActive(true);
    if (auto button = ButtonOf(_collectiblesView->packsButton())) {
        if (_packsTap)
            button->clicked.Unsubscribe(*std::exchange(_packsTap, std::nullopt));
        _packsTap = button->clicked.Subscribe(*this, [this] { PlayActTwo(); });
    }
    // Act one must not start again when the info page is opened and closed later.
    if (auto info = _collectiblesView->infoView(); info && _infoClosed)
        info->onInfoClosed.Unsubscribe(*std::exchange(_infoClosed, std::nullopt));
    StartRoutine(&CollectiblesFtue::Ftue_ActOne);
}

// The button is lifted before the wait, so a tap during the fade already counts; PlayActTwo then
// outdates this routine and _act1 is not shown.
engine::Task<> CollectiblesFtue::Ftue_ActOne() {
    const int run = _routineRun;
    _darkness->SetAlpha(0);
    Fade(1, 1);
    Lift(_collectiblesView->packsButton(), true, PACKS_BUTTON_ORDER);
    co_await engine::Delay(ACT_WAIT, DestroyToken());
    if (run != _routineRun)
        co_return;
    Play("stage1");
    Show(_act1, true);
}

void CollectiblesFtue::PlayActTwo() {
    // A repeated tap finds the act already at Two and is ignored.
    if (_act != Act::One)
        return;
    _act = Act::Two;
    Lift(_collectiblesView->packsButton(), false, PACKS_BUTTON_ORDER);
    if (auto button = ButtonOf(_collectiblesView->packsButton()); button && _packsTap)
        button->clicked.Unsubscribe(*std::exchange(_packsTap, std::nullopt));
    Show(_act1, false);
    Fade(0, 0.3f);
    StartRoutine(&CollectiblesFtue::Ftue_ActTwo);
}

engine::Task<> CollectiblesFtue::Ftue_ActTwo() {
    const int run = _routineRun;
    co_await engine::NextFrame(DestroyToken());
    if (run != _routineRun)
        co_return;
    const auto& finder = _collectiblesView->activePackItemForFtue;
    _packBtn = finder ? finder() : engine::Ref<engine::Node>{};
    // Without a pack to single out there is nothing to wait for, so the tutorial switches itself
    // off and leaves the packs view open.
    if (!_packBtn) {
        engine::LogError("There is no pack for the user to click");
        _act = Act::Off;
        GetNode()->SetActive(false);
        co_return;
    }
    Lift(_packBtn, true, PACK_ORDER);
    Listen(_openComplete, _collectiblesView->onPackOpenComplete, &CollectiblesFtue::PlayActThree);
    Listen(_openStart, _collectiblesView->onPackOpenStart, &CollectiblesFtue::CloseStage2);
    Show(_act2, true);
    Play("stage2");
    co_await engine::Delay(ACT_WAIT, DestroyToken());
    if (run != _routineRun)
        co_return;
    // The layer is fully dark about 1.5 seconds after the act appears: one second of waiting, then
    // half a second of fading.
    Fade(1, 0.5f);
}

void CollectiblesFtue::CloseStage2() {
    _act = Act::Opening;
    // If the pack is opened within act two's wait, its late fade would darken the screen over the
    // opening; the new number prevents that.
    StopRoutine();
    Show(_act2, false);
    Fade(0, 0.3f);
}

void CollectiblesFtue::PlayActThree() {
    _act = Act::Three;
    Show(_act2, false);
    // Both subscriptions go, so packs opened later do not bring act three back.
    if (_openComplete)
        _collectiblesView->onPackOpenComplete.Unsubscribe(*std::exchange(_openComplete, std::nullopt));
    if (_openStart)
        _collectiblesView->onPackOpenStart.Unsubscribe(*std::exchange(_openStart, std::nullopt));
    Lift(_packBtn, false, PACKS_BUTTON_ORDER);
    StartRoutine(&CollectiblesFtue::Ftue_ActThree);
}

engine::Task<> CollectiblesFtue::Ftue_ActThree() {
    const int run = _routineRun;
    co_await engine::NextFrame(DestroyToken());
    if (run != _routineRun)
        co_return;
    _finishButton->SetInteractable(true);
    Show(_act3, true);
    Play("stage3");
    Fade(1, 1);
}

// Also bound as a template action under its own name. It drops no subscriptions: the acts before
// it have given theirs back, and ResetFtue, which may come at any act, does so first.
void CollectiblesFtue::FinishFtue() {
    _act = Act::Off;
    StopRoutine();
    _tween.Kill();
    GetNode()->SetActive(false);
    if (auto screen = _collectiblesView.Lock())
        screen->ClosePacksView();
}

void CollectiblesFtue::ResetFtue() {
    // A reset before a pack was singled out has no pack to put back.
    Lift(_packBtn, false, PACKS_BUTTON_ORDER);
    // Either node may be the lifted one, depending on the act, so both are put back. The screen
    // given to Init must still exist here.
    Lift(_collectiblesView->packsButton(), false, PACKS_BUTTON_ORDER);
    StopListening();
    FinishFtue();
}

void RegisterAlbumTutorial() {
    engine::RegisterComponent<CollectiblesFtue>("CollectiblesFtue");
}

} // namespace zuviva
