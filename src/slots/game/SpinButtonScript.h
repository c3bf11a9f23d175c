#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/events/PointerHandlers.h"
#include "engine/ui/graphics/Image.h"

namespace zuviva::slots {

class SlotGameManager;

/// The slot machine's spin button: a tap spins once, a press held for `HoldButtonCheckFloat` starts auto-spin, and a
/// press while the machine spins on its own ends that. Its picture shows whether it can be pressed, and auto-spin.
class SpinButtonScript : public engine::Component,
                         public engine::ui::PointerDownHandler,
                         public engine::ui::PointerUpHandler {
public:
    static void Describe(engine::ComponentDescription<SpinButtonScript>& description);

    /// The auto-spin look wins over the others; the five-reel machine shows it while its reels can be stopped.
    void SetButtonActive(bool IsActive, bool IsAutoSpin, bool isFiveSlot);
    /// Whether presses reach the button at all: off until the machine has been initialised.
    void SetTouchEnabled(bool enabled);

    void OnPointerDown(engine::ui::PointerData& data) override;
    void OnPointerUp(engine::ui::PointerData& data) override;

    engine::ui::SpriteKey ActiveColour;
    engine::ui::SpriteKey InActiveColour;
    engine::ui::SpriteKey AutoSpinColour;
    engine::Color InteractColour{0.8F, 0.8F, 0.8F, 1};
    float HoldButtonCheckFloat = 0.6F;
    engine::Ref<SlotGameManager> _SlotGameManager;

    float HoldCheckFloat = 0;
    bool StartHoldCheck = false;
    /// The next press of a running five-reel spin stops its reels.
    bool isForceFullyStop = true;

protected:
    void OnUpdate(float deltaSeconds) override;

private:
    void Show(const engine::ui::SpriteKey& sprite);
    void Tint(engine::Color colour);
};

} // namespace zuviva::slots
