/*
 * Dresses the stop button, relays its press and lays out the multiplier pips. Initialize stores
 * the callback, subscribes to the click once and then sets sprites, particles and pips;
 * SetMultiplierViews can be called again alone to move the track on. SetToDarkState ends the
 * button's use: nothing here clears the dark flag, and the click handler checks it.
 */
#include "progression/boost/views/EndGameCoinsBoostStopButtonView.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"

namespace zuviva {

void EndGameCoinsBoostStopButtonView::Describe(
    engine::ComponentDescription<EndGameCoinsBoostStopButtonView>& description) {
    using V = EndGameCoinsBoostStopButtonView;
    description.Required("button", &V::button)
        .Field("particles", &V::particles)
        .Field("multiplierParent", &V::multiplierParent)
        .Field("multiplierView", &V::multiplierView)
        .Field("backgroundX1", &V::backgroundX1)
        .Field("pressedX1", &V::pressedX1)
        .Field("backgroundX2", &V::backgroundX2)
        .Field("pressedX2", &V::pressedX2);
}

void EndGameCoinsBoostStopButtonView::Initialize(Data viewData) {
    _onPress = std::move(viewData.OnStopButtonPress);
    // The handler reads the stored callback at each click, so a later Initialize only swaps the
    // callback. Subscribing again would run it twice per press.
    if (!_subscribed) {
        _subscribed = true;
        button->clicked.Subscribe(*this, [this] {
            if (_onPress && !_dark)
                _onPress();
        });
    }
    SetBackgroundImage(viewData.State);
    // The X2 button glitters behind its caption.
    if (particles)
        particles->SetActive(viewData.State == CoinsBoostViewState::X2);
    SetMultiplierViews(viewData.MultiplierViewsData);
}

void EndGameCoinsBoostStopButtonView::SetBackgroundImage(CoinsBoostViewState state) {
    const bool x2 = state == CoinsBoostViewState::X2;
    const auto& sprite = x2 ? backgroundX2 : backgroundX1;
    // With no resting sprite for the state, the button keeps both its present resting and pressed
    // sprites.
    if (sprite.name.empty())
        return;
    // The button swaps its own sprites as it is pressed and darkened, so it is told the new resting one.
    if (auto background = button->GetNode()->GetComponent<engine::ui::Image>())
        background->SetSprite(sprite.name);
    button->SetNormalSprite(sprite.name, (x2 ? pressedX2 : pressedX1).name);
}

void EndGameCoinsBoostStopButtonView::SetMultiplierViews(
    const std::vector<EndGameCoinsBoostMultiplierView::Data>& multipliers) {
    if (!multiplierParent)
        return;
    for (auto& pip : multiplierParent->Children())
        pip->Destroy();
    multiplierParent->SetActive(!multipliers.empty());
    if (!multiplierView)
        return;
    // The pips stand side by side, centred on the parent.
    const auto rect = multiplierView->GetComponent<engine::RectTransform>();
    // The step is the template's width plus a gap of 4, or 30 when it has no RectTransform.
    const float width = rect ? rect->SizeDelta().x + 4 : 30;
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
        auto pip = multiplierView->Clone(multiplierParent, false);
        pip->SetName("Multiplier" + std::to_string(i));
        pip->SetActive(true);
        auto view = pip->GetComponent<EndGameCoinsBoostMultiplierView>();
        // Each clone comes from the same template, so the rest would fail as well; the loop
        // removes this one and stops.
        if (!view) {
            engine::LogError(
                "[CoinsBoost] the stop button's multiplier template has no EndGameCoinsBoostMultiplierView");
            pip->Destroy();
            return;
        }
        // Offsets are taken from the middle index, (count - 1) / 2. With a step of 30, three pips
        // land at -30, 0 and 30, and four at -45, -15, 15 and 45.
        if (auto pipRect = pip->GetComponent<engine::RectTransform>())
            pipRect->SetAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(multipliers.size() - 1) / 2) * width, 0});
        view->Initialize(multipliers[i]);
    }
}

void EndGameCoinsBoostStopButtonView::SetToDarkState() {
    _dark = true;
    button->SetInteractable(false);
    // Greys the caption and pips along with the button, keeping each graphic's alpha.
    for (auto& graphic : button->GetNode()->GetComponentsInChildren<engine::ui::Graphic>(true))
        graphic->SetColor({0.5F, 0.5F, 0.5F, graphic->GetColor().a});
    if (particles)
        particles->SetActive(false);
}

} // namespace zuviva
