#include "lobby/ingame/OpponentDisconnectPopup.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "ui/text/TextField.h"
#include "zuviva/screen/hud/HudEffects.h"

namespace zuviva {

void OpponentDisconnectPopup::Describe(engine::ComponentDescription<OpponentDisconnectPopup>& description) {
    description.Required("_textDesc", &OpponentDisconnectPopup::_textDesc)
        .Required("_textDesc1", &OpponentDisconnectPopup::_textDesc1);
}

void OpponentDisconnectPopup::OnStart() {
    _animation = GetNode()->GetComponent<engine::ClipPlayer>();
    _textDesc->SetTextMapping("opponent has lost");
    _textDesc1->SetTextMapping("connection");
    (void)ShowThenClose();
}

engine::Task<> OpponentDisconnectPopup::ShowThenClose() {
    co_await HudClips::Play(_animation, {"ui/popups/Popup_Generic_In"});
    co_await engine::Delay(engine::Seconds(Duration), DestroyToken());
    Close();
}

void OpponentDisconnectPopup::Close() {
    if (std::exchange(_closing, true))
        return;
    GetNode()->Destroy();
}

} // namespace zuviva
