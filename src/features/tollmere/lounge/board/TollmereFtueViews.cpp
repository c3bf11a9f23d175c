/*
 * Puts the skin's main tutorial on screen and takes it down again. The initializer waits for the
 * lounge's loading event, asks the controller whether a new plan's tutorial is due, instantiates
 * the prefab under its own node and hands the controller on to the view found there. That view
 * turns the first collect click into a delayed close, which tells the controller and then destroys
 * the view's node. With no prefab name, or no view on the instance, the initializer ends the
 * tutorial itself.
 */
#include "features/tollmere/lounge/board/TollmereFtueViews.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/tollmere/lounge/board/TollmereBoardViews.h"
#include "features/tollmere/lounge/board/TollmereRoutines.h"

namespace zuviva {

void TollmereFtueInitializer::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    if (auto live = controller.Lock())
        live->onLoungeLoadingFinish.Subscribe(*this, [this] { TryCreateFtue(); });
}

void TollmereFtueInitializer::OnDestroyed() {
    if (auto ftue = _ftueInstance.Lock())
        ftue->DestroyAndDetach();
}

void TollmereFtueInitializer::TryCreateFtue() {
    if (auto controller = _iTollmere.Lock(); controller && controller->hasNewPlanFtue())
        CreateFtue();
}

void TollmereFtueInitializer::CreateFtue() {
    auto controller = _iTollmere.Lock();
    // An existing instance blocks a second one, so a repeated loading event does not stack two
    // tutorials.
    if (!controller || _ftueInstance)
        return;
    const auto name = controller->GetMainFTUEPrefab();
    if (name.empty()) {
        AutoComplete();
        return;
    }
    _ftueInstance = InstantiateTollmereSkinTemplate(*controller, name, GetNode());
    auto ftue = _ftueInstance.Lock();
    auto view = ftue ? ftue->GetComponent<TollmereFtueView>() : nullptr;
    if (view) {
        view->SetModel(_iTollmere);
        return;
    }
    engine::LogError("{0} ftue creation failed. could not find component: TollmereFtueView.",
                     "TollmereFtueInitializer");
    // The unusable instance is removed and its reference cleared before the fallback, so no screen
    // without a working button stays up.
    if (ftue)
        ftue->DestroyAndDetach();
    _ftueInstance = {};
    AutoComplete();
}

void TollmereFtueInitializer::AutoComplete() {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    if (auto button = controller->GetRollButtonView())
        button->SetFtueHand(true);
    controller->EndFtue();
    engine::LogError("No FTUE found auto completing ftue");
}

void TollmereFtueView::Describe(engine::ComponentDescription<TollmereFtueView>& description) {
    description.Field("_afterCollectClickBeforeCloseDuration", &TollmereFtueView::_afterCollectClickBeforeCloseDuration)
        .Field("_collectButton", &TollmereFtueView::_collectButton);
}

void TollmereFtueView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    auto button = _collectButton.Lock();
    if (!button) {
        engine::LogError("{0}: no collect button", "TollmereFtueView");
        EndFtue();
        return;
    }
    if (auto host = live->baseFeature())
        for (const auto& receiver : GetNode()->GetComponentsInChildren<IBaseFeatureReceiver>(true))
            receiver->SetBaseFeature(host);
    button->clicked.Subscribe(*this, [this] {
        auto bound = _iTollmere.Lock();
        // The flag lets one click through; further clicks during the pause would each start
        // another close routine.
        if (!bound || _ending)
            return;
        _ending = true;
        bound->baseFeature()->StartCoroutine(ViewRoutine(*this, &TollmereFtueView::CloseRoutine));
    });
}

engine::Task<> TollmereFtueView::CloseRoutine() {
    // A duration of 0.3 keeps the screen up for 0.3 seconds after the click; zero or less closes
    // it without a wait.
    if (_afterCollectClickBeforeCloseDuration > 0)
        co_await engine::Delay(engine::Seconds(_afterCollectClickBeforeCloseDuration), DestroyToken());
    EndFtue();
}

void TollmereFtueView::EndFtue() {
    if (auto controller = _iTollmere.Lock())
        controller->EndFtue();
    // This comes last because it destroys the node that carries this view.
    GetNode()->DestroyAndDetach();
}

} // namespace zuviva
