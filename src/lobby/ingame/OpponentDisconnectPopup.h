#pragma once

#include "ui/popups/base/BgPopupBase.h"

#include <string_view>

namespace zuviva {

class TextField;

/// A notice that the opponent has lost the connection. It scales in from the centre and goes by itself a few
/// seconds after it has come in.
class OpponentDisconnectPopup : public BgPopupBase {
public:
    static constexpr std::string_view TEMPLATE = "lobby/ingame/opponent_disconnected";
    /// Seconds it stays once in.
    static constexpr float Duration = 3;

    static void Describe(engine::ComponentDescription<OpponentDisconnectPopup>& description);

    /// The notice, made under `parent` outside the popup queue; none without the content.
    static engine::Ref<OpponentDisconnectPopup> Create(const engine::Ref<engine::Node>& parent);

protected:
    void OnCreated() override;
    void OnAdded() override;

private:
    engine::Ref<TextField> _textDesc;
    engine::Ref<TextField> _textDesc1;
};

} // namespace zuviva
