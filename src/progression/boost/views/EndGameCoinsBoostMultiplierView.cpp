/*
 * Draws one pip from a Data value: Initialize makes sure of the image and the text, then picks the
 * sprite, the tint and the caption in turn. Each call redoes all three, so a pip can be
 * initialised again for another step. The activity state is looked at before the multiplier, which
 * matters only for the sprite of a current pip and for the caption of one that is not completed.
 */
#include "progression/boost/views/EndGameCoinsBoostMultiplierView.h"

#include "engine/scene/Node.h"
#include "engine/ui/text/Text.h"

#include <stdexcept>

namespace zuviva {

namespace {

std::invalid_argument UnknownState(EndGameCoinsBoostMultiplierView::EndGameCoinsBoostMultiplierState state) {
    return std::invalid_argument("EndGameCoinsBoostMultiplierView has no look for multiplier state " +
                                 std::to_string(static_cast<int>(state)));
}

} // namespace

void EndGameCoinsBoostMultiplierView::Describe(
    engine::ComponentDescription<EndGameCoinsBoostMultiplierView>& description) {
    using V = EndGameCoinsBoostMultiplierView;
    description.Field("image", &V::image)
        .Field("text", &V::text)
        .Field("disabledColor", &V::disabledColor)
        .Required("emptySprite", &V::emptySprite)
        .Required("x1Sprite", &V::x1Sprite)
        .Required("x2Sprite", &V::x2Sprite)
        .Required("completedSprite", &V::completedSprite)
        .Field("enabledColor", &V::enabledColor);
}

void EndGameCoinsBoostMultiplierView::Initialize(const Data& data) {
    // A pip copied from its template finds its own parts.
    if (!image)
        image = GetNode()->GetComponent<engine::ui::Image>();
    if (!text)
        text = GetNode()->GetComponentInChildren<engine::ui::Text>(true);
    SetSpriteByState(data);
    SetColor(data);
    SetText(data);
}

void EndGameCoinsBoostMultiplierView::SetSpriteByState(const Data& data) {
    using Activity = EndGameCoinsBoostMultiplierActivityState;
    // Each branch below sets the pointer or throws, so it is never null when read. A completed or
    // inactive pip takes its sprite without its multiplier being checked.
    const engine::ui::SpriteKey* sprite = nullptr;
    if (data.ActivityState == Activity::NotActive)
        sprite = &emptySprite;
    else if (data.ActivityState == Activity::Completed)
        sprite = &completedSprite;
    else if (data.MultiplierState == EndGameCoinsBoostMultiplierState::X1)
        sprite = &x1Sprite;
    else if (data.MultiplierState == EndGameCoinsBoostMultiplierState::X2)
        sprite = &x2Sprite;
    else
        throw UnknownState(data.MultiplierState);
    image->SetSprite(sprite->name);
}

void EndGameCoinsBoostMultiplierView::SetColor(const Data& data) {
    // Enable counts only for a NotActive pip: false dims it, true leaves it in the full colour.
    // Current and completed pips are never dimmed.
    const bool dim = data.ActivityState == EndGameCoinsBoostMultiplierActivityState::NotActive && !data.Enable;
    const auto& color = dim ? disabledColor : enabledColor;
    image->SetColor({color.r, color.g, color.b, color.a});
}

void EndGameCoinsBoostMultiplierView::SetText(const Data& data) {
    if (data.ActivityState == EndGameCoinsBoostMultiplierActivityState::Completed) {
        text->GetNode()->SetActive(false);
        return;
    }
    // An unknown multiplier throws here for a NotActive pip too, by which time its sprite and
    // colour are already set.
    if (data.MultiplierState != EndGameCoinsBoostMultiplierState::X1 &&
        data.MultiplierState != EndGameCoinsBoostMultiplierState::X2)
        throw UnknownState(data.MultiplierState);
    // Undoes the hiding above when a pip that was completed is initialised again in another state.
    text->GetNode()->SetActive(true);
    text->SetText(std::string(data.MultiplierState == EndGameCoinsBoostMultiplierState::X1 ? TEXT_X1 : TEXT_X2));
}

} // namespace zuviva
