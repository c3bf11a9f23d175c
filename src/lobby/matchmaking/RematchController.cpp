/*
 * Turns each rematch choice of the player into one message that carries the series' first game id
 * and a type code. The choices all go through SendRematch; offering and accepting also report an
 * analytics event, and accepting plays the start sound.
 */
#include "lobby/matchmaking/RematchController.h"

#include "comms/codec/MessageWriteExtension.h"

namespace zuviva {

void RematchController::OfferRematch() {
    SendRematch(_hooks.firstGameId(), REMATCH_REQUEST);
    Report("Rematch Offered");
}

void RematchController::AcceptRematch() {
    SendRematch(_hooks.firstGameId(), REMATCH_ACCEPT);
    Report("Rematch Accepted");
    if (_hooks.playStartGameSound)
        _hooks.playStartGameSound();
}

void RematchController::DontWantRematch() {
    SendRematch(_hooks.firstGameId(), REMATCH_DONT_WANT);
}

void RematchController::CancelRematch() {
    SendRematch(_hooks.firstGameId(), REMATCH_CANCEL_REQUEST);
}

// Without a send hook the message is dropped silently. The callers above need firstGameId to be
// set, as they call it unchecked.
void RematchController::SendRematch(std::int64_t id, int type) {
    MMessage message("L6");
    MessageWriteExtension::Add(message, id);
    MessageWriteExtension::Add(message, type);
    if (_hooks.send)
        _hooks.send(std::move(message));
}

void RematchController::Report(std::string_view eventName) const {
    if (_hooks.reportAnalyticsEvent)
        _hooks.reportAnalyticsEvent(eventName);
}

} // namespace zuviva
