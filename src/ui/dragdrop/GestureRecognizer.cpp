/*
 * Turns one pointer's presses, moves and releases into state changes of tap and long-press
 * recognisers. Pump compares the frame's pointer with the one it last saw, sends at most one touch
 * call, then advances the shared clock. Those calls reach the registered, enabled recognisers,
 * where the base class stores position and tracking first and then runs the subclass's hook. Hooks
 * change state through SetState, which calls the listener at once, so listeners run in the middle
 * of a pump.
 */
#include "ui/dragdrop/GestureRecognizer.h"

#include "ui/geometry/RectTransformExtensions.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace zuviva {

const char* GestureStateName(GestureState state) {
    switch (state) {
    case GestureState::Possible:
        return "Possible";
    case GestureState::Began:
        return "Began";
    case GestureState::FailedOrEnded:
        return "FailedOrEnded";
    case GestureState::RecognizedAndStillRecognizing:
        return "RecognizedAndStillRecognizing";
    case GestureState::Recognized:
        return "Recognized";
    }
    // Reached only by a value outside the named states, since the switch has no default.
    return "";
}

void GestureRecognizer::SetState(GestureState state) {
    if (state == _state)
        return;
    // Stored before the event, so a listener that reads state() sees the new value and may itself
    // call SetState again.
    _state = state;
    if (gestureStateChangedEvent)
        gestureStateChangedEvent(*this);
}

float GestureRecognizer::MovedCentimetres() const {
    const GestureSystem& system = GestureSystem::Instance();
    // Straight-line distance from the start, not the path travelled. At the default density of
    // about 63 pixels per centimetre, 126 pixels give about 2. The floor keeps a zero density from
    // dividing by zero.
    return glm::length(_location - _start) / std::max(system.pixelsPerCentimetre, 1e-3F);
}

void GestureRecognizer::TouchBegan(glm::vec2 position, double time) {
    const auto& system = GestureSystem::Instance();
    const glm::vec2 units = position / system.scaleFactor;
    if (boundaryFrame && !boundaryFrame->Contains(units))
        return;
    // A new touch starts from scratch, quietly.
    _state = GestureState::Possible;
    // All of this is set before Began, whose event may lead a listener to read location(). The
    // reset to Possible above matters too: a state still at Began would make SetState skip the new
    // Began.
    _start = _location = position;
    _startTime = time;
    _tracking = true;
    Began(time);
}

void GestureRecognizer::TouchMoved(glm::vec2 position, double time) {
    if (!_tracking)
        return;
    _location = position;
    Moved(time);
}

void GestureRecognizer::TouchEnded(glm::vec2 position, double time) {
    if (!_tracking)
        return;
    _location = position;
    // Cleared before the hook, so the clock tick later in the same frame no longer reaches the
    // lifted touch.
    _tracking = false;
    Ended(time);
}

void GestureRecognizer::Tick(double time) {
    if (_tracking)
        Elapsed(time);
}

void TapGestureRecognizer::Moved(double) {
    // Only Began can fail here, so a touch that strayed too far stays failed even if it returns to
    // its start.
    if (state() == GestureState::Began && MovedCentimetres() > maxDeltaMovementForTapConsideration)
        SetState(GestureState::FailedOrEnded);
}

void TapGestureRecognizer::Ended(double time) {
    // A release exactly at the limit still counts: with 0.5 seconds allowed, a press at 1.0
    // released at 1.5 is a tap. Elapsed uses the strict opposite, so the two agree.
    if (state() == GestureState::Began)
        SetState(time - _startTime <= maxDurationForTapConsideration ? GestureState::Recognized
                                                                     : GestureState::FailedOrEnded);
}

void TapGestureRecognizer::Elapsed(double time) {
    if (state() == GestureState::Began && time - _startTime > maxDurationForTapConsideration)
        SetState(GestureState::FailedOrEnded);
}

void LongPressGestureRecognizer::Moved(double) {
    if (state() == GestureState::Began && MovedCentimetres() > allowableMovement)
        SetState(GestureState::FailedOrEnded);
}

void LongPressGestureRecognizer::Ended(double) {
    // A lift gives the same final state whether or not the press was recognised; a listener that
    // must tell them apart has to remember the earlier state.
    if (state() == GestureState::Began || state() == GestureState::RecognizedAndStillRecognizing)
        SetState(GestureState::FailedOrEnded);
}

void LongPressGestureRecognizer::Elapsed(double time) {
    // The Began check makes this fire once per touch; afterwards movement no longer fails the
    // press, as Moved also asks for Began.
    if (state() == GestureState::Began && time - _startTime >= minimumPressDuration)
        SetState(GestureState::RecognizedAndStillRecognizing);
}

GestureSystem& GestureSystem::Instance() {
    static GestureSystem system;
    return system;
}

void GestureSystem::Register(GestureRecognizer& recognizer) {
    // The list holds plain pointers and owns nothing, so a recogniser must be unregistered before
    // it is destroyed. Registering twice has no effect.
    if (!IsRegistered(recognizer))
        _recognizers.push_back(&recognizer);
}

void GestureSystem::Unregister(GestureRecognizer& recognizer) {
    std::erase(_recognizers, &recognizer);
}

bool GestureSystem::IsRegistered(const GestureRecognizer& recognizer) const {
    return std::ranges::find(_recognizers, &recognizer) != _recognizers.end();
}

template <typename Call>
void GestureSystem::Each(Call&& call) {
    // A handler may register or unregister recognisers while the touch is handed round.
    const auto recognizers = _recognizers;
    // The copy is walked but the live list is asked first, so a recogniser removed during the
    // round is skipped before its `enabled` is read. One added during the round waits for the next
    // call.
    for (auto* recognizer : recognizers)
        if (IsRegistered(*recognizer) && recognizer->enabled)
            call(*recognizer);
}

void GestureSystem::TouchBegan(glm::vec2 position) {
    Each([&](GestureRecognizer& recognizer) { recognizer.TouchBegan(position, _time); });
}

void GestureSystem::TouchMoved(glm::vec2 position) {
    Each([&](GestureRecognizer& recognizer) { recognizer.TouchMoved(position, _time); });
}

void GestureSystem::TouchEnded(glm::vec2 position) {
    Each([&](GestureRecognizer& recognizer) { recognizer.TouchEnded(position, _time); });
}

void GestureSystem::Update(double seconds) {
    _time += seconds;
    Each([&](GestureRecognizer& recognizer) { recognizer.Tick(_time); });
}

void GestureSystem::Pump(std::uint64_t frame, bool pressed, glm::vec2 position, double seconds) {
    if (frame == _pumpedFrame)
        return;
    // Marked before any touch is sent, so a listener that pumps again in this frame returns at
    // once. The mark starts at 0, so a first frame numbered 0 is ignored.
    _pumpedFrame = frame;
    if (pressed && !_pressed)
        TouchBegan(position);
    else if (pressed && position != _position)
        TouchMoved(position);
    else if (!pressed && _pressed)
        TouchEnded(position);
    _pressed = pressed;
    _position = position;
    // The clock moves after the touch: a press at clock 2.0 in a 0.016-second frame starts at 2.0
    // and is ticked at 2.016.
    Update(seconds);
}

// Recognisers are dropped without being told. The last position can stay, because it is compared
// only while a press is held and the press itself overwrites it.
void GestureSystem::Reset() {
    _recognizers.clear();
    _time = 0;
    _pumpedFrame = 0;
    _pressed = false;
    scaleFactor = {1, 1};
    pixelsPerCentimetre = 160.0F / 2.54F;
}

namespace GestureTools {

bool IsRecognized(const GestureRecognizer& recognizer) {
    return recognizer.state() == GestureState::Recognized ||
           recognizer.state() == GestureState::RecognizedAndStillRecognizing;
}

void Fail(GestureRecognizer& recognizer) {
    if (recognizer.state() == GestureState::Began || recognizer.state() == GestureState::RecognizedAndStillRecognizing)
        recognizer.SetState(GestureState::FailedOrEnded);
}

engine::Rect ToGestureRect(const engine::RectTransform& rectTransform) {
    return ToGestureRect(RectTransformExtensions::GetScreenRect(rectTransform));
}

engine::Rect ToGestureRect(const engine::Rect& rect) {
    const glm::vec2 scale = GestureSystem::Instance().scaleFactor;
    // Uses the same division as TouchBegan, so the result fits boundaryFrame: at scale 2, a rect
    // at 100, 40 sized 200 by 80 becomes 50, 20 sized 100 by 40. It must be converted again when
    // the scale changes.
    return {rect.x / scale.x, rect.y / scale.y, rect.width / scale.x, rect.height / scale.y};
}

} // namespace GestureTools

} // namespace zuviva
